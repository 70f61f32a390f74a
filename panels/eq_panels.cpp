// SPDX-License-Identifier: MIT
#include "panels/eq_panels.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>
#include "model/blocks/access.h"
#include "model/blocks/blockxml.h"
#include "model/blocks/composites.h"
#include "model/labels.h"
#include "model/node/devicenode.h"
#include "panels/blockmenu.h"
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"
#include "widgets/access.h"
#include "widgets/drawn_faces.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxcheckbox.h"

// Shows and edits the five bands of a static equaliser. Five records hold the bands' rows, one
// table window paints them, and a single ParEqPanel lies over the row being worked on with real
// controls. A user's change goes from a control into the row's core, which returns a keyword; that
// is posted as EVT_PAREQ_CHANGED, on which the five-band panel moves its highlight before passing
// the event on to the page. Changes from outside reload a record and show its row again. The
// records must exist before the table is made, since the editor binds to one as it is built.
wxDEFINE_EVENT(EVT_PAREQ_CHANGED, wxCommandEvent);

using panelcore::EqField;

// wx can create these classes by name through their default constructors. A ParEqPanel made that
// way has no owning panel and no controls, which is why NameForAccess tests m_panel and LabelText
// tests m_label.
wxIMPLEMENT_DYNAMIC_CLASS(ParEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(StaticEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(StaticEqWithXovPanel, wxPanel);

namespace {

// The order of the columns. The captions, the looks, and the flags and parameters in CellStates
// are indexed the same way, so a change of order here has to be made in all of them.
const EqField kFieldOrder[4] = {EqField::Frequency, EqField::Gain, EqField::Bandwidth, EqField::Slope};

// The width is in pixels; the height of 20 is the same for all four fields and is set in
// CreateControls.
struct FieldLook {
    wxWindowID text, spin;
    int width;
};
// The columns' captions, as a screen reader reads them after the band's name.
const char* const kFieldCaptions[4] = {"Freq", "Gain", "Shape", "Slope"};

// A field's range as the texts of its two ends show it.
std::pair<double, double> ShownRange(EqField f, int32_t type, int mode) {
    // Only the bandwidth's text depends on the filter type and the shape mode, so its spoken
    // limits change with the band's type while the other three stay fixed.
    auto text = [&](int32_t step) -> wxString {
        switch (f) {
            case EqField::Frequency: return panelcore::FrequencyText(step);
            case EqField::Gain: return panelcore::GainText(step);
            case EqField::Bandwidth: return panelcore::BandwidthText(type, mode, step);
            case EqField::Slope: return panelcore::SlopeText(step);
        }
        return wxString();
    };
    const panelcore::Range ranges[4] = {panelcore::kEqFrequencyRange, panelcore::kEqGainRange,
                                        panelcore::kEqBandwidthRange, panelcore::kEqSlopeRange};
    // Indexed by the enumerator's value, so the array above has to list the ranges in the order
    // EqField declares them.
    const panelcore::Range r = ranges[int(f)];
    // The limits go through the same text functions as the field, so they are in the units the
    // user reads and not in steps.
    return zwxaccess::ShownRange(text(r.min), text(r.max));
}

const FieldLook kFieldLooks[4] = {
    {kParEqFreq, kParEqFreqSpin, 80},
    {kParEqGain, kParEqGainSpin, 60},
    {kParEqBand, kParEqBandSpin, 80},
    {kParEqSlope, kParEqSlopeSpin, 90},
};

}  // namespace

// ---- the editor over one band row ----

ParEqPanel::ParEqPanel() : BandRowPanel(EVT_PAREQ_CHANGED) {}

// Goes through the default constructor so that the base gets its event type. When BeginRow
// refuses, the panel stays without controls. Otherwise the controls have to come first, as every
// later call writes to them.
ParEqPanel::ParEqPanel(StaticEqPanel* panel, RowTable* table, int index) : ParEqPanel() {
    m_panel = panel;
    if (!BeginRow(table, index, &panel->RecordAt(index), panel->GetNode(), panel->GetAccessLevel(),
                  int(WXSIZEOF(EqFilterTypeLabels))))
        return;
    CreateControls();
    ShowRow();
    ShowPendingWrites();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    ShowHighlight();
}

// Rebinding comes first because everything after it reads the bound band. Rights are applied again
// on each move, since two bands of different types can allow different fields.
void ParEqPanel::ShowIndex(int index) {
    Rebind(index, &m_panel->RecordAt(index));
    ShowRow();
    ShowPendingWrites();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    ShowHighlight();
}

// Adds eight cells to the row: the label, four fields, the type, the bypass box and the defaults
// button. CellWidths reports them in this order and the captions above the table rely on it, so a
// cell added or moved here needs the same change in the caption list.
void ParEqPanel::CreateControls() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_label = std::make_unique<rowlook::BandLabel>(this, row, rowlook::CellFlags(), "Eq1");
    for (int i = 0; i < 4; ++i) {
        const FieldLook& look = kFieldLooks[i];
        Field* field = AddRowField(kFieldOrder[i], look.text, look.spin, wxSize(look.width, 20));
        row->Add(rowlook::FieldCell(field->text), rowlook::CellFlags());
    }
    wxArrayString types;
    // The choice lists just the types m_types offers, so a position in it is not a type number.
    // TypeAt and Position convert between the two.
    for (int i = 0; i < m_types.count; ++i) types.Add(LabelAt(EqFilterTypeLabels, m_types.TypeAt(i)));
    m_type = rowlook::AddChoice(this, kParEqType, 130, types);
    m_inked = {m_type};
    m_flat = new zwxCheckBox(this, kParEqFlat, wxString());
    m_default = new wxButton(this, kParEqDefault, "d", wxDefaultPosition, wxSize(25, 19), wxBORDER_NONE | wxBU_EXACTFIT);
    m_default->SetForegroundColour(wxColour(128, 255, 255));
    m_default->SetBackgroundColour(wxColour(3, 79, 163));
    m_default->SetFont(PanelFieldFont());
    row->Add(m_type, rowlook::CellFlags());
    // Wide enough for its caption above the rows.
    const int flatWidth = std::max(40, GetTextExtent("Bypass").x + 6);
    auto* flatCell = new wxBoxSizer(wxHORIZONTAL);
    flatCell->SetMinSize(wxSize(flatWidth, -1));
    flatCell->AddStretchSpacer();
    // A hidden box keeps its space; without that the defaults button would move left, out of line
    // with its caption.
    flatCell->Add(m_flat, wxSizerFlags().CentreVertical().ReserveSpaceEvenIfHidden());
    flatCell->AddStretchSpacer();
    row->Add(flatCell, rowlook::CellFlags());
    row->Add(m_default, rowlook::CellFlags());
    FollowFocus({m_type, m_flat, m_default}, [this] { FocusGained(); }, [this] { FocusLeft(); });
    // The lambda runs when the value is asked for, so it follows the band and type shown at that
    // moment. The field is captured by value because the loop variable is gone by then.
    for (int i = 0; i < 4; ++i)
        zwxaccess::Value(m_fields4[i]->text, [this, f = kFieldOrder[i]] {
            native::AccessValue v;
            v.text = Core().Text(f, ShapeMode());
            v.value = zwxaccess::ShownNumber(v.text);
            std::tie(v.minimum, v.maximum) = ShownRange(f, Core().Type(), ShapeMode());
            return v;
        });
    m_type->Bind(wxEVT_CHOICE, &ParEqPanel::OnType, this);
    m_flat->Bind(wxEVT_CHECKBOX, &ParEqPanel::OnFlat, this);
    Bind(wxEVT_BUTTON, &ParEqPanel::OnDefault, this, kParEqDefault);

    // Kept so that CellWidths can measure the cells; the outer sizer only adds the inset around
    // them.
    m_cells = row;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxALL, rowlook::kRowInset);
    SetSizer(outer);
    GetSizer()->SetSizeHints(this);
}

std::vector<int> ParEqPanel::CellWidths() const { return rowlook::CellWidths(m_cells); }

void ParEqPanel::ShowValues() {
    m_flat->SetValue(Core().Flat());
    m_type->SetSelection(m_types.Position(Core().Type()));
    for (EqField f : kFieldOrder) ShowField(f);
}

// The label is set before NameForAccess, which builds the controls' names from its text. Band
// index 2 shows as "EQ 3", in the colour at index 2.
void ParEqPanel::ShowRow() {
    const int band = Core().BandIndex();
    m_label->SetText(wxString::Format("EQ %d", band + 1));
    m_label->SetColour(ColourAt(EqBandColours, band));
    NameForAccess();
    ShowValues();
    // Without a band CellStates would answer disabled, so the type's state is touched only when
    // there is one.
    if (Core().Band()) m_type->Enable(CellStates(Core()).type.enabled);
}

// With no prefix, the gain field of band index 2 is named "EQ 3 Gain". The names have to be set
// again whenever the band or the panel's prefix changes, which ShowRow does.
void ParEqPanel::NameForAccess() {
    const wxString band = (m_panel ? m_panel->ReadPrefix() : wxString()) + m_label->Text() + " ";
    for (int i = 0; i < 4; ++i) zwxaccess::Name(m_fields4[i]->text, band + kFieldCaptions[i]);
    zwxaccess::Name(m_type, band + "Type");
    zwxaccess::Name(m_flat, band + "Bypass");
    zwxaccess::Name(m_default, band + "Defaults");
}

// The one place where rights and filter type are combined. The live controls, the painted rows,
// the screen reader's answers and the wheel test all use it, so the editor and the drawn rows
// agree. A row without a band gives cells that are all hidden and disabled.
ParEqPanel::Cells ParEqPanel::CellStates(const panelcore::ParEqRow& row) const {
    Cells cells;
    const CParEq* b = row.Band();
    if (!b) return cells;
    auto cell = [this](const CGlobalInfo& info, bool allowed) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &info);
        // Rights alone decide whether a cell is shown; to be enabled it also needs the type's
        // permission. With full rights and a type that has no gain, the gain cell becomes {true,
        // false}: visible but greyed.
        return Cell{shown, editable && allowed};
    };
    const panelcore::EqTypeFlags flags = row.Flags();
    const bool allowed[4] = {flags.frequency, flags.gain, flags.bandwidth, flags.slope};
    const CBaseData* params[4] = {&b->frequency, &b->gain, &b->bandwidth, &b->slope};
    for (int i = 0; i < 4; ++i) cells.fields[i] = cell(params[i]->global, allowed[i]);
    cells.type = cell(b->type.global, row.TypeChoiceEnabled());
    cells.flat = cell(b->flat.global, flags.flat);
    return cells;
}

// The options passed in are not used, as CellStates takes them from PanelEnv. The level is stored
// before the cells are worked out because CellStates reads m_access.
void ParEqPanel::ApplyAccessRights(const COptions&, int32_t access) {
    if (!Core().Band()) return;
    m_access = access;
    const Cells cells = CellStates(Core());
    for (int i = 0; i < 4; ++i)
        ShowAccess(cells.fields[i].shown, cells.fields[i].enabled, {m_fields4[i]->text});
    ShowAccess(cells.type.shown, cells.type.enabled, {m_type});
    ShowAccess(cells.flat.shown, cells.flat.enabled, {m_flat});
    Layout();
}

// Handed to the panel by index, so a drag started here takes the same path as one that comes from
// the plot.
void ParEqPanel::HandlePlotDrag(const wxString& keyword, long value) { m_panel->HandlePlotDrag(m_index, keyword, value); }

// A new type can change both the values and which fields are allowed, so both are shown again
// before the change is posted. Nothing selected gives -1 and is ignored.
void ParEqPanel::OnType(wxCommandEvent&) {
    const int sel = m_type->GetSelection();
    if (sel < 0) return;
    const wxString kw = Core().ChooseType(m_types.TypeAt(sel));
    ShowValues();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    Post(kw);
}

// The row's flags are read again after the bypass changes, so fields that depend on it are enabled
// or greyed at once.
void ParEqPanel::OnFlat(wxCommandEvent&) {
    const wxString kw = Core().SetFlat(m_flat->GetValue());
    ApplyAccessRights(PanelEnv().Options(), m_access);
    Post(kw);
}

void ParEqPanel::OnDefault(wxCommandEvent&) {
    const wxString kw = Core().SetDefaults();
    ShowValues();
    Post(kw);
}

void ParEqPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    rowlook::PaintRow(dc, this);
    rowlook::DrawBandLabel(dc, *m_label, m_label->Text(), m_label->Colour(), GetBackgroundColour());
}

// Paints a row the editor is not on, using the editor's own controls as the template for
// positions, fonts and colours. Everything that belongs to the band comes from the record at
// `index` and not from Core(), which is bound to the edited band.
void ParEqPanel::Draw(wxDC& dc, int index, bool live) const {
    const ParEqRecord& record = m_panel->RecordAt(index);
    const panelcore::ParEqRow& row = record.row;
    rowlook::PaintRow(dc, wxRect(GetSize()), GetBackgroundColour(), GetForegroundColour());
    const Cells cells = CellStates(row);
    const wxColour ink = rowlook::Ink(record.highlight);
    auto* self = const_cast<ParEqPanel*>(this);

    rowlook::DrawBandLabel(dc, *m_label, wxString::Format("EQ %d", row.BandIndex() + 1),
                           ColourAt(EqBandColours, row.BandIndex()), GetBackgroundColour());
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown)
            rowlook::DrawField(dc, m_fields4[i]->text, row.Text(EqField(i), ShapeMode()), ink,
                               live && cells.fields[i].enabled, record.unconfirmed[i]);
    // A type that is not among the offered ones is drawn as an empty choice.
    if (cells.type.shown)
        rowlook::DrawChoice(dc, self, m_type,
                            m_types.Position(row.Type()) >= 0 ? wxString(LabelAt(EqFilterTypeLabels, row.Type()))
                                                              : wxString(),
                            ink, live && cells.type.enabled);

    if (cells.flat.shown) {
        // As the box itself draws in this row.
        zwxfaces::PaintCheckBox(*self, dc, m_flat->GetRect(), GetBackgroundColour(),
                                (row.Flat() ? int(wxCONTROL_CHECKED) : 0) |
                                    (live && cells.flat.enabled ? 0 : int(wxCONTROL_DISABLED)),
                                GetForegroundColour());
    }

    // The button is painted by hand from the control's colours, font and label. It has no cell of
    // its own, so no rights are looked up for it here.
    const wxRect button = m_default->GetRect();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_default->GetBackgroundColour()));
    dc.DrawRectangle(button);
    dc.SetFont(m_default->GetFont());
    dc.SetTextForeground(m_default->GetForegroundColour());
    dc.DrawLabel(m_default->GetLabel(), button, wxALIGN_CENTRE);
}

// Finds the control by comparing pointers with the editor's own controls, then describes it with
// the values of row `index`. The result says whether that cell is shown; a control that is not one
// of the row's, or a row without a band, gives false.
bool ParEqPanel::Read(int index, wxWindow* control, native::AccessState& s) const {
    const panelcore::ParEqRow& row = m_panel->RecordAt(index).row;
    if (!row.Band()) return false;
    const Cells cells = CellStates(row);
    const wxString band = m_panel->ReadPrefix() + wxString::Format("EQ %d ", row.BandIndex() + 1);
    s = native::AccessState();
    for (int i = 0; i < 4; ++i)
        if (control == m_fields4[i]->text) {
            s.role = native::AccessRole::SpinButton;
            s.name = band + kFieldCaptions[i];
            s.valueText = row.Text(kFieldOrder[i], ShapeMode());
            s.value = zwxaccess::ShownNumber(s.valueText);
            std::tie(s.minimum, s.maximum) = ShownRange(kFieldOrder[i], row.Type(), ShapeMode());
            return cells.fields[i].shown;
        }
    if (control == m_type) {
        s.role = native::AccessRole::List;
        s.name = band + "Type";
        // The text stays empty for a type the choice does not offer, matching what Draw paints.
        if (m_types.Position(row.Type()) >= 0) s.valueText = LabelAt(EqFilterTypeLabels, row.Type());
        return cells.type.shown;
    }
    if (control == m_flat) {
        s.role = native::AccessRole::CheckBox;
        s.name = band + "Bypass";
        s.checkable = true;
        s.checked = row.Flat();
        return cells.flat.shown;
    }
    if (control == m_default) {
        s.role = native::AccessRole::PushButton;
        s.name = band + "Defaults";
        return true;
    }
    return false;
}

// For the number fields only the area of the arrows counts, while the choice counts over its whole
// rectangle. Hidden cells never take the wheel.
bool ParEqPanel::WheelAt(int index, const wxPoint& at) const {
    const Cells cells = CellStates(m_panel->RecordAt(index).row);
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown && rowlook::ArrowsRect(m_fields4[i]->text).Contains(at)) return true;
    return cells.type.shown && m_type->GetRect().Contains(at);
}

// Each kind of control takes the press differently: the box toggles and the choice opens at once,
// with nothing left to hold, while the button and the text fields return what the table is to keep
// hold of. A press between controls returns an empty Held.
RowTable::Held ParEqPanel::StartingClick(wxMouseEvent& e) {
    wxWindow* at = RowTable::Under(e.GetPosition(), {m_fields4[0]->text, m_fields4[1]->text, m_fields4[2]->text,
                                                     m_fields4[3]->text, m_type, m_flat, m_default});
    if (!at) return {};
    if (at == m_flat) RowTable::Toggle(m_flat);
    else if (at == m_type) RowTable::Open(m_type);
    else if (at == m_default) return RowTable::Button(m_default);
    else return RowTable::Pass(e, at);
    return {};
}

// ---- the five-band panel ----

namespace {

const panelcore::BlockMenuTexts kEqMenu{zxml::KindInfo(zxml::BlockKind::StaticEq).clipboardFormat, "*.peq",
                                        "Load Eq. Preset", "Store Eq. Preset", "Paste Eq. Preset"};

}  // namespace

StaticEqPanel::StaticEqPanel() : DragRowPanel(EVT_BAND_DRAGGED, EVT_PAREQ_CHANGED) {}

// If the window cannot be created, the constructor stops before any record or table exists. A null
// block is accepted: the rows are then bound to nothing until SetEqData gives them bands.
StaticEqPanel::StaticEqPanel(wxWindow* parent, wxWindowID id, CStaticEq* block, CDeviceNode* node, int32_t access,
                             const wxPoint& pos, const wxSize& size, long style)
    : StaticEqPanel() {
    Keep(node, access);
    m_block = block;
    if (!CreatePanel(parent, id, pos, size, style)) return;
    for (int i = 0; i < kRows; ++i) {
        auto record = std::make_unique<ParEqRecord>([this](CBaseData& p, int32_t v) { SendRowWrite(p, v); });
        record->row.Bind(block ? &block->bands[i] : nullptr);
        record->row.Reload();
        m_rows.Add(std::move(record));
    }
    // The factory builds the ParEqPanel over a given row. It calls RecordAt, so the loop above has
    // to have filled m_rows already.
    RowTable* table = m_rows.Make(this, 2, false, Back(), Fore(),
                                  [this](RowTable* t, int row) { return new ParEqPanel(this, t, row); });
    auto* column = new wxBoxSizer(wxVERTICAL);
    // One caption for each of the editor's eight cells; the blank ones stand above the band label
    // and the defaults button. The widths come from the editor, so this row can only be built
    // after the table.
    const wxString captions[8] = {" ", "Freq.", "Gain", "Shape", "Slope", "Type", "Bypass", "       "};
    column->Add(rowlook::CaptionRow(this, Captions(), captions, 8, Editor()->CellWidths()), 0, wxTOP | wxBOTTOM, 5);
    Captions().PaintWithOwner();
    column->Add(table, 0, wxBOTTOM, 2);
    SetSizer(column);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    Bind(EVT_PAREQ_CHANGED, &StaticEqPanel::OnRowChanged, this);
    Bind(wxEVT_CONTEXT_MENU, &StaticEqPanel::OnContextMenu, this);
    // The plot's selections and drags, by band.
    Bind(zwxEVT_PLOT_SELECT, [this](wxCommandEvent& e) { HandlePlotSelect(e.GetInt()); });
    Bind(zwxEVT_PLOT_DRAG, [this](wxCommandEvent& e) { HandlePlotDrag(e.GetInt(), e.GetString(), e.GetExtraLong()); });
    ApplyAccessRights(PanelEnv().Options(), access);
}

// All rows are bound to the new block before any is shown, so nothing is drawn from a mix of old
// and new bands. A null block is ignored and the old one stays.
void StaticEqPanel::SetEqData(CStaticEq* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kRows; ++i) {
        RecordAt(i).row.Bind(&block->bands[i]);
        RecordAt(i).row.Reload();
    }
    ShowPendingWrites();
    for (int i = 0; i < kRows; ++i) m_rows.Show(i);
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

void StaticEqPanel::UpdateParameter(int32_t nodeId, int32_t, int32_t kind, int32_t reg) {
    // One bit for each band to reload: a mask of 5 (binary 00101) refreshes the bands at index 0
    // and 2. Without a node, -1 stands in for its id.
    const unsigned rows = panelcore::RowsToRefresh(nodeId, m_node ? m_node->GetId() : -1, kind, reg, kRows, 6);
    for (int i = 0; i < kRows; ++i) {
        if (!(rows & (1u << i))) continue;
        RecordAt(i).row.Reload();
        m_rows.Show(i);
        // The band's type decides which of its controls the editor leaves greyed.
        if (m_rows.Edited(i)) Editor()->ApplyAccessRights(PanelEnv().Options(), m_access);
    }
}

void StaticEqPanel::ShowPendingNow() {
    if (ParEqPanel* editor = Editor()) editor->ShowPendingWrites();
    // TakePending comes first in the test so that the edited row's record is brought up to date as
    // well; only the repaint is skipped for it, because the editor shows its own marks.
    for (int i = 0; i < kRows; ++i)
        if (RecordAt(i).TakePending<EqField>([this](const CBaseData& p) { return IsPending(p); }) && !m_rows.Edited(i))
            Table()->RefreshRow(i);
}

// The title is part of every control's name. ShowRow renames the editor's controls with the new
// prefix, and the table is told to read its drawn rows again.
void StaticEqPanel::ReadAfter(const wxString& title) {
    BlockPanel::ReadAfter(title);
    if (ParEqPanel* editor = Editor()) editor->ShowRow();
    if (RowTable* table = Table()) table->ReadAgain();
}

void StaticEqPanel::SetActiveBand(int band) { m_rows.KeepHighlight(band); }

// The plot speaks of bands, so the lambda tells m_rows which band a record holds. A selection is
// announced to the page as a change with the keyword SETFOCUS.
void StaticEqPanel::HandlePlotSelect(int band) {
    m_rows.Select(band, [](const ParEqRecord& r) { return r.row.BandIndex(); },
                  [this](int b) { SendChange(EVT_PAREQ_CHANGED, b, "SETFOCUS"); });
}

// A band outside 0 to 4, such as the plot's -1 for none, is dropped before a record is looked up.
// DragStep gets two calls: one puts the value into the row, the other shows the row again.
void StaticEqPanel::HandlePlotDrag(int band, const wxString& keyword, long value) {
    if (band < 0 || band >= kRows) return;
    panelcore::ParEqRow& row = RecordAt(band).row;
    DragStep(row.BandIndex(), [&] { return row.Drag(keyword, value, PanelEnv().FrequencyDrag(), PanelEnv().GainDrag()); },
             [this, band] { m_rows.Show(band); });
}

void StaticEqPanel::CopyParameter(CStaticEq& other, int band, const wxString& keyword) {
    if (band < 0 || band >= kRows) return;
    // Only a copied type needs the row shown again here; the other keywords leave the display
    // alone.
    if (RecordAt(band).row.CopyParameterTo(other.bands[band], keyword) && keyword == "TYPE") m_rows.Show(band);
}

// Whole rows are shown or hidden by each band's own rights first, then the editor's controls
// inside its row. The layout comes last, when it is settled what is visible.
void StaticEqPanel::ApplyAccessRights(const COptions& options, int32_t access) {
    m_access = access;
    m_rows.ShowByAccess(options, access, [](const ParEqRecord& r) -> const CGlobalInfo* {
        const CParEq* b = r.row.Band();
        return b ? &b->global : nullptr;
    });
    if (Editor()) Editor()->ApplyAccessRights(options, access);
    m_rows.AccessShown();
    Layout();
}

// Copies through the rows band by band and sends one change for each band whose copy returned a
// keyword. A band that returns an empty one sends nothing.
void StaticEqPanel::CopyBlockFrom(const CStaticEq& source) {
    for (int i = 0; i < kRows; ++i) {
        const wxString kw = RecordAt(i).row.CopyBandFrom(source.bands[i]);
        if (!kw.empty()) SendChange(EVT_PAREQ_CHANGED, RecordAt(i).row.BandIndex(), kw);
    }
}

void StaticEqPanel::RunMenuCommand(int id) {
    if (!m_block) return;
    // Pasted or loaded settings arrive as a separate copy and go in through CopyBlockFrom, so the
    // page hears of each changed band. The rows are refreshed afterwards.
    panelcore::RunBlockMenuCommand(id, kEqMenu, BlockCopyCalls<CStaticEq>(m_block, [this](const CStaticEq& copy) {
                                       CopyBlockFrom(copy);
                                       UpdateParameter(256, 256, 256, 256);
                                   }));
}

void StaticEqPanel::OnRowChanged(wxCommandEvent& ev) {
    SetActiveBand(ev.GetInt());
    ev.Skip();  // on to the page
}

void StaticEqPanel::OnContextMenu(wxContextMenuEvent&) {
    const int chosen = PopupBlockMenuChoice(this);
    if (chosen != wxID_NONE) RunMenuCommand(chosen);
}

wxString ParEqPanel::LabelText() const { return m_label ? m_label->Text() : wxString(); }
