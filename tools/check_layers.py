#!/usr/bin/env python3
"""Fails when an #include reaches a higher layer than the file's own.

Usage: check_layers.py [repository root]

The layers, lowest first, are those of DESIGN.md. A file may include its own layer and any
lower one. Tests (*_test.cpp) may also include the testing layer. The URL opener plugin is used
by both the program and the hosts, so it sits below the kit and the program. Includes that name
no folder of ours (system and third-party headers) are not checked.

Prints one line per offending include, "path:line: ...", and exits with 1 when there is any.
"""
import pathlib
import re
import sys

# Folder prefixes (from the repository root) in layer order, lowest first.
LAYERS = [
    ("base", ["engine/base/"]),
    ("runtime", ["engine/runtime/"]),
    ("graphics", ["engine/graphics/"]),
    ("text", ["engine/text/"]),
    ("rendering", ["engine/rendering/"]),
    ("components", ["engine/components/"]),
    ("material", ["engine/material/"]),
    ("embedding", ["engine/embedding/", "vorna_engine/"]),
    ("testing", ["engine/testing/"]),
    ("plugins", ["plugins/", "url_opener/"]),
    ("kit", ["packages/vorna_ui/"]),
    ("facade", ["packages/vorna_remote_control/"]),
    ("app", ["app/"]),
    ("hosts", ["host/"]),
]
SCANNED = ("engine", "packages", "app", "plugins", "host")
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TESTING = next(i for i, (name, _) in enumerate(LAYERS) if name == "testing")


def layer_of(path):
    """The layer index of a repository path or include spelling, or None."""
    for index, (_, prefixes) in enumerate(LAYERS):
        if any(path.startswith(p) for p in prefixes):
            return index
    return None


def check(root):
    problems = []
    for top in SCANNED:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            rel = file.relative_to(root).as_posix()
            own = layer_of(rel)
            if own is None:
                continue
            allowed = own
            if file.name.endswith("_test.cpp"):
                allowed = max(own, TESTING)
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = layer_of(match.group(1))
                if target is not None and target > allowed:
                    problems.append(f"{rel}:{number}: the {LAYERS[own][0]} layer includes "
                                    f"\"{match.group(1)}\" of the higher {LAYERS[target][0]} layer")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    problems = check(root.resolve())
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) reach a higher layer; see DESIGN.md for the order")
        return 1
    print("every include stays within its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
