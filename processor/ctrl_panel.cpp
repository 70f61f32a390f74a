#include "processor/ctrl_panel.h"
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "app/colours.h"
#include "app/desktop_area.h"
#include "model/devicenode.h"
#include "model/options.h"
#include "model/services.h"
#include "panels/ctrl_buttons.h"
#include "panels/core/panel_env.h"
#include "presets/preset_panel.h"
#include "processor/routing_display.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlcd.h"
#include "widgets/zwxled.h"

using tqcore::kInputs;
using tqcore::Refresh;

namespace {

const COptions& OptionsOf(const CDeviceNode& node) {
    INodeHost* host = node.GetHost();
    return host ? host->Options() : PanelEnv().Options();
}

}  // namespace

ProcessorCtrlPanel::ProcessorCtrlPanel(wxWindow* parent, CDeviceNode& node, const tqcore::PanelTraits& traits,
                                       const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_traits(traits) {
    if (CDeviceData* data = node.GetData())
        m_recallHost = std::make_unique<RecallHostOfPanel>(node, presetcore::TqTraits(), presetcore::NewTqBook(*data));
    wxPanel::Create(parent, traits.panelId, pos, size, style, "panel");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Fit();
    Bind(wxEVT_PAINT, &ProcessorCtrlPanel::OnPaint, this);
    Bind(wxEVT_INIT_DIALOG, &ProcessorCtrlPanel::OnInitDialog, this);
    Bind(wxEVT_CLOSE_WINDOW, &ProcessorCtrlPanel::OnClose, this);
    Bind(wxEVT_BUTTON, &ProcessorCtrlPanel::OnEdit, this, traits.editId);
    Bind(wxEVT_BUTTON, &ProcessorCtrlPanel::OnSetup, this, traits.setupId);
    Bind(wxEVT_BUTTON, &ProcessorCtrlPanel::OnRecall, this, traits.recallId);
    for (int c = 0; c < kInputs + traits.outputs; ++c)
        Bind(wxEVT_BUTTON, &ProcessorCtrlPanel::OnMute, this, traits.muteIds[c]);
}

// The recall windows still open lose their host first.
ProcessorCtrlPanel::~ProcessorCtrlPanel() = default;

void ProcessorCtrlPanel::CreateControls() {
    const CElement_colour& scheme = SchemeElement(this, m_traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const wxSize displaySize(m_traits.displayWidth, m_traits.displayHeight);
    if (m_traits.model == 2)
        m_display = new zwxLcdScreenPanel(this, 2, 0, wxString(), wxString(), wxString(), wxString(),
                                          m_traits.displayId, wxDefaultPosition, displaySize, 0);
    else
        m_display = new zwxLcdScreenPanel(this, m_traits.displayId, wxDefaultPosition, displaySize, wxBORDER_NONE);
    top->Add(m_display, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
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
        (*keys[i])->Enable(true);
        buttons->Add(*keys[i], 0, wxALIGN_CENTRE_HORIZONTAL);
    }
    top->Add(buttons, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    const wxSize pictureSize(m_traits.pictureWidth, m_traits.pictureHeight);
    m_routing = new ProcessorRoutingDisplay(this, m_node, m_traits, wxID_ANY, wxDefaultPosition, pictureSize);
    m_routing->SetName("device routing");
    top->Add(m_routing, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 3);
    column->Add(top, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 2);

    m_sections[0] = BuildSection(false);
    m_sections[1] = BuildSection(true);
    column->Add(m_sections[0], 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 8);
    column->Add(m_sections[1], 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(column);

    const tqcore::PanelView v = View();
    for (int byte = 0; byte < 16; ++byte)
        if (m_leds[byte]) m_leds[byte]->SetLedType(v.leds[byte].colourType);
    RefreshAll();
}

wxBoxSizer* ProcessorCtrlPanel::BuildSection(bool outputs) {
    const wxFont small = ZwxFont(7, "Tahoma");
    auto text = [&](const wxString& label) {
        auto* t = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        t->SetFont(small);
        t->SetForegroundColour(GetForegroundColour());
        m_texts.push_back(t);
        return t;
    };
    const int channels = outputs ? m_traits.outputs : kInputs;
    const int first = outputs ? kInputs : 0;
    const int columns = outputs ? 2 * channels : 3;
    auto* grid = new wxFlexGridSizer(5, columns, 0, 0);
    // Cells by (row, column); the empty ones keep 3 x 5.
    std::vector<std::vector<wxWindow*>> cells(5, std::vector<wxWindow*>(size_t(columns), nullptr));
    const char* const inLabels[] = {"Clip/Lim", "Signal", nullptr, "Mute", "Input"};
    const char* const outLabels[] = {"Limit", "Signal", nullptr, "Mute", "Output"};
    for (int r = 0; r < 5; ++r) {
        const char* label = outputs ? outLabels[r] : inLabels[r];
        if (label) cells[r][outputs ? 0 : 1] = text(label);
    }
    for (int k = 0; k < channels; ++k) {
        const int channel = first + k;
        const int col = outputs ? 2 * k + 1 : 2 * k;
        auto* clip = new zwxLed(this, wxID_ANY, wxDefaultPosition, 0);
        auto* signal = new zwxLed(this, wxID_ANY, wxDefaultPosition, 0);
        m_leds[tqcore::ClipByte(channel)] = clip;
        m_leds[tqcore::SignalByte(channel)] = signal;
        auto* mute = new zwxCheckButton(this, m_traits.muteIds[channel], wxDefaultPosition,
                                        ZwxArt::ControlButton(wxColour(226, 64, 48)));
        mute->SetButtonFont(ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
        mute->SetColours(wxColour(0, 0, 100), *wxBLACK);
        mute->SetButtonLabel("MUTE");
        m_mutes[channel] = mute;
        cells[0][col] = clip;
        cells[1][col] = signal;
        cells[3][col] = mute;
        cells[4][col] = text(outputs ? wxString::Format("%d", k + 1) : wxString(k == 0 ? "A" : "B"));
    }
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < columns; ++c) {
            if (cells[r][c]) grid->Add(cells[r][c], 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT, 2);
            else grid->Add(3, 5);
        }
    // The Tq53's gap between outputs 4 and 5 takes any width to spare.
    if (outputs && channels > 4) grid->AddGrowableCol(8);
    auto* section = new wxBoxSizer(wxVERTICAL);
    section->Add(5, 10);
    section->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    return section;
}

tqcore::PanelView ProcessorCtrlPanel::View() const { return tqcore::ViewOf(m_node, m_traits, OptionsOf(m_node)); }

void ProcessorCtrlPanel::RefreshAll() {
    const tqcore::PanelView v = View();
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<DesktopChild*>(w)) {
            frame->SetTitle(v.title);
            frame->Refresh();
            break;
        }
    if (v.boot) {
        m_display->SetState(zwxcore::LcdLogic::kStateUpdate);
    } else {
        m_display->SetContent(m_traits.model, zwxcore::LcdLogic::kStateNormal, v.lines.name, v.lines.preset,
                              v.lines.group, v.lines.splm);
        m_routing->UpdateRouting();
        RefreshMuteButtons();
        RefreshStateLeds();
    }
    const bool panelEnabled = IsThisEnabled();
    ApplyButtonView(m_edit, v.edit, panelEnabled);
    ApplyButtonView(m_setup, v.setup, panelEnabled);
    if (v.recallKept) m_recall->SetButtonLabel(v.recall.label);
    else ApplyButtonView(m_recall, v.recall, panelEnabled);
    for (int c = 0; c < kInputs + m_traits.outputs; ++c) ApplyButtonView(m_mutes[c], v.mutes[c], panelEnabled);
    Layout();
    m_node.UpdateTreeLabel(wxString());
    Refresh();
}

void ProcessorCtrlPanel::RefreshMuteButtons() {
    const tqcore::PanelView v = View();
    for (int c = 0; c < kInputs + m_traits.outputs; ++c) {
        if (v.mutes[c].pressed) m_mutes[c]->Press();
        else m_mutes[c]->Release();
    }
}

void ProcessorCtrlPanel::RefreshStateLeds() {
    const tqcore::PanelView v = View();
    if (!v.ledsLive) return;
    for (int byte = 0; byte < 16; ++byte)
        if (m_leds[byte]) m_leds[byte]->SetState(v.leds[byte].on ? 1 : 0);
}

void ProcessorCtrlPanel::UpdateParameter(int id, int pageHigh, int pageLow, int reg) {
    switch (tqcore::ForParameter(m_traits, id, pageHigh, pageLow, reg)) {
    case Refresh::Full: RefreshAll(); break;
    case Refresh::Mute: RefreshMuteButtons(); break;
    case Refresh::Routing: m_routing->UpdateRouting(); break;
    default: break;
    }
}

void ProcessorCtrlPanel::OnEditCommand(const wxString& tag) {
    if (tqcore::ForEditTag(tag) == Refresh::Mute) RefreshMuteButtons();
    else RefreshAll();
}

void ProcessorCtrlPanel::OnDeviceCommand(const wxString& tag) {
    if (tqcore::ForDeviceTag(tag) == Refresh::Leds) RefreshStateLeds();
}

void ProcessorCtrlPanel::ApplyColours() {
    const CElement_colour& scheme = SchemeElement(this, m_traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    for (wxStaticText* t : m_texts) t->SetForegroundColour(scheme.foreground);
    m_routing->ApplyColours();
    Refresh();
}

void ProcessorCtrlPanel::SwitchLiveDataOn() { tqcore::SwitchLiveData(m_node, true); }

void ProcessorCtrlPanel::OnInitDialog(wxInitDialogEvent& event) {
    event.Skip();
    tqcore::SwitchLiveData(m_node, true);
}

// The frame closes the panel first; the frame's own destruction takes the panel with it.
void ProcessorCtrlPanel::OnClose(wxCloseEvent&) {
    tqcore::SwitchLiveData(m_node, false);
}

void ProcessorCtrlPanel::OnEdit(wxCommandEvent&) {
    wxCommandEvent request(EVT_DEVICE_EDIT_REQUEST, GetId());
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
}

bool ProcessorCtrlPanel::RefuseLocked() {
    if (m_node.IsEditable()) return false;
    Services().Message("Device Locked!", "Device Properties interface", IServices::IconError);
    return true;
}

void ProcessorCtrlPanel::OnSetup(wxCommandEvent&) {
    if (RefuseLocked()) return;
    wxCommandEvent request(EVT_DEVICE_SETUP_REQUEST, GetId());
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
}

void ProcessorCtrlPanel::OnRecall(wxCommandEvent&) {
    if (RefuseLocked() || !m_recallHost) return;
    m_recallHost->Open(this, tqcore::kRecallWindowId);
}

void ProcessorCtrlPanel::OnMute(wxCommandEvent& event) {
    for (int c = 0; c < kInputs + m_traits.outputs; ++c) {
        if (m_traits.muteIds[c] != event.GetId()) continue;
        if (tqcore::WriteMute(m_node, m_traits, c, m_mutes[c]->GetValue())) RefreshMuteButtons();
        return;
    }
}

void ProcessorCtrlPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (wxBoxSizer* section : m_sections) {
        if (!section) continue;
        const wxRect r(section->GetPosition(), section->GetSize());
        dc.SetPen(wxPen(wxTheColourDatabase->Find("DARK GREY"), 5));
        dc.DrawRoundedRectangle(r, 7);
        dc.SetPen(wxPen(GetForegroundColour(), 1));
        dc.DrawRoundedRectangle(r, 7);
    }
}

Tq51CtrlPanel::Tq51CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : ProcessorCtrlPanel(parent, node, *tqcore::TraitsOf(FrameKind::Tq51)) {}
Tq53CtrlPanel::Tq53CtrlPanel(wxWindow* parent, CDeviceNode& node)
    : ProcessorCtrlPanel(parent, node, *tqcore::TraitsOf(FrameKind::Tq53)) {}
