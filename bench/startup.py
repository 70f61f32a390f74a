#!/usr/bin/env python3
"""Start-up to the first idle event with the main frame shown: the program (offline) against a
bare frame app with a menu bar, ten tools, a status bar and a tree, alternately in one run.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/startup.py build [rounds]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def first_idle_ms(exe, cwd, env):
    env = dict(env, ZENDAL_LAUNCH_NS=str(time.monotonic_ns()))
    out = subprocess.run([exe], cwd=cwd, env=env, capture_output=True, text=True, timeout=60).stdout
    for line in out.splitlines():
        if line.startswith("first_idle_ms "):
            return float(line.split()[1])
    raise RuntimeError(f"{exe} printed no first idle time: {out!r}")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    bare = os.path.join(build, "bench", "bare_frame_app")
    program = os.path.join(build, "bench", "zendal_startup")
    scratch = tempfile.mkdtemp(prefix="zstartup")
    try:
        # The program reads and writes its files in the working folder and keeps its instance
        # lock in the home folder: both scratch, the splash pictures from the build.
        os.symlink(os.path.join(build, "bin", "Resources"), os.path.join(scratch, "Resources"))
        env = dict(os.environ, HOME=scratch)
        for exe in (bare, program):   # warm the file cache
            first_idle_ms(exe, scratch, env)
        times = {bare: [], program: []}
        for _ in range(rounds):
            for exe in (bare, program):
                times[exe].append(first_idle_ms(exe, scratch, env))
        b, p = statistics.median(times[bare]), statistics.median(times[program])
        print(f"bare frame app   median {b:8.1f} ms  (min {min(times[bare]):.1f})")
        print(f"zendal, offline  median {p:8.1f} ms  (min {min(times[program]):.1f})")
        print(f"ratio {p / b:.2f}  ({rounds} rounds each, alternating)")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
