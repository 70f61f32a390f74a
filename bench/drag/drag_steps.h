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
// Pending events handled and the toolkit's queue served once.
void Settle();

// Each step's ms from the server's move of the pointer: until the target received the motion,
// until what the target shows had moved (its model, not yet painted), and until the target
// painted it moved (bounded to 500 ms). Every step counts as missed when the display has no XTest.
struct Steps {
    std::vector<double> handled, moved, painted;
    int early = 0;   // paints that still showed the step's start
    int missed = 0;  // steps not painted moved within the bound
    void Add(const Steps& more);
};

// Where the target shows the dragged thing now, in its pixels.
using Shown = std::function<wxPoint()>;

// The pointer onto `from` in `target`, shown on screen and uncovered there; left press; `steps`
// motions sideways by `reach` pixels and a few more, by turns right and left of `from` (so that
// each one moves what follows the pointer); release.
Steps DragSteps(wxWindow* target, wxPoint from, int steps, const Shown& shown, int reach);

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
Steps PlainPanelDrag(wxWindow* parent, wxPoint from, int steps, int reach);

struct Spread {
    double median = 0, p95 = 0;
};
Spread SpreadOf(std::vector<double> ms);

}  // namespace benchdrag
