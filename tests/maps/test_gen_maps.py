#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The table generator refuses tables that would build a wrong or incomplete template."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GEN = os.path.join(ROOT, "tools", "gen_maps.py")
DATA = os.path.join(ROOT, "maps", "data")


class GenMaps(unittest.TestCase):
    def run_on(self, edit=None):
        """Runs the generator on a copy of the tables, after replacing text in one file."""
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            shutil.copytree(DATA, data)
            if edit:
                name, old, new = edit
                path = os.path.join(data, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                self.assertIn(old, text)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text.replace(old, new, 1))
            p = subprocess.run([sys.executable, GEN, "--data", data, "--out", os.path.join(tmp, "out")],
                               capture_output=True, text=True)
            return p.returncode, p.stderr

    def test_checked_in_tables_generate(self):
        self.assertEqual(self.run_on(), (0, ""))

    def test_errors(self):
        cases = [
            # a model loses its value for a `*` default
            ("vorn/output_dynamics.tbl", "output 1 Rel | 22 (0.23 s) | 22 | 22 | 22 | 22 | 22 | 23 (0.24 s) | 23 | 22 | 22 | 19 | 19\n",
             "", "no value for ['out[0].comp.Rel']"),
            # a satellite without a value for output 2 (only subwoofers leave it out)
            ("vorn/output_dynamics.tbl", "| 100 (−24.0 dB) | 100 | - | -", "| - | 100 | - | -",
             "no value for ['out[1].comp.MaxThresh']"),
            # two tables state different defaults for the same parameter
            ("vorn/output_filters.tbl", "default (both) | 33 | 27", "default (both) | 34 | 27", "different values"),
            # a row with a cell too few
            ("vorn/input_chain.tbl", "Mute | 2 | 1 | yes | yes | 1 | 0 | 1 | 0", "Mute | 2 | 1 | yes | yes | 1 | 0 | 1",
             "8 cells, header has 9"),
            # a band tuple with a value too few
            ("vorn/output_filters.tbl", "Band 2 | 0, 68, 13, 61, 0, 0 |", "Band 2 | 0, 68, 13, 61, 0 |", "5 values"),
            # a difference naming a template that does not exist
            ("vorn/output_filters.tbl", "| DeviceTemplate03Adv | 1", "| DeviceTemplate99Adv | 1", "DeviceTemplate99Adv"),
            # a template of no listed shape
            ("vorn/templates.tbl", "| VORN-P04 | subwoofer\n", "| VORN-P04 | woofer\n", "has no shape"),
            # a model preset list whose count does not match its names
            ("vorn/device_blocks.tbl", "VORN-P04 | 2 |", "VORN-P04 | 3 |", "3 factory presets but 2 names"),
            # a name that is not 12 characters
            ("vorn/device_blocks.tbl", '"VIRTUAL     "', '"VIRTUAL"', "12 characters"),
            # a flag that is neither yes nor no
            ("vorn/input_chain.tbl", "Pol | 3 | 1 | yes | yes | 2", "Pol | 3 | 1 | yes | maybe | 2", "not a flag"),
            # a repeated row with a default too few for its repetitions
            ("tq/utility_blocks.tbl", "| 1, 2, 0, 0, 0, 0, 0, 0/", "| 1, 2, 0, 0, 0, 0, 0/", "7 defaults for 8 parameters"),
            # a preset list with a gap
            ("tq/device_blocks.tbl", "64 to 79 | -", "65 to 79 | -", "must cover 0 to"),
            # a block class given a parameter too few
            ("tq/device_blocks.tbl", "Register 52 | 52 | 1 | 1 | 1 | 2 | 0 | 0 | 0\n", "", "CTqconfig takes 23 parameters"),
            # a template of a model without an output array
            ("tq/templates.tbl", "| advanced | TQ530", "| advanced | TQ531", "not in [models]"),
            # a band index for a block that is no band
            ("tq/utility_blocks.tbl", "| 0xFA10/0xFA11 | 257 | 0 | 0 |", "| 0xFA10/0xFA11 | 257 | 0 | l |", "no band"),
            # three gangings, two levels
            ("tq/utility_blocks.tbl", "| 2/3/3 | ganging", "| 2/3 | ganging", "expected 3 values"),
            # a Merix model row left out: its `*` cell has no value in the templates of that shape
            ("merix/models.tbl", "output 1 compressor `MaxThresh` | 0x1106 | 4 | default | 135 | 135 | 130 | 125 | 120 | 110 | 135\n",
             "", "DeviceTemplate33: no value for ['out[0].comp.MaxThresh value']"),
            # a shape cell left out
            ("merix/shapes.tbl", "input level `Pol` | 0x100 | 3 | editable | 0\n", "", "no value for ['in[0].level.Pol edit']"),
            # a documented row whose register belongs to another parameter
            ("merix/models.tbl", "input compressor `Atk` | 0x106 | 0 | shown | 1 | 1 | 1",
             "input compressor `Atk` | 0x106 | 1 | shown | 1 | 1 | 1", "is in[0].comp.Rel, not Atk"),
            # a model column that names no template of the table's shape
            ("merix/models.tbl", "| 34 | 37 | 40 | 42", "| 34 | 37 | 41 | 42", "column '41' names no one-input template"),
            # an amplifier template without its traits
            ("kab/templates.tbl", "DeviceTemplate70Adv | 2 | 2 | 104 | yes | 210\n", "", "every template once"),
            # more amplifier channels in use than the device data builds
            ("kab/templates.tbl", "DeviceTemplate71 | 4 | 4 |", "DeviceTemplate71 | 5 | 4 |", "more channels in use"),
            # an input Freq maximum too few, and one left open
            ("kab/templates.tbl", "| 120 | no | 210/220/210/220", "| 120 | no | 210/220/210", "expected 4 values"),
            ("kab/templates.tbl", "| 120 | yes | 210/220/210/220", "| 120 | yes | 210/*/210/220", "its Freq maximum"),
            # a cell kind the tables do not know
            ("merix/shapes.tbl", "| 0x100 | 3 | editable | 0", "| 0x100 | 3 | writable | 0", "no cell 'writable'"),
        ]
        for name, old, new, message in cases:
            with self.subTest(file=name, old=old):
                rc, err = self.run_on((name, old, new))
                self.assertEqual(rc, 1)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
