#include "loudspeaker/properties_page.h"
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/core/setupview.h"
#include "loudspeaker/ctrl_art.h"
#include "panels/environment_panel.h"
#include "model/devicenode.h"
#include "model/grouparray.h"
#include "model/options.h"
#include "model/vorndata.h"
#include "model/zfuncs.h"
#include "panels/core/panel_env.h"
#include "panels/fwr_update_dialog.h"
#include "widgets/fonts.h"
#include "widgets/zwxbutton.h"

wxDEFINE_EVENT(EVT_VORN_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(Vorngeneralpropertiespanel, wxPanel);

namespace {

const wxColour kFieldInk(0, 0, 140);
const wxColour kFieldPaper(211, 240, 254);

wxColour Colour(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

const CGroupArray& GroupsOf(const CDeviceNode* node) {
    static const CGroupArray defaults;
    return node && node->GetHost() ? node->GetHost()->Groups() : defaults;
}

bool IsOnline(const CDeviceNode* node) { return node && node->GetHost() && node->GetHost()->IsOnline(); }

void Fill(wxComboBox* box, const std::vector<wxString>& items, int selection) {
    box->Clear();
    for (const wxString& item : items) box->Append(item);
    box->SetSelection(selection >= 0 && selection < int(box->GetCount()) ? selection : wxNOT_FOUND);
}

}  // namespace

Vorngeneralpropertiespanel::Vorngeneralpropertiespanel(wxWindow* parent, wxWindowID id, CDeviceNode* node,
                                                       CVornDeviceData* data, int access, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : m_node(node), m_data(data), m_access(access) {
    if (!wxPanel::Create(parent, id, pos, size, style, "panel")) return;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

Vorngeneralpropertiespanel::~Vorngeneralpropertiespanel() = default;

void Vorngeneralpropertiespanel::CreateControls() {
    SetBackgroundColour(Colour(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Colour(PanelEnv().EditPanelForeground()));
    const wxFont textFont = ZwxFont(10, "Tahoma");
    const wxFont fieldFont = ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD);
    auto label = [&](const wxString& text) {
        auto* t = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        t->SetFont(textFont);
        return t;
    };
    auto field = [&](wxWindow* w) {
        w->SetFont(fieldFont);
        w->SetForegroundColour(kFieldInk);
        w->SetBackgroundColour(kFieldPaper);
        const wxSize best = w->GetBestSize();
        w->SetMinSize(wxSize(std::max(200, best.x), best.y));
    };

    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* identity = new wxFlexGridSizer(4, 2, 6, 8);
    identity->Add(label(_("Device Name:")), 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_name = new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxBORDER_SUNKEN | wxTE_PROCESS_ENTER);
    m_name->SetMaxLength(12);
    field(m_name);
    identity->Add(m_name, 0, wxALIGN_CENTRE_VERTICAL);
    m_groupLabel = label(_("Device Group:"));
    identity->Add(m_groupLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_group = new wxComboBox(this, ID_GROUP, wxString(), wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                             wxCB_READONLY);
    field(m_group);
    identity->Add(m_group, 0, wxALIGN_CENTRE_VERTICAL);
    m_zoneLabel = label(_("Device Zone:"));
    identity->Add(m_zoneLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_zone = new wxComboBox(this, ID_ZONE, wxString(), wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                            wxCB_READONLY);
    field(m_zone);
    identity->Add(m_zone, 0, wxALIGN_CENTRE_VERTICAL);
    identity->Add(5, 5);
    identity->Add(5, 5);
    top->Add(identity, 0, wxALIGN_TOP);
    top->AddSpacer(100);

    const int type = m_node ? m_node->GetType() : 0;
    auto* status = new wxFlexGridSizer(5, 2, 6, 8);
    status->Add(label(_("Network Device ID:")), 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_idText = new wxStaticText(this, wxID_ANY, wxString());
    m_idText->SetFont(textFont);
    status->Add(m_idText, 0, wxALIGN_CENTRE_VERTICAL);
    const wxString statusLabels[kStatusRows] = {
        wxGetTranslation(lscore::SupplyLabel(type)),
        _("Amplifier Temperature (") + wxString::FromUTF8("°") + "C):",
        _("Amplifier Temperature Overload:"),
        _("Average Power Protection:"),
    };
    // Wide enough for the longest reading, so a change never moves the grid.
    const wxString widest = "Virtual Device ( 255)";
    for (int row = 0; row < kStatusRows; ++row) {
        m_statusLabel[row] = label(statusLabels[row]);
        status->Add(m_statusLabel[row], 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
        m_statusText[row] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                             wxST_NO_AUTORESIZE);
        m_statusText[row]->SetFont(textFont);
        m_statusText[row]->SetMinSize(wxSize(m_statusText[row]->GetTextExtent(widest).x, -1));
        status->Add(m_statusText[row], 0, wxALIGN_CENTRE_VERTICAL);
    }
    m_idText->SetMinSize(wxSize(m_idText->GetTextExtent(widest).x, -1));
    top->Add(status, 0, wxALIGN_TOP);
    page->Add(top, 0, wxALL, 10);

    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    auto button = [&](wxWindowID id, const wxString& text) {
        auto* b = new zwxButton(this, id, wxDefaultPosition, LoudspeakerArt::PageButton());
        b->SetButtonFont(fieldFont);
        b->SetColours(*wxWHITE, wxColour(0, 0, 100));
        b->SetButtonLabel(text);
        return b;
    };
    auto cell = [&](zwxButton* b, const wxString& caption) {
        auto* c = new wxBoxSizer(wxHORIZONTAL);
        c->Add(b, 0, wxALIGN_CENTRE_VERTICAL);
        auto* t = new wxStaticText(this, wxID_ANY, caption);
        t->SetFont(textFont);
        c->Add(t, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 8);
        return c;
    };
    m_firmwareButton = button(ID_FIRMWARE, _("Update"));
    m_buttonRow->Add(cell(m_firmwareButton, _("Firmware update")), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
    m_buttonRow->AddStretchSpacer();
    m_environment = new VornEnvironmentalPanel(this, wxID_ANY, m_node, m_access);
    m_buttonRow->Add(m_environment, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
    m_buttonRow->AddStretchSpacer();
    m_identify = button(ID_IDENTIFY, _("Check"));
    m_buttonRow->Add(cell(m_identify, _("Identify Remote Device ") + "\n" + _("(all LEDs flashes on speaker panel)")),
                     0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
    page->Add(m_buttonRow, 0, wxEXPAND | wxTOP, 6);
    SetSizer(page);

    Bind(wxEVT_PAINT, &Vorngeneralpropertiespanel::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    m_name->Bind(wxEVT_TEXT_ENTER, &Vorngeneralpropertiespanel::OnNameEnter, this);
    m_name->Bind(wxEVT_KILL_FOCUS, &Vorngeneralpropertiespanel::OnNameFocusLost, this);
    m_group->Bind(wxEVT_COMBOBOX, &Vorngeneralpropertiespanel::OnGroupSelected, this);
    m_zone->Bind(wxEVT_COMBOBOX, &Vorngeneralpropertiespanel::OnZoneSelected, this);
    // The drawn buttons send their click to their parent, this panel.
    Bind(wxEVT_BUTTON, &Vorngeneralpropertiespanel::OnIdentify, this, ID_IDENTIFY);
    Bind(wxEVT_BUTTON, &Vorngeneralpropertiespanel::OnFirmwareUpdate, this, ID_FIRMWARE);

    m_zoneLabel->Hide();
    m_zone->Hide();
    ApplyAccessRights();
}

void Vorngeneralpropertiespanel::ApplyAccessRights() {
    if (!m_node) return;
    const lscore::SetupAccess a = lscore::SetupAccessOf(*m_node, PanelEnv().Options());
    m_name->Show(a.fields.name.shown);
    m_name->Enable(a.fields.name.enabled);
    m_groupLabel->Show(a.fields.group.shown);
    m_group->Show(a.fields.group.shown);
    m_group->Enable(a.fields.group.enabled);
    m_zone->Enable(a.fields.zone.enabled);
    m_environment->Enable(a.environment);
    if (a.identify) m_identify->Enable(true);
    else m_identify->DisableButton();
    if (a.firmware) m_firmwareButton->Enable(true);
    else m_firmwareButton->DisableButton();
    const bool rows = lscore::HasStatusRows(m_node->GetType());
    for (int row = 0; row < kStatusRows; ++row) {
        m_statusLabel[row]->Show(rows);
        m_statusText[row]->Show(rows);
    }
    Layout();
}

void Vorngeneralpropertiespanel::UpdateParameter(int, int pageHigh, int pageLow, int reg) {
    const int any = CDeviceNode::kAny;
    if (pageHigh == any && pageLow == any && reg == any) {
        if (!m_data) return;
        m_environment->UpdateParameter(any, any, any, any);
        m_name->ChangeValue(TrailingSpacesTrimmed(m_data->config.GetDeviceName()));
        Fill(m_group, lscore::FillGroupChoice(GroupsOf(m_node)),
             lscore::GroupSelection(m_data->config.Value(CVornconfig::kGroup)));
        Fill(m_zone, lscore::FillZoneChoice(), lscore::ZoneSelection(m_data->config.Value(CVornconfig::kZone)));
        RefreshStatus();
    } else if (pageHigh == 0 && pageLow == 1 && reg == 34) {
        RefreshStatus();
    }
}

void Vorngeneralpropertiespanel::RefreshStatus() {
    if (!m_node) return;
    const lscore::SetupStatus s = lscore::StatusOf(lscore::StatusSourceOf(*m_node, IsOnline(m_node)));
    m_idText->SetLabel(s.id);
    const lscore::StatusText* texts[kStatusRows] = {&s.supply, &s.temperature, &s.overload, &s.rms};
    for (int row = 0; row < kStatusRows; ++row) {
        const lscore::StatusText& t = *texts[row];
        if (t.keep) continue;
        wxStaticText* w = m_statusText[row];
        w->SetLabel(t.text);
        w->SetForegroundColour(t.alarm ? *wxRED : GetForegroundColour());
        w->SetBackgroundColour(t.alarm ? *wxBLACK : GetBackgroundColour());
        w->Refresh();
    }
}

void Vorngeneralpropertiespanel::ApplyName() {
    if (!m_node) return;
    m_name->ChangeValue(TrailingSpacesTrimmed(lscore::ApplyName(*m_node, m_name->GetValue())));
    RaiseChanged();
}

void Vorngeneralpropertiespanel::OnNameEnter(wxCommandEvent& event) {
    ApplyName();
    event.Skip();
}

void Vorngeneralpropertiespanel::OnNameFocusLost(wxFocusEvent& event) {
    if (m_name->IsModified()) ApplyName();
    event.Skip();
}

void Vorngeneralpropertiespanel::OnGroupSelected(wxCommandEvent& event) {
    if (m_node) lscore::ApplyGroup(*m_node, m_group->GetSelection());
    RaiseChanged();
    event.Skip();
}

void Vorngeneralpropertiespanel::OnZoneSelected(wxCommandEvent& event) {
    if (m_node) lscore::ApplyZone(*m_node, m_zone->GetSelection());
    RaiseChanged();
    event.Skip();
}

void Vorngeneralpropertiespanel::OnIdentify(wxCommandEvent&) {
    if (m_node) m_node->Identify();
}

void Vorngeneralpropertiespanel::RaiseChanged() {
    wxCommandEvent ev(EVT_VORN_GENERAL_PROPERTIES_CHANGED, GetId());
    ev.SetEventObject(this);
    GetEventHandler()->ProcessEvent(ev);
}

void Vorngeneralpropertiespanel::OnFirmwareUpdate(wxCommandEvent&) { m_firmware.Run(this, m_node, VornFwrUpdateDialog::Row()); }

void Vorngeneralpropertiespanel::OnFirmwareProgress() { m_firmware.OnProgress(); }

void Vorngeneralpropertiespanel::OnFirmwareResult(int result) { m_firmware.OnResult(result); }

void Vorngeneralpropertiespanel::OnPaint(wxPaintEvent& event) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_buttonRow) {
        dc.SetPen(wxPen(GetForegroundColour(), 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(m_buttonRow->GetPosition(), wxSize(m_buttonRow->GetSize().x, 1)));
    }
    event.Skip();
}
