#!/usr/bin/env bash
# Builds the libFuzzer targets (in the sanitizer build, build/linux-asan, whose libraries carry
# libFuzzer's coverage) and runs each for a while on its corpus.
# Usage: scripts/fuzz.sh [SECONDS] [--merge] [TARGET...]
#   SECONDS   per target (default 60)
#   --merge   afterwards, add the inputs that reached new code to fuzz/corpus/<target>/
#   TARGET    method_codec_fuzzer, paragraph_fuzzer, font_fuzzer, url_fuzzer, bus_message_fuzzer
#             (default: all)
# New inputs go to build/fuzz/work/<target>/; a failing input goes to build/fuzz/findings/. Once
# its fault is fixed, copy it into fuzz/corpus/<target>/ so every later run replays it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
seconds=60 merge="" targets=()
for arg in "$@"; do
  case "$arg" in
    --merge) merge=1 ;;
    ''|*[!0-9]*) targets+=("$arg") ;;
    *) seconds="$arg" ;;
  esac
done
((${#targets[@]})) || targets=(method_codec_fuzzer paragraph_fuzzer font_fuzzer url_fuzzer bus_message_fuzzer)

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
cmake --preset linux-asan >/dev/null
cmake --build --preset fuzz >/dev/null

# Leaks are the unit tests' business; here they would stop a run on the first one.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
status=0
for t in "${targets[@]}"; do
  bin="build/linux-asan/fuzz/$t" corpus="fuzz/corpus/$t" work="build/fuzz/work/$t" findings="build/fuzz/findings"
  mkdir -p "$work" "$findings" "$corpus"
  log="build/fuzz/$t.log"
  rc=0
  # -timeout: one input taking longer than this is a finding (no input may take unbounded time).
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" "$work" "$corpus" >"$log" 2>&1 || rc=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -n1)
  if [ "$rc" != 0 ]; then
    echo "$t: FINDING after ${runs:-?} inputs (exit $rc); see $log and $findings/" >&2
    grep -m1 -E "ERROR|runtime error|invariant broken|timeout" "$log" >&2 || true
    status=1
  else
    echo "$t: ${runs:-?} inputs in ${seconds} s, no finding"
  fi
  if [ -n "$merge" ]; then
    "$bin" -merge=1 "$corpus" "$work" >>"$log" 2>&1 || true
  fi
done
exit $status
