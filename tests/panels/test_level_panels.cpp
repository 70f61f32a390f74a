// SPDX-License-Identifier: MIT
#include "tests/panels/panel_fixture.h"

#include <wx/sizer.h>

using rig::Write;

namespace {
const int kInFader = 10143, kInField = 10144, kInSpin = 10145, kInMute = 10146, kInPol = 10147;
const int kLsFader = 20807, kLsField = 20808, kLsMute = 20810, kLsPol = 20811;
const int kOutFader = 20851, kTrimField = 20852, kLevelField = 20856, kLevelSpin = 20857, kStripOutMute = 20854;
const int kLittleTrim = 10296, kLittleTrimSpin = 10297, kLittleLevel = 10298, kLittleLevelSpin = 10299;

// Whether the strip now draws `text` (a caption or the gain's reading).
bool HasLabel(LevelStrip* strip, const wxString& text) {
    for (const DrawnCaptions::Caption& c : strip->DrawnTexts().Captions())
        if (c.text == text) return c.cell->IsShown();
    return false;
}
}  // namespace

TEST_F(PanelTest, ProcessorInputStripTypedLevelsClampAndGangedWrites) {
    // The full range ends at 180, +6 dB. Lowering the parameter's own maximum to 170, or (170 -
    // 150) / 5 = +4 dB, tells the two limits apart.
    tq.inLevel[0].level.global.max = 170;
    auto* a = new inputLevelCtrlPanelSmall(frame, wxID_ANY, &tq.inLevel[0], &tq.node, 3);
    EXPECT_EQ(Text(a, kInField), "+0.0 dB");
    const struct { const char* typed; int32_t step; const char* shown; } cases[] = {
        {"+6 dB", 170, "+4.0 dB"},  // inside the full range, above the parameter's
        {"7", 170, "+4.0 dB"},      // above the full range: the parameter's maximum
        {"-31", 0, "-30.0 dB"},
        {"0.1", 151, "+0.2 dB"},
        {"inf", 151, "+0.2 dB"},
        {"1e300", 170, "+4.0 dB"},
    };
    for (const auto& c : cases) {
        TypeEnter(a, kInField, c.typed);
        EXPECT_EQ(tq.inLevel[0].level.value, c.step) << c.typed;
        EXPECT_EQ(Text(a, kInField), c.shown) << c.typed;
        EXPECT_EQ(Child<zwxFader>(a, kInFader)->GetValue(), float(c.step)) << c.typed;
    }
    // Six texts and five events: inf is the one that sends none.
    EXPECT_EQ(events.size(), 5u) << "one per accepted value, for the own input";

    tq.GangInputs(0, 1);
    tq.writes().clear();
    events.clear();
    // SetValueNotify moves the fader and tells the strip in one call, so no event has to be sent
    // by hand.
    Child<zwxFader>(a, kInFader)->SetValueNotify(120);
    EXPECT_EQ(tq.writes(), (std::vector<std::string>{Write(7, 0x0001, 1, 120, 1), Write(7, 0x0101, 1, 120, 1)}));
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_INPUT_LEVEL_SMALL_CHANGED, 0}, {EVT_INPUT_LEVEL_SMALL_CHANGED, 1}}));

    tq.writes().clear();
    events.clear();
    Click(a, kInMute);
    // The gang carries level and polarity to the other input but not the mute.
    EXPECT_EQ(tq.writes(), std::vector<std::string>{Write(7, 0x0001, 2, 1, 1)});
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_INPUT_LEVEL_SMALL_CHANGED, 0}}));
    EXPECT_TRUE(Child<zwxCheckButton>(a, kInMute)->GetValue());

    Click(a, kInPol);
    EXPECT_EQ(tq.inLevel[1].pol.value, 1);
    EXPECT_EQ(Child<zwxCheckButton>(a, kInPol)->GetButtonLabel(), wxString::FromUTF8("180°"));

    tq.inGang.enable.value = 0;
    events.clear();
    // With the gang off the arrow moves input 1 from 120 to 121 and input 2 keeps the 120 it got
    // through the gang. Unlike a typed level, the arrow sends no event here.
    Spin(a, kInSpin, true);
    EXPECT_EQ(tq.inLevel[0].level.value, 121);
    EXPECT_EQ(tq.inLevel[1].level.value, 120);
    EXPECT_TRUE(events.empty());
}

TEST_F(PanelTest, LoudspeakerInputStripSendsAnEventForMuteOnly) {
    CLevel block = rig::MakeLevel(0, 165, 150);
    // Only 1 counts as inverted. A 2 shows as 0° and not pressed, and the click below writes 1.
    block.pol.value = 2;
    auto* p = new inputLevelCtrlPanel(frame, wxID_ANY, &block, &satellite, 3);
    EXPECT_TRUE(HasLabel(p, "0dB")) << "starting values until the page refreshes it";
    // The gain of 165 reads (165 - 150) / 5 = +3.0 dB, but only after this refresh.
    p->UpdateControls(9, 256, 256, 256);
    EXPECT_TRUE(HasLabel(p, "+3.0 dB"));
    EXPECT_FALSE(Child<zwxCheckButton>(p, kLsPol)->GetValue());
    EXPECT_EQ(Child<zwxCheckButton>(p, kLsPol)->GetButtonLabel(), wxString::FromUTF8("0°"));
    TypeEnter(p, kLsField, "-3");
    Click(p, kLsPol);
    EXPECT_EQ(block.level.value, 135);
    EXPECT_TRUE(events.empty());
    Click(p, kLsMute);
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_INPUT_LEVEL_CHANGED, 0}}));
    // Level, polarity and mute go to registers 1, 3 and 2, in the order of the actions; only the
    // last of them sent an event.
    EXPECT_EQ(satWrites(), (std::vector<std::string>{Write(9, 0x0001, 1, 135, 1), Write(9, 0x0001, 3, 1, 1),
                                                     Write(9, 0x0001, 2, 1, 1)}));
}

TEST_F(PanelTest, StripAccessHidesLocksAndDisables) {
    CLevel block = rig::MakeLevel(0, 150, 150);
    // The rights are set before the strip is made, so they have to take effect without a refresh.
    // A level above the strip's 3 locks the fader and disables the field, show = 0 hides, and edit
    // = 0 leaves the button visible but disabled.
    block.level.global.level = 9;  // not editable at access level 3
    block.gain.global.show = 0;
    block.mute.global.show = 0;
    block.pol.global.edit = 0;
    auto* p = new inputLevelCtrlPanel(frame, wxID_ANY, &block, &satellite, 3);
    EXPECT_TRUE(Child<zwxFader>(p, kLsFader)->IsLocked());
    EXPECT_FALSE(Child(p, kLsField)->IsEnabled());
    EXPECT_FALSE(HasLabel(p, "Analog Gain:"));
    EXPECT_FALSE(Child(p, kLsMute)->IsShown());
    EXPECT_FALSE(Child<zwxCheckButton>(p, kLsPol)->IsButtonEnabled());
}

TEST_F(PanelTest, OutputStripTrimOnTheFaderLevelInTheFieldEventAfterEveryChange) {
    // The gain starts at 150 with a maximum of 220, the trim at 30 with a maximum of 55. Both read
    // 0 dB there and both have 5 steps per dB.
    CLevel block = rig::MakeLevel(129, 150, 30, 220, 55);
    auto* p = new outputLevelCtrlPanel(frame, wxID_ANY, &block, &satellite, 3);
    EXPECT_EQ(Text(p, kTrimField), "+0.0 dB");
    EXPECT_EQ(Text(p, kLevelField), "+0.0 dB");
    // The member pointer says which parameter a field must change: the level field writes gain,
    // the trim field writes level.
    const struct { int field; const char* typed; CBaseData CLevel::*param; int32_t step; } cases[] = {
        {kLevelField, "+15", &CLevel::gain, 220}, {kLevelField, "+16 dB", &CLevel::gain, 220},
        {kLevelField, "-2", &CLevel::gain, 140},  {kTrimField, "0", &CLevel::level, 30},
        {kTrimField, "-7", &CLevel::level, 0},    {kTrimField, "+6", &CLevel::level, 55},
    };
    for (const auto& c : cases) {
        TypeEnter(p, c.field, c.typed);
        EXPECT_EQ((block.*c.param).value, c.step) << c.typed;
    }
    EXPECT_EQ(Child<zwxFader>(p, kOutFader)->GetValue(), 55.0f);
    satWrites().clear();
    events.clear();
    Child<zwxFader>(p, kOutFader)->SetValueNotify(20);
    EXPECT_EQ(satWrites(), std::vector<std::string>{Write(9, 0x8101, 1, 20, 1)}) << "the trim, never the level";
    // Trim step 20 is (20 - 30) / 5 = -2.0 dB. The level field shows the same text below, but from
    // gain step 140.
    EXPECT_EQ(Text(p, kTrimField), "-2.0 dB");
    TypeEnter(p, kLevelField, "x");
    EXPECT_EQ(Text(p, kLevelField), "-2.0 dB");
    Spin(p, kLevelSpin, false);
    Click(p, kStripOutMute);
    EXPECT_EQ(block.gain.value, 139);
    // Four events stand against three writes, so the number of events does not give the number of
    // writes here.
    EXPECT_EQ(events.size(), 4u);
    // The channel is 0 in each event although the block was made with 129.
    for (const Sent& s : events) EXPECT_EQ(s, (Sent{EVT_OUTPUT_LEVEL_CHANGED, 0}));
    EXPECT_EQ(satWrites().size(), 3u) << "the refused text wrote nothing";
}

TEST_F(PanelTest, LittleOutputPanelShowsOnlyTheSectionsOfItsFlags) {
    CLevel block = rig::MakeLevel(128, 160, 30, 225, 60);
    // The last argument holds the section flags; 2 shows the level section and leaves the trim
    // out.
    auto* p = new outputLevelLittleCtrlPanel(frame, wxID_ANY, &block, &satellite, 3, 2);
    // Field, arrows and caption are checked one by one, as a section is hidden only when all three
    // are.
    EXPECT_FALSE(Child(p, kLittleTrim)->IsShown());
    EXPECT_FALSE(ArrowsField(p, kLittleTrimSpin)->IsShown());
    EXPECT_FALSE(HasLabel(p, "Out level Trim:"));
    EXPECT_TRUE(Child(p, kLittleLevel)->IsShown());
    EXPECT_TRUE(ArrowsField(p, kLittleLevelSpin)->IsShown());
    EXPECT_TRUE(HasLabel(p, "Out Level:"));
    EXPECT_EQ(Text(p, kLittleLevel), "+2.0 dB");
    TypeEnter(p, kLittleLevel, "+1");
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_OUTPUT_LEVEL_LITTLE_CHANGED, 0}}));
    // The field writes the gain in register 0: +1 dB is 150 + 5 = 155.
    EXPECT_EQ(satWrites(), std::vector<std::string>{Write(9, 0x8001, 0, 155, 1)});
}
