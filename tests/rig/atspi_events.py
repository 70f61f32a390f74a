#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Listens, as a screen reader does on the accessibility bus, for what the program with process
id PID tells. Prints "ready" once it listens, then events, one a line:

    event type <TAB> object <TAB> name <TAB> value text <TAB> text announced

(object: the object's own path on the bus, the same for each event it tells; name: the one a
change of name told).

    atspi_events.py PID NAME [KIND ...]
        the first event of a KIND (by default a value's change) told of the object named NAME,
        or announcing a text that holds NAME; ends then. Exit 2 when none comes within the limit.
    atspi_events.py PID --for SECONDS [KIND ...]
        every event of a KIND told within SECONDS.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

from atspi_common import clean, of_program

LIMIT = 60  # seconds, on a busy two-core machine
VALUE = ("object:property-change:accessible-value", "object:value-changed")


def value_text(obj):
    # Asked only of an object that holds a value: GTK's bridge complains of any other.
    try:
        return clean(Atspi.Value.get_text(obj)) if "Value" in obj.get_interfaces() else ""
    except Exception:
        return ""


def announced(event):
    if not event.type.startswith("object:announcement"):
        return ""
    data = event.any_data
    return clean(data if isinstance(data, str) else "")


def desktop_answers():
    """The registry answers (a busy machine starts it late): its desktop, or None after the limit."""
    end = GLib.get_monotonic_time() + LIMIT * 1000000
    while True:
        try:
            desktop = Atspi.get_desktop(0)
            if desktop is not None:
                desktop.get_child_count()
                return desktop
        except Exception:
            pass
        if GLib.get_monotonic_time() > end:
            return None
        GLib.usleep(100000)


def main():
    pid = int(sys.argv[1])
    every = sys.argv[2] == "--for"
    seconds = float(sys.argv[3]) if every else LIMIT
    name = None if every else sys.argv[2]
    kinds = tuple(sys.argv[4 if every else 3:]) or VALUE
    Atspi.init()
    loop = GLib.MainLoop()
    heard = []

    def told(event):
        source = event.source
        if (heard and not every) or source is None or not of_program(source, pid):
            return
        # A name's change carries the name told; asked afterwards, the object reads as it is by then.
        if event.type.startswith("object:property-change:accessible-name") and isinstance(event.any_data, str):
            source_name = event.any_data
        else:
            try:
                source_name = source.get_name() or ""
            except Exception:
                source_name = ""
        text = announced(event)
        if name is not None and source_name != name and name not in text:
            return
        heard.append(f"{event.type}\t{source.path}\t{clean(source_name)}\t{value_text(source)}\t{text}")
        if not every:
            loop.quit()

    listener = Atspi.EventListener.new(told)
    for kind in kinds:
        listener.register(kind)
    desktop = desktop_answers()
    if desktop is None:
        print("atspi_events: the accessibility registry does not answer", file=sys.stderr)
        return 2
    # One call answered by the program after the registry told it of the listener: from then on
    # it tells its changes.
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and of_program(app, pid):
            app.get_child_count()
    print("ready", flush=True)
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    if not heard and not every:
        print(f"atspi_events: nothing told of {name!r} by process {pid}", file=sys.stderr)
        return 2
    for line in heard:
        print(line, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
