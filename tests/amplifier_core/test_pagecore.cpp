// SPDX-License-Identifier: MIT
// The Input and Output pages' rules without windows: what a notification refreshes on a page of
// either side and either channel count, the captions of stereo and bridged pairs, and the columns.
#include <gtest/gtest.h>
#include "amplifier/core/pagecore.h"
#include "model/families/kabdata.h"

using kabcore::PageRefresh;

TEST(AmpPageRefresh, EachNotificationReachesOnlyItsChannelsChild) {
    struct Case {
        bool outputs;
        int count, id, high, kind;
        PageRefresh::What what;
        int channel;
    } cases[] = {
        // Another device, or a page high byte outside the page: nothing.
        {false, 2, 9, 256, 256, PageRefresh::Nothing, -1},
        {false, 2, 7, 1, 0, PageRefresh::Nothing, -1},
        {false, 2, 5, 3, 0, PageRefresh::Nothing, -1},
        {false, 4, 5, 5, 0, PageRefresh::Nothing, -1},
        {false, 4, 5, 0, 0, PageRefresh::Nothing, -1},
        {true, 2, 5, 2, 0, PageRefresh::Nothing, -1},
        {true, 2, 5, 19, 0, PageRefresh::Nothing, -1},
        {true, 4, 5, 21, 6, PageRefresh::Nothing, -1},
        // By kind: level and compressor the strip, delay its panel, names the caption, meters nothing.
        {false, 2, 256, 2, 1, PageRefresh::Caption, 1},
        {false, 2, 256, 2, 2, PageRefresh::Delay, 1},
        {false, 2, 256, 2, 3, PageRefresh::Nothing, -1},
        {false, 4, 5, 4, 0, PageRefresh::Strip, 3},
        {false, 4, 5, 1, 6, PageRefresh::Strip, 0},
        {false, 4, 5, 1, 7, PageRefresh::Nothing, -1},
        {true, 2, 256, 18, 6, PageRefresh::Strip, 1},
        {true, 2, 256, 18, 2, PageRefresh::Delay, 1},
        {true, 2, 256, 18, 1, PageRefresh::Caption, 1},
        {true, 2, 256, 18, 3, PageRefresh::Nothing, -1},
        {true, 4, 5, 20, 0, PageRefresh::Strip, 3},
        // Everything, for this device or any.
        {true, 4, 5, 256, 3, PageRefresh::All, -1},
        {false, 2, 256, 256, 256, PageRefresh::All, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outputs << " " << c.count << " " << c.id << " " << c.high << " " << c.kind);
        const PageRefresh r = kabcore::PageRefreshOf(c.outputs, c.count, 5, c.id, c.high, c.kind);
        EXPECT_EQ(r.what, c.what);
        EXPECT_EQ(r.channel, c.channel);
    }
    EXPECT_EQ(kabcore::PageHighOf(false, 0), 1);
    EXPECT_EQ(kabcore::PageHighOf(true, 3), 20);
}

TEST(AmpPageCaptions, ABridgedPairShowsItsFirstChannelUnderBothNumbers) {
    CKabdspDeviceData data;
    data.inputs[0].name.SetName("Vox");
    data.inputs[1].name.SetName("Keys  ");
    data.outputs[2].name.SetName("Sub L");
    data.outputs[3].name.SetName("Sub R");
    data.SetPairMode(0, 0);
    data.SetPairMode(1, 2);
    EXPECT_EQ(kabcore::ChannelCaption(data, false, 0), "1: Vox");
    EXPECT_EQ(kabcore::ChannelCaption(data, false, 1), "2: Keys");
    EXPECT_EQ(kabcore::ChannelCaption(data, true, 2), "3+4: Sub L");
    EXPECT_EQ(kabcore::ChannelCaption(data, true, 3), "4: Sub R");
    EXPECT_EQ(kabcore::ChannelCaption(data, true, 4), "");
    EXPECT_TRUE(kabcore::ChannelShown(data, 1));
    EXPECT_TRUE(kabcore::ChannelShown(data, 2));
    EXPECT_FALSE(kabcore::ChannelShown(data, 3));
    // Parallel keeps both.
    data.SetPairMode(1, 1);
    EXPECT_TRUE(kabcore::ChannelShown(data, 3));
    EXPECT_EQ(kabcore::ChannelCaption(data, true, 2), "3: Sub L");

    EXPECT_EQ(kabcore::PageColumns(2), (std::vector<int>{0, 2}));
    EXPECT_EQ(kabcore::PageColumns(4), (std::vector<int>{0, 1, 3, 4}));
}
