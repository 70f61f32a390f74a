// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <clocale>
#include "model/blocks/scene.h"
#include "panels/core/schedcore.h"
#include "tests/panels_core/schedule_rig.h"

using namespace panelcore;
using schedrig::EntrySent;
using schedrig::NameSent;
using schedrig::Write;

namespace {

// Checks the scene scheduler from the device clock to single entries. A schedule holds four
// programs with sixteen entries each; choosing a program or applying a whole schedule changes the
// block and sends messages, which the rig records for comparison. An entry's channel and parameter
// together decide how its value is shown, typed, limited and reset, so the tables test those
// combinations. SceneRow edits one entry and only stores; sending is left to its caller.
struct ClockCase {
    int day, month, year, hour, minute;
    const char* date;  // behind the weekday; null: no date, the placeholders
    const char* time;
};

}  // namespace

TEST(ScheduleClock, DateAndTimeOfTheDeviceOrThePlaceholders) {
    // The weekday is compared in English, so the time locale has to be fixed first.
    std::setlocale(LC_TIME, "C");
    const ClockCase cases[] = {
        {0, 1, 112, 9, 5, "Wed, 01-02-2012", "09:05"},  // a day below 1 is the first
        {29, 1, 112, 23, 59, "Wed, 29-02-2012", "23:59"},
        {31, 11, 126, 0, 0, "Thu, 31-12-2026", "00:00"},
        {29, 1, 113, 12, 0, nullptr, nullptr},  // no 29 February in 2013
        {31, 3, 112, 12, 0, nullptr, nullptr},  // April has 30 days
        {10, 12, 112, 12, 0, nullptr, nullptr},
        {10, 15, 112, 12, 0, nullptr, nullptr},
        {10, 1, 112, 24, 0, nullptr, nullptr},
        {10, 1, 112, 31, 0, nullptr, nullptr},
        {10, 1, 112, 12, 60, nullptr, nullptr},
        {10, 1, 112, 12, 63, nullptr, nullptr},
        {10, -1, 112, 12, 0, nullptr, nullptr},
    };
    // Month and year count as in the C library's tm: month 1 is February and year 112 is 2012. One
    // bad part, such as minute 60, replaces both date and time by the placeholders.
    for (const ClockCase& c : cases) {
        CAse a = schedrig::Schedule();
        a.day.value = c.day, a.month.value = c.month, a.year.value = c.year;
        a.hour.value = c.hour, a.minute.value = c.minute;
        const ClockText t = DeviceClock(a, true);
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.month << "/" << c.year << " " << c.hour << ":" << c.minute);
        EXPECT_EQ(t.date, c.date ? c.date : "dd/mm/yyyy");
        EXPECT_EQ(t.time, c.time ? c.time : "hh:mm");
    }
    EXPECT_EQ(DeviceClock(schedrig::Schedule(), false).Text(), "dd/mm/yyyy   hh:mm") << "virtual or offline";
    EXPECT_EQ(DeviceClock(schedrig::Schedule(), true).Text(), "Wed, 01-02-2012   09:05");
}

TEST(ScheduleManager, ProgramItemsKeepTheTwelveCharacters) {
    const CAse a = schedrig::Schedule();
    // The shown number is the index plus one. A shorter name keeps its padding, so Night is
    // followed by seven spaces.
    EXPECT_EQ(ProgramItem(2, a.scenes[2]), "3 - Summer hours");
    EXPECT_EQ(ProgramItem(3, a.scenes[3]), "4 - Night       ");
}

TEST(ScheduleManager, ChoosingAProgramFlipsTheFlagsAndSendsOnlyTheIndex) {
    struct Case {
        int32_t previous, choice;
        bool changed;
        int32_t flags[4];  // afterwards; the rig starts with program 2 active
    };
    const Case cases[] = {
        {2, 0, true, {1, 0, 0, 0}},
        {2, 2, true, {0, 0, 1, 0}},
        {7, 3, true, {0, 0, 1, 1}},   // an index from a device or file names no program
        {-5, 1, true, {0, 1, 1, 0}},
        {2, -1, false, {0, 0, 1, 0}},  // the choice selects nothing
        {2, 4, false, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh device, since the flags and the record of sent messages would
        // otherwise carry over.
        schedrig::Processor tq;
        int32_t current = c.previous;
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.choice);
        // The old program's flag has to be cleared before the new one is set, or choosing program
        // 2 again would leave it off. An old index outside 0 to 3 clears nothing, so in the case
        // of 7 and 3 the flag of program 2 stays on beside that of 3.
        EXPECT_EQ(SelectProgram(tq.ase(), tq.node.get(), current, c.choice), c.changed);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(tq.ase().scenes[p].active.value, c.flags[p]) << "program " << p;
        if (c.changed) {
            EXPECT_EQ(current, c.choice);
            EXPECT_EQ(tq.ase().selectedScene.value, c.choice);
            // Choosing the program that is already current is sent as well; the flags stay local.
            EXPECT_EQ(tq.sent(), std::vector<std::string>{Write(1, c.choice)});
        } else {
            EXPECT_EQ(current, c.previous);
            EXPECT_TRUE(tq.sent().empty());
        }
    }
}

TEST(ScheduleManager, ClampsAreTheBlocksRealRanges) {
    const std::pair<int32_t, int32_t> active[] = {{-3, 0}, {0, 0}, {1, 1}, {5, 1}, {8, 1}};
    for (auto [v, want] : active) EXPECT_EQ(ClampActive(v), want) << v;
    // INT32_MAX makes sure that the clamp compares the value as it is and does no arithmetic on it
    // that could overflow.
    const std::pair<int32_t, int32_t> program[] = {{-1, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {INT32_MAX, 3}};
    for (auto [v, want] : program) EXPECT_EQ(ClampProgram(v), want) << v;
}

TEST(ScheduleManager, ApplyingAScheduleSendsSwitchProgramNamesAndEveryEntry) {
    schedrig::Processor tq;
    CAse src = schedrig::Schedule();
    // The source holds values out of range on purpose: switch 5 must arrive as 1 and program 7 as
    // 3.
    src.on.value = 5;
    src.selectedScene.value = 7;
    src.scenes[1].name.SetName("Fest");
    src.scenes[1].program.value = 3;  // number and flag stay the panel's own
    src.scenes[1].active.value = 1;
    CSingleScene& e = src.scenes[0].entries[9];
    e.day.value = 9, e.hour.value = 40, e.minute.value = 61, e.channel.value = 5, e.parameter.value = 1;
    e.value.value = 250, e.enable.value = 3;
    // The seven numbers are day, hour, minute, channel, parameter, value and enable. Channel 10
    // makes the 20 a preset number.
    src.scenes[0].entries[10] = schedrig::Entry(10, {1, 2, 3, 10, 3, 20, 1});

    // These two are the panel's own state and are updated by the call. The current program has to
    // be the one flagged in the block, 2 here, so that its flag can be cleared.
    int32_t active = 0, current = 2;
    ApplySchedule(tq.ase(), src, tq.node.get(), active, current);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(tq.ase().on.value, 1);
    EXPECT_EQ(tq.ase().selectedScene.value, 3);
    EXPECT_EQ(tq.ase().scenes[2].active.value, 0);
    EXPECT_EQ(tq.ase().scenes[3].active.value, 1);
    EXPECT_EQ(tq.ase().scenes[1].GetName(), "Fest        ");
    EXPECT_EQ(tq.ase().scenes[1].program.value, 1);
    EXPECT_EQ(tq.ase().scenes[1].active.value, 0);

    const CSingleScene& got = tq.ase().scenes[0].entries[9];
    EXPECT_EQ(got.day.value, 9) << "day, channel, parameter and enable as they come";
    EXPECT_EQ(got.enable.value, 3);
    EXPECT_EQ(got.hour.value, 23);
    EXPECT_EQ(got.minute.value, 59);
    // Value 250 is cut to the 225 that an output level allows, which is +15 dB.
    EXPECT_EQ(got.value.value, 225) << "a level on an output";
    EXPECT_EQ(tq.ase().scenes[0].entries[10].value.value, 20) << "a preset number";

    // Switch and program index go first, then each program as its name followed by its sixteen
    // entries, 2 + 4 x 17 = 70 messages. Unchanged entries are sent too, so the device ends up
    // with the full schedule.
    std::vector<std::string> want{Write(0, 1), Write(1, 3)};
    for (int p = 0; p < 4; ++p) {
        want.push_back(NameSent(p));
        for (int i = 0; i < 16; ++i) want.push_back(EntrySent(p, i));
    }
    EXPECT_EQ(schedrig::Kinds(tq.sent()), want);
}

TEST(ScheduleEntries, ValueTablesByParameterAndChannel) {
    // The last three columns are the limits and the default, which equals the lower limit in each
    // row. A level step is 0.2 dB with zero at 150, a threshold step 0.2 dB with zero at 115: 45
    // gives -70 x 0.2 = -14 dB. On channel 10, level and threshold are treated as preset numbers,
    // shown one higher than stored.
    struct Case {
        int32_t parameter, channel, v;
        const char* text;
        int32_t min, max, fallback;
    };
    const Case cases[] = {
        {kSceneMute, 4, 1, "On", 0, 1, 0},
        {kSceneMute, 4, 2, "Off", 0, 1, 0},
        {kSceneMute, 10, 0, "Off", 0, 1, 0},
        {kSceneLevel, 1, 150, "+0.0 dB", 0, 180, 0},
        {kSceneLevel, 3, 225, "+15.0 dB", 0, 225, 0},
        {kSceneLevel, 9, 120, "-6.0 dB", 0, 225, 0},
        {kSceneThresh, 0, 45, "-14.0 dB", 45, 220, 45},
        {kSceneThresh, 6, 220, "+21.0 dB", 45, 220, 45},
        {kSceneNumber, 10, 0, " 1", 0, 79, 0},
        {kSceneNumber, 10, 79, "80", 0, 79, 0},
        {kSceneNumber, 2, 4, " 5", 0, 0, 0},
        {kSceneLevel, 10, 9, "10", 0, 79, 0},
        {kSceneThresh, 10, 9, "10", 0, 79, 0},
        {kSceneLevel, 11, 9, "", 0, 0, 0},
        {kSceneLevel, -1, 9, "", 0, 0, 0},
        {4, 3, 9, "", 0, 0, 0},
    };
    const SceneValueRanges r = SceneRangesOfType(65);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.parameter << " channel " << c.channel);
        EXPECT_EQ(SceneValueText(c.v, c.parameter, c.channel), c.text);
        const Range got = SceneValueRange(r, c.parameter, c.channel);
        EXPECT_EQ(got.min, c.min);
        EXPECT_EQ(got.max, c.max);
        // 1000 and -1000 lie outside all the ranges above, so clamping them has to return exactly
        // the two limits.
        EXPECT_EQ(ClampSceneValue(r, 1000, c.parameter, c.channel), c.max);
        EXPECT_EQ(ClampSceneValue(r, -1000, c.parameter, c.channel), c.min);
        EXPECT_EQ(DefaultSceneValue(r, c.parameter, c.channel), c.fallback);
    }
    // For a type without ranges, level and threshold collapse to 0, while mute keeps its 0 to 1.
    const SceneValueRanges other = SceneRangesOfType(1);
    EXPECT_EQ(ClampSceneValue(other, 150, kSceneLevel, 4), 0) << "only the processors have value ranges";
    EXPECT_EQ(ClampSceneValue(other, 1, kSceneMute, 4), 1);
    EXPECT_EQ(DefaultSceneValue(other, kSceneThresh, 4), 0);
}

TEST(ScheduleEntries, TypedValues) {
    // Parsing only converts: +20 dB becomes 150 + 100 = 250 although 225 is the limit. Preset
    // numbers count from 1 and lose their fraction, so 12.9 gives 11. A number is accepted only
    // when parameter and channel both mean a preset, which is stricter than the display. Decimal
    // commas, hexadecimal, inf and nan are refused.
    struct Case {
        const char* text;
        int32_t parameter, channel;
        bool ok;
        int32_t step;
    };
    const Case cases[] = {
        {"-6 dB", kSceneLevel, 5, true, 120},
        {"+20", kSceneLevel, 5, true, 250},  // clamped afterwards
        {"-6,5", kSceneLevel, 5, false, 0},
        {"6.2dB", kSceneLevel, 0, true, 181},
        {"-10 DB", kSceneThresh, 1, true, 65},
        {"ON", kSceneMute, 3, true, 1},
        {" off ", kSceneMute, 3, true, 0},
        {"1", kSceneMute, 3, false, 0},
        {"12", kSceneNumber, 10, true, 11},
        {"12.9", kSceneNumber, 10, true, 11},
        {"12", kSceneNumber, 4, false, 0},
        {"3", kSceneLevel, 10, false, 0},
        {"", kSceneLevel, 5, false, 0},
        {"inf", kSceneLevel, 5, false, 0},
        {"nan", kSceneLevel, 5, false, 0},
        {"0x10", kSceneLevel, 5, false, 0},
    };
    for (const Case& c : cases) {
        int32_t step = -99;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSceneValue(c.text, c.parameter, c.channel, step), c.ok);
        if (c.ok) { EXPECT_EQ(step, c.step); }
    }
    int32_t huge = 0;
    // 1e300 does not fit an int32_t, and converting it directly would be undefined, so the parser
    // has to limit it and still report success.
    ASSERT_TRUE(ParseSceneValue("1e300", kSceneLevel, 5, huge));
    EXPECT_EQ(ClampSceneValue(SceneRangesOfType(64), huge, kSceneLevel, 5), 225) << "far above: the maximum";

    // Spaces are dropped even between digits, and fractions round down: -0.5 becomes -1, not 0,
    // and is left for the later clamp to deal with.
    const std::pair<const char*, int32_t> times[] = {{"7", 7}, {" 1 2 ", 12}, {"9.9", 9}, {"-0.5", -1}};
    for (auto [text, want] : times) {
        int32_t t = 0;
        EXPECT_TRUE(ParseSceneTime(text, t)) << text;
        EXPECT_EQ(t, want) << text;
    }
    for (const char* bad : {"", "ab", "7h", "inf"}) {
        int32_t t = 0;
        EXPECT_FALSE(ParseSceneTime(bad, t)) << bad;
    }
}

TEST(ScheduleEntries, ChannelListAndPositionsByOutputCount) {
    std::vector<wxString> four;
    // The list has five fixed items besides the outputs, so four outputs make nine and Preset
    // comes last.
    for (int i = 0; i < SceneChannelCount(4); ++i) four.push_back(SceneChannelItem(4, i));
    EXPECT_EQ(four, (std::vector<wxString>{"In All", "In A", "In B", "Out All", "Out 1", "Out 2", "Out 3", "Out 4",
                                           "Preset"}));
    EXPECT_EQ(SceneChannelItem(6, 9), "Out 6");
    EXPECT_EQ(SceneChannelItem(6, 10), "Preset");
    struct Case {
        int type, outputs;
        int32_t channel;
        int position;
    };
    // The stored channel for Preset is 10 whatever the device. With four outputs, channels 8 and 9
    // do not exist and 10 sits at position 8; with six, position and channel agree.
    const Case cases[] = {{64, 4, 7, 7}, {64, 4, 8, -1}, {64, 4, 9, -1}, {64, 4, 10, 8}, {64, 4, 11, -1},
                          {65, 6, 9, 9}, {65, 6, 10, 10}, {65, 6, -1, -1}, {65, 6, 12, -1}};
    for (const Case& c : cases) EXPECT_EQ(SceneChannelPosition(c.type, c.outputs, c.channel), c.position) << c.channel;
}

TEST(ScheduleEntries, ChannelAndParameterChangesResetTheValue) {
    schedrig::Processor tq(64);
    CSingleScene& e = tq.ase().scenes[0].entries[2];  // Tue 12:15 output 1 muted
    // The row works on the entry itself, so the changes below are read back through e.
    SceneRow row(e, 64, 4);
    EXPECT_EQ(row.ChannelPosition(), 4);

    // SetChannel takes a position in the list, not a channel number: 8 is stored as 10. Preset
    // allows only the number parameter, so that is set as well and its choice is locked.
    row.SetChannel(8);  // "Preset" on a four-output device
    EXPECT_EQ(e.channel.value, 10);
    EXPECT_EQ(e.parameter.value, kSceneNumber);
    EXPECT_EQ(row.value, 0);
    EXPECT_EQ(row.ValueText(), " 1");
    EXPECT_FALSE(row.ParameterChoiceEnabled());
    EXPECT_EQ(row.ChannelPosition(), 8);

    // A preset number means nothing on an output, so the parameter falls back to mute instead of
    // staying.
    row.SetChannel(5);  // back to "Out 2"
    EXPECT_EQ(e.channel.value, 5);
    EXPECT_EQ(e.parameter.value, kSceneMute);
    EXPECT_EQ(row.ValueText(), "Off");
    EXPECT_TRUE(row.ParameterChoiceEnabled());

    // The old value 0 would lie below the threshold's range, so the value starts again at its
    // minimum of 45.
    row.SetParameter(kSceneThresh);
    EXPECT_EQ(e.value.value, 45);
    EXPECT_EQ(row.ValueText(), "-14.0 dB");
    row.SetChannel(1);  // the parameter stays, the value is the new channel's default
    EXPECT_EQ(e.parameter.value, kSceneThresh);
    EXPECT_EQ(e.value.value, 45);
    row.SetParameter(kSceneLevel);
    // The default level is step 0: (0 - 150) x 0.2 = -30 dB.
    EXPECT_EQ(row.ValueText(), "-30.0 dB");

    // 180 is +6 dB; an output would have allowed 225.
    row.SetValue(999);
    EXPECT_EQ(e.value.value, 180) << "an input's level";
    row.SetParameter(9);
    row.SetChannel(-1);
    EXPECT_EQ(e.parameter.value, kSceneLevel) << "positions outside the lists change nothing";
    EXPECT_EQ(e.channel.value, 1);

    // A number on a plain channel (a loaded schedule may hold it): the entry keeps the default,
    // the row the value clamped to the combination's range.
    row.SetParameter(kSceneNumber);
    EXPECT_EQ(e.value.value, 0);
    // The list offers three parameters on a plain channel, although SetParameter has just accepted
    // the fourth.
    EXPECT_EQ(SceneParameterCount(row.channel), 3);
}

TEST(ScheduleEntries, CopyingAnEntryClampsOnlyTimeAndValue) {
    schedrig::Processor tq(65);
    CSingleScene& e = tq.ase().scenes[1].entries[0];
    SceneRow row(e, 65, 6);
    // Hour 30 and minute 70 are cut to 23:59, while 20 fits the preset range and passes unchanged.
    row.CopyFrom(schedrig::Entry(0, {3, 30, 70, 10, 3, 20, 1}));
    EXPECT_EQ(e.hour.value, 23);
    EXPECT_EQ(e.minute.value, 59);
    EXPECT_EQ(e.value.value, 20);
    // Day 8, channel 13 and enable 2 are kept as they come, so code that reads an entry cannot
    // rely on them being in range.
    row.CopyFrom(schedrig::Entry(0, {8, -2, 5, 13, 0, 1, 2}));
    EXPECT_EQ(e.day.value, 8);
    EXPECT_EQ(e.hour.value, 0);
    EXPECT_EQ(e.channel.value, 13);
    EXPECT_EQ(e.enable.value, 2);
    // A channel the list does not hold has no position, so nothing is selected for it.
    EXPECT_EQ(row.ChannelPosition(), -1);
    EXPECT_TRUE(tq.sent().empty()) << "copying stores; the caller sends";
}

TEST(ScheduleEntries, ProgramNameIsTwelveCharactersAndSentWithTheProgramNumber) {
    EXPECT_EQ(SceneNameText("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKL");
    EXPECT_EQ(SceneNameText("Hello"), "Hello       ");
    schedrig::Processor tq;
    SetSceneName(tq.ase().scenes[3], tq.node.get(), "Late evening show");
    EXPECT_EQ(tq.ase().scenes[3].GetName(), "Late evening");
    // The shorter name must replace all twelve characters; without the padding the end of Late
    // evening would remain behind Bar.
    SetSceneName(tq.ase().scenes[3], tq.node.get(), "Bar");
    EXPECT_EQ(tq.ase().scenes[3].GetName(), "Bar         ");
    // One message per call, each carrying the program's number, 3, and not its place in the order
    // of sending.
    EXPECT_EQ(tq.sent(), (std::vector<std::string>{NameSent(3), NameSent(3)}));
}
