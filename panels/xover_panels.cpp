// SPDX-License-Identifier: MIT
#include "panels/xover_panels.h"

#include <memory>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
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
#include "widgets/graphicplot.h"

wxDEFINE_EVENT(EVT_XOVEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_XOVEQ2_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_XOVEQ_DRAGGED, wxCommandEvent);

struct XovRowTraits {
    bool split;  // direction and slope lists in place of one type list
    const wxEventTypeTag<wxCommandEvent>* event;
    const char* focusLeftKeyword;  // posted with 256 when another control than the field loses the focus
};

struct XoverPanelTraits {
    bool split;
    bool presets;  // ganging copies and the preset menu
    const wxEventTypeTag<wxCommandEvent>* rowEvent;
};

namespace {

const XovRowTraits kOneList{false, &EVT_XOVEQ_CHANGED, ""};
const XovRowTraits kTwoLists{true, &EVT_XOVEQ2_CHANGED, "SETFOCUS"};
const XoverPanelTraits kSpeaker{false, false, &EVT_XOVEQ_CHANGED};
const XoverPanelTraits kProcessor{true, true, &EVT_XOVEQ2_CHANGED};

const panelcore::BlockMenuTexts kXoverMenu{zxml::KindInfo(zxml::BlockKind::Crossover).clipboardFormat, "*.xov",
                                           "Load Xover Preset", "Store Xover Preset", "Paste Xover Preset"};

}  // namespace

// ---- one filter row ----

XovEqPanelBase::XovEqPanelBase(const XovRowTraits& traits)
    : DragRowPanel(EVT_XOVEQ_DRAGGED, *traits.event),
      m_row([this](CBaseData& p, int32_t v) { SendRowWrite(p, v); }),
      m_traits(traits) {}

bool XovEqPanelBase::Begin(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
                           const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_row.Bind(cell);
    m_types = panelcore::TypeListFor(m_row.TypeLimits(), panelcore::kXoverTypeNames);
    if (!CreatePanel(parent, id, pos, size, style)) return false;
    wxEvtHandler::Bind(zwxEVT_PLOT_SELECT, [this](wxCommandEvent& e) { HandlePlotSelect(e.GetInt()); });
    wxEvtHandler::Bind(zwxEVT_PLOT_DRAG, [this](wxCommandEvent& e) { HandlePlotDrag(e.GetString(), e.GetExtraLong()); });
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxEvtHandler::Bind(wxEVT_PAINT, &XovEqPanelBase::OnPaint, this);
    return true;
}

bool XovEqPanelBase::Build(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
                           const wxPoint& pos, const wxSize& size, long style) {
    if (!Begin(parent, id, cell, node, access, pos, size, style)) return false;
    CreateControls();
    if (parent) CentreOnParent();
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), access);
    return true;
}

bool XovEqPanelBase::CreateDrawn(wxWindow* parent, CXovEq* cell, CDeviceNode* node, int32_t access,
                                 const XovEqPanelBase* model) {
    m_model = model;
    if (!Begin(parent, wxID_ANY, cell, node, access, wxDefaultPosition, model->GetSize(), wxTAB_TRAVERSAL | wxNO_BORDER))
        return false;
    m_drawn = std::make_unique<DrawnRow>(this, model, DrawnRow::Calls{[this] { return IsBuilt(); }, [this] { Build(); },
                                                               [this](wxMouseEvent& e) { return StartingClick(e); },
                                                               [this](const wxPoint& at) {
                                                                   return rowlook::ArrowsRect(m_model->m_freq->text).Contains(at) ||
                                                                          m_model->m_type->GetRect().Contains(at) ||
                                                                          (m_model->m_directionList &&
                                                                           m_model->m_directionList->GetRect().Contains(at));
                                                               }});
    m_row.Reload();
    return true;
}

DrawnRow::Held XovEqPanelBase::StartingClick(wxMouseEvent& e) {
    wxWindow* at = DrawnRow::Under(e.GetPosition(), {m_freq->text, m_type, m_directionList});
    if (!at) return {};
    if (at == m_freq->text) return DrawnRow::Pass(e, at);
    DrawnRow::Open(static_cast<zwxChoice*>(at));
    return {};
}

void XovEqPanelBase::Build() {
    if (IsBuilt()) return;
    CreateControls();
    Layout();
    // What the row drew: the core's values, not reloaded from the cell.
    ShowRow();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    SetHighlight(m_highlight);
}

void XovEqPanelBase::CreateControls() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_label = std::make_unique<rowlook::BandLabel>(this, row, rowlook::CellFlags(), "xo1");
    if (m_traits.split) {
        wxArrayString sides, slopes;
        for (const char* side : XoverSideLabels) sides.Add(side);
        m_directionList = rowlook::AddChoice(this, kXovDirection, 50, sides);
        rowlook::FitChoice(m_directionList, 50);
        row->Add(m_directionList, rowlook::CellFlags());
        for (int i = 0; i < panelcore::kXoverSlopes; ++i) slopes.Add(LabelAt(XoverSlopeLabels, i));
        m_type = rowlook::AddChoice(this, kXovType, 130, slopes);
    } else {
        wxArrayString types;
        for (int i = 0; i < m_types.count; ++i) types.Add(LabelAt(XoverTypeLabels, m_types.TypeAt(i)));
        m_type = rowlook::AddChoice(this, kXovType, 130, types);
    }
    rowlook::FitChoice(m_type, 130);
    row->Add(m_type, rowlook::CellFlags());
    m_freq = AddField(kXovFreq, kXovFreqSpin, wxSize(80, 20), wxTE_RIGHT | wxSUNKEN_BORDER, 18,
                      {[this](bool) {
                           const wxString kw = m_row.CommitFrequency(m_freq->text->GetValue());
                           ShowText(*m_freq, panelcore::FrequencyText(m_row.Frequency()));
                           Post(kw, Filter());
                       },
                       // An unchanged field left keeps the row highlighted.
                       [this] { ShowText(*m_freq, panelcore::FrequencyText(m_row.Frequency())); },
                       [this](int direction) {
                           if (FindFocus() != m_freq->text) m_freq->text->SetFocus();
                           const wxString kw = m_row.StepFrequency(direction);
                           ShowText(*m_freq, panelcore::FrequencyText(m_row.Frequency()));
                           Post(kw, Filter());
                       }});
    row->Add(rowlook::FieldCell(m_freq->text), rowlook::CellFlags());
    zwxaccess::Range(m_freq->text, zwxaccess::ShownNumber(panelcore::FrequencyText(panelcore::kEqFrequencyRange.min)),
                     zwxaccess::ShownNumber(panelcore::FrequencyText(panelcore::kEqFrequencyRange.max)));

    FollowFocus({m_freq->text}, [this] { FocusGained(); });
    FollowFocus({m_directionList, m_type}, [this] { FocusGained(); }, [this] { FocusLeft(); });
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_directionList, m_type})
        if (w) w->Bind(wxEVT_CHOICE, &XovEqPanelBase::OnType, this);

    m_cells = row;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxALL, rowlook::kRowInset);
    SetSizer(outer);
    GetSizer()->SetSizeHints(this);
}

std::vector<int> XovEqPanelBase::CellWidths() const {
    std::vector<int> w = rowlook::CellWidths(m_cells);
    if (m_traits.split && w.size() == 4) return {w[0], w[1] + w[2], w[3]};
    return w;
}

void XovEqPanelBase::BindCell(CXovEq* cell) {
    if (!cell) return;
    m_row.Bind(cell);
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

void XovEqPanelBase::Post(const wxString& keyword, int index) { SendChange(*m_traits.event, index, keyword); }

void XovEqPanelBase::ShowValues() {
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    ShowText(*m_freq, panelcore::FrequencyText(m_row.Frequency()));
    if (m_traits.split) {
        const panelcore::XoverChoices c = panelcore::XoverChoicesOf(m_row.Type(), Filter());
        m_direction = c.direction;
        m_directionList->SetSelection(c.direction);
        m_type->SetSelection(c.slope);
    } else {
        m_type->SetSelection(m_types.Position(m_row.Type()));
    }
}

void XovEqPanelBase::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    m_row.Reload();
    ShowRow();
}

void XovEqPanelBase::ShowRow() {
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    m_label->SetText(wxString::Format("XO %d", Filter() + 1));
    const wxString name = m_label->Text() + " ";
    zwxaccess::Name(m_freq->text, name + "Xover Freq");
    zwxaccess::Name(m_type, name + "Xover Type");
    if (m_directionList) zwxaccess::Name(m_directionList, name + "Side");
    m_label->SetColour(m_row.Output() < 0 ? nullptr : ColourAt(XoverCurveColours, 2 * m_row.Output() + Filter()));
    ShowValues();
}

void XovEqPanelBase::ApplyAccessRights(const COptions&, int32_t access) {
    CXovEq* c = m_row.Cell();
    if (!c) return;
    m_access = access;
    if (!IsBuilt()) {
        Refresh();
        return;
    }
    ApplyAccess(c->frequency.global, {m_freq->text});
    ApplyAccess(c->type.global, {m_type, m_directionList});
    Layout();
}

void XovEqPanelBase::SetHighlight(bool on) {
    m_highlight = on;
    if (IsBuilt()) {
        m_freq->text->SetForegroundColour(rowlook::Ink(on));
        m_type->SetForegroundColour(rowlook::Ink(on));
    }
    Refresh();
}

void XovEqPanelBase::DrawPicture(wxDC& dc) const {
    const XovEqPanelBase& m = *m_model;
    const CXovEq* c = m_row.Cell();
    if (!c) return;
    const bool live = IsEnabled();
    const wxColour ink = rowlook::Ink(m_highlight);
    auto access = [this](const CGlobalInfo& info) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &info);
        return std::make_pair(shown, editable);
    };
    rowlook::DrawBandLabel(dc, *m.m_label, wxString::Format("XO %d", Filter() + 1),
                           m_row.Output() < 0 ? nullptr : ColourAt(XoverCurveColours, 2 * m_row.Output() + Filter()),
                           GetBackgroundColour());
    auto* self = const_cast<XovEqPanelBase*>(this);
    const auto [typeShown, typeEditable] = access(c->type.global);
    if (typeShown) {
        // The direction list keeps the panel's ink: only the slope or type list shows the highlight.
        if (m_traits.split) {
            const panelcore::XoverChoices choices = panelcore::XoverChoicesOf(m_row.Type(), Filter());
            const bool sideKnown = choices.direction >= 0 && choices.direction < int(WXSIZEOF(XoverSideLabels));
            const bool slopeKnown = choices.slope >= 0 && choices.slope < panelcore::kXoverSlopes;
            rowlook::DrawChoice(dc, self, m.m_directionList,
                                sideKnown ? wxString(XoverSideLabels[choices.direction]) : wxString(),
                                m.m_directionList->GetForegroundColour(), live && typeEditable);
            rowlook::DrawChoice(dc, self, m.m_type, slopeKnown ? wxString(LabelAt(XoverSlopeLabels, choices.slope)) : wxString(),
                                ink, live && typeEditable);
        } else {
            rowlook::DrawChoice(dc, self, m.m_type,
                                m_types.Position(m_row.Type()) >= 0 ? wxString(LabelAt(XoverTypeLabels, m_row.Type()))
                                                                    : wxString(),
                                ink, live && typeEditable);
        }
    }
    const auto [freqShown, freqEditable] = access(c->frequency.global);
    if (freqShown)
        rowlook::DrawField(dc, m.m_freq->text, panelcore::FrequencyText(m_row.Frequency()), ink,
                           live && freqEditable);
}

void XovEqPanelBase::FocusGained() {
    SetHighlight(true);
    Post("SETFOCUS", Filter());
}

void XovEqPanelBase::FocusLeft() {
    SetHighlight(false);
    Post(m_traits.focusLeftKeyword, 256);
}

void XovEqPanelBase::HandlePlotSelect(int filter) {
    if (filter == Filter()) FocusGained();
    else SetHighlight(false);
}

void XovEqPanelBase::HandlePlotDrag(const wxString& keyword, long value) {
    DragStep([&] { return m_row.Drag(keyword, value, PanelEnv().FrequencyDrag()); },
             [this] {
                 if (IsBuilt()) ShowText(*m_freq, panelcore::FrequencyText(m_row.Frequency()));
                 else Refresh();
             });
}

void XovEqPanelBase::OnType(wxCommandEvent& ev) {
    int32_t type = 0;
    if (m_traits.split) {
        if (ev.GetId() == kXovDirection) m_direction = m_directionList->GetSelection() == 1 ? 1 : 0;
        type = panelcore::XoverTypeOf(m_direction, m_type->GetSelection());
    } else {
        if (m_type->GetSelection() < 0) return;
        type = m_types.TypeAt(m_type->GetSelection());
    }
    const wxString kw = m_row.ChooseType(type);
    ApplyAccessRights(PanelEnv().Options(), m_access);
    Post(kw, Filter());
}

void XovEqPanelBase::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    rowlook::PaintRow(dc, this);
    if (IsBuilt()) rowlook::DrawBandLabel(dc, *m_label, m_label->Text(), m_label->Colour(), GetBackgroundColour());
    else if (m_model) DrawPicture(dc);
}

wxIMPLEMENT_DYNAMIC_CLASS(XovEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(XovEq2Panel, wxPanel);

XovEqPanel::XovEqPanel() : XovEqPanelBase(kOneList) {}
XovEqPanel::XovEqPanel(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : XovEqPanelBase(kOneList) {
    Build(parent, id, cell, node, access, pos, size, style);
}

XovEq2Panel::XovEq2Panel() : XovEqPanelBase(kTwoLists) {}
XovEq2Panel::XovEq2Panel(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
                         const wxPoint& pos, const wxSize& size, long style)
    : XovEqPanelBase(kTwoLists) {
    Build(parent, id, cell, node, access, pos, size, style);
}

void XovEq2Panel::SetFilter(CXovEq* cell) { BindCell(cell); }

void XovEq2Panel::CopyFilterFrom(const CXovEq& source) { Post(m_row.CopyFilterFrom(source), Filter()); }

bool XovEq2Panel::CopyParameterTo(CXovEq& target, const wxString& keyword) const {
    return m_row.CopyParameterTo(target, keyword);
}

// ---- the two-filter panels ----

XoverPanelBase::XoverPanelBase(const XoverPanelTraits& traits) : m_traits(traits) {}

bool XoverPanelBase::Build(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
                           const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_block = block;
    if (!CreatePanel(parent, id, pos, size, style)) return false;
    for (int i = 0; i < kRows; ++i) {
        CXovEq* cell = block ? &block->cells[i] : nullptr;
        if (i > 0 && cell) {
            // The first row lays out the others, which draw themselves until used.
            m_rows[i] = m_traits.split ? static_cast<XovEqPanelBase*>(new XovEq2Panel()) : new XovEqPanel();
            m_rows[i]->CreateDrawn(this, cell, node, access, m_rows[0]);
            // Read by its band until Tab or a click makes its controls.
            zwxaccess::Name(m_rows[i], wxString::Format("XO %d", i + 1));
        } else if (m_traits.split) {
            m_rows[i] = new XovEq2Panel(this, wxID_ANY, cell, node, access);
        } else {
            m_rows[i] = new XovEqPanel(this, wxID_ANY, cell, node, access);
        }
    }
    const wxString captions[3] = {"", "Xover Type", "Xover Freq"};
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(rowlook::CaptionRow(this, Captions(), captions, 3, m_rows[0]->CellWidths()), 0, wxTOP | wxBOTTOM, 5);
    Captions().PaintWithOwner();
    for (XovEqPanelBase* r : m_rows) column->Add(r, 0, wxBOTTOM, 2);
    SetSizer(column);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    wxEvtHandler::Bind(*m_traits.rowEvent, &XoverPanelBase::OnRowChanged, this);
    ApplyAccessRights(PanelEnv().Options(), access);
    return true;
}

XovEqPanelBase* XoverPanelBase::Row(int i) const {
    if (i < 0 || i >= kRows) return nullptr;
    m_rows[i]->Build();
    return m_rows[i];
}

void XoverPanelBase::UpdateParameter(int32_t nodeId, int32_t, int32_t kind, int32_t reg) {
    const unsigned rows = panelcore::RowsToRefresh(nodeId, m_node ? m_node->GetId() : -1, kind, reg, kRows, 3);
    for (int i = 0; i < kRows; ++i)
        if (rows & (1u << i)) m_rows[i]->UpdateControls();
}

void XoverPanelBase::SetActiveFilter(int filter) {
    for (int i = 0; i < kRows; ++i) {
        if (panelcore::ClearsRow(filter, i, kRows)) m_rows[i]->SetHighlight(false);
        m_rows[i]->Refresh();
    }
    Refresh();
}

void XoverPanelBase::ApplyAccessRights(const COptions& options, int32_t access) {
    m_access = access;
    for (XovEqPanelBase* r : m_rows) {
        if (!r->GetCell()) continue;
        ShowRowByAccess(r, r->GetCell()->global, options, access);
    }
    Layout();
}

void XoverPanelBase::OnRowChanged(wxCommandEvent& ev) {
    SetActiveFilter(ev.GetInt());
    ev.Skip();  // on to the page
}

wxIMPLEMENT_DYNAMIC_CLASS(XoverPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(Xover2Panel, wxPanel);

XoverPanel::XoverPanel() : XoverPanelBase(kSpeaker) {}
XoverPanel::XoverPanel(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : XoverPanelBase(kSpeaker) {
    Build(parent, id, block, node, access, pos, size, style);
}

Xover2Panel::Xover2Panel() : XoverPanelBase(kProcessor) {}
Xover2Panel::Xover2Panel(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
                         const wxPoint& pos, const wxSize& size, long style)
    : XoverPanelBase(kProcessor) {
    if (Build(parent, id, block, node, access, pos, size, style))
        wxEvtHandler::Bind(wxEVT_CONTEXT_MENU, &Xover2Panel::OnContextMenu, this);
}

void Xover2Panel::SetXoverData(CXover* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kRows; ++i) Row2(i)->SetFilter(&block->cells[i]);
}

void Xover2Panel::CopyParameter(CXover& other, int filter, const wxString& keyword) {
    if (filter >= 0 && filter < kRows) Row2(filter)->CopyParameterTo(other.cells[filter], keyword);
}

void Xover2Panel::RunMenuCommand(int id) {
    if (!m_block) return;
    panelcore::RunBlockMenuCommand(id, kXoverMenu, BlockCopyCalls<CXover>(m_block, [this](const CXover& copy) {
                                       for (int i = 0; i < kRows; ++i) Row2(i)->CopyFilterFrom(copy.cells[i]);
                                       UpdateParameter(256, 256, 256, 256);
                                   }));
}

void Xover2Panel::OnContextMenu(wxContextMenuEvent&) {
    const int chosen = PopupBlockMenuChoice(this);
    if (chosen != wxID_NONE) RunMenuCommand(chosen);
}

wxString XovEqPanelBase::LabelText() const { return m_label ? m_label->Text() : wxString(); }
