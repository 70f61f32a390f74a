// Drag timing shared by the probes: motion events with the left button held, sent in the
// program (not by the X server), each timed from its dispatch until the target has painted; a
// satellite's PEQ handle to drag; and the floor, a plain drawing panel in a dialog alone.
#pragma once
#include <vector>
#include <wx/gdicmn.h>

class EditDialogBase;
class wxWindow;

namespace benchdrag {

// Until the window has painted once (bounded to 5 s); the toolkit's frame that painted it is
// complete when this returns, the window's children drawn too.
bool PaintedOnce(wxWindow* window);
// Pending events handled and the toolkit's queue served once.
void Settle();

// Each step's ms from the motion's dispatch until `target` painted (bounded to 500 ms), and the
// part of it the motion's handlers took before they returned.
struct Steps {
    std::vector<double> painted, handled;
    void Add(const Steps& more);
};

// Left press at `from` on `receiver`, `steps` motions a few pixels up and down (each one moves
// what follows the pointer), release.
Steps DragSteps(wxWindow* receiver, wxWindow* target, wxPoint from, int steps);

// The dialog's PEQ page shown and painted: its plot, and where its first handle is, in the
// plot's pixels. Null when the page or a handle is missing.
wxWindow* ShowPeqHandle(EditDialogBase& dialog, wxPoint& handle);

// The floor: a plain drawing panel, a dot drawn where the pointer is, in a dialog of the edit
// dialog's size with no other dialog on screen, dragged the same way from `from`.
Steps PlainPanelDrag(wxWindow* parent, wxPoint from, int steps);

struct Spread {
    double median = 0, p95 = 0;
};
Spread SpreadOf(std::vector<double> ms);

}  // namespace benchdrag
