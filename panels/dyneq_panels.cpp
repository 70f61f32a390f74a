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

wxStaticText* Label(wxWindow* parent, const wxString& text) {
    auto* t = new wxStaticText(parent, wxID_ANY, text);
    t->SetForegroundColour(parent->GetForegroundColour());
    return t;
}


}  // namespace

// ---- one band editor ----

DynEqPanel::DynEqPanel() : BandRowPanel(EVT_DYNEQ_CHANGED) {}

DynEqPanel::DynEqPanel(wxWindow* parent, wxWindowID id, CDynEq* band, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : DynEqPanel() {
    Build(parent, id, band, node, access, pos, size, style);
}

bool DynEqPanel::Build(wxWindow* parent, wxWindowID id, CDynEq* band, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style) {
    if (!BeginRow(parent, id, band, node, access, int(WXSIZEOF(DynEqTypeLabels)), pos, size, style)) return false;

    const auto gained = [this] { FocusGained(); };
    const auto left = [this] { FocusLeft(); };

    m_levelMeter = new zwxLevelVumdBuBar16(this, kDynLevelMeter, band ? &band->meter1 : nullptr, wxDefaultPosition,
                                           wxSize(50, 220), kMeterStyle, "dB");
    m_gainMeter = new zwxDGainVumBar16(this, kDynGainMeter, band ? &band->meter2 : nullptr, wxDefaultPosition,
                                       wxSize(50, 220), kMeterStyle, "dB");
    auto* inner = new wxFlexGridSizer(2, 3, 6);
    m_caption = rowlook::AddBandLabel(this, kDynCaption, "Deq1");
    m_caption->SetMinSize(wxSize(std::max(45, m_caption->GetMinSize().x), -1));
    inner->Add(m_caption, 0, wxALIGN_CENTRE_VERTICAL);
    // The captions, drawn by the panel.
    auto label = [this](wxSizer* sizer, const char* text, int flag, int border = 0) {
        Captions().Add(sizer, text, GetForegroundColour(), flag, border);
    };
    label(inner, " ", wxALIGN_CENTRE_VERTICAL);
    const char* labels[4] = {"Freq.", "Gain", "Band", "Thresh."};
    auto addField = [&](int i) {
        AddRowField(kFieldOrder[i], kFieldIds[i][0], kFieldIds[i][1], wxSize(80, 20));
        inner->Add(rowlook::FieldCell(m_fields4[i]->text), 0, wxEXPAND);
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
    Bind(zwxEVT_PLOT_SELECT, [this](wxCommandEvent& e) { HandlePlotSelect(e.GetInt()); });
    Bind(zwxEVT_PLOT_DRAG, [this](wxCommandEvent& e) { HandlePlotDrag(e.GetString(), e.GetExtraLong()); });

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
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &DynEqPanel::OnPaint, this);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    UpdateControls();
    ApplyAccess(PanelEnv().Options(), access);
    return true;
}

void DynEqPanel::ShowToggles() {
    ShowToggle(m_above, m_row.Inverse() == 1, false);
    ShowToggle(m_below, m_row.Inverse() != 1, false);
    ShowToggle(m_norm, m_row.Side() == 0, false);
    ShowToggle(m_side, m_row.Side() != 0, false);
    ShowToggle(m_on, m_row.On(), false);
}

void DynEqPanel::SetBand(CDynEq* band) {
    if (!band) return;
    m_row.Bind(band);
    m_levelMeter->SetSource(&band->meter1);
    m_gainMeter->SetSource(&band->meter2);
    UpdateControls();
    ApplyAccess(PanelEnv().Options(), m_access);
}

void DynEqPanel::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_row.Reload();
    m_caption->SetLabel(wxString::Format("DEQ %d", BandIndex() + 1));
    rowlook::ColourLabel(m_caption, ColourAt(DynEqBandColours, BandIndex()));
    m_type->SetSelection(m_types.Position(m_row.Type()));
    for (DynField f : kFieldOrder) ShowField(f);
    m_time->SetSelection(m_row.Preset());
    ShowToggles();
    Refresh();
}

void DynEqPanel::ApplyAccess(const COptions&, int32_t access) {
    CDynEq* b = m_row.Band();
    if (!b) return;
    m_access = access;
    const panelcore::DynTypeFlags fl = m_row.Flags();
    ApplyAccess(b->frequency.global, {m_fields4[0]->text}, fl.frequency);
    ApplyAccess(b->gain.global, {m_fields4[1]->text}, fl.gain);
    ApplyAccess(b->bandwidth.global, {m_fields4[2]->text}, fl.bandwidth);
    ApplyAccess(b->threshold.global, {m_fields4[3]->text}, fl.threshold);
    ApplyAccess(b->type.global, {m_type}, fl.type);
    ApplyAccess(b->attack.global, {m_time}, fl.time);
    ApplyAccess(b->inverse.global, {m_above, m_below}, fl.inverse);
    ApplyAccess(b->sideChain.global, {m_side, m_norm}, fl.side);
    ApplyAccess(b->bypass.global, {m_on}, fl.on);
    Layout();
    Refresh();
}

void DynEqPanel::RefreshMeters() {
    m_levelMeter->UpdateFromSource();
    m_gainMeter->UpdateFromSource();
}

void DynEqPanel::CopyBandFrom(const CDynEq& source) { Post(m_row.CopyBandFrom(source)); }

bool DynEqPanel::CopyParameterTo(CDynEq& target, const wxString& keyword) {
    return m_row.CopyParameterTo(target, keyword);
}

void DynEqPanel::HandlePlotDrag(const wxString& keyword, long value) {
    DragStep([&] { return m_row.Drag(keyword, value, PanelEnv().FrequencyDrag(), PanelEnv().GainDrag()); },
             [this] {
                 for (DynField f : kFieldOrder) ShowField(f);
             });
}

void DynEqPanel::OnType(wxCommandEvent&) {
    const int sel = m_type->GetSelection();
    if (sel < 0) return;
    const wxString kw = m_row.ChooseType(m_types.TypeAt(sel));
    for (DynField f : kFieldOrder) ShowField(f);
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
    Captions().Paint(dc);
}

// ---- the three-band panel ----

DynamicEqPanel::DynamicEqPanel(wxWindow* parent, wxWindowID id, CDynamicEq* block, CDeviceNode* node,
                               int32_t access, const wxPoint& pos, const wxSize& size, long style, bool presetButtons)
    : m_block(block), m_presetButtons(presetButtons) {
    Keep(node, access);
    if (!CreatePanel(parent, id, pos, size, style)) return;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < kBands; ++i) {
        m_editors[i] = new DynEqPanel(this, wxID_ANY, block ? &block->bands[i] : nullptr, node, access);
        row->Add(m_editors[i], 0, wxALL, 5);
    }
    auto button = [this](wxWindowID id) {
        auto* b = new zwxCheckButton(this, id, wxDefaultPosition, ZwxArt::ToggleButton(wxSize(40, 30)));
        Bind(wxEVT_BUTTON, &DynamicEqPanel::OnButton, this, id);
        return b;
    };
    m_loadCaption = Label(this, "Load DEQ");
    m_saveCaption = Label(this, "Save DEQ");
    m_load = button(kDynLoadButton);
    m_save = button(kDynSaveButton);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_loadCaption, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(m_load, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->AddSpacer(5);
    column->Add(m_saveCaption, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(m_save, 0, wxALIGN_CENTRE_HORIZONTAL);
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
    }
    if (m_presetButtons && m_block) {
        ApplyAccess(m_block->global, {m_load, m_save});
    } else {
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_load, m_save, m_loadCaption, m_saveCaption})
            w->Hide();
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
