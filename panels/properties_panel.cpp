// SPDX-License-Identifier: MIT
#include "panels/properties_panel.h"
#include <algorithm>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"
#include "panels/core/fwrupdate.h"
#include "panels/core/panel_env.h"
#include "panels/environment_panel.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/name_field.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlist.h"

// Builds and runs the block of name, group, zone, readings and buttons on a device's page, one
// class for three device families. A table row supplies each family's window ids, layout, event
// and firmware traits, and the rules object given to the constructor supplies what differs in the
// data. CreateControls builds the sizers, binds the handlers, fills the controls through
// UpdateParameter and applies the access rights last. An edit goes from its control through a
// handler to the node, and name, group and zone edits then raise the family's event. Frames and
// fixed captions are not windows; OnPaint draws them from the sizers' positions.
wxDEFINE_EVENT(EVT_TQ_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_VORN_GENERAL_PROPERTIES_CHANGED, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(GeneralPropertiesPanel, wxPanel);

// Searches a table that lives as long as the program, so the panel can keep a pointer to the row
// it gets. A family without an entry gets the loudspeaker row, never null, and callers need no
// check.
const PropertiesRow& PropertiesRowOf(panelcore::EnvFamily family) {
    using panelcore::EnvFamily;
    using Layout = PropertiesRow::Layout;
    // Filled by position: family, then the name, group, zone, firmware, identify and trim ids. Two
    // swapped numbers would still compile, so keep the struct's order; the processor row has name
    // 10168 and trim 10172. The captions stay untranslated here and are translated when a panel is
    // built.
    static const PropertiesRow rows[] = {
        {EnvFamily::kProcessor, 10168, 10169, 10170, 10171, 10369, 10172, Layout::kIdFirst,
         &EVT_TQ_GENERAL_PROPERTIES_CHANGED, &panelcore::kProcessorFwr, "Identify Remote Device "},
        {EnvFamily::kAmplifier, 10503, 10504, 10505, 10506, 10507, 0, Layout::kReadingsBelow,
         &EVT_KAB_GENERAL_PROPERTIES_CHANGED, &panelcore::kAmplifierFwr, "Identify Remote Device "},
        {EnvFamily::kLoudspeaker, 10110, 10111, 10112, 10113, 10114, 0, Layout::kReadingsBeside,
         &EVT_VORN_GENERAL_PROPERTIES_CHANGED, &panelcore::kLoudspeakerFwr,
         "Identify Remote Device \n(all LEDs flashes on speaker panel)"},
    };
    for (const PropertiesRow& row : rows)
        if (row.family == family) return row;
    // The fallback is chosen by position, so a row inserted ahead of the loudspeakers would change
    // it.
    return rows[2];
}

namespace {

// The room between framed groups, and inside each frame.
constexpr int kFramed = 6;
const wxColour kFieldInk(0, 0, 140);
const wxColour kFieldPaper(211, 240, 254);

wxColour Colour(const RgbColour& c) { return wxColour(c.red, c.green, c.blue); }

const CGroupArray& GroupsOf(const CDeviceNode* node) {
    static const CGroupArray defaults;
    return node && node->GetHost() ? node->GetHost()->Groups() : defaults;
}

// A missing node or host counts as offline.
bool IsOnline(const CDeviceNode* node) { return node && node->GetHost() && node->GetHost()->IsOnline(); }

// Rebuilds the whole list. Call it before Select, which checks the selection against the number of
// entries present.
void Fill(zwxComboBox* box, const std::vector<wxString>& items) {
    box->Clear();
    for (const wxString& item : items) box->Append(item);
}

// A value without an entry selects nothing; the stored value stays as it is.
void Select(zwxComboBox* box, int selection) {
    // With 4 entries, 0 to 3 are selected, while -1 and 4 both become wxNOT_FOUND. The cast keeps
    // the comparison signed.
    box->SetSelection(selection >= 0 && selection < int(box->GetCount()) ? selection : wxNOT_FOUND);
}

// Tells OnPaint whether a frame still has something in it. Only direct children are looked at, but
// a nested sizer counts as shown when one of its own items is, so a hidden trim cell loses its
// outline too.
bool AnyShown(wxSizer* sizer) {
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->IsShown() && !item->IsSpacer()) return true;
    return false;
}

}  // namespace

// Node and rules are kept as pointers, not copied, so both must outlive the panel; do not pass
// temporary rules. The table row is picked from the rules' own family, which keeps ids and rules
// matched.
GeneralPropertiesPanel::GeneralPropertiesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access,
                                               const panelcore::PropertiesRules& rules, const wxPoint& pos,
                                               const wxSize& size, long style)
    : m_row(&PropertiesRowOf(rules.family)), m_rules(&rules), m_node(node), m_access(access) {
    // If the window cannot be created, no control is built and the member pointers stay null.
    if (!wxPanel::Create(parent, id, pos, size, style, "panel")) return;
    // wxAutoBufferedPaintDC in OnPaint requires this style, which also keeps the system from
    // erasing the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls();
    // Needs the sizer set by CreateControls, and comes before Centre because it settles the
    // panel's size.
    GetSizer()->SetSizeHints(this);
    Centre();
}

GeneralPropertiesPanel::~GeneralPropertiesPanel() = default;

// Lays out caption and field pairs and returns the sizer unplaced; the caller must add it to the
// page. The id text is made here only when withId is set. Otherwise MakeStatus makes it, so each
// layout has just one.
wxSizer* GeneralPropertiesPanel::MakeIdentity(bool withId) {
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
        // Measured after the font is set, since the best size depends on it. A best width of 180
        // gives a minimum of 200, and one of 230 stays 230.
        const wxSize best = w->GetBestSize();
        w->SetMinSize(wxSize(std::max(200, best.x), best.y));
    };
    // Five rows are the id, name, group, zone and a closing row of spacers; without the id there
    // are four.
    auto* identity = new wxFlexGridSizer(withId ? 5 : 4, 2, 6, 8);
    if (withId) {
        m_captions.AddRight(identity, _("Network Device ID:"), GetForegroundColour(), wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
        m_idText = new wxStaticText(this, wxID_ANY, wxString());
        m_idText->SetFont(textFont);
        identity->Add(m_idText, 0, wxALIGN_CENTRE_VERTICAL);
    }
    m_captions.AddRight(identity, _("Device Name:"), GetForegroundColour(), wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    // Without wxTE_PROCESS_ENTER the control would send no wxEVT_TEXT_ENTER and OnNameEnter would
    // not run.
    m_name = new wxTextCtrl(this, m_row->nameId, wxString(), wxDefaultPosition, wxSize(200, -1),
                            wxBORDER_SUNKEN | wxTE_PROCESS_ENTER);
    m_name->SetMaxLength(12);
    KeepDeviceCharacters(m_name);
    field(m_name);
    // The visible caption is painted by the panel and is no window of its own, so the field is
    // given its name for assistive tools here.
    zwxaccess::Name(m_name, _("Device Name:"));
    identity->Add(m_name, 0, wxALIGN_CENTRE_VERTICAL);
    // Group and zone captions are real windows, unlike the painted ones, because they are shown
    // and hidden from code.
    m_groupLabel = label(_("Device Group:"));
    identity->Add(m_groupLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_group = new zwxComboBox(this, m_row->groupId, wxDefaultPosition, wxSize(200, -1));
    field(m_group);
    zwxaccess::Name(m_group, _("Device Group:"));
    identity->Add(m_group, 0, wxALIGN_CENTRE_VERTICAL);
    m_zoneLabel = label(_("Device Zone:"));
    identity->Add(m_zoneLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_zone = new zwxComboBox(this, m_row->zoneId, wxDefaultPosition, wxSize(200, -1));
    field(m_zone);
    zwxaccess::Name(m_zone, _("Device Zone:"));
    identity->Add(m_zone, 0, wxALIGN_CENTRE_VERTICAL);
    identity->Add(5, 5);
    identity->Add(5, 5);
    if (m_trim == nullptr && m_rules->hasTrim) {
        // Built here for the fonts; placed by the caller.
        m_trim = new zwxComboBox(this, m_row->trimId, wxDefaultPosition, wxDefaultSize);
        field(m_trim);
        zwxaccess::Name(m_trim, _("Digital Input Trim"));
        // The field helper has set a minimum at least 200 wide. It is dropped before measuring, so
        // it cannot hold the result up, and the trim ends at its natural size beside the buttons.
        m_trim->SetMinSize(wxDefaultSize);
        m_trim->SetMinSize(m_trim->GetBestSize());
    }
    return identity;
}

// Builds the id row and one row per reading, and stores the texts that ApplyAccessRights and
// RefreshStatus later walk by row number. The id-first layout never calls this, so its rules must
// have no status rows, or those loops would meet null pointers.
wxSizer* GeneralPropertiesPanel::MakeStatus() {
    const wxFont textFont = ZwxFont(10, "Tahoma");
    auto label = [&](const wxString& text) {
        auto* t = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        t->SetFont(textFont);
        return t;
    };
    // Without a node the supply label is asked for type 0.
    const int type = m_node ? m_node->GetType() : 0;
    auto* status = new wxFlexGridSizer(m_rules->statusRows + 1, 2, 6, 8);
    m_captions.AddRight(status, _("Network Device ID:"), GetForegroundColour(), wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    m_idText = new wxStaticText(this, wxID_ANY, wxString());
    m_idText->SetFont(textFont);
    status->Add(m_idText, 0, wxALIGN_CENTRE_VERTICAL);
    // Indexed by row number, so the order must match StatusRow. Only the first statusRows entries
    // become controls, and that count must not exceed kStatusRows.
    const wxString statusLabels[kStatusRows] = {
        m_rules->supplyLabel ? wxGetTranslation(m_rules->supplyLabel(type)) : wxString(),
        _("Amplifier Temperature (") + wxString::FromUTF8("°") + "C):",
        _("Amplifier Temperature Overload:"),
        _("Average Power Protection:"),
    };
    // Wide enough for the longest reading, so a change never moves the grid.
    const wxString widest = "Virtual Device ( 255)";
    for (int row = 0; row < m_rules->statusRows; ++row) {
        m_statusLabel[row] = label(statusLabels[row]);
        status->Add(m_statusLabel[row], 0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
        // Without wxST_NO_AUTORESIZE, SetLabel would shrink or grow the text to each new reading.
        m_statusText[row] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                             wxST_NO_AUTORESIZE);
        m_statusText[row]->SetFont(textFont);
        // Measured after SetFont, because the width is that of the control's current font; -1
        // leaves the height open.
        m_statusText[row]->SetMinSize(wxSize(m_statusText[row]->GetTextExtent(widest).x, -1));
        status->Add(m_statusText[row], 0, wxALIGN_CENTRE_VERTICAL);
    }
    m_idText->SetMinSize(wxSize(m_idText->GetTextExtent(widest).x, -1));
    return status;
}

// Puts the caption under the button or to its right. m_firmwareButton must be set before the first
// call, since comparing with it decides which caption becomes a window that can be greyed.
wxSizer* GeneralPropertiesPanel::MakeButtonCell(zwxButton* button, const wxString& caption, bool below) {
    auto* cell = new wxBoxSizer(below ? wxVERTICAL : wxHORIZONTAL);
    const int flags = below ? wxALIGN_CENTRE_HORIZONTAL | wxALL : wxALIGN_CENTRE_VERTICAL | wxLEFT;
    const int border = below ? 3 : 8;
    cell->Add(button, 0, below ? wxALIGN_CENTRE_HORIZONTAL | wxALL : wxALIGN_CENTRE_VERTICAL, below ? 5 : 0);
    // Drawn by the panel, but the firmware caption, which greys with its button.
    if (button != m_firmwareButton) {
        m_captions.Add(cell, caption, GetForegroundColour(), flags, border);
        return cell;
    }
    m_firmwareCaption = new wxStaticText(this, wxID_ANY, caption);
    m_firmwareCaption->SetFont(ZwxFont(10, "Tahoma"));
    cell->Add(m_firmwareCaption, 0, flags, border);
    return cell;
}

// The border keeps the contents clear of the outline. m_frames holds plain pointers to sizers the
// page owns, so a frame taken out of the page must also leave this list.
wxSizer* GeneralPropertiesPanel::Framed(wxSizer* group) {
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(group, 1, wxEXPAND | wxALL, kFramed);
    m_frames.push_back(frame);
    return frame;
}

// The order matters: colours, then controls, then sizers, then handlers, and finally the first
// fill and the access rights, which touch nearly every control made before them.
void GeneralPropertiesPanel::CreateControls() {
    using Layout = PropertiesRow::Layout;
    // Set before any caption is added, because the captions are handed GetForegroundColour at that
    // moment.
    SetBackgroundColour(Colour(PanelEnv().EditPanelBackground()));
    SetForegroundColour(Colour(PanelEnv().EditPanelForeground()));
    m_captions.SetFont(ZwxFont(10, "Tahoma"));
    const wxFont fieldFont = ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD);
    auto button = [&](wxWindowID id, const wxString& text) {
        auto* b = new zwxButton(this, id, wxDefaultPosition, ZwxArt::PageButton());
        b->SetButtonFont(fieldFont);
        // White on the dark key, dark blue on the lit one: dark blue on the dark face could not be read.
        b->SetColours(*wxWHITE, wxColour(0, 0, 100));
        b->SetButtonLabel(text);
        return b;
    };

    auto* page = new wxBoxSizer(wxVERTICAL);
    const Layout layout = m_row->layout;
    wxSizer* identity = MakeIdentity(layout == Layout::kIdFirst);
    // Both buttons exist before any cell is made, as MakeButtonCell compares against the firmware
    // button.
    m_firmwareButton = button(m_row->firmwareId, _("Update"));
    m_identify = button(m_row->identifyId, _("Check"));
    m_environment = new EnvironmentalPanel(this, wxID_ANY, m_node, m_access, m_row->family);
    const wxString identifyCaption = wxGetTranslation(m_row->identifyCaption);

    if (layout == Layout::kReadingsBeside) {
        auto* top = new wxBoxSizer(wxHORIZONTAL);
        top->Add(identity, 0, wxALIGN_TOP);
        top->AddSpacer(100);
        top->Add(MakeStatus(), 0, wxALIGN_TOP);
        page->Add(top, 0, wxALL, 10);
        // Set in this layout alone. OnPaint takes a non-null m_buttonRow as the sign to draw a
        // line above the buttons, in place of frames.
        m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
        m_buttonRow->Add(MakeButtonCell(m_firmwareButton, _("Firmware update"), false), 0,
                         wxALIGN_CENTRE_VERTICAL | wxALL, 10);
        // Equal stretch on both sides spreads the spare width evenly around the environmental box.
        m_buttonRow->AddStretchSpacer();
        m_buttonRow->Add(m_environment, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
        m_buttonRow->AddStretchSpacer();
        m_identifyCell = MakeButtonCell(m_identify, identifyCaption, false);
        m_buttonRow->Add(m_identifyCell, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
        page->Add(m_buttonRow, 0, wxEXPAND | wxTOP, 6);
    } else if (layout == Layout::kReadingsBelow) {
        page->Add(Framed(identity), 0, wxEXPAND | wxALL, kFramed);
        // A plain grid gives the three cells equal widths, however long their captions are.
        auto* columns = new wxGridSizer(1, 3, 0, kFramed);
        wxSizer* firmware = MakeButtonCell(m_firmwareButton, _("Firmware update"), true);
        auto* environment = new wxBoxSizer(wxVERTICAL);
        environment->Add(m_environment, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 3);
        m_identifyCell = MakeButtonCell(m_identify, identifyCaption, true);
        for (wxSizer* c : {firmware, static_cast<wxSizer*>(environment), m_identifyCell})
            columns->Add(Framed(c), 0, wxEXPAND);
        page->Add(columns, 0, wxEXPAND | wxLEFT | wxRIGHT, kFramed);
        page->Add(Framed(MakeStatus()), 0, wxEXPAND | wxALL, kFramed);
    } else {
        page->Add(Framed(identity), 0, wxEXPAND | wxALL, kFramed);
        // Zero rows lets the grid grow as needed. With a trim there are four cells, so identify
        // wraps to a second line; without one, three cells fill a single line.
        auto* cells = new wxFlexGridSizer(0, 3, kFramed, kFramed);
        wxSizer* firmware = MakeButtonCell(m_firmwareButton, _("Firmware update"), false);
        auto* environment = new wxBoxSizer(wxHORIZONTAL);
        environment->Add(m_environment, 0, wxALIGN_CENTRE_VERTICAL);
        std::vector<wxSizer*> row{firmware, environment};
        if (m_trim) {
            // Stays null where there is no trim, which is what ApplyAccessRights tests.
            m_trimCell = new wxBoxSizer(wxHORIZONTAL);
            m_trimCell->Add(m_trim, 0, wxALIGN_CENTRE_VERTICAL);
            m_trimLabel = new wxStaticText(this, wxID_ANY, _("Digital Input Trim"));
            m_trimLabel->SetFont(ZwxFont(10, "Tahoma"));
            m_trimCell->Add(m_trimLabel, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 8);
            row.push_back(m_trimCell);
        }
        m_identifyCell = MakeButtonCell(m_identify, identifyCaption, false);
        row.push_back(m_identifyCell);
        for (wxSizer* c : row) cells->Add(Framed(c), 0, wxEXPAND);
        page->Add(cells, 0, wxLEFT | wxRIGHT | wxBOTTOM, kFramed);
    }
    // The panel owns the whole sizer tree from here on.
    SetSizer(page);

    Bind(wxEVT_PAINT, &GeneralPropertiesPanel::OnPaint, this);
    // Swallows the erase event; OnPaint clears the full area itself, so erasing first would only
    // flicker.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    m_name->Bind(wxEVT_TEXT_ENTER, &GeneralPropertiesPanel::OnNameEnter, this);
    m_name->Bind(wxEVT_KILL_FOCUS, &GeneralPropertiesPanel::OnNameFocusLost, this);
    m_group->Bind(wxEVT_COMBOBOX, &GeneralPropertiesPanel::OnGroupSelected, this);
    m_zone->Bind(wxEVT_COMBOBOX, &GeneralPropertiesPanel::OnZoneSelected, this);
    if (m_trim) {
        // The choices are filled once; later refreshes only move the selection.
        Fill(m_trim, m_rules->trimChoices());
        m_trim->Bind(wxEVT_COMBOBOX, &GeneralPropertiesPanel::OnTrimSelected, this);
        // The wheel never changes the trim.
        m_trim->Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent&) {});
    }
    // The drawn buttons send their click to their parent, this panel.
    Bind(wxEVT_BUTTON, &GeneralPropertiesPanel::OnIdentify, this, m_row->identifyId);
    Bind(wxEVT_BUTTON, &GeneralPropertiesPanel::OnFirmwareUpdate, this, m_row->firmwareId);

    // ApplyAccessRights enables or disables the zone but never shows it, so the pair stays hidden
    // unless other code shows it.
    m_zoneLabel->Hide();
    m_zone->Hide();
    // Four times kAny takes the full refresh branch.
    UpdateParameter(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    ApplyAccessRights();
}

// Works out the rights afresh from the node, the rules and the options, then sets every affected
// control both ways, so it can be called again whenever one of them changes.
void GeneralPropertiesPanel::ApplyAccessRights() {
    if (!m_node) return;
    const panelcore::GeneralAccess a = panelcore::GeneralAccessOf(*m_node, *m_rules, PanelEnv().Options());
    m_name->Show(a.name.shown);
    m_name->Enable(a.name.enabled);
    m_groupLabel->Show(a.group.shown);
    m_group->Show(a.group.shown);
    m_group->Enable(a.group.enabled);
    m_zone->Enable(a.zone.enabled);
    m_environment->Enable(a.environment);
    // Hides or shows the cell as a whole; once nothing in it is shown, OnPaint leaves out its
    // frame as well.
    m_identifyCell->ShowItems(a.identifyShown);
    // Identify has no enabling flag of its own and follows the environment's; identifyShown
    // governs only whether it is visible.
    if (a.environment) m_identify->Enable(true);
    else m_identify->DisableButton();
    if (a.firmware) m_firmwareButton->Enable(true);
    else m_firmwareButton->DisableButton();
    // Processors grey the caption with the button.
    if (m_rules->firmwareOnlyInBoot) m_firmwareCaption->Enable(a.firmware);
    if (m_trimCell) {
        m_trimCell->ShowItems(a.trim.shown);
        m_trim->Enable(a.trim.enabled);
    }
    // The test is optional: rules without one show the readings for every type.
    const bool readings = !m_rules->readingsShown || m_rules->readingsShown(m_node->GetType());
    for (int row = 0; row < m_rules->statusRows; ++row) {
        m_statusLabel[row]->Show(readings);
        m_statusText[row]->Show(readings);
    }
    // Hidden controls give up their room only when the sizers are laid out again.
    Layout();
}

// An address that matches neither branch changes nothing: page 0, 2 with register 34 is ignored,
// and so is a mix of kAny and real numbers.
void GeneralPropertiesPanel::UpdateParameter(int, int pageHigh, int pageLow, int reg) {
    const int any = CDeviceNode::kAny;
    if (!m_node) return;
    if (pageHigh == any && pageLow == any && reg == any) {
        m_environment->UpdateParameter(any, any, any, any);
        const panelcore::GeneralSelection s = panelcore::GeneralSelectionOf(*m_node, *m_rules);
        // ChangeValue sends no text event and marks the field unmodified, so a later loss of focus
        // does not apply a name the user never typed.
        m_name->ChangeValue(s.name);
        Fill(m_group, panelcore::FillGroupChoice(GroupsOf(m_node)));
        Select(m_group, s.group);
        Fill(m_zone, panelcore::FillZoneChoice());
        Select(m_zone, s.zone);
        if (m_trim) Select(m_trim, s.trim);
        RefreshStatus();
    } else if (pageHigh == 0 && pageLow == 1 && reg == 34) {
        RefreshStatus();
    }
}

// Takes the id and the rows as finished texts from the rules, and only puts them on screen.
void GeneralPropertiesPanel::RefreshStatus() {
    if (!m_node) return;
    const panelcore::StatusView s = m_rules->status(*m_node, IsOnline(m_node));
    m_idText->SetLabel(s.id);
    for (int row = 0; row < m_rules->statusRows; ++row) {
        const panelcore::StatusText& t = s.rows[row];
        // A kept row retains its last text and its colours.
        if (t.keep) continue;
        wxStaticText* w = m_statusText[row];
        w->SetLabel(t.text);
        // Both colours are set in either case, so a row returns to the panel's own once its alarm
        // ends.
        w->SetForegroundColour(t.alarm ? *wxRED : GetForegroundColour());
        w->SetBackgroundColour(t.alarm ? *wxBLACK : GetBackgroundColour());
        w->Refresh();
    }
}

void GeneralPropertiesPanel::ApplyName() {
    if (!m_node) return;
    // Shows the name that panelcore::ApplyName returns, which may differ from the typed one.
    // Writing it back also clears the modified mark, so leaving the field after Enter does not
    // apply it twice.
    m_name->ChangeValue(panelcore::ApplyName(*m_node, *m_rules, m_name->GetValue()));
    RaiseChanged();
}

// Enter applies the name even if it was not edited, unlike a loss of focus.
void GeneralPropertiesPanel::OnNameEnter(wxCommandEvent& event) {
    ApplyName();
    event.Skip();
}

void GeneralPropertiesPanel::OnNameFocusLost(wxFocusEvent& event) {
    if (m_name->IsModified()) ApplyName();
    // The native control needs to see the focus event too, or its caret and focus handling can go
    // wrong.
    event.Skip();
}

// The position in the list is handed over as the group, so the order made by FillGroupChoice
// matters. The event is raised even without a node.
void GeneralPropertiesPanel::OnGroupSelected(wxCommandEvent& event) {
    if (m_node) panelcore::ApplyGroup(*m_node, m_row->family, m_group->GetSelection());
    RaiseChanged();
    event.Skip();
}

void GeneralPropertiesPanel::OnZoneSelected(wxCommandEvent& event) {
    if (m_node) panelcore::ApplyZone(*m_node, m_row->family, m_zone->GetSelection());
    RaiseChanged();
    event.Skip();
}

// The rules may have no applyTrim, and then nothing is stored. Unlike name, group and zone, a trim
// change raises no event.
void GeneralPropertiesPanel::OnTrimSelected(wxCommandEvent& event) {
    if (m_node && m_rules->applyTrim) m_rules->applyTrim(*m_node, m_trim->GetSelection());
    event.Skip();
}

void GeneralPropertiesPanel::OnIdentify(wxCommandEvent&) {
    if (m_node) m_node->Identify();
}

// ProcessEvent runs the listeners before it returns, so the node must already hold the new value
// when this is called. As a command event it also travels up to the parent windows.
void GeneralPropertiesPanel::RaiseChanged() {
    wxCommandEvent ev(*m_row->changed, GetId());
    ev.SetEventObject(this);
    GetEventHandler()->ProcessEvent(ev);
}

// The launcher is a member, so the progress and result relayed below reach the same one that was
// started here.
void GeneralPropertiesPanel::OnFirmwareUpdate(wxCommandEvent&) { m_firmware.Run(this, m_node, *m_row->firmware); }

void GeneralPropertiesPanel::OnFirmwareProgress() { m_firmware.OnProgress(); }

void GeneralPropertiesPanel::OnFirmwareResult(int result) { m_firmware.OnResult(result); }

// Clears first, then draws the outlines and finally the captions; clearing later would wipe them
// out.
void GeneralPropertiesPanel::OnPaint(wxPaintEvent& event) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A rectangle one pixel high serves as the line along the top edge of the button row.
    if (m_buttonRow) dc.DrawRectangle(wxRect(m_buttonRow->GetPosition(), wxSize(m_buttonRow->GetSize().x, 1)));
    for (wxSizer* frame : m_frames)
        if (AnyShown(frame))
            dc.DrawRoundedRectangle(wxRect(frame->GetPosition(), frame->GetSize()), 5);
    m_captions.Paint(dc);
    event.Skip();
}
