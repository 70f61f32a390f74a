#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints, for each failed test in ctest JUnit files, the lines that say why it failed.

A CI log is often read from its end only: the run's last lines then still say what failed and
where, not just which test.

Usage: failures.py JUNIT.xml...   (files that are missing are passed over)
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

LINES_PER_TEST = 24


def why(out):
    # gtest: "file:line: Failure" and the message after it, up to the next test's lines.
    picked = []
    lines = out.splitlines()
    taken = -1
    for i, line in enumerate(lines):
        if i <= taken:
            continue
        if re.search(r":\d+: Failure$", line) or line.startswith("toolkit complaint:"):
            for j in range(i, min(i + 8, len(lines))):
                if lines[j].startswith("[  FAILED  ]") or lines[j].startswith("[       OK ]"):
                    break
                picked.append(lines[j])
                taken = j
    if not picked:   # no gtest message (a crash, a time-out): the end of what it wrote
        picked = lines[-12:]
    return picked[:LINES_PER_TEST]


def main(files):
    for f in files:
        if not os.path.exists(f):
            continue
        try:
            root = ET.parse(f).getroot()
        except ET.ParseError:
            continue
        for case in root.iter("testcase"):
            if case.find("failure") is None and case.get("status") not in ("fail", "failed"):
                continue
            print(f"\nwhy {case.get('name')} failed ({f}):")
            for line in why(case.findtext("system-out") or ""):
                print(f"  {line[:300]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
