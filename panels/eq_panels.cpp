// SPDX-License-Identifier: MIT
#include "panels/eq_panels.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <wx/button.h>
#include <wx/checkbox.h>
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

wxDEFINE_EVENT(EVT_PAREQ_CHANGED, wxCommandEvent);

using panelcore::EqField;

wxIMPLEMENT_DYNAMIC_CLASS(ParEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(StaticEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(StaticEqWithXovPanel, wxPanel);

namespace {

const EqField kFieldOrder[4] = {EqField::Frequency, EqField::Gain, EqField::Bandwidth, EqField::Slope};

struct FieldLook {
    wxWindowID text, spin;
    int width;
};
// The columns' captions, as a screen reader reads them after the band's name.
const char* const kFieldCaptions[4] = {"Freq", "Gain", "Shape", "Slope"};

// A field's range as the texts of its two ends show it.
std::pair<double, double> ShownRange(EqField f, int32_t type, int mode) {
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
    const panelcore::Range r = ranges[int(f)];
    const double a = zwxaccess::ShownNumber(text(r.min)), b = zwxaccess::ShownNumber(text(r.max));
    return {std::min(a, b), std::max(a, b)};
}

const FieldLook kFieldLooks[4] = {
    {kParEqFreq, kParEqFreqSpin, 80},
    {kParEqGain, kParEqGainSpin, 60},
    {kParEqBand, kParEqBandSpin, 80},
    {kParEqSlope, kParEqSlopeSpin, 90},
};

}  // namespace

// ---- one band row ----

ParEqPanel::ParEqPanel() : BandRowPanel(EVT_PAREQ_CHANGED) {}

ParEqPanel::ParEqPanel(wxWindow* parent, wxWindowID id, CParEq* band, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : ParEqPanel() {
    if (!BeginRow(parent, id, band, node, access, int(WXSIZEOF(EqFilterTypeLabels)), pos, size, style)) return;
    ListenAndPaint();
    CreateControls();
    if (parent) CentreOnParent();
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), access);
}

ParEqPanel* ParEqPanel::Drawn(wxWindow* parent, CParEq* band, CDeviceNode* node, int32_t access,
                              const ParEqPanel* model) {
    auto* p = new ParEqPanel();
    p->m_model = model;
    p->BeginDrawnRow(parent, band, node, access, int(WXSIZEOF(EqFilterTypeLabels)), model);
    return p;
}

void ParEqPanel::Build() {
    if (IsBuilt()) return;
    CreateControls();
    Layout();
    // What the row drew: the core's values, not reloaded from the band.
    ShowRow();
    ShowPendingNow();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    SetHighlight(IsHighlighted());
}

void ParEqPanel::CreateControls() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_label = std::make_unique<rowlook::BandLabel>(this, row, rowlook::CellFlags(), "Eq1");
    for (int i = 0; i < 4; ++i) {
        const FieldLook& look = kFieldLooks[i];
        Field* field = AddRowField(kFieldOrder[i], look.text, look.spin, wxSize(look.width, 20));
        row->Add(rowlook::FieldCell(field->text), rowlook::CellFlags());
    }
    wxArrayString types;
    for (int i = 0; i < m_types.count; ++i) types.Add(LabelAt(EqFilterTypeLabels, m_types.TypeAt(i)));
    m_type = rowlook::AddChoice(this, kParEqType, 130, types);
    rowlook::FitChoice(m_type, 130);
    m_inked = {m_type};
    m_flat = new wxCheckBox(this, kParEqFlat, wxString());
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
    flatCell->Add(m_flat, wxSizerFlags().CentreVertical().ReserveSpaceEvenIfHidden());
    flatCell->AddStretchSpacer();
    row->Add(flatCell, rowlook::CellFlags());
    row->Add(m_default, rowlook::CellFlags());
    FollowFocus({m_type, m_flat, m_default}, [this] { FocusGained(); }, [this] { FocusLeft(); });
    for (int i = 0; i < 4; ++i)
        zwxaccess::Value(m_fields4[i]->text, [this, f = kFieldOrder[i]] {
            native::AccessValue v;
            v.text = m_row.Text(f, ShapeMode());
            v.value = zwxaccess::ShownNumber(v.text);
            std::tie(v.minimum, v.maximum) = ShownRange(f, m_row.Type(), ShapeMode());
            return v;
        });
    m_type->Bind(wxEVT_CHOICE, &ParEqPanel::OnType, this);
    m_flat->Bind(wxEVT_CHECKBOX, &ParEqPanel::OnFlat, this);
    Bind(wxEVT_BUTTON, &ParEqPanel::OnDefault, this, kParEqDefault);

    m_cells = row;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxALL, rowlook::kRowInset);
    SetSizer(outer);
    GetSizer()->SetSizeHints(this);
}

std::vector<int> ParEqPanel::CellWidths() const { return rowlook::CellWidths(m_cells); }

void ParEqPanel::ShowValues() {
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    m_flat->SetValue(m_row.Flat());
    m_type->SetSelection(m_types.Position(m_row.Type()));
    for (EqField f : kFieldOrder) ShowField(f);
}

void ParEqPanel::SetBand(CParEq* band) {
    if (!band) return;
    m_row.Bind(band);
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

void ParEqPanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_row.Reload();
    ShowRow();
}

void ParEqPanel::ShowRow() {
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    const int band = m_row.BandIndex();
    m_label->SetText(wxString::Format("EQ %d", band + 1));
    m_label->SetColour(ColourAt(EqBandColours, band));
    NameForAccess();
    ShowValues();
    if (m_row.Band()) m_type->Enable(CellStates().type.enabled);
}

void ParEqPanel::NameForAccess() {
    const wxString band = m_label->Text() + " ";
    for (int i = 0; i < 4; ++i) zwxaccess::Name(m_fields4[i]->text, band + kFieldCaptions[i]);
    zwxaccess::Name(m_type, band + "Type");
    zwxaccess::Name(m_flat, band + "Bypass");
    zwxaccess::Name(m_default, band + "Defaults");
}

ParEqPanel::Cells ParEqPanel::CellStates() const {
    Cells cells;
    const CParEq* b = m_row.Band();
    if (!b) return cells;
    auto cell = [this](const CGlobalInfo& info, bool allowed) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &info);
        return Cell{shown, editable && allowed};
    };
    const panelcore::EqTypeFlags flags = m_row.Flags();
    const bool allowed[4] = {flags.frequency, flags.gain, flags.bandwidth, flags.slope};
    const CBaseData* params[4] = {&b->frequency, &b->gain, &b->bandwidth, &b->slope};
    for (int i = 0; i < 4; ++i) cells.fields[i] = cell(params[i]->global, allowed[i]);
    cells.type = cell(b->type.global, m_row.TypeChoiceEnabled());
    cells.flat = cell(b->flat.global, flags.flat);
    return cells;
}

void ParEqPanel::ApplyAccessRights(const COptions&, int32_t access) {
    if (!m_row.Band()) return;
    m_access = access;
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    const Cells cells = CellStates();
    for (int i = 0; i < 4; ++i)
        ShowAccess(cells.fields[i].shown, cells.fields[i].enabled, {m_fields4[i]->text});
    ShowAccess(cells.type.shown, cells.type.enabled, {m_type});
    ShowAccess(cells.flat.shown, cells.flat.enabled, {m_flat});
    Layout();
}

void ParEqPanel::CopyBandFrom(const CParEq& source) { Post(m_row.CopyBandFrom(source)); }

bool ParEqPanel::CopyParameterTo(CParEq& target, const wxString& keyword) {
    const bool copied = m_row.CopyParameterTo(target, keyword);
    if (copied && keyword == "TYPE") ShowValues();
    return copied;
}

void ParEqPanel::HandlePlotDrag(const wxString& keyword, long value) {
    DragStep([&] { return m_row.Drag(keyword, value, PanelEnv().FrequencyDrag(), PanelEnv().GainDrag()); },
             [this] { ShowValues(); });
}

void ParEqPanel::OnType(wxCommandEvent&) {
    const int sel = m_type->GetSelection();
    if (sel < 0) return;
    const wxString kw = m_row.ChooseType(m_types.TypeAt(sel));
    ShowValues();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    Post(kw);
}

void ParEqPanel::OnFlat(wxCommandEvent&) {
    const wxString kw = m_row.SetFlat(m_flat->GetValue());
    ApplyAccessRights(PanelEnv().Options(), m_access);
    Post(kw);
}

void ParEqPanel::OnDefault(wxCommandEvent&) {
    const wxString kw = m_row.SetDefaults();
    ShowValues();
    Post(kw);
}

void ParEqPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    rowlook::PaintRow(dc, this);
    if (IsBuilt()) rowlook::DrawBandLabel(dc, *m_label, m_label->Text(), m_label->Colour(), GetBackgroundColour());
    else if (m_model) DrawPicture(dc);
}

void ParEqPanel::DrawPicture(wxDC& dc) const {
    const ParEqPanel& m = *m_model;
    const bool live = IsEnabled();  // a row the rights leave read-only is greyed whole
    const Cells cells = CellStates();
    const wxColour ink = rowlook::Ink(IsHighlighted());
    auto* self = const_cast<ParEqPanel*>(this);

    rowlook::DrawBandLabel(dc, *m.m_label, wxString::Format("EQ %d", m_row.BandIndex() + 1),
                           ColourAt(EqBandColours, m_row.BandIndex()), GetBackgroundColour());
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown)
            rowlook::DrawField(dc, m.m_fields4[i]->text, m_row.Text(EqField(i), ShapeMode()), ink,
                               live && cells.fields[i].enabled, m_unconfirmed[i]);
    if (cells.type.shown)
        rowlook::DrawChoice(dc, self, m.m_type,
                            m_types.Position(m_row.Type()) >= 0 ? wxString(LabelAt(EqFilterTypeLabels, m_row.Type()))
                                                                : wxString(),
                            ink, live && cells.type.enabled);

    if (cells.flat.shown) {
        zwxfaces::PaintCheckBox(*self, dc, m.m_flat->GetRect(), GetBackgroundColour(),
                                (m_row.Flat() ? int(wxCONTROL_CHECKED) : 0) |
                                    (live && cells.flat.enabled ? 0 : int(wxCONTROL_DISABLED)));
    }

    const wxRect button = m.m_default->GetRect();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m.m_default->GetBackgroundColour()));
    dc.DrawRectangle(button);
    dc.SetFont(m.m_default->GetFont());
    dc.SetTextForeground(m.m_default->GetForegroundColour());
    dc.DrawLabel(m.m_default->GetLabel(), button, wxALIGN_CENTRE);
}

bool ParEqPanel::WheelAt(const wxPoint& at) const {
    const Cells cells = CellStates();
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown && rowlook::ArrowsRect(m_model->m_fields4[i]->text).Contains(at)) return true;
    return cells.type.shown && m_model->m_type->GetRect().Contains(at);
}

DrawnRow::Held ParEqPanel::StartingClick(wxMouseEvent& e) {
    wxWindow* at = DrawnRow::Under(e.GetPosition(), {m_fields4[0]->text, m_fields4[1]->text, m_fields4[2]->text,
                                                     m_fields4[3]->text, m_type, m_flat, m_default});
    if (!at) return {};
    if (at == m_flat) DrawnRow::Toggle(m_flat);
    else if (at == m_type) DrawnRow::Open(m_type);
    else if (at == m_default) return DrawnRow::Button(m_default);
    else return DrawnRow::Pass(e, at);
    return {};
}

// ---- the five-band panel ----

namespace {

const panelcore::BlockMenuTexts kEqMenu{zxml::KindInfo(zxml::BlockKind::StaticEq).clipboardFormat, "*.peq",
                                        "Load Eq. Preset", "Store Eq. Preset", "Paste Eq. Preset"};

}  // namespace

StaticEqPanel::StaticEqPanel(wxWindow* parent, wxWindowID id, CStaticEq* block, CDeviceNode* node, int32_t access,
                             const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_block = block;
    if (!CreatePanel(parent, id, pos, size, style)) return;
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < kRows; ++i) {
        m_rows[i] = i == 0 || !block ? new ParEqPanel(this, wxID_ANY, block ? &block->bands[i] : nullptr, node, access)
                                     : ParEqPanel::Drawn(this, &block->bands[i], node, access, m_rows[0]);
        // Read by its band until Tab or a click makes its controls.
        zwxaccess::Name(m_rows[i], wxString::Format("EQ %d", i + 1));
    }
    const wxString captions[8] = {" ", "Freq.", "Gain", "Shape", "Slope", "Type", "Bypass", "       "};
    column->Add(rowlook::CaptionRow(this, Captions(), captions, 8, m_rows[0]->CellWidths()), 0, wxTOP | wxBOTTOM, 5);
    Captions().PaintWithOwner();
    for (ParEqPanel* r : m_rows) column->Add(r, 0, wxBOTTOM, 2);
    SetSizer(column);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    Bind(EVT_PAREQ_CHANGED, &StaticEqPanel::OnRowChanged, this);
    Bind(wxEVT_CONTEXT_MENU, &StaticEqPanel::OnContextMenu, this);
    ApplyAccessRights(PanelEnv().Options(), access);
}

ParEqPanel* StaticEqPanel::Row(int i) const {
    if (i < 0 || i >= kRows) return nullptr;
    m_rows[i]->Build();
    return m_rows[i];
}

void StaticEqPanel::SetEqData(CStaticEq* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kRows; ++i) m_rows[i]->SetBand(&block->bands[i]);
}

void StaticEqPanel::UpdateParameter(int32_t nodeId, int32_t, int32_t kind, int32_t reg) {
    const unsigned rows = panelcore::RowsToRefresh(nodeId, m_node ? m_node->GetId() : -1, kind, reg, kRows, 6);
    for (int i = 0; i < kRows; ++i) {
        if (!(rows & (1u << i))) continue;
        m_rows[i]->UpdateControls();
        m_rows[i]->ApplyAccessRights(PanelEnv().Options(), m_access);
    }
}

void StaticEqPanel::SetActiveBand(int band) {
    // Only a row whose highlight changes is drawn again (each change of a drag comes here).
    for (int i = 0; i < kRows; ++i)
        if (panelcore::ClearsRow(band, i, kRows) && m_rows[i]->IsHighlighted()) m_rows[i]->SetHighlight(false);
}

void StaticEqPanel::CopyParameter(CStaticEq& other, int band, const wxString& keyword) {
    if (band >= 0 && band < kRows) m_rows[band]->CopyParameterTo(other.bands[band], keyword);
}

void StaticEqPanel::ApplyAccessRights(const COptions& options, int32_t access) {
    m_access = access;
    for (ParEqPanel* r : m_rows) {
        if (!r->GetBand()) continue;
        ShowRowByAccess(r, r->GetBand()->global, options, access);
        r->ApplyAccessRights(options, access);
    }
    Layout();
}

void StaticEqPanel::CopyBlockFrom(const CStaticEq& source) {
    for (int i = 0; i < kRows; ++i) m_rows[i]->CopyBandFrom(source.bands[i]);
}

void StaticEqPanel::RunMenuCommand(int id) {
    if (!m_block) return;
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
