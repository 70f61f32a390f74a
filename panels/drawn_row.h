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

    // The native list's own list opened, as a click on it opens it.
    static void PopupList(wxWindow* list);

private:
    void OnFocus();
    void OnMouse(wxMouseEvent& e);
    void OnWheel(wxMouseEvent& e);
    wxWindow* ControlAt(const wxPoint& at) const;

    wxWindow* m_row;
    Calls m_calls;
    wxWindow* m_held = nullptr;  // the control the click that made the row went to
    // The direction of GTK's focus walk that is about to give the row the focus.
    enum class Walk { None, Forward, Backward } m_walk = Walk::None;
};
