// SPDX-License-Identifier: MIT
#include "panels/level_panels.h"

#include "widgets/access.h"

#include <cmath>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/blocks/access.h"
#include "model/blocks/simpleblocks.h"
#include "panels/core/ganging.h"
#include "panels/core/panel_env.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"

// Runs six level panels from one LevelStrip class, each set up by its own constant record of ids,
// step ranges, dB converters and event rules. Build makes the controls from that record and then
// takes the limits from the level block. Edits arrive in Commit, Step or OnFader, which clamp a
// step and hand it to Store; Store writes through Write and shows the result, while OnToggle
// handles mute and polarity. In the other direction UpdateControls copies the block into the
// controls. The shared state is the step in m_values, not the dB text, and without a block the
// handlers do nothing.
wxDEFINE_EVENT(EVT_INPUT_LEVEL_SMALL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_INPUT_LEVEL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_OUTPUT_LEVEL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_OUTPUT_LEVEL_LITTLE_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_TQ_LITTLE_OUTPUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_LITTLE_OUTPUT_CHANGED, wxCommandEvent);

using panelcore::Range;

// One adjustable value of a strip. The pointer to member lets the same code read and write
// different CLevel parameters. Values are held as integer steps; toDb and fromDb must be a
// matching pair, since one makes the shown text and the other reads typed text back.
struct LevelValueTraits {
    CBaseData CLevel::*param;
    // The whole step range of the control. It also serves as the limit until a block supplies its
    // own minimum and maximum.
    Range full;
    int32_t start;
    double (*toDb)(int32_t);
    int32_t (*fromDb)(double);
    wxWindowID field, spin;
    const char* label;
    bool labelByAccess;  // false: only the section flags show or hide the label
};

// Own: the own block. Ganged: every ganged processor channel, an event per written channel.
// Pair: both channels of a joined amplifier pair with an event each, else the own block and one
// event with its index; the mute joins the pair only when bridged.
enum class LevelWriter { Own, Ganged, Pair };

// The fixed description of one kind of strip. LevelStrip keeps only a reference to it, so a record
// has to outlive its strips, as the constants below do.
struct LevelStripTraits {
    const wxEventTypeTag<wxCommandEvent>* event;
    // At most 2, the size of both the values array here and m_values in the strip.
    int valueCount;
    LevelValueTraits values[2];
    int faderValue;  // the value on the fader, -1 without fader
    wxWindowID fader;
    int faderWidth;
    bool throttled;
    // Build copies exactly 13 entries from here when there is a fader; without one it is not read
    // and may be null.
    const char* const* scale;
    int fieldWidth;
    wxWindowID mute, polarity;
    bool analogGain;     // shows parameter 0 as a text
    LevelWriter writer;
    bool eventEvery;     // every change sends the event; otherwise mute only (and the ganged writes)
    bool updateAtBuild;
    bool sections;       // the section flags apply
    bool muteByChannel;  // the mute's event carries the strip's own channel index
};

namespace {

// Thirteen labels make twelve gaps. Spread evenly over the input's 0 to 180 steps, a gap is 15
// steps, so the zero label, ten gaps up, falls on step 150, the start value.
const char* const kInputScale[13] = {"-30", "-27", "-24", "-21", "-18", "-15", "-12",
                                     "- 9", "- 6", "- 3", "  0", "+ 3", "+ 6"};
// The same count over 0 to 60 steps gives 5 steps a gap, which puts the zero label, six gaps up,
// on the start step 30.
const char* const kTrimScale[13] = {"-6", "-5", "-4", "-3", "-2", "-1", " 0", "+1", "+2", "+3", "+4", "+5", "+6"};

const LevelValueTraits InputLevel(wxWindowID field, wxWindowID spin) {
    return {&CLevel::level, {0, 180}, 150, panelcore::LevelDbFromIndex, panelcore::DbToStepsFromMinus30,
            field, spin, "In Level:", true};
}
// On outputs CLevel::level holds the trim, while the level itself is in CLevel::gain. On inputs
// CLevel::level is the level, so the parameter cannot be told from its member name alone.
const LevelValueTraits OutputTrim(wxWindowID field, wxWindowID spin, const char* label, bool byAccess) {
    return {&CLevel::level, {0, 60}, 30, panelcore::StepsToDbFromMinus6, panelcore::DbToStepsFromMinus6,
            field, spin, label, byAccess};
}
// Shares its converters and start step with the input level, but its range runs on to 225 where
// the input's ends at 180.
const LevelValueTraits OutputLevel(wxWindowID field, wxWindowID spin, const char* label = "Out Level:") {
    return {&CLevel::gain, {0, 225}, 150, panelcore::LevelDbFromIndex, panelcore::DbToStepsFromMinus30,
            field, spin, label, true};
}

// The ganged writer already sends an event for each written channel, so eventEvery stays false;
// setting it would add a further event with index 0 after every edit.
const LevelStripTraits kInputSmall{&EVT_INPUT_LEVEL_SMALL_CHANGED, 1, {InputLevel(10144, 10145), {}}, 0, 10143, 60,
                                   true, kInputScale, 58, 10146, 10147, false, LevelWriter::Ganged, false, true, false,
                                   false};
// Writes only its own block and has eventEvery off, so of its controls only the mute sends an
// event. It is also the one record that is not updated at build: it keeps the start step 150 until
// UpdateControls or SetLevelBlock is called.
const LevelStripTraits kInputSpeaker{&EVT_INPUT_LEVEL_CHANGED, 1, {InputLevel(20808, 20809), {}}, 0, 20807, 70,
                                     false, kInputScale, 60, 20810, 20811, true, LevelWriter::Own, false, false, false,
                                     false};
// The fader and the first field both work on value 0, the trim; the level has a field only.
const LevelStripTraits kOutput{&EVT_OUTPUT_LEVEL_CHANGED, 2,
                               {OutputTrim(20852, 20853, "Out Level Trim:", true), OutputLevel(20856, 20857)},
                               0, 20851, 70, false, kTrimScale, 60, 20854, 20855, false, LevelWriter::Own, true, true,
                               false, false};
// The one record that obeys the section flags. The trim's caption ignores the access rights, as
// the flags set its visibility afterwards in any case.
const LevelStripTraits kOutputLittle{&EVT_OUTPUT_LEVEL_LITTLE_CHANGED, 2,
                                     {OutputTrim(10296, 10297, "Out level Trim:", false), OutputLevel(10298, 10299)},
                                     -1, wxID_NONE, 0, false, nullptr, 60, 10302, 10303, false, LevelWriter::Own, true,
                                     true, true, false};
// The processors' compact output strip: level over trim, ganged over the outputs, an event per
// written output and one for each mute with the strip's own output.
const LevelStripTraits kTqLittleOutput{&EVT_TQ_LITTLE_OUTPUT_CHANGED, 2,
                                       {OutputLevel(10306, 10307, "Out Level"), OutputTrim(10308, 10309, "Out Trim", true)},
                                       -1, wxID_NONE, 0, false, nullptr, 58, 10310, 10311, false, LevelWriter::Ganged,
                                       false, true, false, true};
// The amplifiers' compact output strip: the processors' layout over the pair writer.
const LevelStripTraits kKabLittleOutput{&EVT_KAB_LITTLE_OUTPUT_CHANGED, 2,
                                        {OutputLevel(10491, 10492, "Out Level"), OutputTrim(10493, 10494, "Out Trim", true)},
                                        -1, wxID_NONE, 0, false, nullptr, 58, 10495, 10496, false, LevelWriter::Pair,
                                        false, true, false, true};

}  // namespace

// Gives the values usable limits and a start step before there is a block, so GetStep has a
// defined answer on a strip that was never built.
LevelStrip::LevelStrip(const LevelStripTraits& traits) : m_traits(traits) {
    for (int v = 0; v < traits.valueCount; ++v) {
        m_values[v].param = traits.values[v].full;
        m_values[v].step = traits.values[v].start;
    }
}

// Creates the controls top to bottom and returns false if the panel window cannot be created,
// leaving the strip without controls. A null block is accepted: the controls appear, the full
// ranges stay in force and edits are ignored until SetLevelBlock supplies a block.
bool LevelStrip::Build(wxWindow* parent, wxWindowID id, CLevel* block, CDeviceNode* node, int32_t access,
                       int32_t flags, const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_block = block;
    m_flags = flags;
    if (!CreatePanel(parent, id, pos, size, style)) return false;
    const LevelStripTraits& t = m_traits;
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (t.faderValue >= 0) {
        const LevelValueTraits& fv = t.values[t.faderValue];
        m_fader = AddLevelFader(t.fader, wxSize(t.faderWidth, 300), t.throttled, float(fv.full.max), float(fv.start),
                                std::vector<wxString>(t.scale, t.scale + 13));
        Bind(wxEVT_SLIDER, &LevelStrip::OnFader, this, t.fader);
        // Apart from the field beside it, which sets the same level.
        wxString name = fv.label;
        // EndsWith cuts the colon off in place, so "In Level:" becomes "In Level" and the fader is
        // named "In Level Fader". A label without a colon would stay as it is.
        name.EndsWith(":", &name);
        zwxaccess::Name(m_fader, name + " Fader");
        // Read in the dB its field shows, not in steps.
        zwxaccess::Value(m_fader, [this, &fv] {
            native::AccessValue a;
            a.value = fv.toDb(int32_t(m_fader->GetValue()));
            a.minimum = fv.toDb(int32_t(m_fader->GetMin()));
            a.maximum = fv.toDb(int32_t(m_fader->GetMax()));
            a.text = panelcore::LevelText(a.value);
            return a;
        });
        column->Add(m_fader, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 4);
    }
    for (int v = 0; v < t.valueCount; ++v) {
        Value& val = m_values[v];
        // The index v is captured by value, as the callbacks run after the loop has ended. They
        // look the value up in m_values through it, so commits, redraws and spin steps share one
        // state.
        val.field = AddField(t.values[v].field, t.values[v].spin, wxSize(t.fieldWidth, 20), wxTE_RIGHT, 18,
                             {[this, v](bool enter) { Commit(v, enter); }, [this, v] { ShowValue(v); },
                              [this, v](int d) { Step(v, d); }});
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(val.field->text, 0, wxALIGN_CENTRE_VERTICAL);
        // The captions are drawn by the strip and come and go with their fields.
        val.label = Captions().Add(column, t.values[v].label, Fore(), wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
        zwxaccess::Name(val.field->text, t.values[v].label);
        zwxaccess::Range(val.field->text, t.values[v].toDb(t.values[v].full.min), t.values[v].toDb(t.values[v].full.max));
        column->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 2);
    }
    if (t.analogGain) {
        // The gain has a caption and a reading but no control. The "0dB" is a placeholder that
        // UpdateControls replaces with the block's value.
        m_gainLabel = Captions().Add(column, "Analog Gain:", Fore(), wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
        m_gainValue = Captions().Add(column, "0dB", Fore(), wxALIGN_CENTRE_HORIZONTAL | wxTOP, 2);
    }
    m_muteButton = AddMuteToggle(t.mute);
    m_polButton = AddPolarityToggle(t.polarity);
    column->Add(m_muteButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 6);
    column->Add(m_polButton, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, 4);
    // Both buttons go to one handler, which tells them apart by id.
    Bind(wxEVT_BUTTON, &LevelStrip::OnToggle, this, t.mute);
    Bind(wxEVT_BUTTON, &LevelStrip::OnToggle, this, t.polarity);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 4);
    SetSizer(outer);
    Captions().PaintWithOwner();
    if (t.updateAtBuild) UpdateControls();
    // Comes before the size hints, so controls hidden by the rights or the section flags take no
    // room in the computed size.
    ApplyAccessRights(PanelEnv().Options(), access);
    GetSizer()->SetSizeHints(this);
    if (parent) CentreOnParent();
    // The parameter's own limits apply from here on.
    for (int v = 0; block && v < t.valueCount; ++v) {
        const CGlobalInfo& g = (block->*t.values[v].param).global;
        m_values[v].param = Range{g.min, g.max};
    }
    return true;
}

// Makes the text from the stored step, never from what was typed. Calling it therefore also
// discards an edit that was not accepted.
void LevelStrip::ShowValue(int v) {
    ShowText(*m_values[v].field, panelcore::LevelText(m_traits.values[v].toDb(m_values[v].step)));
}

// Takes the block's values over as they are, without clamping, and sends nothing to the device.
// The four arguments are ignored. The controls must exist already, so with a block set it may run
// only after Build.
void LevelStrip::UpdateControls(int32_t, int32_t, int32_t, int32_t) {
    if (!m_block) return;
    for (int v = 0; v < m_traits.valueCount; ++v) {
        m_values[v].step = (m_block->*m_traits.values[v].param).value;
        ShowValue(v);
        if (v == m_traits.faderValue) m_fader->SetValue(float(m_values[v].step));
    }
    if (m_gainValue)
        Captions().SetText(m_gainValue, panelcore::LevelText(panelcore::LevelDbFromIndex(m_block->gain.value)));
    // Only the value 1 counts as on; any other number in the parameter shows the button as off.
    m_mute = m_block->mute.value == 1;
    m_polarity = m_block->pol.value == 1;
    ShowToggle(m_muteButton, m_mute, false);
    ShowToggle(m_polButton, m_polarity, true);
    ShowPendingWrites();
    Layout();
}

// Covers the parameters the strip can write. The analog gain is left out, since the strip only
// displays it.
void LevelStrip::ShowPendingWrites() {
    if (!m_block) return;
    for (int v = 0; v < m_traits.valueCount; ++v) ShowPending(m_values[v].field, m_block->*m_traits.values[v].param);
    ShowPending(m_muteButton, m_block->mute);
    ShowPending(m_polButton, m_block->pol);
}

// Sets visibility in two passes, first by access rights, then by section flags. The order matters
// because the second pass calls Show outright and so has the last word. The arguments are unnamed
// and unused; the gain check reads m_access and the current options instead.
void LevelStrip::ApplyAccessRights(const COptions&, int32_t) {
    if (!m_block) return;
    for (int v = 0; v < m_traits.valueCount; ++v) {
        const Value& val = m_values[v];
        // The fader and the field edit one parameter, so they get the same right. Values without a
        // fader pass a null in its place.
        ApplyAccess((m_block->*m_traits.values[v].param).global,
                    {v == m_traits.faderValue ? m_fader : nullptr, val.field->text});
        // IsShown reports the field's own state, not that of its parents, so the caption is set
        // correctly even while the panel itself is hidden.
        if (m_traits.values[v].labelByAccess) val.label->Show(val.field->text->IsShown());
    }
    if (m_gainLabel) {
        bool shown = false, editable = false;
        GetControlAccess(shown, editable, PanelEnv().Options(), m_access, &m_block->gain.global);
        m_gainLabel->Show(shown);
        m_gainValue->Show(shown);
    }
    ApplyAccess(m_block->mute.global, {m_muteButton});
    ApplyAccess(m_block->pol.global, {m_polButton});
    if (m_traits.sections) {
        for (int v = 0; v < m_traits.valueCount; ++v) {
            // Bit v belongs to value v. With flags 2, value 0 gives (2 >> 0) & 1 = 0 and is
            // hidden, while value 1 gives (2 >> 1) & 1 = 1 and is shown.
            const bool on = (m_flags >> v) & 1;
            m_values[v].field->text->Show(on);
            m_values[v].label->Show(on);
        }
    }
    Layout();
}

// Sends one parameter to one or more channels as the record's writer demands. Ganged and Pair
// report the written channels through the callback; Own sends no event, leaving that to
// AfterChange or OnToggle. It does not check m_block, so callers must.
void LevelStrip::Write(CBaseData CLevel::*param, int32_t value) {
    auto told = [this](int channel) { SendChange(*m_traits.event, channel); };
    switch (m_traits.writer) {
        case LevelWriter::Ganged: panelcore::WriteGangedLevel(m_node, *m_block, param, value, told); break;
        case LevelWriter::Pair: {
            const auto join = param == &CLevel::mute ? panelcore::PairJoin::BridgeOnly : panelcore::PairJoin::GangOrBridge;
            // A false result means no pair was written with events, so the strip reports its own
            // channel itself.
            if (!panelcore::WritePairLevel(m_node, *m_block, param, value, join, told)) told(OwnChannel());
            break;
        }
        case LevelWriter::Own: panelcore::StoreAndSend(m_node, (*m_block).*param, value); break;
    }
}

// Moves the strip to another block without rebuilding it. The limits are replaced too, because
// later edits are clamped against them and the new channel may have others. The device node is
// kept, so the block has to belong to the same node.
void LevelStrip::SetLevelBlock(CLevel* block) {
    if (!block) return;
    m_block = block;
    for (int v = 0; v < m_traits.valueCount; ++v) {
        const CGlobalInfo& g = (block->*m_traits.values[v].param).global;
        m_values[v].param = Range{g.min, g.max};
    }
    UpdateControls();
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

// Channel numbers from 128 up are outputs and are counted from 0 again: 130 gives 2, while an
// input's 3 stays 3. It reads m_block without a check.
int LevelStrip::OwnChannel() const {
    const int c = m_block->graph.channel;
    return c >= 128 ? c - 128 : c;
}

// Sends index 0 rather than a channel. Strips whose writer reports channels itself keep eventEvery
// off and pass through here silently.
void LevelStrip::AfterChange() {
    if (m_traits.eventEvery) SendChange(*m_traits.event, 0);
}

// The common end of typed, stepped and dragged changes; it expects a step that is already clamped.
// The step is stored before the write, so a listener told by Write's events finds GetStep up to
// date.
void LevelStrip::Store(int v, int32_t step) {
    m_values[v].step = step;
    Write(m_traits.values[v].param, step);
    if (v == m_traits.faderValue) {
        // Puts the fader on the accepted step, which moves it along with typed edits and pulls it
        // back when a drag went beyond the limit.
        m_fader->SetValue(float(step));
        m_fader->Refresh();
    }
    ShowValue(v);
}

// Enter and leaving the field are treated alike, so the flag is unused. Text that does not parse
// as a number, with or without "db", is replaced by the last value and nothing is written.
void LevelStrip::Commit(int v, bool) {
    if (!m_block) return;
    const LevelValueTraits& t = m_traits.values[v];
    double x = 0;
    if (panelcore::ParseTyped(m_values[v].field->text->GetValue(), {"db"}, x))
        Store(v, panelcore::ClampToLimit(t.fromDb(x), t.full, m_values[v].param, PanelEnv().Options()));
    else
        ShowValue(v);
    AfterChange();
}

// Counts from the stored step, not from the text in the field: at step 150 a direction of 1 asks
// for 151. The clamp then applies the full range, the parameter's limits and the options.
void LevelStrip::Step(int v, int direction) {
    if (!m_block) return;
    const LevelValueTraits& t = m_traits.values[v];
    Store(v, panelcore::ClampToLimit(m_values[v].step + direction, t.full, m_values[v].param, PanelEnv().Options()));
    AfterChange();
}

// The fader moves in fractions but only whole steps are stored. A position of 150.9 is cut to 150,
// and Store then sets the fader to that step. It is bound only when there is a fader, so the value
// index is valid here.
void LevelStrip::OnFader(wxCommandEvent&) {
    if (!m_block) return;
    const int v = m_traits.faderValue;
    const int32_t raw = panelcore::StepFromDouble(std::trunc(m_fader->GetValue()), m_traits.values[v].full);
    Store(v, panelcore::ClampToLimit(raw, m_traits.values[v].full, m_values[v].param, PanelEnv().Options()));
    AfterChange();
}

void LevelStrip::OnToggle(wxCommandEvent& ev) {
    if (!m_block) return;
    if (ev.GetId() == m_traits.mute) {
        m_mute = !m_mute;
        // Mute is the exception to ganging: a Ganged strip stores it in its own block only,
        // whereas a Pair strip goes through Write, which may join the other channel. Polarity
        // below takes the normal path for every writer.
        if (m_traits.writer == LevelWriter::Pair) Write(&CLevel::mute, m_mute);
        else panelcore::StoreAndSend(m_node, m_block->mute, m_mute);
        ShowToggle(m_muteButton, m_mute, false);
        // Sent whatever eventEvery says, so listeners hear of a mute on every kind of strip.
        SendChange(*m_traits.event, m_traits.muteByChannel ? OwnChannel() : 0);
        return;
    }
    m_polarity = !m_polarity;
    Write(&CLevel::pol, m_polarity);
    ShowToggle(m_polButton, m_polarity, true);
    AfterChange();
}

// Supplies both constructors of a strip class. The default one, needed by wxWidgets' dynamic
// creation, makes no controls; the other builds at once. The flags value 3 sets both section bits,
// though the records used with this macro do not apply them.
#define ZENDAL_LEVEL_STRIP_IMPL(Name, traits)                                                                  \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                                 \
    Name::Name() : LevelStrip(traits) {}                                                                       \
    Name::Name(wxWindow* parent, wxWindowID id, CLevel* block, CDeviceNode* node, int32_t access,               \
               const wxPoint& pos, const wxSize& size, long style)                                             \
        : LevelStrip(traits) {                                                                                 \
        Build(parent, id, block, node, access, 3, pos, size, style);                                           \
    }

ZENDAL_LEVEL_STRIP_IMPL(inputLevelCtrlPanelSmall, kInputSmall)
ZENDAL_LEVEL_STRIP_IMPL(inputLevelCtrlPanel, kInputSpeaker)
ZENDAL_LEVEL_STRIP_IMPL(outputLevelCtrlPanel, kOutput)
ZENDAL_LEVEL_STRIP_IMPL(TqLittleOutputControlPanel, kTqLittleOutput)
ZENDAL_LEVEL_STRIP_IMPL(KabLittleOutputControlPanel, kKabLittleOutput)
#undef ZENDAL_LEVEL_STRIP_IMPL

wxIMPLEMENT_DYNAMIC_CLASS(outputLevelLittleCtrlPanel, wxPanel);
// Written out by hand because its full constructor takes section flags, which the macro fixes at
// 3.
outputLevelLittleCtrlPanel::outputLevelLittleCtrlPanel() : LevelStrip(kOutputLittle) {}
outputLevelLittleCtrlPanel::outputLevelLittleCtrlPanel(wxWindow* parent, wxWindowID id, CLevel* block,
                                                       CDeviceNode* node, int32_t access, int32_t flags,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : LevelStrip(kOutputLittle) {
    // The result is not passed on; a constructor cannot return it, and a failed creation leaves a
    // strip without controls.
    Build(parent, id, block, node, access, flags, pos, size, style);
}
