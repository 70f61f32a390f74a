#include "panels/rowlook.h"

#include <algorithm>
#include <wx/choice.h>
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

wxChoice* AddChoice(wxWindow* row, wxWindowID id, int width, const wxArrayString& items) {
    // Font, colours and items before the toolkit's list exists: given to a live list, each one
    // makes it measure every item again, several milliseconds a list.
    auto* c = new wxChoice;
    c->SetFont(PanelFieldFont());
    c->SetForegroundColour(Ink(false));
    c->SetBackgroundColour(wxColour(211, 240, 254));
    c->Create(row, id, wxDefaultPosition, wxSize(width, -1), items);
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
