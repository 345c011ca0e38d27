#!/usr/bin/env python3
"""Measures the Linux bundle: time from process start to the first presented frame, and peak
memory (resident set). Runs the host several times and prints medians.

Usage: host/linux/measure_startup.py [BUNDLE_DIR] [RUNS]
Needs a display; without one, run it under xvfb-run:
  xvfb-run -a -s "-screen 0 1920x1200x24" host/linux/measure_startup.py build/linux/bundle

The host prints nothing by itself; VE_TRACE_STARTUP=1 makes the engine write the monotonic
time of each start-up phase to stderr, which is compared with the time taken just before the
process was started (so the figures include exec, dynamic loading and the engine's start).
It also reports the processor time the process had used by its first frame: on a machine busy
with other work, wall time mostly measures waiting for a processor, this does not.
"""
import os
import re
import signal
import statistics
import subprocess
import sys
import time

bundle = sys.argv[1] if len(sys.argv) > 1 else "build/linux/bundle"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
exe = os.path.join(bundle, "vorna_suite_remote_control")
env = dict(os.environ, VE_TRACE_STARTUP="1")
pattern = re.compile(rb"startup: (.+) at monotonic (\d+) ns, processor (-?\d+) ns")

phases = {}  # phase -> milliseconds after the start, one entry per run
peak_mib = []
cpu_ms = []  # processor time of the whole run: less sensitive to a busy machine than wall time
first_frame_cpu_ms = []  # processor time the process had used when its first frame was presented
for _ in range(runs):
    start = time.monotonic_ns()
    child = subprocess.Popen([exe], env=env, stderr=subprocess.PIPE)
    while True:
        line = child.stderr.readline()
        match = pattern.search(line)
        if not match:
            child.kill()
            sys.exit(f"no first-frame line from the host: {line!r}")
        phase = match.group(1).decode()
        phases.setdefault(phase, []).append((int(match.group(2)) - start) / 1e6)
        if phase == "first frame presented":
            first_frame_cpu_ms.append(int(match.group(3)) / 1e6)
            break
    time.sleep(0.3)  # let it settle as it would while the user looks at it
    child.send_signal(signal.SIGTERM)  # SDL turns this into a quit request
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"the host exited with {child.returncode}")
    peak_mib.append(usage.ru_maxrss / 1024)  # ru_maxrss is in KiB on Linux
    cpu_ms.append((usage.ru_utime + usage.ru_stime) * 1000)

print(f"runs: {runs}")
for phase, ms in phases.items():
    print(f"{phase}: median {statistics.median(ms):.1f} ms (min {min(ms):.1f}, max {max(ms):.1f})")
print(f"processor time up to the first frame: median {statistics.median(first_frame_cpu_ms):.1f} ms "
      f"(min {min(first_frame_cpu_ms):.1f})")
print(f"processor time, whole run: median {statistics.median(cpu_ms):.1f} ms (min {min(cpu_ms):.1f})")
print(f"peak memory: median {statistics.median(peak_mib):.1f} MiB (max {max(peak_mib):.1f})")
