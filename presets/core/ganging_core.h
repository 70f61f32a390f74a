// SPDX-License-Identifier: MIT
// The ganging grid without its window: linking two channels so that every member of a gang
// holds one mask, and which boxes of the n x n grid show, tick and take clicks.
#pragma once
#include <vector>
#include <wx/string.h>

class CGanging;

namespace gangcore {

// Links (on) or unlinks channels a and b of the first n, keeping all members of a gang on one
// mask: on, b leaves every other gang and joins a's; off, a's gang goes on without b and b keeps
// only itself.
void SetGang(CGanging& g, int n, int a, int b, bool on);

struct Box {
    bool shown = true;
    bool checked = false;
    bool enabled = false;
};

// Boxes row by row (box (i, j) at i * n + j). In mode 1 only the diagonal and the upper
// triangle show; the diagonal never takes clicks, and a row takes clicks only while no earlier
// row has ganged its channel, and, when `restricted` with a reference block, only for links the
// reference has. Other modes show every link and take no click; shown flags are kept as given.
void UpdateBoxes(const CGanging& g, int n, const CGanging* reference, bool restricted, std::vector<Box>& boxes);

// "Channel InA ganged with:" / "Channel Out1 ganged with:", and the column headers "InA" / "Out1":
// side 0 is a block of inputs.
wxString RowLabel(int side, int channel);
wxString ColumnHeader(int side, int channel);

}  // namespace gangcore
