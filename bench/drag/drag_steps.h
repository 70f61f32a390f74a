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

// Left press at `from` on `receiver`, `steps` motions a few pixels up and down (each one moves
// what follows the pointer), release. Each step's ms until `target` painted (bounded to 500 ms).
std::vector<double> DragSteps(wxWindow* receiver, wxWindow* target, wxPoint from, int steps);

// The dialog's PEQ page shown and painted: its plot, and where its first handle is, in the
// plot's pixels. Null when the page or a handle is missing.
wxWindow* ShowPeqHandle(EditDialogBase& dialog, wxPoint& handle);

// The floor: a plain drawing panel, a dot drawn where the pointer is, in a dialog of the edit
// dialog's size with no other dialog on screen, dragged the same way from `from`.
std::vector<double> PlainPanelDrag(wxWindow* parent, wxPoint from, int steps);

struct Spread {
    double median = 0, p95 = 0;
};
Spread SpreadOf(std::vector<double> ms);

}  // namespace benchdrag
