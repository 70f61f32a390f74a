// SPDX-License-Identifier: MIT
#include "panels/dyneq_panels.h"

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

wxDEFINE_EVENT(EVT_DYNEQ_CHANGED, wxCommandEvent);

using panelcore::DynField;

wxIMPLEMENT_DYNAMIC_CLASS(DynEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(DynamicEqPanel, wxPanel);

namespace {

const DynField kFieldOrder[4] = {DynField::Frequency, DynField::Gain, DynField::Bandwidth, DynField::Threshold};
const wxWindowID kFieldIds[4][2] = {
    {kDynFreq, kDynFreqSpin}, {kDynGain, kDynGainSpin}, {kDynBand, kDynBandSpin}, {kDynThresh, kDynThreshSpin}};
constexpr long kMeterStyle = 0x28b210;

const panelcore::BlockMenuTexts kDeqMenu{zxml::KindInfo(zxml::BlockKind::DynamicEq).clipboardFormat, "*.deq",
                                         "Load Dynamic Eq. Preset", "Store Dynamic Eq. Preset",
                                         "Paste Dynamic Eq. Preset"};

}  // namespace

// ---- one band editor ----

DynEqPanel::DynEqPanel() : BandRowPanel(EVT_DYNEQ_CHANGED) {}

DynEqPanel::DynEqPanel(wxWindow* parent, wxWindowID id, CDynEq* band, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : DynEqPanel() {
    if (!BeginRow(parent, id, band, node, access, int(WXSIZEOF(DynEqTypeLabels)), pos, size, style)) return;
    ListenAndPaint();
    CreateControls();
    if (parent) CentreOnParent();
    UpdateControls();
    ApplyAccess(PanelEnv().Options(), access);
}

DynEqPanel* DynEqPanel::Drawn(wxWindow* parent, CDynEq* band, CDeviceNode* node, int32_t access, DynEqPanel* model) {
    auto* p = new DynEqPanel();
    p->m_model = model;
    if (!p->BeginDrawnRow(parent, band, node, access, int(WXSIZEOF(DynEqTypeLabels)), model)) return p;
    for (const zwxVumBar* m : {model->m_levelMeter, model->m_gainMeter}) p->m_drawnMeters.push_back(m->GetColumn()->Logic());
    p->RefreshMeters();
    p->ApplyAccess(PanelEnv().Options(), access);
    return p;
}

void DynEqPanel::Build() {
    if (IsBuilt()) return;
    CreateControls();
    Layout();
    m_drawnMeters.clear();
    // What the row drew: the core's values, not reloaded from the band.
    ShowRow();
    ShowPendingNow();
    RefreshMeters();
    ApplyAccess(PanelEnv().Options(), m_access);
    SetHighlight(IsHighlighted());
}

void DynEqPanel::CreateControls() {
    CDynEq* band = m_row.Band();
    const auto gained = [this] { FocusGained(); };
    const auto left = [this] { FocusLeft(); };

    m_levelMeter = new zwxLevelVumdBuBar16(this, kDynLevelMeter, band ? &band->meter1 : nullptr, wxDefaultPosition,
                                           wxSize(50, 220), kMeterStyle, "dB");
    m_gainMeter = new zwxDGainVumBar16(this, kDynGainMeter, band ? &band->meter2 : nullptr, wxDefaultPosition,
                                       wxSize(50, 220), kMeterStyle, "dB");
    auto* inner = new wxFlexGridSizer(2, 3, 6);
    m_caption = std::make_unique<rowlook::BandLabel>(this, inner, wxSizerFlags().CentreVertical(), "Deq1", 45, 0);
    // The captions, drawn by the panel.
    auto label = [this](wxSizer* sizer, const char* text, int flag, int border = 0) {
        Captions().Add(sizer, text, GetForegroundColour(), flag, border);
    };
    label(inner, " ", wxALIGN_CENTRE_VERTICAL);
    const char* labels[4] = {"Freq.", "Gain", "Band", "Thresh."};
    auto addField = [&](int i) {
        AddRowField(kFieldOrder[i], kFieldIds[i][0], kFieldIds[i][1], wxSize(80, 20));
        inner->Add(rowlook::FieldCell(m_fields4[i]->text), 0, wxEXPAND);
        ReadAs(m_fields4[i], wxString::Format("DEQ %d %s", BandIndex() + 1, labels[i]), [this, f = kFieldOrder[i]] { return m_row.HardRange(f); }, [this, f = kFieldOrder[i]](int32_t step) { return m_row.TextAt(f, step, ShapeMode()); });
        label(inner, labels[i], wxALIGN_CENTRE_VERTICAL);
    };
    for (int i = 0; i < 3; ++i) addField(i);
    wxArrayString types, times;
    for (int i = 0; i < m_types.count; ++i) types.Add(LabelAt(DynEqTypeLabels, m_types.TypeAt(i)));
    m_type = rowlook::AddChoice(this, kDynType, 97, types);
    rowlook::FitChoice(m_type, 97);
    inner->Add(m_type, 0, wxEXPAND);
    label(inner, "Type", wxALIGN_CENTRE_VERTICAL);
    addField(3);
    for (int i = 0; i < panelcore::kTimePresets; ++i) times.Add(LabelAt(DynEqSpeedLabels, i));
    m_time = rowlook::AddChoice(this, kDynTime, 97, times);
    rowlook::FitChoice(m_time, 97);
    inner->Add(m_time, 0, wxEXPAND);
    m_inked = {m_type, m_time};
    for (auto [list, caption] : {std::pair<wxWindow*, const char*>{m_type, "Type"}, {m_time, "Time"}}) zwxaccess::Name(list, wxString::Format("DEQ %d %s", BandIndex() + 1, caption));
    label(inner, "Time", wxALIGN_CENTRE_VERTICAL);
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
    auto pair = [](wxWindow* a, wxWindow* b) {
        auto* s = new wxBoxSizer(wxHORIZONTAL);
        s->Add(a, 0, wxRIGHT, 4);
        if (b) s->Add(b);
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
    GetSizer()->SetSizeHints(this);
}

void DynEqPanel::ShowFields() {
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    for (DynField f : kFieldOrder) ShowField(f);
}

void DynEqPanel::ShowToggles() {
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    ShowToggle(m_above, m_row.Inverse() == 1, false);
    ShowToggle(m_below, m_row.Inverse() != 1, false);
    ShowToggle(m_norm, m_row.Side() == 0, false);
    ShowToggle(m_side, m_row.Side() != 0, false);
    ShowToggle(m_on, m_row.On(), false);
    ShowPendingNow();
}

void DynEqPanel::ShowPendingNow() {
    ShowPendingFields();
    const CDynEq* band = m_row.Band();
    if (!band || !IsBuilt()) return;
    ShowPending(m_above, band->inverse);
    ShowPending(m_below, band->inverse);
    ShowPending(m_norm, band->sideChain);
    ShowPending(m_side, band->sideChain);
    ShowPending(m_on, band->bypass);
}

void DynEqPanel::SetBand(CDynEq* band) {
    if (!band) return;
    m_row.Bind(band);
    if (IsBuilt()) {
        m_levelMeter->SetSource(&band->meter1);
        m_gainMeter->SetSource(&band->meter2);
    } else {
        RefreshMeters();
    }
    UpdateControls();
    ApplyAccess(PanelEnv().Options(), m_access);
}

void DynEqPanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_row.Reload();
    ShowRow();
}

void DynEqPanel::ShowRow() {
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    m_caption->SetText(wxString::Format("DEQ %d", BandIndex() + 1));
    m_caption->SetColour(ColourAt(DynEqBandColours, BandIndex()));
    m_type->SetSelection(m_types.Position(m_row.Type()));
    ShowFields();
    m_time->SetSelection(m_row.Preset());
    ShowToggles();
    Refresh();
}

DynEqPanel::Cells DynEqPanel::CellStates() const {
    Cells cells;
    const CDynEq* b = m_row.Band();
    if (!b) return cells;
    auto cell = [this](const CGlobalInfo& info, bool allowed) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &info);
        return Cell{shown, editable && allowed};
    };
    const panelcore::DynTypeFlags fl = m_row.Flags();
    cells.fields[0] = cell(b->frequency.global, fl.frequency);
    cells.fields[1] = cell(b->gain.global, fl.gain);
    cells.fields[2] = cell(b->bandwidth.global, fl.bandwidth);
    cells.fields[3] = cell(b->threshold.global, fl.threshold);
    cells.type = cell(b->type.global, fl.type);
    cells.time = cell(b->attack.global, fl.time);
    cells.inverse = cell(b->inverse.global, fl.inverse);
    cells.side = cell(b->sideChain.global, fl.side);
    cells.on = cell(b->bypass.global, fl.on);
    return cells;
}

void DynEqPanel::ApplyAccess(const COptions&, int32_t access) {
    if (!m_row.Band()) return;
    m_access = access;
    const Cells cells = CellStates();
    if (!IsBuilt()) {
        // Drawn where the model's controls are: a row the rights lay out otherwise is made.
        if (m_model && !HidesAsModel(cells)) Build();
        else Refresh();
        return;
    }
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

bool DynEqPanel::HidesAsModel(const Cells& cells) const {
    const DynEqPanel& m = *m_model;
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown != m.m_fields4[i]->text->IsShown()) return false;
    return cells.type.shown == m.m_type->IsShown() && cells.time.shown == m.m_time->IsShown() &&
           cells.inverse.shown == m.m_above->IsShown() && cells.side.shown == m.m_side->IsShown() &&
           cells.on.shown == m.m_on->IsShown();
}

void DynEqPanel::RefreshMeters() {
    if (IsBuilt()) {
        m_levelMeter->UpdateFromSource();
        m_gainMeter->UpdateFromSource();
        return;
    }
    const CDynEq* b = m_row.Band();
    if (!b || !m_model || m_drawnMeters.size() != 2) return;
    // Only the column whose segments change is drawn again (this comes at the meters' rate).
    const CVum* sources[2] = {&b->meter1, &b->meter2};
    const zwxVumBar* models[2] = {m_model->m_levelMeter, m_model->m_gainMeter};
    for (int i = 0; i < 2; ++i) {
        zwxcore::BarLogic& shown = m_drawnMeters[size_t(i)];
        const unsigned before = shown.LitMask();
        zwxcore::ApplyMeterReading(models[i]->GetKind(), sources[i]->value0.value, shown);
        if (shown.LitMask() == before) continue;
        const zwxBarLed* column = models[i]->GetColumn();
        RefreshRect(wxRect(models[i]->GetPosition() + column->GetPosition(), column->GetSize()), false);
    }
}

void DynEqPanel::CopyBandFrom(const CDynEq& source) { Post(m_row.CopyBandFrom(source)); }

bool DynEqPanel::CopyParameterTo(CDynEq& target, const wxString& keyword) {
    return m_row.CopyParameterTo(target, keyword);
}

void DynEqPanel::HandlePlotDrag(const wxString& keyword, long value) {
    DragStep([&] { return m_row.Drag(keyword, value, PanelEnv().FrequencyDrag(), PanelEnv().GainDrag()); },
             [this] { ShowFields(); });
}

void DynEqPanel::OnType(wxCommandEvent&) {
    const int sel = m_type->GetSelection();
    if (sel < 0) return;
    const wxString kw = m_row.ChooseType(m_types.TypeAt(sel));
    ShowFields();
    ApplyAccess(PanelEnv().Options(), m_access);
    Post(kw);
}

void DynEqPanel::OnTime(wxCommandEvent&) {
    const int sel = m_time->GetSelection();
    if (sel < 0) return;
    const wxString kw = m_row.ChooseTime(sel);
    ApplyAccess(PanelEnv().Options(), m_access);
    Post(kw);
}

void DynEqPanel::OnToggle(wxCommandEvent& ev) {
    wxString kw;
    switch (ev.GetId()) {
        case kDynAbove: kw = m_row.SetInverse(1); break;
        case kDynBelow: kw = m_row.SetInverse(0); break;
        case kDynSide: kw = m_row.SetSide(1); break;
        case kDynNorm: kw = m_row.SetSide(0); break;
        case kDynOn: kw = m_row.SetOn(!m_row.On()); break;
        default: return;
    }
    ShowToggles();
    if (ev.GetId() != kDynOn) ApplyAccess(PanelEnv().Options(), m_access);
    Post(kw);
}

void DynEqPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    rowlook::PaintRow(dc, this, 5);
    if (IsBuilt()) {
        Captions().Paint(dc);
        rowlook::DrawBandLabel(dc, *m_caption, m_caption->Text(), m_caption->Colour(), GetBackgroundColour());
    } else if (m_model) {
        DrawPicture(dc);
    }
}

void DynEqPanel::DrawPicture(wxDC& dc) const {
    DynEqPanel& m = *m_model;  // its captions are drawn here too
    const bool live = IsEnabled();  // a row the rights leave read-only is greyed whole
    const Cells cells = CellStates();
    const wxColour ink = rowlook::Ink(IsHighlighted());
    auto* self = const_cast<DynEqPanel*>(this);

    m.Captions().Paint(dc);
    const zwxVumBar* meters[2] = {m.m_levelMeter, m.m_gainMeter};
    for (size_t i = 0; i < m_drawnMeters.size() && i < 2; ++i)
        meters[i]->Draw(dc, meters[i]->GetPosition(), m_drawnMeters[i], live);
    rowlook::DrawBandLabel(dc, *m.m_caption, wxString::Format("DEQ %d", BandIndex() + 1),
                           ColourAt(DynEqBandColours, BandIndex()), GetBackgroundColour());
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown)
            rowlook::DrawField(dc, m.m_fields4[i]->text, m_row.Text(kFieldOrder[i], ShapeMode()), ink,
                               live && cells.fields[i].enabled, m_unconfirmed[int(kFieldOrder[i])]);
    const int type = m_types.Position(m_row.Type());
    if (cells.type.shown)
        rowlook::DrawChoice(dc, self, m.m_type, type >= 0 ? wxString(LabelAt(DynEqTypeLabels, m_row.Type())) : wxString(),
                            ink, live && cells.type.enabled);
    const int preset = m_row.Preset();
    if (cells.time.shown)
        rowlook::DrawChoice(dc, self, m.m_time,
                            preset >= 0 && preset < int(m.m_time->GetCount()) ? m.m_time->GetString(unsigned(preset))
                                                                              : wxString(),
                            ink, live && cells.time.enabled);
    auto toggle = [&](const zwxCheckButton* model, bool on, const Cell& cell) {
        if (cell.shown) model->Draw(dc, model->GetPosition(), on, live && cell.enabled);
    };
    toggle(m.m_above, m_row.Inverse() == 1, cells.inverse);
    toggle(m.m_below, m_row.Inverse() != 1, cells.inverse);
    toggle(m.m_side, m_row.Side() != 0, cells.side);
    toggle(m.m_norm, m_row.Side() == 0, cells.side);
    toggle(m.m_on, m_row.On(), cells.on);
}

bool DynEqPanel::WheelAt(const wxPoint& at) const {
    const Cells cells = CellStates();
    for (int i = 0; i < 4; ++i)
        if (cells.fields[i].shown && rowlook::ArrowsRect(m_model->m_fields4[i]->text).Contains(at)) return true;
    return (cells.type.shown && m_model->m_type->GetRect().Contains(at)) ||
           (cells.time.shown && m_model->m_time->GetRect().Contains(at));
}

DrawnRow::Held DynEqPanel::StartingClick(wxMouseEvent& e) {
    wxWindow* at = DrawnRow::Under(e.GetPosition(),
                                   {m_fields4[0]->text, m_fields4[1]->text, m_fields4[2]->text, m_fields4[3]->text,
                                    m_type, m_time, m_above, m_below, m_side, m_norm, m_on, m_levelMeter, m_gainMeter});
    if (at == m_type || at == m_time) {
        DrawnRow::Open(static_cast<zwxChoice*>(at));
        return {};
    }
    // The fields, the toggles and the meters are drawn by the program and take the mouse themselves.
    return at ? DrawnRow::Pass(e, at) : DrawnRow::Held();
}

// ---- the three-band panel ----

DynamicEqPanel::DynamicEqPanel(wxWindow* parent, wxWindowID id, CDynamicEq* block, CDeviceNode* node,
                               int32_t access, const wxPoint& pos, const wxSize& size, long style, bool presetButtons)
    : m_block(block), m_presetButtons(presetButtons) {
    Keep(node, access);
    if (!CreatePanel(parent, id, pos, size, style)) return;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < kBands; ++i) {
        m_editors[i] = i == 0 || !block ? new DynEqPanel(this, wxID_ANY, block ? &block->bands[i] : nullptr, node, access)
                                        : DynEqPanel::Drawn(this, &block->bands[i], node, access, m_editors[0]);
        // Read by its band until Tab or a click makes its controls.
        zwxaccess::Name(m_editors[i], wxString::Format("DEQ %d", i + 1));
        row->Add(m_editors[i], 0, wxALL, 5);
    }
    auto button = [this](wxWindowID id) {
        auto* b = new zwxCheckButton(this, id, wxDefaultPosition, ZwxArt::ToggleButton(wxSize(40, 30)));
        Bind(wxEVT_BUTTON, &DynamicEqPanel::OnButton, this, id);
        return b;
    };
    m_load = button(kDynLoadButton);
    m_save = button(kDynSaveButton);
    for (auto [b, caption] : {std::pair<wxWindow*, wxString>{m_load, kDeqMenu.loadMessage}, {m_save, kDeqMenu.storeMessage}}) zwxaccess::Name(b, caption);
    // The buttons' captions are drawn by the panel.
    auto* column = new wxBoxSizer(wxVERTICAL);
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
    ApplyAccess(PanelEnv().Options(), access);
}

DynEqPanel* DynamicEqPanel::Editor(int i) const {
    if (i < 0 || i >= kBands) return nullptr;
    m_editors[i]->Build();
    return m_editors[i];
}

void DynamicEqPanel::SetData(CDynamicEq* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kBands; ++i) m_editors[i]->SetBand(&block->bands[i]);
}

void DynamicEqPanel::UpdateParameter(int32_t nodeId, int32_t, int32_t kind, int32_t reg) {
    const unsigned rows = panelcore::RowsToRefresh(nodeId, m_node ? m_node->GetId() : -1, kind, reg, kBands, 17);
    for (int i = 0; i < kBands; ++i)
        if (rows & (1u << i)) m_editors[i]->UpdateControls();
}

void DynamicEqPanel::RefreshMeters() {
    for (DynEqPanel* e : m_editors) e->RefreshMeters();
}

void DynamicEqPanel::ApplyAccess(const COptions& options, int32_t access) {
    m_access = access;
    for (DynEqPanel* e : m_editors) {
        if (!e->GetBand()) continue;
        ShowRowByAccess(e, e->GetBand()->global, options, access);
        if (!e->IsBuilt()) e->ApplyAccess(options, access);  // greyed or not in its picture
    }
    if (m_presetButtons && m_block) {
        ApplyAccess(m_block->global, {m_load, m_save});
    } else {
        for (wxWindow* w : {m_load, m_save}) w->Hide();
        for (wxSizerItem* c : {m_loadCaption, m_saveCaption}) c->Show(false);
    }
    Layout();
}

void DynamicEqPanel::SetActiveBand(int band) {
    if (band < 0) return;
    // Only a row whose highlight changes is drawn again (each change of a drag comes here).
    for (int i = 0; i < kBands; ++i)
        if (panelcore::ClearsRow(band, i, kBands) && m_editors[i]->IsHighlighted()) m_editors[i]->ClearHighlight();
}

void DynamicEqPanel::ApplyBlock(const CDynamicEq& source) {
    for (int i = 0; i < kBands; ++i) m_editors[i]->CopyBandFrom(source.bands[i]);
}

bool DynamicEqPanel::CopyParameter(CDynamicEq& other, int band, const wxString& keyword) {
    return band >= 0 && band < kBands && m_editors[band]->CopyParameterTo(other.bands[band], keyword);
}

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

bool DynamicEqPanel::LoadFromFile() { return Run(panelcore::kMenuLoadFile); }
void DynamicEqPanel::StoreToFile() { Run(panelcore::kMenuSaveFile); }
void DynamicEqPanel::CopyToClipboard() { Run(panelcore::kMenuCopy); }
void DynamicEqPanel::PasteFromClipboard() { Run(panelcore::kMenuPaste); }

void DynamicEqPanel::OnEditorChanged(wxCommandEvent& ev) {
    SetActiveBand(ev.GetInt());
    ev.Skip();  // on to the page
}

void DynamicEqPanel::OnContextMenu(wxContextMenuEvent&) {
    const int chosen = PopupBlockMenuChoice(this);
    if (chosen != wxID_NONE) Run(chosen);
}

void DynamicEqPanel::OnButton(wxCommandEvent& ev) {
    if (ev.GetId() == kDynLoadButton) LoadFromFile();
    else StoreToFile();
    m_load->Release();
    m_save->Release();
}

wxString DynEqPanel::LabelText() const { return m_caption ? m_caption->Text() : wxString(); }
