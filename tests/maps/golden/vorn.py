# SPDX-License-Identifier: MIT
"""Expected dumps of the eight satellite templates, typed in block by block in dump order
from the documented tables."""
from dumplines import Out, empty_pareq, empty_vum

NAMES = ["DeviceTemplate00", "DeviceTemplate00Adv", "DeviceTemplate01", "DeviceTemplate01Adv",
         "DeviceTemplate02", "DeviceTemplate02Adv", "DeviceTemplate03", "DeviceTemplate03Adv"]


def empty_input(o, p):
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    o.block(f"{p}.level", 1, 1, 0, (0, 0, 0, 0))
    for k in ("Gain", "Level", "Mute", "Pol"):
        o.empty_param(f"{p}.level.{k}")
    o.block(f"{p}.routing", 1, 1, 0, (0, 0, 0, 0))
    o.empty_param(f"{p}.routing.Routing")
    empty_vum(o, f"{p}.vum")
    o.block(f"{p}.comp", 1, 1, 0, (0, 0, 0, 0))
    for k in ("Atk", "Rel", "Ratio", "MaxThresh", "Thresh", "Limiter", "ThreshUnit"):
        o.empty_param(f"{p}.comp.{k}")
    empty_vum(o, f"{p}.comp.vum")
    o.block(f"{p}.seq", 1, 1, 0, (0, 0, 0, 0), count=0)
    o.empty_param(f"{p}.seq.own1")
    o.empty_param(f"{p}.seq.own2")
    for b in range(7):
        empty_pareq(o, f"{p}.seq.band[{b}]")
    o.block(f"{p}.deq", 1, 1, 0, (0, 0, 0, 0), count=0)
    o.empty_param(f"{p}.deq.own1")
    o.empty_param(f"{p}.deq.own2")
    for b in range(3):
        q = f"{p}.deq.band[{b}]"
        o.block(q, 1, 1, 0, (0, 0, 0, 0))
        for k in ("Type", "Freq", "Band", "Gain", "Atk", "Rel", "Thr", "Inv", "Side", "Byp"):
            o.empty_param(f"{q}.{k}")
        empty_vum(o, f"{q}.vumA")
        empty_vum(o, f"{q}.vumB")
    o.block(f"{p}.delay", 1, 1, 0, (0, 0, 0, 0))
    for k in ("Dly", "DUnit", "Temp", "TUnit", "Hum", "MaxDly"):
        o.empty_param(f"{p}.delay.{k}")


# --- the input chain (the same in every template) ---------------------------------------

def input_chain(o, p, gain_shown=1, pol=1, meter_stage=2, comp=(1, 7, 7, 0, 220, 1), own_level=2, slope0_max=12,
                deq=((120, 19, 76, 0, 0, 0),) * 3):
    """pol: shown and editable; comp: shown (Atk, Rel, Ratio, MaxThresh, Limiter), then their
    defaults; deq: per band (Freq, Band, Gain, Atk, Rel, Byp)."""
    o.block(p, 1, 1, 1, (0, 0, 0, 0))
    # level, page 0x100, stage 0, level 1
    o.block(f"{p}.level", 1, 1, 1, (0, 0, 0, 0))
    o.param(f"{p}.level.Gain", 0x100, 0, 1, gain_shown, 0, 2, 0, 150, 150)
    o.param(f"{p}.level.Level", 0x100, 1, 1, 1, 1, 2, 0, 180, 150)
    o.param(f"{p}.level.Mute", 0x100, 2, 1, 1, 1, 1, 0, 1, 0)
    o.param(f"{p}.level.Pol", 0x100, 3, 1, pol, pol, 2, 0, 1, 0)
    # routing, page 0x101, stage 1, level 13
    o.block(f"{p}.routing", 1, 1, 13, (0, 0, 1, 0))
    o.param(f"{p}.routing.Routing", 0x101, 0, 1, 1, 1, 13, 0, 0, 0)
    # input meter, page 0x103, stage 2, level 13
    o.block(f"{p}.vum", 1, 1, 13, (0, 0, meter_stage, 0))
    for i in range(3):
        o.param(f"{p}.vum.v{i + 1}", 0x103, i, 1, 1, 1, 13, 0, 0, 0)
    # compressor, page 0x106, stage 3, level 2
    c = f"{p}.comp"
    shown, atk, rel, ratio, maxthresh, limiter = comp
    o.block(c, 1, 1, 2, (0, 0, 3, 0))
    o.param(f"{c}.Atk", 0x106, 0, 1, shown, 1, 2, 0, 99, atk)
    o.param(f"{c}.Rel", 0x106, 1, 1, shown, 1, 2, 0, 99, rel)
    o.param(f"{c}.Ratio", 0x106, 2, 1, shown, 1, 2, 0, 14, ratio)
    o.param(f"{c}.MaxThresh", 0x106, 4, 1, shown, 1, 2, 45, 220, maxthresh)
    o.param(f"{c}.Thresh", 0x106, 5, 1, 0, 0, 2, 0, 45, 45)
    o.param(f"{c}.Limiter", 0x106, 3, 1, shown, 1, 2, 0, 0, limiter)
    o.param(f"{c}.ThreshUnit", 0x106, 6, 1, 0, 1, 2, 0, 0, 0)
    o.block(f"{c}.vum", 1, 1, 13, (0, 0, 3, 0))
    for i in range(3):
        o.param(f"{c}.vum.v{i + 1}", 0x106, 7 + i, 1, 1, 1, 13, 0, 0, 0)
    # static equaliser, page 0x108, stage 4, level 2
    s = f"{p}.seq"
    o.block(s, 1, 1, 2, (0, 0, 4, 0), count=5)
    o.param(f"{s}.own1", 0x108, 42, 1, 1, 1, own_level, 0, 0, 0)
    o.param(f"{s}.own2", 0x108, 43, 1, 1, 1, own_level, 0, 0, 0)
    for b in range(5):
        q = f"{s}.band[{b}]"
        o.block(q, 1, 1, 2, (0, 0, 4, b))
        o.param(f"{q}.Type", 0x108, 6 * b, 1, 1, 1, 2, 0, 13, 0)
        o.param(f"{q}.Freq", 0x108, 6 * b + 3, 1, 1, 1, 2, 0, 220, 120)
        o.param(f"{q}.Band", 0x108, 6 * b + 2, 1, 1, 1, 2, 0, 59, 19)
        o.param(f"{q}.Gain", 0x108, 6 * b + 1, 1, 1, 1, 2, 1, 152, 76)
        o.param(f"{q}.Flat", 0x108, 6 * b + 4, 1, 1, 1, 2, 0, 1, 0)
        o.param(f"{q}.Slope", 0x108, 6 * b + 5, 1, 1, 1, 2, 0, slope0_max if b == 0 else 12, 0)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")
    # dynamic equaliser, page 0x109, stage 5, level 2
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
            o.block(f"{q}.{m}", 1, 1, 2, (0, 0, 5, 0))  # band 0 in every band
            for i in range(3):
                o.param(f"{q}.{m}.v{i + 1}", 0x109, r + first + i, 1, 1, 1, 2, 0, 0, 0)
    # delay, page 0x102, stage 6, level 2
    y = f"{p}.delay"
    o.block(y, 1, 1, 2, (0, 0, 6, 0))
    o.param(f"{y}.Dly", 0x102, 0, 4, 1, 1, 2, 0, 57600, 0)
    o.param(f"{y}.DUnit", 0x102, 4, 1, 1, 1, 2, 0, 6, 0)
    o.param(f"{y}.Temp", 0x102, 5, 1, 1, 1, 2, 0, 90, 50)
    o.param(f"{y}.TUnit", 0x102, 6, 1, 1, 1, 2, 0, 2, 0)
    o.param(f"{y}.Hum", 0x102, 7, 1, 1, 1, 2, 0, 0, 0)
    o.param(f"{y}.MaxDly", 0x102, 8, 4, 1, 1, 2, 0, 0, 0)


# --- outputs ----------------------------------------------------------------------------

# Per model (P01, P02, P03, P05): crossover cells and EQ bands of outputs 1 and 2.
CELLS = {
    1: [[(19, 33, 1), (10, 140, 1)], [(19, 27, 1), (7, 131, 1)], [(19, 22, 1), (7, 133, 1)],
        [(14, 33, 1), (8, 132, 1)]],
    2: [[(19, 144, 1), (0, 120, 1)], [(19, 132, 1), (0, 120, 1)], [(19, 132, 1), (0, 120, 1)],
        [(19, 125, 1), (0, 120, 1)]],
}
BANDS = {
    1: [
        [(0, 39, 14, 86, 0, 0), (0, 68, 13, 61, 0, 0), (0, 120, 19, 76, 1, 0), (0, 120, 19, 76, 1, 0),
         (0, 120, 19, 76, 0, 0)],
        [(0, 40, 12, 89, 0, 0), (0, 92, 33, 61, 1, 0), (0, 114, 18, 66, 0, 0), (0, 120, 19, 76, 1, 0),
         (0, 120, 19, 76, 1, 0)],
        [(0, 33, 19, 86, 0, 0), (0, 137, 8, 66, 0, 0), (0, 65, 11, 66, 0, 0), (0, 120, 29, 69, 0, 0),
         (0, 120, 19, 76, 0, 0)],
        [(0, 40, 25, 96, 0, 0), (0, 69, 10, 89, 0, 0), (7, 131, 52, 1, 0, 6), (0, 97, 18, 66, 0, 0),
         (0, 120, 19, 76, 1, 0)],
    ],
    2: [
        [(0, 161, 21, 46, 0, 0), (0, 193, 21, 91, 0, 0), (0, 173, 14, 66, 0, 0), (10, 160, 52, 76, 0, 0),
         (0, 120, 19, 76, 0, 0)],
        [(3, 162, 52, 16, 0, 12), (0, 204, 27, 86, 0, 0), (0, 179, 27, 81, 0, 0), (0, 120, 19, 76, 1, 0),
         (0, 162, 19, 61, 0, 0)],
        [(3, 162, 52, 16, 0, 12), (0, 202, 19, 91, 0, 0), (0, 179, 27, 81, 1, 0), (0, 137, 15, 61, 0, 0),
         (0, 169, 27, 61, 0, 0)],
        [(0, 119, 2, 11, 0, 0), (0, 148, 7, 29, 0, 0), (0, 198, 18, 83, 0, 0), (0, 176, 7, 71, 0, 0),
         (0, 120, 19, 76, 1, 0)],
    ],
}
# Output 1 cell 1 Freq limits (min, max): [normal, Adv] per model.
FREQ_LIMITS = [[(33, 67), (33, 220)], [(27, 67), (27, 220)], [(22, 67), (22, 220)], [(33, 67), (0, 220)]]
# Output dynamics per model (the same in both tiers).
OUT1_DLY = [0, 0, 0, 19]
OUT2_DLY = [10, 0, 0, 0]
OUT2_POL = [1, 0, 0, 0]
OUT1_REL = [22, 22, 22, 23]
OUT1_MAXTHRESH = [110, 110, 110, 120]
OUT2_MAXTHRESH = [90, 100, 105, 115]


def output(o, m, model, adv):
    p = f"out[{m - 1}]"
    ch = 127 + m
    base = 0x1000 + 0x100 * m
    o.block(p, 1, 1, 13, (0, ch, 0, 0))
    # routing: kind 1, hidden block, level 13, stage 0
    o.block(f"{p}.routing", 0, 1, 13, (0, ch, 0, 0))
    o.param(f"{p}.routing.Routing", base + 1, 0, 1, 1, 1, 13, 0, 0, 0)
    # delay: kind 2, hidden block, level 9, stage 0
    y = f"{p}.delay"
    o.block(y, 0, 1, 9, (0, ch, 0, 0))
    dly = OUT1_DLY[model] if m == 1 else OUT2_DLY[model]
    o.param(f"{y}.Dly", base + 2, 0, 4, 1, 1, 9, 0, 19200, dly)
    o.param(f"{y}.DUnit", base + 2, 4, 1, 1, 1, 9, 0, 6, 0)
    o.param(f"{y}.Temp", base + 2, 5, 1, 1, 1, 9, 0, 90, 50)
    o.param(f"{y}.TUnit", base + 2, 6, 1, 1, 1, 9, 0, 2, 0)
    o.param(f"{y}.Hum", base + 2, 7, 1, 1, 1, 9, 0, 0, 0)
    o.param(f"{y}.MaxDly", base + 2, 8, 4, 1, 1, 9, 0, 0, 0)
    # crossover: kind 7, stage 1
    x = f"{p}.xover"
    o.block(x, 1, 1, 9, (0, ch, 1, 0), count=2)
    o.param(f"{x}.own1", 0, 0, 1, 1, 1, 9, 0, 0, 0)
    own2 = 1 if (m == 1 and model == 3 and adv) else 0
    o.param(f"{x}.own2", 0, 0, 1, 1, 1, 9, 0, 0, own2)
    for c in range(2):
        q = f"{x}.cell[{c}]"
        lvl = 3 if (m == 1 and c == 0) else 9
        t, f, byp = CELLS[m][model][c]
        fmin, fmax = (0, 220)
        if m == 1 and c == 0:
            fmin, fmax = FREQ_LIMITS[model][1 if adv else 0]
        o.block(q, 1, 1, lvl, (0, ch, 1, c))
        o.param(f"{q}.Type", base + 7, 3 * c, 1, 1, 1, lvl, 0, 25, t)
        o.param(f"{q}.Freq", base + 7, 3 * c + 1, 1, 1, 1, lvl, fmin, fmax, f)
        o.param(f"{q}.Bypass", base + 7, 3 * c + 2, 1, 1, 1, lvl, 0, 1, byp)
    # static equaliser: kind 8, stage 2
    s = f"{p}.seq"
    o.block(s, 1, 1, 9, (0, ch, 2, 0), count=5)
    o.param(f"{s}.own1", base + 8, 42, 1, 1, 1, 9, 0, 0, 0)
    o.param(f"{s}.own2", base + 8, 43, 1, 1, 1, 9, 0, 0, 0)
    for b in range(5):
        q = f"{s}.band[{b}]"
        t, f, bw, g, fl, sl = BANDS[m][model][b]
        o.block(q, 1, 1, 9, (0, ch, 2, b))
        o.param(f"{q}.Type", base + 8, 6 * b, 1, 1, 1, 9, 0, 13, t)
        o.param(f"{q}.Freq", base + 8, 6 * b + 3, 1, 1, 1, 9, 0, 220, f)
        o.param(f"{q}.Band", base + 8, 6 * b + 2, 1, 1, 1, 9, 0, 59, bw)
        o.param(f"{q}.Gain", base + 8, 6 * b + 1, 1, 1, 1, 9, 1, 152, g)
        o.param(f"{q}.Flat", base + 8, 6 * b + 4, 1, 1, 1, 9, 0, 1, fl)
        o.param(f"{q}.Slope", base + 8, 6 * b + 5, 1, 1, 1, 9, 0, 12, sl)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")
    # level: kind 0, stage 4, level 1
    lv = f"{p}.level"
    o.block(lv, 1, 1, 1, (0, ch, 4, 0))
    o.param(f"{lv}.Gain", base, 0, 1, 0, 1, 9, 0, 225, 0)
    o.param(f"{lv}.Level", base, 1, 1, 1, 1, 3, 0, 60, 30)
    o.param(f"{lv}.Mute", base, 2, 1, 1, 1, 3, 0, 1, 0)
    o.param(f"{lv}.Pol", base, 3, 1, 0, 1 if m == 1 else 0, 9, 0, 1, 0 if m == 1 else OUT2_POL[model])
    # output meter: kind 3, stage 3, level 13
    o.block(f"{p}.vum", 1, 1, 13, (0, ch, 3, 0))
    for i in range(3):
        o.param(f"{p}.vum.v{i + 1}", base + 3, i, 1, 1, 1, 13, 0, 0, 0)
    # compressor: kind 6, stage 5, level 1
    c = f"{p}.comp"
    o.block(c, 1, 1, 1, (0, ch, 5, 0))
    o.param(f"{c}.Atk", base + 6, 0, 1, 0, 1, 9, 0, 99, 22 if m == 1 else 7, spare=100)
    o.param(f"{c}.Rel", base + 6, 1, 1, 0, 1, 9, 0, 99, OUT1_REL[model] if m == 1 else 7)
    o.param(f"{c}.Ratio", base + 6, 2, 1, 0, 1, 9, 0, 14, 14)
    o.param(f"{c}.MaxThresh", base + 6, 4, 1, 0, 1, 9, 45, 220,
            OUT1_MAXTHRESH[model] if m == 1 else OUT2_MAXTHRESH[model])
    o.param(f"{c}.Thresh", base + 6, 5, 1, 0, 1, 3, 0, 45, 45)
    o.param(f"{c}.Limiter", base + 6, 3, 1, 0, 1, 9, 0, 0, 1)
    o.param(f"{c}.ThreshUnit", base + 6, 6, 1, 0, 1, 9, 0, 0, 0)
    o.block(f"{c}.vum", 1, 1, 13, (0, ch, 5, 0))
    for i in range(3):
        o.param(f"{c}.vum.v{i + 1}", base + 6, 7 + i, 1, 1, 1, 13, 0, 0, 0)


# --- device-wide ------------------------------------------------------------------------

def config(o):
    o.block("config", 1, 1, 2, (0, 256, 0, 0))
    o.text("config.name", 1, 0, 2, "VIRTUAL     ")
    o.text("config.pwd", 1, 12, 2, None)
    rows = [  # key, register, size, shown, editable, level, min, max, default
        ("DevType", 24, 1, 1, 1, 13, 0, 0, 0), ("Release", 25, 1, 1, 1, 13, 0, 0, 10),
        ("Group", 26, 1, 1, 1, 2, 0, 0, 0), ("Zone", 27, 1, 0, 0, 2, 0, 0, 0),
        ("Lock", 28, 1, 1, 1, 13, 0, 0, 0), ("Access", 29, 1, 1, 1, 13, 0, 0, 0),
        ("Set30", 30, 1, 1, 1, 13, 0, 0, 0), ("Set31", 31, 1, 1, 1, 13, 0, 0, 0),
        ("Set32", 32, 1, 1, 1, 13, 0, 0, 0), ("Set33", 33, 1, 1, 1, 13, 0, 0, 0),
        ("AvgPower", 37, 1, 1, 1, 13, 0, 0, 0), ("AmpTemp", 35, 1, 1, 1, 13, 0, 0, 0),
        ("TempOverload", 36, 1, 1, 1, 13, 0, 0, 0), ("Supply", 34, 1, 1, 1, 13, 0, 0, 0),
        ("Set39", 39, 1, 1, 1, 13, 0, 0, 0), ("Set40", 40, 1, 1, 1, 13, 0, 0, 0),
        ("Temp", 41, 1, 1, 1, 2, 0, 90, 50), ("TempUnit", 42, 1, 1, 1, 2, 0, 1, 0),
        ("Set43", 43, 1, 1, 1, 2, 0, 0, 0), ("Set44", 44, 1, 1, 1, 2, 0, 0, 0),
        ("Preset", 45, 2, 1, 1, 2, 0, 0, 0), ("UserPreset", 47, 1, 1, 1, 2, 0, 0, 0),
        ("NodeId", 48, 1, 1, 1, 2, 0, 0, 0),
    ]
    for key, reg, size, sh, ed, lvl, mn, mx, val in rows:
        o.param(f"config.{key}", 1, reg, size, sh, ed, lvl, mn, mx, val)


def presets(o):
    o.other("presets", "factory=3 user=16 current=0")
    names = {0: ("Flat        ", 3), 1: ("HPF         ", 3), 2: ("Monitor     ", 3)}
    for i in range(32):
        name, typ = names.get(i, ("default     ", 0))
        o.other(f"presets.entry[{i}]", f'name="{name}" state=0 type={typ}')
    o.text("preset.name", 2, 0, 13, "------------")
    o.param("preset.state", 2, 12, 1, 1, 1, 13, 0, 0, 0)
    o.param("preset.type", 2, 13, 1, 1, 1, 13, 0, 0, 3)


def pwr(o, model):
    o.block("pwr", 1, 1, 13, (0, 256, 0, 0))
    byp = 0 if model == 3 else 1
    for name, first, mn, mx, val in (("ReductThresh", 0, 1, 150, 150), ("Reduction", 2, 1, 150, 150),
                                     ("MaxCntr", 4, 1, 100, 10), ("Byp", 6, 1, 1, byp)):
        for e in range(2):
            o.param(f"pwr.{name}[{e}]", 3, first + e, 1, 1, 1, 13, mn, mx, val)


def template(index):
    model, adv = index // 2, index % 2 == 1
    o = Out()
    o.other("device", "virt=1 inputs=1 outputs=2")
    config(o)
    presets(o)
    input_chain(o, "in[0]")
    empty_input(o, "in[1]")
    output(o, 1, model, adv)
    output(o, 2, model, adv)
    pwr(o, model)
    return "\n".join(o.lines) + "\n"


def dumps():
    return {name: template(i) for i, name in enumerate(NAMES)}
