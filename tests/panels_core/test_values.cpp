// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <climits>
#include "model/files/options.h"
#include "panels/core/valuecore.h"

using namespace panelcore;

// Checks the value handling that typed fields share: level steps to dB and back, clamping to
// ranges, parsing typed text, and the decision whether a field commits or restores. A typed text
// passes through these in turn: ParseTyped gives a number, a conversion makes it a step that may
// lie outside the range, and a clamp brings it back. ValueField stands apart and remembers whether
// the text was edited by the user or set by the program.
TEST(LevelSteps, ConversionsAndTexts) {
    EXPECT_EQ(LevelText(LevelDbFromIndex(150)), "+0.0 dB");
    EXPECT_EQ(LevelText(LevelDbFromIndex(0)), "-30.0 dB");
    EXPECT_EQ(LevelText(LevelDbFromIndex(225)), "+15.0 dB");
    EXPECT_EQ(LevelText(StepsToDbFromMinus6(29)), "-0.2 dB");
    // The conversions do not clamp: -31 dB gives -5. The two scales lie 120 steps apart, but 0.1
    // dB falls halfway between two steps and gives 151 and 30, so one result cannot be derived
    // from the other by subtracting 120.
    const struct { double db; int32_t from30, from6; } cases[] = {
        {6, 180, 60}, {7, 185, 65}, {-31, -5, -125}, {0.1, 151, 30}, {0, 150, 30}, {-7, 115, -5}, {15, 225, 105},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DbToStepsFromMinus30(c.db), c.from30) << c.db;
        EXPECT_EQ(DbToStepsFromMinus6(c.db), c.from6) << c.db;
    }
}

TEST(Clamp, BothFormsTestTheMaximumFirst) {
    const COptions options;
    const Range full{0, 180}, param{10, 160};
    const struct { int32_t in, twice, toLimit; } cases[] = {
        {185, 160, 160},  // above the full range
        {170, 160, 160},  // inside it, above the parameter's
        {-5, 10, 10},
        {5, 10, 10},
        {100, 100, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampTwice(c.in, full, param, options), c.twice) << c.in;
        EXPECT_EQ(ClampToLimit(c.in, full, param, options), c.toLimit) << c.in;
    }
    // A parameter range wider than the full one: only the limit form reaches its ends.
    const Range wide{-10, 200};
    // 250 is cut to 180 by the full range, and 180 already lies within -10 to 200, so the second
    // clamp leaves it.
    EXPECT_EQ(ClampTwice(250, full, wide, options), 180);
    EXPECT_EQ(ClampToLimit(250, full, wide, options), 200);
    EXPECT_EQ(ClampToLimit(-50, full, wide, options), -10);
}

TEST(Parse, TypedTexts) {
    // One unit in either case and blanks around the number are accepted. A repeated unit, a unit
    // without a number, hex, a decimal comma and values beyond a double such as 1e400 are refused.
    const struct { const char* text; bool ok; double value; } cases[] = {
        {"+6 dB", true, 6},     {"-31dB", true, -31}, {" 0.1 ", true, 0.1}, {"6 DB", true, 6},
        {"1e1", true, 10},      {"", false, 0},       {"abc", false, 0},    {"db", false, 0},
        {"6 dB dB", false, 0},  {"6x", false, 0},     {"inf", false, 0},    {"nan", false, 0},
        {"1e400", false, 0},    {"0x10", false, 0},   {"1,5", false, 0},    {"--1", false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(ParseTyped(c.text, {"db"}, v), c.ok) << c.text;
        // The value is compared on success alone; after a refusal nothing is promised about v.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Parse, HugeFiniteNumbersStillCountAsAboveTheFullRange) {
    const COptions options;
    double x = 0;
    ASSERT_TRUE(ParseTyped("1e300", {"db"}, x));
    const Range full{0, 180}, param{0, 170};
    EXPECT_EQ(ClampToLimit(DbToStepsFromMinus30(x), full, param, options), 170);
    ASSERT_TRUE(ParseTyped("-1e300", {"db"}, x));
    // The lower end is 3 here, so the result differs from the full range's own 0.
    EXPECT_EQ(ClampToLimit(DbToStepsFromMinus30(x), full, Range{3, 170}, options), 3);
    // A huge number lands one step outside the range, 180 + 1, which fits an int32_t and still
    // tells the clamp on which side it was.
    EXPECT_EQ(StepFromDouble(1e12, full), 181);
    EXPECT_EQ(StepFromDouble(-1e12, full), -1);
    EXPECT_EQ(StepFromDouble(42.0, full), 42);
}

TEST(ValueField, EnterFocusAndArrows) {
    ValueField f;
    using A = ValueField::Action;
    EXPECT_EQ(f.FocusLost(), A::Restore);  // left without an edit: nothing is sent
    f.TextEdited();
    EXPECT_EQ(f.FocusLost(), A::Commit);
    // Text set by the program clears the edited mark, so leaving the field afterwards restores
    // instead of committing.
    f.TextSet();
    EXPECT_EQ(f.FocusLost(), A::Restore);
    EXPECT_EQ(f.Enter(), A::Commit);        // Enter always commits, even an unchanged text
    EXPECT_EQ(ValueField::Key(true, false), A::Up);
    EXPECT_EQ(ValueField::Key(false, true), A::Down);
    EXPECT_EQ(ValueField::Key(false, false), A::None);
}
