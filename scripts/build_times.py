#!/usr/bin/env python3
"""Lists the slowest compile and link steps of a build from Ninja's log.

Usage: scripts/build_times.py [BUILD_DIR ...] [--top N]
  BUILD_DIR  a Ninja build folder (default: every folder under build/ that has a .ninja_log)

Each step's latest run counts. A step's time is its wall time while it ran, so with two jobs at
once the times add up to about twice the build's wall time.
"""
import argparse
import os
import sys


def latest_steps(log_path):
    """Maps each output to its latest (duration in s) from a Ninja log (format 5 or later)."""
    steps = {}
    with open(log_path, encoding="utf-8", errors="replace") as log:
        header = log.readline()
        if not header.startswith("# ninja log v"):
            raise ValueError(f"{log_path}: not a Ninja log")
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 4:
                continue
            start, end, output = int(fields[0]), int(fields[1]), fields[3]
            steps[output] = (end - start) / 1000.0
    return steps


def is_compile(output):
    return output.endswith((".o", ".obj"))


def report(build_dir, top):
    log_path = os.path.join(build_dir, ".ninja_log")
    steps = latest_steps(log_path)
    compiles = sorted(((t, o) for o, t in steps.items() if is_compile(o)), reverse=True)
    others = sorted(((t, o) for o, t in steps.items() if not is_compile(o)), reverse=True)
    print(f"== {build_dir}: {len(compiles)} compile steps, {sum(t for t, _ in compiles):.1f} s; "
          f"{len(others)} other steps (links, generated files), {sum(t for t, _ in others):.1f} s")
    for title, rows in (("slowest compile steps", compiles), ("slowest links and other steps", others)):
        print(f"-- {title}")
        for t, o in rows[:top]:
            print(f"{t:8.1f} s  {o}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dirs", nargs="*")
    parser.add_argument("--top", type=int, default=15)
    args = parser.parse_args()
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    dirs = args.dirs
    if not dirs:
        build = os.path.join(repo, "build")
        dirs = sorted(os.path.join(build, d) for d in os.listdir(build)
                      if os.path.isfile(os.path.join(build, d, ".ninja_log"))) if os.path.isdir(build) else []
    if not dirs:
        print("no Ninja build folder found: build first (scripts/test.sh)", file=sys.stderr)
        return 2
    status = 0
    for d in dirs:
        try:
            report(d, args.top)
        except (OSError, ValueError) as error:
            print(f"{d}: {error}", file=sys.stderr)
            status = 2
    return status


if __name__ == "__main__":
    sys.exit(main())
