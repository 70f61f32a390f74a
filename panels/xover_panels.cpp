// SPDX-License-Identifier: MIT
#include "panels/xover_panels.h"

#include <memory>
#include <tuple>
#include <utility>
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

// Edits a crossover's two filters through one live editor that moves between rows, while the other
// rows are drawn from their records. The panel owns the records; the editor holds just an index
// and looks its record up for each action. A user's change goes from a control into the record's
// row, which returns a keyword, and the keyword is posted with the filter number as an event that
// the panel handles and passes on to the page. Changes from outside reload the records first and
// then show the rows again. Constant traits choose between one type list and separate direction
// and slope lists.
wxDEFINE_EVENT(EVT_XOVEQ_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_XOVEQ2_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_XOVEQ_DRAGGED, wxCommandEvent);

// What tells the two kinds of filter row apart. The editor keeps a reference to its traits, so
// they must outlive it; the constants below do.
struct XovRowTraits {
    bool split;  // direction and slope lists in place of one type list
    const wxEventTypeTag<wxCommandEvent>* event;
    const char* focusLeftKeyword;  // posted with 256 when another control than the field loses the focus
};

// The same for the two panels. A panel's rowEvent must be the event its rows post, or
// OnRowChanged() would not hear its own editor.
struct XoverPanelTraits {
    bool split;
    bool presets;  // ganging copies and the preset menu
    const wxEventTypeTag<wxCommandEvent>* rowEvent;
};

namespace {

// The crossover frequency's range as its field reads it.
std::pair<double, double> FrequencyRangeShown() {
    // Both limits pass through the text the field would show, so they are in the same unit as the
    // value Read() takes from its text.
    return zwxaccess::ShownRange(panelcore::FrequencyText(panelcore::kEqFrequencyRange.min),
                                 panelcore::FrequencyText(panelcore::kEqFrequencyRange.max));
}

const XovRowTraits kOneList{false, &EVT_XOVEQ_CHANGED, ""};
const XovRowTraits kTwoLists{true, &EVT_XOVEQ2_CHANGED, "SETFOCUS"};
const XoverPanelTraits kSpeaker{false, false, &EVT_XOVEQ_CHANGED};
const XoverPanelTraits kProcessor{true, true, &EVT_XOVEQ2_CHANGED};

const panelcore::BlockMenuTexts kXoverMenu{zxml::KindInfo(zxml::BlockKind::Crossover).clipboardFormat, "*.xov",
                                           "Load Xover Preset", "Store Xover Preset", "Paste Xover Preset"};

}  // namespace

// ---- the editor over one filter row ----

XovEqPanelBase::XovEqPanelBase(const XovRowTraits& traits) : m_traits(traits) {}

// Looked up anew on each call, so a change of m_index redirects every method that uses it. It
// needs the m_panel that Create() sets.
panelcore::XovEqRow& XovEqPanelBase::Row() const { return m_panel->FilterAt(m_index).row; }

bool XovEqPanelBase::Create(XoverPanelBase* panel, RowTable* table, int index) {
    // The panel and index come first because Row() depends on them, and m_types must be ready
    // before CreateControls() fills the type list from it.
    m_panel = panel;
    m_index = index;
    Keep(panel->GetNode(), panel->GetAccessLevel());
    // Built once, from the limits of the filter shown first; the same list then serves whichever
    // row the editor moves to.
    m_types = panelcore::TypeListFor(Row().TypeLimits(), panelcore::kXoverTypeNames);
    if (!CreatePanel(table, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)) return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxEvtHandler::Bind(wxEVT_PAINT, &XovEqPanelBase::OnPaint, this);
    CreateControls();
    ShowRow();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    ShowHighlight();
    return true;
}

// The row may be a drawn one, so visibility comes from that filter's own access data and not from
// the editor's controls, which lend just their positions. On the frequency field the arrows count
// and the text does not. Whether a control is editable plays no part here.
bool XovEqPanelBase::WheelAt(int index, const wxPoint& at) const {
    const CXovEq* c = m_panel->FilterAt(index).row.Cell();
    if (!c) return false;
    bool typeShown = false, freqShown = false, editable = false;
    GetControlAccess(typeShown, editable, PanelEnv().Options(), m_access, &c->type.global);
    GetControlAccess(freqShown, editable, PanelEnv().Options(), m_access, &c->frequency.global);
    return (freqShown && rowlook::ArrowsRect(m_freq->text).Contains(at)) ||
           (typeShown && (m_type->GetRect().Contains(at) || (m_directionList && m_directionList->GetRect().Contains(at))));
}

RowTable::Held XovEqPanelBase::StartingClick(wxMouseEvent& e) {
    wxWindow* at = RowTable::Under(e.GetPosition(), {m_freq->text, m_type, m_directionList});
    if (!at) return {};
    if (at == m_freq->text) return RowTable::Pass(e, at);
    // The field was dealt with above, so `at` can be just one of the two lists, which makes the
    // cast valid. A list is opened at once and there is nothing to hold.
    RowTable::Open(static_cast<zwxChoice*>(at));
    return {};
}

// The cells go in as label, direction (split rows), type or slope, and frequency. CellWidths()
// relies on that order and number, and Draw() and Read() use these controls as the pattern for
// rows without an editor.
void XovEqPanelBase::CreateControls() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // A first text that ShowRow() replaces with the filter's number as soon as the controls exist.
    m_label = std::make_unique<rowlook::BandLabel>(this, row, rowlook::CellFlags(), "xo1");
    if (m_traits.split) {
        wxArrayString sides, slopes;
        for (const char* side : XoverSideLabels) sides.Add(side);
        m_directionList = rowlook::AddChoice(this, kXovDirection, 50, sides);
        row->Add(m_directionList, rowlook::CellFlags());
        for (int i = 0; i < panelcore::kXoverSlopes; ++i) slopes.Add(LabelAt(XoverSlopeLabels, i));
        m_type = rowlook::AddChoice(this, kXovType, 130, slopes);
    } else {
        wxArrayString types;
        // The list holds the permitted types alone, so a list position is not a type number:
        // OnType() goes back through TypeAt(), and ShowValues() through Position().
        for (int i = 0; i < m_types.count; ++i) types.Add(LabelAt(XoverTypeLabels, m_types.TypeAt(i)));
        m_type = rowlook::AddChoice(this, kXovType, 130, types);
    }
    row->Add(m_type, rowlook::CellFlags());
    m_freq = AddField(kXovFreq, kXovFreqSpin, wxSize(80, 20), wxTE_RIGHT | wxSUNKEN_BORDER, 18,
                      {[this](bool) { CommitFrequency(); },
                       // An unchanged field left keeps the row highlighted.
                       [this] { ShowText(*m_freq, panelcore::FrequencyText(Row().Frequency())); },
                       [this](int direction) {
                           // Stepping with the arrows moves the focus into the field, so the row
                           // is highlighted as it is for typing.
                           if (FindFocus() != m_freq->text) m_freq->text->SetFocus();
                           const wxString kw = Row().StepFrequency(direction);
                           // The text is read back from the row, so the field shows the frequency
                           // the step really left there.
                           ShowText(*m_freq, panelcore::FrequencyText(Row().Frequency()));
                           Post(kw, Filter());
                       }});
    row->Add(rowlook::FieldCell(m_freq->text), rowlook::CellFlags());
    const auto [lowest, highest] = FrequencyRangeShown();
    zwxaccess::Range(m_freq->text, lowest, highest);

    FollowFocus({m_freq->text}, [this] { FocusGained(); });
    // Unlike the frequency field, the lists have a handler for losing the focus, which takes the
    // highlight off and reports it.
    FollowFocus({m_directionList, m_type}, [this] { FocusGained(); }, [this] { FocusLeft(); });
    // One-list rows have no direction list, hence the null test.
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_directionList, m_type})
        if (w) w->Bind(wxEVT_CHOICE, &XovEqPanelBase::OnType, this);

    // Kept for CellWidths(); the outer sizer owns it, and the window owns the outer sizer.
    m_cells = row;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 0, wxALL, rowlook::kRowInset);
    SetSizer(outer);
    GetSizer()->SetSizeHints(this);
}

// Hands the typed text to the row and shows the frequency the row then holds, so an entry it
// refused or altered does not stay in the field.
void XovEqPanelBase::CommitFrequency() {
    const wxString kw = Row().CommitFrequency(m_freq->text->GetValue());
    ShowText(*m_freq, panelcore::FrequencyText(Row().Frequency()));
    Post(kw, Filter());
}

std::vector<int> XovEqPanelBase::CellWidths() const {
    std::vector<int> w = rowlook::CellWidths(m_cells);
    // A split row has four cells but there are three captions, so direction and slope count as
    // one: widths 38, 53, 133 and 101 become 38, 186 and 101.
    if (m_traits.split && w.size() == 4) return {w[0], w[1] + w[2], w[3]};
    return w;
}

void XovEqPanelBase::Post(const wxString& keyword, int index) { SendChange(*m_traits.event, index, keyword); }

void XovEqPanelBase::ShowIndex(int index) {
    // What the user typed belongs to the filter shown as it was typed.
    if (m_freq->state.FocusLost() == panelcore::ValueField::Action::Commit) CommitFrequency();
    // Row() and Filter() speak of the new filter from here on. Access rights and highlight belong
    // to each filter, so both are applied again after the values.
    m_index = index;
    ShowRow();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    ShowHighlight();
}

void XovEqPanelBase::ShowValues() {
    ShowText(*m_freq, panelcore::FrequencyText(Row().Frequency()));
    if (m_traits.split) {
        // One stored type stands for both lists. The direction is also kept in m_direction, which
        // OnType() needs when the user changes just the slope.
        const panelcore::XoverChoices c = panelcore::XoverChoicesOf(Row().Type(), Filter());
        m_direction = c.direction;
        m_directionList->SetSelection(c.direction);
        m_type->SetSelection(c.slope);
    } else {
        m_type->SetSelection(m_types.Position(Row().Type()));
    }
}

void XovEqPanelBase::ShowRow() {
    m_label->SetText(wxString::Format("XO %d", Filter() + 1));
    // For the first filter this gives the prefix and then "XO 1 Xover Freq". Read() builds the
    // same names for drawn rows, so the two must be changed together.
    const wxString name = (m_panel ? m_panel->ReadPrefix() : wxString()) + m_label->Text() + " ";
    zwxaccess::Name(m_freq->text, name + "Xover Freq");
    zwxaccess::Name(m_type, name + "Xover Type");
    if (m_directionList) zwxaccess::Name(m_directionList, name + "Side");
    // Each output takes two neighbouring colours, one per filter: output 1 with filter 0 uses
    // entry 2, with filter 1 entry 3. A negative output has no colour, and the label falls back to
    // the row's background.
    m_label->SetColour(Row().Output() < 0 ? nullptr : ColourAt(XoverCurveColours, 2 * Row().Output() + Filter()));
    ShowValues();
}

// The type's access data governs both lists, as direction and slope are parts of one value.
// Without a cell nothing changes, not even m_access. Layout() follows because controls may have
// been shown or hidden.
void XovEqPanelBase::ApplyAccessRights(const COptions&, int32_t access) {
    CXovEq* c = Row().Cell();
    if (!c) return;
    m_access = access;
    ApplyAccess(c->frequency.global, {m_freq->text});
    ApplyAccess(c->type.global, {m_type, m_directionList});
    Layout();
}

void XovEqPanelBase::SetHighlight(bool on) { m_panel->SetHighlight(m_index, on); }

bool XovEqPanelBase::IsHighlighted() const { return m_panel->IsHighlighted(m_index); }

// The direction list is left out on purpose of the highlight, and Draw() does likewise; if they
// differed, a row would change its look when the editor moved onto it.
void XovEqPanelBase::ShowHighlight() {
    const wxColour ink = rowlook::Ink(IsHighlighted());
    m_freq->text->SetForegroundColour(ink);
    m_type->SetForegroundColour(ink);
    Refresh();
}

// Takes positions from the editor's controls but values, highlight and access from the record at
// `index`, so it must not use Row() or Filter(), which mean the edited filter. The outline comes
// before the cell test, so a filter without a cell still appears as an empty row.
void XovEqPanelBase::Draw(wxDC& dc, int index, bool live) const {
    const XovFilter& f = m_panel->FilterAt(index);
    rowlook::PaintRow(dc, wxRect(GetSize()), GetBackgroundColour(), GetForegroundColour());
    const CXovEq* c = f.row.Cell();
    if (!c) return;
    const wxColour ink = rowlook::Ink(f.highlight);
    auto access = [this](const CGlobalInfo& info) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &info);
        return std::make_pair(shown, editable);
    };
    rowlook::DrawBandLabel(dc, *m_label, wxString::Format("XO %d", f.row.Filter() + 1),
                           f.row.Output() < 0 ? nullptr : ColourAt(XoverCurveColours, 2 * f.row.Output() + f.row.Filter()),
                           GetBackgroundColour());
    // DrawChoice() takes a non-const window; the cast serves that call alone.
    auto* self = const_cast<XovEqPanelBase*>(this);
    const auto [typeShown, typeEditable] = access(c->type.global);
    if (typeShown) {
        // The direction list keeps the panel's ink: only the slope or type list shows the highlight.
        if (m_traits.split) {
            const panelcore::XoverChoices choices = panelcore::XoverChoicesOf(f.row.Type(), f.row.Filter());
            // A direction or slope outside the label tables gives an empty text instead of an
            // index past their end.
            const bool sideKnown = choices.direction >= 0 && choices.direction < int(WXSIZEOF(XoverSideLabels));
            const bool slopeKnown = choices.slope >= 0 && choices.slope < panelcore::kXoverSlopes;
            rowlook::DrawChoice(dc, self, m_directionList,
                                sideKnown ? wxString(XoverSideLabels[choices.direction]) : wxString(),
                                rowlook::Ink(false), live && typeEditable);
            rowlook::DrawChoice(dc, self, m_type, slopeKnown ? wxString(LabelAt(XoverSlopeLabels, choices.slope)) : wxString(),
                                ink, live && typeEditable);
        } else {
            rowlook::DrawChoice(dc, self, m_type,
                                m_types.Position(f.row.Type()) >= 0 ? wxString(LabelAt(XoverTypeLabels, f.row.Type()))
                                                                    : wxString(),
                                ink, live && typeEditable);
        }
    }
    const auto [freqShown, freqEditable] = access(c->frequency.global);
    if (freqShown)
        rowlook::DrawField(dc, m_freq->text, panelcore::FrequencyText(f.row.Frequency()), ink, live && freqEditable);
}

// Describes a drawn row's control to assistive software from the record at `index`. The result is
// false for a filter without a cell, for a window that is none of the row's controls and for a
// control the access rights hide; in the last case `s` is filled all the same.
bool XovEqPanelBase::Read(int index, wxWindow* control, native::AccessState& s) const {
    const XovFilter& f = m_panel->FilterAt(index);
    const CXovEq* c = f.row.Cell();
    if (!c) return false;
    bool shown = false, editable = false;
    const wxString name = m_panel->ReadPrefix() + wxString::Format("XO %d ", f.row.Filter() + 1);
    s = native::AccessState();
    if (control == m_freq->text) {
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &c->frequency.global);
        s.role = native::AccessRole::SpinButton;
        s.name = name + "Xover Freq";
        s.valueText = panelcore::FrequencyText(f.row.Frequency());
        // Taken from the text just set, so the number and the text announced cannot disagree.
        s.value = zwxaccess::ShownNumber(s.valueText);
        std::tie(s.minimum, s.maximum) = FrequencyRangeShown();
        return shown;
    }
    // The null test matters in one-list rows, where a null `control` would otherwise equal the
    // absent direction list.
    if (control != m_type && (!m_directionList || control != m_directionList)) return false;
    GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &c->type.global);
    s.role = native::AccessRole::List;
    if (m_traits.split) {
        const panelcore::XoverChoices choices = panelcore::XoverChoicesOf(f.row.Type(), f.row.Filter());
        if (control == m_directionList) {
            s.name = name + "Side";
            if (choices.direction >= 0 && choices.direction < int(WXSIZEOF(XoverSideLabels)))
                s.valueText = XoverSideLabels[choices.direction];
        } else {
            s.name = name + "Xover Type";
            if (choices.slope >= 0 && choices.slope < panelcore::kXoverSlopes) s.valueText = LabelAt(XoverSlopeLabels, choices.slope);
        }
    } else {
        s.name = name + "Xover Type";
        if (m_types.Position(f.row.Type()) >= 0) s.valueText = LabelAt(XoverTypeLabels, f.row.Type());
    }
    return shown;
}

// The highlight is set in the record first; the event then reaches the panel, whose OnRowChanged()
// makes this the active filter.
void XovEqPanelBase::FocusGained() {
    SetHighlight(true);
    Post("SETFOCUS", Filter());
}

void XovEqPanelBase::FocusLeft() {
    SetHighlight(false);
    // With two rows numbered 0 and 1, 256 matches neither, so the panel's handler is given no row
    // to make active.
    Post(m_traits.focusLeftKeyword, 256);
}

void XovEqPanelBase::HandlePlotDrag(const wxString& keyword, long value) { m_panel->HandlePlotDrag(m_index, keyword, value); }

void XovEqPanelBase::OnType(wxCommandEvent& ev) {
    int32_t type = 0;
    if (m_traits.split) {
        // The direction changes on its own list's event alone; a slope event combines the new
        // slope with the direction kept earlier. Anything but the second entry counts as 0.
        if (ev.GetId() == kXovDirection) m_direction = m_directionList->GetSelection() == 1 ? 1 : 0;
        type = panelcore::XoverTypeOf(m_direction, m_type->GetSelection());
    } else {
        // With nothing selected there is no position to turn into a type.
        if (m_type->GetSelection() < 0) return;
        type = m_types.TypeAt(m_type->GetSelection());
    }
    const wxString kw = Row().ChooseType(type);
    ApplyAccessRights(PanelEnv().Options(), m_access);
    Post(kw, Filter());
}

void XovEqPanelBase::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The outline and the label are painted here because the label is no window; the lists and the
    // field are child windows and paint themselves.
    rowlook::PaintRow(dc, this);
    rowlook::DrawBandLabel(dc, *m_label, m_label->Text(), m_label->Colour(), GetBackgroundColour());
}

// Before CreateControls() has run there is no label, and the text is empty.
wxString XovEqPanelBase::LabelText() const { return m_label ? m_label->Text() : wxString(); }

wxIMPLEMENT_DYNAMIC_CLASS(XovEqPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(XovEq2Panel, wxPanel);

XovEqPanel::XovEqPanel() : XovEqPanelBase(kOneList) {}
XovEq2Panel::XovEq2Panel() : XovEqPanelBase(kTwoLists) {}

// ---- the two-filter panels ----

XoverPanelBase::XoverPanelBase(const XoverPanelTraits& traits)
    : DragRowPanel(EVT_XOVEQ_DRAGGED, *traits.rowEvent), m_traits(traits) {}

// The steps depend on each other: the records must exist before the table makes its editor, which
// reads them in Create(), and the captions need the cell widths of that finished editor. If the
// window cannot be made, it returns false with no rows built.
bool XoverPanelBase::Build(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
                           const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_block = block;
    if (!CreatePanel(parent, id, pos, size, style)) return false;
    for (int i = 0; i < kRows; ++i) {
        // Each record sends its writes through this panel. Capturing `this` holds because the
        // panel's own m_rows keeps the records.
        auto filter = std::make_unique<XovFilter>([this](CBaseData& p, int32_t v) { SendRowWrite(p, v); });
        // Without a block the rows stay unbound, which is why the code here tests Cell() before
        // using it.
        if (block) filter->row.Bind(&block->cells[i]);
        filter->row.Reload();
        m_rows.Add(std::move(filter));
    }
    RowTable* table = m_rows.Make(this, 2, false, Back(), Fore(), [this](RowTable* t, int row) {
        // The two row classes have no common type for the conditional operator, so one side is
        // cast to the base.
        XovEqPanelBase* editor = m_traits.split ? static_cast<XovEqPanelBase*>(new XovEq2Panel()) : new XovEqPanel();
        editor->Create(this, t, row);
        return editor;
    });
    // One caption for each width from CellWidths(); the band label's column has none.
    const wxString captions[3] = {"", "Xover Type", "Xover Freq"};
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(rowlook::CaptionRow(this, Captions(), captions, 3, Editor()->CellWidths()), 0, wxTOP | wxBOTTOM, 5);
    Captions().PaintWithOwner();
    column->Add(table, 0, wxBOTTOM, 2);
    SetSizer(column);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    wxEvtHandler::Bind(*m_traits.rowEvent, &XoverPanelBase::OnRowChanged, this);
    // The plot's selections and drags, by filter.
    wxEvtHandler::Bind(zwxEVT_PLOT_SELECT, [this](wxCommandEvent& e) { HandlePlotSelect(e.GetInt()); });
    wxEvtHandler::Bind(zwxEVT_PLOT_DRAG,
                       [this](wxCommandEvent& e) { HandlePlotDrag(e.GetInt(), e.GetString(), e.GetExtraLong()); });
    ApplyAccessRights(PanelEnv().Options(), access);
    return true;
}

void XoverPanelBase::UpdateParameter(int32_t nodeId, int32_t, int32_t kind, int32_t reg) {
    // One bit per filter: a result of 2 (binary 10) refreshes the second filter alone. Without a
    // node, -1 is passed as the panel's own id.
    const unsigned rows = panelcore::RowsToRefresh(nodeId, m_node ? m_node->GetId() : -1, kind, reg, kRows, 3);
    for (int i = 0; i < kRows; ++i)
        if (rows & (1u << i)) {
            // The record is reloaded before the row is shown, since both the editor and the drawn
            // row take their values from it.
            FilterAt(i).row.Reload();
            m_rows.Show(i);
        }
}

void XoverPanelBase::ReadAfter(const wxString& title) {
    // The base class gets the title first, as ShowRow() puts ReadPrefix() into the controls'
    // names. The tests below cover a panel without an editor or table.
    BlockPanel::ReadAfter(title);
    if (XovEqPanelBase* editor = Editor()) editor->ShowRow();
    if (RowTable* table = Table()) table->ReadAgain();
}

void XoverPanelBase::SetActiveFilter(int filter) {
    m_rows.KeepHighlight(filter);
    Refresh();
}

void XoverPanelBase::HandlePlotSelect(int filter) {
    m_rows.Select(filter, [](const XovFilter& f) { return f.row.Filter(); }, [this](int f) { Post("SETFOCUS", f); });
}

void XoverPanelBase::Post(const wxString& keyword, int index) { SendChange(*m_traits.rowEvent, index, keyword); }

void XoverPanelBase::HandlePlotDrag(int filter, const wxString& keyword, long value) {
    if (filter < 0 || filter >= kRows) return;
    XovFilter& f = FilterAt(filter);
    // The first function changes the record and refers to this call's locals, so it must run
    // before DragStep() returns; the second holds its own copy of the index.
    DragStep(f.row.Filter(), [&] { return f.row.Drag(keyword, value, PanelEnv().FrequencyDrag()); },
             [this, filter] { m_rows.Show(filter); });
}

// Access works on two levels: the cell's own data decides whether a row is shown, then the type's
// and the frequency's decide about the editor's controls. The final Layout() closes up after rows
// that appeared or went.
void XoverPanelBase::ApplyAccessRights(const COptions& options, int32_t access) {
    m_access = access;
    m_rows.ShowByAccess(options, access, [](const XovFilter& f) -> const CGlobalInfo* {
        const CXovEq* c = f.row.Cell();
        return c ? &c->global : nullptr;
    });
    if (Editor()) Editor()->ApplyAccessRights(options, access);
    m_rows.AccessShown();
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
    // The menu is bound only when the window was really created.
    if (Build(parent, id, block, node, access, pos, size, style))
        wxEvtHandler::Bind(wxEVT_CONTEXT_MENU, &Xover2Panel::OnContextMenu, this);
}

// Moves the records to another block. They keep pointers into its cells, so the block must outlive
// the panel or be replaced here first. A null block is ignored and the old one stays. Access is
// applied last, as it is read from the new cells.
void Xover2Panel::SetXoverData(CXover* block) {
    if (!block) return;
    m_block = block;
    for (int i = 0; i < kRows; ++i) {
        FilterAt(i).row.Bind(&block->cells[i]);
        FilterAt(i).row.Reload();
        m_rows.Show(i);
    }
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

void Xover2Panel::CopyParameter(CXover& other, int filter, const wxString& keyword) {
    // The filter goes to the one with the same number in the other block; numbers outside 0 and 1
    // are ignored.
    if (filter >= 0 && filter < kRows) FilterAt(filter).row.CopyParameterTo(other.cells[filter], keyword);
}

void Xover2Panel::RunMenuCommand(int id) {
    if (!m_block) return;
    // The function given here takes over a block that was pasted or loaded: each filter copies its
    // counterpart and posts the resulting keyword under its own number, so the page hears of both.
    panelcore::RunBlockMenuCommand(id, kXoverMenu, BlockCopyCalls<CXover>(m_block, [this](const CXover& copy) {
                                       for (int i = 0; i < kRows; ++i)
                                           Post(FilterAt(i).row.CopyFilterFrom(copy.cells[i]), FilterAt(i).row.Filter());
                                       UpdateParameter(256, 256, 256, 256);
                                   }));
}

void Xover2Panel::OnContextMenu(wxContextMenuEvent&) {
    const int chosen = PopupBlockMenuChoice(this);
    // wxID_NONE means the menu was closed without a choice.
    if (chosen != wxID_NONE) RunMenuCommand(chosen);
}
