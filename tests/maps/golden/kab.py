# SPDX-License-Identifier: MIT
"""Expected dumps of the amplifier templates of types 70 (WM5.1) and 71 (WM6.2), normal and
advanced, typed in from the documented tables: the device data with its configuration,
preset table, current preset, inputs 1 to 4, outputs 1 to 4 and the six pair settings of page 2.
The type-70 templates keep channels 3 and 4 as the classes build them (empty)."""
from dumplines import Out, meter, empty_pareq, empty_vum

EMPTY = "\\x00" * 12


class Model:
    """What the difference table of the templates gives for one of them."""

    def __init__(self, channels, max_thresh, comp_edit):
        self.channels = channels      # inputs and outputs in use
        self.max_thresh = max_thresh  # output compressor MaxThresh: maximum and default
        self.comp_edit = comp_edit    # output compressor Ratio and Limiter: editable


TEMPLATES = {
    "DeviceTemplate70": Model(2, 104, 0),
    "DeviceTemplate70Adv": Model(2, 104, 1),
    "DeviceTemplate71": Model(4, 140, 0),
    # Inputs equal to DeviceTemplate71's, band Freq maximum 210 on every input.
    "DeviceTemplate71Adv": Model(4, 140, 1),
}


def static_eq(o, s, page, graph_ch, stage, level):
    """Five bands (band b on registers 6b..6b+5), own parameters on 42 and 43; slots 6 and 7 empty."""
    o.block(s, 1, 1, level, (0, graph_ch, stage, 0), count=5)
    o.param(f"{s}.own1", page, 42, 1, 1, 1, level, 0, 0, 0)
    o.param(f"{s}.own2", page, 43, 1, 1, 1, level, 0, 0, 0)
    for b in range(5):
        q = f"{s}.band[{b}]"
        o.block(q, 1, 1, level, (0, graph_ch, stage, b))
        o.param(f"{q}.Type", page, 6 * b, 1, 1, 1, level, 0, 13, 0)
        o.param(f"{q}.Freq", page, 6 * b + 3, 1, 1, 1, level, 0, 210, 120)
        o.param(f"{q}.Band", page, 6 * b + 2, 1, 1, 1, level, 0, 59, 19)
        o.param(f"{q}.Gain", page, 6 * b + 1, 1, 1, 1, level, 1, 152, 76)
        o.param(f"{q}.Flat", page, 6 * b + 4, 1, 1, 1, level, 0, 1, 1)
        o.param(f"{q}.Slope", page, 6 * b + 5, 1, 1, 1, level, 0, 12, 0)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")


def delay(o, p, page, graph, level, temp_level, unit):
    o.block(p, 1, 1, level, graph)
    o.param(f"{p}.Dly", page, 0, 4, 1, 1, level, 0, 28800, 0)
    o.param(f"{p}.DUnit", page, 4, 1, 1, 1, level, 0, 6, unit)
    o.param(f"{p}.Temp", page, 5, 1, 1, 1, temp_level, 0, 90, 50)
    o.param(f"{p}.TUnit", page, 6, 1, 1, 1, level, 0, 2, 0)
    o.param(f"{p}.Hum", page, 7, 1, 1, 1, level, 0, 0, 0)
    o.param(f"{p}.MaxDly", page, 8, 4, 1, 1, level, 0, 0, 0)


def input_channel(o, n):
    """Input n = 1..4 under in[n - 1]."""
    p = f"in[{n - 1}]"
    ch = n - 1
    page = lambda k: 0x100 * n + k  # noqa: E731
    o.block(p, 1, 1, 1, (0, ch, 0, 0))
    o.text(f"{p}.name", page(1), 0, 2, f"INPUT {n}     ")
    lv = f"{p}.level"
    o.block(lv, 1, 1, 1, (0, ch, 0, 0))
    o.param(f"{lv}.Gain", page(0), 0, 1, 1, 0, 2, 0, 0, 61)
    o.param(f"{lv}.Level", page(0), 1, 1, 1, 1, 2, 0, 180, 150)
    o.param(f"{lv}.Mute", page(0), 2, 1, 1, 1, 1, 0, 1, 0)
    o.param(f"{lv}.Pol", page(0), 3, 1, 1, 1, 2, 0, 1, 0)
    o.block(f"{p}.routing", 1, 1, 13, (0, ch, 1, 0))
    o.param(f"{p}.routing.Routing", page(1), 0, 1, 1, 1, 13, 0, 0, (0, 1, 3, 4)[ch])
    meter(o, f"{p}.vum", page(3), 0, 13, (0, ch, 2, 0))
    c = f"{p}.comp"
    o.block(c, 1, 1, 2, (0, ch, 3, 0))
    o.param(f"{c}.Atk", page(6), 0, 1, 1, 1, 2, 0, 99, 7)
    o.param(f"{c}.Rel", page(6), 1, 1, 1, 1, 2, 0, 99, 7)
    o.param(f"{c}.Ratio", page(6), 2, 1, 1, 1, 2, 0, 14, 0)
    o.param(f"{c}.MaxThresh", page(6), 4, 1, 1, 1, 2, 45, 220, 220)
    o.param(f"{c}.Thresh", page(6), 5, 1, 0, 0, 2, 0, 45, 45)
    o.param(f"{c}.Limiter", page(6), 3, 1, 1, 1, 2, 0, 0, 1)
    o.param(f"{c}.ThreshUnit", page(6), 6, 1, 0, 1, 2, 0, 0, 0)
    meter(o, f"{c}.vum", page(6), 7, 13, (0, ch, 3, 0), defaults=(0, 0, 0))
    static_eq(o, f"{p}.seq", page(8), ch, 4, 2)
    delay(o, f"{p}.delay", page(2), (0, ch, 6, 0), 2, 3, 3)


def output_channel(o, m, model):
    """Output m = 1..4 under out[m - 1]."""
    p = f"out[{m - 1}]"
    ch = 128 + m - 1
    page = lambda k: 0x1000 + 0x100 * m + k  # noqa: E731
    o.block(p, 1, 1, 1, (0, ch, 0, 0))
    o.text(f"{p}.name", page(1), 0, 3, f"OUTPUT {m}    ")
    delay(o, f"{p}.delay", page(2), (0, ch, 0, 0), 3, 3, 2)
    x = f"{p}.xover"
    o.block(x, 1, 1, 3, (0, ch, 1, 0), count=2)
    o.param(f"{x}.own1", 0, 0, 1, 1, 1, 3, 0, 0, 0)
    o.param(f"{x}.own2", 0, 0, 1, 1, 1, 3, 0, 0, 0)
    for c in range(2):
        q = f"{x}.cell[{c}]"
        o.block(q, 1, 1, 3, (0, ch, 1, c))
        o.param(f"{q}.Type", page(7), 3 * c, 1, 1, 1, 3, 0, 25, 0)
        o.param(f"{q}.Freq", page(7), 3 * c + 1, 1, 1, 1, 3, 0, 210, 120)
        o.param(f"{q}.Bypass", page(7), 3 * c + 2, 1, 1, 1, 3, 0, 1, 1)
    static_eq(o, f"{p}.seq", page(8), ch, 2, 3)
    d = f"{p}.deq"
    o.block(d, 1, 1, 3, (0, ch, 5, 0), count=3)
    o.param(f"{d}.own1", page(9), 51, 1, 1, 1, 3, 0, 0, 0)
    o.param(f"{d}.own2", page(9), 52, 1, 1, 1, 3, 0, 0, 0)
    for b in range(3):
        q = f"{d}.band[{b}]"
        r = 17 * b
        o.block(q, 1, 1, 3, (0, ch, 5, b))
        for key, reg, mn, mx, val in (("Type", 0, 0, 3, 0), ("Freq", 3, 0, 221, 120), ("Band", 2, 0, 59, 19),
                                      ("Gain", 1, 1, 151, 76), ("Atk", 4, 0, 99, 7), ("Rel", 5, 0, 99, 7),
                                      ("Thr", 6, 0, 220, 220), ("Inv", 8, 0, 1, 0), ("Side", 7, 0, 1, 0),
                                      ("Byp", 9, 0, 1, 0)):
            o.param(f"{q}.{key}", page(9), r + reg, 1, 1, 1, 3, mn, mx, val)
        meter(o, f"{q}.vumA", page(9), r + 11, 3, (0, ch, 5, 0))
        meter(o, f"{q}.vumB", page(9), r + 14, 3, (0, ch, 5, 0))
    lv = f"{p}.level"
    o.block(lv, 1, 1, 1, (0, ch, 4, 0))
    o.param(f"{lv}.Gain", page(0), 0, 1, 1, 1, 3, 0, 225, 150)
    o.param(f"{lv}.Level", page(0), 1, 1, 1, 1, 2, 0, 60, 30)
    o.param(f"{lv}.Mute", page(0), 2, 1, 1, 1, 1, 0, 1, 0)
    o.param(f"{lv}.Pol", page(0), 3, 1, 1, 1, 3, 0, 1, 0)
    meter(o, f"{p}.vum", page(3), 0, 13, (0, ch, 3, 0))
    c = f"{p}.comp"
    o.block(c, 1, 1, 3, (0, ch, 5, 0))
    o.param(f"{c}.Atk", page(6), 0, 1, 1, 1, 3, 0, 99, 99, spare=100)
    o.param(f"{c}.Rel", page(6), 1, 1, 1, 1, 3, 0, 99, 49)
    o.param(f"{c}.Ratio", page(6), 2, 1, 1, model.comp_edit, 3, 0, 14, 14)
    o.param(f"{c}.MaxThresh", page(6), 4, 1, 1, 1, 3, 45, model.max_thresh, model.max_thresh)
    o.param(f"{c}.Thresh", page(6), 5, 1, 1, 1, 3, 0, 45, 45)
    o.param(f"{c}.Limiter", page(6), 3, 1, 1, model.comp_edit, 3, 0, 0, 1)
    o.param(f"{c}.ThreshUnit", page(6), 6, 1, 1, 1, 3, 0, 0, 0)
    meter(o, f"{c}.vum", page(6), 7, 13, (0, ch, 5, 0))


def empty_name(o, p):
    o.other(f"{p}.name", "page=0x0000 reg=0 size=0 virt=1 show=1 edit=1 level=0 min=0 max=0 spare=0 "
                         f'text="{EMPTY}" length=12')


def empty_block(o, p, keys, count=None):
    o.block(p, 1, 1, 0, (0, 0, 0, 0), count=count)
    for k in keys:
        o.empty_param(f"{p}.{k}")


def empty_comp(o, p):
    empty_block(o, p, ("Atk", "Rel", "Ratio", "MaxThresh", "Thresh", "Limiter", "ThreshUnit"))
    empty_vum(o, f"{p}.vum")


def empty_seq(o, p):
    empty_block(o, p, ("own1", "own2"), count=0)
    for b in range(7):
        empty_pareq(o, f"{p}.band[{b}]")


DELAY_KEYS = ("Dly", "DUnit", "Temp", "TUnit", "Hum", "MaxDly")
LEVEL_KEYS = ("Gain", "Level", "Mute", "Pol")


def empty_input(o, p):
    """An input slot as the class builds it: every address 0, limits records 1, 1, 1, level 0."""
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    empty_name(o, p)
    empty_block(o, f"{p}.level", LEVEL_KEYS)
    empty_block(o, f"{p}.routing", ("Routing",))
    empty_vum(o, f"{p}.vum")
    empty_comp(o, f"{p}.comp")
    empty_seq(o, f"{p}.seq")
    empty_block(o, f"{p}.delay", DELAY_KEYS)


def empty_output(o, p):
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    empty_name(o, p)
    empty_block(o, f"{p}.delay", DELAY_KEYS)
    empty_block(o, f"{p}.xover", ("own1", "own2"), count=0)
    for c in range(2):
        empty_block(o, f"{p}.xover.cell[{c}]", ("Type", "Freq", "Bypass"))
    empty_seq(o, f"{p}.seq")
    empty_block(o, f"{p}.deq", ("own1", "own2"), count=0)
    for b in range(3):
        q = f"{p}.deq.band[{b}]"
        empty_block(o, q, ("Type", "Freq", "Band", "Gain", "Atk", "Rel", "Thr", "Inv", "Side", "Byp"))
        empty_vum(o, f"{q}.vumA")
        empty_vum(o, f"{q}.vumB")
    empty_block(o, f"{p}.level", LEVEL_KEYS)
    empty_vum(o, f"{p}.vum")
    empty_comp(o, f"{p}.comp")


# Page 1 in configuration-record order: key, register, size, shown, editable, level, max, default.
CONFIG = [("DevType", 24, 1, 1, 1, 13, 0, 0), ("Release", 25, 1, 1, 1, 13, 0, 10), ("Group", 26, 1, 1, 1, 2, 0, 0),
          ("Zone", 27, 1, 0, 0, 2, 0, 0), ("Lock", 28, 1, 1, 1, 13, 0, 0), ("Access", 29, 1, 1, 1, 13, 0, 0),
          ("Set30", 30, 1, 1, 1, 13, 0, 0), ("Set31", 31, 1, 1, 1, 13, 0, 0), ("Set32", 32, 1, 1, 1, 13, 0, 0),
          ("Set33", 33, 1, 1, 1, 13, 0, 0), ("AvgPower", 37, 1, 1, 1, 13, 0, 0), ("AmpTemp", 35, 1, 1, 1, 13, 0, 0),
          ("Overload12", 36, 1, 1, 1, 13, 0, 0), ("Overload34", 37, 1, 1, 1, 13, 0, 0),
          ("Supply", 34, 1, 1, 1, 13, 0, 0), ("Set39", 39, 1, 1, 1, 13, 0, 0), ("Set40", 40, 1, 1, 1, 13, 0, 0),
          ("Temp", 41, 1, 1, 1, 2, 90, 50), ("TempUnit", 42, 1, 1, 1, 2, 1, 0), ("Set43", 43, 1, 1, 1, 2, 0, 0),
          ("Set44", 44, 1, 1, 1, 2, 0, 0), ("Preset", 45, 2, 1, 1, 2, 0, 0), ("Marker", 47, 1, 1, 1, 2, 0, 0),
          ("NodeId", 48, 1, 1, 1, 2, 0, 0)]
# Page 2 after name, state and type: key, register, level.
PAIRS = [("Mode12", 14, 3), ("InGang12", 15, 2), ("OutGang12", 16, 3), ("Mode34", 17, 3), ("InGang34", 18, 2),
         ("OutGang34", 19, 3)]


def template(model):
    o = Out()
    o.other("device", f"virt=1 inputs={model.channels} outputs={model.channels}")
    o.block("config", 1, 1, 2, (0, 256, 0, 0))
    o.text("config.name", 1, 0, 2, "VIRTUAL     ")
    o.text("config.pwd", 1, 12, 2, None)
    for key, reg, size, show, edit, level, mx, val in CONFIG:
        o.param(f"config.{key}", 1, reg, size, show, edit, level, 0, mx, val)
    o.other("presets", "factory=1 user=16 current=0")
    o.other("presets.entry[0]", 'name="DEFAULT     " state=0 type=11')
    for i in range(1, 17):
        o.other(f"presets.entry[{i}]", 'name="DEFAULT     " state=0 type=0')
    o.text("preset.name", 2, 0, 2, "------------")
    o.param("preset.state", 2, 12, 1, 1, 1, 3, 0, 0, 0)
    o.param("preset.type", 2, 13, 1, 1, 1, 9, 0, 0, 3)
    for n in range(1, 5):
        if n <= model.channels:
            input_channel(o, n)
        else:
            empty_input(o, f"in[{n - 1}]")
    for m in range(1, 5):
        if m <= model.channels:
            output_channel(o, m, model)
        else:
            empty_output(o, f"out[{m - 1}]")
    for key, reg, level in PAIRS:
        o.param(f"pair.{key}", 2, reg, 1, 1, 1, level, 0, 0, 0)
    return "\n".join(o.lines) + "\n"


def dumps():
    return {name: template(model) for name, model in TEMPLATES.items()}
