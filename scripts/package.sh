#!/usr/bin/env bash
# Builds the packages people install: the Windows Installer package and a portable zip from the
# Windows bundle, and the Debian package from the Linux bundle, into build/packages/.
# Usage: scripts/package.sh [linux] [windows] [--linux-bundle DIR] [--windows-bundle DIR] [--out DIR]
#   With no platform named, both. Each platform's bundle is built first (its CMake preset),
#   unless --linux-bundle or --windows-bundle names a bundle that is built already.
# Each bundle must hold exactly the files packaging/bundle_files.txt lists for its platform:
# otherwise nothing is packaged and one line says what is wrong.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

usage() {
  echo "usage: scripts/package.sh [linux] [windows] [--linux-bundle DIR] [--windows-bundle DIR] [--out DIR]" >&2
  exit 2
}
fail() { echo "package.sh: $*" >&2; exit 1; }

platforms=()
declare -A bundle=()
out="$here/build/packages"
while (($#)); do
  case "$1" in
    linux | windows) [[ " ${platforms[*]} " == *" $1 "* ]] || platforms+=("$1") ;;
    --linux-bundle | --windows-bundle)
      (($# >= 2)) || usage
      p="${1#--}" && bundle[${p%-bundle}]="$(realpath -m "$2")"
      shift
      ;;
    --out)
      (($# >= 2)) || usage
      out="$(realpath -m "$2")"
      shift
      ;;
    *) usage ;;
  esac
  shift
done
((${#platforms[@]})) || platforms=(linux windows)

# The version is written once, in the top-level CMakeLists.txt.
version="$(sed -n 's/^project(vorna_suite_remote_control VERSION \([0-9.]*\)[ )].*/\1/p' CMakeLists.txt)"
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
  fail "cannot read major.minor.patch.build from project(... VERSION ...) in CMakeLists.txt"
# Times inside the packages are those of the commit, so the same commit makes the same files.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || date +%s)"
export SOURCE_DATE_EPOCH TZ=UTC

# Bundles not given are built, with only the targets that make them.
need_build=()
for p in "${platforms[@]}"; do
  [ -n "${bundle[$p]:-}" ] || need_build+=("$p")
done
if ((${#need_build[@]})); then
  bash scripts/setup.sh
  for p in "${need_build[@]}"; do
    echo "==== $p: configure and build the bundle"
    cmake --preset "$p" >/dev/null
    cmake --build --preset "$p" --target vorna_suite_remote_control app ve_fonts
    bundle[$p]="$here/build/$p/bundle"
  done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Usage: stage PLATFORM DEST. Copies the platform's listed files from its bundle to DEST, after
# checking that the bundle holds exactly those.
stage() {
  local platform="$1" dest="$2" src="${bundle[$1]}" expected actual missing extra label
  label="$([ "$platform" = windows ] && echo Windows || echo Linux)"
  expected="$(awk -v p="$platform" '!/^#/ && NF == 2 && ($1 == p || $1 == "both") { print $2 }' \
    packaging/bundle_files.txt | LC_ALL=C sort)"
  [ -d "$src" ] || fail "there is no $label bundle at $src; nothing was packaged"
  actual="$(cd "$src" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
  missing="$(LC_ALL=C comm -23 <(echo "$expected") <(echo "$actual") | paste -sd' ')"
  [ -z "$missing" ] || fail "the $label bundle $src lacks $missing; nothing was packaged"
  extra="$(LC_ALL=C comm -13 <(echo "$expected") <(echo "$actual") | paste -sd' ')"
  [ -z "$extra" ] ||
    fail "the $label bundle $src holds $extra, which packaging/bundle_files.txt does not list; nothing was packaged"
  mkdir -p "$dest"
  while read -r file; do
    (cd "$src" && cp --parents -- "$file" "$dest/")
  done <<<"$expected"
  find "$dest" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# Every bundle is checked before any package is made.
for p in "${platforms[@]}"; do
  stage "$p" "$work/$p"
done

mkdir -p "$out"
name="vorna-suite-remote-control"
for p in "${platforms[@]}"; do
  if [ "$p" = windows ]; then
    msi="$name-$version-x64.msi"
    python3 packaging/windows/make_msi.py "$work/windows" "$version" "$work/$msi"
    # The portable zip unpacks into one folder of its own.
    folder="$name-$version-windows-x64"
    mv "$work/windows" "$work/$folder"
    (cd "$work" && find "$folder" -type f | LC_ALL=C sort | zip -X -D -q -9 "$work/$folder.zip" -@)
    mv "$work/$msi" "$work/$folder.zip" "$out/"
    echo "$out/$msi"
    echo "$out/$folder.zip"
  else
    deb="${name}_${version}_$(dpkg --print-architecture).deb"
    bash packaging/linux/make_deb.sh "$work/linux" "$version" "$work/$deb"
    mv "$work/$deb" "$out/"
    echo "$out/$deb"
  fi
done
