// SPDX-License-Identifier: MIT
#include "panels/delay_panels.h"

#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "model/blocks/simpleblocks.h"
#include "model/node/devicenode.h"
#include "model/node/typerules.h"
#include "panels/core/ganging.h"
#include "panels/core/panel_env.h"
#include "panels/rowlook.h"
#include "widgets/access.h"

// Builds and runs the delay panels: one base class does the work, and a constant DelayPanelTraits
// sets each panel's layout, writer and event. Build creates the controls before it loads values or
// applies rights, since both steps use them. A typed value or a spin step is bounded by the
// block's limits, kept in m_step, written through Write and announced by an event. Choosing a unit
// writes the unit first and then reloads the display from the block, which therefore has to hold
// the new value by then.
wxDEFINE_EVENT(EVT_DELAY_SMALL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_DELAY_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_DELAY_SMALL_CHANGED, wxCommandEvent);

// Own: the own block and one event per change. Ganged: every ganged processor channel, an
// event per written channel. Pair: both channels of a joined amplifier pair with an event each,
// else the own block without event.
enum class DelayWriter { Own, Ganged, Pair };

// A panel keeps a reference to its traits, not a copy, so an instance must outlive the panels
// using it; the constants below have static storage.
struct DelayPanelTraits {
    wxWindowID field, spin, unit;
    wxSize fieldSize, unitSize;
    long fieldStyle;
    // Held in m_step until UpdateControls loads the block's value. With updateAtBuild off, a panel
    // keeps it after Build.
    int32_t startStep;
    DelayWriter writer;
    bool updateAtBuild;  // shows the block's values as soon as it is built
    bool small;          // one column; otherwise a grid with a unit label and an outline
    const wxEventTypeTag<wxCommandEvent>* event;
    wxString (*label)(int32_t channel);
};

namespace {

wxString SmallLabel(int32_t c) {
    // Channel 2 reads "In C Delay"; in the output branch channel 130 reads "Out 3 Delay".
    if (c >= 0 && c <= 3) return wxString("In ") + wxUniChar('A' + c) + " Delay";
    if (c >= 128 && c <= 133) return wxString::Format("Out %d Delay", c - 127);
    return wxString();
}

wxString KabLabel(int32_t c) {
    if (c >= 0 && c <= 3) return "In Delay";
    if (c >= 128 && c <= 133) return "Out Delay";
    return wxString();
}

wxString SpeakerLabel(int32_t c) {
    if (c == 0 || c == 1) return "In Delay:";
    if (c == 128) return "Out Low Delay:";
    if (c == 129) return "Out High Delay:";
    // Other channels still get a caption here, where the two small panels' functions return an
    // empty one.
    return "Delay:";
}

const DelayPanelTraits kSmall{10055, 10060, 10061, wxSize(100, 19), wxSize(110, 19), wxSUNKEN_BORDER,
                              0, DelayWriter::Ganged, true, true, &EVT_DELAY_SMALL_CHANGED,
                              &SmallLabel};
const DelayPanelTraits kKabSmall{10564, 10565, 10566, wxSize(100, 19), wxSize(110, 19), wxSUNKEN_BORDER,
                                 0, DelayWriter::Pair, true, true, &EVT_KAB_DELAY_SMALL_CHANGED,
                                 &KabLabel};
const DelayPanelTraits kSpeaker{20251, 20252, 20253, wxSize(120, 19), wxSize(136, 19), wxSUNKEN_BORDER,
                                120, DelayWriter::Own, false, false, &EVT_DELAY_CHANGED,
                                &SpeakerLabel};

panelcore::Range LimitsOf(const CBaseData& p) { return {p.global.min, p.global.max}; }

}  // namespace

DelayPanelBase::DelayPanelBase(const DelayPanelTraits& traits) : m_traits(traits), m_step(traits.startStep) {}

// Returns false only when the panel window cannot be created. A null block leaves the default full
// ranges and an empty caption, and Commit, Step and OnUnit then do nothing.
bool DelayPanelBase::Build(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node, int32_t access,
                           const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_block = block;
    m_math.sampleRate = SampleRateOfType(node ? node->GetType() : -1);
    if (block) {
        m_param = LimitsOf(block->delay);
        m_unitParam = LimitsOf(block->delayUnit);
    }
    // The list offers the units of this UnitList, so a list position is not itself a unit: UnitAt
    // and Position translate between the two.
    m_units = panelcore::UnitListFor(m_unitParam);
    if (!CreatePanel(parent, id, pos, size, style)) return false;

    const DelayPanelTraits& t = m_traits;
    m_field = AddField(t.field, t.spin, t.fieldSize, t.fieldStyle, t.fieldSize.y,
                       {[this](bool enter) { Commit(enter); }, [this] { ShowDelay(); }, [this](int d) { Step(d); }});
    wxArrayString unitNames;
    for (int i = 0; i < m_units.count; ++i) unitNames.Add(panelcore::DelayUnitName(m_units.UnitAt(i)));
    m_unitList = rowlook::AddReadOnlyCombo(this, t.unit, wxSize(t.unitSize.x, -1), unitNames);
    m_unitList->Bind(wxEVT_COMBOBOX, &DelayPanelBase::OnUnit, this);
    // Read by the caption above or beside the field, without its colon.
    wxString caption = LabelText();
    if (caption.EndsWith(":")) caption.RemoveLast();
    if (caption.empty()) caption = "Delay";
    ReadBy(caption);
    // The range in the unit shown.
    zwxaccess::Value(m_field->text, [this] {
        native::AccessValue v;
        v.text = Math().Format(m_step, m_unit);
        v.value = zwxaccess::ShownNumber(v.text);
        v.minimum = zwxaccess::ShownNumber(Math().Format(m_param.min, m_unit));
        v.maximum = zwxaccess::ShownNumber(Math().Format(m_param.max, m_unit));
        return v;
    });

    // The captions are drawn by the panel and come and go with their controls.
    auto* value = new wxBoxSizer(wxHORIZONTAL);
    value->Add(m_field->text, 1, wxALIGN_CENTRE_VERTICAL);
    if (t.small) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        m_label = Captions().Add(column, LabelText(), Fore(), wxEXPAND | wxALL, 2, 0, true);
        column->Add(value, 0, wxEXPAND);
        column->Add(m_unitList, 0, wxEXPAND);
        column->Add(5, 5);
        SetSizer(column);
    } else {
        auto* grid = new wxFlexGridSizer(2, 2, 4, 6);
        // At least 70 wide, never narrower than its text.
        m_label = Captions().Add(grid, LabelText(), Fore(), wxALIGN_CENTRE_VERTICAL, 0, 70);
        grid->Add(value, 0, wxEXPAND);
        m_unitLabel = Captions().Add(grid, "Delay Unit:", Fore(), wxALIGN_CENTRE_VERTICAL);
        grid->Add(m_unitList, 0, wxEXPAND);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        outer->Add(grid, 0, wxALL, 5);
        SetSizer(outer);
    }
    // wxAutoBufferedPaintDC, used in OnPaint, requires this style; the background is then cleared
    // there.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &DelayPanelBase::OnPaint, this);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    // Needs m_unitList and m_field, so it cannot move ahead of their creation.
    if (t.updateAtBuild) UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), access);
    return true;
}

void DelayPanelBase::ReadBy(const wxString& caption) {
    zwxaccess::Name(m_field->text, caption);
    zwxaccess::Name(m_unitList, caption + " Unit");
}

wxString DelayPanelBase::LabelText() const { return m_block ? m_traits.label(m_block->graph.channel) : wxString(); }

// Returns a copy with the block's present temperature filled in; m_math itself keeps the sample
// rate set in Build.
panelcore::DelayMath DelayPanelBase::Math() const {
    panelcore::DelayMath m = m_math;
    if (m_block) m.temperature = m_block->temp.value;  // a change made elsewhere counts at once
    return m;
}

// The four arguments are ignored: each call reloads both unit and delay from the block.
void DelayPanelBase::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    if (!m_block) return;
    // The unit has to be set before ShowDelay, which formats the step in it.
    m_unit = m_block->delayUnit.value;
    m_unitList->SetSelection(m_units.Position(m_unit));
    m_step = m_block->delay.value;
    ShowDelay();
    ShowPendingWrites();
}

void DelayPanelBase::ShowPendingWrites() {
    if (m_block) ShowPending(m_field, m_block->delay);
}

void DelayPanelBase::ShowDelay() { ShowText(*m_field, Math().Format(m_step, m_unit)); }

// Both arguments are ignored; the rights come from each parameter's own global record, so the
// delay and its unit can differ in what they allow.
void DelayPanelBase::ApplyAccessRights(const COptions&, int32_t) {
    if (!m_block) return;
    ApplyAccess(m_block->delay.global, {m_field->text});
    ApplyAccess(m_block->delayUnit.global, {m_unitList});
    // Captions are sizer items, not windows, so they are hidden by hand after ApplyAccess has
    // settled their controls. Layout then closes the gaps.
    m_label->Show(m_field->text->IsShown());
    // Small panels have no unit caption, so the pointer stays null there.
    if (m_unitLabel) m_unitLabel->Show(m_unitList->IsShown());
    Layout();
}

// The pointer to member names which parameter to write, so one path serves both delay and unit,
// and the ganged and pair writers can find the same parameter in another channel's block. Those
// two report through `told`; the own-block writer sends no event here and leaves that to Changed.
void DelayPanelBase::Write(CBaseData CDelay::*param, int32_t value) {
    auto told = [this](int channel) { SendChange(*m_traits.event, channel); };
    switch (m_traits.writer) {
        case DelayWriter::Ganged: panelcore::WriteGangedDelay(m_node, *m_block, param, value, told); break;
        case DelayWriter::Pair: panelcore::WritePairDelay(m_node, *m_block, param, value, told); break;
        case DelayWriter::Own: panelcore::StoreAndSend(m_node, (*m_block).*param, value); break;
    }
}

// Commit and Step call this even when nothing was written, so an Own panel's event does not prove
// that the value changed.
void DelayPanelBase::Changed() {
    if (m_traits.writer == DelayWriter::Own) SendChange(*m_traits.event, 0);
}

void DelayPanelBase::SetDelayBlock(CDelay* block) {
    if (!block) return;
    m_block = block;
    m_param = LimitsOf(block->delay);
    m_unitParam = LimitsOf(block->delayUnit);
    UpdateControls();
    // The new block's parameters carry their own rights, so controls hidden or disabled for the
    // former block must be settled again.
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

void DelayPanelBase::Commit(bool /*fromEnter*/) {
    if (!m_block) return;
    int32_t samples = 0;
    // The text is read in the unit shown. If it does not parse, m_step stays as it was and
    // ShowDelay puts the former value back; if it does, the field shows the clamped result.
    if (Math().Parse(m_field->text->GetValue(), m_unit, samples)) {
        m_step = panelcore::ClampTwice(samples, panelcore::kDelayFullRange, m_param, PanelEnv().Options());
        Write(&CDelay::delay, m_step);
    }
    ShowDelay();
    Changed();
}

void DelayPanelBase::Step(int direction) {
    if (!m_block) return;
    // Starts as the current step, so m_step keeps its value should StepDelay leave `stored` alone.
    int32_t stored = m_step;
    wxString text;
    const bool parsed = panelcore::StepDelay(Math(), m_unit, m_step, direction, m_param, PanelEnv().Options(), stored, text);
    m_step = stored;
    ShowText(*m_field, text);
    // The field and m_step take over the outcome either way, but only a true result reaches the
    // block and the device.
    if (parsed) Write(&CDelay::delay, m_step);
    Changed();
}

void DelayPanelBase::OnUnit(wxCommandEvent&) {
    if (!m_block || m_unitList->GetSelection() < 0) return;
    // ClampUnit may settle on another unit than the one picked; UpdateControls then moves the
    // selection to the unit the block holds.
    m_unit = panelcore::ClampUnit(m_units.UnitAt(m_unitList->GetSelection()), m_unitParam);
    Write(&CDelay::delayUnit, m_unit);
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_access);
    Changed();
}

void DelayPanelBase::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    Captions().Paint(dc);
    // The small panels have no outline, so painting ends with the captions.
    if (m_traits.small) return;
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(wxRect(GetClientSize()), 2);
}

wxIMPLEMENT_DYNAMIC_CLASS(DelaySmallPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(DelayPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(KabDelaySmallPanel, wxPanel);

// wxWidgets' dynamic creation needs a default constructor. It only sets the traits and start step;
// the controls come from Build, which the full constructor calls.
DelaySmallPanel::DelaySmallPanel() : DelayPanelBase(kSmall) {}
DelaySmallPanel::DelaySmallPanel(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node, int32_t access,
                                 const wxPoint& pos, const wxSize& size, long style)
    : DelayPanelBase(kSmall) {
    Build(parent, id, block, node, access, pos, size, style);
}

DelayPanel::DelayPanel() : DelayPanelBase(kSpeaker) {}
DelayPanel::DelayPanel(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node, int32_t access,
                       const wxPoint& pos, const wxSize& size, long style)
    : DelayPanelBase(kSpeaker) {
    Build(parent, id, block, node, access, pos, size, style);
}

KabDelaySmallPanel::KabDelaySmallPanel() : DelayPanelBase(kKabSmall) {}
KabDelaySmallPanel::KabDelaySmallPanel(wxWindow* parent, wxWindowID id, CDelay* block, CDeviceNode* node,
                                       int32_t access, const wxPoint& pos, const wxSize& size, long style)
    : DelayPanelBase(kKabSmall) {
    Build(parent, id, block, node, access, pos, size, style);
}
