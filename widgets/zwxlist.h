// SPDX-License-Identifier: MIT
// The pages' read-only lists: one wx window each, whose list of entries is made the first time
// it opens. A GTK list is several GTK widgets with their handlers and a menu item per entry,
// 30 – 50 KB each, and few of a page's lists are ever opened.
//
// Both are wxOwnerDrawnComboBox with wxCB_READONLY: wx keeps the entries, opens its own popup
// (click, Alt+Down, F4), moves the choice by the arrow keys and the wheel, and Tab stops at the
// window itself. The face is painted here through wxRendererNative, as GTK shows its lists:
// zwxChoice as a wxChoice (a button with the chosen entry and an arrow), zwxComboBox as a
// read-only wxComboBox (a field and an arrow button). A user's choice is told as the wx class
// it stands for tells it: wxEVT_CHOICE or wxEVT_COMBOBOX, with the list's id and the entry.
// Taken apart as any wx window: nothing of GTK's outlives it.
#pragma once
#include <wx/odcombo.h>

class zwxList : public wxOwnerDrawnComboBox {
public:
    ~zwxList() override;
    // Always read-only: an editable combo box is a wxComboBox.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const wxArrayString& items = wxArrayString());
    using wxOwnerDrawnComboBox::SetSelection;
    void SetSelection(int n) override;
    // The chosen entry's text (not the text selected in a field, which a read-only list has none of).
    wxString GetStringSelection() const override { return wxItemContainerImmutable::GetStringSelection(); }
    bool SetFont(const wxFont& font) override;
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    // Its corners show its parent, whose colour wx then leaves to it.
    bool HasTransparentBackground() override { return true; }

    // Draws this list's face into `box` of `dc`, a DC of `on`, showing `text` in `ink`, in
    // `state` (wxCONTROL_* flags): what its own paint draws, also for a row that draws its lists
    // until they are used.
    void DrawFace(wxDC& dc, wxWindow* on, const wxRect& box, const wxString& text, const wxColour& ink,
                  int state) const;
    // Where the face in `box` shows its text.
    wxRect ShownTextRect(const wxRect& box) const;

protected:
    void DoSetValue(const wxString& value, int flags) override;
    void DoDeleteOneItem(unsigned int n) override;
    void DoClear() override;
    // As wide as the face needs for the text beside its arrow; as high as wx measures GTK's list.
    wxSize DoGetSizeFromTextSize(int xlen, int ylen = -1) const override;
    // What wx does here, with GTK's combo box colours read once per theme: wx reads them from a
    // GTK combo box and field it makes and throws away for each list made, a third of the list's
    // making.
    void OnThemeChange() override;

    enum class Face { Choice, Field };
    explicit zwxList(Face face) : m_face(face) {}

private:
    void OnPaint();
    void OnPress(wxMouseEvent& e);
    void OnChosen(wxCommandEvent& e);
    wxRect Paper(const wxRect& box) const;

    const Face m_face;
    // The colours a caller gave (wxComboCtrl gives itself some of its own).
    wxColour m_ink, m_paper;
    bool m_hover = false;
};

// Stands for a wxChoice: a press anywhere opens the list.
class zwxChoice : public zwxList {
public:
    zwxChoice() : zwxList(Face::Choice) {}
};

// Stands for a read-only wxComboBox: a press on the field takes the focus (the arrow keys then
// choose), a press on the arrow opens the list.
class zwxComboBox : public zwxList {
public:
    zwxComboBox() : zwxList(Face::Field) {}
    zwxComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const wxArrayString& items = wxArrayString())
        : zwxComboBox() {
        Create(parent, id, pos, size, items);
    }
};
