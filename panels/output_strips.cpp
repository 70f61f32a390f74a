// SPDX-License-Identifier: MIT
#include "panels/output_strips.h"

#include <cmath>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/blocks/access.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/meter.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/devicedata.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "panels/core/ganging.h"
#include "panels/core/panel_env.h"
#include "panels/core/stripcore.h"
#include "widgets/access.h"
#include "widgets/text_extents.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxcheckbox.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxmeter.h"

// Makes the channel strips of processor outputs, amplifier outputs and amplifier inputs from one
// class and three constant traits rows. Build creates the controls, then UpdateControls copies the
// blocks' values into the members and widgets and ends in ApplyAccessRights, which also does any
// layout due. An edit runs the other way: a handler or field callback stores the value through
// WriteLevel, or through the limiter core, which calls back into SendComp. Those writes may raise
// m_wroteGanged, the mark shared by the edit paths, and Finish turns it into one change event.
// Finish therefore has to come after the last write of an action.
wxDEFINE_EVENT(EVT_TQ_OUTPUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_OUTPUT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KAB_INPUT_CHANGED, wxCommandEvent);

using panelcore::LimField;
using panelcore::Range;

// Who gets a write and who hears of it.
enum class StripFamily {
    Processor,  // mask ganging; one event after a ganged write, and every mute
    AmpOutput,  // the pair rule, the mute only when bridged; an event after every write
    AmpInput,   // the pair rule for every control; an event only when the pair was written, and every mute
};

// The rows below fill this record by position, so a field added or moved here must be added or
// moved in all three. A strip keeps a reference to its row, which therefore has to outlive it; the
// rows are namespace constants for that reason.
struct OutputStripTraits {
    // Held by address, so a row can be initialised without reading the event's type value; it is
    // dereferenced when an event is sent.
    const wxEventTypeTag<wxCommandEvent>* event;
    // A trimField of wxID_NONE is also the switch that makes Build draw the analog gain where the
    // trim field would stand.
    wxWindowID levelField, levelSpin, trimField, trimSpin, mute, polarity;
    wxWindowID limFields[panelcore::kLimFields][2];  // field and spin, in LimField order (trim unused)
    wxWindowID limiter, ratioField, ratioSpin;
    double thresholdBase;
    const char* const* scale;  // the fader's labels, bottom to top
    int scaleCount;
    StripFamily family;
    // What the fader edits: the output's gain, or the input's level (the input's gain is the
    // analog gain, shown only, where the outputs have their trim).
    panelcore::StripLevel faderLevel;
    // Has to name the parameter that matches faderLevel: this one chooses what is read, written
    // and checked for rights, while faderLevel chooses how its steps are clamped, parsed and
    // turned into text.
    CBaseData CLevel::*faderParam;
    const char* levelCaption;
    // Grid rows: the fader's span from row 1, the level caption, the second caption (trim or
    // analog gain) and the row under it.
    int faderSpan, levelCaptionRow, secondCaptionRow;
    // Handed to the limiter core in the constructor, before a block is bound.
    bool relativeThreshold;  // against the top of its parameter range
    int compLink;            // the compressor's sends: linked (1) or not (0)
    bool presetGated;        // gain, polarity and compressor need an open preset or expert mode
    bool inputMeter;
};

namespace {

// Upright, labels right, caption, outline, no border: as the meters of the edit pages.
constexpr long kMeterStyle = 0x207210;

// Sixteen labels three dB apart, 45 dB from bottom to top. Build copies scaleCount pointers from
// the array, so the count in a traits row must follow a change here.
const char* const kTqScale[16] = {"-30", "-27", "-24", "-21", "-18", "-15", "-12", "- 9",
                                  "- 6", "- 3", "  0", "+ 3", "+ 6", "+ 9", "+12", "+15"};

// The same steps as above but ending at +6, so 13 labels over 36 dB.
const char* const kInputScale[13] = {"-30", "-27", "-24", "-21", "-18", "-15", "-12",
                                     "- 9", "- 6", "- 3", "  0", "+ 3", "+ 6"};

// Rows with these numbers: the fader spans rows 1 to 6, the level caption and field take 7 and 8,
// the trim caption and field 9 and 10, and the toggles start at 11.
const OutputStripTraits kTqOutput{&EVT_TQ_OUTPUT_CHANGED,
                                  10096, 10097, 10098, 10099, 10100, 10106,
                                  {{10107, 10108}, {wxID_NONE, wxID_NONE}, {10109, 10110}, {10111, 10112}},
                                  10113, 10114, 10115,
                                  panelcore::kStripThresholdBase, kTqScale, 16, StripFamily::Processor,
                                  panelcore::StripLevel::Gain, &CLevel::gain, "Out level", 6, 7, 9,
                                  false, 1, true, false};
// Laid out as the processor row; it differs in its ids, the family, the relative threshold and the
// unlinked compressor sends.
const OutputStripTraits kKabOutput{&EVT_KAB_OUTPUT_CHANGED,
                                   10475, 10476, 10477, 10478, 10479, 10480,
                                   {{10481, 10482}, {wxID_NONE, wxID_NONE}, {10483, 10484}, {10485, 10486}},
                                   10487, 10488, 10489,
                                   panelcore::kStripThresholdBase, kTqScale, 16, StripFamily::AmpOutput,
                                   panelcore::StripLevel::Gain, &CLevel::gain, "Out level", 6, 7, 9,
                                   true, 0, true, false};
// The fader spans only rows 1 to 4, so the level caption and field move up to 5 and 6, and the
// analog gain's caption and value stand in 8 and 9. Without preset gating the access rights alone
// decide what can be edited.
const OutputStripTraits kKabInput{&EVT_KAB_INPUT_CHANGED,
                                  10549, 10550, wxID_NONE, wxID_NONE, 10553, 10554,
                                  {{10555, 10556}, {wxID_NONE, wxID_NONE}, {10557, 10558}, {10559, 10560}},
                                  10561, 10562, 10563,
                                  panelcore::kStripThresholdBase, kInputScale, 13, StripFamily::AmpInput,
                                  panelcore::StripLevel::InputLevel, &CLevel::level, "In level", 4, 5, 8,
                                  false, 1, false, true};

// Which of the block's parameters a limiter write names.
CBaseData CComp::*MemberOf(CComp& block, const CBaseData& param) {
    // Compares addresses, not values: two parameters that hold the same number must not be taken
    // for each other.
    for (CBaseData CComp::*m : {&CComp::attack, &CComp::release, &CComp::ratio, &CComp::maxThreshold,
                                &CComp::threshold, &CComp::limiter})
        if (&(block.*m) == &param) return m;
    // Null tells SendComp that the parameter is not one of these six and has to be sent without
    // ganging.
    return nullptr;
}

}  // namespace

// The core keeps a callback that captures this strip, so what the core writes passes through
// SendComp and gets the family's ganging. m_traits is declared before m_core and is thus set by
// the time the callback can be used.
OutputStrip::OutputStrip(const OutputStripTraits& traits)
    : m_traits(traits),
      m_core([this](CBaseData& p, int32_t v) { SendComp(p, v); }, panelcore::LimiterStart{200, 14, true}) {
    m_core.SetThresholdBase(traits.thresholdBase);
    m_core.SetThresholdRelative(traits.relativeThreshold);
}

// Makes a real child window, owned by the strip as its parent. Only the source text uses it; the
// other captions are drawn into spacer cells.
wxStaticText* OutputStrip::Caption(const wxString& text, long style) {
    auto* t = new wxStaticText(this, wxID_STATIC, wxGetTranslation(text), wxDefaultPosition, wxDefaultSize, style);
    t->SetForegroundColour(Fore());
    m_texts.push_back(t);
    return t;
}

// Any of the blocks may be null. Without a level block the controls are still made, but
// UpdateControls returns at once and they keep their starting state. The result is false only if
// the panel itself cannot be created, and then no control exists.
bool OutputStrip::Build(wxWindow* parent, wxWindowID id, CLevel* level, CComp* comp, CRouting* routing, CVum* meter,
                        CDeviceNode* node, int32_t access, const wxPoint& pos, const wxSize& size, long style) {
    Keep(node, access);
    m_block = level;
    m_comp = comp;
    m_routing = routing;
    m_meter = meter;
    const OutputStripTraits& t = m_traits;
    // Without a block the ranges given in the class stay, 0 to 225 and 0 to 60. The trim range
    // comes from the level parameter, which is what the trim field edits on outputs.
    if (level) {
        const CBaseData& fader = level->*t.faderParam;
        m_levelParam = {fader.global.min, fader.global.max};
        m_trimParam = {level->level.global.min, level->level.global.max};
    }
    m_core.Bind(comp);
    if (!CreatePanel(parent, id, pos, size, style)) return false;

    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 19));
    // Takes a wxObject so that windows and sizers share one helper. Whatever is not a window is
    // cast to a sizer unchecked, so nothing else may be passed.
    auto at = [&](wxObject* item, int row, int col, int rows = 1, int cols = 1, int flags = wxALIGN_CENTRE_HORIZONTAL) {
        if (auto* w = dynamic_cast<wxWindow*>(item))
            grid->Add(w, wxGBPosition(row, col), wxGBSpan(rows, cols), flags | wxALL, 2);
        else
            grid->Add(static_cast<wxSizer*>(item), wxGBPosition(row, col), wxGBSpan(rows, cols), flags | wxALL, 2);
    };
    auto pair = [](Field* f) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(f->text, 0, wxALIGN_CENTRE_VERTICAL);
        return row;
    };
    // The captions that never change are drawn by the strip, each in a cell of its text's size.
    auto drawn = [&](const char* text, int row, int col, int cols = 1, int flags = wxALIGN_CENTRE_HORIZONTAL) {
        // The label is measured after translation, since the spacer added below reserves just that
        // much room. The returned cell is the handle for later text and visibility changes, and it
        // belongs to the grid, so the members that keep it are not to delete it.
        const wxString label = wxGetTranslation(text);
        const wxSize extent = Captions().Extent(label);
        wxSizerItem* cell = grid->Add(extent.x, extent.y, wxGBPosition(row, col), wxGBSpan(1, cols), flags | wxALL, 2);
        Captions().Track(cell, label, Fore());
        return cell;
    };
    m_faderCaption = drawn("Level", 0, 0);
    drawn("Meter", 0, 1, 2);
    drawn("Lim.", 0, 3);
    // The top of the fader comes from the quantity's full scale, not from the block's own range;
    // OnFader applies the block's range afterwards, through ClampStripLevel.
    m_fader = AddLevelFader(wxID_ANY, wxSize(52, 270), false, float(panelcore::StripLevelFull(t.faderLevel).max),
                            150.0f, std::vector<wxString>(t.scale, t.scale + t.scaleCount));
    Bind(wxEVT_SLIDER, &OutputStrip::OnFader, this, m_fader->GetId());
    zwxaccess::Name(m_fader, "Level");
    // Read in the dB its text shows, not in steps.
    zwxaccess::Value(m_fader, [this, level = t.faderLevel] {
        // The value, minimum and maximum are all read back from the text of their step, so the
        // three share the unit that the text shows.
        native::AccessValue a;
        a.text = panelcore::StripLevelText(level, int32_t(m_fader->GetValue()));
        a.value = zwxaccess::ShownNumber(a.text);
        a.minimum = zwxaccess::ShownNumber(panelcore::StripLevelText(level, int32_t(m_fader->GetMin())));
        a.maximum = zwxaccess::ShownNumber(panelcore::StripLevelText(level, int32_t(m_fader->GetMax())));
        return a;
    });
    at(m_fader, 1, 0, t.faderSpan, 1);
    if (t.inputMeter)
        m_outMeter = new zwxInVumBar16(this, wxID_ANY, meter, wxDefaultPosition, wxSize(40, 230), kMeterStyle, "dBr");
    else
        m_outMeter = new zwxOutVumBar16(this, wxID_ANY, meter, wxDefaultPosition, wxSize(40, 230), kMeterStyle, "dBr");
    at(m_outMeter, 1, 1, 1, 2);
    // The meter is a member of the compressor block, so its address may be formed only when there
    // is a block.
    m_reductMeter = new zwxVumReduct16(this, wxID_ANY, comp ? &comp->meter : nullptr, wxDefaultPosition,
                                       wxSize(40, 230), kMeterStyle, "dB");
    at(m_reductMeter, 1, 3);
    // Drawn: the theme decodes a native box's check mark picture at each new look of one.
    m_limiter = new zwxCheckBox(this, t.limiter, wxGetTranslation("Limit"));
    m_limiter->SetForegroundColour(Fore());
    // Stands until UpdateControls loads the block's state, which does not happen without a level
    // block.
    m_limiter->SetValue(true);
    // Bound on the strip by id: the box's command event travels up to its parent window.
    Bind(wxEVT_CHECKBOX, &OutputStrip::OnLimiter, this, t.limiter);
    at(m_limiter, 2, 3);

    const wxSize fieldSize(58, 20);
    const long fieldStyle = wxTE_RIGHT;
    m_ratioCaption = drawn("Ratio:", 3, 3);
    // The text is read-only, so its commit callback has nothing to parse and just shows the ratio
    // again; the value changes by stepping alone.
    m_ratio = AddField(t.ratioField, t.ratioSpin, wxSize(52, 20), fieldStyle | wxTE_READONLY, 18,
                       {[this](bool) { ShowRatio(); }, [this] { ShowRatio(); },
                        [this](int d) {
                            if (m_core.StepRatio(d)) ShowRatio();
                            Finish();
                        }});
    at(pair(m_ratio), 4, 2, 1, 2, wxALIGN_RIGHT);
    ReadAs(m_ratio, "Ratio:", [] { return panelcore::kRatioRange; },
           [](int32_t step) { return panelcore::RatioText(step, false); });
    // These arrays are indexed by LimField, so the trim keeps an empty slot although the strip has
    // no such limiter field. Code that walks m_limFields must expect the null there.
    const char* limCaptions[panelcore::kLimFields] = {"Thresh:", nullptr, "Atk:", "Rel:"};
    const int limRows[panelcore::kLimFields] = {5, 0, 7, 9};
    for (int i = 0; i < panelcore::kLimFields; ++i) {
        const LimField f = LimField(i);
        if (f == LimField::Trim) continue;
        // A caption goes in the listed row and its field in the next: threshold in 5 and 6, attack
        // in 7 and 8, release in 9 and 10.
        m_limCaptions[i] = drawn(limCaptions[i], limRows[i], 3);
        m_limFields[i] = AddField(t.limFields[i][0], t.limFields[i][1], wxSize(f == LimField::Threshold ? 62 : 52, 20),
                                  fieldStyle, 18,
                                  {[this, f](bool) { CommitLim(f); }, [this, f] { ShowLim(f); },
                                   [this, f](int d) { StepLim(f, d); }});
        at(pair(m_limFields[i]), limRows[i] + 1, 2, 1, 2, wxALIGN_RIGHT);
        ReadAs(m_limFields[i], limCaptions[i], [this, f] { return m_core.ParamRange(f); },
               [this, f](int32_t step) { return m_core.Text(f, step); });
    }
    m_levelCaption = drawn(t.levelCaption, t.levelCaptionRow, 0);
    m_levelField = AddField(t.levelField, t.levelSpin, fieldSize, fieldStyle, 18,
                            {[this](bool) { CommitLevel(Level::Gain); }, [this] { ShowLevel(Level::Gain); },
                             [this](int d) {
                                 // The step is clamped with the range read from the block before
                                 // it is stored, because StoreLevel takes its argument as it is.
                                 StoreLevel(Level::Gain,
                                            panelcore::ClampStripLevel(m_traits.faderLevel, m_level + d, m_levelParam));
                                 Finish();
                             }});
    at(pair(m_levelField), t.levelCaptionRow + 1, 0, 1, 2, wxALIGN_LEFT);
    ReadAs(m_levelField, wxGetTranslation(t.levelCaption), [this] { return m_levelParam; },
           [level = t.faderLevel](int32_t step) { return panelcore::StripLevelText(level, step); });
    if (t.trimField != wxID_NONE) {
        m_trimCaption = drawn("Out Trim", t.secondCaptionRow, 0);
        m_trimField = AddField(t.trimField, t.trimSpin, fieldSize, fieldStyle, 18,
                               {[this](bool) { CommitLevel(Level::Trim); }, [this] { ShowLevel(Level::Trim); },
                                [this](int d) {
                                    StoreLevel(Level::Trim, panelcore::ClampStripLevel(panelcore::StripLevel::Trim,
                                                                                       m_trim + d, m_trimParam));
                                    Finish();
                                }});
        at(pair(m_trimField), t.secondCaptionRow + 1, 0, 1, 2, wxALIGN_LEFT);
        ReadAs(m_trimField, wxGetTranslation("Out Trim"), [this] { return m_trimParam; },
               [](int32_t step) { return panelcore::StripLevelText(panelcore::StripLevel::Trim, step); });
    } else {
        m_trimCaption = drawn("Analog Gain:", t.secondCaptionRow, 0, 2, wxALIGN_LEFT);
        // A placeholder: ShowLevel replaces it once UpdateControls has read the gain from a block.
        m_analogGain = drawn("0 dB", t.secondCaptionRow + 1, 0, 2, wxALIGN_LEFT);
    }
    m_muteButton = AddMuteToggle(t.mute);
    m_polButton = AddPolarityToggle(t.polarity);
    // Both buttons share one handler, which tells them apart by the mute's id.
    Bind(wxEVT_BUTTON, &OutputStrip::OnToggle, this, t.mute);
    Bind(wxEVT_BUTTON, &OutputStrip::OnToggle, this, t.polarity);
    at(m_muteButton, 11, 0, 1, 2, wxALIGN_LEFT);
    at(m_polButton, 12, 0, 1, 2, wxALIGN_LEFT);
    // Amplifier strips put the source beside its caption and use row 12 for the pair mode.
    // Processor strips put the source in row 12 instead, and their m_mode stays null, which
    // UpdateControls tests.
    if (t.family != StripFamily::Processor) {
        m_fromCaption = drawn("Input:", 11, 2);
        m_source = Caption("A");
        at(m_source, 11, 3, 1, 2);
        m_mode = drawn("Mode", 12, 2, 2);
    } else {
        m_fromCaption = drawn("From:", 11, 2, 2);
        m_source = Caption("A");
        at(m_source, 12, 2, 1, 2);
    }

    // A field never narrower than its widest text in the font on screen.
    const std::pair<Field*, const char*> widest[] = {
        {m_levelField, "-30.0 dB"}, {m_trimField, "-6.0 dB"}, {m_limFields[int(LimField::Threshold)], "+21.0 dB"},
        {m_limFields[int(LimField::Attack)], "100 ms"}, {m_limFields[int(LimField::Release)], "1.00 s"},
        {m_ratio, "limiter"}};
    for (const auto& [f, text] : widest) {
        // An input strip has no trim field.
        if (!f) continue;
        wxSize least = f->text->GetTextMinSize();
        // IncTo only enlarges. With a least width of 58, a text 50 wide asks for 72 and widens the
        // field, while one 30 wide asks for 52 and changes nothing. The height is passed back
        // unchanged.
        least.IncTo(wxSize(zwxtext::Extent(*f->text, text).x + 22, least.y));
        f->text->SetTextMinSize(least);
    }
    auto* across = new wxBoxSizer(wxHORIZONTAL);
    across->Add(grid, 0, wxALL, 2);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(across, 0);
    SetSizer(outer);
    Captions().PaintWithOwner();
    // Runs while m_fitted is still false, so the texts and rights are set without a layout for
    // them; the fitting below does that work once.
    UpdateControls(256, 256, 256, 256);
    // Fitting lays the grid out with the texts and rights shown.
    GetSizer()->SetSizeHints(this);
    m_fitted = true;
    // Changes noted so far are already covered by the fitting; left set, the mark would cause a
    // needless layout at the next refresh.
    m_relayout = false;
    return true;
}

// The number sent with the change event. Channels from 128 up are counted from 128, so 130 gives 2
// while 3 stays 3; a strip without a block gives 0.
int OutputStrip::OwnOutput() const {
    const int c = m_block ? m_block->graph.channel : 128;
    return c >= 128 ? c - 128 : c;
}

// ---- showing

void OutputStrip::ShowLevel(Level which) {
    // m_trim holds either the trim or the analog gain, depending on whether there is a trim field.
    // The same test here picks the matching text, so it must agree with the one in UpdateControls.
    if (which == Level::Gain)
        ShowText(*m_levelField, panelcore::StripLevelText(m_traits.faderLevel, m_level));
    else if (m_trimField)
        ShowText(*m_trimField, panelcore::StripLevelText(panelcore::StripLevel::Trim, m_trim));
    else
        SetCaption(m_analogGain, panelcore::AnalogGainText(m_trim));
}

wxString OutputStrip::DrawnText(const wxSizerItem* cell) { return Captions().TextOf(cell); }

void OutputStrip::SetCaption(wxSizerItem* cell, const wxString& text) {
    // Equal text returns early, as a raised mark would cost a layout. The mark alone moves
    // nothing: ApplyAccessRights has to run afterwards to act on it.
    if (DrawnText(cell) == text) return;
    Captions().SetText(cell, text);
    m_relayout = true;
}

void OutputStrip::SetCaption(wxStaticText* caption, const wxString& text) {
    if (caption->GetLabel() == text) return;
    caption->SetLabel(text);
    m_relayout = true;
}

void OutputStrip::ShowLim(LimField f) {
    if (Field* field = m_limFields[int(f)]) ShowText(*field, m_core.Text(f));
}

void OutputStrip::ShowRatio() {
    ShowText(*m_ratio, panelcore::RatioText(m_core.Ratio(), m_core.Limiter()));
    // While the limiter is on, the field is locked and its text is made for that state, so a
    // change of the limiter must be followed by a call of this method, as in OnLimiter and
    // UpdateControls.
    m_ratio->text->SetLocked(m_core.Limiter());
}

// Loads the members and controls from the blocks and sends nothing. Of the four arguments only the
// kind and the register matter, and only on a strip without a trim field.
void OutputStrip::UpdateControls(int32_t, int32_t, int32_t kind, int32_t reg) {
    if (!m_block) return;
    // The trim, or on an input the analog gain, which alone changes when the device reports a
    // gain of the level block.
    m_trim = m_trimField ? m_block->level.value : m_block->gain.value;
    ShowLevel(Level::Trim);
    // Leaves before the fader and the level field are touched, so a report of the gain alone does
    // not reset them.
    if (!m_trimField && panelcore::GainOnlyRefresh(kind, reg)) return;
    m_level = (m_block->*m_traits.faderParam).value;
    ShowLevel(Level::Gain);
    m_fader->SetValue(float(m_level));
    // Only a value of exactly 1 counts as on, here and for the polarity.
    m_mute = m_block->mute.value == 1;
    m_polarity = m_block->pol.value == 1;
    ShowToggle(m_muteButton, m_mute, false);
    ShowToggle(m_polButton, m_polarity, true);
    ShowPendingWrites();
    const bool amplifier = m_traits.family != StripFamily::Processor;
    if (!m_routing) SetCaption(m_source, wxString());
    else SetCaption(m_source, amplifier ? m_routing->GetSourceText() : panelcore::SourceText(m_routing->source.value));
    if (m_mode) {
        // Null without a node or when the device is of another family; the mode text is then made
        // for mode 0.
        auto* amp = dynamic_cast<CKabdspDeviceData*>(m_node ? m_node->GetData() : nullptr);
        // Channels 0 and 1 are pair 0. Higher channels, and a strip without routing, use pair 1.
        const int pair = m_routing && m_routing->graph.channel <= 1 ? 0 : 1;
        SetCaption(m_mode, panelcore::PairModeText(amp ? amp->GetPairMode(pair) : 0));
    }
    // Must precede the lines below, which show what the core holds and do not look at the block
    // themselves.
    m_core.Reload();
    for (LimField f : {LimField::Threshold, LimField::Attack, LimField::Release}) ShowLim(f);
    m_limiter->SetValue(m_core.Limiter());
    ShowRatio();
    // Comes last so that one layout covers both the captions changed above and the controls that
    // the rights show or hide.
    ApplyAccessRights(PanelEnv().Options(), m_access);
}

void OutputStrip::ShowPendingWrites() {
    if (!m_block) return;
    ShowPending(m_levelField, m_block->*m_traits.faderParam);
    if (m_trimField) ShowPending(m_trimField, m_block->level);
    ShowPending(m_muteButton, m_block->mute);
    ShowPending(m_polButton, m_block->pol);
}

void OutputStrip::UpdateMeters() {
    // With no device data, or a virtual device, the meters keep what they last showed.
    if (!m_node || !m_node->GetData() || m_node->GetData()->IsVirtual()) return;
    m_outMeter->UpdateFromSource();
    m_reductMeter->UpdateFromSource();
}

void OutputStrip::ApplyAccessRights(const COptions& options, int32_t access) {
    if (!m_block) return;
    auto rights = [&](const CGlobalInfo& info) {
        panelcore::GroupView v;
        GetControlAccess(v.shown, v.enabled, options, access, &info);
        return v;
    };
    const CDeviceData* data = m_node ? m_node->GetData() : nullptr;
    // Missing device data counts as no open preset, so a gated control then depends on the expert
    // mode.
    const bool open = data && IsEditablePresetKind(data->GetPresetType());
    const bool expert = IsFactoryLevelOrAbove(options);
    auto gated = [&](const CGlobalInfo& info) {
        const panelcore::GroupView r = rights(info);
        if (!m_traits.presetGated) return r;
        return panelcore::GatedGroup(r.shown, r.enabled, open, expert);
    };
    // A drawn caption is shown and hidden with its controls.
    auto apply = [this](panelcore::GroupView v, std::initializer_list<wxWindow*> controls,
                        std::initializer_list<wxSizerItem*> captions = {}) {
        // The shown states are compared before ShowAccess changes them; afterwards the difference
        // that calls for a layout would be gone.
        for (wxWindow* w : controls)
            if (w && w->IsShown() != v.shown) m_relayout = true;
        for (wxSizerItem* caption : captions)
            if (caption->IsShown() != v.shown) m_relayout = true;
        ShowAccess(v.shown, v.enabled, controls);
        for (wxSizerItem* caption : captions) caption->Show(v.shown);
    };
    if (m_trimField) {
        apply(rights(m_block->level.global), {m_trimField->text}, {m_trimCaption});
    } else {
        const panelcore::GroupView g = rights(m_block->gain.global);
        // Both items are drawn cells with no window, so only the shown half of the rights has an
        // effect.
        apply(g, {}, {m_trimCaption, m_analogGain});
    }
    apply(gated((m_block->*m_traits.faderParam).global), {m_fader, m_levelField->text},
          {m_faderCaption, m_levelCaption});
    apply(rights(m_block->mute.global), {m_muteButton});
    apply(gated(m_block->pol.global), {m_polButton});
    if (m_routing) apply(rights(m_routing->source.global), {m_source}, {m_fromCaption});
    if (m_comp) {
        // The threshold field takes its rights from maxThreshold. The null entry keeps the loop
        // away from the trim's empty field slot.
        const CBaseData* limParams[panelcore::kLimFields] = {&m_comp->maxThreshold, nullptr, &m_comp->attack,
                                                            &m_comp->release};
        for (int i = 0; i < panelcore::kLimFields; ++i)
            if (limParams[i])
                apply(gated(limParams[i]->global), {m_limFields[i]->text}, {m_limCaptions[i]});
        apply(gated(m_comp->ratio.global), {m_ratio->text}, {m_ratioCaption});
        apply(gated(m_comp->limiter.global), {m_limiter});
        // GTK greys a disabled box's text only in its own colour: the one given here would stay
        // bright and the box look editable.
        const wxColour fore = Fore(), back = Back();
        // The sum is made in int, so two bright channels do not wrap: 200 and 100 give 300, then
        // 150, although 300 would not fit a byte.
        auto half = [](unsigned char a, unsigned char b) { return static_cast<unsigned char>((a + b) / 2); };
        // Has to follow the apply call for the box, which sets the state tested here.
        // IsThisEnabled asks for the box's own state, whatever its parents are.
        m_limiter->SetForegroundColour(m_limiter->IsThisEnabled()
                                           ? fore
                                           : wxColour(half(fore.Red(), back.Red()), half(fore.Green(), back.Green()),
                                                      half(fore.Blue(), back.Blue())));
    }
    // Every layout of the strip's grid costs as much as its making: only when a cell changed.
    if (m_relayout && m_fitted) {
        m_relayout = false;
        Layout();
    }
    // Runs even without a layout: the drawn captions have no window of their own and appear or
    // vanish only when the strip repaints.
    Refresh();
}

// ---- edits

void OutputStrip::StoreLevel(Level which, int32_t step) {
    // Expects a step that is already clamped. The member, the block, the fader and the text are
    // brought into line here, but no event is sent; the caller does that through Finish.
    CBaseData CLevel::*param = which == Level::Gain ? m_traits.faderParam : &CLevel::level;
    (which == Level::Gain ? m_level : m_trim) = step;
    WriteLevel(param, step);
    if (which == Level::Gain) {
        m_fader->SetValue(float(step));
        m_fader->Refresh();
    }
    ShowLevel(which);
}

void OutputStrip::CommitLevel(Level which) {
    if (!m_block) return;
    const bool gain = which == Level::Gain;
    const panelcore::StripLevel q = gain ? m_traits.faderLevel : panelcore::StripLevel::Trim;
    int32_t raw = 0;
    // Typed text can lie outside the block's range even when it parses, so it is clamped before
    // storing. Text that does not parse writes nothing and is replaced by the current value.
    if (panelcore::ParseStripLevel(q, (gain ? *m_levelField : *m_trimField).text->GetValue(), raw)) {
        StoreLevel(which, panelcore::ClampStripLevel(q, raw, gain ? m_levelParam : m_trimParam));
    } else {
        ShowLevel(which);
    }
    if (gain) m_fader->SetValue(float(m_level));
    Finish();
}

void OutputStrip::CommitLim(LimField f) {
    // A text that does not read writes nothing; either way the field shows the value.
    m_core.Commit(f, m_limFields[int(f)]->text->GetValue());
    ShowLim(f);
    // Checked after either edit, since a new attack can leave the release too short just as a new
    // release can. It runs before Finish so that a corrected release shares the event of the edit
    // that caused it.
    if (f == LimField::Attack || f == LimField::Release) ReleaseFollowsAttack();
    Finish();
}

void OutputStrip::StepLim(LimField f, int direction) {
    m_core.Stepped(f, direction);
    ShowLim(f);
    if (f == LimField::Attack || f == LimField::Release) ReleaseFollowsAttack();
    Finish();
}

void OutputStrip::ReleaseFollowsAttack() {
    // The release field is rewritten only when the core reports that it changed the value.
    if (m_core.EnforceMinimumRelease()) ShowLim(LimField::Release);
}

void OutputStrip::Wrote(bool pairWritten) {
    // Only ever raises the mark: a second write of the same action that reaches no pair must not
    // cancel the event owed for the first.
    if (m_traits.family == StripFamily::AmpOutput || pairWritten) m_wroteGanged = true;
}

void OutputStrip::SendComp(CBaseData& param, int32_t value) {
    // The pair and gang writers take a member pointer, so the parameter can be named in other
    // blocks too; the core supplies only a reference into this strip's block.
    CBaseData CComp::*member = m_comp ? MemberOf(*m_comp, param) : nullptr;
    if (!member) {
        panelcore::StoreAndSend(m_node, param, value);
        return;
    }
    if (m_traits.family != StripFamily::Processor) {
        Wrote(panelcore::WritePairComp(m_node, *m_comp, member, value, m_traits.compLink, nullptr));
        return;
    }
    // However often the callback runs, it sets the same flag, so Finish still sends a single
    // event.
    panelcore::WriteGangedComp(m_node, *m_comp, member, value, [this](int) { m_wroteGanged = true; });
}

void OutputStrip::WriteLevel(CBaseData CLevel::*param, int32_t value) {
    const bool mute = param == &CLevel::mute;
    if (m_traits.family != StripFamily::Processor) {
        // An amplifier input's mute does not take this branch and joins its pair as the input's
        // other level controls do.
        const bool bridgeOnly = mute && m_traits.family == StripFamily::AmpOutput;
        Wrote(panelcore::WritePairLevel(m_node, *m_block, param, value,
                                        bridgeOnly ? panelcore::PairJoin::BridgeOnly : panelcore::PairJoin::GangOrBridge,
                                        nullptr));
        return;
    }
    // The mute stays on this one output, so m_wroteGanged is not raised here; OnToggle sends the
    // event itself.
    if (mute) {
        panelcore::StoreAndSend(m_node, m_block->mute, value);
        return;
    }
    panelcore::WriteGangedLevel(m_node, *m_block, param, value, [this](int) { m_wroteGanged = true; });
}

void OutputStrip::Finish() {
    if (!m_wroteGanged) return;
    // Cleared before the send, so that an edit made by a handler of the event starts with no mark
    // left over from this one.
    m_wroteGanged = false;
    SendChange(*m_traits.event, OwnOutput());
}

void OutputStrip::OnFader(wxCommandEvent&) {
    if (!m_block) return;
    const int32_t raw =
        panelcore::StepFromDouble(std::trunc(m_fader->GetValue()), panelcore::StripLevelFull(m_traits.faderLevel));
    StoreLevel(Level::Gain, panelcore::ClampStripLevel(m_traits.faderLevel, raw, m_levelParam));
    Finish();
}

void OutputStrip::OnToggle(wxCommandEvent& ev) {
    if (!m_block) return;
    if (ev.GetId() == m_traits.mute) {
        // Every mute is told, once.
        m_mute = !m_mute;
        // The bool is written as 0 or 1, which is what UpdateControls tests for when it reads the
        // value back.
        WriteLevel(&CLevel::mute, m_mute);
        ShowToggle(m_muteButton, m_mute, false);
        // The write may have raised the mark, and the event goes out below in any case; left set,
        // it would make the next Finish send another one.
        m_wroteGanged = false;
        SendChange(*m_traits.event, OwnOutput());
        return;
    }
    m_polarity = !m_polarity;
    WriteLevel(&CLevel::pol, m_polarity);
    ShowToggle(m_polButton, m_polarity, true);
    Finish();
}

void OutputStrip::OnLimiter(wxCommandEvent&) {
    // The core must have the new state first, since ShowRatio takes both the text and the lock
    // from it.
    m_core.SetLimiter(m_limiter->GetValue());
    ShowRatio();
    Finish();
}

// ---- names

#define ZENDAL_OUTPUT_STRIP_IMPL(Name, traits)                                                                   \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                                    \
    Name::Name() : OutputStrip(traits) {}                                                                        \
    Name::Name(wxWindow* parent, wxWindowID id, CLevel* level, CComp* comp, CRouting* routing, CVum* meter,      \
               CDeviceNode* node, int32_t access, const wxPoint& pos, const wxSize& size, long style)           \
        : OutputStrip(traits) {                                                                                  \
        Build(parent, id, level, comp, routing, meter, node, access, pos, size, style);                          \
    }

// The three classes differ only in name and traits row. Their default constructors, which
// wxWidgets' dynamic creation needs, leave the strip unbuilt; the long ones call Build.
ZENDAL_OUTPUT_STRIP_IMPL(TqOutputControlPanel, kTqOutput)
ZENDAL_OUTPUT_STRIP_IMPL(KabOutputControlPanel, kKabOutput)
ZENDAL_OUTPUT_STRIP_IMPL(KabInputControlPanel, kKabInput)
