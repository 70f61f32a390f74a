#!/usr/bin/env python3
"""Turns the satellite template tables (maps/data/*.tbl) into C++ tables.

    gen_maps.py [--data DIR] [--out DIR]
    gen_maps.py --check     regenerate into a temporary folder and compare with maps/generated

Writes vorn_tables.h and vorn_tables.cpp into the output folder (default maps/generated).
Every value is resolved here except what depends on a band index (registers kb + n and
the band graph records), which the builder computes per band kind. Cells marked `*` must be
given to every template by a difference table; anything unresolved is an error.
"""
import argparse
import os
import re
import sys

TEMPLATES = ["DeviceTemplate00", "DeviceTemplate00Adv", "DeviceTemplate01", "DeviceTemplate01Adv",
             "DeviceTemplate02", "DeviceTemplate02Adv", "DeviceTemplate03", "DeviceTemplate03Adv"]
MODELS = ["VORN-P01", "VORN-P02", "VORN-P03", "VORN-P05"]
STAR = None  # placeholder of a `*` cell until a difference table fills it


class TableError(Exception):
    pass


def read_tables(path):
    """Sections of one file: name -> (header, rows); each row a list of stripped cells."""
    sections = {}
    order = []
    cur = None
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            m = re.fullmatch(r"\[(.+)\]", line.strip())
            if m:
                cur = m.group(1)
                if cur in sections:
                    raise TableError(f"{path}:{lineno}: section [{cur}] twice")
                sections[cur] = (None, [])
                order.append(cur)
                continue
            if cur is None:
                raise TableError(f"{path}:{lineno}: row outside a section")
            cells = [c.strip() for c in line.split("|")]
            header, rows = sections[cur]
            if header is None:
                sections[cur] = (cells, rows)
            else:
                if len(cells) != len(header):
                    raise TableError(f"{path}:{lineno}: {len(cells)} cells, header has {len(header)}")
                rows.append((lineno, cells))
    return sections


def num(cell, where):
    cell = re.sub(r"\s*\(.*\)$", "", cell.strip())  # "19 (0.198 ms)": the meaning in brackets
    try:
        return int(cell, 0)
    except ValueError:
        raise TableError(f"{where}: not a number: {cell!r}")


def flag(cell, where):
    c = cell.strip()
    if c in ("yes", "1"):
        return 1
    if c in ("no", "0"):
        return 0
    raise TableError(f"{where}: not a flag: {cell!r}")


def per_output(cell, conv, where, outputs):
    """A cell of an output table: 'a/b' gives each output its own value."""
    parts = [p.strip() for p in cell.split("/")] if outputs == 2 else [cell]
    if len(parts) == 1:
        parts = parts * outputs
    if len(parts) != outputs:
        raise TableError(f"{where}: expected {outputs} values in {cell!r}")
    return [STAR if p == "*" else conv(p, where) for p in parts]


def register(cell, where):
    """'n' -> (0, n); 'kb' -> (k, 0); 'kb + n' -> (k, n); 'a to b' -> (0, a)."""
    c = cell.replace(" ", "")
    m = re.fullmatch(r"(\d+)b(?:\+(\d+))?", c)
    if m:
        return int(m.group(1)), int(m.group(2) or 0)
    m = re.fullmatch(r"(\d+)to(\d+)", c)
    if m:
        return 0, int(m.group(1))
    return 0, num(cell, where)


NAME_KEYS = {
    "first own parameter": "own1", "second own parameter": "own2",
    "own parameter 1": "own1", "own parameter 2": "own2",
    "device name": "name", "device password": "pwd",
    "device type": "DevType", "firmware release": "Release", "group": "Group", "zone": "Zone",
    "lock": "Lock", "access level": "Access", "average power protection": "AvgPower",
    "amplifier temperature": "AmpTemp", "temperature overload": "TempOverload",
    "supply voltage": "Supply", "temperature": "Temp", "temperature unit": "TempUnit",
    "current preset": "Preset", "user preset flag": "UserPreset", "node id": "NodeId",
    "preset name": "name", "preset state": "state", "preset type": "type",
}


def name_keys(name, where):
    """Keys (paths below the block) of the parameters one table row stands for."""
    low = name.lower()
    if low in NAME_KEYS:
        return [NAME_KEYS[low]]
    m = re.fullmatch(r"device setting (\d+)", low)
    if m:
        return ["Set" + m.group(1)]
    m = re.fullmatch(r"(compressor )?meter value (\d)", low)
    if m:
        return [("vum." if m.group(1) else "") + "v" + m.group(2)]
    m = re.fullmatch(r"band meter ([ab]) values 1, 2, 3", low)
    if m:
        return [f"vum{m.group(1).upper()}.v{i}" for i in (1, 2, 3)]
    m = re.fullmatch(r"(\w+), output ([12])", name)
    if m:
        return [f"{m.group(1)}[{int(m.group(2)) - 1}]"]
    if re.fullmatch(r"[A-Za-z]+", name):
        return [name]
    raise TableError(f"{where}: no key for parameter {name!r}")


class Param:
    def __init__(self, key, page, reg_mul, reg_off, size, show, edit, level, mn, mx, default, text=None):
        self.key, self.page, self.reg_mul, self.reg_off, self.size = key, page, reg_mul, reg_off, size
        self.show, self.edit, self.level, self.min, self.max = show, edit, level, mn, mx
        self.default, self.text, self.spare = default, text, 0


PARAM_HEADER = ["Parameter", "Register", "Size", "Shown", "Editable", "Level", "Min", "Max", "Default"]


def param_rows(path, sections, name, page, outputs, block_level=None):
    """One parameter table -> per output, the list of Params (one or more per row)."""
    header, rows = sections[name]
    if header != PARAM_HEADER:
        raise TableError(f"{path}: [{name}] header {header}")
    result = [[] for _ in range(outputs)]
    for lineno, cells in rows:
        where = f"{path}:{lineno}"
        keys = name_keys(cells[0], where)
        pg = page
        m = re.fullmatch(r"page (\w+), register (\d+)", cells[1])
        if m:
            pg = [0] * outputs if m.group(1) == "0" else page
            regs = [(0, int(m.group(2)))]
        else:
            regs = [register(r, where) for r in cells[1].split(",")]
        if len(regs) != len(keys):
            raise TableError(f"{where}: {len(keys)} parameters, {len(regs)} registers")
        size = num(cells[2], where)
        show = per_output(cells[3], flag, where, outputs)
        edit = per_output(cells[4], flag, where, outputs)
        if cells[5] == "L":
            level = block_level
        else:
            level = per_output(cells[5], num, where, outputs)
        mn = per_output(cells[6], num, where, outputs)
        mx = per_output(cells[7], num, where, outputs)
        text = None
        if cells[8].startswith('"'):
            text = cells[8][1:-1]
            if len(text) != 12:
                raise TableError(f"{where}: a name has 12 characters")
            default = [0] * outputs
        else:
            default = per_output(cells[8], num, where, outputs)
        for o in range(outputs):
            for key, (mul, off) in zip(keys, regs):
                result[o].append(Param(key, pg[o], mul, off, size, show[o], edit[o], level[o],
                                       mn[o], mx[o], default[o], text))
    return result


def graph_tuple(cell, where):
    vals = [v.strip() for v in cell.strip("()").split(",")]
    return vals


# ---- input chain ------------------------------------------------------------------------

IN_SECTIONS = [  # (table section, C++ id, block row of [blocks])
    ("level", "Level", "level"), ("routing", "Routing", "routing"), ("input meter", "Meter", "input meter"),
    ("compressor", "Comp", "compressor"), ("static equaliser", "Seq", "static equaliser"),
    ("static-EQ band b", "SeqBand", "static-EQ band b"), ("dynamic equaliser", "Deq", "dynamic equaliser"),
    ("dynamic-EQ band b", "DeqBand", "dynamic-EQ band b"), ("delay", "Delay", "delay"),
]
IN_BLOCK_IDS = {"level": "Level", "routing": "Routing", "input meter": "Meter", "compressor": "Comp",
                "compressor meter": "CompMeter", "static equaliser": "Seq", "static-EQ band b": "SeqBand",
                "dynamic equaliser": "Deq", "dynamic-EQ band b": "DeqBand", "band meter A or B": "DeqMeter",
                "delay": "Delay"}


class Block:
    def __init__(self, cid, channel, stage, band, show, edit, level):
        self.cid, self.channel, self.stage, self.band = cid, channel, stage, band
        self.show, self.edit, self.level = show, edit, level


def input_chain(path):
    s = read_tables(path)
    header, rows = s["blocks"]
    blocks, pages = {}, {}
    for lineno, c in rows:
        where = f"{path}:{lineno}"
        cid = IN_BLOCK_IDS[c[0]]
        band = 0 if c[4] == "b" else num(c[4], where)  # a band's own row: the builder sets b
        blocks[cid] = Block(cid, 0, num(c[3], where), band, flag(c[5], where), flag(c[6], where), num(c[7], where))
        pages[c[0]] = num(c[2], where)
    params = {}
    for sec, cid, blockname in IN_SECTIONS:
        params[cid] = param_rows(path, s, sec, [pages[blockname]], 1)[0]
    bands = {}
    for sec, cid in (("static-EQ bands", "SeqBands"), ("dynamic-EQ bands", "DeqBands")):
        header, rows = s[sec]
        out = []
        for lineno, c in rows:
            where = f"{path}:{lineno}"
            b = num(c[1], where)
            lo, hi = [num(x, where) for x in c[2].split("to")]
            g = [num(x, where) for x in graph_tuple(c[3], where)]
            mg = [num(x, where) for x in graph_tuple(c[4], where)] if len(c) > 4 else g
            out.append((b, lo, hi, g, mg))
        bands[cid] = out
    return blocks, params, bands


# ---- outputs ----------------------------------------------------------------------------

OUT_PAGE = lambda m, kind: 0x1000 + 0x100 * m + kind  # noqa: E731

OF_BLOCK_IDS = {"Crossover cell 1": "XovCell1", "Crossover cell 2": "XovCell2", "Crossover": "Xover",
                "EQ band n": "SeqBand", "Static equaliser": "Seq"}
OF_SECTIONS = [("crossover cell", "XovCell", 7), ("crossover", "Xover", 7), ("eq band", "SeqBand", 8),
               ("static equaliser", "Seq", 8)]
OD_BLOCK_IDS = {"routing": "Routing", "delay": "Delay", "output meter": "Meter", "level": "Level",
                "compressor": "Comp", "compressor meter": "CompMeter"}
OD_SECTIONS = [("routing", "Routing"), ("delay", "Delay"), ("output meter", "Meter"), ("level", "Level"),
               ("compressor", "Comp"), ("compressor meter", "CompMeter")]
# Path of each output table below out[m], and the band indices it stands for.
OUT_PATHS = {"XovCell": ("xover.cell[{b}]", 2), "Xover": ("xover", 1), "SeqBand": ("seq.band[{b}]", 5),
             "Seq": ("seq", 1), "Routing": ("routing", 1), "Delay": ("delay", 1), "Meter": ("vum", 1),
             "Level": ("level", 1), "Comp": ("comp", 1), "CompMeter": ("comp.vum", 1)}


def output_filters(path):
    s = read_tables(path)
    header, rows = s["blocks"]
    blocks = {}
    for lineno, c in rows:
        where = f"{path}:{lineno}"
        cid = OF_BLOCK_IDS[c[0]]
        g = graph_tuple(c[3], where)
        stage = num(g[1], where)
        band = 0 if g[2] == "n-1" else num(g[2], where)
        levels = per_output(c[6], num, where, 2)
        blocks[cid] = [Block(cid, 128 + o, stage, band, flag(c[4], where), flag(c[5], where), levels[o])
                       for o in range(2)]
    params = {}
    for sec, cid, kind in OF_SECTIONS:
        params[cid] = param_rows(path, s, sec, [OUT_PAGE(1, kind), OUT_PAGE(2, kind)], 2,
                                 block_level=["L", "L"])
    return s, blocks, params


def output_dynamics(path):
    s = read_tables(path)
    header, rows = s["blocks"]
    blocks, kinds = {}, {}
    for lineno, c in rows:
        where = f"{path}:{lineno}"
        cid = OD_BLOCK_IDS[c[0]]
        kinds[cid] = num(c[2], where)
        blocks[cid] = [Block(cid, 128 + o, num(c[6], where), 0, flag(c[3], where), flag(c[4], where),
                             num(c[5], where)) for o in range(2)]
    params = {}
    for sec, cid in OD_SECTIONS:
        k = kinds[cid]
        params[cid] = param_rows(path, s, sec, [OUT_PAGE(1, k), OUT_PAGE(2, k)], 2)
    header, rows = s["spares"]
    for lineno, c in rows:
        where = f"{path}:{lineno}"
        blockname, key = c[0].rsplit(" ", 1)
        cid = OD_BLOCK_IDS[blockname]
        hit = [p for o in range(2) for p in params[cid][o] if p.key == key]
        if len(hit) != 2:
            raise TableError(f"{where}: no parameter {c[0]!r}")
        for p in hit:
            p.spare = num(c[1], where)
    return s, blocks, params


# ---- device-wide blocks -----------------------------------------------------------------

def device_blocks(path):
    s = read_tables(path)
    tmpl = {c[0]: num(c[1], f"{path}:{ln}") for ln, c in s["template"][1]}
    chans = {}
    for lineno, c in s["channels"][1]:
        where = f"{path}:{lineno}"
        lim = [num(x, where) for x in c[1].split(",")]
        g = [num(x, where) for x in c[2].split(",")]
        chans[c[0]] = (lim, g)
    config = param_rows(path, s, "configuration", [1], 1)[0]
    current = param_rows(path, s, "current preset", [2], 1)[0]
    pwr = param_rows(path, s, "power protection", [3], 1)[0]
    table = {c[0]: num(c[1], f"{path}:{ln}") for ln, c in s["preset table"][1]}
    entries = []
    for lineno, c in s["preset entries"][1]:
        where = f"{path}:{lineno}"
        rng = [num(x, where) for x in c[0].split("to")]
        name = c[1][1:-1]
        if len(name) != 12:
            raise TableError(f"{where}: a preset name has 12 characters")
        entries.append((rng[0], rng[-1], name, num(c[2], where), num(c[3], where)))
    covered = sorted(i for lo, hi, *_ in entries for i in range(lo, hi + 1))
    if covered != list(range(32)):
        raise TableError(f"{path}: preset entries must cover 0 to 31 once")
    return s, tmpl, chans, config, current, pwr, table, entries


# ---- difference tables -> per-template overrides ------------------------------------------

def template_overrides(of, od, dv):
    """Per template: list of (path, field, value, source)."""
    ov = {t: [] for t in TEMPLATES}
    of_s, of_blocks, of_params = of
    od_s, od_blocks, od_params = od
    dv_s = dv[0]
    ofile, dfile, vfile = "output_filters.tbl", "output_dynamics.tbl", "device_blocks.tbl"

    def add_models(models, path, field, value, src):
        for t in TEMPLATES:
            if MODELS[TEMPLATES.index(t) // 2] in models:
                ov[t].append((path, field, value, src))

    # Crossover and equaliser defaults per model.
    for m in (1, 2):
        sec = f"defaults output {m}"
        header, rows = of_s[sec]
        keys = None
        for lineno, c in rows:
            where = f"{ofile}:{lineno}"
            mm = re.fullmatch(r"(Cell|Band) (\d)(?: \((.*)\))?", c[0])
            if not mm:
                raise TableError(f"{where}: block {c[0]!r}")
            if mm.group(3):
                keys = [k.strip() for k in mm.group(3).split(",")]
            idx = int(mm.group(2)) - 1
            prefix = f"out[{m - 1}].xover.cell[{idx}]" if mm.group(1) == "Cell" else f"out[{m - 1}].seq.band[{idx}]"
            for col, model in enumerate(header[1:], 1):
                vals = [num(v, where) for v in c[col].split(",")]
                if len(vals) != len(keys):
                    raise TableError(f"{where}: {len(vals)} values for {keys}")
                for k, v in zip(keys, vals):
                    add_models([model], f"{prefix}.{k}", "value", v, f"{ofile}:{lineno}")
    # Output 1 cell 1 Freq limits.
    header, rows = of_s["cell 1 freq limits"]
    path = "out[0].xover.cell[0].Freq"
    for lineno, c in rows:
        where = f"{ofile}:{lineno}"
        for col, model in enumerate(header[1:], 1):
            mi = MODELS.index(model)
            if c[0].startswith("default"):
                for t in TEMPLATES[2 * mi:2 * mi + 2]:
                    ov[t].append((path, "value", num(c[col], where), where))
            else:
                lo, hi = [num(x, where) for x in c[col].split("to")]
                t = TEMPLATES[2 * mi + (1 if c[0] == "Adv" else 0)]
                ov[t] += [(path, "min", lo, where), (path, "max", hi, where)]
    header, rows = of_s["own parameter values"]
    for lineno, c in rows:
        where = f"{ofile}:{lineno}"
        mm = re.fullmatch(r"output (\d) crossover own parameter (\d)", c[0])
        if not mm or c[1] not in TEMPLATES:
            raise TableError(f"{where}: {c[0]!r} / {c[1]!r}")
        ov[c[1]].append((f"out[{int(mm.group(1)) - 1}].xover.own{mm.group(2)}", "value", num(c[2], where), where))
    # Output dynamics: one column per template.
    header, rows = od_s["template differences"]
    cols = [TEMPLATES[2 * MODELS.index(h.replace(" Adv", "")) + (1 if h.endswith("Adv") else 0)] for h in header[1:]]
    for lineno, c in rows:
        where = f"{dfile}:{lineno}"
        mm = re.fullmatch(r"output (\d) (\w+)", c[0])
        if not mm:
            raise TableError(f"{where}: {c[0]!r}")
        o, key = int(mm.group(1)) - 1, mm.group(2)
        owner = [cid for cid, per in od_params.items() if any(p.key == key for p in per[o])]
        if len(owner) != 1:
            raise TableError(f"{where}: parameter {key!r} not in exactly one block")
        p = f"out[{o}].{OUT_PATHS[owner[0]][0]}.{key}"
        for col, t in enumerate(cols, 1):
            ov[t].append((p, "value", num(c[col], where), where))
    # Device-wide blocks: two column groups of templates.
    header, rows = dv_s["template differences"]
    groups = [[t.strip() for t in h.split(",")] for h in header[1:]]
    for lineno, c in rows:
        where = f"{vfile}:{lineno}"
        mm = re.fullmatch(r"power-protection (\w+), output (\d).*", c[0])
        if not mm:
            raise TableError(f"{where}: {c[0]!r}")
        p = f"pwr.{mm.group(1)}[{int(mm.group(2)) - 1}]"
        for col, grp in enumerate(groups, 1):
            for t in grp:
                if t not in TEMPLATES:
                    raise TableError(f"{where}: template {t!r}")
                ov[t].append((p, "value", num(c[col], where), where))
    return ov


def check_stars(ov, of_params, od_params, pwr):
    """Every `*` default must get a value in every template. Two tables may state the same
    value (cell 1's Freq default stands in two); different values are an error. Drops repeats."""
    stars = []
    for table in (of_params, od_params):
        for cid, per in table.items():
            base, count = OUT_PATHS[cid]
            for o in range(2):
                for p in per[o]:
                    if p.default is STAR:
                        for b in range(count):
                            stars.append(f"out[{o}].{base.format(b=b)}.{p.key}")
    stars += [f"pwr.{p.key}" for p in pwr if p.default is STAR]
    for t, lst in ov.items():
        seen = {}
        kept = []
        for path, field, value, src in lst:
            if (path, field) in seen:
                if seen[(path, field)] != value:
                    raise TableError(f"{src}: {t} {path} {field} given twice with different values")
                continue
            seen[(path, field)] = value
            kept.append((path, field, value, src))
        lst[:] = kept
        missing = [s for s in stars if (s, "value") not in seen]
        if missing:
            raise TableError(f"{t}: no value for {missing[:4]}")


# ---- emission ---------------------------------------------------------------------------

def c_str(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def c_param(p):
    d = 0 if p.default is STAR else p.default
    return (f"{{{c_str(p.key)}, 0x{p.page:04x}, {p.reg_mul}, {p.reg_off}, {p.size}, {p.show}, {p.edit}, "
            f"{p.level}, {p.min}, {p.max}, {d}, {p.spare}, {c_str(p.text) if p.text else 'nullptr'}}}")


def c_block(b):
    return f"{{{c_str(b.cid)}, {b.channel}, {b.stage}, {b.band}, {b.show}, {b.edit}, {b.level}}}"


def generate(data_dir):
    blocks_in, params_in, bands_in = input_chain(os.path.join(data_dir, "input_chain.tbl"))
    of = output_filters(os.path.join(data_dir, "output_filters.tbl"))
    od = output_dynamics(os.path.join(data_dir, "output_dynamics.tbl"))
    dv = device_blocks(os.path.join(data_dir, "device_blocks.tbl"))
    # A cell's parameters carry its level: cell 1 and cell 2 share the parameter table.
    of_s, of_blocks, of_params = of
    for o in range(2):
        for p in of_params["XovCell"][o]:
            if p.level == "L":
                p.level = -1  # the builder takes the level of the cell it builds
    ov = template_overrides(of, od, dv)
    _, tmpl, chans, config, current, pwr, ptable, entries = dv
    check_stars(ov, of_params, od[2], pwr)

    h, c = [], []
    h.append("// Generated by tools/gen_maps.py from maps/data/*.tbl. Do not edit.")
    h.append("#pragma once")
    h.append("#include <cstdint>")
    h.append('#include "maps/vorn_rows.h"')
    h.append("")
    h.append("namespace vorn_tables {")
    c.append("// Generated by tools/gen_maps.py from maps/data/*.tbl. Do not edit.")
    c.append('#include "maps/generated/vorn_tables.h"')
    c.append("")
    c.append("namespace vorn_tables {")

    def emit_params(name, lst):
        h.append(f"constexpr int k{name}Count = {len(lst)};")
        h.append(f"extern const ParamRow k{name}[{len(lst)}];")
        c.append(f"const ParamRow k{name}[{len(lst)}] = {{")
        c.extend(f"    {c_param(p)}," for p in lst)
        c.append("};")

    def emit_params2(name, per):
        n = len(per[0])
        h.append(f"constexpr int k{name}Count = {n};")
        h.append(f"extern const ParamRow k{name}[2][{n}];")
        c.append(f"const ParamRow k{name}[2][{n}] = {{")
        for o in range(2):
            c.append("    {")
            c.extend(f"        {c_param(p)}," for p in per[o])
            c.append("    },")
        c.append("};")

    h.append("// Input chain.")
    for cid, b in blocks_in.items():
        h.append(f"extern const BlockRow kIn{cid}Block;")
        c.append(f"const BlockRow kIn{cid}Block = {c_block(b)};")
    for cid, lst in params_in.items():
        emit_params(f"In{cid}", lst)
    for cid, lst in bands_in.items():
        h.append(f"constexpr int kIn{cid}Count = {len(lst)};")
        h.append(f"extern const BandRow kIn{cid}[{len(lst)}];")
        c.append(f"const BandRow kIn{cid}[{len(lst)}] = {{")
        for b, lo, hi, g, mg in lst:
            c.append(f"    {{{b}, {lo}, {hi}, {{{', '.join(map(str, g))}}}, {{{', '.join(map(str, mg))}}}}},")
        c.append("};")

    h.append("// Outputs, [output 1, output 2].")
    for cid, per in list(of_blocks.items()) + list(od[1].items()):
        h.append(f"extern const BlockRow kOut{cid}Block[2];")
        c.append(f"const BlockRow kOut{cid}Block[2] = {{{c_block(per[0])}, {c_block(per[1])}}};")
    for cid in ("XovCell", "Xover", "SeqBand", "Seq"):
        emit_params2(f"Out{cid}", of_params[cid])
    for cid, per in od[2].items():
        emit_params2(f"Out{cid}", per)

    h.append("// Device-wide blocks.")
    h.append(f"constexpr uint8_t kVirtualFlag = {tmpl['virtual-device flag']};")
    h.append(f"constexpr int32_t kInputCount = {tmpl['input count']};")
    h.append(f"constexpr int32_t kOutputCount = {tmpl['output count']};")
    ids = {"input": "InputChannel", "output 1": "Output1Channel", "output 2": "Output2Channel",
           "configuration": "Config", "power protection": "Pwr"}
    for name, (lim, g) in chans.items():
        h.append(f"extern const HeadRow k{ids[name]}Head;")
        c.append(f"const HeadRow k{ids[name]}Head = {{{{{', '.join(map(str, lim))}}}, {{{', '.join(map(str, g))}}}}};")
    emit_params("Config", config)
    emit_params("CurrentPreset", current)
    emit_params("Pwr", pwr)
    h.append(f"constexpr int32_t kFactoryCount = {ptable['factory count']};")
    h.append(f"constexpr int32_t kUserCount = {ptable['user count']};")
    h.append(f"constexpr int32_t kCurrentIndex = {ptable['current index']};")
    h.append(f"extern const PresetRow kPresetEntries[{len(entries)}];")
    h.append(f"constexpr int kPresetEntriesCount = {len(entries)};")
    c.append(f"const PresetRow kPresetEntries[{len(entries)}] = {{")
    for lo, hi, name, state, typ in entries:
        c.append(f"    {{{lo}, {hi}, {c_str(name)}, {state}, {typ}}},")
    c.append("};")

    h.append("// Differences of each template from the common tables.")
    h.append("extern const TemplateRow kTemplateRows[8];")
    fields = {"value": "Field::Value", "min": "Field::Min", "max": "Field::Max"}
    for t in TEMPLATES:
        c.append(f"static const OverrideRow k{t}Overrides[] = {{")
        for path, field, value, src in ov[t]:
            c.append(f"    {{{c_str(path)}, {fields[field]}, {value}}},  // {os.path.basename(src.split(':')[0])}")
        c.append("};")
    c.append("const TemplateRow kTemplateRows[8] = {")
    for i, t in enumerate(TEMPLATES):
        c.append(f"    {{{c_str(t)}, {i // 2}, {i % 2}, k{t}Overrides, "
                 f"int32_t(sizeof(k{t}Overrides) / sizeof(k{t}Overrides[0]))}},")
    c.append("};")
    h.append("}  // namespace vorn_tables")
    c.append("}  // namespace vorn_tables")
    return "\n".join(h) + "\n", "\n".join(c) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(root, "maps", "data"))
    ap.add_argument("--out", default=os.path.join(root, "maps", "generated"))
    ap.add_argument("--check", action="store_true",
                    help="fail when the files in --out differ from freshly generated ones")
    a = ap.parse_args()
    try:
        hdr, src = generate(a.data)
    except (TableError, KeyError) as e:
        print(f"gen_maps: {e}", file=sys.stderr)
        return 1
    files = (("vorn_tables.h", hdr), ("vorn_tables.cpp", src))
    if a.check:
        import difflib
        import tempfile
        stale = False
        with tempfile.TemporaryDirectory() as tmp:
            for name, text in files:
                fresh = os.path.join(tmp, name)
                with open(fresh, "w", encoding="utf-8") as f:
                    f.write(text)
                current = os.path.join(a.out, name)
                old = ""
                if os.path.exists(current):
                    with open(current, encoding="utf-8") as f:
                        old = f.read()
                with open(fresh, encoding="utf-8") as f:
                    new = f.read()
                if old != new:
                    stale = True
                    sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), new.splitlines(True),
                                                               current, fresh))
        if stale:
            print("gen_maps: generated tables are stale; run tools/gen_maps.py", file=sys.stderr)
            return 1
        return 0
    os.makedirs(a.out, exist_ok=True)
    for name, text in files:
        with open(os.path.join(a.out, name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
