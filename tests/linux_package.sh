#!/usr/bin/env bash
# Usage: linux_package.sh BUNDLE_DIR WORK_DIR CLOSE_WINDOW_TOOL
# Packages the Linux bundle (scripts/package.sh), installs the package into a throw-away root
# under WORK_DIR with dpkg --root (never into this machine's own system), starts the installed
# launcher in a private Xvfb until its window shows, closes it, then purges the package and
# checks that none of its files is left. Exits with 77 (skipped) where dpkg cannot do that.
set -euo pipefail
bundle="$1" work="$2" close_tool="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
title="Vorna Suite Remote Control"
package=vorna-suite-remote-control
app_id=com.vornasuite.remotecontrol

skip() { echo "SKIPPED: $*"; exit 77; }
command -v dpkg >/dev/null && command -v dpkg-deb >/dev/null || skip "this system has no dpkg to install a Debian package with"
if [ -z "${VE_PACKAGE_IN_XVFB:-}" ]; then
  export VE_PACKAGE_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" bash "$0" "$@"
fi
pid=""
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
rm -rf "$work" && mkdir -p "$work"

# ---- A bundle that lacks a listed file or holds another is refused in one line, unpackaged ------
for case in "lacks data/app.so" "holds data/stray.txt"; do
  read -r kind f <<<"$case"
  broken="$work/bundle_that_$kind"
  cp -R "$bundle" "$broken"
  if [ "$kind" = lacks ]; then rm "$broken/$f"; else touch "$broken/$f"; fi
  rc=0
  bash "$here/scripts/package.sh" linux --linux-bundle "$broken" --out "$work/refused" >"$work/refused.txt" 2>&1 || rc=$?
  [ "$rc" = 1 ] && [ "$(wc -l <"$work/refused.txt")" = 1 ] && grep -qF "$kind $f" "$work/refused.txt" ||
    fail "packaging a bundle that $kind $f ended with $rc and said: $(cat "$work/refused.txt")"
  [ -z "$(ls -A "$work/refused" 2>/dev/null)" ] || fail "a bundle that $kind $f was packaged"
  rm -rf "$broken"
done
echo "refused: a bundle that lacks a listed file, or holds one more"

bash "$here/scripts/package.sh" linux --linux-bundle "$bundle" --out "$work/packages" >"$work/package.txt" 2>&1 ||
  fail "scripts/package.sh: $(cat "$work/package.txt")"
deb="$(ls "$work"/packages/*.deb)"

# ---- The package holds the bundle and the integration files, nothing else -----------------------
expected="$( {
  awk -v lib="/usr/lib/$package/" '!/^#/ && NF == 2 && ($1 == "linux" || $1 == "both") { print lib $2 }' \
    "$here/packaging/bundle_files.txt"
  echo "/usr/bin/$package"
  echo "/usr/share/applications/$app_id.desktop"
  echo "/usr/share/metainfo/$app_id.metainfo.xml"
  for size in 16 22 24 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
} | LC_ALL=C sort)"
contents="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | LC_ALL=C sort)"
[ "$contents" = "$expected" ] ||
  fail "the package's files differ from the expected ones: $(diff <(echo "$expected") <(echo "$contents") | grep '^[<>]' | tr '\n' ' ')"
depends="$(dpkg-deb --field "$deb" Depends)"
grep -q 'libc6' <<<"$depends" && grep -q 'libx11' <<<"$depends" ||
  fail "the package's dependencies miss the C library or X: '$depends'"
for size in 16 48 256; do
  icon="$work/icon_$size.png"
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png" >"$icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "the ${size} pixel icon is $(identify -format '%wx%h' "$icon")"
done
echo "package: $(wc -l <<<"$contents") files; depends on $depends"

# ---- Install into a throw-away root ---------------------------------------------------------
root="$(cd "$work" && pwd -P)/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
# The root's dpkg knows none of the system's packages, so the dependencies are not there for it;
# the libraries themselves are the system's, which the program finds as usual.
# Another user than root installs the files as their own.
dpkg_options=(--root="$root" --log=/dev/null --force-depends)
[ "$(id -u)" = 0 ] || dpkg_options+=(--force-not-root)
dpkg_root() { dpkg "${dpkg_options[@]}" "$@" >>"$work/dpkg.txt" 2>&1; }
before="$(cd "$root" && find . | LC_ALL=C sort)"
dpkg_root --install "$deb" || fail "dpkg --install: $(cat "$work/dpkg.txt")"
for f in $expected; do
  [ -e "$root$f" ] || fail "the installed root has no $f"
done
# Programs and libraries are stripped: they must come from the same link, as their build ids say.
build_id() { { readelf -n "$1" 2>/dev/null || true; } | awk '/Build ID/ { print $3 }'; }
while read -r f; do
  id="$(build_id "$bundle/$f")"
  if [ -n "$id" ]; then
    [ "$(build_id "$root/usr/lib/$package/$f")" = "$id" ] || fail "the installed $f is not the bundle's build"
  else
    cmp -s "$bundle/$f" "$root/usr/lib/$package/$f" || fail "the installed $f differs from the bundle's"
  fi
done < <(awk '!/^#/ && NF == 2 && ($1 == "linux" || $1 == "both") { print $2 }' "$here/packaging/bundle_files.txt")
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" >"$work/desktop.txt" 2>&1 && [ ! -s "$work/desktop.txt" ] ||
  fail "desktop-file-validate: $(cat "$work/desktop.txt")"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.txt")"

# ---- The launcher starts the installed program ------------------------------------------------
"$root/usr/bin/$package" 2>"$work/stderr.txt" &
pid=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) || true
[ -n "$win" ] || fail "the launcher shows no window titled '$title': $(cat "$work/stderr.txt")"
# The engine and the UI program it loaded from beside the program are the installed ones, not
# the build's.
for f in libvorna_engine.so data/app.so; do
  mapped="$(awk -v f="/${f##*/}" 'substr($6, length($6) - length(f) + 1) == f { print $6; exit }' "/proc/$pid/maps")"
  [ "$mapped" = "$root/usr/lib/$package/$f" ] || fail "the program runs $f from '$mapped'"
done
"$close_tool" "$win" || fail "could not send the close request"
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not exit after the close request"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" = 0 ] || fail "exit code $rc after a close, expected 0"
echo "start: the launcher shows the installed program's window, which closes with exit code 0"

# ---- Purge leaves nothing of the package ----------------------------------------------------
dpkg_root --purge "$package" || fail "dpkg --purge: $(cat "$work/dpkg.txt")"
# dpkg's own records of the root are its bookkeeping, not the package's files.
left="$(LC_ALL=C comm -13 <(echo "$before") <(cd "$root" && find . | LC_ALL=C sort) | grep -v '^\./var/lib/dpkg/' || true)"
[ -z "$left" ] || fail "purge left: $(tr '\n' ' ' <<<"$left")"
echo "purge: nothing of the package is left"
