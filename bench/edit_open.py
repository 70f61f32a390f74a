"""Opening loudspeaker edit dialogs, several processes in turn (each unit type opened first in some
of them, and every other round of three cold: the toolkit's first controls made by the first
dialog and counted in its resident figure): every figure as its median and spread over the runs. A ratio's floor is the plain
notebook dialog of the same run. Run it on a display of its own:

    tools/own-display.sh python3 bench/edit_open.py build [runs]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

FIRST_TYPES = [1, 8, 33]


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    scratch = tempfile.mkdtemp(prefix="zeditopen")
    os.symlink(os.path.join(build, "bin", "Resources"), os.path.join(scratch, "Resources"))
    figures = {}  # name -> values over the runs

    def add(name, value):
        figures.setdefault(name, []).append(float(value))

    for run in range(runs):
        first = FIRST_TYPES[run % len(FIRST_TYPES)]
        cold = ["cold"] if (run // len(FIRST_TYPES)) % 2 else []
        out = subprocess.run([os.path.join(build, "bench", "zendal_edit_open"), str(first)] + cold, cwd=scratch,
                             capture_output=True, text=True, timeout=600).stdout
        for line in out.splitlines():
            m = re.match(r"\s+(.+?)\s+first show of (\S+)\s+([\d.]+) ms, x([\d.]+).*built and selected ([\d.]+) ms", line)
            if m:
                add(f"{m.group(1)}: first show of {m.group(2)}, ratio", m.group(4))
                add(f"{m.group(1)}: first show of {m.group(2)}, ms", m.group(3))
                add(f"{m.group(1)}: first show of {m.group(2)}, of it built and selected, ms", m.group(5))
                continue
            m = re.match(r"(.+?)\s+\d+ tabs: open ([\d.]+) ms.*floor ([\d.]+) ms.*: x([\d.]+).*heap \+([\d.]+) MB"
                         r".*resident \+(-?[\d.]+) MB at its first opening \(own \+(-?[\d.]+) MB\)", line)
            if m:
                unit = m.group(1)
                add(f"{unit}: open, ms", m.group(2))
                add(f"{unit}: floor, ms", m.group(3))
                add(f"{unit}: open, ratio", m.group(4))
                add(f"{unit}: heap each of three kept open, MB", m.group(5))
                if "first dialog of the process" in line:
                    how = "cold" if "cold)" in line else "past the toolkit's first controls"
                    add(f"{unit}: resident of the first dialog of the process, {how}, MB", m.group(6))
                    add(f"{unit}: of it the process's own (anonymous), {how}, MB", m.group(7))
                continue
            m = re.match(r"toolkit's first control of each kind: resident \+(-?[\d.]+) MB", line)
            if m:
                add("toolkit's first control of each kind (not in a dialog's figure): resident, MB", m.group(1))
    for name in sorted(figures):
        v = figures[name]
        print(f"{name:75s} median {statistics.median(v):7.2f}  ({min(v):.2f} - {max(v):.2f}, {len(v)} runs)")


if __name__ == "__main__":
    main()
