# SPDX-License-Identifier: MIT
"""Opening edit dialogs of every family, several processes in turn (each unit type opened first in
some of them, and every other round of them cold: GTK's first controls made by the first
dialog and counted in its resident figure): every figure as its median and spread over the
runs' rounds. A ratio's floor is timed alone in the same round: the plain notebook dialog's
opening, or a switch between two of its tabs. Each process has a home folder of its own (no
settings, options or instance lock of another copy of the program). Run it on a display of its own:

    tools/own-display.sh python3 bench/edit_open.py build [runs]

Several builds, comma-separated, are run in turns (each run's process of one, then of the next),
and each figure is reported per build: a change is then timed against the build before it in
the same run.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

FIRST_TYPES = [1, 8, 32, 33, 64, 65, 70, 71, 72, 260]


def main():
    builds = [os.path.abspath(b) for b in (sys.argv[1] if len(sys.argv) > 1 else "build").split(",")]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    figures = {}  # (unit, figure, build) -> values over the runs' rounds
    firsts = []
    load = os.getloadavg()
    for run in range(runs):
        first = FIRST_TYPES[run % len(FIRST_TYPES)]
        cold = ["cold"] if (run // len(FIRST_TYPES)) % 2 else []
        for build in builds:
            firsts += run_once(build, run, first, cold, figures, len(builds) > 1)
    print(f"load average at the start {load[0]:.1f}, at the end {os.getloadavg()[0]:.1f}")
    for unit, what, build in sorted(figures):
        v = figures[(unit, what, build)]
        q = statistics.quantiles(v, n=20, method="inclusive") if len(v) > 1 else v * 19
        print(f"{unit:28s} {what:62s}{build} median {statistics.median(v):8.2f}  p75 {q[14]:8.2f}  p90 {q[17]:8.2f}"
              f"  ({min(v):.2f} - {max(v):.2f}, n {len(v)})")
    for line in firsts[:1]:
        print(line)


def run_once(build, run, first, cold, figures, named):
    firsts = []
    home = tempfile.mkdtemp(prefix="zeditopen")
    try:
        os.symlink(os.path.join(build, "bin", "Resources"), os.path.join(home, "Resources"))
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local"),
                   G_SLICE="always-malloc")
        done = subprocess.run([os.path.join(build, "bench", "zendal_edit_open"), str(first)] + cold, cwd=home,
                              env=env, capture_output=True, text=True, timeout=900)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    tag = f" [{build}]" if named else ""
    for line in done.stdout.splitlines():
        if line.startswith("fig "):
            unit, what, value = line[4:].split("|")
            figures.setdefault((unit, what, tag), []).append(float(value))
        elif "first control of each kind" in line:
            firsts.append(line)
    if done.returncode != 0:
        print(f"run {run}{tag}: exit {done.returncode}\n{done.stderr[-2000:]}")
    return firsts


if __name__ == "__main__":
    main()
