"""The dump line writer shared by the transcribers of every family: one method per line kind,
in the format zdump prints."""


class Out:
    def __init__(self):
        self.lines = []

    def block(self, path, show, edit, level, graph, count=None, virt=1):
        s = (f"{path} block virt={virt} show={show} edit={edit} level={level} min=0 max=0 spare=0 "
             f"graph={graph[0]},{graph[1]},{graph[2]},{graph[3]}")
        if count is not None:
            s += f" count={count}"
        self.lines.append(s)

    def param(self, path, page, reg, size, show, edit, level, mn, mx, value, spare=0, virt=1):
        self.lines.append(f"{path} page=0x{page:04x} reg={reg} size={size} virt={virt} show={show} edit={edit} "
                          f"level={level} min={mn} max={mx} spare={spare} value={value}")

    def empty_param(self, path):
        self.param(path, 0, 0, 0, 1, 1, 0, 0, 0, 0)

    def text(self, path, page, reg, level, text, show=1, edit=1):
        shown = "****" if text is None else '"' + text + '"'
        self.lines.append(f"{path} page=0x{page:04x} reg={reg} size=4 virt=1 show={show} edit={edit} "
                          f"level={level} min=0 max=0 spare=0 text={shown} length=12")

    def other(self, path, fields):
        self.lines.append(f"{path} {fields}")


# Default-constructed blocks (unused slots).

def empty_vum(o, p):
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    for k in ("v1", "v2", "v3"):
        o.empty_param(f"{p}.{k}")


def empty_pareq(o, p):
    o.block(p, 1, 1, 0, (0, 0, 0, 0))
    for k in ("Type", "Freq", "Band", "Gain", "Flat", "Slope"):
        o.empty_param(f"{p}.{k}")
