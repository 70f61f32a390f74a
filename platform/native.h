// SPDX-License-Identifier: MIT
// What the program asks of GTK beyond wx: the only place that includes GTK's own
// headers. On a port without these calls each function does the portable thing (or nothing) and
// says so by its result.
#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxPrintData;
class wxWindow;
class wxTopLevelWindow;

namespace native {

// --- windows being taken apart
// A text field (or a combo box's field) that will not lay its text out again for the screen it
// leaves; only for a window about to be destroyed.
void SkipScreenRelayout(wxWindow* window);
// Takes the native windows of a top-level window and of all below it away at once, from the top;
// only for a window about to be destroyed.
void DropNativeWindows(wxWindow* window);

// --- windows beside a modal dialog
// Top-level `top` takes clicks and keys while a modal dialog runs: the modal dialog's GTK grab,
// which holds the input of every window in its window group, does not reach it. False: the port
// has no such grab to keep it from.
bool OutsideModalGrab(wxWindow* top);

// --- showing
// The first Show of `top` puts it on the screen at once. Under a window manager that tells frame
// extents wxGTK would hold that show back until they come and meanwhile lay the window out 2
// pixels wide, far below what a menu bar needs (a GTK critical at each start).
void ShowWithoutWaitingForFrame(wxTopLevelWindow* top);
// Hidden top-level `top`, just given its client size, comes up at that size and is laid out
// and drawn once as it shows. wxGTK holds such a size as a size request on the client area and
// takes it back at an idle time after the first draw, which lays the shown window out and draws
// it whole again; the window's own size is already the client size asked, frame or no frame.
void DropClientSizeHold(wxTopLevelWindow* top);

// --- focus
using FocusMovedFn = std::function<void()>;
// Calls `moved()` whenever GTK's focus in top-level `top` goes to another widget,
// also to a part of a native control the window hears nothing of (a combo box's button reached
// by Shift+Tab). False: nothing would tell.
bool WatchFocus(wxWindow* top, FocusMovedFn moved);
// The innermost window of top-level `top` whose widget holds GTK's focus; null: none,
// or the port cannot tell.
wxWindow* FocusOwner(wxWindow* top);
// GTK's keyboard focus walk (Tab, Shift+Tab, wx's Navigate) reaching `window` on its way:
// `walk(forward)` moves the focus itself and returns true, or returns false to let GTK go on into
// (or past) the window as it would. False: nothing would call it.
using FocusWalkFn = std::function<bool(bool forward)>;
bool TakeFocusWalk(wxWindow* window, FocusWalkFn walk);
// An arrow key that no control of top-level `top` takes leaves the focus where it is, where GTK
// would move it to the nearest widget that way (into another block). A native radio group
// still walks its buttons by arrows. False: the port moves no focus by arrows.
bool KeepFocusFromArrows(wxWindow* top);

// --- layout
// Gives a native child the room `place` as GTK's own layout would, when it holds less.
void GiveRoom(wxWindow* window, const wxRect& place);
// Gives a shown child the room `place` at once, as GTK's next layout would: where it is on the
// screen reads so from now on.
void PlaceNow(wxWindow* window, const wxRect& place);
// Makes a child window the last one its container draws (the top one).
bool DrawLast(wxWindow* window);

// --- drawing
// Before GTK starts: its windows are to be drawn in the program's own memory and each paint
// handed to X as one picture, as GTK draws on Wayland, unless the user's environment chose
// otherwise. Drawn by X, a dialog's antialiased frames, scales and texts went to X as trapezoids
// and glyphs that X then filled in: a fifth of an edit dialog's opening where X shares the
// processor, and more work in all than filling them in here.
void DrawInOwnMemory();
// Once GTK has started: programs started from here draw as their users chose, not as this one.
void KeepDrawingChoiceToItself();
// Whether the paints of shown `window` are drawn in the program's memory.
bool DrawsInOwnMemory(wxWindow* window);

// --- style sheets
bool AddScreenStyle(const char* css);
void AddStyleClass(wxWindow* window, const char* name);

// --- printing
// Every page of the job wx's printer is running for `job` (a copy of the print data it was given)
// is set up portrait before it is drawn, whatever GTK's print dialog chose. False: no job runs
// for it, or the port cannot tell.
bool KeepPagesPortrait(const wxPrintData& job);
// The page ranges the user chose in GTK's print dialog for the job wx's printer is running for
// `job`: 1-based first and last pages in the order typed, last 0 for "to the end". From then on
// the job is `pageCount` pages long, so that GTK prints the chosen pages by their own numbers:
// wx 3.2 gives GTK the number of pages chosen as the document's length, and GTK drops every
// chosen page past it. None: every page prints, no job runs for it, or the port cannot tell.
std::optional<std::vector<std::pair<int, int>>> TakeChosenPages(const wxPrintData& job, int pageCount);

// --- assistive technology
// List: a list that shows its chosen entry (a combo box); Rows: a list that shows its rows,
// each a Row. Text: a text that is read, not typed into. Alert: a window that tells the user of
// something at once (a message box). Dialog: a window of facts or questions a user reads and
// closes (what wx makes as a popup reads as a window otherwise).
enum class AccessRole {
    RadioButton, SpinButton, Field, PushButton, ToggleButton, Slider, Dial, List, Group, Chart, PageTabList, PageTab,
    StatusBar, Label, ToolBar, Tree, TreeItem, Indicator, Frame, CheckBox, Rows, Row, Text, Alert, Dialog
};
struct AccessState {
    AccessRole role = AccessRole::PushButton;
    wxString name;
    bool checkable = false, checked = false;  // a page tab's, tree item's or row's `checked`: the selected one
    double value = 0, minimum = 0, maximum = 0;
    wxString valueText;
    wxString text;  // a Text's words, whole
    bool readOnly = false;  // a Field or SpinButton that takes no change now
};
using DescribeFn = std::function<AccessState()>;
// A control the program draws tells assistive technology, when asked, its role, its name and its
// state, as `describe` gives them.
void DescribeForAccess(wxWindow* window, DescribeFn describe);
// Its state (or role) changed: told to assistive technology that is listening.
void AccessChanged(wxWindow* window);
// It took (or lost) the keyboard focus: told likewise.
void AccessFocusChanged(wxWindow* window, bool focused);
// A described window that draws several controls of its own: each is a child of the window's
// accessible object, with the role, name and state `describe(part)` gives, at `place(part)` (on
// the screen), focused while `focused(part)`. The number of parts stays as given; described
// again, the window's parts are new ones.
struct AccessParts {
    int count = 0;
    std::function<AccessState(int part)> describe;
    std::function<wxRect(int part)> place;
    std::function<bool(int part)> focused;
    // Each part takes the keys when reached (a table's drawn rows), though the window never does.
    bool reachable = false;
};
void DescribePartsForAccess(wxWindow* window, AccessParts parts);
// A part's state or focus changed: told to assistive technology that is listening.
void AccessPartChanged(wxWindow* window, int part);
// The control is read by `caption`, given where it is made (a drawn control's before what its
// description names; a native control's own name).
void NameForAccess(wxWindow* window, const wxString& caption);
// What one radio of a group is read by: the group's caption, then the radio's own words.
wxString InGroupForAccess(const wxString& group, const wxString& words);
// The name a described control is read by; empty for any other window.
wxString AccessNameOf(wxWindow* window);
// The object assistive technology reads for the window (GTK: its AtkObject, a described
// control's the one that stands for it); null where the port has none.
void* AccessibleOf(wxWindow* window);
// A window that holds others (not a described one) reads in `role` by its own object.
void RoleForAccess(wxWindow* window, AccessRole role);
// `window` is about to be destroyed: what assistive technology still holds of its texts reads
// on as gone, without complaint.
void AccessWindowGoing(wxWindow* window);
// Assistive technology that listens is told `text` at once, as `window` says it (a unit gone,
// told where no control of the user's changes).
void AnnounceForAccess(wxWindow* window, const wxString& text);
// A described control reads its value, range or text as `shown` sets them over what it
// describes: in the units it shows, where it holds another number (a fader's step, shown in dB).
void ShownForAccess(wxWindow* window, std::function<void(AccessState&)> shown);
// A value, range and text as zwxaccess::Value reads a control by.
struct AccessValue {
    double value = 0, minimum = 0, maximum = 0;
    wxString text;
};

}  // namespace native
