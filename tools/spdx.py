#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts the licence's SPDX line at the head of every tracked source and build file.

    tools/spdx.py [--root DIR]            adds the line where it is missing
    tools/spdx.py [--root DIR] --check    lists the files without it; exit 1 when there are any

The line goes first, in the comment form of the file's language; a shebang (and an XML
declaration) stays on the first line, with the SPDX line right below it. Data files (tables,
golden dumps, pictures) and documents are left alone.
"""
import argparse
import os
import subprocess
import sys

LICENCE = "MIT"
TAG = "SPDX-License-Identifier: "

# The comment a line takes in each kind of file, as (prefix, suffix).
SLASHES = ("// ", "")
HASH = ("# ", "")
ROFF = ('.\\" ', "")
XML = ("<!-- ", " -->")

BY_SUFFIX = {
    ".cpp": SLASHES, ".h": SLASHES, ".inc": SLASHES, ".h.in": SLASHES,
    ".py": HASH, ".sh": HASH, ".cmake": HASH, ".sh.in": HASH, ".desktop": HASH,
    ".1.in": ROFF, ".1": ROFF,
    ".xml": XML, ".xml.in": XML,
}
BY_NAME = {"CMakeLists.txt": HASH}


def comment_of(path):
    """The comment form for a tracked file, or None when it is not a source or build file."""
    name = os.path.basename(path)
    if name in BY_NAME:
        return BY_NAME[name]
    # The longest suffix first: "zendal.sh.in" is a shell script, "x.in" alone says nothing.
    for suffix in sorted(BY_SUFFIX, key=len, reverse=True):
        if name.endswith(suffix):
            return BY_SUFFIX[suffix]
    if "." not in name:
        # An extensionless script (.ci/run): what its shebang runs decides.
        first = read_head(path)
        if first.startswith("#!") and any(s in first for s in ("sh", "python", "cmake")):
            return HASH
    return None


def read_head(path):
    try:
        with open(path, "rb") as f:
            return f.readline().decode("utf-8", "replace")
    except OSError:
        return ""


def tracked(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
    return [p for p in out.decode("utf-8").split("\0") if p]


def keeps_first(line):
    """A first line that must stay first: a shebang or an XML declaration."""
    return line.startswith(b"#!") or line.startswith(b"<?xml")


def has_line(data):
    lines = data.split(b"\n", 2)
    head = lines[1:2] if lines and keeps_first(lines[0]) else lines[:1]
    return any((TAG + LICENCE).encode() in l for l in head)


def with_line(data, form):
    line = (form[0] + TAG + LICENCE + form[1] + "\n").encode()
    if keeps_first(data):
        end = data.find(b"\n")
        if end < 0:
            return data + b"\n" + line
        return data[:end + 1] + line + data[end + 1:]
    return line + data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--check", action="store_true", help="list the files without the line; exit 1 if any")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    missing = []
    for rel in tracked(root):
        path = os.path.join(root, rel)
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        form = comment_of(path)
        if form is None:
            continue
        with open(path, "rb") as f:
            data = f.read()
        if has_line(data):
            continue
        missing.append(rel)
        if not args.check:
            mode = os.stat(path).st_mode
            with open(path, "wb") as f:
                f.write(with_line(data, form))
            os.chmod(path, mode)
    if args.check:
        for rel in missing:
            print(rel)
        if missing:
            print(f"{len(missing)} files without the line '{TAG}{LICENCE}' (tools/spdx.py adds it)", file=sys.stderr)
            return 1
        return 0
    for rel in missing:
        print("added:", rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
