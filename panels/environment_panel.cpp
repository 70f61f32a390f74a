// SPDX-License-Identifier: MIT
#include "panels/environment_panel.h"
#include <algorithm>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/labels.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/fonts.h"
#include "widgets/zwxlist.h"

// Shows and edits one device's air temperature and its unit, with the ids and the change event
// taken from a table row picked by device family. The constructor reads the parameter and builds
// the controls, and UpdateParameter then loads them from the node. Typed text goes through Commit
// and spin steps through Step; both write the new value to the node, format the field again and
// raise the family's event. A new unit is written first and then read back, so the node stays the
// source of what is shown.
wxDEFINE_EVENT(EVT_TQ_ENVIRONMENT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_ENVIRONMENT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_VORN_ENVIRONMENT_CHANGED, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(EnvironmentalPanel, BlockPanel);

// The rows are static, so the panel can keep a pointer to the one it gets for its whole life.
const EnvironmentRow& EnvironmentRowOf(panelcore::EnvFamily family) {
    using panelcore::EnvFamily;
    static const EnvironmentRow rows[] = {
        {EnvFamily::kProcessor, 10174, 10175, 10176, &EVT_TQ_ENVIRONMENT_CHANGED},
        {EnvFamily::kAmplifier, 10514, 10515, 10516, &EVT_KAB_ENVIRONMENT_CHANGED},
        {EnvFamily::kLoudspeaker, 20301, 20302, 20303, &EVT_VORN_ENVIRONMENT_CHANGED},
    };
    for (const EnvironmentRow& row : rows)
        if (row.family == family) return row;
    // A family with no row of its own gets the loudspeaker's ids and event, so a new family needs
    // a row above.
    return rows[2];
}

EnvironmentalPanel::EnvironmentalPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int access,
                                       panelcore::EnvFamily family, const wxPoint& pos, const wxSize& size,
                                       long style)
    : m_row(&EnvironmentRowOf(family)) {
    Keep(node, access);
    if (node) m_param = panelcore::TemperatureOf(*node, family);
    // On failure the controls stay null, which is why UpdateParameter and TemperatureField test
    // m_field.
    if (!CreatePanel(parent, id, pos, size, style)) return;
    // wxAutoBufferedPaintDC in OnPaint requires this style; OnPaint then clears the whole
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CreateControls();
    GetSizer()->SetSizeHints(this);
}

void EnvironmentalPanel::CreateControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxStaticText* title = NewLabel(this, wxID_ANY, _("Environmental Parameter"), ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD));
    column->Add(title, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 6);

    auto* grid = new wxGridBagSizer(4, 6);
    const wxFont labelFont = ZwxFont(8, "Tahoma");
    m_tempLabel = NewLabel(this, wxID_ANY, _("Temperature:"), labelFont);
    // At least 70 pixels, but wider where a translated label needs more.
    m_tempLabel->SetMinSize(wxSize(std::max(70, m_tempLabel->GetBestSize().x), -1));
    grid->Add(m_tempLabel, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);

    FieldHandlers h;
    h.commit = [this](bool) { Commit(); };
    // Typing does not touch m_value, so formatting it again brings back the last accepted
    // temperature.
    h.restore = [this] { ShowText(*m_field, panelcore::FormatTemperature(m_value, m_unit)); };
    h.step = [this](int direction) { Step(direction); };
    m_field = AddField(m_row->temperatureId, m_row->spinId, wxSize(65, 20), wxBORDER_SUNKEN | wxTE_RIGHT, 18, h,
                       15, 2);
    // At most four characters typed; the shown value may be longer ("-22.0°F"), so wx's
    // own length limit (which also cuts what the panel sets) is not used.
    m_field->text->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
        long from = 0, to = 0;
        m_field->text->GetSelection(&from, &to);
        const bool typing = e.GetUnicodeKey() >= ' ' && !e.HasModifiers();
        // Selected characters don't count, because the key replaces them. With "72.5" and no
        // selection, 4 - 0 reaches the limit and the key is dropped by returning without Skip();
        // with two characters selected, 4 - 2 = 2 lets it through.
        if (typing && m_field->text->GetLastPosition() - (to - from) >= kTypedCharacters) return;
        e.Skip();
    });
    // Until the unit reports its parameter, the field's own range.
    ReadAs(m_field, _("Temperature:"),
           [this] { return m_param.min < m_param.max ? ParamRange() : panelcore::kTemperatureFullRange; },
           [this](int32_t step) { return panelcore::FormatTemperature(step, m_unit); });
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    pair->Add(m_field->text, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(pair, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);

    m_unitLabel = NewLabel(this, wxID_ANY, _("Temp. Unit:"), labelFont);
    grid->Add(m_unitLabel, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    // The position in this list is the unit's stored number: OnUnitSelected writes the selected
    // index as it is, and UpdateParameter selects by it.
    m_unitBox = new zwxComboBox(this, m_row->unitId, wxDefaultPosition, wxDefaultSize,
                                LabelList(TemperatureUnitLabels));
    m_unitBox->SetFont(PanelFieldFont());
    zwxaccess::Name(m_unitBox, _("Temp. Unit:"));
    m_unitBox->SetForegroundColour(wxColour(0, 0, 140));
    m_unitBox->SetBackgroundColour(wxColour(211, 240, 254));
    const wxSize best = m_unitBox->GetBestSize();
    m_unitBox->SetMinSize(wxSize(std::max(67, best.x), std::max(20, best.y)));
    grid->Add(m_unitBox, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    column->Add(grid, 0, wxALL, 8);
    SetSizer(column);

    m_unitBox->Bind(wxEVT_COMBOBOX, &EnvironmentalPanel::OnUnitSelected, this);
    Bind(wxEVT_PAINT, &EnvironmentalPanel::OnPaint, this);
    // Has to come before ApplyAccess, which reads the access values from the m_param loaded here.
    UpdateParameter(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    ApplyAccess();
}

// The arguments are ignored: whichever register changed, the value, unit and access are all read
// again. The unit is set before the text is formatted, since the text depends on it.
void EnvironmentalPanel::UpdateParameter(int, int, int, int) {
    if (!m_node || !m_field) return;
    m_param = panelcore::TemperatureOf(*m_node, m_row->family);
    m_value = m_param.value;
    m_unit = m_param.unit;
    ShowText(*m_field, panelcore::FormatTemperature(m_value, m_unit));
    // A unit the list does not hold shows no entry; the stored one stays.
    m_unitBox->SetSelection(m_unit >= 0 && m_unit < int(m_unitBox->GetCount()) ? m_unit : wxNOT_FOUND);
}

// Temperature and unit have separate rights, so one pair of label and control can change without
// the other. Nothing happens until both access values are there.
void EnvironmentalPanel::ApplyAccess() {
    if (!m_param.temperatureAccess || !m_param.unitAccess) return;
    BlockPanel::ApplyAccess(*m_param.temperatureAccess, {m_tempLabel, m_field->text});
    BlockPanel::ApplyAccess(*m_param.unitAccess, {m_unitLabel, m_unitBox});
    Layout();
}

void EnvironmentalPanel::Commit() {
    // The parser gets a copy, so m_value and the node change only if it accepts the text. The
    // field is rewritten from m_value in both cases, which replaces rejected text with the last
    // good temperature.
    int32_t v = m_value;
    if (m_node && panelcore::ParseTemperature(m_field->text->GetValue(), m_unit, ParamRange(), PanelEnv().Options(), v)) {
        m_value = v;
        panelcore::SetTemperature(*m_node, m_row->family, m_value);
    }
    ShowText(*m_field, panelcore::FormatTemperature(m_value, m_unit));
    NotifyChanged();
}

void EnvironmentalPanel::Step(int direction) {
    if (!m_node) return;
    // Steps start from the last accepted value, not from text still being typed.
    m_value = panelcore::StepTemperature(m_value, direction, ParamRange(), PanelEnv().Options());
    panelcore::SetTemperature(*m_node, m_row->family, m_value);
    ShowText(*m_field, panelcore::FormatTemperature(m_value, m_unit));
    NotifyChanged();
}

void EnvironmentalPanel::OnUnitSelected(wxCommandEvent&) {
    const int entry = m_unitBox->GetSelection();
    if (!m_node || entry < 0) return;
    panelcore::SetTemperatureUnit(*m_node, m_row->family, entry);
    // m_unit is not set here directly; the reload fetches it together with the value and limits,
    // and shows the temperature in the new unit.
    UpdateParameter(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    ApplyAccess();
    NotifyChanged();
}

void EnvironmentalPanel::NotifyChanged() { SendChange(*m_row->changed, 0); }

void EnvironmentalPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    ZwxArt::DrawOutline(dc, GetForegroundColour(), wxRect(GetClientSize()), 3);
}
