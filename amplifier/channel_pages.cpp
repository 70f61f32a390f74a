// SPDX-License-Identifier: MIT
#include "amplifier/channel_pages.h"

#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include "amplifier/core/pagecore.h"
#include "model/families/kabconfig.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "panels/delay_panels.h"
#include "panels/output_strips.h"
#include "widgets/access.h"
#include "widgets/fonts.h"

wxDEFINE_EVENT(EVT_KAB7710_INPUT_PAGE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB7730_INPUT_PAGE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB7710_OUTPUT_PAGE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB7730_OUTPUT_PAGE_CHANGED, wxCommandEvent);

namespace {

constexpr int kAny = 256;

wxColour ColourOf(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

const AmpChannelPageTraits kInputs2{false, 2, &EVT_KAB7710_INPUT_PAGE_CHANGED};
const AmpChannelPageTraits kInputs4{false, 4, &EVT_KAB7730_INPUT_PAGE_CHANGED};
const AmpChannelPageTraits kOutputs2{true, 2, &EVT_KAB7710_OUTPUT_PAGE_CHANGED};
const AmpChannelPageTraits kOutputs4{true, 4, &EVT_KAB7730_OUTPUT_PAGE_CHANGED};

}  // namespace

bool AmpChannelPage::Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style) {
    if (!CreateDevicePage(parent, node, data, id, pos, size, style)) return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    Bind(wxEVT_PAINT, &AmpChannelPage::OnPaint, this);
    Bind(wxEVT_INIT_DIALOG, [](wxInitDialogEvent&) {});
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) {});
    if (m_traits.outputs) Bind(EVT_KAB_OUTPUT_CHANGED, &AmpChannelPage::OnStripChanged, this);
    else Bind(EVT_KAB_INPUT_CHANGED, &AmpChannelPage::OnStripChanged, this);
    Bind(EVT_KAB_DELAY_SMALL_CHANGED, &AmpChannelPage::OnDelayChanged, this);
    return true;
}

void AmpChannelPage::CreateControls() {
    SetBackgroundColour(ColourOf(PanelEnv().EditPanelBackground()));
    SetForegroundColour(ColourOf(PanelEnv().EditPanelForeground()));
    auto* page = new wxBoxSizer(wxVERTICAL);
    m_across = new wxBoxSizer(wxHORIZONTAL);
    page->Add(m_across, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 0);
    m_grid = new wxGridBagSizer(0, 2);
    m_grid->SetEmptyCellSize(wxSize(30, 20));
    m_across->Add(m_grid, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 1);
    SetSizer(page);

    // The captions a label each would cost more to make, measure and lay out than to draw.
    m_captions.SetFont(ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD));
    const int32_t access = m_data ? m_data->GetAccessLevel() : 0;
    const std::vector<int> columns = kabcore::PageColumns(m_traits.channels);
    m_channels.resize(size_t(m_traits.channels));
    for (int n = 0; n < m_traits.channels; ++n) {
        Channel& c = m_channels[size_t(n)];
        const int col = columns[size_t(n)];
        const wxString caption =
            wxString::Format("%s %d", wxGetTranslation(m_traits.outputs ? "Out" : "In"), n + 1);
        const wxSize extent = m_captions.Extent(caption);
        c.caption = m_grid->Add(extent.x, extent.y, wxGBPosition(0, col), wxGBSpan(1, 1),
                                wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL, 1);
        m_captions.Track(c.caption, caption, GetForegroundColour());

        c.stripBox = new wxBoxSizer(wxVERTICAL);
        m_grid->Add(c.stripBox, wxGBPosition(1, col), wxGBSpan(1, 1), wxALL | wxALIGN_CENTRE_HORIZONTAL | wxFIXED_MINSIZE,
                    1);
        CDelay* delay = nullptr;
        if (m_data && m_traits.outputs) {
            CKabdspoutputch& o = m_data->outputs[n];
            c.strip = new KabOutputControlPanel(this, wxID_ANY, &o.level, &o.comp, &m_data->inputs[n].routing,
                                                &o.meter, m_node, access);
            delay = &o.delay;
        } else if (m_data) {
            CKabdspinputch& i = m_data->inputs[n];
            c.strip = new KabInputControlPanel(this, wxID_ANY, &i.level, &i.comp, &i.routing, &i.meter, m_node, access);
            delay = &i.delay;
        }
        if (c.strip) {
            zwxaccess::Name(c.strip, caption);  // read by its channel, also while it draws itself
            c.strip->ReadAfter(caption);
            c.stripBox->Add(c.strip, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 2);
        }

        c.delayBox = new wxBoxSizer(wxVERTICAL);
        m_grid->Add(c.delayBox, wxGBPosition(2, col), wxGBSpan(1, 1), wxALL | wxALIGN_BOTTOM | wxEXPAND | wxFIXED_MINSIZE,
                    1);
        if (delay) {
            c.delay = new KabDelaySmallPanel(this, wxID_ANY, delay, m_node, access);
            c.delay->ReadBy(caption + " Delay");
            c.delayBox->Add(c.delay, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 1);
        }
    }
    // The two pairs of a four-channel model stand apart.
    if (m_traits.channels > 2) m_grid->Add(30, 5, wxGBPosition(0, 2), wxGBSpan(1, 1), wxALL | wxALIGN_CENTRE, 5);
    // The strips and delay panels show their blocks as they are made: the captions and the
    // pairs' shown channels remain, laid out once.
    if (!m_data) return;
    for (int n = 0; n < m_traits.channels; ++n)
        m_captions.SetText(m_channels[size_t(n)].caption, kabcore::ChannelCaption(*m_data, m_traits.outputs, n));
    ApplyPairModes();
}

void AmpChannelPage::RefreshStrip(int channel, int id, int pageHigh, int kind, int reg) {
    if (OutputStrip* s = m_channels[size_t(channel)].strip) s->UpdateControls(id, pageHigh, kind, reg);
}

void AmpChannelPage::UpdateParameter(int id, int pageHigh, int kind, int reg) {
    const int nodeId = m_node ? m_node->GetId() : -1;
    const kabcore::PageRefresh r =
        kabcore::PageRefreshOf(m_traits.outputs, m_traits.channels, nodeId, id, pageHigh, kind);
    switch (r.what) {
        case kabcore::PageRefresh::Nothing: return;
        case kabcore::PageRefresh::Strip: RefreshStrip(r.channel, id, pageHigh, kind, reg); return;
        case kabcore::PageRefresh::Delay:
            if (KabDelaySmallPanel* d = m_channels[size_t(r.channel)].delay) d->UpdateControls(id, pageHigh, kind, reg);
            return;
        case kabcore::PageRefresh::Caption: UpdateChannelLabels(pageHigh); return;
        case kabcore::PageRefresh::All: break;
    }
    for (int n = 0; n < m_traits.channels; ++n) RefreshStrip(n, id, kAny, kind, reg);
    for (Channel& c : m_channels)
        if (c.delay) c.delay->UpdateControls(id, kAny, kind, reg);
    UpdateChannelLabels(kAny);
    ApplyPairModes();
}

void AmpChannelPage::UpdateChannelLabels(int pageHigh) {
    if (!m_data) return;
    for (int n = 0; n < m_traits.channels; ++n) {
        if (pageHigh != kAny && pageHigh != kabcore::PageHighOf(m_traits.outputs, n)) continue;
        m_captions.SetText(m_channels[size_t(n)].caption, kabcore::ChannelCaption(*m_data, m_traits.outputs, n));
    }
    Layout();
    Refresh();
}

void AmpChannelPage::ApplyPairModes() {
    if (!m_data) return;
    for (int n = 0; n < m_traits.channels; ++n) {
        const bool shown = kabcore::ChannelShown(*m_data, n);
        Channel& c = m_channels[size_t(n)];
        c.caption->Show(shown);
        for (wxWindow* w : {static_cast<wxWindow*>(c.strip), static_cast<wxWindow*>(c.delay)})
            if (w) w->Show(shown);
    }
    // The page's sizer lays out the grid, the strips' boxes and the row across with it.
    GetSizer()->Layout();
    Refresh();
}

void AmpChannelPage::RefreshPage() {
    SetBackgroundColour(ColourOf(PanelEnv().EditPanelBackground()));
    SetForegroundColour(ColourOf(PanelEnv().EditPanelForeground()));
    Refresh();
}

void AmpChannelPage::RefreshMeters() {
    if (!m_data || m_data->IsVirtual()) return;
    for (Channel& c : m_channels)
        if (c.strip) c.strip->UpdateMeters();
}

wxString AmpChannelPage::CaptionOf(int channel) const {
    return m_captions.TextOf(m_channels[size_t(channel)].caption);
}

bool AmpChannelPage::CaptionShown(int channel) const { return m_channels[size_t(channel)].caption->IsShown(); }

std::vector<wxRect> AmpChannelPage::FramesOf(int channel) const {
    std::vector<wxRect> frames;
    if (!m_data || !kabcore::ChannelShown(*m_data, channel)) return frames;
    const Channel& c = m_channels[size_t(channel)];
    for (const wxSizer* box : {c.stripBox, c.delayBox}) frames.push_back(wxRect(box->GetPosition(), box->GetSize()));
    return frames;
}

void AmpChannelPage::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Strips first, then the delay panels, as the frames overlap nowhere.
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 0; n < m_traits.channels; ++n) {
            const std::vector<wxRect> frames = FramesOf(n);
            if (frames.size() == 2) dc.DrawRoundedRectangle(frames[size_t(pass)], 5);
        }
    m_captions.Paint(dc);
}

void AmpChannelPage::NotifyParent(const wxString& tag) {
    wxCommandEvent ev(*m_traits.event, GetId());
    ev.SetEventObject(this);
    ev.SetString(tag);
    GetEventHandler()->ProcessEvent(ev);
}

void AmpChannelPage::OnStripChanged(wxCommandEvent&) {
    for (int n = 0; n < m_traits.channels; ++n) RefreshStrip(n, kAny, kAny, kAny, kAny);
    NotifyParent(m_traits.outputs ? "OUTLEVEL" : "INLEVEL");
}

void AmpChannelPage::OnDelayChanged(wxCommandEvent&) {
    for (Channel& c : m_channels)
        if (c.delay) c.delay->UpdateControls(kAny, kAny, kAny, kAny);
    NotifyParent("DELAY");
}

ZENDAL_PAGE_NAME_IMPL(Kab7710Levelpanel, AmpChannelPage, CKabdspDeviceData, kInputs2)
ZENDAL_PAGE_NAME_IMPL(Kab7730Levelpanel, AmpChannelPage, CKabdspDeviceData, kInputs4)
ZENDAL_PAGE_NAME_IMPL(Kab7710Limiterpanel, AmpChannelPage, CKabdspDeviceData, kOutputs2)
ZENDAL_PAGE_NAME_IMPL(Kab7730Limiterpanel, AmpChannelPage, CKabdspDeviceData, kOutputs4)
