// SPDX-License-Identifier: MIT
#include "loudspeaker/level_pages.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/core/levelcore.h"
#include "model/blocks/access.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "panels/core/graphcore.h"
#include "panels/core/panel_env.h"
#include "panels/delay_panels.h"
#include "panels/edit_colours.h"
#include "panels/level_panels.h"
#include "panels/limiter_panels.h"
#include "widgets/access.h"
#include "widgets/fonts.h"
#include "widgets/zwxmeter.h"

using namespace lscore;

// Builds the level page of the loudspeaker dialogs and the crossover-frequency panel placed on it.
// A traits table decides how many outputs and input meters there are and which filter is shown,
// and the controls get pointers to blocks inside the device data. Refreshes arrive as an address,
// which UpdateParameter turns into a list of controls to reload. Edits run the other way: a child
// raises its event, and the page answers with its own event carrying a keyword. Meters are polled
// separately through RefreshMeters. Build must have run with data before access rights can be
// applied.
wxDEFINE_EVENT(EVT_VORN_HPF_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_VORN_LPF_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_VORNSAT_LEVEL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_VORNSUB_LEVEL_CHANGED, wxCommandEvent);

namespace {
// Upright, labels right, caption, outline, no border: as the meters of the edit pages.
constexpr long kMeterStyle = 0x207210;
constexpr long kBlockStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
}  // namespace

// ---- the crossover-frequency panel

bool LsFilterPanel::Build(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
                          const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_cell = cell;
    // Without a cell the band and range keep their initial values and the panel is still built,
    // but UpdateParameter, ApplyAccessRights and Apply then return without doing anything.
    if (cell) {
        m_band = cell->graph.band;
        m_param = {cell->frequency.global.min, cell->frequency.global.max};
    }
    if (!CreatePanel(parent, id, pos, size, style)) return false;
    // Needed by the wxAutoBufferedPaintDC in OnPaint, which then has to fill the whole background
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_caption = new wxStaticText(this, wxID_ANY, wxGetTranslation(m_traits.caption), wxDefaultPosition,
                                 wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_caption->SetForegroundColour(Fore());
    // The first callback stores what was typed, the second puts the text of m_step back, and the
    // third moves by one step. They reach the field through m_field, which is assigned only when
    // AddField returns.
    m_field = AddField(m_traits.textId, m_traits.spinId, wxSize(60, 20), wxTE_RIGHT | wxSUNKEN_BORDER, 19,
                       {[this](bool) { Commit(); }, [this] { ShowStep(); },
                        [this](int direction) {
                            if (FindFocus() != m_field->text) m_field->text->SetFocus();
                            // The step counts from the stored m_step, not from text still being
                            // typed: 40 with direction -1 becomes 39. Adding in double keeps the
                            // sum from overflowing an int32_t, and Apply then clamps the result to
                            // the cell's limits.
                            Apply(panelcore::StepFromDouble(double(m_step) + direction, kFilterStepRange));
                        }});
    // Uses the same formatter as ShowStep, so a step is worded alike in both places. The range
    // goes in as a callback that reads m_param when called.
    ReadAs(m_field, m_caption->GetLabel(), [this] { return m_param; }, FilterFrequencyText);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(m_caption, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_field->text, 0, wxALIGN_CENTER_VERTICAL);
    main->Add(row, 0, wxALL, 3);
    SetSizer(main);
    GetSizer()->SetSizeHints(this);
    Bind(wxEVT_PAINT, &LsFilterPanel::OnPaint, this);
    // Has to follow the creation of the field, since it returns early without one. It loads the
    // first value and sets the access state.
    UpdateParameter();
    return true;
}

// Reloads from the cell whatever the address. It bypasses Apply, so a value that came from the
// device is not stored, sent or announced again. The access state is renewed as well, because it
// depends on the cell's filter type, which may have changed.
void LsFilterPanel::UpdateParameter(int32_t, int32_t, int32_t, int32_t) {
    if (!m_cell || !m_field) return;
    m_step = m_cell->frequency.value;
    ShowStep();
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

// Both arguments are ignored; access is worked out for the cell's own parameter. The filter type
// adds a second condition for enabling the field, on top of the user's rights.
void LsFilterPanel::ApplyAccessRights(const COptions&, int32_t) {
    if (!m_cell || !m_field) return;
    ApplyAccess(m_cell->frequency.global, {m_caption, m_field->text},
                FilterEnabledFor(m_traits, m_cell->type.value));
}

// The one path by which an edit reaches the cell and the device. The clamped step is what gets
// stored, sent and shown, so the field may end up with a different value from the one typed. There
// is no comparison with the old step: entering the same frequency again still sends and announces
// it.
void LsFilterPanel::Apply(int32_t step) {
    if (!m_cell) return;
    m_step = ClampFilterStep(step, m_param, PanelEnv().Options());
    panelcore::StoreAndSend(m_node, m_cell->frequency, m_step);
    ShowStep();
    PostChange();
}

// Turns the typed text into a step. The parsed step is used only on success, when Apply also
// rewrites the text in the standard wording; otherwise the text of the old step comes back.
void LsFilterPanel::Commit() {
    int32_t step = 0;
    if (ParseFilterFrequency(m_field->text->GetValue(), step)) {
        Apply(step);
        return;
    }
    // Not a frequency: the value stays, and the page still hears of the attempt.
    ShowStep();
    PostChange();
}

void LsFilterPanel::ShowStep() {
    if (m_field) ShowText(*m_field, FilterFrequencyText(m_step));
}

// The band read from the cell in Build goes along with the event.
void LsFilterPanel::PostChange() { SendChange(m_event, m_band); }

void LsFilterPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    // With a transparent brush the rounded rectangle is only an outline, and the background
    // cleared above stays visible inside it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(wxRect(GetClientSize()), 3);
}

wxIMPLEMENT_DYNAMIC_CLASS(VornHPFilterPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(VornLPFilterPanel, wxPanel);
// The default constructor only fixes the traits and the event; the window comes from Build. The
// longer constructor delegates to it, so both start from the same settings. The low-pass panel
// below follows the same pattern.
VornHPFilterPanel::VornHPFilterPanel() : LsFilterPanel(kHighPassFilter, EVT_VORN_HPF_CHANGED) {}
VornHPFilterPanel::VornHPFilterPanel(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node,
                                     int32_t access, const wxPoint& pos, const wxSize& size, long style)
    : VornHPFilterPanel() {
    Build(parent, id, cell, node, access, pos, size, style);
}
VornLPFilterPanel::VornLPFilterPanel() : LsFilterPanel(kLowPassFilter, EVT_VORN_LPF_CHANGED) {}
VornLPFilterPanel::VornLPFilterPanel(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node,
                                     int32_t access, const wxPoint& pos, const wxSize& size, long style)
    : VornLPFilterPanel() {
    Build(parent, id, cell, node, access, pos, size, style);
}

// ---- the page

void LsLevelPage::Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                        const wxPoint& pos, const wxSize& size, long style) {
    // Without data the window exists but stays empty, and m_data is what the refresh methods test
    // before they touch a control.
    if (!CreateDevicePage(parent, node, data, id, pos, size, style) || !data) return;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyEditColours(this);
    m_headers.SetFont(ZwxFont(8, "Tahoma"));

    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* across = new wxBoxSizer(wxHORIZONTAL);
    // A flex grid fills row by row, so every section must be added before the first delay. With
    // two outputs there are three columns: the first three items form the upper row, and the three
    // delays land beneath their own sections.
    auto* grid = new wxFlexGridSizer(2, 1 + m_traits.outputs, 6, m_traits.columnGap);
    m_inputColumn = InputSection();
    grid->Add(m_inputColumn, 0, wxALIGN_TOP);
    for (int k = 0; k < m_traits.outputs; ++k) grid->Add(OutputSection(k), 0, wxALIGN_TOP);
    // Index 0 is the input and index k is output k - 1, so m_delay[2] edits outputs[1].delay.
    // ApplyAccessRights and UpdateParameter rely on the same shift.
    for (int k = 0; k <= m_traits.outputs; ++k) {
        CDelay* block = k == 0 ? &data->inputs[0].delay : &data->outputs[k - 1].delay;
        auto* column = new wxBoxSizer(wxVERTICAL);
        m_delayCaption[k] = Label(k == 0 ? "Input Delay" : "Output Delay");
        m_delay[k] = new DelayPanel(this, wxID_ANY, block, node, data->GetAccessLevel(), wxDefaultPosition,
                                    wxDefaultSize, kBlockStyle);
        column->Add(m_delayCaption[k], 0, wxALIGN_LEFT | wxBOTTOM, 2);
        column->Add(m_delay[k], 0, wxALIGN_LEFT);
        grid->Add(column, 0, wxALIGN_TOP | wxTOP, 6);
    }
    across->Add(grid, 0, wxALL, 12);
    page->Add(across, 0);
    SetSizer(page);

    Bind(wxEVT_PAINT, &LsLevelPage::OnPaint, this);
    // These handlers do not call Skip, so the child's event stops at the page and the dialog hears
    // only the page's own event. The filter event must match the panel OutputSection creates:
    // low-pass for a subwoofer, high-pass otherwise.
    Bind(EVT_INPUT_LEVEL_CHANGED, [this](wxCommandEvent&) { Announce(m_traits.inputKeyword); });
    Bind(m_traits.subwoofer ? EVT_VORN_LPF_CHANGED : EVT_VORN_HPF_CHANGED, [this](wxCommandEvent&) { Announce("XOVER"); });
    Bind(EVT_OUTPUT_LEVEL_CHANGED, [this](wxCommandEvent&) { Announce("OUTLEVEL"); });
    // An empty handler that does not skip consumes the event, so the default handling of dialog
    // initialisation and closing does not run for this page.
    if (m_traits.consumesInitAndClose) {
        Bind(wxEVT_INIT_DIALOG, [](wxInitDialogEvent&) {});
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) {});
    }

    // The order matters: the values are loaded first, then the rights and the device type decide
    // what is hidden, and only then is the page measured, because a sizer leaves hidden windows
    // out of its minimum size.
    UpdateParameter(graphcore::kAny, graphcore::kAny, graphcore::kAny, graphcore::kAny);
    ApplyAccessRights(PanelEnv().Options(), data->GetAccessLevel());
    GetSizer()->SetSizeHints(this);
}

// Translates the text itself, so callers pass the untranslated wording.
wxStaticText* LsLevelPage::Label(const wxString& text, int points) {
    wxStaticText* label = NewLabel(this, wxID_ANY, wxGetTranslation(text), ZwxFont(points, "Tahoma"), wxALIGN_CENTRE_HORIZONTAL);
    label->SetForegroundColour(GetForegroundColour());
    m_texts.push_back(label);
    return label;
}

// Unlike Label this creates no child window: m_headers keeps the heading and OnPaint draws it.
// Headings therefore need their own recolouring in ApplyColours.
void LsLevelPage::Caption(wxSizer* sizer, const wxString& text, int flag, int border) {
    m_headers.Add(sizer, wxGetTranslation(text), GetForegroundColour(), flag, border, 0, true);
}

wxSizer* LsLevelPage::InputSection() {
    CVorninputch& in = m_data->inputs[0];
    const int32_t access = m_data->GetAccessLevel();
    auto* column = new wxBoxSizer(wxVERTICAL);
    Caption(column, "Input", wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 6);
    const int meters = m_traits.inputMeters;
    // One row of headings over one row of controls. Both rows must be added in the same order, or
    // a heading ends up over the wrong control; with two meters that is Level, Meter L, Meter R,
    // Compressor.
    auto* grid = new wxFlexGridSizer(2, 2 + meters, 4, 8);
    Caption(grid, "Level", wxALIGN_CENTER_HORIZONTAL);
    for (int m = 0; m < meters; ++m) {
        m_inMeterCaption[m] = Label(meters > 1 ? (m == 0 ? "Meter L" : "Meter R") : "Meter");
        grid->Add(m_inMeterCaption[m], 0, wxALIGN_CENTER_HORIZONTAL);
    }
    Caption(grid, "Compressor", wxALIGN_CENTER_HORIZONTAL);

    m_inLevel = new inputLevelCtrlPanel(this, wxID_ANY, &in.level, m_node, access, wxDefaultPosition, wxDefaultSize,
                                        kBlockStyle);
    m_inLevel->ReadAfter(wxGetTranslation("Input"));
    grid->Add(m_inLevel, 0, wxALIGN_TOP);
    for (int m = 0; m < meters; ++m) {
        // Each meter reads its own input channel, while the level, compressor and delay controls
        // all edit inputs[0].
        m_inMeter[m] = new zwxInVumBar16(this, wxID_ANY, &m_data->inputs[m].meter, wxDefaultPosition,
                                         wxSize(60, 230), kMeterStyle, "dBFS");
        // Only the first meter carries the two status fields below it; a further meter goes into
        // its grid cell directly.
        if (m > 0) {
            grid->Add(m_inMeter[m], 0, wxALIGN_TOP | wxALIGN_CENTER_HORIZONTAL);
            continue;
        }
        auto* meterColumn = new wxBoxSizer(wxVERTICAL);
        meterColumn->Add(m_inMeter[m], 0, wxALIGN_CENTER_HORIZONTAL);
        // The degree sign is not ASCII, so the text is decoded explicitly as UTF-8 and not by the
        // current locale.
        const wxString labels[2] = {wxString::FromUTF8("Over T°:"), "RMS prot:"};
        for (int k = 0; k < 2; ++k) {
            m_statusLabel[k] = Label(labels[k]);
            // "n.a." stands only until RefreshStatus writes the real state. That method also sets
            // the colours of this field, which is why it is not made through Label.
            m_statusValue[k] =
                NewLabel(this, wxID_ANY, "n.a.", ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD), wxALIGN_CENTRE_HORIZONTAL);
            meterColumn->Add(m_statusLabel[k], 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, k == 0 ? 6 : 5);
            meterColumn->Add(m_statusValue[k], 0, wxALIGN_CENTER_HORIZONTAL);
        }
        grid->Add(meterColumn, 0, wxALIGN_TOP | wxALIGN_CENTER_HORIZONTAL);
    }
    m_inLimiter = new inLimiter(this, wxID_ANY, &in.comp, m_node, access, wxDefaultPosition, wxDefaultSize, kBlockStyle);
    m_inLimiter->ReadAfter(wxGetTranslation("Input"));
    grid->Add(m_inLimiter, 0, wxALIGN_TOP);
    column->Add(grid, 0);
    return column;
}

// Builds the column of one output: level, meter and limiter under their headings. Index 0 is the
// low output and the other index the high one.
wxSizer* LsLevelPage::OutputSection(int k) {
    CVornoutputch& out = m_data->outputs[k];
    const int32_t access = m_data->GetAccessLevel();
    auto* column = new wxBoxSizer(wxVERTICAL);
    const wxString title = k == 0 ? "Output Low" : "Output High";
    Caption(column, title, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 6);
    auto* grid = new wxFlexGridSizer(2, 3, 4, 8);
    for (const char* caption : {"Level", "Meter", "Limiter"}) Caption(grid, caption, wxALIGN_CENTER_HORIZONTAL);
    m_outLevel[k] = new outputLevelCtrlPanel(this, wxID_ANY, &out.level, m_node, access, wxDefaultPosition,
                                             wxDefaultSize, kBlockStyle);
    m_outLevel[k]->ReadAfter(wxGetTranslation(title));
    grid->Add(m_outLevel[k], 0, wxALIGN_TOP);
    m_outMeter[k] = new zwxOutVumBar16(this, wxID_ANY, &out.meter, wxDefaultPosition, wxSize(60, 230), kMeterStyle,
                                       "dBr");
    auto* meterColumn = new wxBoxSizer(wxVERTICAL);
    meterColumn->Add(m_outMeter[k], 0, wxALIGN_CENTER_HORIZONTAL);
    // Only the first output gets a crossover-frequency panel, so the page holds a single m_filter.
    // The traits choose the cell it edits and its window id.
    if (k == 0) {
        CXovEq* cell = &out.xover.cells[m_traits.filter->cell];
        if (m_traits.subwoofer)
            m_filter = new VornLPFilterPanel(this, m_traits.filter->windowId, cell, m_node, access, wxDefaultPosition,
                                             wxDefaultSize, wxNO_BORDER);
        else
            m_filter = new VornHPFilterPanel(this, m_traits.filter->windowId, cell, m_node, access, wxDefaultPosition,
                                             wxDefaultSize, wxNO_BORDER);
        meterColumn->AddSpacer(5);
        meterColumn->Add(m_filter, 0, wxALIGN_CENTER_HORIZONTAL);
    }
    grid->Add(meterColumn, 0, wxALIGN_TOP | wxALIGN_CENTER_HORIZONTAL);
    m_outLimiter[k] = new outLimiter(this, wxID_ANY, &out.comp, m_node, access, wxDefaultPosition, wxDefaultSize,
                                     kBlockStyle);
    m_outLimiter[k]->ReadAfter(wxGetTranslation(title));
    grid->Add(m_outLimiter[k], 0, wxALIGN_TOP);
    column->Add(grid, 0);
    return column;
}

// Shows, hides and enables the controls by the user's rights, then hides what the device type
// lacks. It reads m_data without a check, so the page must have been built with data. The filter
// panel is not gated here, since it applies its rights itself on each refresh.
void LsLevelPage::ApplyAccessRights(const COptions& options, int32_t access) {
    // A caption goes in together with its control, so both appear and vanish as one. The enabled
    // state is left alone while a window is hidden, and null entries are skipped.
    auto gate = [&](std::initializer_list<wxWindow*> windows, const CGlobalInfo& info) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, options, access, &info);
        for (wxWindow* w : windows) {
            if (!w) continue;
            w->Show(shown);
            if (shown) w->Enable(editable);
        }
    };
    gate({m_inLevel}, m_data->inputs[0].level.global);
    gate({m_inLimiter}, m_data->inputs[0].comp.global);
    gate({m_delay[0], m_delayCaption[0]}, m_data->inputs[0].delay.global);
    for (int k = 0; k < m_traits.outputs; ++k) {
        const CVornoutputch& out = m_data->outputs[k];
        gate({m_outLevel[k]}, out.level.global);
        gate({m_outLimiter[k]}, out.comp.global);
        gate({m_delay[k + 1], m_delayCaption[k + 1]}, out.delay.global);
    }

    const LevelHiding h = LevelHidingOf(m_traits, m_data->GetType());
    if (h.filterHidden && m_filter) {
        m_filter->Disable();
        m_filter->Hide();
    }
    for (int k = 0; k < 2; ++k) {
        m_statusLabel[k]->Show(h.statusShown);
        m_statusValue[k]->Show(h.statusShown);
    }
    // Nothing here brings the second meter back, so this is one-way. The first caption loses its
    // "L", having no "R" beside it any more. Both arrays are used unchecked, which requires a page
    // built with two input meters.
    if (h.secondMeterHidden) {
        m_inMeter[1]->Hide();
        m_inMeterCaption[1]->Hide();
        m_inMeterCaption[0]->SetLabel(wxGetTranslation("Meter"));
    }
    // Show and Hide do not move the neighbours; the sizers must run again to close or open the
    // gaps.
    Layout();
}

// Drops refreshes for other nodes, with -1 standing in for a missing node, and reloads just the
// controls that LevelRefreshSlots lists for the address. Slots of the second output may be listed
// only for pages that have one, since those pointers are not checked.
void LsLevelPage::UpdateParameter(int32_t nodeId, int32_t channel, int32_t block, int32_t reg) {
    if (!m_data || !graphcore::ForThisNode(nodeId, m_node ? m_node->GetId() : -1)) return;
    for (LevelSlot slot : LevelRefreshSlots(m_traits, channel, block, reg)) {
        switch (slot) {
            case LevelSlot::InLevel: m_inLevel->UpdateControls(); break;
            case LevelSlot::InLimiter: m_inLimiter->UpdateControls(); break;
            case LevelSlot::InDelay: m_delay[0]->UpdateControls(); break;
            case LevelSlot::OutLevel1: m_outLevel[0]->UpdateControls(); break;
            case LevelSlot::OutLimiter1: m_outLimiter[0]->UpdateControls(); break;
            case LevelSlot::OutDelay1: m_delay[1]->UpdateControls(); break;
            case LevelSlot::Filter: m_filter->UpdateParameter(); break;
            case LevelSlot::OutLevel2: m_outLevel[1]->UpdateControls(); break;
            case LevelSlot::OutLimiter2: m_outLimiter[1]->UpdateControls(); break;
            case LevelSlot::OutDelay2: m_delay[2]->UpdateControls(); break;
            case LevelSlot::Status: RefreshStatus(); break;
        }
    }
}

// Writes both protection states. An alarm is shown red on black; otherwise the page's colours are
// set explicitly, because the label would keep its alarm colours after the alarm has ended.
void LsLevelPage::RefreshStatus() {
    const int32_t values[2] = {m_data->config.Value(CVornconfig::kOverload),
                               m_data->config.Value(CVornconfig::kAvgProtection)};
    const char* alarms[2] = {"OVERLOAD", "RMS PROT."};
    for (int k = 0; k < 2; ++k) {
        const lscore::AlarmText s = StatusOf(values[k], alarms[k]);
        wxStaticText* v = m_statusValue[k];
        v->SetLabel(wxGetTranslation(s.text));
        v->SetForegroundColour(s.alarm ? *wxRED : GetForegroundColour());
        v->SetBackgroundColour(s.alarm ? *wxBLACK : GetBackgroundColour());
        v->Refresh();
    }
    // The new text may be wider or narrower than the old one, for example "OVERLOAD" after "n.a.",
    // so the centred labels are placed again.
    Layout();
}

// A virtual device is left out, so its meters keep what they show. The null checks let one list
// serve pages with one or two input meters and outputs.
void LsLevelPage::RefreshMeters() {
    if (!m_data || m_data->IsVirtual()) return;
    for (zwxVumBar* meter : {m_inMeter[0], m_inMeter[1], m_outMeter[0], m_outMeter[1]})
        if (meter) meter->UpdateFromSource();
    for (LimiterPanelBase* limiter : {m_inLimiter, m_outLimiter[0], m_outLimiter[1]})
        if (limiter) limiter->RefreshMeter();
}

// The page has a single event type, so the keyword is what tells the listener which block was
// edited. ProcessWindowEvent runs the handlers before it returns.
void LsLevelPage::Announce(const char* keyword) {
    wxCommandEvent ev(m_event, GetId());
    ev.SetEventObject(this);
    ev.SetString(keyword);
    ProcessWindowEvent(ev);
}

void LsLevelPage::ApplyColours() {
    const wxColour back = EditBackground(), fore = EditForeground();
    SetBackgroundColour(back);
    SetForegroundColour(fore);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(back);
        child->SetForegroundColour(fore);
        child->Refresh();
    }
    m_headers.Recolour(fore);
    // The loop above has just painted over the alarm colours as well, so the status fields must be
    // refreshed after it. They exist only if the page was built with data.
    if (m_data) RefreshStatus();
    Refresh(true);
}

void LsLevelPage::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    const wxSize client = GetClientSize();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(ShadeColour(back), 4));
    // The inset of 2 keeps the 4-wide pen inside the window: a client area of 400 by 300 gives a
    // rectangle of 396 by 296 starting at (2, 2).
    dc.DrawRoundedRectangle(2, 2, client.x - 4, client.y - 4, 3);
    if (m_inputColumn) {
        // The line follows the laid-out input column: a column at x = 12 that is 300 wide, with an
        // offset of 10, puts it at x = 322.
        const int x = m_inputColumn->GetPosition().x + m_inputColumn->GetSize().x + m_traits.separatorOffset;
        dc.SetPen(wxPen(ShadeColour(back), 1));
        dc.DrawLine(x, 2, x, client.y - 2);
    }
    // Drawn last, since clearing the background would wipe the headings out.
    m_headers.Paint(dc);
}

wxIMPLEMENT_DYNAMIC_CLASS(Vornsatlevelpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(Vornsublevelpanel, wxPanel);
// Fixes the traits table and event of the satellite page; the subwoofer page does the same with
// its own pair. No window is created until Build runs from the longer constructor.
Vornsatlevelpanel::Vornsatlevelpanel() : LsLevelPage(kSatLevelPage, EVT_VORNSAT_LEVEL_CHANGED) {}
Vornsatlevelpanel::Vornsatlevelpanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : Vornsatlevelpanel() {
    Build(parent, node, data, id, pos, size, style);
}
Vornsublevelpanel::Vornsublevelpanel() : LsLevelPage(kSubLevelPage, EVT_VORNSUB_LEVEL_CHANGED) {}
Vornsublevelpanel::Vornsublevelpanel(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : Vornsublevelpanel() {
    Build(parent, node, data, id, pos, size, style);
}
