#include "panels/rowlook.h"

#include <algorithm>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dc.h>
#include <wx/stattext.h>
#include "panels/blockpanel.h"

namespace rowlook {

wxStaticText* AddBandLabel(wxWindow* row, wxWindowID id, const wxString& text) {
    auto* l = new wxStaticText(row, id, text, wxDefaultPosition, wxSize(35, 20),
                               wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    l->SetFont(PanelFieldFont());
    l->SetMinSize(wxSize(std::max(35, l->GetTextExtent("EQ 7").x + 6), std::max(20, l->GetBestSize().y)));
    return l;
}

void ColourLabel(wxStaticText* label, const RgbColour* colour) {
    label->SetForegroundColour(*wxBLACK);
    label->SetBackgroundColour(colour ? wxColour(colour->red, colour->green, colour->blue)
                                      : label->GetParent()->GetBackgroundColour());
    label->Refresh();
}

namespace {
// Font and colours before the toolkit's list exists, then the items with it: given to a live
// list, each one makes it measure every item again, several milliseconds a list.
template <class List>
List* Styled(List* list) {
    list->SetFont(PanelFieldFont());
    list->SetForegroundColour(Ink(false));
    list->SetBackgroundColour(wxColour(211, 240, 254));
    return list;
}
}  // namespace

wxChoice* AddChoice(wxWindow* row, wxWindowID id, int width, const wxArrayString& items) {
    auto* c = Styled(new wxChoice);
    c->Create(row, id, wxDefaultPosition, wxSize(width, -1), items);
    return c;
}

wxComboBox* AddReadOnlyCombo(wxWindow* row, wxWindowID id, const wxSize& size, const wxArrayString& items) {
    auto* c = Styled(new wxComboBox);
    c->Create(row, id, wxString(), wxDefaultPosition, size, items, wxCB_READONLY);
    // Never narrower than its longest item needs beside the button ("millimeters" was cut).
    int widest = 0;
    for (const wxString& item : items) widest = std::max(widest, c->GetTextExtent(item).x);
    c->SetMinSize(wxSize(std::max(size.x, c->GetSizeFromTextSize(widest).x), size.y));
    return c;
}

void FitChoice(wxChoice* choice, int width) {
    choice->InvalidateBestSize();
    choice->SetMinSize(wxSize(std::max(width, choice->GetBestSize().x), -1));
}

wxColour Ink(bool highlighted) { return highlighted ? wxColour(200, 0, 0) : wxColour(0, 0, 140); }

wxSizerFlags CellFlags() { return wxSizerFlags().CentreVertical().Border(wxRIGHT, kCellGap).ReserveSpaceEvenIfHidden(); }

wxSizer* FieldCell(wxWindow* text, wxWindow* spin) {
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->Add(text, wxSizerFlags(1).CentreVertical().ReserveSpaceEvenIfHidden());
    cell->Add(spin, wxSizerFlags().CentreVertical().ReserveSpaceEvenIfHidden());
    return cell;
}

std::vector<int> CellWidths(wxSizer* row) {
    std::vector<int> widths;
    if (!row) return widths;
    row->CalcMin();  // every item of the row keeps its minimum width
    for (wxSizerItem* item : row->GetChildren()) widths.push_back(item->GetMinSizeWithBorder().x);
    return widths;
}

wxSizer* CaptionRow(wxWindow* panel, DrawnCaptions& drawn, const wxString* captions, int count,
                    const std::vector<int>& widths) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(kRowInset);
    for (int i = 0; i < count; ++i) {
        const int w = i < int(widths.size()) ? widths[size_t(i)] : 0;
        drawn.Add(row, captions[i], panel->GetForegroundColour(), wxALIGN_CENTRE_VERTICAL, 0, w, true);
    }
    return row;
}

void PaintRow(wxDC& dc, wxWindow* row, int radius) {
    dc.SetBackground(wxBrush(row->GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(row->GetForegroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(wxRect(row->GetClientSize()), radius);
}

}  // namespace rowlook
