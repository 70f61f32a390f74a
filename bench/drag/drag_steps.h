// SPDX-License-Identifier: MIT
// Drag timing shared by the probes: the X server's pointer moved with the left button held (XTest,
// as a user's hand moves it), each motion timed from the server's move until the target has
// painted what follows it; a satellite's PEQ handle to drag; and the floor, a plain drawing panel
// in a dialog alone.
#pragma once
#include <functional>
#include <vector>
#include <wx/gdicmn.h>
#include "bench/probe_common.h"

class EditDialogBase;
class wxWindow;

namespace benchdrag {

using benchprobe::PaintedOnce;
// Pending events handled and GTK's queue served once.
void Settle();

// What a user sees of a drag: for each move of the pointer that changes where the target shows
// the dragged thing, the ms from the server's move to the end of the paint that shows it where
// the pointer now is (the time interpolated within that paint's movement, so that the frame clock's phase
// does not decide the figure). Every sweep counts as missed when the display has no XTest.
struct Steps {
    std::vector<double> seen;
    int moves = 0;   // moves timed
    int missed = 0;  // moves whose position was never painted within 500 ms of the sweep's end
    void Add(const Steps& more);
};

// Where the target shows the dragged thing now, in its pixels.
using Shown = std::function<wxPoint()>;

// The pointer onto `from` in `target`, shown on screen and uncovered there; left press; where the
// target shows the dragged thing for each pointer position from `reach` pixels left of `from` to
// as many right of it (each motion handled before the next: the program's own steps of value);
// then `sweeps` sweeps across that range, by turns rightwards and leftwards, the pointer moved
// 2 px every 4 ms as a hand moves it, each sweep from a settled start; release.
Steps DragSweeps(wxWindow* target, wxPoint from, int sweeps, const Shown& shown, int reach);

// The dialog's PEQ page shown and painted: its plot, where the handle to drag is in the plot's
// pixels (the one selected, else the first), and how many pixels move that handle's frequency
// well past a step of the band's (every band type has a frequency; not every one a gain). Null
// when the page or a handle is missing. Frequency and gain drag are switched on in the settings
// first, whatever the home's settings file says: with them off a handle stays where it is.
wxWindow* ShowPeqHandle(EditDialogBase& dialog, wxPoint& handle, int& reach);
// Where a plot that ShowPeqHandle gave shows the handle it drags (the one selected).
Shown PeqHandleOf(wxWindow* plot);

// The floor: a plain drawing panel, a dot drawn where the pointer is, in a dialog of the edit
// dialog's size with no other dialog on screen, dragged the same way from `from`.
Steps PlainPanelDrag(wxWindow* parent, wxPoint from, int sweeps, int reach);

struct Spread {
    double median = 0, p90 = 0;
};
Spread SpreadOf(std::vector<double> ms);

}  // namespace benchdrag
