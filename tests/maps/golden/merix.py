# SPDX-License-Identifier: MIT
"""Expected dumps of the Merix loudspeaker templates of types 33 to 42, typed in from the
documented map tables and, per template, from its column of the model tables: the two-input
models (one input chain in both input slots, output 1 only) and the one-input models (one input,
outputs 1 and 2)."""
from dumplines import Out
from speakers import empty_output, output
from vorn import config, empty_input, input_chain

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


def merix_input(o, p, sub, gain_shown, comp, deq):
    """comp: (shown, Atk, Rel, Ratio, MaxThresh); the limiter 0 in every template."""
    input_chain(o, p, gain_shown, sub, 1 if sub else 2, comp + (0,), 1 if sub else 2, 19 if sub else 12, deq)


def merix_output(o, m, sub, d):
    """d: dly (Dly, DUnit), cells ((Type, Freq) twice, each bypass 1), bands, gain, pol, atk,
    rel, ratio, maxthresh."""
    cells = [t + (1,) for t in d["cells"]]
    limits = {} if sub else {(1, 0): (18, 67)}  # output 1 cell 0 of the one-input models
    out = dict(d, dly=d["dly"][0], dunit=d["dly"][1], cells=cells, pol_edit=1 if m == 1 else 0, limiter=0,
               mute=(0, 9) if sub else (1, 3))
    output(o, m, out, "subwoofer" if sub else "satellite", limits)


def sub_template(d):
    o = Out()
    o.other("device", "virt=1 inputs=2 outputs=1")
    named_config(o, "VIRTUAL     ")
    presets(o, SUB_PRESETS, "------------")
    band0, band1 = d["deq"]  # Atk = Rel
    deq = [(120, 19, 76, band0, band0, 0), (120, 19, 76, band1, band1, 0), (120, 19, 76, 0, 0, 0)]
    shown, comp_atk, maxthresh = d["comp"]
    for i in range(2):
        merix_input(o, f"in[{i}]", 1, 0, (shown, comp_atk, 24, 7, maxthresh), deq)
    freq0, cell1 = d["cells"]
    out = {"dly": d["dly"], "cells": ((19, freq0), cell1), "bands": d["bands"], "gain": 0, "pol": d["pol"],
           "atk": 99, "rel": 49, "ratio": d["ratio"], "maxthresh": d["maxthresh"]}
    merix_output(o, 1, True, out)
    empty_output(o, "out[1]")
    pwr(o)
    return "\n".join(o.lines) + "\n"


def sat_template(d):
    o = Out()
    o.other("device", "virt=1 inputs=1 outputs=2")
    named_config(o, d["names"][0])
    presets(o, d["presets"], d["names"][1])
    merix_input(o, "in[0]", 0, d["gain_shown"], d["comp"], d["deq"])
    empty_input(o, "in[1]")
    for m in (1, 2):
        x = d["outs"][m - 1]
        merix_output(o, m, False, dict(x, dly=(x["dly"], 2), pol=0 if m == 1 else 1, atk=29 if m == 1 else 1, ratio=11))
    pwr(o)
    return "\n".join(o.lines) + "\n"


def dumps():
    out = {name: sub_template(d) for name, d in SUB.items()}
    out.update({name: sat_template(d) for name, d in SAT.items()})
    return out
