// SPDX-License-Identifier: MIT
#include "panels/dyneq_panels.h"

#include <tuple>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#include "model/blocks/access.h"
#include "model/blocks/bands.h"
#include "model/blocks/blockxml.h"
#include "model/blocks/composites.h"
#include "model/labels.h"
#include "model/node/devicenode.h"
#include "panels/blockmenu.h"
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"
#include "widgets/access.h"
#include "widgets/art.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxmeter.h"

// Shows a dynamic equaliser's bands as a table in which one editor panel with real controls stands
// over a row while the other rows are painted from their records. The editor's own layout serves
// as the template: drawing, accessibility answers, wheel tests and meter repaints take their
// places from its controls and their values from the record asked for. A user's choice goes into
// the row object, which answers a keyword; the editor shows the result and posts it, and the band
// panel highlights that band and lets the event travel on. Plot drags reach the row through the
// shared drag step instead. Records must be bound before the table is made, because the editor
// reads its record while it is constructed.
wxDEFINE_EVENT(EVT_DYNEQ_CHANGED, wxCommandEvent);

using panelcore::DynField;

wxIMPLEMENT_DYNAMIC_CLASS(DynEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(DynamicEqPanel, wxPanel);

namespace {

// Position i means the same field here, in kFieldIds, in kLabels, in m_fields4 and in
// Cells::fields, so a change of order must be made in all of them. The unconfirmed marks of a
// record are indexed by the DynField value instead.
const DynField kFieldOrder[4] = {DynField::Frequency, DynField::Gain, DynField::Bandwidth, DynField::Threshold};
const wxWindowID kFieldIds[4][2] = {
    {kDynFreq, kDynFreqSpin}, {kDynGain, kDynGainSpin}, {kDynBand, kDynBandSpin}, {kDynThresh, kDynThreshSpin}};
constexpr long kMeterStyle = 0x28b210;
// Used twice: as the captions painted beside the fields and as the end of their accessible names,
// so field 0 of the first band reads "DEQ 1 Freq.".
const char* const kLabels[4] = {"Freq.", "Gain", "Band", "Thresh."};

// The load and store texts also name the two preset buttons for assistive tools.
const panelcore::BlockMenuTexts kDeqMenu{zxml::KindInfo(zxml::BlockKind::DynamicEq).clipboardFormat, "*.deq",
                                         "Load Dynamic Eq. Preset", "Store Dynamic Eq. Preset",
                                         "Paste Dynamic Eq. Preset"};

}  // namespace

// ---- the editor over one band row ----

DynEqPanel::DynEqPanel() : BandRowPanel(EVT_DYNEQ_CHANGED) {}

// The record at `index` must already exist. If BeginRow fails, the panel stays without controls.
// The controls come before ShowRow, which writes into them, and the access pass comes last because
// what is enabled depends on the row's type as well as on the user's rights.
DynEqPanel::DynEqPanel(DynamicEqPanel* panel, RowTable* table, int index) : DynEqPanel() {
    m_panel = panel;
    if (!BeginRow(table, index, &panel->RecordAt(index), panel->GetNode(), panel->GetAccessLevel(),
                  int(WXSIZEOF(DynEqTypeLabels))))
        return;
    CreateControls();
    ShowRow();
    ApplyAccess(PanelEnv().Options(), m_access);
    ShowHighlight();
}

// Moves the same controls to another record instead of making new ones. The meters hold pointers
// to the band's own readings, so they must be pointed at the new band before RefreshMeters reads
// them; values, names and rights are then shown again, since all of them may differ between bands.
void DynEqPanel::ShowIndex(int index) {
    Rebind(index, &m_panel->RecordAt(index));
    if (CDynEq* band = Core().Band()) {
        m_levelMeter->SetSource(&band->meter1);
        m_gainMeter->SetSource(&band->meter2);
    }
    ShowRow();
    RefreshMeters();
    ApplyAccess(PanelEnv().Options(), m_access);
    ShowHighlight();
}

// What is laid out here is also the picture of the painted rows: Draw, Read, WheelAt and
// MeterColumnRect read the positions of these controls. A control moved or added here needs its
// counterpart in those methods. The band may be null; the meters then start without a source.
void DynEqPanel::CreateControls() {
    CDynEq* band = Core().Band();
    const auto gained = [this] { FocusGained(); };
    const auto left = [this] { FocusLeft(); };

    m_levelMeter = new zwxLevelVumdBuBar16(this, kDynLevelMeter, band ? &band->meter1 : nullptr, wxDefaultPosition,
                                           wxSize(50, 220), kMeterStyle, "dB");
    m_gainMeter = new zwxDGainVumBar16(this, kDynGainMeter, band ? &band->meter2 : nullptr, wxDefaultPosition,
                                       wxSize(50, 220), kMeterStyle, "dB");
    // Two columns, with gaps of 3 pixels between lines and 6 between columns. Items fill the grid
    // in the order they are added, so each control needs a partner in the second column: a
    // caption, the blank caption beside the band label, or a zero spacer beside the toggles.
    // Without the partner everything after it would shift by one cell.
    auto* inner = new wxFlexGridSizer(2, 3, 6);
    m_caption = std::make_unique<rowlook::BandLabel>(this, inner, wxSizerFlags().CentreVertical(), "Deq1", 45, 0);
    // The captions, drawn by the panel.
    auto label = [this](wxSizer* sizer, const char* text, int flag, int border = 0) {
        Captions().Add(sizer, text, GetForegroundColour(), flag, border);
    };
    label(inner, " ", wxALIGN_CENTRE_VERTICAL);
    auto addField = [&](int i) {
        AddRowField(kFieldOrder[i], kFieldIds[i][0], kFieldIds[i][1], wxSize(80, 20));
        inner->Add(rowlook::FieldCell(m_fields4[i]->text), 0, wxEXPAND);
        // The two callbacks ask Core() when they are called, so the range and text follow the band
        // after the editor moves. `f` is captured by value because `i` is gone by then. The name
        // given here holds the band's number and is therefore set again by ShowRow.
        ReadAs(m_fields4[i], wxString::Format("DEQ %d %s", BandIndex() + 1, kLabels[i]),
               [this, f = kFieldOrder[i]] { return Core().HardRange(f); },
               [this, f = kFieldOrder[i]](int32_t step) { return Core().TextAt(f, step, ShapeMode()); });
        label(inner, kLabels[i], wxALIGN_CENTRE_VERTICAL);
    };
    // Threshold is added after the type list and not in this loop, which puts it between Type and
    // Time on screen; wxWidgets also takes the Tab order from the order of creation.
    for (int i = 0; i < 3; ++i) addField(i);
    wxArrayString types, times;
    // The list holds the types that m_types offers, so a list position is not to be used as a type
    // number: TypeAt turns a position into a type and Position turns it back.
    for (int i = 0; i < m_types.count; ++i) types.Add(LabelAt(DynEqTypeLabels, m_types.TypeAt(i)));
    m_type = rowlook::AddChoice(this, kDynType, 97, types);
    // Every row of the table is drawn as the editor lays out its own: a control its rights
    // hide keeps its place.
    inner->Add(m_type, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    label(inner, "Type", wxALIGN_CENTRE_VERTICAL);
    addField(3);
    for (int i = 0; i < panelcore::kTimePresets; ++i) times.Add(LabelAt(DynEqSpeedLabels, i));
    m_time = rowlook::AddChoice(this, kDynTime, 97, times);
    inner->Add(m_time, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    m_inked = {m_type, m_time};
    label(inner, "Time", wxALIGN_CENTRE_VERTICAL);
    // The clicks are bound on the panel by id, so one handler serves all the toggles and tells
    // them apart by the event's id.
    auto toggle = [this](wxWindowID id, const char* label) {
        zwxCheckButton* b = AddToggle(id, label);
        b->SetColours(wxColour(0, 0, 0), wxColour(0, 0, 100));
        Bind(wxEVT_BUTTON, &DynEqPanel::OnToggle, this, id);
        return b;
    };
    m_above = toggle(kDynAbove, "Above");
    m_below = toggle(kDynBelow, "Below");
    m_side = toggle(kDynSide, "Side");
    m_norm = toggle(kDynNorm, "Norm");
    m_on = toggle(kDynOn, "On");
    // `b` may be null for a button that stands alone on its line, as On does.
    auto pair = [](wxWindow* a, wxWindow* b) {
        auto* s = new wxBoxSizer(wxHORIZONTAL);
        s->Add(a, 0, wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 4);
        if (b) s->Add(b, 0, wxRESERVE_SPACE_EVEN_IF_HIDDEN);
        return s;
    };
    inner->Add(pair(m_above, m_below));
    inner->AddSpacer(0);
    inner->Add(pair(m_side, m_norm));
    inner->AddSpacer(0);
    inner->Add(pair(m_on, nullptr));
    inner->AddSpacer(0);
    FollowFocus({m_type, m_time, m_above, m_below, m_side, m_norm, m_on}, gained, left);
    m_type->Bind(wxEVT_CHOICE, &DynEqPanel::OnType, this);
    m_time->Bind(wxEVT_CHOICE, &DynEqPanel::OnTime, this);

    auto meterColumn = [&label](const char* caption, wxWindow* meter) {
        auto* s = new wxBoxSizer(wxVERTICAL);
        label(s, caption, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 2);
        s->Add(meter, 0, wxALIGN_CENTRE_HORIZONTAL);
        return s;
    };
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(meterColumn("in level", m_levelMeter), 0, wxRIGHT, 4);
    row->Add(meterColumn("dyn.gain", m_gainMeter), 0, wxRIGHT, 8);
    row->Add(inner);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxALL, 6);
    SetSizer(outer);
    // Fits the panel to its sizer; Draw later paints each row over exactly this size.
    GetSizer()->SetSizeHints(this);
}

void DynEqPanel::ShowFields() {
    for (DynField f : kFieldOrder) ShowField(f);
}

// Above and Below are two faces of one value, as are Side and Norm, so exactly one of each pair is
// down. Only an inverse of 1 counts as Above: with 0, Above is up and Below is down. For the side
// it is the other way about: only 0 counts as Norm, and a different value shows Side.
void DynEqPanel::ShowToggles() {
    ShowToggle(m_above, Core().Inverse() == 1, false);
    ShowToggle(m_below, Core().Inverse() != 1, false);
    ShowToggle(m_norm, Core().Side() == 0, false);
    ShowToggle(m_side, Core().Side() != 0, false);
    ShowToggle(m_on, Core().On(), false);
    ShowPendingWrites();
}

// Both buttons of a pair are marked from the one parameter they share, so a click on Above marks
// Below too while the write is on its way. The On button's parameter is the band's bypass. Without
// a band only the fields are gone through.
void DynEqPanel::ShowPendingWrites() {
    ShowPendingFields();
    const CDynEq* band = Core().Band();
    if (!band) return;
    ShowPending(m_above, band->inverse);
    ShowPending(m_below, band->inverse);
    ShowPending(m_norm, band->sideChain);
    ShowPending(m_side, band->sideChain);
    ShowPending(m_on, band->bypass);
}

// Puts the row's values, band label and accessible names into the controls. The names hold the
// band's number counted from one (index 0 gives "DEQ 1"), so they must be renewed whenever the
// editor changes rows. Rights are not touched here; the constructor and ShowIndex call ApplyAccess
// afterwards.
void DynEqPanel::ShowRow() {
    m_caption->SetText(wxString::Format("DEQ %d", BandIndex() + 1));
    m_caption->SetColour(ColourAt(DynEqBandColours, BandIndex()));
    for (int i = 0; i < 4; ++i) zwxaccess::Name(m_fields4[i]->text, wxString::Format("DEQ %d %s", BandIndex() + 1, kLabels[i]));
    for (auto [control, caption] : {std::pair<wxWindow*, const char*>{m_type, "Type"}, {m_time, "Time"}, {m_above, "Above"},
                                    {m_below, "Below"}, {m_side, "Side"}, {m_norm, "Norm"}, {m_on, "On"}})
        zwxaccess::Name(control, wxString::Format("DEQ %d %s", BandIndex() + 1, caption));
    m_type->SetSelection(m_types.Position(Core().Type()));
    ShowFields();
    m_time->SetSelection(Core().Preset());
    ShowToggles();
    Refresh();
}

// Joins two sources for each control: the user's rights decide whether it is shown, while being
// enabled needs both the right to edit and the flag of the band's type. A field the user may edit
// but the type does not use gives {true, false}: visible but disabled. It works on the row passed
// in, not on the editor's own, so that painted rows get the same answer as the edited one. Without
// a band it returns the default cells.
DynEqPanel::Cells DynEqPanel::CellStates(const panelcore::DynEqRow& row) const {
    Cells cells;
    const CDynEq* b = row.Band();
    if (!b) return cells;
    auto cell = [this](const CGlobalInfo& info, bool allowed) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &info);
        return Cell{shown, editable && allowed};
    };
    const panelcore::DynTypeFlags fl = row.Flags();
    cells.fields[0] = cell(b->frequency.global, fl.frequency);
    cells.fields[1] = cell(b->gain.global, fl.gain);
    cells.fields[2] = cell(b->bandwidth.global, fl.bandwidth);
    cells.fields[3] = cell(b->threshold.global, fl.threshold);
    cells.type = cell(b->type.global, fl.type);
    // The time list stands for a preset and not for one parameter; its rights are taken from the
    // attack.
    cells.time = cell(b->attack.global, fl.time);
    cells.inverse = cell(b->inverse.global, fl.inverse);
    cells.side = cell(b->sideChain.global, fl.side);
    cells.on = cell(b->bypass.global, fl.on);
    return cells;
}

// The options argument is not used: CellStates takes the options from PanelEnv(). It also reads
// m_access, which must therefore be stored before the call. Without a band nothing changes,
// m_access included. The buttons of a pair share one cell, so they are shown and enabled together.
void DynEqPanel::ApplyAccess(const COptions&, int32_t access) {
    if (!Core().Band()) return;
    m_access = access;
    const Cells cells = CellStates(Core());
    for (int i = 0; i < 4; ++i)
        ShowAccess(cells.fields[i].shown, cells.fields[i].enabled, {m_fields4[i]->text});
    ShowAccess(cells.type.shown, cells.type.enabled, {m_type});
    ShowAccess(cells.time.shown, cells.time.enabled, {m_time});
    ShowAccess(cells.inverse.shown, cells.inverse.enabled, {m_above, m_below});
    ShowAccess(cells.side.shown, cells.side.enabled, {m_side, m_norm});
    ShowAccess(cells.on.shown, cells.on.enabled, {m_on});
    Layout();
    Refresh();
}

void DynEqPanel::RefreshMeters() {
    m_levelMeter->UpdateFromSource();
    m_gainMeter->UpdateFromSource();
}

// Gives each record its own copy of the columns' state to start from. Index 0 is the input level
// and 1 the dynamic gain; MeterKind, MeterColumnRect, Draw and the band panel's RefreshMeters rely
// on the same order.
std::vector<zwxcore::BarLogic> DynEqPanel::MeterColumns() const {
    return {m_levelMeter->GetColumn()->Logic(), m_gainMeter->GetColumn()->Logic()};
}

zwxcore::MeterKind DynEqPanel::MeterKind(int i) const { return (i == 0 ? m_levelMeter : m_gainMeter)->GetKind(); }

// The column's position is relative to its meter, so the two are added to get row coordinates: a
// meter at (10, 30) with its column at (5, 8) gives (15, 38).
wxRect DynEqPanel::MeterColumnRect(int i) const {
    const zwxVumBar* meter = i == 0 ? m_levelMeter : m_gainMeter;
    const zwxBarLed* column = meter->GetColumn();
    return wxRect(meter->GetPosition() + column->GetPosition(), column->GetSize());
}

// Goes through the band panel and not straight to the row, so that the drag is taken as a DragStep
// with its held writes.
void DynEqPanel::HandlePlotDrag(const wxString& keyword, long value) { m_panel->HandlePlotDrag(m_index, keyword, value); }

// The row takes the new type first, because the fields' texts and the flags read by ApplyAccess
// come from it. Post is last, so a listener finds the row already showing the new type. With no
// selection nothing is written or posted.
void DynEqPanel::OnType(wxCommandEvent&) {
    const int sel = m_type->GetSelection();
    if (sel < 0) return;
    const wxString kw = Core().ChooseType(m_types.TypeAt(sel));
    ShowFields();
    ApplyAccess(PanelEnv().Options(), m_access);
    Post(kw);
}

// Here the list position is itself the preset number, since the list was filled with the presets
// from 0 upwards; no translation as for the types is needed.
void DynEqPanel::OnTime(wxCommandEvent&) {
    const int sel = m_time->GetSelection();
    if (sel < 0) return;
    const wxString kw = Core().ChooseTime(sel);
    ApplyAccess(PanelEnv().Options(), m_access);
    Post(kw);
}

// The paired buttons set a fixed value instead of flipping it, so pressing Above when it is
// already down asks for 1 again. Only On flips. ShowToggles then sets the buttons from the row,
// which lifts the other one of the pair.
void DynEqPanel::OnToggle(wxCommandEvent& ev) {
    wxString kw;
    switch (ev.GetId()) {
        case kDynAbove: kw = Core().SetInverse(1); break;
        case kDynBelow: kw = Core().SetInverse(0); break;
        case kDynSide: kw = Core().SetSide(1); break;
        case kDynNorm: kw = Core().SetSide(0); break;
        case kDynOn: kw = Core().SetOn(!Core().On()); break;
        default: return;
    }
    ShowToggles();
    if (ev.GetId() != kDynOn) ApplyAccess(PanelEnv().Options(), m_access);
    Post(kw);
}

// The background goes first, as the captions and the band label are drawn onto the panel itself
// and would be covered by it.
void DynEqPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    rowlook::PaintRow(dc, this, 5);
    Captions().Paint(dc);
    rowlook::DrawBandLabel(dc, *m_caption, m_caption->Text(), m_caption->Colour(), GetBackgroundColour());
}

// Paints the row of any record in the places of the editor's controls, without putting its values
// into them. What the rights hide is left out and its place stays blank. With `live` false the
// parts are drawn as not enabled, whatever the rights say.
void DynEqPanel::Draw(wxDC& dc, int index, bool live) const {
    const DynEqRecord& record = m_panel->RecordAt(index);
    const panelcore::DynEqRow& row = record.row;
    rowlook::PaintRow(dc, wxRect(GetSize()), GetBackgroundColour(), GetForegroundColour(), 5);
    const Cells cells = CellStates(row);
    const wxColour ink = rowlook::Ink(record.highlight);
    // Captions() and DrawChoice need a panel that is not const.
    auto* self = const_cast<DynEqPanel*>(this);

    self->Captions().Paint(dc);
    const zwxVumBar* meters[2] = {m_levelMeter, m_gainMeter};
    // A record has no meter columns until the editor has been made and has supplied them; until
    // then no meter is drawn.
    for (size_t i = 0; i < record.meters.size() && i < 2; ++i)
        meters[i]->Draw(dc, meters[i]->GetPosition(), record.meters[i], live);
    rowlook::DrawBandLabel(dc, *m_caption, wxString::Format("DEQ %d", row.BandIndex() + 1),
                           ColourAt(DynEqBandColours, row.BandIndex()), GetBackgroundColour());
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown)
            rowlook::DrawField(dc, m_fields4[i]->text, row.Text(kFieldOrder[i], ShapeMode()), ink,
                               live && cells.fields[i].enabled, record.unconfirmed[int(kFieldOrder[i])]);
    // The position only tells whether the list offers the type; the label is looked up by the type
    // itself. A type that is not offered is drawn as an empty list.
    const int type = m_types.Position(row.Type());
    if (cells.type.shown)
        rowlook::DrawChoice(dc, self, m_type, type >= 0 ? wxString(LabelAt(DynEqTypeLabels, row.Type())) : wxString(),
                            ink, live && cells.type.enabled);
    // A preset outside the list, such as -1, is likewise drawn as an empty text.
    const int preset = row.Preset();
    if (cells.time.shown)
        rowlook::DrawChoice(dc, self, m_time,
                            preset >= 0 && preset < int(m_time->GetCount()) ? m_time->GetString(unsigned(preset))
                                                                            : wxString(),
                            ink, live && cells.time.enabled);
    auto toggle = [&](const zwxCheckButton* model, bool on, const Cell& cell) {
        if (cell.shown) model->Draw(dc, model->GetPosition(), on, live && cell.enabled);
    };
    toggle(m_above, row.Inverse() == 1, cells.inverse);
    toggle(m_below, row.Inverse() != 1, cells.inverse);
    toggle(m_side, row.Side() != 0, cells.side);
    toggle(m_norm, row.Side() == 0, cells.side);
    toggle(m_on, row.On(), cells.on);
}

// Describes a control of any row to assistive tools. `control` is the editor's window and serves
// only as the key to which part is meant; the values come from the record at `index`. False means
// there is nothing to read: no band, a part hidden by the rights, or a window not handled here,
// such as a meter. `s` is left as it was only when there is no band.
bool DynEqPanel::Read(int index, wxWindow* control, native::AccessState& s) const {
    const panelcore::DynEqRow& row = m_panel->RecordAt(index).row;
    if (!row.Band()) return false;
    const Cells cells = CellStates(row);
    const wxString band = wxString::Format("DEQ %d ", row.BandIndex() + 1);
    s = native::AccessState();
    for (int i = 0; i < 4; ++i)
        if (control == m_fields4[i]->text) {
            s.role = native::AccessRole::SpinButton;
            s.name = band + kLabels[i];
            s.valueText = row.Text(kFieldOrder[i], ShapeMode());
            s.value = zwxaccess::ShownNumber(s.valueText);
            const panelcore::Range range = row.HardRange(kFieldOrder[i]);
            // The row's range is in parameter steps, while the value is the number shown in the
            // field. Both limits are turned into the field's text first, so that minimum, value
            // and maximum are in the same unit.
            std::tie(s.minimum, s.maximum) = zwxaccess::ShownRange(row.TextAt(kFieldOrder[i], range.min, ShapeMode()),
                                                                   row.TextAt(kFieldOrder[i], range.max, ShapeMode()));
            return cells.fields[i].shown;
        }
    if (control == m_type || control == m_time) {
        s.role = native::AccessRole::List;
        s.name = band + (control == m_type ? "Type" : "Time");
        if (control == m_type && m_types.Position(row.Type()) >= 0) s.valueText = LabelAt(DynEqTypeLabels, row.Type());
        if (control == m_time && row.Preset() >= 0 && row.Preset() < int(m_time->GetCount()))
            s.valueText = m_time->GetString(unsigned(row.Preset()));
        return control == m_type ? cells.type.shown : cells.time.shown;
    }
    const struct {
        const zwxCheckButton* button;
        const char* name;
        bool on;
        const Cell& cell;
    } toggles[] = {{m_above, "Above", row.Inverse() == 1, cells.inverse},
                   {m_below, "Below", row.Inverse() != 1, cells.inverse},
                   {m_side, "Side", row.Side() != 0, cells.side},
                   {m_norm, "Norm", row.Side() == 0, cells.side},
                   {m_on, "On", row.On(), cells.on}};
    // Above and Below, or Side and Norm, are reported as separate buttons with opposite states, as
    // they are drawn.
    for (const auto& t : toggles)
        if (control == t.button) {
            s.role = native::AccessRole::ToggleButton;
            s.name = band + t.name;
            s.checkable = true;
            s.checked = t.on;
            return t.cell.shown;
        }
    return false;
}

// Only the fields' arrows and the two lists take a turn of the wheel. Over a field's text, a
// toggle, a meter or a part the rights hide the answer is false. A list that is shown but disabled
// still answers true.
bool DynEqPanel::WheelAt(int index, const wxPoint& at) const {
    const Cells cells = CellStates(m_panel->RecordAt(index).row);
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown && rowlook::ArrowsRect(m_fields4[i]->text).Contains(at)) return true;
    return (cells.type.shown && m_type->GetRect().Contains(at)) || (cells.time.shown && m_time->GetRect().Contains(at));
}

// The lists are opened directly and need nothing of the rest of the press, so an empty Held is
// returned. Other controls get the press itself, and what Pass returns. A press where Under finds
// no control does nothing.
RowTable::Held DynEqPanel::StartingClick(wxMouseEvent& e) {
    wxWindow* at = RowTable::Under(e.GetPosition(),
                                   {m_fields4[0]->text, m_fields4[1]->text, m_fields4[2]->text, m_fields4[3]->text,
                                    m_type, m_time, m_above, m_below, m_side, m_norm, m_on, m_levelMeter, m_gainMeter});
    if (at == m_type || at == m_time) {
        RowTable::Open(static_cast<zwxChoice*>(at));
        return {};
    }
    // The fields, the toggles and the meters are drawn by the program and take the mouse themselves.
    return at ? RowTable::Pass(e, at) : RowTable::Held();
}

// The caption is null when the row could not be begun and no controls were made.
wxString DynEqPanel::LabelText() const { return m_caption ? m_caption->Text() : wxString(); }

// ---- the three-band panel ----

DynamicEqPanel::DynamicEqPanel() : DragRowPanel(EVT_BAND_DRAGGED, EVT_DYNEQ_CHANGED) {}

// Keep comes before the rows are made, because the editor asks this panel for its node and access
// level. The records come before the table, whose editor reads one of them in its constructor.
// `block` may be null: the rows are then bound to no band until SetData brings one. If the window
// cannot be created, no rows are made.
DynamicEqPanel::DynamicEqPanel(wxWindow* parent, wxWindowID id, CDynamicEq* block, CDeviceNode* node,
                               int32_t access, const wxPoint& pos, const wxSize& size, long style, bool presetButtons)
    : DynamicEqPanel() {
    m_block = block;
    m_presetButtons = presetButtons;
    Keep(node, access);
    if (!CreatePanel(parent, id, pos, size, style)) return;
    for (int i = 0; i < kBands; ++i) {
        // The row's writes go through SendRowWrite, so that those made during a drag step can be
        // held until the page has drawn it.
        auto record = std::make_unique<DynEqRecord>([this](CBaseData& p, int32_t v) { SendRowWrite(p, v); });
        record->row.Bind(block ? &block->bands[i] : nullptr);
        record->row.Reload();
        m_rows.Add(std::move(record));
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    RowTable* table = m_rows.Make(this, 10, true, Back(), Fore(),
                                  [this](RowTable* t, int band) { return new DynEqPanel(this, t, band); });
    // Possible only once the table has made its editor. RefreshMeters passes over records that do
    // not have their two columns.
    for (int i = 0; i < kBands; ++i) RecordAt(i).meters = Editor()->MeterColumns();
    RefreshMeters();
    row->Add(table, 0, wxALL, 5);
    auto button = [this](wxWindowID id) {
        auto* b = new zwxCheckButton(this, id, wxDefaultPosition, ZwxArt::ToggleButton(wxSize(40, 30)));
        b->ReadAsPushButton();  // down while its file dialog is open
        Bind(wxEVT_BUTTON, &DynamicEqPanel::OnButton, this, id);
        return b;
    };
    m_load = button(kDynLoadButton);
    m_save = button(kDynSaveButton);
    for (auto [b, caption] : {std::pair<wxWindow*, wxString>{m_load, kDeqMenu.loadMessage}, {m_save, kDeqMenu.storeMessage}}) zwxaccess::Name(b, caption);
    // The buttons' captions are drawn by the panel.
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The caption is not a window; its sizer item is kept so that ApplyAccess can hide it together
    // with the button.
    m_loadCaption = Captions().Add(column, "Load DEQ", GetForegroundColour(), wxALIGN_CENTRE_HORIZONTAL);
    column->Add(m_load, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->AddSpacer(5);
    m_saveCaption = Captions().Add(column, "Save DEQ", GetForegroundColour(), wxALIGN_CENTRE_HORIZONTAL);
    column->Add(m_save, 0, wxALIGN_CENTRE_HORIZONTAL);
    Captions().PaintWithOwner();
    row->Add(column, 0, wxALL, 5);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxALL, 5);
    SetSizer(outer);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    Bind(EVT_DYNEQ_CHANGED, &DynamicEqPanel::OnEditorChanged, this);
    Bind(wxEVT_CONTEXT_MENU, &DynamicEqPanel::OnContextMenu, this);
    // The plot's selections and drags, by band.
    Bind(zwxEVT_PLOT_SELECT, [this](wxCommandEvent& e) { HandlePlotSelect(e.GetInt()); });
    // The event's int is the band, its string the parameter's keyword and its extra long the value
    // dragged to.
    Bind(zwxEVT_PLOT_DRAG, [this](wxCommandEvent& e) { HandlePlotDrag(e.GetInt(), e.GetString(), e.GetExtraLong()); });
    // Last, because it shows or hides the preset buttons and captions made above.
    ApplyAccess(PanelEnv().Options(), access);
}

// A null block is ignored and the present one stays. The panel keeps the pointer and not a copy,
// so the block must outlive its use here. All rows are bound and reloaded before anything is
// shown, so that no row is drawn from the former block.
void DynamicEqPanel::SetData(CDynamicEq* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kBands; ++i) {
        RecordAt(i).row.Bind(&block->bands[i]);
        RecordAt(i).row.Reload();
    }
    // The editor's meters read the band it shows.
    Editor()->ShowIndex(Table()->EditedRow());
    ShowPendingWrites();
    for (int i = 0; i < kBands; ++i) m_rows.Show(i);
    RefreshMeters();
    ApplyAccess(PanelEnv().Options(), m_access);
}

// RowsToRefresh answers a bit mask with bit i for row i: 5 (binary 101) reloads rows 0 and 2 and
// leaves row 1. A panel without a node passes -1 as its own id.
void DynamicEqPanel::UpdateParameter(int32_t nodeId, int32_t, int32_t kind, int32_t reg) {
    const unsigned rows = panelcore::RowsToRefresh(nodeId, m_node ? m_node->GetId() : -1, kind, reg, kBands, 17);
    for (int i = 0; i < kBands; ++i)
        if (rows & (1u << i)) {
            RecordAt(i).row.Reload();
            m_rows.Show(i);
        }
}

// TakePending stands before the && on purpose: it must also run for the edited row, whose record
// would otherwise keep old marks and show them once the row is painted again. Only the repaint is
// left out there, since the editor has marked its own controls.
void DynamicEqPanel::ShowPendingNow() {
    if (DynEqPanel* editor = Editor()) editor->ShowPendingWrites();
    for (int i = 0; i < kBands; ++i)
        if (RecordAt(i).TakePending<DynField>([this](const CBaseData& p) { return IsPending(p); }) && !m_rows.Edited(i))
            Table()->RefreshRow(i);
}

// The edited row's meters are windows that read the band themselves. For the others the reading is
// applied to the column kept in the record, from which Draw paints.
void DynamicEqPanel::RefreshMeters() {
    if (DynEqPanel* editor = Editor()) editor->RefreshMeters();
    // A drawn row's meters: only the column whose segments change is drawn again (this comes at
    // the meters' rate).
    for (int i = 0; i < kBands; ++i) {
        DynEqRecord& r = RecordAt(i);
        const CDynEq* b = r.row.Band();
        // A row that is not on show is passed over without taking the reading; it catches up at
        // the first refresh after it is shown.
        if (!b || m_rows.Edited(i) || r.meters.size() != 2 || !Table()->IsRowShown(i)) continue;
        const CVum* sources[2] = {&b->meter1, &b->meter2};
        for (int m = 0; m < 2; ++m) {
            // A reference, so that the new state stays in the record for Draw and for the next
            // comparison. If the mask was binary 0111 and is still 0111 nothing is repainted; 1111
            // repaints this one column.
            zwxcore::BarLogic& shown = r.meters[size_t(m)];
            const unsigned before = shown.LitMask();
            zwxcore::ApplyMeterReading(Editor()->MeterKind(m), sources[m]->value0.value, shown);
            if (shown.LitMask() == before) continue;
            wxRect column = Editor()->MeterColumnRect(m);
            // From row to table coordinates: a column at (15, 38) in a row that starts at (0, 300)
            // is repainted at (15, 338).
            column.Offset(Table()->RowRect(i).GetPosition());
            Table()->RefreshRect(column, false);
        }
    }
}

// The rows are shown or hidden by the rights of their bands first, then the editor's controls by
// those of the single parameters, and only then is the table told through AccessShown. The preset
// buttons follow the rights of the whole block; without a block, or when the panel was made
// without them, they and their captions are hidden.
void DynamicEqPanel::ApplyAccess(const COptions& options, int32_t access) {
    m_access = access;
    m_rows.ShowByAccess(options, access, [](const DynEqRecord& r) -> const CGlobalInfo* {
        const CDynEq* b = r.row.Band();
        return b ? &b->global : nullptr;
    });
    if (Editor()) Editor()->ApplyAccess(options, access);
    m_rows.AccessShown();
    if (m_presetButtons && m_block) {
        ApplyAccess(m_block->global, {m_load, m_save});
    } else {
        for (wxWindow* w : {m_load, m_save}) w->Hide();
        for (wxSizerItem* c : {m_loadCaption, m_saveCaption}) c->Show(false);
    }
    Layout();
}

// A negative band leaves the highlight where it is.
void DynamicEqPanel::SetActiveBand(int band) {
    if (band >= 0) m_rows.KeepHighlight(band);
}

// The page hears a selection through the same event as a change of value, told apart by the
// keyword SETFOCUS.
void DynamicEqPanel::HandlePlotSelect(int band) {
    m_rows.Select(band, [](const DynEqRecord& r) { return r.row.BandIndex(); },
                  [this](int b) { SendChange(EVT_DYNEQ_CHANGED, b, "SETFOCUS"); });
}

// `take` may capture by reference because it is used while the step is being taken. The second
// callback can run later, when the pointer rests, so it captures the band by value.
void DynamicEqPanel::HandlePlotDrag(int band, const wxString& keyword, long value) {
    if (band < 0 || band >= kBands) return;
    panelcore::DynEqRow& row = RecordAt(band).row;
    DragStep(row.BandIndex(), [&] { return row.Drag(keyword, value, PanelEnv().FrequencyDrag(), PanelEnv().GainDrag()); },
             [this, band] { m_rows.Show(band); });
}

// Copies band by band and sends one event for each band that answers a keyword: if only bands 0
// and 2 do, two events go out.
void DynamicEqPanel::ApplyBlock(const CDynamicEq& source) {
    for (int i = 0; i < kBands; ++i) {
        const wxString kw = RecordAt(i).row.CopyBandFrom(source.bands[i]);
        if (!kw.empty()) SendChange(EVT_DYNEQ_CHANGED, RecordAt(i).row.BandIndex(), kw);
    }
}

// Copies out of this panel's row into `other`; nothing here changes. The range is tested first
// because the band indexes both the records and other.bands.
bool DynamicEqPanel::CopyParameter(CDynamicEq& other, int band, const wxString& keyword) {
    return band >= 0 && band < kBands && RecordAt(band).row.CopyParameterTo(other.bands[band], keyword);
}

// True only if the command brought in a block that was applied. The callback sets `applied` by
// reference, so the answer counts only what happens before RunBlockMenuCommand returns.
bool DynamicEqPanel::Run(int command) {
    if (!m_block) return false;
    bool applied = false;
    panelcore::RunBlockMenuCommand(command, kDeqMenu,
                                   BlockCopyCalls<CDynamicEq>(m_block, [this, &applied](const CDynamicEq& copy) {
                                       ApplyBlock(copy);
                                       UpdateParameter(256, 256, 256, 256);
                                       applied = true;
                                   }));
    return applied;
}

// The result tells whether a preset was applied.
bool DynamicEqPanel::LoadFromFile() { return Run(panelcore::kMenuLoadFile); }
void DynamicEqPanel::StoreToFile() { Run(panelcore::kMenuSaveFile); }
void DynamicEqPanel::CopyToClipboard() { Run(panelcore::kMenuCopy); }
void DynamicEqPanel::PasteFromClipboard() { Run(panelcore::kMenuPaste); }

void DynamicEqPanel::OnEditorChanged(wxCommandEvent& ev) {
    SetActiveBand(ev.GetInt());
    ev.Skip();  // on to the page
}

// wxID_NONE means the menu was closed without a choice.
void DynamicEqPanel::OnContextMenu(wxContextMenuEvent&) {
    const int chosen = PopupBlockMenuChoice(this);
    if (chosen != wxID_NONE) Run(chosen);
}

// The load or store returns after its dialog has closed; only then are the buttons let up. Both
// are released, whichever was pressed.
void DynamicEqPanel::OnButton(wxCommandEvent& ev) {
    if (ev.GetId() == kDynLoadButton) LoadFromFile();
    else StoreToFile();
    m_load->Release();
    m_save->Release();
}
