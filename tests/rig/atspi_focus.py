#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Listens, as a screen reader does on the accessibility bus, to where the program with process
id PID moves the keyboard focus: prints "ready <its own process id>" once it listens, then, one
a line, each object that takes the focus:

    role <TAB> name <TAB> states

until it is ended (SIGTERM). Exit 0.
"""
import os
import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

from atspi_common import clean, of_program


def states(obj):
    try:
        s = obj.get_state_set()
        return ",".join(sorted(Atspi.StateType(v).value_nick for v in s.get_states()))
    except Exception:
        return ""


def main():
    pid = int(sys.argv[1])
    Atspi.init()
    loop = GLib.MainLoop()

    def told(event):
        source = event.source
        if event.detail1 != 1 or source is None or not of_program(source, pid):
            return
        try:
            line = f"{source.get_role_name()}\t{clean(source.get_name())}\t{states(source)}"
        except Exception:
            return  # gone before it was read
        print(line, flush=True)

    listener = Atspi.EventListener.new(told)
    listener.register("object:state-changed:focused")
    # One call answered by the program after the registry told it of the listener: from then on
    # it tells where the focus goes.
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and of_program(app, pid):
            app.get_child_count()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    print(f"ready {os.getpid()}", flush=True)
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
