// A row of controls that draws itself as a made row of its list lays out its own, and makes its
// controls only when the user clicks or tabs into it (or they are asked for): a page of many rows
// then holds the native windows of the rows the user edits, not of every row. The row paints its
// picture itself; this part makes the row take focus, clicks, the held press and the wheel as
// its controls would.
#pragma once
#include <functional>
#include <memory>

class wxMouseEvent;
class wxPoint;
class wxWindow;

// Controls made while the toolkit moves the focus into their row are not given their place by
// it (it holds the row's layout as done): they are given the places the row laid out.
void PlaceMadeControls(wxWindow* row);

// A press on a drawn row whose controls were just made, at the row's coordinates: the control
// under it takes it as its own press (a box switches, a list opens), and the moves and the
// release that follow, which the toolkit still sends where the press went, follow it there.
class RowPress {
public:
    void Press(wxWindow* row, wxMouseEvent& e);
    // True when a control held by the press took `e`.
    bool Follow(wxMouseEvent& e);

    static wxWindow* ControlAt(const wxWindow* row, const wxPoint& at);

private:
    wxWindow* m_held = nullptr;  // the control the press went to
};

class DrawnRow {
public:
    struct Calls {
        std::function<bool()> built;
        std::function<void()> build;  // makes the row's controls, laid out, with the row's values
        // True where a wheel turn over the drawn row goes to the control drawn there (arrows, a
        // list): the row is made and the control takes it. Unset, or false elsewhere, the turn is
        // left to the row's parents (a scrolled list).
        std::function<bool(const wxPoint&)> wheelAt;
    };

    // Sizes `row` as `model` (the made row that lays it out) and binds its focus, mouse and
    // wheel. The object lives as long as the row.
    DrawnRow(wxWindow* row, const wxWindow* model, Calls calls);
    ~DrawnRow();
    DrawnRow(const DrawnRow&) = delete;
    DrawnRow& operator=(const DrawnRow&) = delete;

    // A drawn row takes the focus as its controls would: Tab and Shift+Tab enter it.
    bool TakesFocus() const { return !m_calls.built(); }

    // The native list's own list opened, as a click on it opens it.
    static void PopupList(wxWindow* list);

private:
    void OnFocus(wxWindow* from);
    void OnMouse(wxMouseEvent& e);
    void OnWheel(wxMouseEvent& e);

    wxWindow* m_row;
    Calls m_calls;
    RowPress m_press;
};
