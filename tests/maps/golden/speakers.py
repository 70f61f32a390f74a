# SPDX-License-Identifier: MIT
"""Expected dumps of the loudspeaker templates of types 4 to 9 and 32, typed in from the
documented tables: the satellite VORN-P06 and the subwoofer VORN-P04 in full, the other models
as their documented differences."""
import copy
import re

from dumplines import Out, empty_output, empty_pareq, empty_vum
from vorn import config, empty_input, input_chain

# Per model: output defaults as documented.
MODELS = {
    "VORN-P06": {
        "shape": "satellite", "bypass": 0,
        "presets": (["Flat        ", "HPF         ", "Monitor     "], "default     "),
        "outs": [
            {"dly": 28, "cells": [(14, 18, 1), (7, 140, 1)],
             "bands": [(0, 34, 27, 91, 0, 0), (0, 69, 26, 87, 0, 0), (0, 159, 4, 1, 0, 0), (0, 103, 13, 68, 0, 0),
                       (0, 120, 19, 76, 1, 0)],
             "gain": 0, "pol": 0, "pol_edit": 1, "atk": 22, "rel": 22, "maxthresh": 120},
            {"dly": 0, "cells": [(19, 147, 1), (0, 120, 1)],
             "bands": [(0, 111, 4, 31, 0, 0), (0, 150, 18, 41, 0, 0), (0, 198, 20, 71, 0, 0), (0, 120, 19, 76, 1, 0),
                       (0, 120, 19, 76, 1, 0)],
             "gain": 0, "pol": 0, "pol_edit": 0, "atk": 3, "rel": 7, "maxthresh": 100},
        ],
        # (output, cell): (min, max) of the cell's frequency; the others 0..220
        "freq_limits": {(1, 0): (18, 67)},
    },
    "VORN-P04": {
        "shape": "subwoofer", "bypass": 1,
        "presets": (["120Hz       ", "80Hz        "], "default     "),
        "outs": [
            {"dly": 0, "cells": [(19, 18, 1), (2, 59, 1)],
             "bands": [(0, 23, 21, 81, 0, 0), (0, 120, 19, 76, 0, 0), (0, 120, 19, 76, 0, 0), (8, 65, 52, 76, 0, 0),
                       (8, 65, 52, 76, 0, 0)],
             "gain": 150, "pol": 0, "pol_edit": 1, "atk": 39, "rel": 19, "maxthresh": 100},
        ],
        "freq_limits": {(1, 1): (39, 69)},
    },
}


def output(o, m, d, shape, limits):
    """d: one output's documented values; dunit, mute (shown, level), ratio and limiter where
    they differ from the Vorn outputs'."""
    p = f"out[{m - 1}]"
    ch = 127 + m
    base = 0x1000 + 0x100 * m
    o.block(p, 1, 1, 13, (0, ch, 0, 0))
    o.block(f"{p}.routing", 0, 1, 13, (0, ch, 0, 0))
    o.param(f"{p}.routing.Routing", base + 1, 0, 1, 1, 1, 13, 0, 0, 0)
    y = f"{p}.delay"
    o.block(y, 0, 1, 9, (0, ch, 0, 0))
    o.param(f"{y}.Dly", base + 2, 0, 4, 1, 1, 9, 0, 19200, d["dly"])
    o.param(f"{y}.DUnit", base + 2, 4, 1, 1, 1, 9, 0, 6, d.get("dunit", 0))
    o.param(f"{y}.Temp", base + 2, 5, 1, 1, 1, 9, 0, 90, 50)
    o.param(f"{y}.TUnit", base + 2, 6, 1, 1, 1, 9, 0, 2, 0)
    o.param(f"{y}.Hum", base + 2, 7, 1, 1, 1, 9, 0, 0, 0)
    o.param(f"{y}.MaxDly", base + 2, 8, 4, 1, 1, 9, 0, 0, 0)
    x = f"{p}.xover"
    o.block(x, 1, 1, 9, (0, ch, 1, 0), count=2)
    o.param(f"{x}.own1", 0, 0, 1, 1, 1, 9, 0, 0, 0)
    o.param(f"{x}.own2", 0, 0, 1, 1, 1, 9, 0, 0, 0)
    level3 = 0 if shape == "satellite" else 1  # the cell of level 3 on output 1
    for c in range(2):
        q = f"{x}.cell[{c}]"
        lvl = 3 if (m == 1 and c == level3) else 9
        t, f, byp = d["cells"][c]
        fmin, fmax = limits.get((m, c), (0, 220))
        o.block(q, 1, 1, lvl, (0, ch, 1, c))
        o.param(f"{q}.Type", base + 7, 3 * c, 1, 1, 1, lvl, 0, 25, t)
        o.param(f"{q}.Freq", base + 7, 3 * c + 1, 1, 1, 1, lvl, fmin, fmax, f)
        o.param(f"{q}.Bypass", base + 7, 3 * c + 2, 1, 1, 1, lvl, 0, 1, byp)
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
    mute_shown, mute_level = d.get("mute", (1, 3))
    o.param(f"{lv}.Mute", base, 2, 1, mute_shown, 1, mute_level, 0, 1, 0)
    o.param(f"{lv}.Pol", base, 3, 1, 0, d["pol_edit"], 9, 0, 1, d["pol"])
    o.block(f"{p}.vum", 1, 1, 13, (0, ch, 3, 0))
    for i in range(3):
        o.param(f"{p}.vum.v{i + 1}", base + 3, i, 1, 1, 1, 13, 0, 0, 0)
    c = f"{p}.comp"
    o.block(c, 1, 1, 1, (0, ch, 5, 0))
    o.param(f"{c}.Atk", base + 6, 0, 1, 0, 1, 9, 0, 99, d["atk"], spare=100)
    o.param(f"{c}.Rel", base + 6, 1, 1, 0, 1, 9, 0, 99, d["rel"])
    o.param(f"{c}.Ratio", base + 6, 2, 1, 0, 1, 9, 0, 14, d.get("ratio", 14))
    o.param(f"{c}.MaxThresh", base + 6, 4, 1, 0, 1, 9, 45, 220, d["maxthresh"])
    o.param(f"{c}.Thresh", base + 6, 5, 1, 0, 1, 3, 0, 45, 45)
    o.param(f"{c}.Limiter", base + 6, 3, 1, 0, 1, 9, 0, 0, d.get("limiter", 1))
    o.param(f"{c}.ThreshUnit", base + 6, 6, 1, 0, 1, 9, 0, 0, 0)
    o.block(f"{c}.vum", 1, 1, 13, (0, ch, 5, 0))
    for i in range(3):
        o.param(f"{c}.vum.v{i + 1}", base + 6, 7 + i, 1, 1, 1, 13, 0, 0, 0)


def presets(o, names, filler):
    o.other("presets", f"factory={len(names)} user=16 current=0")
    for i in range(32):
        if i < len(names):
            o.other(f"presets.entry[{i}]", f'name="{names[i]}" state=0 type=3')
        else:
            o.other(f"presets.entry[{i}]", f'name="{filler}" state=0 type=0')
    o.text("preset.name", 2, 0, 13, "------------")
    o.param("preset.state", 2, 12, 1, 1, 1, 13, 0, 0, 0)
    o.param("preset.type", 2, 13, 1, 1, 1, 13, 0, 0, 3)


def pwr(o, byp):
    o.block("pwr", 1, 1, 13, (0, 256, 0, 0))
    for name, first, mn, mx, val in (("ReductThresh", 0, 1, 150, 150), ("Reduction", 2, 1, 150, 150),
                                     ("MaxCntr", 4, 1, 100, 10), ("Byp", 6, 1, 1, byp)):
        for e in range(2):
            o.param(f"pwr.{name}[{e}]", 3, first + e, 1, 1, 1, 13, mn, mx, val)


def subwoofer_input(o, p):
    """The input chain with the subwoofer's three differences: meter stage 1, static-EQ own
    parameters at level 1, band 0 slope up to 19."""
    sub = Out()
    input_chain(sub, p)
    for line in sub.lines:
        if line.startswith(f"{p}.vum block"):
            line = line.replace("graph=0,0,2,0", "graph=0,0,1,0")
        elif line.startswith((f"{p}.seq.own1 ", f"{p}.seq.own2 ")):
            line = line.replace("level=2", "level=1")
        elif line.startswith(f"{p}.seq.band[0].Slope "):
            line = line.replace("max=12", "max=19")
        o.lines.append(line)


def fix(lines, fixes):
    """Sets fields of single lines: {path: {field: value}}."""
    out = []
    for line in lines:
        path = line.split(" ", 1)[0]
        for field, value in fixes.get(path, {}).items():
            line = re.sub(rf"(?<= ){field}=\S+", f"{field}={value}", line)
        out.append(line)
    return out


def build(model, edit=None, fixes=None):
    """The dump of `model`'s normal template; `edit(d)` changes a copy of its data first, `fixes`
    single fields of the lines."""
    d = copy.deepcopy(MODELS[model])
    if edit:
        edit(d)
    o = Out()
    sat = d["shape"] == "satellite"
    o.other("device", f"virt=1 inputs={1 if sat else 2} outputs={2 if sat else 1}")
    config(o)
    presets(o, *d["presets"])
    if sat:
        input_chain(o, "in[0]")
        empty_input(o, "in[1]")
        output(o, 1, d["outs"][0], d["shape"], d["freq_limits"])
        output(o, 2, d["outs"][1], d["shape"], d["freq_limits"])
    else:
        subwoofer_input(o, "in[0]")
        subwoofer_input(o, "in[1]")
        output(o, 1, d["outs"][0], d["shape"], d["freq_limits"])
        empty_output(o, "out[1]")
    pwr(o, d["bypass"])
    return "\n".join(fix(o.lines, fixes or {})) + "\n"


def _p06_adv(d):
    d["freq_limits"][(1, 0)] = (0, 220)


def _p04_adv(d):
    d["outs"][0]["gain"] = 0
    d["bypass"] = 1


# VORN-P07 and VORN-P08: VORN-P04 retuned (output 1 and the power bypass) with their own names.
def _p07(d, adv=False):
    o = d["outs"][0]
    o["cells"] = [(19, 23, 1), (5, 67, 1)]
    o["bands"] = [(0, 27, 21, 86, 0, 0), (0, 120, 19, 76, 1, 0), (0, 120, 19, 76, 1, 0), (8, 77, 59, 76, 0, 0),
                  (8, 77, 59, 76, 0, 0)]
    o["gain"], o["atk"], o["rel"] = 0, 47, 18
    d["freq_limits"] = {(1, 1): (0, 220) if adv else (29, 80)}
    d["bypass"] = 0
    d["presets"] = (["160Hz       ", "100Hz       "], "default     ")


def _p08(d, adv=False):
    o = d["outs"][0]
    o["cells"] = [(19, 18, 1), (5, 59, 1)]
    o["bands"] = [(0, 23, 37, 96, 0, 0), (0, 120, 19, 76, 1, 0), (0, 120, 19, 76, 1, 0), (8, 80, 59, 76, 0, 0),
                  (8, 80, 59, 76, 0, 0)]
    o["gain"], o["atk"], o["rel"] = 0, 47, 23
    d["freq_limits"] = {(1, 1): (0, 220) if adv else (29, 85)}
    d["bypass"] = 0
    d["presets"] = (["160Hz       ", "100Hz       "], "default     ")


# MX-A02: VORN-P06's map, its own tuning, the input gain and polarity hidden and locked.
def _mx(d):
    o1, o2 = d["outs"]
    o1["dly"] = 0
    o1["cells"] = [(19, 39, 1), (9, 119, 1)]
    o1["bands"] = [(0, 62, 11, 26, 0, 0), (0, 88, 6, 26, 0, 0), (0, 107, 10, 21, 0, 0), (0, 143, 5, 36, 0, 0),
                   (12, 134, 38, 76, 0, 12)]
    o1["atk"], o1["rel"], o1["maxthresh"] = 29, 19, 130
    o2["dly"] = 5
    o2["cells"] = [(17, 121, 1), (2, 207, 1)]
    o2["bands"] = [(0, 121, 5, 31, 0, 0), (0, 151, 30, 31, 0, 0), (0, 138, 7, 61, 0, 0), (0, 179, 6, 56, 0, 0),
                   (0, 194, 12, 151, 0, 0)]
    o2["pol"], o2["atk"], o2["rel"], o2["maxthresh"] = 1, 1, 0, 125
    d["bypass"] = 1
    d["presets"] = (["STANDARD    ", "LONG THROW  ", "SINGLE-DOWN "], "STANDARD    ")


MX_FIXES = {
    "in[0].level.Gain": {"show": 0},
    "in[0].level.Pol": {"show": 0, "edit": 0},
    "in[0].comp.Atk": {"value": 99}, "in[0].comp.Rel": {"value": 8}, "in[0].comp.Ratio": {"value": 7},
    "in[0].comp.MaxThresh": {"value": 150}, "in[0].comp.Limiter": {"value": 0},
    "out[0].delay.DUnit": {"value": 2}, "out[1].delay.DUnit": {"value": 2},
    "out[0].comp.Ratio": {"value": 11}, "out[0].comp.Limiter": {"value": 0},
    "out[1].comp.Ratio": {"value": 11}, "out[1].comp.Limiter": {"value": 0},
}


def dumps():
    return {
        "DeviceTemplate04": build("VORN-P06"),
        "DeviceTemplate04Adv": build("VORN-P06", _p06_adv),
        "DeviceTemplate07": build("VORN-P04"),
        "DeviceTemplate07Adv": build("VORN-P04", _p04_adv),
        "DeviceTemplate08": build("VORN-P04", _p07),
        "DeviceTemplate08Adv": build("VORN-P04", lambda d: _p07(d, True)),
        "DeviceTemplate09": build("VORN-P04", _p08),
        "DeviceTemplate09Adv": build("VORN-P04", lambda d: _p08(d, True)),
        "DeviceTemplate32": build("VORN-P06", _mx, MX_FIXES),
        "DeviceTemplate32Adv": build("VORN-P06", _mx, MX_FIXES),
    }
