"""Expected dumps of the processor templates of type 65, typed in from the documented tables.
So far: the two input channels, in[0] (input A) and in[1] (input B), of both tiers."""
from dumplines import Out, empty_pareq

NAMES = ["DeviceTemplate65", "DeviceTemplate65Adv"]

# Gain meter defaults (reading, second, third) of the input dynamic equalisers that are not
# 0, 1, 0: only in the normal tier. (input, band) -> defaults.
NORMAL_GAIN_METERS = {(0, 2): (1, 0, 0), (1, 1): (0, 0, 0)}


def meter(o, p, page, first, level, graph, defaults=(0, 1, 0)):
    o.block(p, 1, 1, level, graph)
    for i in range(3):
        o.param(f"{p}.v{i + 1}", page, first + i, 1, 1, 1, level, 0, 0, defaults[i])


def input_channel(o, n, adv):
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
    o.block(f"{p}.routing", 1, 1, 2, (0, ch, 1, 0))
    o.param(f"{p}.routing.Routing", page(1), 0, 1, 0, 0, 2, 0, 0, 0)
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
    for b in range(5):
        q = f"{s}.band[{b}]"
        o.block(q, 1, 1, 2, (0, ch, 4, b))
        o.param(f"{q}.Type", page(8), 6 * b, 1, 1, 1, 2, 0, 13, 0)
        o.param(f"{q}.Freq", page(8), 6 * b + 3, 1, 1, 1, 2, 0, 210, 120)
        o.param(f"{q}.Band", page(8), 6 * b + 2, 1, 1, 1, 2, 0, 59, 19)
        o.param(f"{q}.Gain", page(8), 6 * b + 1, 1, 1, 1, 2, 1, 152, 76)
        o.param(f"{q}.Flat", page(8), 6 * b + 4, 1, 1, 1, 2, 0, 1, 1)
        o.param(f"{q}.Slope", page(8), 6 * b + 5, 1, 1, 1, 2, 0, 12, 0)
    for b in (5, 6):
        empty_pareq(o, f"{s}.band[{b}]")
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
        gain = (0, 1, 0) if adv else NORMAL_GAIN_METERS.get((ch, b), (0, 1, 0))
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


def template(index):
    adv = index == 1
    o = Out()
    input_channel(o, 1, adv)
    input_channel(o, 2, adv)
    return "\n".join(o.lines) + "\n"


def dumps():
    return {name: template(i) for i, name in enumerate(NAMES)}
