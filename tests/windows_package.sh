#!/usr/bin/env bash
# Usage: windows_package.sh BUNDLE_DIR WORK_DIR WINDOW_EXE
# Packages the Windows bundle (scripts/package.sh) and installs, starts, repairs, upgrades and
# removes the package under Wine, in a prefix of this test's own under WORK_DIR, made anew each
# run, with winemenubuilder off so that no menu entry reaches the home folder. WINDOW_EXE
# (windows_e2e_window) waits for the program's window from inside Wine.
set -euo pipefail
bundle="$1" work="$2" window_exe="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$@"
fi
title="Vorna Suite Remote Control"
exe="vorna_suite_remote_control.exe"

export WINEPREFIX="$work/wineprefix"
export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winemenubuilder.exe=d"
# The program must find its libraries in its installed folder, not in the build's bundle.
unset WINEPATH
# shellcheck source=cmake/wine_env.sh
source "$here/cmake/wine_env.sh"
state() { python3 "$here/tests/windows_package_state.py" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
pid=""
cleanup() {
  local rc=$?
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  # The server of this test's own prefix, and only that one.
  [ -d "$WINEPREFIX" ] && { timeout 30 wineserver -k >/dev/null 2>&1; timeout 30 wineserver -w >/dev/null 2>&1 || true; }
  # The prefix takes most of a gigabyte; a failed run keeps it to look into.
  [ "$rc" = 0 ] && rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

[ -d "$WINEPREFIX" ] && { timeout 30 wineserver -k >/dev/null 2>&1 || true; }
rm -rf "$work" && mkdir -p "$work"
ve_wine_prepare_prefix || fail "cannot make the Wine prefix $WINEPREFIX"
ve_wine_start_server
wine_quiet() { timeout 120 wine64 "$@" </dev/null >/dev/null 2>&1; }
windows_path() { echo "Z:${1//\//\\}"; }

# ---- The packages ------------------------------------------------------------------------
bash "$here/scripts/package.sh" windows --windows-bundle "$bundle" --out "$work/packages" >"$work/package.txt" 2>&1 ||
  fail "scripts/package.sh: $(cat "$work/package.txt")"
msi="$(ls "$work"/packages/*.msi)" zip="$(ls "$work"/packages/*.zip)"
version="$(sed -n 's/^project(vorna_suite_remote_control VERSION \([0-9.]*\)[ )].*/\1/p' "$here/CMakeLists.txt")"
IFS=. read -r major minor patch build <<<"$version"
expected_files="$(awk '!/^#/ && NF == 2 && ($1 == "windows" || $1 == "both") { print $2 }' \
  "$here/packaging/bundle_files.txt" | LC_ALL=C sort)"

# The zip holds the same files, in one folder named after the package.
folder="$(basename "$zip" .zip)"
zip_files="$(unzip -Z1 "$zip" | LC_ALL=C sort)"
[ "$zip_files" = "$(sed "s|^|$folder/|" <<<"$expected_files")" ] ||
  fail "the zip holds: $(tr '\n' ' ' <<<"$zip_files")"
unzip -q "$zip" -d "$work/zip"
while read -r f; do
  cmp -s "$bundle/$f" "$work/zip/$folder/$f" || fail "the zip's $f differs from the bundle's"
done <<<"$expected_files"

# Installing needs no administrator rights: the summary's word count says compressed (2) and no
# elevation (8), and nothing asks for an installation for all users.
msiinfo suminfo "$msi" | grep -qx 'Source: 10 (a)' || fail "the package asks for elevation: $(msiinfo suminfo "$msi" | grep Source)"
msiinfo export "$msi" Property | grep -q '^ALLUSERS' && fail "the package installs for all users"

# A package of the same version but another build number, and one of the next patch version
# in which one font differs, so that the upgrade visibly replaces files.
python3 "$here/packaging/windows/make_msi.py" "$work/zip/$folder" "$major.$minor.$patch.$((build + 1))" \
  "$work/rebuilt.msi" >/dev/null
next="$major.$minor.$((patch + 1)).$build"
cp -R "$work/zip/$folder" "$work/next_bundle"
echo "next version" >>"$work/next_bundle/data/engine_assets/fonts/Roboto-Thin.ttf"
python3 "$here/packaging/windows/make_msi.py" "$work/next_bundle" "$next" "$work/next.msi" >/dev/null
product_code() { msiinfo export "$1" Property | awk '$1 == "ProductCode" { print $2 }' | tr -d '\r'; }
code="$(product_code "$msi")" next_code="$(product_code "$work/next.msi")"
[ "$code" = "$(product_code "$work/rebuilt.msi")" ] || fail "another build number changed the product code"
[ "$code" != "$next_code" ] || fail "the next patch version kept the product code"

# ---- What the prefix holds -----------------------------------------------------------------
# Wine names the user's profile after the Unix user.
user="$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public -printf '%f\n' | head -n1)"
profile="C:\\users\\$user"
install_dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/$title"
shortcut="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title.lnk"
# Usage: snapshot NAME. Writes NAME.files and NAME.registry in $work.
snapshot() {
  state files "$WINEPREFIX" | LC_ALL=C sort >"$work/$1.files"
  wine_quiet reg export 'HKCU\Software' "$(windows_path "$work/$1.hkcu.reg")" /y || fail "$1: cannot export HKCU"
  wine_quiet reg export 'HKLM\Software' "$(windows_path "$work/$1.hklm.reg")" /y || fail "$1: cannot export HKLM"
  state registry "$work/$1.hkcu.reg" "$work/$1.hklm.reg" | LC_ALL=C sort >"$work/$1.registry"
}
# Usage: msiexec EXPECTED_CODE NAME ARGS... Wine hands on only the low byte of the exit code:
# 1603 (a fatal error) arrives as 67, 1638 (another version is installed) as 102.
msiexec() {
  local expected="$1" name="$2" rc=0
  shift 2
  timeout 180 wine64 msiexec "$@" /qn /l*v "$(windows_path "$work/$name.log")" </dev/null >/dev/null 2>&1 || rc=$?
  [ "$rc" = "$expected" ] || fail "$name: msiexec $* ended with $rc, expected $expected (see $work/$name.log)"
}
# The uninstall entries of the product's upgrade code, as "product-code|name|version|publisher".
uninstall_entries() {
  local key entries=""
  for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
    timeout 60 wine64 reg query "$key" /s </dev/null 2>/dev/null | tr -d '\r' >>"$work/uninstall.txt" || true
  done
  awk '/^HKEY_/ { code = $0; sub(/.*\\/, "", code) }
       $1 == "DisplayName" || $1 == "DisplayVersion" || $1 == "Publisher" {
         v = $0; sub(/^ *[A-Za-z]+ +REG_SZ +/, "", v); field[code, $1] = v; codes[code] = 1 }
       END { for (c in codes) if (field[c, "DisplayName"] == "'"$title"'")
               print c "|" field[c, "DisplayName"] "|" field[c, "DisplayVersion"] "|" field[c, "Publisher"] }' \
    "$work/uninstall.txt" | sort -u
  rm -f "$work/uninstall.txt"
}
# A product code as Windows Installer's registration writes it: the first three groups reversed,
# the last two with each pair of digits swapped.
packed() {
  local c="${1//[\{\}-]/}" out="" i
  reversed() { local s="$1" r="" j; for ((j = ${#s} - 1; j >= 0; j--)); do r+="${s:j:1}"; done; echo "$r"; }
  out="$(reversed "${c:0:8}")$(reversed "${c:8:4}")$(reversed "${c:12:4}")"
  for ((i = 16; i < 32; i += 2)); do out+="${c:i+1:1}${c:i:1}"; done
  echo "$out"
}
# Usage: expect_installed NAME BUNDLE VERSION CODE. The product's folder holds exactly the
# bundle's files, the shortcut starts the installed program with its icon, and the one uninstall
# entry names the product, its version and its publisher and shows the same icon.
expect_installed() {
  local name="$1" from="$2" want_version="$3" want_code="$4" f
  [ -d "$install_dir" ] || fail "$name: no folder $install_dir"
  [ "$(cd "$install_dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = "$expected_files" ] ||
    fail "$name: the installed folder holds: $(cd "$install_dir" && find . -type f | tr '\n' ' ')"
  while read -r f; do
    cmp -s "$from/$f" "$install_dir/$f" || fail "$name: the installed $f is not the package's"
  done <<<"$expected_files"

  [ -f "$shortcut" ] || fail "$name: no Start menu shortcut named '$title'"
  local target working icon index
  { read -r target; read -r working; read -r icon; read -r index; } < <(state shortcut "$shortcut")
  local installed="$profile\\AppData\\Local\\Programs\\$title"
  [ "$target" = "$installed\\$exe" ] || fail "$name: the shortcut starts '$target'"
  [ "${working%\\}" = "$installed" ] || fail "$name: the shortcut works in '$working'"
  # The icon Windows Installer keeps for the product must be icon 101 of the installed program.
  local icon_unix="$WINEPREFIX/drive_c/${icon#C:\\}"
  icon_unix="${icon_unix//\\//}"
  wrestool -x -t 14 -n 101 "$install_dir/$exe" >"$work/icon_101.ico"
  [ -s "$work/icon_101.ico" ] && cmp -s "$work/icon_101.ico" "$icon_unix" && [ "$index" = 0 ] ||
    fail "$name: the shortcut's icon is '$icon' ($index), not icon 101 of the program"

  local entries
  entries="$(uninstall_entries)"
  [ "$entries" = "$want_code|$title|$want_version|Vorna Suite" ] ||
    fail "$name: the uninstall entries are '$entries', expected '$want_code|$title|$want_version|Vorna Suite'"
  # The list of installed programs takes a Windows Installer product's icon from its registration.
  timeout 60 wine64 reg query "HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed "$want_code")" /v ProductIcon \
    </dev/null 2>/dev/null | tr -d '\r' | grep -qF "$icon" || fail "$name: the installed programs' entry does not show '$icon'"
}

# ---- Install ---------------------------------------------------------------------------------
snapshot before
msiexec 0 install /i "$(windows_path "$msi")"
snapshot installed
expect_installed install "$bundle" "$version" "$code"
# What install wrote, apart from Windows Installer's bookkeeping: the product's folders and
# files, the shortcut, and the keys and values of the product and its uninstall entry.
LC_ALL=C comm -13 "$work/before.files" "$work/installed.files" >"$work/install_wrote.files"
LC_ALL=C comm -13 "$work/before.registry" "$work/installed.registry" >"$work/install_wrote.registry"
programs="drive_c/users/$user/AppData/Local/Programs"
wrote_expected="$( {
  echo "$programs"
  echo "$programs/$title"
  awk -F/ -v root="$programs/$title" '{ p = root; for (i = 1; i < NF; i++) { p = p "/" $i; print p }; print root "/" $0 }' \
    <<<"$expected_files"
  echo "drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title.lnk"
} | LC_ALL=C sort -u)"
[ "$(cat "$work/install_wrote.files")" = "$wrote_expected" ] ||
  fail "install wrote other files than the product's: $(diff <(echo "$wrote_expected") "$work/install_wrote.files" | grep '^[<>]' | tr '\n' ' ')"
grep -q "^hkey_current_user\\\\software\\\\vorna suite\\\\vorna suite remote control" "$work/install_wrote.registry" ||
  fail "install wrote none of the product's registry values"
echo "install: $(wc -l <"$work/install_wrote.files") files and folders, $(wc -l <"$work/install_wrote.registry") registry keys and values"

# ---- Start the installed program as its shortcut does ---------------------------------------
(cd "$install_dir" && exec timeout 120 wine64 "$profile\\AppData\\Local\\Programs\\$title\\$exe" >"$work/run.txt" 2>&1) &
pid=$!
size="$(timeout 60 wine64 "$window_exe" "$title" client-size </dev/null 2>"$work/window.txt" | tr -d '\r')" ||
  fail "the installed program shows no window: $(cat "$work/window.txt"); it said: $(cat "$work/run.txt")"
# The host's window is 1280 x 720 with its frame (the client area is smaller), as X sees it.
size="$(xwininfo -name "$title" 2>/dev/null | awk -F: '/^ *Width/ {w=$2+0} /^ *Height/ {h=$2+0} END {print w "x" h}')"
[ "$size" = 1280x720 ] || fail "the installed program's window is $size, expected 1280x720"
wine_quiet taskkill /im "$exe" || fail "taskkill could not ask the installed program to close"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" = 0 ] || fail "the installed program ended with $rc after closing, expected 0"
echo "start: the installed program shows its ${size} window and closes with exit code 0"

# ---- The same version again ------------------------------------------------------------------
msiexec 102 rebuilt /i "$(windows_path "$work/rebuilt.msi")"
rm "$install_dir/data/app.so"
msiexec 0 repair /i "$(windows_path "$msi")" REINSTALL=ALL
expect_installed "same version" "$bundle" "$version" "$code"
echo "same version: another build of it is refused, the same package repairs"

# ---- Upgrade, and no way back ----------------------------------------------------------------
msiexec 0 upgrade /i "$(windows_path "$work/next.msi")"
expect_installed upgrade "$work/next_bundle" "$next" "$next_code"
msiexec 67 downgrade /i "$(windows_path "$msi")"
expect_installed "after the downgrade" "$work/next_bundle" "$next" "$next_code"
echo "upgrade: $version is replaced by $next, which refuses $version after it"

# ---- Uninstall -------------------------------------------------------------------------------
msiexec 0 uninstall /x "$(windows_path "$work/next.msi")"
snapshot after
left_files="$(LC_ALL=C comm -12 "$work/install_wrote.files" "$work/after.files")"
left_registry="$(LC_ALL=C comm -12 "$work/install_wrote.registry" "$work/after.registry")"
[ -z "$left_files$left_registry" ] ||
  fail "uninstall left what install wrote: $(echo "$left_files" "$left_registry" | tr '\n' ' ')"
[ -z "$(uninstall_entries)" ] || fail "uninstall left an uninstall entry"
echo "uninstall: nothing install wrote is left"
