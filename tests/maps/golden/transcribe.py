#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the expected dumps of the templates of every family.

An independent transcription of the documented tables, one module per family (vorn.py, speakers.py, merix.py, tq.py, kab.py,
kab72.py, grpctrl.py)
over a shared line writer (dumplines.py): it reads nothing of maps/data or the code. Run it by
hand after checking a change against the documents:
    python3 tests/maps/golden/transcribe.py tests/maps/golden
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import grpctrl  # noqa: E402
import kab  # noqa: E402
import kab72  # noqa: E402
import merix  # noqa: E402
import speakers  # noqa: E402
import tq  # noqa: E402
import vorn  # noqa: E402

FAMILIES = [vorn, speakers, merix, tq, kab, kab72, grpctrl]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(folder, exist_ok=True)
    for family in FAMILIES:
        for name, text in family.dumps().items():
            with open(os.path.join(folder, name + ".dump"), "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
