# SPDX-License-Identifier: MIT
"""Expected dumps of the processor templates, typed in from the documented tables: the device
data with its configuration, preset table, utility (analyser, schedule, mutes, gangings),
current preset, input A and B, outputs 1 to 6 and its own three gangings. Type 65 (TQ530) in
both tiers; type 64 (TQ510) in the advanced tier as the TQ530's advanced one with its stated
differences, and in the normal tier from its own tables."""
from dumplines import Out, meter, empty_output, empty_pareq


class Model:
    """What one template's documents give where the templates differ."""

    def __init__(self, outputs, routing_level, gain_meters, placeholder_seq, hidden_config, number_max, presets):
        self.outputs = outputs                  # outputs in use; the others are empty slots
        self.routing_level = routing_level      # input routing block and parameter
        self.gain_meters = gain_meters          # (input, band) -> gain meter defaults other than 0, 1, 0
        self.placeholder_seq = placeholder_seq  # outputs whose static-EQ own parameters sit on page 0, register 0
        self.hidden_config = hidden_config      # config key -> (show, edit, level) that differ
        self.number_max = number_max            # program number maxima, programs 0 to 3
        self.presets = presets                  # the 80 (name, type) entries


TQ53_FACTORY = ["MXP1_4T1S_02", "MXP2_1115_01", "MX-L01      ", "MX-L03      ", "MX-L02      ", "MX-L04      ",
                "FENK-C01-3W ", "FENK-C02-3W ", "FENK-S01+AUX", "FENK-S02+AUX", "FENK-S03    ", "FENK-S04    ",
                "FENK-K01-2W ", "FENK-K01-3W ", "FENK-K02-2W ", "FENK-K02-3W ", "FENK-K03-2W ", "FENK-K03-3W ",
                "FENK-K04-2W ", "FENK-K04-3W ", "FENK-K05-2  ", "FENK-K05-3  ", "FENK-K06-2  ", "FENK-K06-3  ",
                "FENK-KP     ", "VORN-S01    ", "VORN-S02    ", "VORN-S03    "]
TQ51_FACTORY = ["FENK-C01", "FENK-C02", "FENK-S01", "FENK-S02", "FENK-K01", "FENK-K02", "FENK-K03", "FENK-K04",
                "FENK-K05", "FENK-K06", "FENK-KP", "VORN-S01", "VORN-S02", "VORN-S03"]
EMPTY = "\\x00" * 12


def preset_list(factory, filler_type):
    entries = [("FLAT        ", 11)] + [(n.ljust(12), 10) for n in factory]
    entries += [("FLAT        ", filler_type)] * (64 - len(entries)) + [(EMPTY, 0)] * 16
    assert len(entries) == 80
    return entries


TQ53 = {"routing_level": 2, "placeholder_seq": (), "hidden_config": {}, "number_max": (8, 8, 8, 4),
        "presets": preset_list(TQ53_FACTORY, 3)}
# The TQ510's advanced tier: the TQ530's advanced one with five differences.
TQ51_ADV = {"routing_level": 13, "placeholder_seq": (),
            "hidden_config": {"Group": (0, 0, 2), "Source": (1, 1, 13), "Trim": (0, 1, 2)},
            "number_max": (4, 8, 8, 8), "presets": preset_list(TQ51_FACTORY, 0)}
TEMPLATES = {
    "DeviceTemplate65": Model(6, gain_meters={(0, 2): (1, 0, 0), (1, 1): (0, 0, 0)}, **TQ53),
    "DeviceTemplate65Adv": Model(6, gain_meters={}, **TQ53),
    "DeviceTemplate64Adv": Model(4, gain_meters={}, **TQ51_ADV),
    # Its own tables: input B's third dyn.gain meter 1, 0, 0; the static-EQ own parameters of
    # outputs 1, 3 and 4 on page 0, register 0; otherwise the advanced tier's values.
    "DeviceTemplate64": Model(4, gain_meters={(1, 2): (1, 0, 0)}, **dict(TQ51_ADV, placeholder_seq=(1, 3, 4))),
}


def static_eq_bands(o, s, page, ch, stage, level):
    """Bands 1 to 5 of a static equaliser on 6b..6b + 5 (the same table on inputs and outputs but
    for level and stage); bands 6 and 7 stay empty slots."""
    for b in range(5):
        q = f"{s}.band[{b}]"
        o.block(q, 1, 1, level, (0, ch, stage, b))
        o.param(f"{q}.Type", page, 6 * b, 1, 1, 1, level, 0, 13, 0)
        o.param(f"{q}.Freq", page, 6 * b + 3, 1, 1, 1, level, 0, 210, 120)
        o.param(f"{q}.Band", page, 6 * b + 2, 1, 1, 1, level, 0, 59, 19)
        o.param(f"{q}.Gain", page, 6 * b + 1, 1, 1, 1, level, 1, 152, 76)
        o.param(f"{q}.Flat", page, 6 * b + 4, 1, 1, 1, level, 0, 1, 1)
        o.param(f"{q}.Slope", page, 6 * b + 5, 1, 1, 1, level, 0, 12, 0)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")


def input_channel(o, n, model):
    """Input n = 1 (A) or 2 (B), under in[n - 1]."""
    p = f"in[{n - 1}]"
    ch = n - 1
    page = lambda k: 0x100 * n + k  # noqa: E731
    o.block(p, 1, 1, 1, (0, ch, 0, 0))
    o.text(f"{p}.name", page(1), 0, 2, "INPUT A     " if n == 1 else "INPUT B     ")
    # level, k 0, stage 0, level 1
    lv = f"{p}.level"
    o.block(lv, 1, 1, 1, (0, ch, 0, 0))
    o.param(f"{lv}.Gain", page(0), 0, 1, 1, 0, 2, 0, 0, 150)
    o.param(f"{lv}.Level", page(0), 1, 1, 1, 1, 2, 0, 180, 150)
    o.param(f"{lv}.Mute", page(0), 2, 1, 1, 1, 1, 0, 1, 0)
    o.param(f"{lv}.Pol", page(0), 3, 1, 1, 1, 2, 0, 1, 0)
    # routing, k 1, stage 1, level 2: the input source, hidden
    o.block(f"{p}.routing", 1, 1, model.routing_level, (0, ch, 1, 0))
    o.param(f"{p}.routing.Routing", page(1), 0, 1, 0, 0, model.routing_level, 0, 0, 0)
    # input meter, k 3, stage 2, level 13
    meter(o, f"{p}.vum", page(3), 0, 13, (0, ch, 2, 0))
    # input compressor, k 11, stage 3, level 2; its meter on 9 to 11 at level 13
    c = f"{p}.comp"
    o.block(c, 1, 1, 2, (0, ch, 3, 0))
    for key, reg, mn, mx, val in (("Atk", 0, 0, 99, 7), ("Rel", 1, 0, 99, 7), ("Limit", 4, 0, 0, 1),
                                  ("Ratio", 2, 0, 14, 14), ("Knee", 3, 0, 2, 0), ("Thresh", 5, 45, 220, 220),
                                  ("Gain", 7, 0, 60, 30), ("Bypass", 8, 0, 0, 1)):
        o.param(f"{c}.{key}", page(11), reg, 1, 1, 1, 2, mn, mx, val)
    meter(o, f"{c}.vum", page(11), 9, 13, (0, ch, 3, 0))
    # graphic equaliser, k 10, stage 4, level 2, 28 bands
    g = f"{p}.geq"
    o.block(g, 1, 1, 2, (0, ch, 4, 0), count=28)
    o.param(f"{g}.Type", page(10), 0, 1, 1, 1, 2, 0, 2, 0)
    o.param(f"{g}.Bypass", page(10), 1, 1, 1, 1, 2, 0, 1, 1)
    o.param(f"{g}.Flat", page(10), 2, 1, 1, 1, 2, 0, 1, 0)
    for b in range(28):
        q = f"{g}.band[{b}]"
        o.block(q, 1, 1, 2, (0, ch, 4, b))
        o.param(f"{q}.Type", page(10), 0, 1, 1, 1, 2, 0, 2, 0)
        o.param(f"{q}.Freq", page(10), 0, 1, 1, 1, 2, 2, 29, b + 2)
        o.param(f"{q}.Gain", page(10), 3 + b, 1, 1, 1, 2, 16, 136, 76)
        o.param(f"{q}.Active", page(10), 0, 1, 1, 1, 2, 0, 1, 1)
    # static equaliser, k 8, stage 4, level 2, 5 bands; bands 6 and 7 default
    s = f"{p}.seq"
    o.block(s, 1, 1, 2, (0, ch, 4, 0), count=5)
    o.param(f"{s}.own1", page(8), 42, 1, 1, 1, 2, 0, 0, 0)
    o.param(f"{s}.own2", page(8), 43, 1, 1, 1, 2, 0, 0, 0)
    static_eq_bands(o, s, page(8), ch, 4, 2)
    # dynamic equaliser, k 9, stage 5, level 2, 3 bands on 17b; meters at level 2, graph band 0
    d = f"{p}.deq"
    o.block(d, 1, 1, 2, (0, ch, 5, 0), count=3)
    o.param(f"{d}.own1", page(9), 51, 1, 1, 1, 2, 0, 0, 0)
    o.param(f"{d}.own2", page(9), 52, 1, 1, 1, 2, 0, 0, 0)
    for b in range(3):
        q = f"{d}.band[{b}]"
        r = 17 * b
        o.block(q, 1, 1, 2, (0, ch, 5, b))
        for key, off, mn, mx, val in (("Type", 0, 0, 3, 0), ("Freq", 3, 0, 210, 120), ("Band", 2, 0, 59, 19),
                                      ("Gain", 1, 1, 151, 76), ("Atk", 4, 0, 99, 7), ("Rel", 5, 0, 99, 7),
                                      ("Thr", 6, 0, 220, 220), ("Inv", 8, 0, 1, 0), ("Side", 7, 0, 1, 0),
                                      ("Byp", 9, 0, 1, 0)):
            o.param(f"{q}.{key}", page(9), r + off, 1, 1, 1, 2, mn, mx, val)
        meter(o, f"{q}.vumA", page(9), r + 11, 2, (0, ch, 5, 0))
        gain = model.gain_meters.get((ch, b), (0, 1, 0))
        meter(o, f"{q}.vumB", page(9), r + 14, 2, (0, ch, 5, 0), gain)
    # delay, k 2, stage 6, level 2
    y = f"{p}.delay"
    o.block(y, 1, 1, 2, (0, ch, 6, 0))
    o.param(f"{y}.Dly", page(2), 0, 4, 1, 1, 2, 0, 28800, 0)
    o.param(f"{y}.DUnit", page(2), 4, 1, 1, 1, 2, 0, 6, 3)
    o.param(f"{y}.Temp", page(2), 5, 1, 1, 1, 3, 0, 90, 50)
    o.param(f"{y}.TUnit", page(2), 6, 1, 1, 1, 2, 0, 2, 0)
    o.param(f"{y}.Hum", page(2), 7, 1, 1, 1, 2, 0, 0, 0)
    o.param(f"{y}.MaxDly", page(2), 8, 4, 1, 1, 2, 0, 0, 0)


def output_channel(o, m, model):
    """Output m = 1..6, under out[m - 1]; pages 0x1000 + 0x100 m + k, graph channel 127 + m."""
    p = f"out[{m - 1}]"
    ch = 127 + m
    page = lambda k: 0x1000 + 0x100 * m + k  # noqa: E731
    o.block(p, 1, 1, 1, (0, ch, 0, 0))
    o.text(f"{p}.name", page(1), 0, 3, f"OUTPUT {m}    ")
    # routing, k 1, stage 0, level 3: input A on odd outputs, input B on even ones
    o.block(f"{p}.routing", 1, 1, 3, (0, ch, 0, 0))
    o.param(f"{p}.routing.Routing", page(1), 0, 1, 1, 1, 3, 0, 0, 0 if m % 2 else 1)
    # delay, k 2, stage 0, level 3
    y = f"{p}.delay"
    o.block(y, 1, 1, 3, (0, ch, 0, 0))
    for key, reg, size, mx, val in (("Dly", 0, 4, 28800, 0), ("DUnit", 4, 1, 6, 2), ("Temp", 5, 1, 90, 50),
                                    ("TUnit", 6, 1, 2, 0), ("Hum", 7, 1, 0, 0), ("MaxDly", 8, 4, 0, 0)):
        o.param(f"{y}.{key}", page(2), reg, size, 1, 1, 3, 0, mx, val)
    # crossover, k 7, stage 1, level 3; own parameters on page 0 register 0; cells on 3c..3c + 2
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
    # static equaliser, k 8, stage 2, level 3, 5 bands, own parameters on 42 and 43 (or placeholders)
    s = f"{p}.seq"
    o.block(s, 1, 1, 3, (0, ch, 2, 0), count=5)
    if m in model.placeholder_seq:
        o.param(f"{s}.own1", 0, 0, 1, 1, 1, 3, 0, 0, 0)
        o.param(f"{s}.own2", 0, 0, 1, 1, 1, 3, 0, 0, 0)
    else:
        o.param(f"{s}.own1", page(8), 42, 1, 1, 1, 3, 0, 0, 0)
        o.param(f"{s}.own2", page(8), 43, 1, 1, 1, 3, 0, 0, 0)
    static_eq_bands(o, s, page(8), ch, 2, 3)
    # level, k 0, stage 4, block level 1
    lv = f"{p}.level"
    o.block(lv, 1, 1, 1, (0, ch, 4, 0))
    o.param(f"{lv}.Gain", page(0), 0, 1, 1, 1, 3, 0, 225, 150)
    o.param(f"{lv}.Level", page(0), 1, 1, 1, 1, 2, 0, 60, 30)
    o.param(f"{lv}.Mute", page(0), 2, 1, 1, 1, 1, 0, 1, 0)
    o.param(f"{lv}.Pol", page(0), 3, 1, 1, 1, 3, 0, 1, 0)
    # output meter, k 3, stage 3, level 13
    meter(o, f"{p}.vum", page(3), 0, 13, (0, ch, 3, 0))
    # compressor, k 6, stage 5, level 3; Atk spare 100; meter on 7..9 at level 13
    c = f"{p}.comp"
    o.block(c, 1, 1, 3, (0, ch, 5, 0))
    for key, reg, mn, mx, val in (("Atk", 0, 0, 99, 7), ("Rel", 1, 0, 99, 7), ("Ratio", 2, 0, 14, 14),
                                  ("MaxThresh", 4, 45, 220, 220), ("Thresh", 5, 0, 45, 45),
                                  ("Limiter", 3, 0, 0, 1), ("ThreshUnit", 6, 0, 0, 0)):
        o.param(f"{c}.{key}", page(6), reg, 1, 1, 1, 3, mn, mx, val, spare=100 if key == "Atk" else 0)
    meter(o, f"{c}.vum", page(6), 7, 13, (0, ch, 5, 0))


# Configuration, page 1, in constructor order: (key, register, size, shown, editable, level, max, default).
CONFIG = [("DevType", 24, 1, 1, 1, 13, 0, 0), ("Release", 25, 1, 1, 1, 13, 0, 10), ("Group", 26, 1, 1, 1, 2, 0, 0),
          ("Zone", 27, 1, 0, 0, 2, 0, 0), ("Lock", 28, 1, 1, 1, 13, 0, 0), ("Access", 29, 1, 1, 1, 13, 0, 0),
          ("Set49", 49, 1, 1, 1, 13, 0, 1), ("Set50", 50, 1, 1, 1, 2, 0, 1), ("Source", 32, 1, 1, 1, 2, 0, 0),
          ("Set33", 33, 1, 1, 1, 13, 0, 0), ("Set39", 39, 1, 1, 1, 13, 0, 0), ("Set40", 40, 1, 1, 1, 13, 0, 0),
          ("Temp", 41, 1, 1, 1, 2, 90, 50), ("TempUnit", 42, 1, 1, 1, 2, 1, 0), ("Trim", 43, 1, 1, 1, 2, 0, 12),
          ("Set52", 52, 1, 1, 1, 2, 0, 0), ("Set44", 44, 1, 1, 1, 2, 0, 0), ("Set51", 51, 1, 1, 1, 2, 0, 0),
          ("Preset", 45, 2, 1, 1, 2, 0, 0), ("UserPreset", 47, 2, 1, 1, 2, 0, 0), ("NodeId", 48, 1, 1, 1, 2, 0, 0)]


def config(o, model):
    o.block("config", 1, 1, 2, (0, 256, 0, 0))
    o.text("config.name", 1, 0, 2, "VIRTUAL     ")
    o.text("config.pwd", 1, 12, 2, None)
    for key, reg, size, show, edit, level, mx, val in CONFIG:
        show, edit, level = model.hidden_config.get(key, (show, edit, level))
        o.param(f"config.{key}", 1, reg, size, show, edit, level, 0, mx, val)


def presets(o, model):
    o.other("presets", "factory=0 user=80 current=0")
    for i, (name, typ) in enumerate(model.presets):
        o.other(f"presets.entry[{i}]", f'name="{name}" state=0 type={typ}')


def ganging(o, p, page, level, kind, enable, masks):
    o.block(p, 1, 1, level, (0, 257, 0, 0))
    o.param(f"{p}.Kind", page, 0, 1, 1, 1, level, 0, 8, kind)
    o.param(f"{p}.Enable", page, 1, 1, 1, 1, level, 0, 8, enable)
    for c in range(8):
        o.param(f"{p}.mask[{c}]", page, 2 + c, 1, 1, 1, level, 0, 1, masks[c])


GANGINGS = {"in": (0xFA0E, 2, 0, 1, [1, 2, 0, 0, 0, 0, 0, 0]),
            "out": (0xFA0F, 3, 1, 1, [1, 2, 4, 8, 16, 32, 64, 128]),
            "ref": (0xFA0F, 3, 1, 0, [255] * 8)}


def utility(o, model):
    o.block("util", 1, 1, 1, (0, 256, 0, 0))
    # analyser, 0xFA0C, level 1, stage 1, 31 lines
    r = "util.rta"
    o.block(r, 1, 1, 1, (0, 257, 1, 0), count=31)
    o.param(f"{r}.Select", 0xFA0C, 0, 1, 1, 1, 1, 0, 2, 0)
    o.param(f"{r}.MicGain", 0xFA0C, 1, 1, 1, 1, 1, 0, 60, 2)
    o.param(f"{r}.Flag", 0xFA0C, 2, 1, 1, 1, 1, 0, 1, 0)
    for line in range(31):
        q = f"{r}.line[{line}]"
        o.block(q, 1, 1, 1, (0, 257, 1, line))
        o.param(f"{q}.Freq", 0xFA0C, 3 + line, 1, 1, 1, 1, 0, 30, line)
        o.param(f"{q}.Level", 0xFA0C, 34 + line, 1, 1, 1, 1, 0, 31, 0)
    # schedule, 0xFA0D, level 3: activation on 0, the six others on 1
    a = "util.ase"
    o.block(a, 1, 1, 3, (0, 257, 0, 0))
    for key, reg, mx in (("On", 0, 8), ("Program", 1, 1), ("Hour", 1, 8), ("Minute", 1, 1), ("Day", 1, 8),
                         ("Month", 1, 1), ("Year", 1, 1)):
        o.param(f"{a}.{key}", 0xFA0D, reg, 1, 1, 1, 3, 0, mx, 0)
    for k in range(4):
        q = f"{a}.scene[{k}]"
        o.block(q, 1, 1, 3, (0, 257, 0, 0))
        o.text(f"{q}.name", 0, 0, 3, "Program     ")
        o.param(f"{q}.Number", 0xFA0D, 0, 1, 1, 1, 3, 0, model.number_max[k], k)
        o.param(f"{q}.Active", 0xFA0D, 0, 1, 1, 1, 3, 0, 1, 1 if k == 0 else 0)
        for e in range(16):
            ev = f"{q}.entry[{e}]"
            o.block(ev, 1, 1, 3, (0, 257, 2, 0))
            o.other(f"{ev}.number", f"value={e}")
            for key, mx in (("Day", 8), ("Hour", 23), ("Minute", 59), ("Channel", 0), ("Param", 0), ("Value", 0),
                            ("Enable", 0)):
                o.param(f"{ev}.{key}", 0xFA0D, 0, 1, 1, 1, 3, 0, mx, 0)
    # mutes, level 1: parameter 0 max 8 (0 / 1), switches 1..8 max 1
    for n, page, first in ((1, 0xFA10, 0), (2, 0xFA11, 1)):
        q = f"util.mute{n}"
        o.block(q, 1, 1, 1, (0, 257, 0, 0))
        o.param(f"{q}.sw[0]", page, 0, 1, 1, 1, 1, 0, 8, first)
        for i in range(1, 9):
            o.param(f"{q}.sw[{i}]", page, i, 1, 1, 1, 1, 0, 1, 0)
    ganging(o, "util.gang.in", *GANGINGS["in"])
    ganging(o, "util.gang.out", *GANGINGS["out"])


def template(model):
    o = Out()
    o.other("device", f"virt=1 inputs=2 outputs={model.outputs}")
    config(o, model)
    presets(o, model)
    utility(o, model)
    o.text("preset.name", 2, 0, 2, "------------")
    o.param("preset.state", 2, 12, 1, 1, 1, 3, 0, 0, 0)
    o.param("preset.type", 2, 13, 1, 1, 1, 9, 0, 0, 3)
    input_channel(o, 1, model)
    input_channel(o, 2, model)
    for m in range(1, 7):
        if m <= model.outputs:
            output_channel(o, m, model)
        else:
            empty_output(o, f"out[{m - 1}]", named=True)
    for key in ("in", "out", "ref"):
        ganging(o, f"gang.{key}", *GANGINGS[key])
    return "\n".join(o.lines) + "\n"


def dumps():
    return {name: template(model) for name, model in TEMPLATES.items()}
