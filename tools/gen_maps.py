#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the template tables of every device family (maps/data/<family>/*.tbl) into C++ tables.

    gen_maps.py [--data DIR] [--out DIR]
    gen_maps.py --check     regenerate into a temporary folder and compare with maps/generated

Writes <family>_tables.h and <family>_tables.cpp for each family into the output folder
(default maps/generated). A register or default that depends on a band index is a formula
a*b + c that the builder evaluates per band. Cells marked `*` must be given to every template
by a difference table; anything unresolved is an error.
"""
import argparse
import os
import re
import sys

STAR = None  # placeholder of a `*` cell until a difference table fills it


class TableError(Exception):
    pass


# ---- reading ------------------------------------------------------------------------------

def read_tables(path):
    """Sections of one file: name -> (header, rows); each row (line number, stripped cells)."""
    sections = {}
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


def read_family(folder):
    """Every table file of a family folder: file name -> sections."""
    if not os.path.isdir(folder):
        raise TableError(f"{folder}: no such folder")
    return {name: read_tables(os.path.join(folder, name))
            for name in sorted(os.listdir(folder)) if name.endswith(".tbl")}


def find_section(files, name):
    """(file, sections) of the one file holding section [name]."""
    hits = [(f, s) for f, s in files.items() if name in s]
    if len(hits) != 1:
        raise TableError(f"section [{name}] in {len(hits)} files")
    return hits[0]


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


def per_channel(cell, conv, where, channels):
    """A cell of a table of several channels: 'a/b/...' gives each channel its own value."""
    parts = [p.strip() for p in cell.split("/")] if channels > 1 else [cell]
    if len(parts) == 1:
        parts = parts * channels
    if len(parts) != channels:
        raise TableError(f"{where}: expected {channels} values in {cell!r}")
    return [STAR if p == "*" else conv(p, where) for p in parts]


# Letters that stand for the index of a band, cell or line in the tables of a band.
BAND_LETTERS = "bcl"


def formula(cell, where, band=False, base=None):
    """'n', 'kb', 'b', 'kb + n', 'n + b', 'm + n' -> (a, c) of a*b + c. b (or c for a crossover
    cell, l for an analyser line) is the band index and allowed only in the tables of a band;
    m is the base register the block is placed at."""
    a = c = 0
    terms = cell.replace(" ", "").split("+")
    for t in terms:
        m = re.fullmatch(r"(\d*)[%s]" % BAND_LETTERS, t)
        if m:
            if not band:
                raise TableError(f"{where}: band formula {cell!r} in a table that is no band")
            a += int(m.group(1) or 1)
        elif t == "m":
            if base is None:
                raise TableError(f"{where}: {cell!r} names a base register the block does not have")
            a, c = a + base[0], c + base[1]
        else:
            c += num(t, where)
    return a, c


def register(cell, where, band=False, base=None):
    """A register formula, or 'a to b' (texts): its first register."""
    m = re.fullmatch(r"(\d+)\s*to\s*(\d+)", cell.strip())
    if m:
        return 0, int(m.group(1))
    return formula(cell, where, band, base)


class Param:
    def __init__(self, key, page, reg_mul, reg_off, size, show, edit, level, mn, mx, default, text=None,
                 val_mul=0, virt=1):
        self.key, self.page, self.reg_mul, self.reg_off, self.size = key, page, reg_mul, reg_off, size
        self.show, self.edit, self.level, self.min, self.max = show, edit, level, mn, mx
        self.default, self.text, self.spare, self.val_mul, self.virt = default, text, 0, val_mul, virt
        self.is_text = False  # a 12-character name, whatever its default


PARAM_HEADER = ["Parameter", "Register", "Size", "Shown", "Editable", "Level", "Min", "Max", "Default"]


def param_rows(path, sections, name, page, channels, block_level=None, band=False, keys=None, base=None,
               rows=None, skip=()):
    """One parameter table -> per channel, the list of Params (one or more per row).
    rows: (first, last) row numbers, 1-based, to take only part of the table; skip: names of
    rows that stand for a block placed in this one (their other cells are empty)."""
    header, table = sections[name]
    if header != PARAM_HEADER:
        raise TableError(f"{path}: [{name}] header {header}")
    if rows:
        if rows[1] > len(table):
            raise TableError(f"{path}: [{name}] has no row {rows[1]}")
        table = table[rows[0] - 1:rows[1]]
    result = [[] for _ in range(channels)]
    for lineno, cells in expand_repeats(table, path, channels):
        where = f"{path}:{lineno}"
        if cells[0] in skip and not any(cells[2:]):
            continue
        spare = 0
        m = re.fullmatch(r"(.+?) \(spare (\d+)\)", cells[0])
        if m:
            cells = [m.group(1)] + cells[1:]
            spare = int(m.group(2))
        for i, cell in enumerate(cells):
            if not cell:
                raise TableError(f"{where}: empty cell in column {header[i]!r}")
        row_keys = keys(cells[0], where) if keys else [cells[0]]
        pg = page
        m = re.fullmatch(r"page (\w+), register (\d+)", cells[1])
        if m:
            pg = [0] * channels if m.group(1) == "0" else page
            regs = [(0, int(m.group(2)))]
        else:
            regs = [register(r, where, band, base) for r in cells[1].split(",")]
        if len(regs) != len(row_keys):
            raise TableError(f"{where}: {len(row_keys)} parameters, {len(regs)} registers")
        size = num(cells[2], where)
        show = per_channel(cells[3], flag, where, channels)
        edit = per_channel(cells[4], flag, where, channels)
        if cells[5] == "L":
            if block_level is None:
                raise TableError(f"{where}: level L outside a block")
            level = block_level
        else:
            level = per_channel(cells[5], num, where, channels)
        mn = per_channel(cells[6], num, where, channels)
        mx = per_channel(cells[7], num, where, channels)
        text = None
        if cells[8].startswith('"'):
            text = cells[8][1:-1]
            if len(text) != 12:
                raise TableError(f"{where}: a name has 12 characters")
            default = [(0, 0)] * channels
        else:
            default = per_channel(cells[8], lambda c, w: formula(c, w, band), where, channels)
        for o in range(channels):
            val_mul, val = (0, STAR) if default[o] is STAR else default[o]
            for key, (mul, off) in zip(row_keys, regs):
                result[o].append(Param(key, pg[o], mul, off, size, show[o], edit[o], level[o],
                                       mn[o], mx[o], val, text, val_mul))
                result[o][-1].is_text = " to " in cells[1]  # registers "a to b": a name
                result[o][-1].spare = spare
    return result


def expand_repeats(table, path, channels):
    """Rows "Name x (x = lo to hi)" stand for one parameter per x: the register is a formula of x
    ("n", "2 + c") and the default a formula of x or a list of one value per x (per channel)."""
    out = []
    for lineno, cells in table:
        m = re.fullmatch(r"(.+?) \(([a-z]) = (\d+) to (\d+)\)", cells[0])
        if not m:
            out.append((lineno, cells))
            continue
        where = f"{path}:{lineno}"
        name, letter, lo, hi = m.group(1), m.group(2), int(m.group(3)), int(m.group(4))
        xs = list(range(lo, hi + 1))

        def at(cell, x):
            total = 0
            for t in cell.replace(" ", "").split("+"):
                mm = re.fullmatch(r"(\d*)" + letter, t)
                total += int(mm.group(1) or 1) * x if mm else num(t, where)
            return total
        defaults = []
        for part in [p.strip() for p in cells[8].split("/")]:
            vals = [v.strip() for v in part.split(",")]
            if len(vals) == 1:
                vals = [str(at(vals[0], x)) for x in xs]
            if len(vals) != len(xs):
                raise TableError(f"{where}: {len(vals)} defaults for {len(xs)} parameters")
            defaults.append(vals)
        if len(defaults) not in (1, channels):
            raise TableError(f"{where}: expected {channels} default lists")
        for i, x in enumerate(xs):
            d = "/".join(vals[i] for vals in defaults)
            key = re.sub(r"\b" + letter + r"$", str(x), name)
            out.append((lineno, [key, str(at(cells[1], x))] + cells[2:8] + [d]))
    return out


def graph_tuple(cell, where):
    vals = [v.strip() for v in cell.strip("()").split(",")]
    return vals


TIERS = {"normal": 0, "advanced": 1}


def read_templates(files):
    """The [templates] table of a family: list of dicts in build order."""
    fname, s = find_section(files, "templates")
    header, rows = s["templates"]
    if header not in (["Template", "Parent", "Device type", "Tier", "Model"],
                      ["Template", "Parent", "Device type", "Tier", "Model", "Shape"]):
        raise TableError(f"{fname}: [templates] header {header}")
    out = []
    for lineno, c in rows:
        where = f"{fname}:{lineno}"
        names = [t["name"] for t in out]
        if c[0] in names:
            raise TableError(f"{where}: template {c[0]} twice")
        parent = -1
        if c[1] != "-":
            if c[1] not in names:
                raise TableError(f"{where}: parent {c[1]!r} is not a template listed before")
            parent = names.index(c[1])
        if c[3] not in TIERS:
            raise TableError(f"{where}: tier {c[3]!r}")
        out.append({"name": c[0], "parent": parent, "type": num(c[2], where), "tier": TIERS[c[3]],
                    "model": c[4], "shape": c[5] if len(c) > 5 else None})
    return out


FIELDS = {"page": "Page", "register": "Register", "size": "Size", "show": "Show", "edit": "Edit",
          "level": "Level", "min": "Min", "max": "Max", "spare": "Spare", "value": "Value",
          "stage": "Stage", "channel": "Channel", "band": "Band"}
PATH = re.compile(r"[A-Za-z_]\w*(\[\d+\])*(\.[A-Za-z_]\w*(\[\d+\])*)*")


def read_differences(files, templates):
    """Every [differences] table of a family: per template, (path, field, value, source)."""
    ov = {t["name"]: [] for t in templates}
    for fname, s in files.items():
        if "differences" not in s:
            continue
        header, rows = s["differences"]
        if header != ["Template", "Path", "Field", "Value"]:
            raise TableError(f"{fname}: [differences] header {header}")
        for lineno, c in rows:
            where = f"{fname}:{lineno}"
            if c[0] not in ov:
                raise TableError(f"{where}: difference row names no template ({c[0]!r})")
            if not PATH.fullmatch(c[1]):
                raise TableError(f"{where}: not a path: {c[1]!r}")
            if c[2] not in FIELDS:
                raise TableError(f"{where}: no field {c[2]!r}")
            ov[c[0]].append((c[1], c[2], num(c[3], where), where))
    return ov


# ---- emission -----------------------------------------------------------------------------

def c_str(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def c_param(p):
    d = 0 if p.default is STAR else p.default
    return (f"{{{c_str(p.key)}, 0x{p.page:04x}, {p.reg_mul}, {p.reg_off}, {p.size}, {p.virt}, {p.show}, "
            f"{p.edit}, {p.level}, {p.min}, {p.max}, {p.val_mul}, {d}, {p.spare}, "
            f"{c_str(p.text) if p.text else 'nullptr'}}}")


def c_block(b):
    return f"{{{c_str(b.cid)}, {b.virt}, {b.channel}, {b.stage}, {b.band}, {b.show}, {b.edit}, {b.level}}}"


ROW_TYPES = ["ParamRow", "BlockRow", "BandRow", "HeadRow", "PresetRow", "OverrideRow", "TemplateRow", "Field"]


class Emitter:
    def __init__(self, family, ns):
        note = f"// Generated by tools/gen_maps.py from maps/data/{family}/*.tbl. Do not edit."
        # The licence line heads the generated files as tools/spdx.py heads every source file.
        spdx = "// SPDX-License-Identifier: MIT"
        self.ns = ns
        self.h = [spdx, note, "#pragma once", "#include <cstdint>", '#include "maps/rows.h"', "",
                  f"namespace {ns} {{"] + [f"using tmpl::{t};" for t in ROW_TYPES]
        self.c = [spdx, note, f'#include "maps/generated/{family}_tables.h"', "", f"namespace {ns} {{"]

    def params(self, name, per):
        """per: one list of Params, or a list of lists (one per channel)."""
        if per and isinstance(per[0], list):
            n, dims = len(per[0]), f"[{len(per)}][{len(per[0])}]"
            body = []
            for ch in per:
                body += ["    {"] + [f"        {c_param(p)}," for p in ch] + ["    },"]
        else:
            n, dims = len(per), f"[{len(per)}]"
            body = [f"    {c_param(p)}," for p in per]
        self.h.append(f"constexpr int k{name}Count = {n};")
        self.h.append(f"extern const ParamRow k{name}{dims};")
        self.c += [f"const ParamRow k{name}{dims} = {{"] + body + ["};"]

    def templates(self, templates, ov):
        n = len(templates)
        self.h.append("// Templates in build order, each with its differences from its parent (or the tables).")
        self.h.append(f"constexpr int kTemplateCount = {n};")
        self.h.append(f"extern const TemplateRow kTemplates[{n}];")
        for t in templates:
            self.c.append(f"static const OverrideRow k{t['name']}Overrides[] = {{")
            for path, field, value, src in ov[t["name"]]:
                self.c.append(f"    {{{c_str(path)}, Field::{FIELDS[field]}, {value}}},  "
                              f"// {os.path.basename(src.split(':')[0])}")
            if not ov[t["name"]]:
                self.c.append("    {nullptr, Field::Value, 0},")
            self.c.append("};")
        self.c.append(f"const TemplateRow kTemplates[{n}] = {{")
        for t in templates:
            count = len(ov[t["name"]])
            self.c.append(f"    {{{c_str(t['name'])}, {t['parent']}, {t['type']}, {t['tier']}, "
                          f"k{t['name']}Overrides, {count}}},")
        self.c.append("};")

    def text(self):
        self.h.append(f"}}  // namespace {self.ns}")
        self.c.append(f"}}  // namespace {self.ns}")
        return "\n".join(self.h) + "\n", "\n".join(self.c) + "\n"


# ---- satellites (vorn) -----------------------------------------------------------------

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


# Input chain.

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
    def __init__(self, cid, channel, stage, band, show, edit, level, virt=1):
        self.cid, self.channel, self.stage, self.band = cid, channel, stage, band
        self.show, self.edit, self.level, self.virt = show, edit, level, virt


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
        params[cid] = vorn_params(path, s, sec, [pages[blockname]], 1, band=sec.endswith(" b"))[0]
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


# Outputs.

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
        levels = per_channel(c[6], num, where, 2)
        blocks[cid] = [Block(cid, 128 + o, stage, band, flag(c[4], where), flag(c[5], where), levels[o])
                       for o in range(2)]
    params = {}
    for sec, cid, kind in OF_SECTIONS:
        params[cid] = vorn_params(path, s, sec, [OUT_PAGE(1, kind), OUT_PAGE(2, kind)], 2,
                                 block_level=["L", "L"], band=cid in ("XovCell", "SeqBand"))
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
        params[cid] = vorn_params(path, s, sec, [OUT_PAGE(1, k), OUT_PAGE(2, k)], 2)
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


# Device-wide blocks.

def device_blocks(path):
    s = read_tables(path)
    tmpl = {c[0]: num(c[1], f"{path}:{ln}") for ln, c in s["template"][1]}
    chans = {}
    for lineno, c in s["channels"][1]:
        where = f"{path}:{lineno}"
        lim = [num(x, where) for x in c[1].split(",")]
        g = [num(x, where) for x in c[2].split(",")]
        chans[c[0]] = (lim, g)
    config = vorn_params(path, s, "configuration", [1], 1)[0]
    current = vorn_params(path, s, "current preset", [2], 1)[0]
    pwr = vorn_params(path, s, "power protection", [3], 1)[0]
    table = {c[0]: num(c[1], f"{path}:{ln}") for ln, c in s["preset table"][1]}
    entries = []
    for lineno, c in s.get("preset entries", (None, []))[1]:
        where = f"{path}:{lineno}"
        rng = [num(x, where) for x in c[0].split("to")]
        name = c[1][1:-1]
        if len(name) != 12:
            raise TableError(f"{where}: a preset name has 12 characters")
        entries.append((rng[0], rng[-1], name, num(c[2], where), num(c[3], where)))
    covered = sorted(i for lo, hi, *_ in entries for i in range(lo, hi + 1))
    if (entries or "preset entries" in s) and covered != list(range(32)):
        raise TableError(f"{path}: preset entries must cover 0 to 31 once")
    shapes = {}
    for lineno, c in s["shapes"][1]:
        where = f"{path}:{lineno}"
        shapes[c[0]] = [num(x, where) for x in c[1:5]]
    model_presets = {}
    for lineno, c in s["model presets"][1]:
        where = f"{path}:{lineno}"
        names = [n.strip()[1:-1] for n in c[2].split(",")]
        filler = c[3][1:-1]
        if any(len(n) != 12 for n in names + [filler]):
            raise TableError(f"{where}: a preset name has 12 characters")
        factory = num(c[1], where)
        if factory != len(names):
            raise TableError(f"{where}: {factory} factory presets but {len(names)} names")
        rows = [(i, i, n, 0, 3) for i, n in enumerate(names)] + [(factory, 31, filler, 0, 0)]
        model_presets[c[0]] = (factory, rows)
    return s, tmpl, chans, config, current, pwr, table, entries, shapes, model_presets


# Difference tables -> per-template overrides.

def template_overrides(of, od, dv, TEMPLATES, MODELS):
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
            if c[col] != "-":  # an output the template's shape does not use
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


def check_stars(ov, of_params, od_params, pwr, templates, shapes):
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
        info = next(x for x in templates if x["name"] == t)
        if info["parent"] >= 0:
            continue  # its parent's rows come first
        outs = shapes[info["shape"]][1] if info["shape"] else 2
        missing = [s for s in stars if (s, "value") not in seen and not
                   any(s.startswith(f"out[{o}]") for o in range(outs, 2))]
        if missing:
            raise TableError(f"{t}: no value for {missing[:4]}")




def vorn_params(*args, **kw):
    return param_rows(*args, keys=name_keys, **kw)


def speaker_tables(folder):
    """The common tables of a loudspeaker family folder, every record with the family's
    virtual-device flag."""
    blocks_in, params_in, bands_in = input_chain(os.path.join(folder, "input_chain.tbl"))
    of = output_filters(os.path.join(folder, "output_filters.tbl"))
    od = output_dynamics(os.path.join(folder, "output_dynamics.tbl"))
    dv = device_blocks(os.path.join(folder, "device_blocks.tbl"))
    # A cell's parameters carry its level: cell 1 and cell 2 share the parameter table.
    of_s, of_blocks, of_params = of
    for o in range(2):
        for p in of_params["XovCell"][o]:
            if p.level == "L":
                p.level = -1  # the builder takes the level of the cell it builds
    _, tmpl, chans, config, current, pwr, ptable, entries, shapes, model_presets = dv
    virt = tmpl["virtual-device flag"]
    blocks = list(blocks_in.values()) + [b for per in list(of_blocks.values()) + list(od[1].values()) for b in per]
    params = [p for lst in list(params_in.values()) + [config, current, pwr] for p in lst]
    params += [p for per in list(of_params.values()) + list(od[2].values()) for ch in per for p in ch]
    for r in blocks + params:
        r.virt = virt
    return {"blocks_in": blocks_in, "params_in": params_in, "bands_in": bands_in, "of": of, "od": od, "dv": dv,
            "tmpl": tmpl, "chans": chans, "config": config, "current": current, "pwr": pwr, "ptable": ptable,
            "entries": entries, "shapes": shapes, "model_presets": model_presets}


def check_shapes(templates, shapes):
    for t in templates:
        if t["shape"] not in shapes:
            raise TableError(f"templates.tbl: {t['name']} has no shape of the [shapes] table")


def emit_speakers(family, ns, sp, templates, ov, texts):
    """The generated tables of a loudspeaker family; texts: per template, its device name and
    current preset name."""
    blocks_in, params_in, bands_in = sp["blocks_in"], sp["params_in"], sp["bands_in"]
    of_s, of_blocks, of_params = sp["of"]
    od = sp["od"]
    tmpl, chans, config, current, pwr = sp["tmpl"], sp["chans"], sp["config"], sp["current"], sp["pwr"]
    ptable, entries, shapes, model_presets = sp["ptable"], sp["entries"], sp["shapes"], sp["model_presets"]
    e = Emitter(family, ns)
    h, c = e.h, e.c
    h.append("// Input chain.")
    for cid, b in blocks_in.items():
        h.append(f"extern const BlockRow kIn{cid}Block;")
        c.append(f"const BlockRow kIn{cid}Block = {c_block(b)};")
    for cid, lst in params_in.items():
        e.params(f"In{cid}", lst)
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
        e.params(f"Out{cid}", of_params[cid])
    for cid, per in od[2].items():
        e.params(f"Out{cid}", per)

    h.append("// Device-wide blocks.")
    h.append(f"constexpr uint8_t kVirtualFlag = {tmpl['virtual-device flag']};")
    for key, ident in (("input count", "kInputCount"), ("output count", "kOutputCount")):
        if key in tmpl:
            h.append(f"constexpr int32_t {ident} = {tmpl[key]};")
    ids = {"input": "InputChannel", "output 1": "Output1Channel", "output 2": "Output2Channel",
           "configuration": "Config", "power protection": "Pwr"}
    for name, (lim, g) in chans.items():
        h.append(f"extern const HeadRow k{ids[name]}Head;")
        c.append(f"const HeadRow k{ids[name]}Head = {{{{{', '.join(map(str, lim))}}}, {{{', '.join(map(str, g))}}}}};")
    e.params("Config", config)
    e.params("CurrentPreset", current)
    e.params("Pwr", pwr)
    h.append(f"constexpr int32_t kFactoryCount = {ptable['factory count']};")
    h.append(f"constexpr int32_t kUserCount = {ptable['user count']};")
    h.append(f"constexpr int32_t kCurrentIndex = {ptable['current index']};")
    if entries:
        h.append(f"extern const PresetRow kPresetEntries[{len(entries)}];")
        h.append(f"constexpr int kPresetEntriesCount = {len(entries)};")
        c.append(f"const PresetRow kPresetEntries[{len(entries)}] = {{")
        for lo, hi, name, state, typ in entries:
            c.append(f"    {{{lo}, {hi}, {c_str(name)}, {state}, {typ}}},")
        c.append("};")
    # Shapes: input count, output count, input meter stage, the output-1 crossover cell of level 3.
    shape_names = list(shapes)
    h.append("struct ShapeRow { int32_t inputs, outputs, inputMeterStage, levelCell; };")
    h.append(f"extern const ShapeRow kShapes[{len(shapes)}];")
    c.append(f"const ShapeRow kShapes[{len(shapes)}] = {{")
    for n in shape_names:
        c.append(f"    {{{', '.join(map(str, shapes[n]))}}},  // {n}")
    c.append("};")
    # Preset tables: set 0 is the common one, where the family has one; then one per model
    # that names its own.
    h.append("struct PresetSetRow { int32_t factory; const PresetRow* entries; int32_t count; };")
    sets = [("common", ptable["factory count"], entries)] if entries else []
    first = len(sets)
    for m, (factory, rows) in model_presets.items():
        sets.append((m, factory, rows))
    for i, (m, factory, rows) in enumerate(sets[first:], first):
        c.append(f"static const PresetRow kPresetSet{i}[{len(rows)}] = {{  // {m}")
        for lo, hi, name, state, typ in rows:
            c.append(f"    {{{lo}, {hi}, {c_str(name)}, {state}, {typ}}},")
        c.append("};")
    h.append(f"extern const PresetSetRow kPresetSets[{len(sets)}];")
    c.append(f"const PresetSetRow kPresetSets[{len(sets)}] = {{")
    for i, (m, factory, rows) in enumerate(sets):
        arr = "kPresetEntries" if i < first else f"kPresetSet{i}"
        c.append(f"    {{{factory}, {arr}, {len(rows)}}},  // {m}")
    c.append("};")
    # Per template: its shape and preset set (a template's own model, else its parent's).
    set_of = {}
    for t in templates:
        names = [x[0] for x in sets]
        if t["model"] in names:
            set_of[t["name"]] = names.index(t["model"])
        elif t["parent"] >= 0:
            set_of[t["name"]] = set_of[templates[t["parent"]]["name"]]
        else:
            set_of[t["name"]] = 0
    n = len(templates)
    h.append(f"extern const int32_t kTemplateShape[{n}];")
    h.append(f"extern const int32_t kTemplatePresetSet[{n}];")
    c.append(f"const int32_t kTemplateShape[{n}] = {{{', '.join(str(shape_names.index(t['shape'])) for t in templates)}}};")
    c.append(f"const int32_t kTemplatePresetSet[{n}] = {{{', '.join(str(set_of[t['name']]) for t in templates)}}};")
    h.append("struct TemplateTextRow { const char* deviceName; const char* presetName; };")
    h.append(f"extern const TemplateTextRow kTemplateTexts[{n}];")
    c.append(f"const TemplateTextRow kTemplateTexts[{n}] = {{")
    for t in templates:
        dev, pre = texts[t["name"]]
        c.append(f"    {{{c_str(dev)}, {c_str(pre)}}},  // {t['name']}")
    c.append("};")
    e.templates(templates, ov)
    return e.text()




def vorn_generate(folder):
    files = read_family(folder)
    templates = read_templates(files)
    TEMPLATES = [t["name"] for t in templates]
    MODELS = []
    for t in templates:
        if t["model"] not in MODELS:
            MODELS.append(t["model"])
    # The difference tables name models: each model's normal template, then its advanced one.
    for mi, m in enumerate(MODELS):
        pair = templates[2 * mi:2 * mi + 2]
        if [(t["model"], t["tier"]) for t in pair] != [(m, 0), (m, 1)]:
            raise TableError(f"templates.tbl: {m} needs its normal template, then its advanced one")
    sp = speaker_tables(folder)
    of, od, dv = sp["of"], sp["od"], sp["dv"]
    ov = template_overrides(of, od, dv, TEMPLATES, MODELS)
    for t, rows in read_differences(files, templates).items():
        ov[t] += rows
    check_shapes(templates, sp["shapes"])
    check_stars(ov, of[2], od[2], sp["pwr"], templates, sp["shapes"])
    texts = {t["name"]: (sp["config"][0].text, sp["current"][0].text) for t in templates}
    return emit_speakers("vorn", "vorn_tables", sp, templates, ov, texts)


# ---- Merix loudspeakers (merix) -----------------------------------------------------------
# The common tables mark with `*` every cell that the shape or the model gives; the shape tables
# (one per shape) and the model tables (one column per template) give them, keyed as documented
# by page, register and cell.

IN_PATHS = {"Level": "level", "Routing": "routing", "Meter": "vum", "Comp": "comp", "Seq": "seq",
            "SeqBand": "seq.band[{b}]", "Deq": "deq", "DeqBand": "deq.band[{b}]", "Delay": "delay"}
CELLS = {"default": "value", "shown": "show", "editable": "edit", "access level": "level", "max": "max",
         "min": "min", "graph stage": "stage"}
STAR_FIELDS = (("show", "show"), ("edit", "edit"), ("level", "level"), ("min", "min"), ("max", "max"),
               ("default", "value"))


def speaker_params(sp):
    """Every parameter of the common tables: (path, Param, band index, channel prefix)."""
    out = []
    bands = {"SeqBand": len(sp["bands_in"]["SeqBands"]), "DeqBand": len(sp["bands_in"]["DeqBands"])}
    for cid, lst in sp["params_in"].items():
        for b in range(bands.get(cid, 1)):
            out += [(f"in[0].{IN_PATHS[cid].format(b=b)}.{p.key}", p, b, "in[0]") for p in lst]
    for table in (sp["of"][2], sp["od"][2]):
        for cid, per in table.items():
            base, count = OUT_PATHS[cid]
            for o in range(2):
                for b in range(count):
                    out += [(f"out[{o}].{base.format(b=b)}.{p.key}", p, b, f"out[{o}]") for p in per[o]]
    for prefix, lst in (("config", sp["config"]), ("preset", sp["current"]), ("pwr", sp["pwr"])):
        out += [(f"{prefix}.{p.key}", p, 0, prefix) for p in lst]
    return out


def take_stars(params):
    """(path, field) of every `*` cell, each then set to 0 for the tables; names give "text"."""
    stars = []
    for path, p, b, prefix in params:
        for attr, field in STAR_FIELDS:
            if getattr(p, attr) is STAR:
                stars.append((path, "text" if attr == "default" and p.is_text else field, prefix))
    for path, p, b, prefix in params:
        for attr, _ in STAR_FIELDS[:-1]:
            if getattr(p, attr) is STAR:
                setattr(p, attr, 0)
    return sorted(set(stars))


PARAM_NAME = re.compile(r"(input|output (\d)) .*?(`(\w+)`|own parameter (\d))$")


def cell_path(name, page, reg, where, by_address):
    """The dump path a documented row names, checked against its page and register."""
    if name == "device name (page 1)":
        return "config.name"
    if name == "current preset name (page 2)":
        return "preset.name"
    if name.endswith("(block)"):
        if page != "-" or reg != "-":
            raise TableError(f"{where}: a block row has no page or register")
        if name == "input meter (block)":
            return "in[0].vum"
        m = re.fullmatch(r"output (\d) crossover cell (\d) \(block\)", name)
        if not m:
            raise TableError(f"{where}: no block {name!r}")
        return f"out[{int(m.group(1)) - 1}].xover.cell[{m.group(2)}]"
    m = PARAM_NAME.fullmatch(name)
    if not m:
        raise TableError(f"{where}: no parameter {name!r}")
    prefix = "in[0]" if m.group(1) == "input" else f"out[{int(m.group(2)) - 1}]"
    key = m.group(4) or f"own{m.group(5)}"
    hits = [path for path, pre in by_address.get((num(page, where), num(reg, where)), []) if pre == prefix]
    if len(hits) != 1:
        raise TableError(f"{where}: {len(hits)} parameters at page {page} register {reg} of {prefix}")
    last = hits[0].rsplit(".", 1)[1]
    if last != key and not (key == "Byp" and last == "Bypass"):
        raise TableError(f"{where}: page {page} register {reg} is {hits[0]}, not {key}")
    return hits[0]


def cell_value(cell, field, where):
    """(field, value) of a cell; a quoted default is a name's text."""
    if cell.startswith('"'):
        text = cell[1:-1]
        if len(text) != 12 or field != "value":
            raise TableError(f"{where}: a name is a default of 12 characters")
        return "text", text
    return field, num(cell, where)


def merix_layers(files, templates, by_address):
    """Per template: the shape's cells, then its model column: (path, field, value, source)."""
    ov = {t["name"]: [] for t in templates}
    fname, s = find_section(files, "fixed cells")
    for lineno, c in s["fixed cells"][1]:
        where = f"{fname}:{lineno}"
        if c[1] not in FIELDS:
            raise TableError(f"{where}: no field {c[1]!r}")
        for t in templates:
            ov[t["name"]].append((c[0], c[1], num(c[2], where), where))
    for shape in ("two-input", "one-input"):
        fname, s = find_section(files, f"{shape} cells")
        for lineno, c in s[f"{shape} cells"][1]:
            where = f"{fname}:{lineno}"
            if c[3] not in CELLS:
                raise TableError(f"{where}: no cell {c[3]!r}")
            path = cell_path(c[0], c[1], c[2], where, by_address)
            for t in templates:
                if t["shape"] == shape:
                    ov[t["name"]].append((path, *cell_value(c[4], CELLS[c[3]], where), where))
        fname, s = find_section(files, f"{shape} models")
        header, rows = s[f"{shape} models"]
        cols = []
        for h in header[4:]:
            m = re.fullmatch(r"(\d+)( adv\.)?", h)
            hit = [t for t in templates if m and t["type"] == int(m.group(1)) and t["tier"] == (1 if m.group(2) else 0)]
            if len(hit) != 1 or hit[0]["shape"] != shape:
                raise TableError(f"{fname}: column {h!r} names no {shape} template")
            cols.append(hit[0]["name"])
        if sorted(cols) != sorted(t["name"] for t in templates if t["shape"] == shape):
            raise TableError(f"{fname}: [{shape} models] needs one column per {shape} template")
        for lineno, c in rows:
            where = f"{fname}:{lineno}"
            if c[3] not in CELLS:
                raise TableError(f"{where}: no cell {c[3]!r}")
            path = cell_path(c[0], c[1], c[2], where, by_address)
            for t, cell in zip(cols, c[4:]):
                ov[t].append((path, *cell_value(cell, CELLS[c[3]], where), where))
    return ov


def merix_generate(folder):
    files = read_family(folder)
    templates = read_templates(files)
    sp = speaker_tables(folder)
    check_shapes(templates, sp["shapes"])
    params = speaker_params(sp)
    stars = take_stars(params)
    by_address = {}
    for path, p, b, prefix in params:
        if p.page:
            by_address.setdefault((p.page, p.reg_mul * b + p.reg_off), []).append((path, prefix))
    ov = merix_layers(files, templates, by_address)
    texts = {}
    for t in templates:
        outs = sp["shapes"][t["shape"]][1]
        given = {}
        for path, field, value, src in ov[t["name"]]:
            if given.get((path, field), value) != value:
                raise TableError(f"{src}: {t['name']} {path} {field} given twice with different values")
            given[(path, field)] = value
        missing = [f"{path} {field}" for path, field, prefix in stars if (path, field) not in given
                   and not any(prefix == f"out[{o}]" for o in range(outs, 2))]
        if missing:
            raise TableError(f"{t['name']}: no value for {missing[:4]}")
        texts[t["name"]] = (given[("config.name", "text")], given[("preset.name", "text")])
        ov[t["name"]] = [r for r in ov[t["name"]] if r[1] != "text"]
    return emit_speakers("merix", "merix_tables", sp, templates, ov, texts)


# ---- processors (tq) ----------------------------------------------------------------------

# Parameters each block class takes, in constructor order.
CLASS_PARAMS = {"CLevel": 4, "CRouting": 1, "CVum": 3, "CDelay": 6, "CCompbig": 8, "CComp": 7, "CParEq": 6,
                "CStaticEq": 2, "CDynEq": 10, "CDynamicEq": 2, "CGeqln": 4, "CGeq28": 3, "CXovEq": 3, "CXover": 2,
                "CTqconfig": 23, "CKabdspconfig": 26, "CRta": 3, "CRtaln": 2, "CSingleScene": 7, "CScene": 3, "CAse": 7, "CMute": 9,
                "CGanging": 10, "CTqUtility": 0}
DEVICE_HEADER = ["Block", "Class", "Instances", "Page", "Channel", "Stage", "Band", "Shown", "Editable", "Level",
                 "Parameters", "Bands"]
BLOCK_HEADER = ["Block", "Class", "Page", "Stage", "Band", "Shown", "Editable", "Level", "Parameters", "Bands"]


def camel(name):
    return "".join(w[:1].upper() + w[1:] for w in re.split(r"[ \-]+", name) if w)


def channel_kinds(files):
    """[<kind> channels] tables: kind -> list of channel rows."""
    kinds = {}
    for fname, s in files.items():
        for sec, (header, rows) in s.items():
            m = re.fullmatch(r"(\w+) channels", sec)
            if not m:
                continue
            if header != ["Channel", "Name", "Name page", "Name registers", "Name level", "Graph channel", "Level"]:
                raise TableError(f"{fname}: [{sec}] header {header}")
            out = []
            for lineno, c in rows:
                where = f"{fname}:{lineno}"
                text = c[1][1:-1] if c[1].startswith('"') else None
                if text is None or len(text) != 12:
                    raise TableError(f"{where}: a channel name has 12 characters")
                out.append({"text": text, "page": num(c[2], where), "reg": register(c[3], where)[1],
                            "name_level": num(c[4], where), "channel": num(c[5], where), "level": num(c[6], where)})
            kinds[m.group(1)] = out
    return kinds


def tq_blocks(files, kinds):
    """[<kind> blocks] tables of every file: list of block dicts in table order."""
    blocks = []
    for fname, s in files.items():
        for sec, (header, rows) in s.items():
            m = re.fullmatch(r"(\w+) blocks", sec)
            if not m or sec == "device blocks":
                continue
            kind = m.group(1)
            if kind not in kinds:
                raise TableError(f"{fname}: [{sec}] without [{kind} channels]")
            if header != BLOCK_HEADER:
                raise TableError(f"{fname}: [{sec}] header {header}")
            n = len(kinds[kind])
            for lineno, c in rows:
                where = f"{fname}:{lineno}"
                if c[1] not in CLASS_PARAMS:
                    raise TableError(f"{where}: no block class {c[1]!r}")
                if any(b["name"] == c[0] and b["kind"] == kind for b in blocks):
                    raise TableError(f"{where}: block {c[0]!r} twice")
                source = c[8]
                rows_ = base = None
                mm = re.fullmatch(r"(.+?) rows (\d+) to (\d+)", source)
                if mm:
                    source, rows_ = mm.group(1), (int(mm.group(2)), int(mm.group(3)))
                mm = re.fullmatch(r"(.+?) at (.+)", source)
                if mm:
                    source, base = mm.group(1), mm.group(2)
                bands = None
                if c[9] != "-":
                    mm = re.fullmatch(r"(\d+) of (.+)", c[9])
                    if not mm:
                        raise TableError(f"{where}: bands {c[9]!r}")
                    bands = (int(mm.group(1)), mm.group(2))
                blocks.append({"name": c[0], "kind": kind, "cls": c[1], "where": where,
                               "pages": per_channel(c[2], num, where, n), "stage": num(c[3], where),
                               "band": c[4], "show": flag(c[5], where), "edit": flag(c[6], where),
                               "level": num(c[7], where), "section": source, "rows": rows_, "base": base,
                               "bands": bands})
    return blocks


def check_band_tables(files, blocks, banded):
    """[<block> bands] tables list, band by band, registers and defaults that the band table gives
    as formulas: `Band | <parameter> register | <parameter> default | ...`; every listed
    value must equal its formula's."""
    for b in blocks:
        sec = f"{b['name']} bands"
        hits = [(f, s) for f, s in files.items() if sec in s]
        if not hits:
            continue
        fname, s = hits[0]
        header, rows = s[sec]
        _, table = find_section(files, b["section"])[1][b["section"]]
        by_name = {c[0]: c for _, c in table}
        for lineno, c in rows:
            where = f"{fname}:{lineno}"
            band = num(c[0], where)
            for col, cell in zip(header[1:], c[1:]):
                m = re.fullmatch(r"(.+) (register|default)", col)
                if not m:
                    continue
                if m.group(1) not in by_name:
                    raise TableError(f"{where}: no parameter {m.group(1)!r} in [{b['section']}]")
                src = by_name[m.group(1)][1 if m.group(2) == "register" else 8]
                a, k = formula(src, where, True)
                if a * band + k != num(cell, where):
                    raise TableError(f"{where}: band {band} {col} {cell}, the formula {src!r} gives {a * band + k}")
        if len(rows) != (next(x["bands"][0] for x in blocks if x["bands"] and x["bands"][1] == b["name"])):
            raise TableError(f"{fname}: [{sec}] lists {len(rows)} bands")


def channel_family(folder, family, ns, family_rows):
    """A family built from [<kind> channels] and [<kind> blocks] tables, its device-wide blocks
    and the family's own rows (family_rows(files, templates, emitter))."""
    files = read_family(folder)
    templates = read_templates(files)
    ov = read_differences(files, templates)
    kinds = channel_kinds(files)
    blocks = tq_blocks(files, kinds)
    by_name = {(b["kind"], b["name"]): b for b in blocks}
    # Blocks that are bands of a composite, or placed inside such a band, may use b.
    banded = set()
    for b in blocks:
        if b["bands"]:
            key = (b["kind"], b["bands"][1])
            if key not in by_name:
                raise TableError(f"{b['where']}: no band block {b['bands'][1]!r}")
            banded.add(key)
    for b in blocks:
        if b["base"] and re.search(r"\d*b", b["base"]):
            banded.add((b["kind"], b["name"]))
    check_band_tables(files, blocks, banded)
    e = Emitter(family, ns)
    h, c = e.h, e.c
    for kind, chans in kinds.items():
        k = camel(kind)
        n = len(chans)
        h.append(f"// {kind} channels: record, graph record and name of each.")
        h.append(f"constexpr int k{k}Channels = {n};")
        h.append(f"extern const HeadRow k{k}ChannelHead[{n}];")
        c.append(f"const HeadRow k{k}ChannelHead[{n}] = {{")
        for ch in chans:
            c.append(f"    {{{{1, 1, 1, {ch['level']}, 0, 0, 0}}, {{0, {ch['channel']}, 0, 0}}}},")
        c.append("};")
        e.params(f"{k}ChannelName", [[Param("name", ch["page"], 0, ch["reg"], 4, 1, 1, ch["name_level"], 0, 0, 0,
                                           ch["text"])] for ch in chans])
    for b in blocks:
        where, key = b["where"], (b["kind"], b["name"])
        chans = kinds[b["kind"]]
        n = len(chans)
        is_band = key in banded
        letter = b["band"] in BAND_LETTERS
        if letter and not is_band:
            raise TableError(f"{where}: band column {b['band']!r} for a block that is no band")
        band = -1 if letter else num(b["band"], where)
        fname, s = find_section(files, b["section"])
        if b["section"] not in s:
            raise TableError(f"{where}: no table [{b['section']}]")
        base = formula(b["base"], where, is_band) if b["base"] else None
        skip = {x["name"] for x in blocks if x["kind"] == b["kind"]}
        per = param_rows(fname, s, b["section"], b["pages"], n, band=is_band, base=base, rows=b["rows"], skip=skip)
        want = CLASS_PARAMS[b["cls"]]
        if len(per[0]) != want:
            raise TableError(f"{where}: {b['cls']} takes {want} parameters, [{b['section']}] gives {len(per[0])}")
        ident = camel(b["kind"]) + camel(b["name"])
        h.append(f"// {b['kind']} {b['name']} ({b['cls']}), one per channel.")
        h.append(f"extern const BlockRow k{ident}Block[{n}];")
        rows = [Block(ident, ch["channel"], b["stage"], band, b["show"], b["edit"], b["level"]) for ch in chans]
        c.append(f"const BlockRow k{ident}Block[{n}] = {{{', '.join(c_block(r) for r in rows)}}};")
        if b["bands"]:
            h.append(f"constexpr int k{ident}Bands = {b['bands'][0]};")
        e.params(ident, per)
    device_tables(files, e)
    family_rows(files, templates, e)
    e.templates(templates, ov)
    return e.text()


def tq_generate(folder):
    return channel_family(folder, "tq", "tq_tables", model_rows)


TRAITS_HEADER = ["Template", "Inputs", "Outputs", "Output MaxThresh", "Output Ratio and Limiter editable",
                 "Input EQ Freq max"]


def traits_rows(files, templates, e):
    """[traits]: one row per template, in template order: the channels in use, the output
    compressors' MaxThresh maximum and default, the edit flag of their Ratio and Limiter, and
    the Freq maximum of each input's equaliser bands."""
    h, c = e.h, e.c
    fname, s = find_section(files, "traits")
    header, table = s["traits"]
    if header != TRAITS_HEADER:
        raise TableError(f"{fname}: [traits] header {header}")
    names = [t["name"] for t in templates]
    if [cl[0] for _, cl in table] != names:
        raise TableError(f"{fname}: [traits] must list every template once, in template order")
    dd = key_values(files, "device data")
    inputs = dd["input count"]
    h.append("// Per template: inputs and outputs in use, output MaxThresh, output Ratio and Limiter editable,")
    h.append("// the Freq maximum of the equaliser bands of each input.")
    h.append("struct TraitsRow { int32_t inputs; int32_t outputs; int32_t outputMaxThresh; uint8_t outputCompEdit; "
             f"int32_t inputEqFreqMax[{inputs}]; }};")
    h.append(f"extern const TraitsRow kTemplateTraits[{len(names)}];")
    c.append(f"const TraitsRow kTemplateTraits[{len(names)}] = {{")
    for lineno, cl in table:
        where = f"{fname}:{lineno}"
        ins, outs = num(cl[1], where), num(cl[2], where)
        if not (0 < ins <= dd["input count"] and 0 < outs <= dd["output count"]):
            raise TableError(f"{where}: more channels in use than the device data builds")
        freq = per_channel(cl[5], num, where, inputs)
        if STAR in freq:
            raise TableError(f"{where}: every input needs its Freq maximum")
        c.append(f"    {{{ins}, {outs}, {num(cl[3], where)}, {flag(cl[4], where)}, "
                 f"{{{', '.join(str(f) for f in freq)}}}}},  // {cl[0]}")
    c.append("};")


def kab_generate(folder):
    return channel_family(folder, "kab", "kab_tables", traits_rows)


def model_rows(files, templates, e):
    """[models]: per model its output count and which output each element of the output array
    copies (1-based); each template's model."""
    h, c = e.h, e.c
    fname, s = find_section(files, "models")
    header, table = s["models"]
    if header != ["Model", "Outputs", "Output array"]:
        raise TableError(f"{fname}: [models] header {header}")
    models = []
    for lineno, cl in table:
        where = f"{fname}:{lineno}"
        arr = [num(x, where) for x in cl[2].split(",")]
        outputs = num(cl[1], where)
        if len(arr) != 6 or not all(1 <= x <= 6 for x in arr):
            raise TableError(f"{where}: an output array names six of outputs 1 to 6")
        models.append((cl[0], outputs, arr))
    names = [m[0] for m in models]
    h.append("struct ModelRow { const char* model; int32_t outputs; int32_t outputArray[6]; };")
    h.append(f"extern const ModelRow kModels[{len(models)}];")
    c.append(f"const ModelRow kModels[{len(models)}] = {{")
    for name, outputs, arr in models:
        c.append(f"    {{{c_str(name)}, {outputs}, {{{', '.join(str(x - 1) for x in arr)}}}}},")
    c.append("};")
    for t in templates:
        if t["model"] not in names:
            raise TableError(f"template {t['name']}: model {t['model']!r} not in [models]")
    n = len(templates)
    h.append(f"extern const int32_t kTemplateModel[{n}];")
    c.append(f"const int32_t kTemplateModel[{n}] = {{{', '.join(str(names.index(t['model'])) for t in templates)}}};")


def key_values(files, name):
    fname, s = find_section(files, name)
    return {c[0]: num(c[1], f"{fname}:{ln}") for ln, c in s[name][1]}


def device_tables(files, e):
    """[device blocks] of every file (blocks of the device as a whole, each row `Instances`
    blocks with a/b/.. cells per instance), the current-preset parameters, the device data's
    numbers and the preset lists of each model."""
    h, c = e.h, e.c
    rows = []
    for fname, s in files.items():
        if "device blocks" not in s:
            continue
        header, table = s["device blocks"]
        if header != DEVICE_HEADER:
            raise TableError(f"{fname}: [device blocks] header {header}")
        rows += [(f"{fname}:{ln}", fname, cells) for ln, cells in table]
    names = [r[2][0] for r in rows]
    for where, fname, cl in rows:
        if names.count(cl[0]) > 1:
            raise TableError(f"{where}: block {cl[0]!r} twice")
        if cl[1] not in CLASS_PARAMS:
            raise TableError(f"{where}: no block class {cl[1]!r}")
        n = num(cl[2], where)
        pages = per_channel(cl[3], num, where, n) if cl[3] != "-" else [0] * n
        channel = per_channel(cl[4], num, where, n)
        level = per_channel(cl[9], num, where, n)
        show, edit = flag(cl[7], where), flag(cl[8], where)
        letter = cl[6] in BAND_LETTERS
        bands = None
        if cl[11] != "-":
            mm = re.fullmatch(r"(\d+) of (.+)", cl[11])
            if not mm or mm.group(2) not in names:
                raise TableError(f"{where}: bands {cl[11]!r}")
            bands = int(mm.group(1))
        banded = any(re.fullmatch(r"\d+ of " + re.escape(cl[0]), r[2][11]) for r in rows)
        if letter and not banded:
            raise TableError(f"{where}: band column {cl[6]!r} for a block that is no band")
        band = -1 if letter else num(cl[6], where)
        ident = "Device" + camel(cl[0])
        h.append(f"// {cl[0]} ({cl[1]}), {n} of them.")
        h.append(f"constexpr int k{ident}Instances = {n};")
        h.append(f"extern const BlockRow k{ident}Block[{n}];")
        blocks = [Block(ident, channel[i], num(cl[5], where), band, show, edit, level[i]) for i in range(n)]
        c.append(f"const BlockRow k{ident}Block[{n}] = {{{', '.join(c_block(b) for b in blocks)}}};")
        if bands is not None:
            h.append(f"constexpr int k{ident}Bands = {bands};")
        want = CLASS_PARAMS[cl[1]]
        if cl[10] == "-":
            if want:
                raise TableError(f"{where}: {cl[1]} takes {want} parameters")
            continue
        sf, ss = find_section(files, cl[10])
        per = param_rows(sf, ss, cl[10], pages, n, block_level=level, band=letter)
        if len(per[0]) != want:
            raise TableError(f"{where}: {cl[1]} takes {want} parameters, [{cl[10]}] gives {len(per[0])}")
        e.params(ident, per)
    fname, s = find_section(files, "current preset")
    e.params("CurrentPreset", param_rows(fname, s, "current preset", [2], 1)[0])
    dd = key_values(files, "device data")
    h.append(f"constexpr uint8_t kDeviceMode = {dd['mode']};")
    h.append(f"constexpr int32_t kDeviceInputs = {dd['input count']};")
    h.append(f"constexpr int32_t kDeviceOutputs = {dd['output count']};")
    pt = key_values(files, "preset table")
    h.append(f"constexpr int32_t kFactoryCount = {pt['factory count']};")
    h.append(f"constexpr int32_t kUserCount = {pt['user count']};")
    h.append(f"constexpr int32_t kCurrentIndex = {pt['current index']};")
    preset_lists(files, e)


def preset_lists(files, e):
    """[<model> preset entries]: rows `first to last | name | protection | type`, covering the
    table once; a name `-` is an entry built without values."""
    h, c = e.h, e.c
    lists = []
    for fname, s in files.items():
        for sec, (header, table) in s.items():
            m = re.fullmatch(r"(\S+) preset entries", sec)
            if not m:
                continue
            if header != ["Entries", "Name", "Protection", "Type"]:
                raise TableError(f"{fname}: [{sec}] header {header}")
            out = []
            for lineno, cl in table:
                where = f"{fname}:{lineno}"
                rng = [num(x, where) for x in cl[0].split("to")]
                name = None if cl[1] == "-" else cl[1][1:-1]
                if name is not None and len(name) != 12:
                    raise TableError(f"{where}: a preset name has 12 characters")
                out.append((rng[0], rng[-1], name, num(cl[2], where), num(cl[3], where)))
            covered = sorted(i for lo, hi, *_ in out for i in range(lo, hi + 1))
            if covered != list(range(len(covered))):
                raise TableError(f"{fname}: [{sec}] must cover 0 to {len(covered) - 1} once")
            lists.append((m.group(1), out))
    h.append("// Preset lists by model name.")
    h.append("struct PresetListRow { const char* model; const PresetRow* entries; int32_t count; };")
    for i, (model, out) in enumerate(lists):
        c.append(f"static const PresetRow kPresetList{i}[{len(out)}] = {{  // {model}")
        for lo, hi, name, prot, typ in out:
            c.append(f"    {{{lo}, {hi}, {c_str(name) if name else 'nullptr'}, {prot}, {typ}}},")
        c.append("};")
    h.append(f"constexpr int kPresetListCount = {len(lists)};")
    h.append(f"extern const PresetListRow kPresetLists[{len(lists)}];")
    c.append(f"const PresetListRow kPresetLists[{len(lists)}] = {{")
    for i, (model, out) in enumerate(lists):
        c.append(f"    {{{c_str(model)}, kPresetList{i}, {len(out)}}},")
    c.append("};")


# ---- group controller (grpctrl) ---------------------------------------------------------

GRPCTRL_HEADER = {"virtual-device flag": "VirtualFlag", "device type": "DeviceType", "id": "Id",
                  "lock flag": "Lock", "set-after-recall byte": "SetAfterRecall",
                  "current preset": "CurrentPreset", "assignment words": "Groups",
                  "assignment word value": "Assignment"}
GRPCTRL_BLOCKS = {"device": "DeviceBlock", "level block": "LevelBlock"}
GRPCTRL_PARAMS = [("name", 0x2, "Name", ["name"]), ("configuration", 0x1, "Access", ["access level"]),
                  ("level block", 0x100, "Level", ["gain", "level", "mute", "polarity"])]


def grpctrl_generate(folder):
    files = read_family(folder)
    templates = read_templates(files)
    ov = read_differences(files, templates)
    e = Emitter("grpctrl", "grpctrl_tables")
    h, c = e.h, e.c
    fname, s = find_section(files, "header")
    header, rows = s["header"]
    if header != ["Field", "Value"]:
        raise TableError(f"{fname}: [header] header {header}")
    seen = {}
    for lineno, cells in rows:
        where = f"{fname}:{lineno}"
        if cells[0] not in GRPCTRL_HEADER or cells[0] in seen:
            raise TableError(f"{where}: unknown or repeated field {cells[0]!r}")
        seen[cells[0]] = num(cells[1], where)
    if set(seen) != set(GRPCTRL_HEADER):
        raise TableError(f"{fname}: [header] lacks {sorted(set(GRPCTRL_HEADER) - set(seen))}")
    h.append("// Fields of the device data that are no parameters.")
    for field, ident in GRPCTRL_HEADER.items():
        h.append(f"constexpr int32_t k{ident} = {seen[field]};")
    fname, s = find_section(files, "blocks")
    header, rows = s["blocks"]
    if header != ["Block", "Shown", "Editable", "Level"]:
        raise TableError(f"{fname}: [blocks] header {header}")
    got = set()
    for lineno, cells in rows:
        where = f"{fname}:{lineno}"
        if cells[0] not in GRPCTRL_BLOCKS or cells[0] in got:
            raise TableError(f"{where}: unknown or repeated block {cells[0]!r}")
        got.add(cells[0])
        ident = GRPCTRL_BLOCKS[cells[0]]
        b = Block(ident, 0, 0, 0, flag(cells[1], where), flag(cells[2], where), num(cells[3], where))
        h.append(f"extern const BlockRow k{ident};")
        c.append(f"const BlockRow k{ident} = {c_block(b)};")
    if got != set(GRPCTRL_BLOCKS):
        raise TableError(f"{fname}: [blocks] lacks {sorted(set(GRPCTRL_BLOCKS) - got)}")
    for section, page, ident, names in GRPCTRL_PARAMS:
        fname, s = find_section(files, section)
        listed = [cells[0] for _, cells in s[section][1]]
        if listed != names:
            raise TableError(f"{fname}: [{section}] lists {listed}, expected {names}")
        e.params(ident, param_rows(fname, s, section, [page], 1)[0])
    e.templates(templates, ov)
    return e.text()


FAMILIES = {"vorn": vorn_generate, "merix": merix_generate, "tq": tq_generate, "kab": kab_generate,
            "grpctrl": grpctrl_generate}


def generate(data_dir):
    """File name -> text of every generated file."""
    files = {}
    for family, gen in FAMILIES.items():
        hdr, src = gen(os.path.join(data_dir, family))
        files[f"{family}_tables.h"] = hdr
        files[f"{family}_tables.cpp"] = src
    return files


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(root, "maps", "data"))
    ap.add_argument("--out", default=os.path.join(root, "maps", "generated"))
    ap.add_argument("--check", action="store_true",
                    help="fail when the files in --out differ from freshly generated ones")
    a = ap.parse_args()
    try:
        files = generate(a.data)
    except (TableError, KeyError) as e:
        print(f"gen_maps: {e}", file=sys.stderr)
        return 1
    if a.check:
        import difflib
        stale = False
        for name, new in files.items():
            current = os.path.join(a.out, name)
            old = ""
            if os.path.exists(current):
                with open(current, encoding="utf-8") as f:
                    old = f.read()
            if old != new:
                stale = True
                sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), new.splitlines(True),
                                                           current, "generated"))
        if stale:
            print("gen_maps: generated tables are stale; run tools/gen_maps.py", file=sys.stderr)
            return 1
        return 0
    os.makedirs(a.out, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(a.out, name), "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
