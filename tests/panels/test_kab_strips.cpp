// SPDX-License-Identifier: MIT
// The amplifier rows of the shared strips on a templated WM6.2: the compact output strip, the
// small delay panel, the output and the input strip with the pair rule, their events and their
// rebinding.
#include <memory>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/core/stripcore.h"
#include "panels/output_strips.h"
#include "tests/panels/panel_fixture.h"
#include "widgets/zwxcheckbox.h"

namespace {

// Holds one amplifier node on a recording host. Each test builds a strip on blocks of the node's
// data, drives its controls, and compares the host's log of parameter writes and the events that
// reach the frame. The strips change the same blocks, so a value set by one step is the starting
// point of the next.
class KabStripTest : public PanelTest {
protected:
    // Declared before the node that keeps its address: members are destroyed in reverse order, so
    // the host outlives the node.
    nodefakes::FakeHost ampHost;
    std::unique_ptr<CDeviceNode> amp;
    // Points at the data that amp holds, so it is valid only while amp lives and is not deleted
    // here.
    CKabdspDeviceData* data = nullptr;

    void SetUp() override {
        PanelTest::SetUp();
        // The factory rows and the type table are filled before the node is made, so that they are
        // in place when its constructor runs.
        RegisterAmplifierNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        amp = std::make_unique<CDeviceNode>(&ampHost, false, 71, 5);
        amp->SetConnected(true);
        // The cast gives null when the node carries another kind of data. The fatal assertion then
        // ends SetUp, and GoogleTest skips the test body instead of running it on a null pointer.
        data = dynamic_cast<CKabdspDeviceData*>(amp->GetData());
        ASSERT_NE(data, nullptr);
        // Every test starts with both pairs in stereo and ungrouped. In SetPairGang the second
        // argument picks the side, 0 for inputs and 1 for outputs; in SetPairMode 0 is stereo and
        // 2 is bridged.
        for (int pair : {0, 1}) {
            data->SetPairMode(pair, 0);
            data->SetPairGang(pair, 0, 0);
            data->SetPairGang(pair, 1, 0);
        }
        // The event types are plain numbers in this list, so the tag is rebuilt to tell Bind which
        // event class the handler takes. The type is captured by value because the loop variable
        // is gone when the events arrive.
        for (wxEventType t : {wxEventType(EVT_KAB_LITTLE_OUTPUT_CHANGED), wxEventType(EVT_KAB_DELAY_SMALL_CHANGED),
                              wxEventType(EVT_KAB_OUTPUT_CHANGED), wxEventType(EVT_KAB_INPUT_CHANGED)})
            frame->Bind(wxEventTypeTag<wxCommandEvent>(t),
                        [this, t](wxCommandEvent& e) { events.push_back({t, e.GetInt()}); });
    }
    void TearDown() override {
        PanelTest::TearDown();
        // The registrations are static and would otherwise last into the next test, whose SetUp
        // makes them again.
        NodeFactory::ClearRegistrations();
    }

    std::vector<std::string>& writes() { return ampHost.comm.log.calls; }
    // Builds the log line the host keeps for one linked write, which ends in 1. Page, register and
    // size come from the parameter itself, so an expectation names a parameter and a value and
    // needs no address of its own.
    static std::string Wrote(const CBaseData& p, int32_t v) {
        return nodefakes::Fmt("WriteParameter 5 %d %d %d %d 1", p.vscp.page, p.vscp.reg, v, p.vscp.size);
    }
    // Keeps the order of arrival, so a comparison checks which channel was told first as well as
    // how many events came.
    std::vector<int> EventsOf(wxEventType t) const {
        std::vector<int> out;
        for (const Sent& s : events)
            if (s.type == t) out.push_back(s.channel);
        return out;
    }
};

// These ids must match the ones the strips give their controls, since the helpers find a control
// by its id alone.
constexpr int kGain = 10491, kTrim = 10493, kMute = 10495, kPol = 10496;
constexpr int kDelayField = 10564, kDelaySpin = 10565, kDelayUnit = 10566;

TEST_F(KabStripTest, CompactStripReadsTypedLevelsAndWritesThePairWhenGanged) {
    CLevel& out2 = data->outputs[1].level;
    auto* strip = new KabLittleOutputControlPanel(frame, wxID_ANY, &out2, amp.get(), 3);
    Pump();
    const wxEventType ev = EVT_KAB_LITTLE_OUTPUT_CHANGED;

    // Unganged: the own output alone and one event with its index.
    TypeEnter(strip, kGain, "+3 dB");
    // Gain steps are 0.2 dB with 0 dB at 150, so +3 dB is 150 + 3 * 5 = 165.
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(out2.gain, 165)});
    EXPECT_EQ(EventsOf(ev), std::vector<int>{1});
    EXPECT_EQ(Text(strip, kGain), "+3.0 dB");

    // Letters: nothing written, the value back.
    writes().clear();
    events.clear();
    TypeEnter(strip, kGain, "loud");
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Text(strip, kGain), "+3.0 dB");

    // Ganged outputs 1-2: gain on output 2 writes output 1 then 2.
    data->SetPairGang(0, 1, 1);
    writes().clear();
    TypeEnter(strip, kGain, "16");
    // 16 dB is above the range, so both outputs get the maximum of the parameter rather than a
    // refusal.
    const int32_t top = out2.gain.global.max;
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(data->outputs[0].level.gain, top), Wrote(out2.gain, top)}));
    EXPECT_EQ(EventsOf(ev), (std::vector<int>{0, 1}));

    // Mute with the gang alone: own output, two events with its index; bridged: both, 0, 1, own.
    writes().clear();
    events.clear();
    Click(strip, kMute);
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(out2.mute, 1)});
    EXPECT_EQ(EventsOf(ev), (std::vector<int>{1, 1}));
    data->SetPairMode(0, 2);
    writes().clear();
    events.clear();
    // The click before left the mute at 1, so this one writes 0, now to both outputs.
    Click(strip, kMute);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(data->outputs[0].level.mute, 0), Wrote(out2.mute, 0)}));
    EXPECT_EQ(EventsOf(ev), (std::vector<int>{0, 1, 1}));
}

TEST_F(KabStripTest, CompactStripRebindsToOutputThreeAndFollowsPairOne) {
    auto* strip = new KabLittleOutputControlPanel(frame, wxID_ANY, &data->outputs[0].level, amp.get(), 3);
    Pump();
    CLevel& out3 = data->outputs[2].level;
    // The new block gets its values before the rebind, so the texts below show that SetLevelBlock
    // refreshes the strip by itself.
    out3.level.value = 35;
    out3.pol.value = 1;
    strip->SetLevelBlock(&out3);
    // A null block is ignored: the strip keeps the one it had.
    strip->SetLevelBlock(nullptr);
    EXPECT_EQ(strip->GetBlock(), &out3);
    // The trim has its 0 dB at step 30, so 35 is 5 steps of 0.2 dB above it, +1.0 dB.
    EXPECT_EQ(Text(strip, kTrim), "+1.0 dB");
    EXPECT_TRUE(strip->IsInverted());

    // Outputs 3 and 4 form pair 1. Had the strip kept the pair of its first block, this gang would
    // not reach it and output 4 would not be written.
    data->SetPairGang(1, 1, 1);
    writes().clear();
    Click(strip, kPol);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(out3.pol, 0), Wrote(data->outputs[3].level.pol, 0)}));
    EXPECT_EQ(EventsOf(EVT_KAB_LITTLE_OUTPUT_CHANGED), (std::vector<int>{2, 3}));
    // Output 1, the block the strip was made on, must stay untouched after the rebind.
    EXPECT_EQ(data->outputs[0].level.pol.value, 0);
}

TEST_F(KabStripTest, SmallDelayShowsUnitsAtTheSpeedOfItsTemperatureAndWritesThePair) {
    CDelay& in1 = data->inputs[0].delay;
    // 480 samples at 48000 per second are 10 ms, and unit 1 shows milliseconds.
    in1.delay.value = 480;
    in1.delayUnit.value = 1;
    in1.temp.value = 50;
    auto* panel = new KabDelaySmallPanel(frame, wxID_ANY, &in1, amp.get(), 3);
    Pump();
    EXPECT_EQ(panel->LabelText(), "In Delay");
    EXPECT_EQ(panel->GetSampleRate(), 48000.0);
    EXPECT_EQ(Text(panel, kDelayField), "10.000 ms");

    // Metres: typed values read in the unit whatever suffix; a click moves 14 samples.
    in1.delayUnit.value = 3;
    panel->UpdateControls();
    // At this temperature sound travels 343.32 m/s, so 480 / 48000 * 343.32 = 3.43 m.
    EXPECT_EQ(Text(panel, kDelayField), "3.43 m");
    TypeEnter(panel, kDelayField, "1");
    // 1 m is 48000 / 343.32 = 139.8 samples, rounded to 140.
    EXPECT_EQ(panel->GetStep(), 140);
    TypeEnter(panel, kDelayField, "12 ms");
    const int32_t twelve = panel->GetStep();
    // The suffix is dropped and 12 is read as metres: 1677.7 samples, rounded to 1678. Read as 12
    // ms it would have been 576.
    EXPECT_EQ(twelve, int32_t(std::floor(12 * 48000 / 343.32 + 0.5)));
    writes().clear();
    Spin(panel, kDelaySpin, true);
    ASSERT_EQ(writes().size(), 1u);
    EXPECT_EQ(writes()[0], Wrote(in1.delay, panel->GetStep()));
    // 1678 + 14 = 1692 samples are 12.10 m, so one click is about 0.1 m.
    EXPECT_EQ(Text(panel, kDelayField), "12.10 m");

    // Beyond the hard range and the parameter's: the lower of the two.
    TypeEnter(panel, kDelayField, "1000");
    EXPECT_EQ(panel->GetStep(), std::min(57600, in1.delay.global.max));
    EXPECT_TRUE(events.empty()) << "a stereo pair without gang sends no event";

    // Bridged inputs 1-2: both blocks, events 0 then 1.
    data->SetPairMode(0, 2);
    writes().clear();
    in1.delayUnit.value = 0;
    panel->UpdateControls();
    // Unit 0 is microseconds: 10000 of them at 48000 samples per second are again 480 samples.
    TypeEnter(panel, kDelayField, "10000");
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(in1.delay, 480), Wrote(data->inputs[1].delay.delay, 480)}));
    EXPECT_EQ(EventsOf(EVT_KAB_DELAY_SMALL_CHANGED), (std::vector<int>{0, 1}));
    EXPECT_EQ(Text(panel, kDelayField), "10000.0 us");

    // Rebound to output 4 of a ganged second pair: "Out Delay", events 2 and 3.
    data->SetPairGang(1, 1, 1);
    CDelay& out4 = data->outputs[3].delay;
    panel->SetDelayBlock(&out4);
    EXPECT_EQ(panel->LabelText(), "Out Delay");
    events.clear();
    writes().clear();
    // The selection is set without an event, so the pick is sent by hand. The index in the list is
    // the value written as the unit.
    Child<zwxComboBox>(panel, kDelayUnit)->SetSelection(1);
    wxCommandEvent pick(wxEVT_COMBOBOX, kDelayUnit);
    Child<zwxComboBox>(panel, kDelayUnit)->GetEventHandler()->ProcessEvent(pick);
    // Only the unit is written; the delay itself stays as it was. The lower output of the pair
    // comes first although the panel sits on the upper one.
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(data->outputs[2].delay.delayUnit, 1), Wrote(out4.delayUnit, 1)}));
    EXPECT_EQ(EventsOf(EVT_KAB_DELAY_SMALL_CHANGED), (std::vector<int>{2, 3}));
}

// The ratio's text field has no name here and is used below by its number, 10488.
constexpr int kOutGain = 10475, kOutTrim = 10477, kOutMute = 10479, kOutPol = 10480, kThresh = 10481, kAttack = 10483,
              kRelease = 10485, kLimit = 10487, kRatioSpin = 10489;

TEST_F(KabStripTest, OutputStripWritesThePairButTheMuteOnlyWhenBridgedAndTellsEveryWrite) {
    CKabdspoutputch& o1 = data->outputs[0];
    CKabdspoutputch& o2 = data->outputs[1];
    // A limiter already on and the shortest release are a state that a refresh could be tempted to
    // correct. The strip has to show it without writing.
    o1.comp.limiter.value = 1;
    o1.comp.release.value = 0;
    auto* strip = new KabOutputControlPanel(frame, wxID_ANY, &o1.level, &o1.comp, &data->inputs[0].routing, &o1.meter,
                                            amp.get(), 3);
    Pump();
    const wxEventType ev = EVT_KAB_OUTPUT_CHANGED;
    EXPECT_TRUE(writes().empty()) << "a refresh with the limiter set writes nothing";
    EXPECT_EQ(Text(strip, 10488), "limiter");
    EXPECT_EQ(strip->ModeText(), "STEREO");

    // Stereo: own output, one event per write.
    TypeEnter(strip, kOutGain, " 3 DB");
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(o1.level.gain, 165)});
    EXPECT_EQ(EventsOf(ev).size(), 1u);
    TypeEnter(strip, kOutTrim, "1");
    EXPECT_EQ(Text(strip, kOutTrim), "+1.0 dB");
    EXPECT_EQ(EventsOf(ev).size(), 2u);
    events.clear();
    TypeEnter(strip, kOutGain, "abc");
    EXPECT_TRUE(events.empty());

    // Ganged, not bridged: gain, polarity and compressor on both; MUTE on output 1 alone.
    data->SetPairGang(0, 1, 1);
    writes().clear();
    Click(strip, kOutPol);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(o1.level.pol, 1), Wrote(o2.level.pol, 1)}));
    writes().clear();
    Click(strip, kOutMute);
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(o1.level.mute, 1)});
    writes().clear();
    TypeEnter(strip, kAttack, "20 ms");
    // The compressor writes of this strip end in 0 where Wrote expects 1, so they need a line of
    // their own.
    const auto unlinked = [](const CBaseData& p, int32_t v) {
        return nodefakes::Fmt("WriteParameter 5 %d %d %d %d 0", p.vscp.page, p.vscp.reg, v, p.vscp.size);
    };
    // 20 ms is attack step 19, as steps count from 1 ms. The release must be at least five times
    // the attack: 100 ms is step 9, counted from 0.01 s. Both outputs get the attack before either
    // gets the release.
    EXPECT_EQ(writes(), (std::vector<std::string>{unlinked(o1.comp.attack, 19), unlinked(o2.comp.attack, 19),
                                                  unlinked(o1.comp.release, 9), unlinked(o2.comp.release, 9)}));
    EXPECT_EQ(Text(strip, kRelease), "0.10 s");

    // Bridged: MUTE on both.
    data->SetPairMode(0, 2);
    writes().clear();
    events.clear();
    Click(strip, kOutMute);
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(o1.level.mute, 0), Wrote(o2.level.mute, 0)}));
    // Two writes but a single event: the strip tells the action, not each output it reached.
    EXPECT_EQ(EventsOf(ev).size(), 1u);

    // With the limiter on the ratio does not step; switching it off writes ratio 14.
    writes().clear();
    // The limiter is still on from the start of the test, and the ratio has no steps while it is.
    Spin(strip, kRatioSpin, true);
    EXPECT_TRUE(writes().empty());
    auto* limit = Child<zwxCheckBox>(strip, kLimit);
    // Setting the box sends nothing, so the click event is sent by hand afterwards; the strip must
    // find the box in its new state when it arrives.
    limit->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, kLimit);
    limit->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(o1.comp.ratio.value, 14);
    EXPECT_EQ(o2.comp.limiter.value, 0);
    // Ratio step 14 reads 20.0:1, and the field shows it again once the word limiter no longer
    // covers it.
    EXPECT_EQ(Text(strip, 10488), "20.0:1");
}

// GTK greys a disabled box's text only in its own colour: a Limit box the rights close shows its
// caption halfway to the strip's background, and in the strip's colour again once they open it.
TEST_F(KabStripTest, ALimitBoxTheRightsCloseLooksClosed) {
    // A user preset keeps the output's compressor group shown, so the box can be closed through
    // its own edit right without being hidden.
    data->SetPresetType(3);
    CKabdspoutputch& o1 = data->outputs[0];
    CKabdspinputch& i1 = data->inputs[0];
    o1.comp.limiter.global.level = 0;
    o1.comp.limiter.global.edit = 1;
    auto* out = new KabOutputControlPanel(frame, wxID_ANY, &o1.level, &o1.comp, &i1.routing, &o1.meter, amp.get(), 3);
    Pump();
    auto* limit = Child<zwxCheckBox>(out, kLimit);
    ASSERT_TRUE(limit->IsShown());
    ASSERT_TRUE(limit->IsThisEnabled());
    // The open colour is taken before the right changes, as it is the reference both for the blend
    // and for the way back.
    const wxColour open = limit->GetForegroundColour(), back = out->GetBackgroundColour();
    o1.comp.limiter.global.edit = 0;
    out->UpdateControls();
    ASSERT_TRUE(limit->IsShown());
    // IsThisEnabled looks at the box's own state and not at that of its parents.
    EXPECT_FALSE(limit->IsThisEnabled());
    const wxColour closed = limit->GetForegroundColour();
    EXPECT_NE(closed, open);
    // Each channel may differ by 1, which leaves room for either way of rounding the half.
    EXPECT_NEAR(closed.Red(), (open.Red() + back.Red()) / 2, 1);
    EXPECT_NEAR(closed.Green(), (open.Green() + back.Green()) / 2, 1);
    EXPECT_NEAR(closed.Blue(), (open.Blue() + back.Blue()) / 2, 1);
    o1.comp.limiter.global.edit = 1;
    out->UpdateControls();
    EXPECT_TRUE(limit->IsThisEnabled());
    // The colour has to come back exactly. If the blend started from the colour already blended,
    // it would drift towards the background with every refresh.
    EXPECT_EQ(limit->GetForegroundColour(), open);
}

TEST_F(KabStripTest, OutputThresholdReadsAgainstTheTopOfItsRange) {
    CKabdspoutputch& o3 = data->outputs[2];
    // The range is set before the strip is made. Its top, 104, is what reads as 0 dB, whatever
    // that number is.
    o3.comp.maxThreshold.global.min = 45;
    o3.comp.maxThreshold.global.max = 104;
    o3.comp.maxThreshold.value = 104;
    auto* strip = new KabOutputControlPanel(frame, wxID_ANY, &o3.level, &o3.comp, &data->inputs[2].routing, &o3.meter,
                                            amp.get(), 3);
    Pump();
    EXPECT_EQ(Text(strip, kThresh), "+0.0 dB");
    struct Case {
        const char* text;
        int32_t step;
        const char* shown;
    } cases[] = {{"-5", 79, "-5.0 dB"}, {"+2", 104, "+0.0 dB"}, {"-30", 45, "-11.8 dB"}};
    for (const Case& c : cases) {
        TypeEnter(strip, kThresh, c.text);
        EXPECT_EQ(o3.comp.maxThreshold.value, c.step) << c.text;
        EXPECT_EQ(Text(strip, kThresh), c.shown) << c.text;
    }
}

constexpr int kKabInLevel = 10549, kKabInLevelSpin = 10550, kKabInMute = 10553, kKabInThresh = 10555, kKabInAttack = 10557,
              kKabInRelease = 10559, kKabInLimit = 10561, kKabInRatio = 10562, kKabInRatioSpin = 10563;

// SetValue does not tell the strip, so the slide event follows it, with the fader as its source.
void MoveKabFader(zwxFader* fader, float value) {
    fader->SetValue(value);
    wxCommandEvent slide(wxEVT_SLIDER, fader->GetId());
    slide.SetEventObject(fader);
    fader->GetEventHandler()->ProcessEvent(slide);
}

TEST_F(KabStripTest, InputLevelReadsTypedTextsAndClampsToItsParameter) {
    CLevel& in1 = data->inputs[0].level;
    in1.level.value = 150;
    auto* strip = new KabInputControlPanel(frame, wxID_ANY, &in1, &data->inputs[0].comp, &data->inputs[0].routing,
                                           &data->inputs[0].meter, amp.get(), 3);
    Pump();
    EXPECT_EQ(Text(strip, kKabInLevel), "+0.0 dB");
    const int32_t top = in1.level.global.max, bottom = in1.level.global.min;
    // The table below counts on this top: +6 dB is 150 + 30 = 180 and must be reached without
    // clamping.
    ASSERT_EQ(top, 180) << "the templates keep the input level at +6 dB";
    struct Case {
        const char* text;
        int32_t step;  // -1: refused, the value stays
    } cases[] = {{"-30", 0},   {"-30dB", 0},  {" - 30 DB", 0}, {"+6", 180},   {"7", top},
                 {"-31", bottom}, {"1e300", top}, {"1e12", top},   {"-1e12", bottom}, {"loud", -1},
                 {"", -1},     {"db", -1},    {"inf", -1},     {"nan", -1}};
    // Carries the last accepted step from case to case, since a refused text must leave exactly
    // that value.
    int32_t held = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writes().clear();
        TypeEnter(strip, kKabInLevel, c.text);
        if (c.step < 0) {
            EXPECT_TRUE(writes().empty());
            EXPECT_EQ(in1.level.value, held);
        } else {
            held = c.step;
            // A value equal to the present one is written all the same: -30dB follows -30, and
            // both are step 0.
            EXPECT_EQ(writes(), std::vector<std::string>{Wrote(in1.level, c.step)});
        }
        // The strip's step, its text and its fader must agree after every text, refused or not.
        EXPECT_EQ(strip->LevelStep(), held);
        EXPECT_EQ(Text(strip, kKabInLevel), panelcore::StripLevelText(panelcore::StripLevel::InputLevel, held));
        EXPECT_EQ(strip->Fader()->GetValue(), float(held));
    }
    EXPECT_TRUE(events.empty()) << "a stereo pair without gang tells nobody";
}

TEST_F(KabStripTest, InputStripWritesThePairWhenGangedOrBridgedAndTellsOnlyThen) {
    CKabdspinputch& i1 = data->inputs[0];
    CKabdspinputch& i2 = data->inputs[1];
    auto* strip = new KabInputControlPanel(frame, wxID_ANY, &i1.level, &i1.comp, &i1.routing, &i1.meter, amp.get(), 3);
    Pump();
    const wxEventType ev = EVT_KAB_INPUT_CHANGED;

    // Stereo, no gang: the own input, no event.
    MoveKabFader(strip->Fader(), 120.7f);
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(i1.level.level, 120)});
    EXPECT_TRUE(EventsOf(ev).empty());

    // Gang, and bridge without gang: inputs 1 then 2, one event each action.
    for (const char* how : {"gang", "bridge"}) {
        SCOPED_TRACE(how);
        // Each round sets one of the two and clears the other, so that either alone is shown to
        // join the inputs.
        data->SetPairGang(0, 0, std::string(how) == "gang");
        data->SetPairMode(0, std::string(how) == "bridge" ? 2 : 0);
        writes().clear();
        events.clear();
        MoveKabFader(strip->Fader(), 90.0f);
        EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(i1.level.level, 90), Wrote(i2.level.level, 90)}));
        // One event with the strip's own index, although two inputs were written; the compact
        // output strip sends one for each output instead.
        EXPECT_EQ(EventsOf(ev), std::vector<int>{0});
        writes().clear();
        Click(strip, kKabInMute);
        EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(i1.level.mute, 1), Wrote(i2.level.mute, 1)}));
        // The second click takes the mute back to 0, so the next round can expect a 1 from its
        // first click again.
        Click(strip, kKabInMute);
        EXPECT_EQ(EventsOf(ev).size(), 3u);
        // The compressor goes linked to both.
        writes().clear();
        TypeEnter(strip, kKabInThresh, "-14");
        // Input thresholds count from -23 dB in steps of 0.2 dB: (-14 + 23) * 5 = 45.
        EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(i1.comp.maxThreshold, 45), Wrote(i2.comp.maxThreshold, 45)}));
    }

    // The output gang does not join the inputs; a mute is told all the same.
    data->SetPairMode(0, 0);
    data->SetPairGang(0, 0, 0);
    data->SetPairGang(0, 1, 1);
    writes().clear();
    events.clear();
    Spin(strip, kKabInLevelSpin, true);
    // The last round left the level at 90, so one arrow click gives 91, for input 1 alone.
    EXPECT_EQ(writes(), std::vector<std::string>{Wrote(i1.level.level, 91)});
    EXPECT_TRUE(EventsOf(ev).empty());
    Click(strip, kKabInMute);
    EXPECT_EQ(EventsOf(ev), std::vector<int>{0});

    // Inputs 3-4 follow pair 1's gang.
    CKabdspinputch& i4 = data->inputs[3];
    auto* fourth = new KabInputControlPanel(frame, wxID_ANY, &i4.level, &i4.comp, &i4.routing, &i4.meter, amp.get(), 3);
    Pump();
    data->SetPairGang(1, 0, 1);
    writes().clear();
    events.clear();
    TypeEnter(fourth, kKabInLevel, "0");
    // 0 dB is step 150, written to input 3 first although the strip belongs to input 4.
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(data->inputs[2].level.level, 150), Wrote(i4.level.level, 150)}));
    // The event carries the index of the strip's own input, 3, not that of the first input
    // written.
    EXPECT_EQ(EventsOf(ev), std::vector<int>{3});
}

TEST_F(KabStripTest, InputLimiterShowsItsThresholdFromMinus23AndHoldsTheRatio) {
    CKabdspinputch& i2 = data->inputs[1];
    i2.comp.maxThreshold.value = 45;
    i2.comp.limiter.value = 1;
    // Step 0 is an attack of 1 ms and a release of 0.01 s, so the new attack below has to pull the
    // release up.
    i2.comp.attack.value = 0;
    i2.comp.release.value = 0;
    auto* strip = new KabInputControlPanel(frame, wxID_ANY, &i2.level, &i2.comp, &i2.routing, &i2.meter, amp.get(), 3);
    Pump();
    EXPECT_TRUE(writes().empty()) << "a refresh with the limiter set writes nothing";
    EXPECT_EQ(Text(strip, kKabInThresh), "-14.0 dB");
    EXPECT_EQ(Text(strip, kKabInRatio), "limiter");
    EXPECT_EQ(strip->ModeText(), "STEREO");

    // Limiting: the ratio's arrows do nothing.
    Spin(strip, kKabInRatioSpin, false);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(Text(strip, kKabInRatio), "limiter");

    // Attack 10 ms over a 0.01 s release: the release follows to 0.05 s.
    TypeEnter(strip, kKabInAttack, "10 ms");
    EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(i2.comp.attack, 9), Wrote(i2.comp.release, 4)}));
    EXPECT_EQ(Text(strip, kKabInRelease), "0.05 s");

    // Off and on: ratio 14 written both times.
    for (bool on : {false, true}) {
        // The limiter starts on, so the round that switches it off comes first and each round is a
        // real change.
        writes().clear();
        auto* limit = Child<zwxCheckBox>(strip, kKabInLimit);
        limit->SetValue(on);
        // The event carries no checked state, so the strip has to read the box itself; otherwise
        // the round with on set could not write 1.
        wxCommandEvent click(wxEVT_CHECKBOX, kKabInLimit);
        limit->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(writes(), (std::vector<std::string>{Wrote(i2.comp.limiter, on), Wrote(i2.comp.ratio, 14)}));
        EXPECT_EQ(Text(strip, kKabInRatio), on ? "limiter" : "20.0:1");
    }
}

TEST_F(KabStripTest, InputRefreshOfALevelBlockGainTouchesOnlyTheAnalogGain) {
    CKabdspinputch& i1 = data->inputs[0];
    i1.level.gain.value = 61;
    i1.comp.attack.value = 0;
    auto* strip = new KabInputControlPanel(frame, wxID_ANY, &i1.level, &i1.comp, &i1.routing, &i1.meter, amp.get(), 3);
    Pump();
    EXPECT_EQ(strip->AnalogGainText(), " 0.0dB");

    // The device reports gain, level and attack at once.
    i1.level.gain.value = 16;
    i1.level.level.value = 100;
    i1.comp.attack.value = 29;
    // The third argument is the block and the fourth the register: 0, 0 is the gain of the level
    // block.
    strip->UpdateControls(256, 1, 0, 0);
    // Gain step 61 is 0 dB and each step is 0.2 dB, so 16 is (16 - 61) / 5 = -9.0 dB.
    EXPECT_EQ(strip->AnalogGainText(), "-9.0dB");
    EXPECT_EQ(Text(strip, kKabInLevel), "+0.0 dB") << "a level-block gain report leaves the level";
    EXPECT_EQ(Text(strip, kKabInAttack), "  1 ms");

    // The compressor's register 0 is its attack: the whole strip follows.
    strip->UpdateControls(256, 1, 6, 0);
    EXPECT_EQ(Text(strip, kKabInAttack), " 30 ms");
    EXPECT_EQ(Text(strip, kKabInLevel), "-10.0 dB");

    // A gain outside the device's table shows nothing.
    for (int32_t gain : {62, -1, 1000}) {
        // 62 is the first step past the highest valid one and -1 the first below the lowest, so
        // both edges are covered besides a value far outside.
        i1.level.gain.value = gain;
        strip->UpdateControls(256, 256, 256, 256);
        EXPECT_EQ(strip->AnalogGainText(), "") << gain;
    }
    EXPECT_TRUE(writes().empty());
}

TEST_F(KabStripTest, APresetNotOpenToEditingHidesTheOutputsGatedGroupsButNoneOfTheInputs) {
    data->SetPresetType(9);  // protected
    CKabdspoutputch& o1 = data->outputs[0];
    CKabdspinputch& i1 = data->inputs[0];
    auto* out = new KabOutputControlPanel(frame, wxID_ANY, &o1.level, &o1.comp, &i1.routing, &o1.meter, amp.get(), 3);
    auto* in = new KabInputControlPanel(frame, wxID_ANY, &i1.level, &i1.comp, &i1.routing, &i1.meter, amp.get(), 3);
    Pump();
    for (int id : {kOutGain, kOutPol, kThresh, kAttack, kRelease, kLimit, 10488})
        EXPECT_FALSE(Child<wxWindow>(out, id)->IsShown()) << id;
    EXPECT_FALSE(out->Fader()->IsShown());
    // Trim and mute do not belong to the gated groups and stay in use under a protected preset.
    for (int id : {kOutTrim, kOutMute}) EXPECT_TRUE(Child<wxWindow>(out, id)->IsShown()) << id;
    EXPECT_TRUE(out->SourceLabel()->IsShown());
    // The drawn captions go and come back with their controls.
    auto shownCaptions = [](OutputStrip* strip) {
        std::vector<std::string> shown;
        for (const DrawnCaptions::Caption& c : strip->FixedCaptions().Captions())
            if (c.cell->IsShown()) shown.push_back(c.text.ToStdString());
        return shown;
    };
    EXPECT_EQ(shownCaptions(out), (std::vector<std::string>{"Meter", "Lim.", "Out Trim", "Input:", "STEREO"}));
    for (int id : {kKabInLevel, kKabInMute, 10554, kKabInThresh, kKabInAttack, kKabInRelease, kKabInLimit, kKabInRatio})
        EXPECT_TRUE(Child<wxWindow>(in, id)->IsShown()) << id;
    EXPECT_TRUE(in->Fader()->IsShown());
    EXPECT_TRUE(in->AnalogGainShown());

    // A user preset opens the output's groups again.
    data->SetPresetType(3);
    // Setting the preset type changes only the data; the strip opens its groups at the next
    // refresh.
    out->UpdateControls();
    for (int id : {kOutGain, kOutPol, kThresh, kLimit}) EXPECT_TRUE(Child<wxWindow>(out, id)->IsShown()) << id;
    // Every caption must be back, not just those of the controls checked above.
    EXPECT_EQ(shownCaptions(out).size(), out->FixedCaptions().Captions().size());
}

// A strip refreshed into a state is laid out as one made in it: a caption's new text keeps its
// cell centred, controls the rights show again take their places.
TEST_F(KabStripTest, ARefreshedStripIsLaidOutAsOneMadeInItsState) {
    // The two functions change only the data. They take no captures, which lets them be stored as
    // plain function pointers.
    struct Case {
        const char* what;
        void (*before)(CKabdspDeviceData&);
        void (*after)(CKabdspDeviceData&);
    };
    const Case cases[] = {
        {"source text grows", [](CKabdspDeviceData& d) { d.inputs[0].routing.source.value = 0; },
         [](CKabdspDeviceData& d) { d.inputs[0].routing.source.value = 6; }},
        {"protected preset opened", [](CKabdspDeviceData& d) { d.SetPresetType(9); },
         [](CKabdspDeviceData& d) { d.SetPresetType(3); }},
        {"user preset protected", [](CKabdspDeviceData& d) { d.SetPresetType(3); },
         [](CKabdspDeviceData& d) { d.SetPresetType(9); }},
    };
    CKabdspoutputch& o1 = data->outputs[0];
    CKabdspinputch& i1 = data->inputs[0];
    auto make = [&] {
        return new KabOutputControlPanel(frame, wxID_ANY, &o1.level, &o1.comp, &i1.routing, &o1.meter, amp.get(), 3);
    };
    // Describes each child by class, visibility and rectangle, in the order of creation. Two
    // strips built by the same code can therefore be compared entry by entry.
    auto layout = [](const wxWindow* strip) {
        std::vector<std::string> rects;
        for (const wxWindow* c : strip->GetChildren()) {
            // A hidden control keeps wherever it last was.
            const wxRect r = c->IsShown() ? c->GetRect() : wxRect();
            rects.push_back(nodefakes::Fmt("%ls %d %d %d %d %d", c->GetClassInfo()->GetClassName(), c->IsShown(), r.x,
                                           r.y, r.width, r.height));
        }
        return rects;
    };
    // Both strips show the same blocks, so at the comparison they have the same data and differ
    // only in how they got there.
    for (const Case& c : cases) {
        c.before(*data);
        OutputStrip* refreshed = make();
        Pump();
        c.after(*data);
        refreshed->UpdateControls();
        OutputStrip* fresh = make();
        Pump();
        EXPECT_EQ(layout(refreshed), layout(fresh)) << c.what;
        // The rectangles do not hold the text, so a label left stale at the same size would show
        // only here.
        EXPECT_EQ(refreshed->SourceLabel()->GetLabel(), fresh->SourceLabel()->GetLabel()) << c.what;
        // Both strips go before the next case changes the data they are bound to.
        refreshed->Destroy();
        fresh->Destroy();
        Pump();
    }
}

}  // namespace
