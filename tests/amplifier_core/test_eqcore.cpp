// SPDX-License-Identifier: MIT
// The channel selection's captions and the equaliser pages' rules without windows: which pair
// state shows, when a change is copied to the partner, the captions, and what a protected preset
// leaves of a page.
#include <gtest/gtest.h>
#include "amplifier/core/eqcore.h"
#include "maps/kab_templates.h"
#include "model/families/kabdata.h"
#include "model/files/options.h"

using kabcore::kInputGang;
using kabcore::kOutputGang;

namespace {
CKabdspDeviceData Amp(int mode12, int mode34) {
    CKabdspDeviceData data(DeviceTemplate71());
    for (int p = 0; p < 2; ++p)
        for (int side : {kInputGang, kOutputGang}) data.SetPairGang(p, side, 0);
    data.SetPairMode(0, mode12);
    data.SetPairMode(1, mode34);
    return data;
}
}  // namespace

TEST(AmpChannelSelectionView, PairStatesCaptionsAndHiddenChannels) {
    struct Case {
        int mode12, mode34, inGang12, outGang34, side;
        bool two;
        int selection;
        const char *c1, *c3, *s12, *s34;
        bool shown[4];
        int checked;
    } cases[] = {
        {0, 0, 0, 0, kOutputGang, false, 2, "Ch1", "Ch3", "     ", "      ", {true, true, true, true}, 2},
        // Bridge merges the pair whatever the ganging; the selection stays on the hidden channel.
        {2, 0, 1, 0, kInputGang, false, 1, "Ch1+2", "Ch3", "Bridge", "      ", {true, false, true, true}, 1},
        {0, 2, 0, 1, kOutputGang, false, 0, "Ch1", "Ch3+4", "     ", "Bridge", {true, true, true, false}, 0},
        // Ganging is read on the page's own side only.
        {0, 0, 1, 0, kInputGang, false, 0, "Ch1", "Ch3", "Ganged", "      ", {true, true, true, true}, 0},
        {0, 0, 1, 0, kOutputGang, false, 0, "Ch1", "Ch3", "     ", "      ", {true, true, true, true}, 0},
        {0, 0, 0, 1, kOutputGang, false, 3, "Ch1", "Ch3", "     ", "Ganged", {true, true, true, true}, 3},
        // Parallel shows both channels like stereo.
        {1, 1, 0, 0, kOutputGang, false, 0, "Ch1", "Ch3", "     ", "      ", {true, true, true, true}, 0},
        // The two-channel model: 3 and 4 hidden, the pair's status still set; a selection outside
        // the range shows channel 1.
        {0, 0, 0, 1, kOutputGang, true, 7, "Ch1", "Ch3", "     ", "Ganged", {true, true, false, false}, 0},
        {2, 0, 0, 0, kOutputGang, true, -1, "Ch1+2", "Ch3", "Bridge", "      ", {true, false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode12 << c.mode34 << c.inGang12 << c.outGang34 << c.side << c.two);
        CKabdspDeviceData data = Amp(c.mode12, c.mode34);
        data.SetPairGang(0, kInputGang, c.inGang12);
        data.SetPairGang(1, kOutputGang, c.outGang34);
        const kabcore::SelectionView v = kabcore::SelectionViewOf(data, c.side, c.two, c.selection);
        EXPECT_EQ(v.captions[0], c.c1);
        EXPECT_EQ(v.captions[1], "Ch2");
        EXPECT_EQ(v.captions[2], c.c3);
        EXPECT_EQ(v.status[0], c.s12);
        EXPECT_EQ(v.status[1], c.s34);
        for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(v.shown[ch], c.shown[ch]) << ch;
        EXPECT_EQ(v.checked, c.checked);
    }
}

TEST(AmpEqPairCopy, OnlyTheSidesGangingOrABridgeCopiesAndNeverAFocusChange) {
    struct Case {
        int mode, inGang, outGang, side, channel;
        const char* keyword;
        int target;
    } cases[] = {
        {0, 0, 0, kInputGang, 0, "GAIN", -1},
        {0, 1, 0, kInputGang, 0, "GAIN", 1},
        {0, 1, 0, kInputGang, 1, "FREQ", 0},
        // The other side's ganging does not count.
        {0, 0, 1, kInputGang, 0, "GAIN", -1},
        {0, 1, 0, kOutputGang, 0, "GAIN", -1},
        {0, 0, 1, kOutputGang, 1, "TYPE", 0},
        // Parallel alone copies nothing; a bridge copies on either side.
        {1, 0, 0, kOutputGang, 0, "GAIN", -1},
        {2, 0, 0, kInputGang, 1, "GAIN", 0},
        {2, 0, 0, kOutputGang, 0, "SETDEFAULT", 1},
        {2, 1, 1, kOutputGang, 0, "SETFOCUS", -1},
        {0, 1, 1, kInputGang, 0, "SETFOCUS", -1},
    };
    for (const Case& c : cases) {
        for (int pair : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.mode << c.inGang << c.outGang << c.side << c.channel << pair);
            // The same state on the pair under test; the other pair ganged and bridged, which must not matter.
            CKabdspDeviceData data = Amp(pair ? 2 : c.mode, pair ? c.mode : 2);
            data.SetPairGang(pair, kInputGang, c.inGang);
            data.SetPairGang(pair, kOutputGang, c.outGang);
            data.SetPairGang(1 - pair, kInputGang, 1);
            data.SetPairGang(1 - pair, kOutputGang, 1);
            const int channel = c.channel + 2 * pair;
            const int want = c.target < 0 ? -1 : c.target + 2 * pair;
            EXPECT_EQ(kabcore::PairCopyTarget(data, c.side, channel, c.keyword), want);
        }
    }
    CKabdspDeviceData data = Amp(2, 2);
    EXPECT_EQ(kabcore::PairCopyTarget(data, kOutputGang, 4, "GAIN"), -1);
    EXPECT_EQ(kabcore::PairCopyTarget(data, kOutputGang, -1, "GAIN"), -1);
}

TEST(AmpEqPageText, CaptionsKeepTheNamesBlanksAndRefreshesReachOneEditorOrAll) {
    CKabdspDeviceData data = Amp(0, 0);
    EXPECT_EQ(kabcore::EqCaption(data, false, 2), "In: INPUT 3     ");
    data.outputs[1].name.SetName("Wedge");
    EXPECT_EQ(kabcore::EqCaption(data, true, 1), "Out: Wedge       ");

    EXPECT_EQ(kabcore::EditorRegister(8, 14), 14);
    EXPECT_EQ(kabcore::EditorRegister(256, 14), 256);
    EXPECT_EQ(kabcore::EditorRegister(9, 256), 256);
}

TEST(AmpEqPageGate, AProtectedPresetShowsOnlyWithAdvancedModeAtLevelTwo) {
    struct Case {
        int kind;
        bool advanced;
        int level;
        bool open, expert;
    } cases[] = {
        {3, false, 0, true, false},  {11, false, 0, true, false}, {12, false, 0, true, false},
        {9, false, 3, false, false}, {10, false, 0, false, false}, {9, true, 1, false, false},
        {9, true, 2, false, true},   {10, true, 3, false, true},  {3, true, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.advanced << c.level);
        COptions options;
        options.advanced = c.advanced ? 1 : 0;
        options.advancedLevel = c.level;
        const kabcore::PresetGate g = kabcore::GateOf(options, c.kind);
        EXPECT_EQ(g.open, c.open);
        EXPECT_EQ(g.expert, c.expert);
        EXPECT_EQ(g.Shows(), c.open || c.expert);
    }
}
