#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/spdx.py on a scratch repository: which files get the line, in which comment form, where."""
import os
import subprocess
import sys
import tempfile

tool = sys.argv[1]
failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)


# name: (content before, content after the sweep; None: left alone)
cases = {
    "a/x.cpp": ("int x;\n", "// SPDX-License-Identifier: MIT\nint x;\n"),
    "a/x.h": ("#pragma once\n", "// SPDX-License-Identifier: MIT\n#pragma once\n"),
    "run.sh": ("#!/usr/bin/env bash\necho hi\n", "#!/usr/bin/env bash\n# SPDX-License-Identifier: MIT\necho hi\n"),
    "gen.py": ("#!/usr/bin/env python3\n", "#!/usr/bin/env python3\n# SPDX-License-Identifier: MIT\n"),
    "CMakeLists.txt": ("project(x)\n", "# SPDX-License-Identifier: MIT\nproject(x)\n"),
    "cmake/x.cmake": ("set(a 1)\n", "# SPDX-License-Identifier: MIT\nset(a 1)\n"),
    "dist/x.sh.in": ("#!/bin/sh\nexit 0\n", "#!/bin/sh\n# SPDX-License-Identifier: MIT\nexit 0\n"),
    "dist/x.1.in": (".TH X 1\n", '.\\" SPDX-License-Identifier: MIT\n.TH X 1\n'),
    "dist/x.xml.in": ('<?xml version="1.0"?>\n<c/>\n', '<?xml version="1.0"?>\n<!-- SPDX-License-Identifier: MIT -->\n<c/>\n'),
    "ci/run": ("#!/usr/bin/env bash\ntrue\n", "#!/usr/bin/env bash\n# SPDX-License-Identifier: MIT\ntrue\n"),
    "done.cpp": ("// SPDX-License-Identifier: MIT\nint y;\n", None),
    "done.sh": ("#!/bin/sh\n# SPDX-License-Identifier: MIT\n", None),
    # The line further down is no header line.
    "late.h": ("#pragma once\n\n// SPDX-License-Identifier: MIT\n", "// SPDX-License-Identifier: MIT\n#pragma once\n\n// SPDX-License-Identifier: MIT\n"),
    "maps/data/t.tbl": ("1 2 3\n", None),
    "tests/golden/x.dump": ("a\n", None),
    "notes.txt": ("text\n", None),
    "README.md": ("# x\n", None),
}
with tempfile.TemporaryDirectory() as root:
    for name, (before, _) in cases.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(before)
    os.chmod(os.path.join(root, "run.sh"), 0o755)
    with open(os.path.join(root, "untracked.cpp"), "w") as f:
        f.write("int z;\n")
    subprocess.run(["git", "init", "-q", root], check=True)
    subprocess.run(["git", "-C", root, "add", "--", *cases], check=True)

    check = subprocess.run([sys.executable, tool, "--root", root, "--check"], capture_output=True, text=True)
    expect(check.returncode == 1, f"--check with files missing the line ended with {check.returncode}")
    listed = set(check.stdout.split())
    wanted = {n for n, (_, after) in cases.items() if after is not None}
    expect(listed == wanted, f"--check listed {sorted(listed)}, not {sorted(wanted)}")

    sweep = subprocess.run([sys.executable, tool, "--root", root], capture_output=True, text=True)
    expect(sweep.returncode == 0, f"the sweep ended with {sweep.returncode}: {sweep.stderr}")
    for name, (before, after) in cases.items():
        with open(os.path.join(root, name)) as f:
            now = f.read()
        expect(now == (before if after is None else after), f"{name} after the sweep: {now!r}")
    expect(os.stat(os.path.join(root, "run.sh")).st_mode & 0o111, "run.sh lost its execute bits")
    with open(os.path.join(root, "untracked.cpp")) as f:
        expect(f.read() == "int z;\n", "an untracked file was changed")

    check = subprocess.run([sys.executable, tool, "--root", root, "--check"], capture_output=True, text=True)
    expect(check.returncode == 0 and check.stdout == "", f"--check after the sweep: {check.returncode} {check.stdout}")
    again = subprocess.run([sys.executable, tool, "--root", root], capture_output=True, text=True)
    expect(again.returncode == 0 and again.stdout == "", f"a second sweep changed: {again.stdout}")

for f in failures:
    print("FAIL:", f, file=sys.stderr)
print("ok" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
