#include "amplifier/ctrl_panel.h"
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "amplifier/routing_display.h"
#include "app/colours.h"
#include "app/desktop_area.h"
#include "model/devicedata.h"
#include "model/devicenode.h"
#include "model/options.h"
#include "model/services.h"
#include "panels/core/panel_env.h"
#include "panels/ctrl_buttons.h"
#include "presets/preset_panel.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"

using kabcore::kMaxChannels;
using kabcore::kMuteControls;
using kabcore::Refresh;

namespace {

const COptions& OptionsOf(const CDeviceNode& node) {
    INodeHost* host = node.GetHost();
    return host ? host->Options() : PanelEnv().Options();
}

}  // namespace

AmplifierCtrlPanel::AmplifierCtrlPanel(wxWindow* parent, CDeviceNode& node, const kabcore::PanelTraits& traits,
                                       const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_traits(traits) {
    if (CDeviceData* data = node.GetData())
        m_recallHost = std::make_unique<RecallHostOfPanel>(node, presetcore::KabTraits(), presetcore::NewKabBook(*data));
    wxPanel::Create(parent, traits.panelId, pos, size, style, "panel");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Fit();
    Bind(wxEVT_PAINT, &AmplifierCtrlPanel::OnPaint, this);
    Bind(wxEVT_INIT_DIALOG, &AmplifierCtrlPanel::OnInitDialog, this);
    Bind(wxEVT_CLOSE_WINDOW, &AmplifierCtrlPanel::OnClose, this);
    Bind(wxEVT_BUTTON, &AmplifierCtrlPanel::OnEdit, this, traits.editId);
    Bind(wxEVT_BUTTON, &AmplifierCtrlPanel::OnSetup, this, traits.setupId);
    Bind(wxEVT_BUTTON, &AmplifierCtrlPanel::OnRecall, this, traits.recallId);
    for (zwxCheckButton* m : m_mutes)
        if (m) Bind(wxEVT_BUTTON, &AmplifierCtrlPanel::OnMute, this, m->GetId());
}

// The recall windows still open lose their host first.
AmplifierCtrlPanel::~AmplifierCtrlPanel() = default;

void AmplifierCtrlPanel::CreateControls() {
    const CElement_colour& scheme = SchemeElement(this, m_traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_left = left;
    top->Add(left, 0, wxEXPAND | wxALL, 3);

    auto label = [&](const wxString& text, const wxSize& size = wxDefaultSize, long style = 0) {
        auto* t = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, size, style, "staticText");
        t->SetForegroundColour(GetForegroundColour());
        m_texts.push_back(t);
        return t;
    };
    auto* identity = new wxGridBagSizer(0, 0);
    wxStaticText** values[] = {&m_name, &m_preset, &m_group};
    const char* const captions[] = {"Name:", "Preset:", "Group:"};
    for (int r = 0; r < 3; ++r) {
        identity->Add(label(captions[r]), wxGBPosition(r, 0), wxDefaultSpan, wxALIGN_CENTRE | wxALL, 5);
        *values[r] = label(wxString(), wxSize(100, -1), wxST_NO_AUTORESIZE);
        identity->Add(*values[r], wxGBPosition(r, 1), wxDefaultSpan, wxALIGN_CENTRE | wxALL, 5);
    }
    left->Add(identity, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 5);
    if (m_traits.pairs > 1) left->Add(5, 20);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const wxFont buttonFont = ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD);
    zwxButton** keys[] = {&m_edit, &m_setup, &m_recall};
    const int ids[] = {m_traits.editId, m_traits.setupId, m_traits.recallId};
    const char* const labels[] = {"Edit", "Setup", "Recall"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) buttons->AddSpacer(1);
        *keys[i] = new zwxButton(this, ids[i], wxDefaultPosition, ZwxArt::ControlButton(wxColour(40, 70, 150)));
        (*keys[i])->SetButtonFont(buttonFont);
        (*keys[i])->SetColours(wxColour(0, 0, 100), *wxWHITE);
        (*keys[i])->SetButtonLabel(labels[i]);
        buttons->Add(*keys[i], 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    }
    left->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL);

    auto* right = new wxBoxSizer(wxVERTICAL);
    for (int p = 0; p < m_traits.pairs; ++p) right->Add(BuildPair(p), 0, wxALL, 4);
    top->Add(right, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 1);
    SetSizer(top);

    const bool live = !m_node.GetData() || !m_node.GetData()->IsVirtual();
    for (int c = 0; c < 2 * m_traits.pairs; ++c) {
        if (live) m_signal[c]->SetState(1);
        if (live) m_prot[c]->SetLedType(3);
    }
    RefreshAll();
}

wxSizer* AmplifierCtrlPanel::BuildPair(int pair) {
    const wxFont small = ZwxFont(7, "Tahoma");
    auto text = [&](const wxString& s, int width = -1) {
        auto* t = new wxStaticText(this, wxID_ANY, s, wxDefaultPosition, wxSize(width, -1), wxALIGN_CENTRE_HORIZONTAL,
                                   "staticText");
        t->SetFont(small);
        t->SetForegroundColour(GetForegroundColour());
        m_texts.push_back(t);
        return t;
    };
    auto* grid = new wxGridBagSizer(0, 5);
    m_grids[pair] = grid;
    const char* const heads[] = {nullptr, "IN", nullptr, "MuteIN", "Sign/Lim", m_traits.protLabel, "Mute", "OUT"};
    for (int c = 0; c < 8; ++c)
        if (heads[c]) grid->Add(text(heads[c], c == 3 || c == 6 ? 40 : -1), wxGBPosition(0, c), wxDefaultSpan,
                                wxALIGN_CENTRE | wxTOP | wxBOTTOM, 2);
    m_mode[pair] = text("STE", 20);
    grid->Add(m_mode[pair], wxGBPosition(1, 0), wxGBSpan(2, 1), wxALIGN_CENTRE | wxALL, 2);
    m_routing[pair] = new Kab77x0DisplayRouting(this, m_node, wxID_ANY, wxDefaultPosition, wxSize(50, 50),
                                                wxBORDER_NONE, pair);
    m_routing[pair]->SetName(pair == 0 ? "device routing12" : "device routing34");
    grid->Add(m_routing[pair], wxGBPosition(1, 2), wxGBSpan(2, 1), wxALIGN_CENTRE);
    const wxFont muteFont = ZwxFont(7, "Tahoma", wxFONTWEIGHT_BOLD);
    auto mute = [&](int id) {
        auto* m = new zwxCheckButton(this, id, wxDefaultPosition, ZwxArt::ControlButton(wxColour(226, 64, 48)));
        m->SetButtonFont(muteFont);
        m->SetColours(wxColour(0, 0, 100), *wxBLACK);
        m->SetButtonLabel("MUTE");
        return m;
    };
    for (int k = 0; k < 2; ++k) {
        const int channel = 2 * pair + k;
        const int row = 1 + k;
        grid->Add(text(wxString::Format("%d", channel + 1)), wxGBPosition(row, 1), wxDefaultSpan,
                  wxALIGN_CENTRE_VERTICAL | wxALIGN_LEFT | wxALL, 2);
        m_mutes[channel] = mute(m_traits.inputMuteIds[channel]);
        grid->Add(m_mutes[channel], wxGBPosition(row, 3), wxDefaultSpan, wxALIGN_CENTRE);
        m_signal[channel] = new zwxMultiLed(this, wxID_ANY, wxDefaultPosition);
        grid->Add(m_signal[channel], wxGBPosition(row, 4), wxDefaultSpan, wxALIGN_CENTRE);
        m_prot[channel] = new zwxLed(this, wxID_ANY, wxDefaultPosition, 0);
        grid->Add(m_prot[channel], wxGBPosition(row, 5), wxDefaultSpan, wxALIGN_CENTRE);
        m_mutes[kMaxChannels + channel] = mute(m_traits.outputMuteIds[channel]);
        grid->Add(m_mutes[kMaxChannels + channel], wxGBPosition(row, 6), wxDefaultSpan, wxALIGN_CENTRE);
        wxStaticText* out = text(wxString::Format("%d", channel + 1));
        (k == 0 ? m_firstOut : m_secondOut)[pair] = out;
        grid->Add(out, wxGBPosition(row, 7), wxDefaultSpan, wxALIGN_CENTRE | wxALL, 2);
    }
    return grid;
}

kabcore::PanelView AmplifierCtrlPanel::View() const { return kabcore::ViewOf(m_node, m_traits, OptionsOf(m_node)); }

void AmplifierCtrlPanel::RefreshAll() {
    const kabcore::PanelView v = View();
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<DesktopChild*>(w)) {
            frame->SetTitle(v.title);
            frame->Refresh();
            break;
        }
    m_name->SetLabel(v.name);
    m_preset->SetLabel(v.preset);
    m_group->SetLabel(v.group);
    const bool panelEnabled = IsThisEnabled();
    if (!v.boot) {
        for (int p = 0; p < m_traits.pairs; ++p) {
            m_routing[p]->pair = p;
            m_routing[p]->UpdateRouting();
            m_mode[p]->SetLabel(v.pairs[p].modeText);
            if (!v.pairs[p].firstOutLabel.empty()) m_firstOut[p]->SetLabel(v.pairs[p].firstOutLabel);
        }
        RefreshMuteButtons();
        RefreshStateLeds();
    }
    ApplyButtonView(m_edit, v.edit, panelEnabled);
    ApplyButtonView(m_setup, v.setup, panelEnabled);
    ApplyButtonView(m_recall, v.recall, panelEnabled);
    for (int c = 0; c < kMuteControls; ++c)
        if (m_mutes[c]) ApplyButtonView(m_mutes[c], v.mutes[c], panelEnabled);
    for (int p = 0; p < m_traits.pairs; ++p) {
        const bool shown = !v.pairs[p].bridged;
        m_signal[2 * p + 1]->Show(shown);
        m_prot[2 * p + 1]->Show(shown);
        m_secondOut[p]->Show(shown);
        m_grids[p]->Layout();
    }
    Layout();
    m_node.UpdateTreeLabel(wxString());
    Refresh();
}

void AmplifierCtrlPanel::RefreshMuteButtons() {
    const kabcore::PanelView v = View();
    for (int c = 0; c < kMuteControls; ++c) {
        if (!m_mutes[c]) continue;
        if (v.mutes[c].pressed) m_mutes[c]->Press();
        else m_mutes[c]->Release();
    }
}

void AmplifierCtrlPanel::RefreshStateLeds() {
    const kabcore::PanelView v = View();
    if (!v.ledsLive) return;
    for (int c = 0; c < 2 * m_traits.pairs; ++c) {
        m_signal[c]->SetState(v.signal[c]);
        m_prot[c]->SetState(v.protection[c] ? 1 : 0);
    }
}

void AmplifierCtrlPanel::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    switch (kabcore::ForParameter(id, pageHigh, pageLow, reg)) {
    case Refresh::Full: RefreshAll(); break;
    case Refresh::Mute: RefreshMuteButtons(); break;
    default: break;
    }
}

void AmplifierCtrlPanel::OnEditCommand(const wxString& tag) {
    if (kabcore::ForEditTag(tag) == Refresh::Mute) RefreshMuteButtons();
    else RefreshAll();
}

void AmplifierCtrlPanel::OnDeviceCommand(const wxString& tag) {
    if (kabcore::ForDeviceTag(tag) == Refresh::Leds) RefreshStateLeds();
}

void AmplifierCtrlPanel::ApplyColours() {
    const CElement_colour& scheme = SchemeElement(this, m_traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    for (wxStaticText* t : m_texts) t->SetForegroundColour(scheme.foreground);
    for (Kab77x0DisplayRouting* r : m_routing)
        if (r) r->ApplyColours();
    Refresh();
}

void AmplifierCtrlPanel::SwitchLiveDataOn() { kabcore::SwitchLiveData(m_node, true); }

void AmplifierCtrlPanel::OnInitDialog(wxInitDialogEvent& event) {
    event.Skip();
    kabcore::SwitchLiveData(m_node, true);
}

// The frame closes the panel first; the frame's own destruction takes the panel with it.
void AmplifierCtrlPanel::OnClose(wxCloseEvent&) { kabcore::SwitchLiveData(m_node, false); }

void AmplifierCtrlPanel::OnEdit(wxCommandEvent&) {
    wxCommandEvent request(EVT_DEVICE_EDIT_REQUEST, GetId());
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
}

bool AmplifierCtrlPanel::RefuseLocked() {
    if (m_node.IsEditable()) return false;
    Services().Message("Device Locked!", "Device Properties interface", IServices::IconError);
    return true;
}

void AmplifierCtrlPanel::OnSetup(wxCommandEvent&) {
    if (RefuseLocked()) return;
    wxCommandEvent request(EVT_DEVICE_SETUP_REQUEST, GetId());
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
}

void AmplifierCtrlPanel::OnRecall(wxCommandEvent&) {
    if (RefuseLocked() || !m_recallHost) return;
    m_recallHost->Open(this, kabcore::kRecallWindowId);
}

void AmplifierCtrlPanel::OnMute(wxCommandEvent& event) {
    for (int c = 0; c < kMuteControls; ++c) {
        if (!m_mutes[c] || m_mutes[c]->GetId() != event.GetId()) continue;
        if (kabcore::WriteMute(m_node, m_traits, c, m_mutes[c]->GetValue())) RefreshMuteButtons();
        return;
    }
}

void AmplifierCtrlPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    std::vector<wxSizer*> areas{m_left};
    for (wxGridBagSizer* g : m_grids)
        if (g) areas.push_back(g);
    for (wxSizer* s : areas) {
        const wxRect r = wxRect(s->GetPosition(), s->GetSize()).Inflate(2);
        dc.SetPen(wxPen(wxTheColourDatabase->Find("DARK GREY"), 5));
        dc.DrawRoundedRectangle(r, 7);
        dc.SetPen(wxPen(GetForegroundColour(), 1));
        dc.DrawRoundedRectangle(r, 7);
    }
}

Kab7710CtrlPanel::Kab7710CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : AmplifierCtrlPanel(parent, node, *kabcore::TraitsOf(FrameKind::Kab7710)) {}
Kab7730CtrlPanel::Kab7730CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : AmplifierCtrlPanel(parent, node, *kabcore::TraitsOf(FrameKind::Kab7730)) {}
