// SPDX-License-Identifier: MIT
// A row of controls that draws itself as a made row of its list lays out its own, and makes its
// controls only when the user clicks or tabs into it (or they are asked for): a page of many rows
// then holds the native windows of the rows the user edits, not of every row. The row paints its
// picture itself; this part makes the row take focus, clicks, the held press and the wheel as
// its controls would.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>

class wxButton;
class wxCheckBox;
class zwxCheckBox;
class wxComboCtrl;
class wxMouseEvent;
class wxPoint;
class wxWindow;

class DrawnRow {
public:
    // What takes the moves and the release of a press made on the drawn row (empty: nothing).
    using Held = std::function<void(wxMouseEvent&)>;

    struct Calls {
        std::function<bool()> built;
        std::function<void()> build;  // makes the row's controls, laid out, with the row's values
        // A press on the row, made now, where it was drawn (`e` in the row's coordinates): the
        // control there takes it as its own first press, as the row knows its controls (as
        // wxGridCellEditor::StartingClick). Returns what takes the rest of the press.
        std::function<Held(wxMouseEvent& e)> start;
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

    // The starting clicks of a row's controls. `e` (in the row's coordinates) and what follows
    // go to `to`, a child of the row that takes the mouse itself (a drawn value field).
    static Held Pass(wxMouseEvent& e, wxWindow* to);
    // A native button: it takes the focus, and the release over it clicks it.
    static Held Button(wxButton* button);
    // A box: it takes the focus and switches, told as the user's click.
    static void Toggle(wxCheckBox* box);
    static void Toggle(zwxCheckBox* box);
    // A list: it takes the focus and opens, as a click on it does.
    static void Open(wxComboCtrl* list);
    // The first of `controls` that is shown and enabled at `at` (row coordinates); null: none.
    static wxWindow* Under(const wxPoint& at, std::initializer_list<wxWindow*> controls);

private:
    void OnFocus();
    void OnMouse(wxMouseEvent& e);
    void OnWheel(wxMouseEvent& e);

    wxWindow* m_row;
    Calls m_calls;
    Held m_held;  // what takes the rest of the press that made the row
    // The direction of GTK's focus walk that is about to give the row the focus.
    enum class Walk { None, Forward, Backward } m_walk = Walk::None;
};
