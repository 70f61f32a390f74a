// SPDX-License-Identifier: MIT
#include "processor/setup_panels.h"
#include <algorithm>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/edit_colours.h"
#include "processor/chain_art.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_pages.h"
#include "processor/page_events.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/zwxlist.h"

// Builds the Setup page's two views of a processor's routing: a panel of selectors that edits it
// and a picture that shows it. A TqSetupTraits row gives each model its output count, control ids,
// optional input-source row and event, so one class of each kind serves both. A selection is
// written to the node and then announced with the row's event. The picture is not called from the
// selectors; it takes the new state when its UpdateRouting runs.
wxDEFINE_EVENT(EVT_TQ51_ROUTING_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ53_ROUTING_CHANGED, wxCommandEvent);

namespace {

// With four outputs the last two of the six id slots are zero and stay unread, because the loops
// stop at the output count. The input-source id of 0 leaves that row out.
const TqSetupTraits kTq51Setup{64, 4, {10184, 10185, 10186, 10187}, 0, 5, &EVT_TQ51_ROUTING_CHANGED};
const TqSetupTraits kTq53Setup{65, 6, {10194, 10195, 10196, 10197, 10198, 10199}, 10273, 2,
                               &EVT_TQ53_ROUTING_CHANGED};

// Needs a node for which ProcessorData returns data, since the result is dereferenced at once.
CBaseName& TqNodeName(CDeviceNode& node, const panelcore::NameRow& row) {
    return tqcore::TqRowName(*tqcore::ProcessorData(node), row);
}
// wxTRANSLATE marks the text for the message catalogue but leaves it untranslated, because a
// namespace-scope constant is set up before the application has chosen a locale.
const ChannelNameTraits kTqNames{&tqcore::TqNameRows(), &TqNodeName, &EVT_TQ_CHANNEL_NAME_CHANGED,
                                 wxTRANSLATE("Channel Name")};

}  // namespace

wxArrayString SelectorItems(const std::vector<wxString>& items) {
    wxArrayString out;
    for (const wxString& s : items) out.Add(s);
    return out;
}

void ShowSelector(wxWindow* w, tqcore::SelectorAccess a) {
    w->Show(a.shown);
    if (a.shown) w->Enable(a.enabled);
}

// A type other than 65 gets the four-output row. The panels keep the result as a reference, which
// works because both rows live as long as the program.
const TqSetupTraits& TqSetupTraitsOf(int type) { return type == 65 ? kTq53Setup : kTq51Setup; }
const ChannelNameTraits& TqChannelNameTraits() { return kTqNames; }

// ---- routing

TqRoutingPanel::TqRoutingPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, const TqSetupTraits& traits,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_traits(traits) {
    // Without a node or its data m_data is null and the access level 0; UpdateControls and
    // ApplyAccessRights then return at once and leave the selectors as built.
    m_data = node ? tqcore::ProcessorData(*node) : nullptr;
    Keep(node, m_data ? m_data->GetAccessLevel() : 0);
    CreatePanel(parent, id, pos, size, style);
    CreateControls();
    GetSizer()->SetSizeHints(this);
}

void TqRoutingPanel::CreateControls() {
    m_column = new wxBoxSizer(wxVERTICAL);
    // The captions are drawn by the panel.
    Captions().Add(m_column, _("Routing configuration"), GetForegroundColour(), wxALIGN_CENTRE_HORIZONTAL | wxALL,
                   m_traits.border);
    // A caption is no window: a spacer of the text's size holds its grid cell, and the tracked
    // item tells the panel where to draw the text.
    auto caption = [this](wxGridBagSizer* grid, const wxString& text, int row) {
        const wxSize extent = Captions().Extent(text);
        Captions().Track(grid->Add(extent.x, extent.y, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTRE), text,
                         GetForegroundColour());
    };
    auto* grid = new wxGridBagSizer(2, 4);
    int row = 0;
    auto selector = [this](int id, const std::vector<wxString>& items) {
        auto* box = new zwxComboBox(this, id, wxDefaultPosition, wxSize(100, -1), SelectorItems(items));
        box->SetSelection(0);
        // GTK's drop-down button leaves 100 pixels too narrow for "Digital Input".
        box->SetMinSize(wxSize(std::max(100, box->GetBestSize().x), -1));
        return box;
    };
    // Where this row is left out m_inputSource stays null, so later uses test it first.
    if (m_traits.inputSourceId) {
        caption(grid, _("Input routed from:"), row);
        m_inputSource = selector(m_traits.inputSourceId, tqcore::InputSourceItems());
        zwxaccess::Name(m_inputSource, _("Input routed from:"));
        // The caption took the same row just before; the increment moves on only once both cells
        // are filled.
        grid->Add(m_inputSource, wxGBPosition(row++, 1), wxDefaultSpan, wxALIGN_CENTRE);
        m_inputSource->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            // The event is posted even when there is no node to write to.
            if (m_node) tqcore::SetInputSource(*m_node, e.GetSelection());
            PostRoutingChanged();
        });
    }
    // Output 1 lands on grid row 1 when the input source has taken row 0, and on row 0 otherwise.
    for (int m = 0; m < m_traits.outputs; ++m) {
        caption(grid, wxString::Format(_("Out %d routed from:"), m + 1), row);
        zwxComboBox* box = selector(m_traits.outputIds[m], tqcore::OutputSourceItems());
        zwxaccess::Name(box, wxString::Format(_("Out %d routed from:"), m + 1));
        grid->Add(box, wxGBPosition(row++, 1), wxDefaultSpan, wxALIGN_CENTRE);
        // The output index is captured by value, because the handler runs long after the loop
        // variable is gone.
        box->Bind(wxEVT_COMBOBOX, [this, m](wxCommandEvent& e) {
            if (m_node) tqcore::SetOutputRouting(*m_node, m, e.GetSelection());
            PostRoutingChanged();
        });
        // Boxes are added in output order, so m_outputs[m] is output m's selector; UpdateControls,
        // ApplyAccessRights and OutputSelector rely on it.
        m_outputs.push_back(box);
    }
    m_column->Add(grid, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, m_traits.border);
    SetSizer(m_column);
    Bind(wxEVT_PAINT, &TqRoutingPanel::OnPaint, this);
    // Has to follow the loop, because it indexes a selector for each output.
    UpdateControls();
}

void TqRoutingPanel::UpdateControls() {
    if (!m_data) return;
    for (int m = 0; m < m_traits.outputs; ++m)
        m_outputs[size_t(m)]->SetSelection(tqcore::SourceSelection(m_data->outputs[m].routing.source.value, 3));
    if (m_inputSource)
        m_inputSource->SetSelection(tqcore::SourceSelection(m_data->config.param[CTqconfig::kInputRouting].value, 2));
    // The rights are worked out from the device data as well, so reloaded values call for them
    // again.
    ApplyAccessRights();
}

void TqRoutingPanel::ApplyAccessRights() {
    if (!m_data) return;
    const COptions& options = PanelEnv().Options();
    for (int m = 0; m < m_traits.outputs; ++m)
        ShowSelector(m_outputs[size_t(m)], tqcore::OutputRoutingAccess(options, m_access, *m_data, m));
    if (m_inputSource)
        ShowSelector(m_inputSource, tqcore::InputSourceAccess(options, m_access, *m_data, tqcore::RoutingHost::Panel));
}

void TqRoutingPanel::PostRoutingChanged() { SendChange(*m_traits.routingChanged, 0); }

void TqRoutingPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    // Clearing comes before the outline and captions, which it would otherwise wipe out.
    dc.Clear();
    ZwxArt::DrawOutline(dc, GetForegroundColour(), wxRect(m_column->GetPosition(), m_column->GetSize()), 5);
    Captions().Paint(dc);
}

// ---- signal path

TqSignalPath::TqSignalPath(wxWindow* parent, CDeviceNode* node, const TqSetupTraits& traits, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style)
    : ShownOnlyLook<wxPanel>(parent, id, pos, size, style, "panel"), m_node(node), m_traits(traits) {
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyEditColours(this);
    m_inputChain = TqArt::kChainPictures.Picture(false);
    m_outputChain = TqArt::kChainPictures.Picture(true);
    Bind(wxEVT_PAINT, &TqSignalPath::OnPaint, this);
    UpdateRouting();
}

void TqSignalPath::UpdateRouting() {
    std::vector<int32_t> routing;
    int32_t source = 0;
    // Without a node or data the geometry is still recomputed, from an empty routing and source 0,
    // so an earlier picture is not kept.
    if (CTqDeviceData* d = m_node ? tqcore::ProcessorData(*m_node) : nullptr) {
        for (int m = 0; m < m_traits.outputs; ++m) routing.push_back(d->outputs[m].routing.source.value);
        source = d->config.param[CTqconfig::kInputRouting].value;
    }
    const wxSize s = GetClientSize();
    m_geometry = tqcore::ComputeSignalPath(m_traits.outputs, s.x, s.y, routing, source);
    Refresh();
}

void TqSignalPath::ApplyColours() {
    ApplyEditColours(this);
}

void TqSignalPath::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void TqSignalPath::Render(wxDC& dc) {
    const tqcore::SignalPathGeometry& g = m_geometry;
    const wxColour fore = GetForegroundColour(), back = GetBackgroundColour();
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    ZwxArt::DrawPictureGround(dc, GetClientSize(), fore, back, 5);
    dc.SetPen(wxPen(fore, 3));
    for (const tqcore::PathLine& l : tqcore::PathLines(g)) dc.DrawLine(l.from.x, l.from.y, l.to.x, l.to.y);
    for (const wxPoint& p : {wxPoint(g.busA, g.rowA), wxPoint(g.busSum, g.rowSum), wxPoint(g.busB, g.rowB),
                             wxPoint(g.tap, g.rowA), wxPoint(g.tap, g.rowSum), wxPoint(g.tap, g.rowB)})
        dc.DrawCircle(p, 2);
    const wxColour tapColour(100, 200, 100);
    dc.SetBrush(wxBrush(tapColour));
    dc.SetPen(wxPen(tapColour, 3));
    // A negative start means no dot for that output; its label and chain picture are drawn all the
    // same.
    for (size_t m = 0; m < g.outputRows.size(); ++m)
        if (g.outputStart[m] >= 0) dc.DrawCircle(g.outputStart[m], g.outputRows[m], 2);
    dc.SetFont(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Bold().FaceName("Tahoma")));
    dc.SetTextForeground(fore);
    dc.SetTextBackground(back);
    // Right-aligns a text and centres it on a row: text 30 wide and 16 high with right edge 100
    // and row 50 starts at (70, 42).
    auto rightAligned = [&dc](const wxString& text, int right, int y) {
        const wxSize t = dc.GetTextExtent(text);
        dc.DrawText(text, right - t.x, y - t.y / 2);
    };
    rightAligned(g.labels[0], g.ux, g.rowA);
    rightAligned(g.labels[1], g.tap - 20, g.rowSum);
    rightAligned(g.labels[2], g.ux, g.rowB);
    for (size_t m = 0; m < g.outputRows.size(); ++m) {
        const wxString text = wxString::Format("OUT%d", int(m) + 1);
        dc.DrawText(text, g.outputLabel, g.outputRows[m] - dc.GetTextExtent(text).y / 2);
    }
    // The chain pictures come last, so they lie over the lines. Each is centred on its row: one 40
    // high on row 100 starts at y 80. A picture that did not load is skipped, and its height is
    // not asked for.
    const int oh = m_outputChain.IsOk() ? m_outputChain.GetHeight() : 0;
    const int ih = m_inputChain.IsOk() ? m_inputChain.GetHeight() : 0;
    if (m_outputChain.IsOk())
        for (int row : g.outputRows) dc.DrawBitmap(m_outputChain, g.outputPicture, row - oh / 2, true);
    // Rows A and B get an input chain; the sum row has none.
    if (m_inputChain.IsOk())
        for (int row : {g.rowA, g.rowB}) dc.DrawBitmap(m_inputChain, g.inputPicture, row - ih / 2, true);
}
