#!/usr/bin/env python3
"""Reads what an installer left in a Wine prefix, for the Windows package test.

Usage:
  windows_package_state.py files PREFIX
      every file and folder under the prefix's drive C, one a line, relative to it; without
      Windows itself and Windows Installer's own bookkeeping (its caches and copies of packages)
  windows_package_state.py registry FILE.reg ...
      every key and value of files written by `reg export`, one a line ("KEY" or
      "KEY|name=data"), keys in lower case; without Windows Installer's bookkeeping and Wine's
      own settings, which any program started changes
  windows_package_state.py shortcut FILE.lnk
      the shell link's target, working folder, icon file and icon index, one a line
"""
import os
import struct
import sys

SKIPPED_FOLDERS = (
    "drive_c/windows",
    # The product's icon lives here for the shortcut and the list of installed programs.
    "drive_c/users/{user}/AppData/Roaming/Microsoft/Installer",
)
SKIPPED_KEYS = (
    "hkey_current_user\\software\\microsoft\\installer",
    "hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer",
    "hkey_current_user\\software\\wine",
    "hkey_local_machine\\software\\wine",
)


def files(prefix):
    users = os.path.join(prefix, "drive_c", "users")
    skipped = set()
    for user in os.listdir(users) if os.path.isdir(users) else []:
        skipped.update(s.format(user=user) for s in SKIPPED_FOLDERS)
    drive = os.path.join(prefix, "drive_c")
    for root, folders, names in os.walk(drive):
        rel_root = os.path.relpath(root, prefix)
        folders[:] = sorted(f for f in folders if os.path.join(rel_root, f) not in skipped)
        for name in sorted(folders + names):
            print(os.path.join(rel_root, name))


def skipped_key(key):
    return any(key == s or key.startswith(s + "\\") for s in SKIPPED_KEYS)


def registry(paths):
    for path in paths:
        with open(path, "rb") as f:
            text = f.read().decode("utf-16")
        # A value's data may go on over several lines, each but the last ending in a backslash.
        lines, pending = [], ""
        for line in text.splitlines():
            pending += line.strip() if pending else line
            if pending.endswith("\\") and not pending.startswith("["):
                pending = pending[:-1]
                continue
            lines.append(pending)
            pending = ""
        key = None
        for line in lines:
            if line.startswith("[") and line.endswith("]"):
                key = line[1:-1].lower()
                if not skipped_key(key):
                    print(key)
            elif key and line and not skipped_key(key) and "=" in line:
                print(f"{key}|{line}")


def read_string(data, offset, unicode):
    count = struct.unpack_from("<H", data, offset)[0]
    offset += 2
    if unicode:
        return data[offset:offset + 2 * count].decode("utf-16-le").rstrip("\0"), offset + 2 * count
    return data[offset:offset + count].decode("latin-1").rstrip("\0"), offset + count


def shortcut(path):
    """The shell link format: a fixed header, an optional item list, an optional link-info
    block with the target's local path, then counted strings in a fixed order, each present
    when its flag is set."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        sys.exit(f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    icon_index = struct.unpack_from("<i", data, 0x38)[0]
    offset = 0x4C
    if flags & 0x1:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = ""
    if flags & 0x2:
        info = offset
        size, _, info_flags, _, base_path = struct.unpack_from("<IIIII", data, info)
        if info_flags & 0x1:
            end = data.index(b"\0", info + base_path)
            target = data[info + base_path:end].decode("latin-1")
        offset += size
    unicode = bool(flags & 0x80)
    strings = {}
    for flag, name in ((0x4, "name"), (0x8, "relative"), (0x10, "working"), (0x20, "arguments"), (0x40, "icon")):
        if flags & flag:
            strings[name], offset = read_string(data, offset, unicode)
    print(target)
    print(strings.get("working", ""))
    print(strings.get("icon", ""))
    print(icon_index)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "files" and len(sys.argv) == 3:
        files(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "registry":
        registry(sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "shortcut":
        shortcut(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
