// SPDX-License-Identifier: MIT
// A value field that draws itself (paper, edge, text) and makes a native text field inside itself
// only while the user works in it: from a click, Tab or SetFocus until the focus goes elsewhere.
// The native field takes the field's id meanwhile; its focus changes, keys, wheel turns, text and
// Enter reach whoever binds them on this field, as they would from a native field. A page of
// many fields so holds one native text field, not one each.
// A field may hold its spin arrows beside the text: it draws and works them itself, so a field
// with arrows is one window, not two. GTK's own spin button is far wider on this desktop than a
// row of timed entries can spare.
#pragma once
#include <wx/window.h>
#include "widgets/own_look.h"

class wxDC;
class wxTextCtrl;

class zwxValueField : public OwnLook<wxWindow> {
public:
    zwxValueField() = default;
    // `style` as a native field takes it: wxTE_RIGHT, wxTE_READONLY, wxTE_PROCESS_ENTER, a border.
    zwxValueField(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~zwxValueField() override;

    wxString GetValue() const;
    // The text, then wxEVT_TEXT as a native field sends it.
    void SetValue(const wxString& text);
    // The text, no event.
    void ChangeValue(const wxString& text);
    bool IsEditable() const;
    // A read-only field takes no typing; the arrows and the focus still work.
    void SetEditable(bool editable);
    // Held where it is (a compressor's ratio while it limits): neither typing nor the arrows change
    // it, and a reader reads it read only.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    void GetSelection(long* from, long* to) const;
    void SetSelection(long from, long to);
    long GetLastPosition() const;
    // What a native field of this font and style measures: its size for a text `xlen` wide.
    wxSize GetSizeFromTextSize(int xlen) const;
    // The width its text can take without being cut.
    int TextRoom() const;

    // Up and down arrows `size` big at the right end, `gap` pixels after the text. A press on the
    // upper half steps up, on the lower down, as spin-button events with `id`; it gives the field
    // the focus. The text keeps its least size; the field's grows by the gap and the arrows.
    void SetArrows(wxWindowID id, const wxSize& size, int gap);
    bool HasArrows() const { return m_arrows.x > 0; }
    wxWindowID ArrowsId() const { return m_arrowsId; }
    // The text's least size; the field's own is that with the arrows beside it.
    void SetTextMinSize(const wxSize& size);
    wxSize GetTextMinSize() const { return m_textMin; }
    // Where the text and the arrows are, in the field's client area.
    wxRect TextRect() const;
    wxRect ArrowsRect() const;
    // A spin-button event of the arrows, as a press on them sends it.
    void Step(bool up);

    // The native field while the user works in this one, or null.
    wxTextCtrl* Editor() const { return m_editor; }

    // A field's look in `r`: its paper, an edge when framed, the text ending `margin` pixels
    // inside as a native field pads it. Rows that draw their fields themselves draw them so.
    static void Draw(wxDC& dc, const wxRect& r, const wxString& text, const wxColour& paper, const wxColour& ink,
                     bool framed, int margin, int align, bool unconfirmed = false);
    // The arrows' look in `r` beside a field of colour `paper`, in shades of it with an ink that
    // reads on it in any theme; `pressed` +1 upper arrow held, -1 lower, 0 none.
    static void DrawArrows(wxDC& dc, const wxRect& r, const wxColour& paper, bool enabled, int pressed = 0);
    // Its text part drawn with its origin at `at` in `dc`, showing `text` in `ink` (greyed when
    // not `live`): what its own paint draws, also for a row that draws its fields until used.
    void DrawShown(wxDC& dc, const wxPoint& at, const wxString& text, const wxColour& ink, bool live,
                   bool unconfirmed) const;
    // The value shown is a change the unit has not confirmed yet: drawn over stripes.
    void SetUnconfirmed(bool unconfirmed);
    bool IsUnconfirmed() const { return m_unconfirmed; }

    // Kept for the native field, not handed to wx: a styled native window costs what
    // this control saves.
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetFont(const wxFont& font) override;
    void SetFocus() override;
    bool ProcessEvent(wxEvent& e) override;

protected:
    wxSize DoGetBestSize() const override;
    void DoEnable(bool enable) override;

private:
    struct Metrics;
    const Metrics& Measured() const;
    // A size for the text, with the gap and the arrows beside it (-1 wide stays so).
    wxSize WithArrows(const wxSize& text) const;
    // The native field, the caret at `click` (in this window) or all selected.
    void Open(const wxPoint& click);
    void Close();
    void OnPaint(wxPaintEvent& e);
    void OnMouse(wxMouseEvent& e);
    // A press, release or move on the arrows; false when `e` is not theirs.
    bool OnArrows(wxMouseEvent& e);
    // `e` from the native field, as this field's own.
    void Pass(wxEvent& e);
    bool Framed() const;

    wxString m_value;
    wxTextCtrl* m_editor = nullptr;
    wxWindowID m_fieldId = wxID_ANY;
    long m_textStyle = 0;
    long m_selFrom = 0, m_selTo = 0;  // the selection while drawn
    bool m_unconfirmed = false;
    bool m_locked = false;
    bool m_passing = false;    // an event of the native field on its way to this field's handlers
    bool m_announced = false;  // this field's own focus was told; the native field's is not told again
    wxWindowID m_arrowsId = wxID_ANY;
    wxSize m_arrows{0, 0};     // none without SetArrows
    int m_arrowsGap = 0;
    wxSize m_textMin = wxDefaultSize;
    int m_pressed = 0;  // +1 upper arrow held, -1 lower, 0 none

    wxDECLARE_DYNAMIC_CLASS(zwxValueField);
};
