#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Listens, as a screen reader does on the accessibility bus, for what the program with process
id PID tells of a change of the object named NAME: prints "ready" once it listens, then the
first such event, one line:

    event type <TAB> name <TAB> value text

and ends. Exit 0; 2 when nothing is told within the limit.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

LIMIT = 60  # seconds, on a busy two-core machine
TOLD = ("object:property-change:accessible-value", "object:value-changed")


def of_program(obj, pid):
    try:
        return obj.get_process_id() == pid
    except Exception:
        return False


def value_text(obj):
    try:
        return (Atspi.Value.get_text(obj) or "").replace("\t", " ").replace("\n", " ")
    except Exception:
        return ""


def main():
    pid, name = int(sys.argv[1]), sys.argv[2]
    Atspi.init()
    loop = GLib.MainLoop()
    heard = []

    def told(event):
        source = event.source
        if heard or source is None or not of_program(source, pid) or source.get_name() != name:
            return
        heard.append(f"{event.type}\t{source.get_name()}\t{value_text(source)}")
        loop.quit()

    listener = Atspi.EventListener.new(told)
    for kind in TOLD:
        listener.register(kind)
    # One call answered by the program after the registry told it of the listener: from then on
    # it tells its changes.
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and of_program(app, pid):
            app.get_child_count()
    print("ready", flush=True)
    GLib.timeout_add_seconds(LIMIT, loop.quit)
    loop.run()
    if not heard:
        print(f"atspi_events: nothing told of {name!r} by process {pid}", file=sys.stderr)
        return 2
    print(heard[0], flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
