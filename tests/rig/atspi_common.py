# SPDX-License-Identifier: MIT
"""What the rig's readers share: a text as one field of a tab-separated line, and whether an
object belongs to the program read."""


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def of_program(obj, pid):
    try:
        return obj.get_process_id() == pid
    except Exception:
        return False
