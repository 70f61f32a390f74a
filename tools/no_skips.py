#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a ctest JUnit file lists a skipped test, unless its reason cannot arise on Debian.

Usage: no_skips.py JUNIT.xml...
"""
import re
import sys
import xml.etree.ElementTree as ET

# Reasons for a skip that cannot arise on Debian (run as root or not), one pattern each.
NOT_ON_DEBIAN = [
    # /proc/sys/vm/drop_caches is write-only, for root too, on every Linux.
    r"no unreadable file can be made here",
]


def reason(out):
    # gtest prints "file:line: Skipped" and the streamed message on the lines after it.
    m = re.search(r": Skipped\n(.*?)\n\[  SKIPPED \]", out, re.S)
    return m.group(1).strip() if m else ""


def main(files):
    bad = []
    for f in files:
        for case in ET.parse(f).getroot().iter("testcase"):
            if case.find("skipped") is None and case.get("status") not in ("notrun", "disabled"):
                continue
            why = reason(case.findtext("system-out") or "")
            if not any(re.search(p, why) for p in NOT_ON_DEBIAN):
                bad.append(f"{case.get('name')}: {why or case.get('status')}")
    for b in bad:
        print(f"skipped: {b}", file=sys.stderr)
    if bad:
        print(f"{len(bad)} test(s) skipped; every test must run", file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
