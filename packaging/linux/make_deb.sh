#!/usr/bin/env bash
# Builds the Debian package of a Linux bundle.
# Usage: make_deb.sh BUNDLE_DIR VERSION OUT.deb
# BUNDLE_DIR holds exactly the files to install (scripts/package.sh stages them from the list in
# packaging/bundle_files.txt). The release date in the AppStream metadata and the files' times
# come from SOURCE_DATE_EPOCH (the build's commit), so that the same commit makes the same package.
#
# The package puts the bundle under /usr/lib/vorna-suite-remote-control/ as it is, its programs
# and libraries stripped (the program finds its libraries and data beside itself), a launcher in
# /usr/bin, the desktop entry, the icon at the hicolor theme's usual sizes and the AppStream
# metadata. Its dependencies are the packages of the libraries the program links. It has no maintainer scripts: the icon cache and
# the menus follow through the triggers of the packages that own them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
bundle="$(cd "$1" && pwd)" version="$2" out="$3"
: "${SOURCE_DATE_EPOCH:=$(date +%s)}"
export SOURCE_DATE_EPOCH

package=vorna-suite-remote-control
app_id=com.vornasuite.remotecontrol
executable=vorna_suite_remote_control

fail() { echo "make_deb.sh: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps expects the package's tree at debian/<package> beside debian/control.
root="$work/debian/$package"
lib="$root/usr/lib/$package"

mkdir -p "$lib"
cp -R "$bundle/." "$lib/"
# The build's own permissions do not matter: programs and libraries are executable, the rest
# readable, all owned by root (dpkg-deb --root-owner-group).
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
# Every ELF file: the host, its libraries and the UI program it loads.
elf_files=("$lib/$executable" "$lib"/*.so "$lib/data/app.so")
chmod 0755 "${elf_files[@]}"
# As Debian's policy asks: no debugging information, and no symbols the dynamic linker does not
# need in the libraries (the engine looks up the UI program's entry as a dynamic symbol).
strip --remove-section=.comment --remove-section=.note "$lib/$executable"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$lib"/*.so "$lib/data/app.so"

mkdir -p "$root/usr/bin"
# Relative, so that the launcher also works in a package installed under another root.
ln -s "../lib/$package/$executable" "$root/usr/bin/$package"

install -D -m 0644 "$here/$app_id.desktop" "$root/usr/share/applications/$app_id.desktop"
release_date="$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)"
mkdir -p "$root/usr/share/metainfo"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$release_date/" "$here/$app_id.metainfo.xml.in" \
  >"$root/usr/share/metainfo/$app_id.metainfo.xml"
chmod 0644 "$root/usr/share/metainfo/$app_id.metainfo.xml"

# The program's icon, the Windows executable's too, drawn at 256 pixels and scaled down for the smaller sizes.
python3 "$repo/host/windows/resources/make_icon.py" "$work/icon.png" "$work/icon.ico"
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  mkdir -p "$(dirname "$icon")"
  # PNG32 keeps the alpha channel and true colour; -strip leaves out the time of conversion.
  convert "$work/icon.png" -resize "${size}x$size" -strip "PNG32:$icon"
  chmod 0644 "$icon"
done

desktop_report="$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1)" ||
  fail "the desktop entry is not valid: $desktop_report"
[ -z "$desktop_report" ] || fail "the desktop entry has issues: $desktop_report"
# Strict: warnings and hints fail too. The tree's check also matches the metadata with the
# desktop entry and the icons.
appstream_report="$(appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1 &&
  appstreamcli validate-tree --no-net --strict "$root" 2>&1)" ||
  fail "the AppStream metadata is not valid: $appstream_report"

arch="$(dpkg --print-architecture)"
cat >"$work/debian/control" <<EOF
Source: $package

Package: $package
Architecture: $arch
EOF
# The libraries of the bundle are found beside the program, as its run path says.
depends="$(cd "$work" && dpkg-shlibdeps -O -l"$lib" "${elf_files[@]/#/-e}" 2>"$work/shlibdeps.txt")" ||
  fail "dpkg-shlibdeps failed: $(cat "$work/shlibdeps.txt")"
depends="${depends#shlibs:Depends=}"
[ -n "$depends" ] || fail "dpkg-shlibdeps found no dependencies"
installed_kib="$(du -s -k --apparent-size "$root" | cut -f1)"

mkdir -p "$root/DEBIAN"
cat >"$root/DEBIAN/control" <<EOF
Package: $package
Version: $version
Architecture: $arch
Maintainer: Vorna Suite
Installed-Size: $installed_kib
Depends: $depends
Section: net
Priority: optional
Description: Let a friend on a Vorna One call control your phone
 Lets a friend you share your screen with on a Vorna One call control your
 phone, only after you allow them. Remote control works on Android phones only.
EOF
mkdir -p "$(dirname "$out")"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
