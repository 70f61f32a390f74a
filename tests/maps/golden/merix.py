"""Expected dumps of the Merix loudspeaker templates of types 33 to 42, typed in from the
documented map tables and, per template, from its column of the model tables: the two-input
models (one input chain in both input slots, output 1 only) and the one-input models (one input,
outputs 1 and 2)."""
from dumplines import Out, empty_pareq, empty_vum
from speakers import empty_output
from vorn import config, empty_input

# Two-input models. comp: input compressor (shown, Atk, MaxThresh); deq: dynamic band 0's and
# band 1's Atk (= Rel); cells: output 1 cell 0 Freq, cell 1 (Type, Freq); bands: output 1 static
# bands (Type, Freq, Band, Gain, Flat, Slope).
SUB_33 = {
    "comp": (1, 49, 160), "deq": (7, 0), "dly": (0, 0), "cells": (19, (7, 43)),
    "bands": [(0, 23, 8, 101, 0, 0), (0, 49, 4, 36, 1, 0), (0, 56, 4, 26, 0, 0), (0, 33, 6, 66, 0, 0),
              (6, 52, 52, 16, 0, 12)],
    "pol": 1, "ratio": 11, "maxthresh": 135,
}
SUB = {
    "DeviceTemplate33": SUB_33,
    "DeviceTemplate33Adv": dict(SUB_33, deq=(0, 0)),
    "DeviceTemplate35": {
        "comp": (1, 99, 150), "deq": (7, 0), "dly": (317, 2), "cells": (29, (9, 54)),
        "bands": [(0, 30, 8, 106, 0, 0), (0, 51, 14, 56, 0, 0), (0, 68, 13, 31, 0, 0), (0, 107, 2, 36, 1, 0),
                  (0, 80, 4, 61, 0, 0)],
        "pol": 0, "ratio": 11, "maxthresh": 130,
    },
    "DeviceTemplate36": {
        "comp": (1, 99, 160), "deq": (7, 0), "dly": (0, 2), "cells": (22, (7, 47)),
        "bands": [(0, 53, 19, 76, 1, 0), (0, 37, 9, 91, 0, 0), (0, 56, 4, 26, 1, 0), (0, 33, 6, 66, 1, 0),
                  (6, 53, 52, 1, 0, 12)],
        "pol": 1, "ratio": 11, "maxthresh": 125,
    },
    "DeviceTemplate38": {
        "comp": (1, 19, 170), "deq": (7, 7), "dly": (173, 1), "cells": (19, (5, 46)),
        "bands": [(0, 25, 9, 91, 0, 0), (6, 42, 52, 56, 0, 12), (0, 48, 14, 61, 1, 0), (0, 71, 12, 51, 0, 0),
                  (0, 104, 3, 16, 0, 0)],
        "pol": 0, "ratio": 9, "maxthresh": 120,
    },
    "DeviceTemplate39": {
        "comp": (1, 19, 170), "deq": (7, 7), "dly": (0, 0), "cells": (19, (7, 44)),
        "bands": [(0, 23, 8, 101, 0, 0), (0, 46, 9, 56, 1, 0), (0, 56, 4, 26, 0, 0), (0, 33, 6, 66, 0, 0),
                  (6, 52, 52, 16, 0, 12)],
        "pol": 0, "ratio": 9, "maxthresh": 110,
    },
    "DeviceTemplate41": dict(SUB_33, comp=(0, 49, 160)),
}

# One-input models. names: device name, current preset name; presets: the three factory names;
# comp: input compressor (shown, Atk, Rel, Ratio, MaxThresh); deq: dynamic bands (Freq, Band,
# Gain, Atk, Rel, Byp); per output: delay, cells ((Type, Freq) twice), static bands, level Gain,
# compressor Rel and MaxThresh.
SAT_OFF_DEQ = [(120, 19, 76, 0, 0, 0)] * 3
SAT_34 = {
    "names": ("VIRTUAL     ", "------------"), "presets": ("STANDARD    ", "LONG THROW  ", "SINGLE-DOWN "),
    "gain_shown": 0, "comp": (1, 99, 8, 7, 150), "deq": SAT_OFF_DEQ,
    "outs": [
        {"dly": 317, "cells": ((19, 52), (7, 112)), "gain": 0, "rel": 19, "maxthresh": 110,
         "bands": [(0, 67, 4, 51, 0, 0), (0, 81, 6, 61, 0, 0), (0, 74, 27, 91, 0, 0), (0, 100, 27, 56, 0, 0),
                   (12, 122, 16, 76, 0, 12)]},
        {"dly": 343, "cells": ((17, 114), (7, 205)), "gain": 0, "rel": 0, "maxthresh": 100,
         "bands": [(0, 197, 26, 136, 0, 0), (0, 146, 9, 41, 0, 0), (0, 158, 5, 46, 0, 0), (0, 100, 6, 16, 0, 0),
                   (0, 122, 5, 46, 0, 0)]},
    ],
}
SAT = {
    "DeviceTemplate34": SAT_34,
    "DeviceTemplate37": {
        "names": ("VIRTUAL     ", "------------"), "presets": ("NORMAL      ", "COUPLED     ", "LOW CUT     "),
        "gain_shown": 0, "comp": (1, 89, 49, 9, 155), "deq": SAT_OFF_DEQ,
        "outs": [
            {"dly": 0, "cells": ((19, 37), (9, 120)), "gain": 0, "rel": 14, "maxthresh": 125,
             "bands": [(0, 66, 9, 36, 0, 0), (3, 64, 52, 106, 0, 12), (0, 101, 4, 66, 0, 0), (0, 86, 4, 66, 0, 0),
                       (12, 138, 19, 76, 0, 12)]},
            {"dly": 28, "cells": ((17, 121), (7, 207)), "gain": 0, "rel": 0, "maxthresh": 105,
             "bands": [(0, 149, 9, 56, 0, 0), (0, 134, 7, 6, 0, 0), (0, 163, 9, 36, 0, 0), (0, 142, 4, 41, 0, 0),
                       (0, 171, 4, 61, 0, 0)]},
        ],
    },
    "DeviceTemplate40": dict(SAT_34, comp=(0, 99, 8, 7, 150)),
    "DeviceTemplate42": {
        "names": ("default     ", "Single Unit "), "presets": ("Single Unit ", "Coupled Unit", "Low Cut     "),
        "gain_shown": 1, "comp": (1, 89, 49, 9, 155),
        "deq": [(74, 8, 66, 99, 99, 1), (109, 7, 56, 99, 99, 1), (86, 5, 66, 19, 19, 1)],
        "outs": [
            {"dly": 0, "cells": ((19, 31), (5, 128)), "gain": 140, "rel": 14, "maxthresh": 125,
             "bands": [(0, 60, 7, 51, 0, 0), (3, 65, 52, 91, 0, 12), (12, 153, 39, 76, 0, 12), (0, 98, 6, 56, 0, 0),
                       (0, 116, 3, 46, 0, 0)]},
            {"dly": 23, "cells": ((16, 120), (0, 120)), "gain": 150, "rel": 0, "maxthresh": 100,
             "bands": [(0, 101, 6, 26, 0, 0), (0, 128, 4, 51, 0, 0), (0, 144, 4, 61, 0, 0), (0, 171, 7, 51, 0, 0),
                       (0, 192, 23, 96, 0, 0)]},
        ],
    },
}
SUB_PRESETS = ("STANDARD    ", "INFRASUB    ", "CARDIOID    ")


def presets(o, names, current):
    o.other("presets", "factory=3 user=16 current=0")
    for i in range(32):
        name, typ = (names[i], 3) if i < 3 else (names[0], 0)
        o.other(f"presets.entry[{i}]", f'name="{name}" state=0 type={typ}')
    o.text("preset.name", 2, 0, 13, current)
    o.param("preset.state", 2, 12, 1, 1, 1, 13, 0, 0, 0)
    o.param("preset.type", 2, 13, 1, 1, 1, 13, 0, 0, 3)


def input_chain(o, p, sub, gain_shown, comp, deq):
    """comp: (shown, Atk, Rel, Ratio, MaxThresh); deq: per band (Freq, Band, Gain, Atk, Rel, Byp)."""
    o.block(p, 1, 1, 1, (0, 0, 0, 0))
    o.block(f"{p}.level", 1, 1, 1, (0, 0, 0, 0))
    o.param(f"{p}.level.Gain", 0x100, 0, 1, gain_shown, 0, 2, 0, 150, 150)
    o.param(f"{p}.level.Level", 0x100, 1, 1, 1, 1, 2, 0, 180, 150)
    o.param(f"{p}.level.Mute", 0x100, 2, 1, 1, 1, 1, 0, 1, 0)
    o.param(f"{p}.level.Pol", 0x100, 3, 1, sub, sub, 2, 0, 1, 0)
    o.block(f"{p}.routing", 1, 1, 13, (0, 0, 1, 0))
    o.param(f"{p}.routing.Routing", 0x101, 0, 1, 1, 1, 13, 0, 0, 0)
    o.block(f"{p}.vum", 1, 1, 13, (0, 0, 1 if sub else 2, 0))
    for i in range(3):
        o.param(f"{p}.vum.v{i + 1}", 0x103, i, 1, 1, 1, 13, 0, 0, 0)
    c = f"{p}.comp"
    shown, atk, rel, ratio, maxthresh = comp
    o.block(c, 1, 1, 2, (0, 0, 3, 0))
    o.param(f"{c}.Atk", 0x106, 0, 1, shown, 1, 2, 0, 99, atk)
    o.param(f"{c}.Rel", 0x106, 1, 1, shown, 1, 2, 0, 99, rel)
    o.param(f"{c}.Ratio", 0x106, 2, 1, shown, 1, 2, 0, 14, ratio)
    o.param(f"{c}.MaxThresh", 0x106, 4, 1, shown, 1, 2, 45, 220, maxthresh)
    o.param(f"{c}.Thresh", 0x106, 5, 1, 0, 0, 2, 0, 45, 45)
    o.param(f"{c}.Limiter", 0x106, 3, 1, shown, 1, 2, 0, 0, 0)
    o.param(f"{c}.ThreshUnit", 0x106, 6, 1, 0, 1, 2, 0, 0, 0)
    o.block(f"{c}.vum", 1, 1, 13, (0, 0, 3, 0))
    for i in range(3):
        o.param(f"{c}.vum.v{i + 1}", 0x106, 7 + i, 1, 1, 1, 13, 0, 0, 0)
    s = f"{p}.seq"
    own = 1 if sub else 2
    o.block(s, 1, 1, 2, (0, 0, 4, 0), count=5)
    o.param(f"{s}.own1", 0x108, 42, 1, 1, 1, own, 0, 0, 0)
    o.param(f"{s}.own2", 0x108, 43, 1, 1, 1, own, 0, 0, 0)
    for b in range(5):
        q = f"{s}.band[{b}]"
        r = 6 * b
        o.block(q, 1, 1, 2, (0, 0, 4, b))
        o.param(f"{q}.Type", 0x108, r, 1, 1, 1, 2, 0, 13, 0)
        o.param(f"{q}.Freq", 0x108, r + 3, 1, 1, 1, 2, 0, 220, 120)
        o.param(f"{q}.Band", 0x108, r + 2, 1, 1, 1, 2, 0, 59, 19)
        o.param(f"{q}.Gain", 0x108, r + 1, 1, 1, 1, 2, 1, 152, 76)
        o.param(f"{q}.Flat", 0x108, r + 4, 1, 1, 1, 2, 0, 1, 0)
        o.param(f"{q}.Slope", 0x108, r + 5, 1, 1, 1, 2, 0, 19 if (sub and b == 0) else 12, 0)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")
    d = f"{p}.deq"
    o.block(d, 1, 1, 2, (0, 0, 5, 0), count=3)
    o.param(f"{d}.own1", 0x109, 51, 1, 1, 1, 2, 0, 0, 0)
    o.param(f"{d}.own2", 0x109, 52, 1, 1, 1, 2, 0, 0, 0)
    for b in range(3):
        q = f"{d}.band[{b}]"
        r = 17 * b
        freq, band, gain, atk, rel, byp = deq[b]
        o.block(q, 1, 1, 2, (0, 0, 5, b))
        o.param(f"{q}.Type", 0x109, r, 1, 1, 1, 2, 0, 3, 0)
        o.param(f"{q}.Freq", 0x109, r + 3, 1, 1, 1, 2, 0, 221, freq)
        o.param(f"{q}.Band", 0x109, r + 2, 1, 1, 1, 2, 0, 59, band)
        o.param(f"{q}.Gain", 0x109, r + 1, 1, 1, 1, 2, 1, 151, gain)
        o.param(f"{q}.Atk", 0x109, r + 4, 1, 1, 1, 2, 0, 99, atk)
        o.param(f"{q}.Rel", 0x109, r + 5, 1, 1, 1, 2, 0, 99, rel)
        o.param(f"{q}.Thr", 0x109, r + 6, 1, 1, 1, 2, 0, 220, 220)
        o.param(f"{q}.Inv", 0x109, r + 8, 1, 1, 1, 2, 0, 1, 0)
        o.param(f"{q}.Side", 0x109, r + 7, 1, 1, 1, 2, 0, 1, 0)
        o.param(f"{q}.Byp", 0x109, r + 9, 1, 1, 1, 2, 0, 1, byp)
        for m, first in (("vumA", 11), ("vumB", 14)):
            o.block(f"{q}.{m}", 1, 1, 2, (0, 0, 5, 0))
            for i in range(3):
                o.param(f"{q}.{m}.v{i + 1}", 0x109, r + first + i, 1, 1, 1, 2, 0, 0, 0)
    y = f"{p}.delay"
    o.block(y, 1, 1, 2, (0, 0, 6, 0))
    o.param(f"{y}.Dly", 0x102, 0, 4, 1, 1, 2, 0, 57600, 0)
    o.param(f"{y}.DUnit", 0x102, 4, 1, 1, 1, 2, 0, 6, 0)
    o.param(f"{y}.Temp", 0x102, 5, 1, 1, 1, 2, 0, 90, 50)
    o.param(f"{y}.TUnit", 0x102, 6, 1, 1, 1, 2, 0, 2, 0)
    o.param(f"{y}.Hum", 0x102, 7, 1, 1, 1, 2, 0, 0, 0)
    o.param(f"{y}.MaxDly", 0x102, 8, 4, 1, 1, 2, 0, 0, 0)


def output(o, m, sub, d):
    """d: dly (Dly, DUnit), cells ((Type, Freq), (Type, Freq)), bands, gain, pol, atk, rel, ratio,
    maxthresh."""
    p = f"out[{m - 1}]"
    ch = 127 + m
    base = 0x1000 + 0x100 * m
    o.block(p, 1, 1, 13, (0, ch, 0, 0))
    o.block(f"{p}.routing", 0, 1, 13, (0, ch, 0, 0))
    o.param(f"{p}.routing.Routing", base + 1, 0, 1, 1, 1, 13, 0, 0, 0)
    y = f"{p}.delay"
    dly, dunit = d["dly"]
    o.block(y, 0, 1, 9, (0, ch, 0, 0))
    o.param(f"{y}.Dly", base + 2, 0, 4, 1, 1, 9, 0, 19200, dly)
    o.param(f"{y}.DUnit", base + 2, 4, 1, 1, 1, 9, 0, 6, dunit)
    o.param(f"{y}.Temp", base + 2, 5, 1, 1, 1, 9, 0, 90, 50)
    o.param(f"{y}.TUnit", base + 2, 6, 1, 1, 1, 9, 0, 2, 0)
    o.param(f"{y}.Hum", base + 2, 7, 1, 1, 1, 9, 0, 0, 0)
    o.param(f"{y}.MaxDly", base + 2, 8, 4, 1, 1, 9, 0, 0, 0)
    x = f"{p}.xover"
    o.block(x, 1, 1, 9, (0, ch, 1, 0), count=2)
    o.param(f"{x}.own1", 0, 0, 1, 1, 1, 9, 0, 0, 0)
    o.param(f"{x}.own2", 0, 0, 1, 1, 1, 9, 0, 0, 0)
    for c in range(2):
        q = f"{x}.cell[{c}]"
        lvl, fmin, fmax = 9, 0, 220
        if m == 1:  # output 1: cell 0 level 9 (sub) or 3 with steps 18 to 67 (sat); cell 1 the other level
            lvl = (9 if c == 0 else 3) if sub else (3 if c == 0 else 9)
            if c == 0 and not sub:
                fmin, fmax = 18, 67
        t, f = d["cells"][c]
        o.block(q, 1, 1, lvl, (0, ch, 1, c))
        o.param(f"{q}.Type", base + 7, 3 * c, 1, 1, 1, lvl, 0, 25, t)
        o.param(f"{q}.Freq", base + 7, 3 * c + 1, 1, 1, 1, lvl, fmin, fmax, f)
        o.param(f"{q}.Bypass", base + 7, 3 * c + 2, 1, 1, 1, lvl, 0, 1, 1)
    s = f"{p}.seq"
    o.block(s, 1, 1, 9, (0, ch, 2, 0), count=5)
    o.param(f"{s}.own1", base + 8, 42, 1, 1, 1, 9, 0, 0, 0)
    o.param(f"{s}.own2", base + 8, 43, 1, 1, 1, 9, 0, 0, 0)
    for b in range(5):
        q = f"{s}.band[{b}]"
        t, f, bw, g, fl, sl = d["bands"][b]
        o.block(q, 1, 1, 9, (0, ch, 2, b))
        o.param(f"{q}.Type", base + 8, 6 * b, 1, 1, 1, 9, 0, 13, t)
        o.param(f"{q}.Freq", base + 8, 6 * b + 3, 1, 1, 1, 9, 0, 220, f)
        o.param(f"{q}.Band", base + 8, 6 * b + 2, 1, 1, 1, 9, 0, 59, bw)
        o.param(f"{q}.Gain", base + 8, 6 * b + 1, 1, 1, 1, 9, 1, 152, g)
        o.param(f"{q}.Flat", base + 8, 6 * b + 4, 1, 1, 1, 9, 0, 1, fl)
        o.param(f"{q}.Slope", base + 8, 6 * b + 5, 1, 1, 1, 9, 0, 12, sl)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")
    lv = f"{p}.level"
    o.block(lv, 1, 1, 1, (0, ch, 4, 0))
    o.param(f"{lv}.Gain", base, 0, 1, 0, 1, 9, 0, 225, d["gain"])
    o.param(f"{lv}.Level", base, 1, 1, 1, 1, 3, 0, 60, 30)
    o.param(f"{lv}.Mute", base, 2, 1, 0 if sub else 1, 1, 9 if sub else 3, 0, 1, 0)
    o.param(f"{lv}.Pol", base, 3, 1, 0, 1 if m == 1 else 0, 9, 0, 1, d["pol"])
    o.block(f"{p}.vum", 1, 1, 13, (0, ch, 3, 0))
    for i in range(3):
        o.param(f"{p}.vum.v{i + 1}", base + 3, i, 1, 1, 1, 13, 0, 0, 0)
    c = f"{p}.comp"
    o.block(c, 1, 1, 1, (0, ch, 5, 0))
    o.param(f"{c}.Atk", base + 6, 0, 1, 0, 1, 9, 0, 99, d["atk"], spare=100)
    o.param(f"{c}.Rel", base + 6, 1, 1, 0, 1, 9, 0, 99, d["rel"])
    o.param(f"{c}.Ratio", base + 6, 2, 1, 0, 1, 9, 0, 14, d["ratio"])
    o.param(f"{c}.MaxThresh", base + 6, 4, 1, 0, 1, 9, 45, 220, d["maxthresh"])
    o.param(f"{c}.Thresh", base + 6, 5, 1, 0, 1, 3, 0, 45, 45)
    o.param(f"{c}.Limiter", base + 6, 3, 1, 0, 1, 9, 0, 0, 0)
    o.param(f"{c}.ThreshUnit", base + 6, 6, 1, 0, 1, 9, 0, 0, 0)
    o.block(f"{c}.vum", 1, 1, 13, (0, ch, 5, 0))
    for i in range(3):
        o.param(f"{c}.vum.v{i + 1}", base + 6, 7 + i, 1, 1, 1, 13, 0, 0, 0)


def pwr(o):
    o.block("pwr", 1, 1, 13, (0, 256, 0, 0))
    for name, first, mx, val in (("ReductThresh", 0, 150, 150), ("Reduction", 2, 150, 150), ("MaxCntr", 4, 100, 10),
                                 ("Byp", 6, 1, 1)):
        for e in range(2):
            o.param(f"pwr.{name}[{e}]", 3, first + e, 1, 1, 1, 13, 1, mx, val)


def named_config(o, name):
    lines = Out()
    config(lines)
    o.lines += [l.replace('text="VIRTUAL     "', f'text="{name}"') for l in lines.lines]


def sub_template(d):
    o = Out()
    o.other("device", "virt=1 inputs=2 outputs=1")
    named_config(o, "VIRTUAL     ")
    presets(o, SUB_PRESETS, "------------")
    atk, rel = d["deq"]
    deq = [(120, 19, 76, atk, atk, 0), (120, 19, 76, rel, rel, 0), (120, 19, 76, 0, 0, 0)]
    shown, comp_atk, maxthresh = d["comp"]
    for i in range(2):
        input_chain(o, f"in[{i}]", 1, 0, (shown, comp_atk, 24, 7, maxthresh), deq)
    freq0, cell1 = d["cells"]
    out = {"dly": d["dly"], "cells": ((19, freq0), cell1), "bands": d["bands"], "gain": 0, "pol": d["pol"],
           "atk": 99, "rel": 49, "ratio": d["ratio"], "maxthresh": d["maxthresh"]}
    output(o, 1, True, out)
    empty_output(o, "out[1]")
    pwr(o)
    return "\n".join(o.lines) + "\n"


def sat_template(d):
    o = Out()
    o.other("device", "virt=1 inputs=1 outputs=2")
    named_config(o, d["names"][0])
    presets(o, d["presets"], d["names"][1])
    input_chain(o, "in[0]", 0, d["gain_shown"], d["comp"], d["deq"])
    empty_input(o, "in[1]")
    for m in (1, 2):
        x = d["outs"][m - 1]
        output(o, m, False, dict(x, dly=(x["dly"], 2), pol=0 if m == 1 else 1, atk=29 if m == 1 else 1, ratio=11))
    pwr(o)
    return "\n".join(o.lines) + "\n"


def dumps():
    out = {name: sub_template(d) for name, d in SUB.items()}
    out.update({name: sat_template(d) for name, d in SAT.items()})
    return out
