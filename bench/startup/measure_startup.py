#!/usr/bin/env python3
"""Start-up, resizing and idle cost of the app against a minimal peer, in one run.

Each round starts our program and the peer one after the other (the order alternates), each
watched from a separate X client (window_watcher.c) until its window is mapped and fully
painted. Reported are the medians of each program, and as the ratio the median of the
per-round ratios (ours / peer), which cancels most of a busy machine's noise.

Linux (default): the Linux bundle against a Qt 6 window of the same size painting the same
title (qt_title_window.cpp), in a private Xvfb. Figures: start -> window fully painted,
processor time at that moment, peak memory, processor time per resize growing and shrinking,
and processor time and voluntary context switches over all threads while idle.

--windows: the Windows bundle under Wine against a Win32 window painting the same title with
GDI (gdi_title_window.cpp), in the test Wine prefix and a private Xvfb (scripts/with_wine.sh).

The peers and the watcher are built here, into build/startup-bench/; they need the packages of
`scripts/setup.sh --startup-peers`.

Usage: bench/startup/measure_startup.py [--windows] [--rounds N] [--idle-s S] [--idle-rounds N]
                                       [--resize-steps N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "build", "startup-bench")
TITLE = "Vorna Suite Remote Control"
IN_DISPLAY = "VE_STARTUP_BENCH_DISPLAY"


def parse_arguments():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--windows", action="store_true", help="the Windows bundle under Wine against a GDI window")
    p.add_argument("--rounds", type=int, default=21)
    p.add_argument("--idle-s", type=float, default=20.0, help="seconds of idleness watched")
    p.add_argument("--idle-rounds", type=int, default=1, help="rounds that also watch idleness")
    p.add_argument("--resize-steps", type=int, default=12, help="resizes growing, then as many shrinking")
    return p.parse_args()


def newer(target, *sources):
    return os.path.exists(target) and all(os.path.getmtime(target) >= os.path.getmtime(s) for s in sources)


def build(target, sources, command):
    if newer(target, *sources):
        return target
    os.makedirs(OUT, exist_ok=True)
    subprocess.run(command, check=True)
    return target


def pkg_config(*names):
    return subprocess.run(["pkg-config", "--cflags", "--libs", *names], check=True, capture_output=True,
                          text=True).stdout.split()


def build_watcher():
    src = os.path.join(HERE, "window_watcher.c")
    exe = os.path.join(OUT, "window_watcher")
    return build(exe, [src], ["cc", "-O2", "-Wall", "-o", exe, src, *pkg_config("xdamage", "x11")])


def build_qt_peer():
    src = os.path.join(HERE, "qt_title_window.cpp")
    exe = os.path.join(OUT, "qt_title_window")
    return build(exe, [src], ["c++", "-O2", "-fPIC", "-std=c++17", "-o", exe, src, *pkg_config("Qt6Gui")])


def build_gdi_peer():
    src = os.path.join(HERE, "gdi_title_window.cpp")
    exe = os.path.join(OUT, "gdi_title_window.exe")
    return build(exe, [src], ["x86_64-w64-mingw32-g++-posix", "-O2", "-static", "-municode", "-mwindows", "-s",
                              "-o", exe, src, "-lgdi32", "-luser32"])


def watch(watcher, command, args, cwd, env):
    """Runs one program under the watcher; returns its key=value figures."""
    run = subprocess.run([watcher, "--title", TITLE, *args, "--", *command], cwd=cwd, env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=300)
    figures = {}
    for line in run.stdout.splitlines():
        key, _, value = line.partition("=")
        figures[key] = value
    if "error" in figures or figures.get("exit_code") != "0":
        sys.exit(f"{' '.join(command)}: {figures}")
    return figures


def floats(text):
    return [float(v) for v in text.split(",")] if text else []


class Figure:
    def __init__(self, name, unit, read, scale=1.0):
        self.name, self.unit, self.read, self.scale = name, unit, read, scale
        self.values = {"ours": [], "peer": []}
        self.ratios = []

    def add(self, ours, peer):
        a, b = self.read(ours), self.read(peer)
        if a is None or b is None:
            return
        self.values["ours"].append(a * self.scale)
        self.values["peer"].append(b * self.scale)
        if b > 0:
            self.ratios.append(a / b)

    def row(self):
        if not self.values["ours"]:
            return None
        ours = statistics.median(self.values["ours"])
        peer = statistics.median(self.values["peer"])
        ratio = f"{statistics.median(self.ratios):.2f}" if self.ratios else "—"
        return f"| {self.name} | {ours:.{self.precision(ours)}f} {self.unit} | {peer:.{self.precision(peer)}f} {self.unit} | {ratio} |"

    @staticmethod
    def precision(v):
        return 2 if abs(v) < 10 else 1


def median_of(key):
    return lambda f: statistics.median(floats(f[key])) if f.get(key) else None


def number(key):
    return lambda f: float(f[key]) if key in f else None


def main():
    a = parse_arguments()
    if os.environ.get(IN_DISPLAY) != "1":
        # A private display: no window manager, no other window in the way.
        env = dict(os.environ, **{IN_DISPLAY: "1"})
        env.pop("DISPLAY", None)
        if a.windows:
            command = ["bash", os.path.join(ROOT, "scripts", "with_wine.sh"), sys.executable, *sys.argv]
        else:
            command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1200x24", sys.executable, *sys.argv]
        sys.exit(subprocess.run(command, env=env).returncode)

    watcher = build_watcher()
    env = dict(os.environ)
    if a.windows:
        bundle = os.path.join(ROOT, "build", "windows", "bundle")
        peer_exe = build_gdi_peer()
        ours = (["wine64", os.path.join(bundle, "vorna_suite_remote_control.exe")], bundle)
        peer = (["wine64", peer_exe], OUT)
        peer_name = "GDI window (Wine)"
        resize_steps = 0  # not asked for under Wine
    else:
        bundle = os.path.join(ROOT, "build", "linux", "bundle")
        ours = ([os.path.join(bundle, "vorna_suite_remote_control")], bundle)
        peer = ([build_qt_peer()], OUT)
        peer_name = "Qt 6 (xcb)"
        resize_steps = a.resize_steps
    # Warm the file cache (and Wine's prefix) so the first round is like the others.
    for command, cwd in (ours, peer):
        watch(watcher, command, [], cwd, env)

    figures = [
        Figure("start → window mapped", "ms", number("mapped_ms")),
        Figure("start → window fully painted", "ms", number("painted_ms")),
        Figure("processor time at the first frame", "ms", number("painted_processor_ms")),
        Figure("peak memory at the first frame", "MiB", number("peak_kib"), 1 / 1024),
        Figure("processor time per resize, growing", "ms", median_of("grow_processor_ms")),
        Figure("processor time per resize, shrinking", "ms", median_of("shrink_processor_ms")),
        Figure(f"idle {a.idle_s:g} s: processor time", "ms", number("idle_processor_ms")),
        Figure(f"idle {a.idle_s:g} s: voluntary context switches", "", number("idle_voluntary_switches")),
    ]
    threads = {"ours": set(), "peer": set()}
    for r in range(a.rounds):
        args = ["--resize-steps", str(resize_steps)] if resize_steps else []
        if r < a.idle_rounds:
            args += ["--idle-s", str(a.idle_s)]
        order = [("ours", ours), ("peer", peer)]
        if r % 2:
            order.reverse()
        result = {}
        for name, (command, cwd) in order:
            result[name] = watch(watcher, command, args, cwd, env)
            if "threads" in result[name]:
                threads[name].add(result[name]["threads"])
        for f in figures:
            f.add(result["ours"], result["peer"])
        print(f"round {r + 1}: ours {result['ours']['painted_ms']} ms, peer {result['peer']['painted_ms']} ms",
              file=sys.stderr)

    print(f"{a.rounds} rounds, alternating; medians, the ratio is the median of the per-round ratios")
    print(f"| figure | ours | {peer_name} | ours ÷ peer |")
    print("|---|---|---|---|")
    for f in figures:
        row = f.row()
        if row:
            print(row)
    if threads["ours"]:
        print(f"threads while idle: ours {','.join(sorted(threads['ours']))}, "
              f"peer {','.join(sorted(threads['peer']))}")


if __name__ == "__main__":
    main()
