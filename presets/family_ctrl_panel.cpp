// SPDX-License-Identifier: MIT
#include "presets/family_ctrl_panel.h"
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "app/desktop_area.h"
#include "app/scheme_element.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/services.h"
#include "panels/core/ctrlparts.h"
#include "panels/core/panel_env.h"
#include "panels/ctrl_buttons.h"
#include "presets/preset_panel.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"

// Runs the part of a control panel that does not depend on the family: its window, three keys,
// colours, frame title and live data. The constructor only stores the node, the recall host and
// the key ids; Build then makes the window, has the family fill it and binds the handlers. Edit
// and Setup leave as request events for a parent to act on, while Recall opens a window through
// the recall host.
FamilyCtrlPanel::FamilyCtrlPanel(CDeviceNode& node, std::unique_ptr<RecallHostOfPanel> recallHost, const Keys& keys)
    : m_node(node), m_recallHost(std::move(recallHost)), m_keys(keys) {}

// The recall windows still open lose their host first.
FamilyCtrlPanel::~FamilyCtrlPanel() = default;

// CreateControls is virtual, so Build has to run once the family's own class is under
// construction, not from this base's constructor. The override must also set a sizer, because
// GetSizer() is used right after it without a null check.
void FamilyCtrlPanel::Build(wxWindow* parent, int panelId, const wxPoint& pos, const wxSize& size, long style) {
    wxPanel::Create(parent, panelId, pos, size, style, "panel");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Fit();
    Bind(wxEVT_INIT_DIALOG, &FamilyCtrlPanel::OnInitDialog, this);
    Bind(wxEVT_CLOSE_WINDOW, &FamilyCtrlPanel::OnClose, this);
    // The key events are caught on the panel by id as they climb from the buttons, so the keys may
    // sit in any child window of the panel.
    Bind(wxEVT_BUTTON, &FamilyCtrlPanel::OnEdit, this, m_keys.edit);
    Bind(wxEVT_BUTTON, &FamilyCtrlPanel::OnSetup, this, m_keys.setup);
    Bind(wxEVT_BUTTON, &FamilyCtrlPanel::OnRecall, this, m_keys.recall);
}

void FamilyCtrlPanel::AddControlButtons(wxBoxSizer* sizer, int flag, int border, bool enableEach) {
    const wxFont buttonFont = ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD);
    // Pointers to the members let one loop fill all three. The three arrays are matched by index,
    // so a new key needs an entry in each of them and a higher loop bound.
    zwxButton** keys[] = {&m_edit, &m_setup, &m_recall};
    const int ids[] = {m_keys.edit, m_keys.setup, m_keys.recall};
    const char* const labels[] = {"Edit", "Setup", "Recall"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) sizer->AddSpacer(1);
        *keys[i] = new zwxButton(this, ids[i], wxDefaultPosition, ZwxArt::ControlButton(wxColour(40, 70, 150)));
        (*keys[i])->SetButtonFont(buttonFont);
        // Dark blue on the light key, white on the lit one: white on the light face could not be read.
        (*keys[i])->SetColours(wxColour(0, 0, 100), *wxWHITE);
        (*keys[i])->SetButtonLabel(labels[i]);
        if (enableEach) (*keys[i])->Enable(true);
        sizer->Add(*keys[i], 0, flag, border);
    }
}

void FamilyCtrlPanel::ApplyScheme(int colourElement) {
    const CElement_colour& scheme = SchemeElement(this, colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    // A new foreground colour on the panel does not reach children that already exist, so the
    // captions listed in m_texts are coloured one by one.
    for (wxStaticText* t : m_texts) t->SetForegroundColour(scheme.foreground);
}

void FamilyCtrlPanel::RetitleFrame(const wxString& title) {
    // Climbs from the parent to the nearest DesktopChild and stops there; without one among the
    // ancestors nothing happens.
    for (wxWindow* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<DesktopChild*>(w)) {
            frame->SetTitle(title);
            frame->Refresh();
            break;
        }
}

const COptions& FamilyCtrlPanel::Options() const {
    // Looked up afresh on each call, so the answer follows the node when it gains or loses its
    // host.
    INodeHost* host = m_node.GetHost();
    return host ? host->Options() : PanelEnv().Options();
}

void FamilyCtrlPanel::SwitchLiveDataOn() { panelcore::SwitchLiveData(m_node, true); }

void FamilyCtrlPanel::OnInitDialog(wxInitDialogEvent& event) {
    // Skipping lets the default wxWidgets handling of the event run too, which moves data into the
    // controls' validators.
    event.Skip();
    panelcore::SwitchLiveData(m_node, true);
}

// The frame closes the panel first; the frame's own destruction takes the panel with it.
void FamilyCtrlPanel::OnClose(wxCloseEvent&) { panelcore::SwitchLiveData(m_node, false); }

void FamilyCtrlPanel::OnEdit(wxCommandEvent&) {
    wxCommandEvent request(EVT_DEVICE_EDIT_REQUEST, GetId());
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
}

// Returns true when the device is locked and the user has been told, so callers leave at once on
// true.
bool FamilyCtrlPanel::RefuseLocked() {
    if (m_node.IsEditable()) return false;
    Services().Message("Device Locked!", "Device Properties interface", IServices::IconError);
    return true;
}

void FamilyCtrlPanel::OnSetup(wxCommandEvent&) {
    if (RefuseLocked()) return;
    wxCommandEvent request(EVT_DEVICE_SETUP_REQUEST, GetId());
    request.SetEventObject(this);
    GetEventHandler()->ProcessEvent(request);
}

void FamilyCtrlPanel::OnRecall(wxCommandEvent&) {
    // The lock is tested first: a locked device gives the message even when there is no recall
    // host, and an editable one without a host does nothing.
    if (RefuseLocked() || !m_recallHost) return;
    m_recallHost->Open(this, m_keys.recallWindow);
}
