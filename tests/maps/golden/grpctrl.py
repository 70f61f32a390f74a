# SPDX-License-Identifier: MIT
"""Expected dump of the group controller's default data (type 260), typed in from its
documented table."""
from dumplines import Out


def dumps():
    o = Out()
    o.other("device", "virt=1 type=260 id=255 lock=0")
    o.block("device", 1, 1, 2, (0, 0, 0, 0))
    o.text("name", 2, 0, 2, "Controller  ")
    o.param("Access", 1, 29, 1, 1, 1, 13, 0, 0, 0)
    o.block("level", 1, 1, 1, (0, 0, 0, 0))
    o.param("level.Gain", 0x100, 0, 1, 1, 0, 2, 0, 150, 150)
    o.param("level.Level", 0x100, 1, 1, 1, 1, 2, 0, 180, 150)
    o.param("level.Mute", 0x100, 2, 1, 1, 1, 1, 0, 1, 0)
    o.param("level.Pol", 0x100, 3, 1, 1, 1, 2, 0, 1, 0)
    o.other("flag", "value=0")
    o.other("preset", "current=-1")
    o.other("groups", "value=" + ",".join(["0"] * 32))
    return {"DeviceTemplate260": "\n".join(o.lines) + "\n"}
