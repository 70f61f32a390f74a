#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads, as a screen reader does over the accessibility bus, the window titled TITLE of the
program with process id PID, once it is there, and prints each object below it (below an object
not showing, nothing), one a line:

    path <TAB> role <TAB> name <TAB> states <TAB> value <TAB> minimum <TAB> maximum <TAB> value text
    <TAB> text <TAB> x,y,width,height on the screen

(path: the child indices from the window; states: comma-separated; the value columns empty
without a value, the text and place columns empty without text or place). Exit 0; 2 when the window does not show
within the limit.

    atspi_tree.py PID --again SECONDS ROLE
        goes through the program's windows of ROLE again and again for SECONDS, as a reader
        reviewing a window that may close; prints "ready" once it has gone through one whole.
"""
import sys
import time

import pyatspi
from gi.repository import Atspi

from atspi_common import clean

LIMIT = 90  # seconds, on a busy two-core machine
MOST = 20000  # objects: a loop in the tree ends the walk


def find_window(pid, title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is None or app.get_process_id() != pid:
                continue
            for window in app:
                if window is not None and title in (window.name or ""):
                    return window
        except Exception:
            continue
    return None


def line(path, obj):
    role = obj.getRoleName()
    name = clean(obj.name)
    states = ",".join(sorted(pyatspi.stateToString(s) for s in obj.getState().getStates()))
    value = minimum = maximum = text = shown = ""
    try:
        v = obj.queryValue()
        value, minimum, maximum = repr(v.currentValue), repr(v.minimumValue), repr(v.maximumValue)
        # pyatspi's value has no text: asked of libatspi itself.
        try:
            shown = clean(Atspi.Value.get_text(obj))
        except Exception:
            shown = ""
    except NotImplementedError:
        pass
    try:
        t = obj.queryText()
        text = clean(t.getText(0, -1))
    except NotImplementedError:
        pass
    place = ""
    try:
        e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        place = f"{e.x},{e.y},{e.width},{e.height}"
    except NotImplementedError:
        pass
    return "\t".join([path, role, name, states, value, minimum, maximum, shown, text, place])


def walk(obj, path, out, count):
    if count[0] >= MOST:
        return
    count[0] += 1
    out.append(line(path, obj))
    # As a reader reviews a window: what is not on the screen (a page not shown) is passed by,
    # not entered (GTK's list of a page never shown complains when asked for its rows).
    if path and not obj.getState().contains(pyatspi.STATE_SHOWING):
        return
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            walk(child, f"{path}.{i}" if path else str(i), out, count)


def again(pid, seconds, role):
    """Goes through each window of `role` of the program again and again for `seconds`; prints
    "ready" once it has gone through one whole. What goes while it is read is passed by."""
    end = time.monotonic() + seconds
    ready = False
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is None or app.get_process_id() != pid:
                    continue
                for window in app:
                    if window is None or window.getRoleName() != role:
                        continue
                    walk(window, "", [], [0])
                    if not ready:
                        ready = True
                        print("ready", flush=True)
            except Exception:
                continue
    if not ready:
        print(f"atspi_tree: no window of role {role!r} of process {pid}", file=sys.stderr)
        return 2
    return 0


def main():
    if sys.argv[2] == "--again":
        return again(int(sys.argv[1]), float(sys.argv[3]), sys.argv[4])
    pid, title = int(sys.argv[1]), sys.argv[2]
    end = time.monotonic() + LIMIT
    window = find_window(pid, title)
    while window is None and time.monotonic() < end:
        time.sleep(0.1)
        window = find_window(pid, title)
    if window is None:
        print(f"atspi_tree: no window titled {title!r} of process {pid}", file=sys.stderr)
        return 2
    out = []
    walk(window, "", out, [0])
    sys.stdout.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
