# SPDX-License-Identifier: MIT
"""The dump line writer shared by the transcribers of every family: one method per line kind,
in the format zdump prints."""


class Out:
    def __init__(self):
        self.lines = []

    def block(self, path, show, edit, level, graph, count=None, virt=1):
        s = (f"{path} block virt={virt} show={show} edit={edit} level={level} min=0 max=0 spare=0 "
             f"graph={graph[0]},{graph[1]},{graph[2]},{graph[3]}")
        if count is not None:
            s += f" count={count}"
        self.lines.append(s)

    def param(self, path, page, reg, size, show, edit, level, mn, mx, value, spare=0, virt=1):
        self.lines.append(f"{path} page=0x{page:04x} reg={reg} size={size} virt={virt} show={show} edit={edit} "
                          f"level={level} min={mn} max={mx} spare={spare} value={value}")

    def empty_param(self, path):
        self.param(path, 0, 0, 0, 1, 1, 0, 0, 0, 0)

    def text(self, path, page, reg, level, text, show=1, edit=1):
        shown = "****" if text is None else '"' + text + '"'
        self.lines.append(f"{path} page=0x{page:04x} reg={reg} size=4 virt=1 show={show} edit={edit} "
                          f"level={level} min=0 max=0 spare=0 text={shown} length=12")

    def other(self, path, fields):
        self.lines.append(f"{path} {fields}")


def meter(o, p, page, first, level, graph, defaults=(0, 1, 0)):
    """A meter block on registers first .. first + 2 of its page."""
    o.block(p, 1, 1, level, graph)
    for i in range(3):
        o.param(f"{p}.v{i + 1}", page, first + i, 1, 1, 1, level, 0, 0, defaults[i])


# Default-constructed blocks (unused slots).

def empty_vum(o, p):
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    for k in ("v1", "v2", "v3"):
        o.empty_param(f"{p}.{k}")


def empty_pareq(o, p):
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    for k in ("Type", "Freq", "Band", "Gain", "Flat", "Slope"):
        o.empty_param(f"{p}.{k}")


def empty_output(o, p, named=False):
    """An output slot the device data leaves as the class builds it; `named`: the channel
    class has a name (12 zero characters on a zero address)."""
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    if named:
        o.other(f"{p}.name", "page=0x0000 reg=0 size=0 virt=1 show=1 edit=1 level=0 min=0 max=0 spare=0 "
                             'text="' + "\\x00" * 12 + '" length=12')
    o.block(f"{p}.routing", 1, 1, 0, (0, 0, 0, 0))
    o.empty_param(f"{p}.routing.Routing")
    o.block(f"{p}.delay", 1, 1, 0, (0, 0, 0, 0))
    for k in ("Dly", "DUnit", "Temp", "TUnit", "Hum", "MaxDly"):
        o.empty_param(f"{p}.delay.{k}")
    o.block(f"{p}.xover", 1, 1, 0, (0, 0, 0, 0), count=0)
    o.empty_param(f"{p}.xover.own1")
    o.empty_param(f"{p}.xover.own2")
    for c in range(2):
        o.block(f"{p}.xover.cell[{c}]", 1, 1, 0, (0, 0, 0, 0))
        for k in ("Type", "Freq", "Bypass"):
            o.empty_param(f"{p}.xover.cell[{c}].{k}")
    o.block(f"{p}.seq", 1, 1, 0, (0, 0, 0, 0), count=0)
    o.empty_param(f"{p}.seq.own1")
    o.empty_param(f"{p}.seq.own2")
    for b in range(7):
        empty_pareq(o, f"{p}.seq.band[{b}]")
    o.block(f"{p}.level", 1, 1, 0, (0, 0, 0, 0))
    for k in ("Gain", "Level", "Mute", "Pol"):
        o.empty_param(f"{p}.level.{k}")
    empty_vum(o, f"{p}.vum")
    o.block(f"{p}.comp", 1, 1, 0, (0, 0, 0, 0))
    for k in ("Atk", "Rel", "Ratio", "MaxThresh", "Thresh", "Limiter", "ThreshUnit"):
        o.empty_param(f"{p}.comp.{k}")
    empty_vum(o, f"{p}.comp.vum")
