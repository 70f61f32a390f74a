// SPDX-License-Identifier: MIT
// The front-panel display's look: placeholders, the two states and the GROUP row.
#include <gtest/gtest.h>
#include "widgets/core/lcd_logic.h"

using zwxcore::LcdLogic;
using zwxcore::Rgb;

namespace {

// Runs the display logic without a window and compares the four row texts, the colours and the
// GROUP row's visibility. The helper gathers the rows in order, so one comparison covers the whole
// display. Content arrives either through the constructor, which shows placeholders, or through
// SetContent, which takes model, state and texts together; SetState changes the state alone.
std::vector<wxString> Shown(const LcdLogic& lcd) {
    std::vector<wxString> v;
    for (int r = 0; r < LcdLogic::kRows; ++r) v.push_back(lcd.Shown(r));
    return v;
}

TEST(LcdLogic, PlaceholdersStayUntilTheFirstUpdate) {
    const LcdLogic built(2, 0, "n", "p", "g", "s");
    EXPECT_EQ(Shown(built), (std::vector<wxString>{"name", "preset", "not active", "group"}));
    EXPECT_FALSE(built.HasColours());
    EXPECT_TRUE(built.GroupRowShown());
    EXPECT_STREQ(LcdLogic::Label(3), "GROUP");
}

TEST(LcdLogic, StatesSetLookAndUpdateModeReplacesTheLines) {
    struct Case {
        int model, state;
        std::vector<wxString> shown;
        bool coloured;
        Rgb background, foreground;
        bool groupRow;
    } cases[] = {
        {2, 1, {"Hall", " 1-A", "Not Active", "No Group"}, true, {30, 100, 220}, {255, 255, 255}, true},
        {2, 2, {" TQ530 ", " UPDATE MODE!", "", ""}, true, {180, 180, 180}, {0, 0, 0}, true},
        {1, 2, {" TQ510 ", " UPDATE MODE!", "", ""}, true, {180, 180, 180}, {0, 0, 0}, false},
        {0, 1, {"Hall", " 1-A", "Not Active", "No Group"}, true, {30, 100, 220}, {255, 255, 255}, false},
        {2, 3, {"Hall", " 1-A", "Not Active", "No Group"}, false, {}, {}, true},
    };
    for (const Case& c : cases) {
        LcdLogic lcd;
        // The last two arguments are group, then status, while the rows show status third and
        // group fourth.
        lcd.SetContent(c.model, c.state, "Hall", " 1-A", "No Group", "Not Active");
        EXPECT_EQ(Shown(lcd), c.shown) << c.model << " " << c.state;
        EXPECT_EQ(lcd.HasColours(), c.coloured);
        // State 3 sets no colours, so there are none to compare.
        if (c.coloured) {
            EXPECT_TRUE(lcd.Background() == c.background) << c.state;
            EXPECT_TRUE(lcd.Foreground() == c.foreground) << c.state;
        }
        EXPECT_EQ(lcd.GroupRowShown(), c.groupRow) << c.model;
    }
    EXPECT_TRUE(LcdLogic::TextColour() == (Rgb{255, 255, 255}));
}

TEST(LcdLogic, SetStateKeepsTheModelAndAHiddenGroupRowNeverReturns) {
    LcdLogic tq53(2, 0, "", "", "", "");
    tq53.SetState(2);
    EXPECT_EQ(tq53.Shown(LcdLogic::kName), " TQ530 ");
    EXPECT_TRUE(tq53.GroupRowShown());
    // Update mode blanks the text of the GROUP row but leaves the row itself shown.
    EXPECT_EQ(tq53.Shown(LcdLogic::kGroup), "");

    LcdLogic lcd;
    lcd.SetContent(1, 1, "a", "b", "c", "d");
    // Model 1 has hidden the row by now; going on to model 2, which would show it on a new
    // display, does not bring it back.
    lcd.SetContent(2, 1, "a", "b", "c", "d");
    EXPECT_FALSE(lcd.GroupRowShown());
    // Back to normal after update mode: fresh lines, blue again.
    lcd.SetState(2);
    lcd.SetContent(2, 1, "Hall", "x", "g", "s");
    EXPECT_EQ(lcd.Shown(LcdLogic::kName), "Hall");
    EXPECT_TRUE(lcd.Background() == (Rgb{30, 100, 220}));
}

}  // namespace
