# SPDX-License-Identifier: MIT
"""Expected dumps of the WM6.1 amplifier templates (type 72, normal and advanced), typed in from
their own documented tables: input channel, output channel, then the assembly with the
configuration, preset table and page 2. Written apart from kab.py, so that the two documents'
agreement on what the amplifiers share is checked by the tests, not taken for granted.
Rows are in constructor order: key, register, size, level, min, max, default, shown, editable."""
from dumplines import Out, meter, empty_pareq

# ---- input n: pages 0x100*n + k, graph channel n - 1 ----

IN_LEVEL = [("Gain", 0, 1, 2, 0, 0, 61, 1, 0), ("Level", 1, 1, 2, 0, 180, 150, 1, 1),
            ("Mute", 2, 1, 1, 0, 1, 0, 1, 1), ("Pol", 3, 1, 2, 0, 1, 0, 1, 1)]
IN_SOURCE = {1: 0, 2: 1, 3: 3, 4: 4}
IN_COMP = [("Atk", 0, 1, 2, 0, 99, 7, 1, 1), ("Rel", 1, 1, 2, 0, 99, 7, 1, 1), ("Ratio", 2, 1, 2, 0, 14, 0, 1, 1),
           ("MaxThresh", 4, 1, 2, 45, 220, 220, 1, 1), ("Thresh", 5, 1, 2, 0, 45, 45, 0, 0),
           ("Limiter", 3, 1, 2, 0, 0, 1, 1, 1), ("ThreshUnit", 6, 1, 2, 0, 0, 0, 0, 1)]
IN_FREQ_MAX = {1: 210, 2: 220, 3: 210, 4: 220}
IN_DELAY = [("Dly", 0, 4, 2, 0, 28800, 0, 1, 1), ("DUnit", 4, 1, 2, 0, 6, 3, 1, 1), ("Temp", 5, 1, 3, 0, 90, 50, 1, 1),
            ("TUnit", 6, 1, 2, 0, 2, 0, 1, 1), ("Hum", 7, 1, 2, 0, 0, 0, 1, 1), ("MaxDly", 8, 4, 2, 0, 0, 0, 1, 1)]

# ---- output m: pages 0x1000 + 0x100*m + k, graph channel 127 + m ----

OUT_DELAY = [("Dly", 0, 4, 3, 0, 28800, 0, 1, 1), ("DUnit", 4, 1, 3, 0, 6, 2, 1, 1), ("Temp", 5, 1, 3, 0, 90, 50, 1, 1),
             ("TUnit", 6, 1, 3, 0, 2, 0, 1, 1), ("Hum", 7, 1, 3, 0, 0, 0, 1, 1), ("MaxDly", 8, 4, 3, 0, 0, 0, 1, 1)]
# Crossover cell c: register offset from 3c.
OUT_CELL = [("Type", 0, 0, 25, 0), ("Freq", 1, 0, 210, 120), ("Bypass", 2, 0, 1, 1)]
# Dynamic-equaliser band b: register offset from 17b.
OUT_DEQ_BAND = [("Type", 0, 0, 3, 0), ("Freq", 3, 0, 221, 120), ("Band", 2, 0, 59, 19), ("Gain", 1, 1, 151, 76),
                ("Atk", 4, 0, 99, 7), ("Rel", 5, 0, 99, 7), ("Thr", 6, 0, 220, 220), ("Inv", 8, 0, 1, 0),
                ("Side", 7, 0, 1, 0), ("Byp", 9, 0, 1, 0)]
OUT_LEVEL = [("Gain", 0, 1, 3, 0, 225, 150, 1, 1), ("Level", 1, 1, 2, 0, 60, 30, 1, 1),
             ("Mute", 2, 1, 1, 0, 1, 0, 1, 1), ("Pol", 3, 1, 3, 0, 1, 0, 1, 1)]
# `Ratio` and `Limiter`: editable in the advanced template only (None here).
OUT_COMP = [("Atk", 0, 1, 3, 0, 99, 99, 1, 1), ("Rel", 1, 1, 3, 0, 99, 49, 1, 1), ("Ratio", 2, 1, 3, 0, 14, 14, 1, None),
            ("MaxThresh", 4, 1, 3, 45, 120, 120, 1, 1), ("Thresh", 5, 1, 3, 0, 45, 45, 1, 1),
            ("Limiter", 3, 1, 3, 0, 0, 1, 1, None), ("ThreshUnit", 6, 1, 3, 0, 0, 0, 1, 1)]

# Static-equaliser band b (inputs and outputs): register offset from 6b; Freq maximum per channel.
SEQ_BAND = [("Type", 0, 0, 13, 0), ("Freq", 3, 0, None, 120), ("Band", 2, 0, 59, 19), ("Gain", 1, 1, 152, 76),
            ("Flat", 4, 0, 1, 1), ("Slope", 5, 0, 12, 0)]

# ---- device-wide ----

# Page 1: key, register, size, shown, editable, level, maximum, default (all minimum 0).
CONFIGURATION = [
    ("DevType", 24, 1, 1, 1, 13, 0, 0), ("Release", 25, 1, 1, 1, 13, 0, 10), ("Group", 26, 1, 1, 1, 2, 0, 0),
    ("Zone", 27, 1, 0, 0, 2, 0, 0), ("Lock", 28, 1, 1, 1, 13, 0, 0), ("Access", 29, 1, 1, 1, 13, 0, 0),
    ("Set30", 30, 1, 1, 1, 13, 0, 0), ("Set31", 31, 1, 1, 1, 13, 0, 0), ("Set32", 32, 1, 1, 1, 13, 0, 0),
    ("Set33", 33, 1, 1, 1, 13, 0, 0), ("AvgPower", 37, 1, 1, 1, 13, 0, 0), ("AmpTemp", 35, 1, 1, 1, 13, 0, 0),
    ("Overload12", 36, 1, 1, 1, 13, 0, 0),
    # Register left open by the document; 37 as the first amplifiers give it.
    ("Overload34", 37, 1, 1, 1, 13, 0, 0),
    ("Supply", 34, 1, 1, 1, 13, 0, 0), ("Set39", 39, 1, 1, 1, 13, 0, 0), ("Set40", 40, 1, 1, 1, 13, 0, 0),
    ("Temp", 41, 1, 1, 1, 2, 90, 50), ("TempUnit", 42, 1, 1, 1, 2, 1, 0), ("Set43", 43, 1, 1, 1, 2, 0, 0),
    ("Set44", 44, 1, 1, 1, 2, 0, 0), ("Preset", 45, 2, 1, 1, 2, 0, 0), ("Marker", 47, 1, 1, 1, 2, 0, 0),
    ("NodeId", 48, 1, 1, 1, 2, 0, 0)]
# Page 2 after the preset name: key, register, level, default.
PAGE2 = [("preset.state", 12, 3, 0), ("preset.type", 13, 9, 3)]
PAIRS = [("pair.Mode12", 14, 3), ("pair.InGang12", 15, 2), ("pair.OutGang12", 16, 3), ("pair.Mode34", 17, 3),
         ("pair.InGang34", 18, 2), ("pair.OutGang34", 19, 3)]


def rows(o, prefix, page, level_rows, edit_given=None):
    for key, reg, size, level, mn, mx, val, show, edit in level_rows:
        o.param(f"{prefix}.{key}", page, reg, size, show, edit if edit is not None else edit_given, level, mn, mx, val)


def seq(o, s, page, ch, stage, level, freq_max):
    o.block(s, 1, 1, level, (0, ch, stage, 0), count=5)
    o.param(f"{s}.own1", page, 42, 1, 1, 1, level, 0, 0, 0)
    o.param(f"{s}.own2", page, 43, 1, 1, 1, level, 0, 0, 0)
    for b in range(5):
        q = f"{s}.band[{b}]"
        o.block(q, 1, 1, level, (0, ch, stage, b))
        for key, off, mn, mx, val in SEQ_BAND:
            o.param(f"{q}.{key}", page, 6 * b + off, 1, 1, 1, level, mn, freq_max if mx is None else mx, val)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")


def input_channel(o, n):
    p, ch = f"in[{n - 1}]", n - 1
    base = 0x100 * n
    o.block(p, 1, 1, 1, (0, ch, 0, 0))
    o.text(f"{p}.name", base + 1, 0, 2, f"INPUT {n}".ljust(12))
    o.block(f"{p}.level", 1, 1, 1, (0, ch, 0, 0))
    rows(o, f"{p}.level", base, IN_LEVEL)
    o.block(f"{p}.routing", 1, 1, 13, (0, ch, 1, 0))
    o.param(f"{p}.routing.Routing", base + 1, 0, 1, 1, 1, 13, 0, 0, IN_SOURCE[n])
    meter(o, f"{p}.vum", base + 3, 0, 13, (0, ch, 2, 0))
    o.block(f"{p}.comp", 1, 1, 2, (0, ch, 3, 0))
    rows(o, f"{p}.comp", base + 6, IN_COMP)
    meter(o, f"{p}.comp.vum", base + 6, 7, 13, (0, ch, 3, 0), defaults=(0, 0, 0))
    seq(o, f"{p}.seq", base + 8, ch, 4, 2, IN_FREQ_MAX[n])
    o.block(f"{p}.delay", 1, 1, 2, (0, ch, 6, 0))
    rows(o, f"{p}.delay", base + 2, IN_DELAY)


def output_channel(o, m, comp_edit):
    p, ch = f"out[{m - 1}]", 127 + m
    base = 0x1000 + 0x100 * m
    o.block(p, 1, 1, 1, (0, ch, 0, 0))
    o.text(f"{p}.name", base + 1, 0, 3, f"OUTPUT {m}".ljust(12))
    o.block(f"{p}.delay", 1, 1, 3, (0, ch, 0, 0))
    rows(o, f"{p}.delay", base + 2, OUT_DELAY)
    x = f"{p}.xover"
    o.block(x, 1, 1, 3, (0, ch, 1, 0), count=2)
    o.param(f"{x}.own1", 0, 0, 1, 1, 1, 3, 0, 0, 0)
    o.param(f"{x}.own2", 0, 0, 1, 1, 1, 3, 0, 0, 0)
    for c in range(2):
        q = f"{x}.cell[{c}]"
        o.block(q, 1, 1, 3, (0, ch, 1, c))
        for key, off, mn, mx, val in OUT_CELL:
            o.param(f"{q}.{key}", base + 7, 3 * c + off, 1, 1, 1, 3, mn, mx, val)
    seq(o, f"{p}.seq", base + 8, ch, 2, 3, 210)
    d = f"{p}.deq"
    o.block(d, 1, 1, 3, (0, ch, 5, 0), count=3)
    o.param(f"{d}.own1", base + 9, 51, 1, 1, 1, 3, 0, 0, 0)
    o.param(f"{d}.own2", base + 9, 52, 1, 1, 1, 3, 0, 0, 0)
    for b in range(3):
        q = f"{d}.band[{b}]"
        o.block(q, 1, 1, 3, (0, ch, 5, b))
        for key, off, mn, mx, val in OUT_DEQ_BAND:
            o.param(f"{q}.{key}", base + 9, 17 * b + off, 1, 1, 1, 3, mn, mx, val)
        meter(o, f"{q}.vumA", base + 9, 17 * b + 11, 3, (0, ch, 5, 0))
        meter(o, f"{q}.vumB", base + 9, 17 * b + 14, 3, (0, ch, 5, 0))
    o.block(f"{p}.level", 1, 1, 1, (0, ch, 4, 0))
    rows(o, f"{p}.level", base, OUT_LEVEL)
    meter(o, f"{p}.vum", base + 3, 0, 13, (0, ch, 3, 0))
    c = f"{p}.comp"
    o.block(c, 1, 1, 3, (0, ch, 5, 0))
    for key, reg, size, level, mn, mx, val, show, edit in OUT_COMP:
        o.param(f"{c}.{key}", base + 6, reg, size, show, comp_edit if edit is None else edit, level, mn, mx, val,
                spare=100 if key == "Atk" else 0)
    meter(o, f"{c}.vum", base + 6, 7, 13, (0, ch, 5, 0))


def template(comp_edit):
    o = Out()
    o.other("device", "virt=1 inputs=4 outputs=4")
    o.block("config", 1, 1, 2, (0, 256, 0, 0))
    o.text("config.name", 1, 0, 2, "VIRTUAL     ")
    o.text("config.pwd", 1, 12, 2, None)
    for key, reg, size, show, edit, level, mx, val in CONFIGURATION:
        o.param(f"config.{key}", 1, reg, size, show, edit, level, 0, mx, val)
    o.other("presets", "factory=1 user=16 current=0")
    for i in range(17):
        o.other(f"presets.entry[{i}]", f'name="DEFAULT     " state=0 type={11 if i == 0 else 0}')
    o.text("preset.name", 2, 0, 2, "------------")
    for key, reg, level, val in PAGE2:
        o.param(key, 2, reg, 1, 1, 1, level, 0, 0, val)
    for n in range(1, 5):
        input_channel(o, n)
    for m in range(1, 5):
        output_channel(o, m, comp_edit)
    for key, reg, level in PAIRS:
        o.param(key, 2, reg, 1, 1, 1, level, 0, 0, 0)
    return "\n".join(o.lines) + "\n"


def dumps():
    return {"DeviceTemplate72": template(0), "DeviceTemplate72Adv": template(1)}
