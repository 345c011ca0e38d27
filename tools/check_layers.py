#!/usr/bin/env python3
"""Fails when an #include reaches a higher layer than the file's own.

Usage: check_layers.py [repository root]

The layers, lowest first, are those of DESIGN.md. A file may include its own layer and any
lower one. Tests (*_test.cpp) may also include the testing layer. The URL opener plugin is used
by both the program and the hosts, so it sits below the kit and the program. Includes that name
no folder of ours (system and third-party headers) are not checked.

Inside the components layer the sub-folders are ordered too (COMPONENT_ORDER): a sub-folder may
include its own and those of lower groups, but neither a peer of its group nor a higher one, so
no cycle can form between them. Tests stand above them all, as they do above the layers.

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
# The sub-folders of engine/components/ in groups, lowest first. The binding owns the services
# the tree reaches (core/tree_services.h names them), so it sits above every one of them.
COMPONENT_ORDER = [
    ["core"],
    ["basic"],
    ["animation", "focus", "hover", "lifecycle"],
    ["gestures"],
    ["navigation", "scrolling"],
    ["binding"],
]
COMPONENTS = "engine/components/"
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


def component_folder(path):
    """The components sub-folder of a repository path or include spelling, or None."""
    if not path.startswith(COMPONENTS):
        return None
    parts = path[len(COMPONENTS):].split("/")
    return parts[0] if len(parts) > 1 else None


def component_rank(folder):
    return next((i for i, group in enumerate(COMPONENT_ORDER) if folder in group), None)


def component_problem(own, target):
    """Why a file of components sub-folder `own` may not include one of `target`, or None."""
    if own == target:
        return None
    for folder in (own, target):
        if component_rank(folder) is None:
            return f"components/{folder} has no place in COMPONENT_ORDER"
    if component_rank(target) > component_rank(own):
        return f"the components/{own} sub-folder includes one of the higher components/{target}"
    if component_rank(target) == component_rank(own):
        return f"the components/{own} sub-folder includes one of its peer components/{target}"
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
            is_test = file.name.endswith("_test.cpp")
            if is_test:
                allowed = max(own, TESTING)
            own_folder = None if is_test else component_folder(rel)
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = layer_of(match.group(1))
                if target is not None and target > allowed:
                    problems.append(f"{rel}:{number}: the {LAYERS[own][0]} layer includes "
                                    f"\"{match.group(1)}\" of the higher {LAYERS[target][0]} layer")
                target_folder = component_folder(match.group(1))
                if own_folder and target_folder:
                    why = component_problem(own_folder, target_folder)
                    if why:
                        problems.append(f"{rel}:{number}: {why} (\"{match.group(1)}\")")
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
