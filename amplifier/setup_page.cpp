// SPDX-License-Identifier: MIT
#include "amplifier/setup_page.h"
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "amplifier/chain_art.h"
#include "amplifier/core/ctrlview.h"
#include "amplifier/general_properties.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"
#include "widgets/art.h"

namespace {

// Builds the amplifier's Setup page from a routing picture, a general properties panel and two
// channel name boxes, and keeps them in step. Reported changes enter through UpdateParameter,
// which refreshes all parts or only the general panel. A change made in the general panel arrives
// as an event, redraws the routing and leaves the page as the model's own layout event. The
// picture keeps its geometry in m_drawing, which UpdateRouting recomputes and Render only paints.
constexpr int kAny = CDeviceNode::kAny;

// Lookup callback for the name tables below. The node must have amplifier data, because the
// pointer is dereferenced unchecked.
CBaseName& KabNodeName(CDeviceNode& node, const panelcore::NameRow& row) {
    return kabcore::KabRowName(*kabcore::AmplifierData(node), row);
}
// wxTRANSLATE only marks the text for the catalogue. The lookup happens in wxGetTranslation when a
// page is built, so these constants do not depend on the language being loaded first.
const char* const kNameTitles[2] = {wxTRANSLATE("Input Channel Name"), wxTRANSLATE("Output Channel Name")};
const ChannelNameTraits kNames[2] = {
    {&kabcore::KabNameRows(0), &KabNodeName, &EVT_KAB_CHANNEL_NAME_CHANGED, nullptr, kNameTitles[0]},
    {&kabcore::KabNameRows(1), &KabNodeName, &EVT_KAB_CHANNEL_NAME_CHANGED, nullptr, kNameTitles[1]},
};

// AmpSetupPage keeps a reference to its traits, so they have to outlive the pages; objects of
// static duration do.
const AmpSetupTraits kTwoChannels{1, &EVT_KAB7710_LAYOUT_CHANGED};
const AmpSetupTraits kFourChannels{2, &EVT_KAB7730_LAYOUT_CHANGED};

}  // namespace

// A side other than 1 gives the input names, so a stray 5 or -1 cannot index past the table.
const ChannelNameTraits& KabChannelNameTraits(int side) { return kNames[side == 1 ? 1 : 0]; }

KabChannelName::KabChannelName(wxWindow* parent, wxWindowID id, CDeviceNode* node, CKabdspDeviceData* data, int side,
                               const wxPoint& pos, const wxSize& size, long style)
    : ChannelNamesPanel(parent, id, node, data ? data->GetAccessLevel() : 0, KabChannelNameTraits(side), pos, size,
                        style) {}

// ---- routing picture

void AmpRoutingPicture::Build(wxWindow* parent, CDeviceNode*, CKabdspDeviceData* data, wxWindowID id,
                              const wxPoint& pos, const wxSize& size, long style) {
    // The pointer is kept and read again at each UpdateRouting, so the data must live as long as
    // the picture is updated. Null is allowed.
    m_data = data;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!Create(parent, id, pos, size, style, "panel")) return;
    ApplyColours();
    m_inputChain = KabArt::kChainPictures.Picture(false);
    m_outputChain = KabArt::kChainPictures.Picture(true);
    Bind(wxEVT_PAINT, &AmpRoutingPicture::OnPaint, this);
    // The picture follows its size: the points are fractions of it.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // Skip lets the window's default size handling run as well.
        e.Skip();
        UpdateRouting();
    });
    // Sizing during Create comes before the handler above is bound, so the first layout is made
    // here.
    UpdateRouting();
}

void AmpRoutingPicture::UpdateRouting() {
    std::vector<int> modes;
    // One mode per pair, in pair order. Without data each pair counts as mode 0, so a two-pair
    // picture is laid out from {0, 0}.
    for (int pair = 0; pair < m_pairs; ++pair) modes.push_back(m_data ? m_data->GetPairMode(pair) : 0);
    const wxSize s = GetClientSize();
    m_drawing = kabcore::DrawRouting(s.x, s.y, modes);
    Refresh();
}

void AmpRoutingPicture::ApplyColours() {
    const RgbColour back = PanelEnv().EditPanelBackground(), fore = PanelEnv().EditPanelForeground();
    SetBackgroundColour(wxColour(back.red, back.green, back.blue));
    SetForegroundColour(wxColour(fore.red, fore.green, fore.blue));
    Refresh();
}

void AmpRoutingPicture::OnPaint(wxPaintEvent& e) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
    e.Skip();
}

void AmpRoutingPicture::Render(wxDC& dc) {
    const wxColour fore = GetForegroundColour(), back = GetBackgroundColour();
    ZwxArt::DrawPictureGround(dc, GetClientSize(), fore, back, 3);
    dc.SetPen(wxPen(fore, 3));
    for (const kabcore::Line& l : m_drawing.lines) dc.DrawLine(l.from.x, l.from.y, l.to.x, l.to.y);
    const wxColour dot(200, 200, 255);
    dc.SetPen(wxPen(dot, 5));
    dc.SetBrush(wxBrush(dot));
    for (const kabcore::Pt& p : m_drawing.dots) dc.DrawCircle(p.x, p.y, 5);
    // Crosses are painted after the dots and in the background colour, so one that lies on a dot
    // looks cut out of it.
    dc.SetPen(wxPen(back, 2));
    for (const kabcore::Pt& c : m_drawing.crosses) {
        dc.DrawLine(c.x, c.y - 4, c.x, c.y + 3);
        dc.DrawLine(c.x - 4, c.y, c.x + 3, c.y);
    }
    // A point gives the left edge and the vertical middle: a bitmap 40 high at y 100 is drawn from
    // y 80. An invalid bitmap is left out and the rest of the drawing goes on.
    auto pictures = [&dc](const wxBitmap& bmp, const std::vector<kabcore::Pt>& at) {
        if (!bmp.IsOk()) return;
        for (const kabcore::Pt& p : at) dc.DrawBitmap(bmp, p.x, p.y - bmp.GetHeight() / 2, true);
    };
    pictures(m_inputChain, m_drawing.inputPictures);
    pictures(m_outputChain, m_drawing.outputPictures);
    // The font must be set before the labels, because GetTextExtent measures with the current font
    // to centre each one on its point.
    dc.SetFont(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Bold().FaceName("Tahoma")));
    dc.SetTextForeground(fore);
    dc.SetTextBackground(back);
    for (const kabcore::Label& l : m_drawing.labels)
        dc.DrawText(l.text, l.at.x, l.at.y - dc.GetTextExtent(l.text).y / 2);
}

ZENDAL_PAGE_NAME_IMPL(Kab7710LayoutWithRouting, AmpRoutingPicture, CKabdspDeviceData, 1)
ZENDAL_PAGE_NAME_IMPL(Kab7730LayoutWithRouting, AmpRoutingPicture, CKabdspDeviceData, 2)

// ---- the page

void AmpSetupPage::Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style) {
    // The base goes first: the sizer fetched below is not created here.
    AmpBlankPage::Build(parent, node, data, id, pos, size, style);
    m_node = node;
    wxSizer* page = GetSizer();
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->Add(top, 0, wxALIGN_CENTRE_HORIZONTAL);
    if (m_traits.pairs == 2)
        m_routing = new Kab7730LayoutWithRouting(this, node, data, wxID_ANY, wxPoint(0, 0), wxSize(880, 300));
    else
        m_routing = new Kab7710LayoutWithRouting(this, node, data, wxID_ANY, wxPoint(0, 0), wxSize(880, 300));
    zwxaccess::Name(m_routing, "Routing");
    // wxFIXED_MINSIZE keeps the 880 by 300 the picture was created with as its minimum, instead of
    // asking the window for a best size.
    top->Add(m_routing, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL | wxFIXED_MINSIZE, 2);

    auto* lower = new wxBoxSizer(wxVERTICAL);
    page->Add(lower, 0, wxALIGN_CENTRE_HORIZONTAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(columns, 0, wxALIGN_CENTRE_HORIZONTAL);
    // Each call adds another column to the right; the order of the calls gives general, inputs,
    // outputs.
    auto column = [columns] {
        auto* c = new wxBoxSizer(wxVERTICAL);
        columns->Add(c, 0, wxLEFT | wxRIGHT, 5);
        return c;
    };
    m_general = new KabGeneralPropertiesPanel(this, wxID_ANY, node, data ? data->GetAccessLevel() : 0);
    column()->Add(m_general, 0, wxALIGN_CENTRE_HORIZONTAL);
    for (int side : {0, 1}) {
        wxSizer* c = column();
        auto* title = new wxStaticText(this, wxID_STATIC, wxGetTranslation(kNameTitles[side]));
        c->Add(title, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 1);
        m_names[side] = new KabChannelName(this, wxID_ANY, node, data, side);
        c->Add(m_names[side], 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);
    }
    Bind(EVT_KAB_GENERAL_PROPERTIES_CHANGED, &AmpSetupPage::OnGeneralChanged, this);
    // First fill. It has to wait for the last child, because UpdateParameter uses the general
    // panel, the routing and both name boxes without null checks.
    UpdateParameter(kAny, kAny, kAny, kAny);
}

void AmpSetupPage::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    // Stops calls that come before Build, when the children do not exist yet.
    if (!m_node) return;
    const panelcore::LayoutRefresh r = panelcore::LayoutPageRefresh(m_node->GetId(), id, pageHigh, pageLow, reg);
    if (r.all) {
        m_general->UpdateParameter(id, kAny, kAny, kAny);
        m_routing->UpdateRouting();
        for (KabChannelName* names : m_names) names->UpdateControls(kAny, kAny, kAny, kAny);
    }
    // Tested apart from r.all, so both branches can run for one change. The third argument is
    // fixed at 1 whatever pageLow was: (4, 0, 7, 20) reaches the general panel as (4, 0, 1, 20).
    if (r.general) m_general->UpdateParameter(id, pageHigh, 1, reg);
}

void AmpSetupPage::ApplyColours() {
    // The base runs first so that colours it gives the page are the ones copied to the titles and
    // name boxes below.
    AmpBlankPage::ApplyColours();
    m_routing->ApplyColours();
    for (wxWindow* w : GetChildren())
        if (w->IsKindOf(wxCLASSINFO(wxStaticText)) || w == m_names[0] || w == m_names[1]) {
            w->SetBackgroundColour(GetBackgroundColour());
            w->SetForegroundColour(GetForegroundColour());
            w->Refresh();
        }
}

void AmpSetupPage::OnFirmwareProgress() { m_general->OnFirmwareProgress(); }
void AmpSetupPage::OnFirmwareResult(int result) { m_general->OnFirmwareResult(result); }

// The routing is updated before the page's own event goes out, so a listener already finds the new
// picture. The panel's event is not skipped and ends here; parents see only the layout event,
// carrying this page's id.
void AmpSetupPage::OnGeneralChanged(wxCommandEvent&) {
    m_routing->UpdateRouting();
    wxCommandEvent changed(*m_traits.layoutChanged, GetId());
    changed.SetEventObject(this);
    ProcessWindowEvent(changed);
}

ZENDAL_PAGE_NAME_IMPL(Kab7710Layoutpanel, AmpSetupPage, CKabdspDeviceData, kTwoChannels)
ZENDAL_PAGE_NAME_IMPL(Kab7730Layoutpanel, AmpSetupPage, CKabdspDeviceData, kFourChannels)
