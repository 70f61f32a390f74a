// SPDX-License-Identifier: MIT
#include "presets/core/ganging_core.h"
#include "model/blocks/ganging.h"
#include "model/labels.h"

namespace gangcore {

// Keeps links and masks of a CGanging in step and turns them into the state of the grid's boxes.
// SetGang changes the link first, then reads a's mask and hands it to the channels ganged with a,
// so the loop already sees the new link. UpdateBoxes only reads the block and is run again after a
// change.
void SetGang(CGanging& g, int n, int a, int b, bool on) {
    g.SetGanged(a, b, on);
    const int32_t m = g.GetGangMask(a);
    g.ResetGangMask(b);
    for (int i = 0; i < n; ++i) {
        if (on) {
            if (g.IsGanged(a, i))
                g.SetGangMask(i, m);
            else if (i != a)
                g.SetGanged(i, b, false);
        } else if (g.IsGanged(i, a)) {
            g.SetGangMask(i, m);
        }
    }
}

void UpdateBoxes(const CGanging& g, int n, const CGanging* reference, bool restricted, std::vector<Box>& boxes) {
    boxes.resize(size_t(n) * n);
    // Row i reads taken[i], which only earlier rows can have set, so the rows must run upwards: a
    // link of 0 and 2 sets taken[2] in row 0, and row 2 then takes no click. n may not exceed
    // kChannels.
    bool taken[CGanging::kChannels] = {};
    const bool editable = g.enable.value == 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Box& box = boxes[size_t(i) * n + j];
            box.checked = g.IsGanged(i, j);
            if (!editable) {
                box.enabled = false;
                continue;
            }
            box.shown = j >= i;
            if (j < i) continue;
            if (j == i) {
                box.enabled = false;
                continue;
            }
            if (g.IsGanged(i, j)) taken[j] = true;
            if (reference && restricted && !reference->IsGanged(i, j))
                box.enabled = false;
            else
                box.enabled = !taken[i];
        }
}

namespace {
wxString Label(int side, int channel) {
    return side == 0 ? LabelAt(InputLetters, channel) : LabelAt(OutputNumbers, channel);
}
}  // namespace

wxString RowLabel(int side, int channel) {
    return wxString(side == 0 ? "Channel In" : "Channel Out") + Label(side, channel) + " ganged with:";
}

wxString ColumnHeader(int side, int channel) { return wxString(side == 0 ? "In" : "Out") + Label(side, channel); }

}  // namespace gangcore
