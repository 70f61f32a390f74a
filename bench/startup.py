#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up to the first idle event with the main frame shown: the program (offline) against two
floors in the same rounds, alternating: the bare wx app (a frame alone, the floor the limit names)
and a frame app with a menu bar, ten tools, a status bar and a tree. Wall and CPU time, median
and p90, and the load average. Pin it (the display too, if it is its own):

    tools/own-display.sh taskset -c 5 python3 bench/startup.py build [rounds]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def first_idle(exe, cwd, env):
    """Wall ms to the first idle event, and the CPU ms the process spent in all."""
    env = dict(env, ZENDAL_LAUNCH_NS=str(time.monotonic_ns()))
    proc = subprocess.Popen([exe], cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    for line in out.splitlines():
        if line.startswith("first_idle_ms "):
            return float(line.split()[1]), (usage.ru_utime + usage.ru_stime) * 1000
    raise RuntimeError(f"{exe} printed no first idle time: {out!r}")


def p90(values):
    return statistics.quantiles(values, n=10, method="inclusive")[8]


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    bare = os.path.join(build, "bench", "bare_app")
    rich = os.path.join(build, "bench", "bare_frame_app")
    program = os.path.join(build, "bench", "zendal_startup")
    names = {bare: "bare wx app (floor)", rich: "frame, menu, tools, tree", program: "zendal, offline"}
    scratch = tempfile.mkdtemp(prefix="zstartup")
    try:
        # The program reads and writes its files in the working folder and keeps its instance
        # lock in the home folder: both scratch, the splash pictures from the build.
        os.symlink(os.path.join(build, "bin", "Resources"), os.path.join(scratch, "Resources"))
        env = dict(os.environ, HOME=scratch)
        for exe in names:   # warm the file cache
            first_idle(exe, scratch, env)
        load = [os.getloadavg()[0]]
        wall = {exe: [] for exe in names}
        cpu = {exe: [] for exe in names}
        for r in range(rounds):
            # Each round in another order, so that no one of them always follows the same one.
            order = list(names)[r % 3:] + list(names)[:r % 3]
            for exe in order:
                w, c = first_idle(exe, scratch, env)
                wall[exe].append(w)
                cpu[exe].append(c)
            load.append(os.getloadavg()[0])
        for exe, name in names.items():
            print(f"{name:26s} wall median {statistics.median(wall[exe]):7.1f} p90 {p90(wall[exe]):7.1f} ms"
                  f"  cpu median {statistics.median(cpu[exe]):7.1f} p90 {p90(cpu[exe]):7.1f} ms")
        # Each round's own ratio (the program against the floor in the same round), median and p90.
        for floor in (bare, rich):
            for what, t in (("wall", wall), ("cpu", cpu)):
                ratios = [p / f for p, f in zip(t[program], t[floor])]
                print(f"zendal against the {names[floor]}, {what}: x{statistics.median(ratios):.2f} median,"
                      f" x{p90(ratios):.2f} p90")
        # What the plain controls the main frame must show cost alone, against the same floor.
        ratios = [r / b for r, b in zip(wall[rich], wall[bare])]
        print(f"the {names[rich]} against the {names[bare]}, wall: x{statistics.median(ratios):.2f} median,"
              f" x{p90(ratios):.2f} p90")
        print(f"{rounds} rounds, alternating; load average {min(load):.1f} - {max(load):.1f}"
              f" (limit x1.3 the bare app at p90)")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
