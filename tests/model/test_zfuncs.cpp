#include <gtest/gtest.h>
#include "model/basedata.h"
#include "model/options.h"
#include "model/zfuncs.h"

TEST(ControlAccess, Table) {
    struct Case {
        uint8_t advanced;
        int32_t advancedLevel, accessLevel;
        uint8_t show, edit;
        int32_t level;
        bool shown, editable;
    };
    const Case cases[] = {
        // advanced mode off: the device access level decides
        {0, 3, 2, 1, 1, 2, true, true},
        {0, 3, 1, 1, 1, 2, true, false},
        {0, 0, 5, 1, 1, 2, true, true},
        {0, 0, 9, 0, 1, 0, false, false},
        {0, 0, 9, 1, 0, 0, true, false},
        {0, 0, 0, 1, 1, -1, true, true},
        {0, 0, -5, 1, 1, 0, true, false},
        // level 0: the bytes alone
        {1, 0, 0, 1, 0, 0, true, false},
        {1, 0, 0, 0, 1, 13, false, true},
        {1, 0, 0, 1, 1, 13, true, true},
        // level 1: threshold 5, edit byte ignored
        {1, 1, 13, 1, 1, 9, true, false},
        {1, 1, 0, 1, 1, 5, true, true},
        {1, 1, 0, 1, 0, 1, true, true},
        {1, 1, 0, 0, 1, 1, false, true},
        // level 2: always shown, threshold 9
        {1, 2, 0, 0, 0, 9, true, true},
        {1, 2, 13, 1, 1, 13, true, false},
        // level 3: everything
        {1, 3, 0, 0, 0, 13, true, true},
        // unknown levels hide everything
        {1, 4, 13, 1, 1, 0, false, false},
        {1, -1, 13, 1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        COptions o;
        o.advanced = c.advanced;
        o.advancedLevel = c.advancedLevel;
        const CGlobalInfo info(1, c.show, c.edit, c.level, 0, 0);
        bool shown = !c.shown, editable = !c.editable;
        GetControlAccess(shown, editable, o, c.accessLevel, &info);
        const std::string at = "adv " + std::to_string(c.advanced) + "/" + std::to_string(c.advancedLevel) +
                               " access " + std::to_string(c.accessLevel) + " show " + std::to_string(c.show) +
                               " edit " + std::to_string(c.edit) + " level " + std::to_string(c.level);
        EXPECT_EQ(shown, c.shown) << at;
        EXPECT_EQ(editable, c.editable) << at;
    }
}

TEST(ControlAccess, MissingRecordGivesNeither) {
    COptions o;
    o.advanced = 1;
    o.advancedLevel = 3;
    bool shown = true, editable = true;
    GetControlAccess(shown, editable, o, 13, nullptr);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(editable);
}

TEST(ControlAccess, FactoryLevel) {
    const struct { uint8_t adv; int32_t level; bool factory; } cases[] = {
        {1, 2, true}, {1, 3, true}, {1, 1, false}, {1, 0, false}, {1, 4, false}, {0, 2, false}, {0, 3, false}};
    for (const auto& c : cases) {
        COptions o;
        o.advanced = c.adv;
        o.advancedLevel = c.level;
        EXPECT_EQ(IsFactoryLevelOrAbove(o), c.factory) << int(c.adv) << "/" << c.level;
    }
}

TEST(DeviceTypeCodes, SupportedAndKind) {
    const struct { int32_t type; bool supported; int32_t kind; } cases[] = {
        {-1, false, 1}, {0, true, 2},    {9, true, 2},    {10, false, 1},  {31, false, 1},
        {32, true, 2},  {43, true, 2},   {44, false, 1},  {55, false, 1},  {56, true, 2},
        {57, false, 1}, {63, false, 1},  {64, true, 3},   {65, true, 3},   {66, false, 1},
        {69, false, 1}, {70, true, 3},   {72, true, 3},   {73, false, 1},  {260, false, 4},
        {-200, false, 1}, {256 + 64, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSupportedDeviceType(c.type), c.supported) << c.type;
        EXPECT_EQ(DeviceKindOfType(c.type), c.kind) << c.type;
    }
}

TEST(Heartbeat, Decoders) {
    const struct { uint8_t b0, b1; int32_t type; bool boot, state; int32_t vendor; } cases[] = {
        {0xFF, 0xE3, -1, true, true, 7},
        {0x40, 0x20, 64, false, false, 1},
        {0x46, 0x1C, 70, false, false, 0},  // bits 2-4 belong to nothing decoded here
        {0x80, 0x41, -128, true, false, 2},
        {0x05, 0xA2, 5, false, true, 5},
    };
    for (const auto& c : cases) {
        const uint8_t d[3] = {c.b0, c.b1, 0x55};
        EXPECT_EQ(HeartbeatTypeByte(d), c.type) << int(c.b0);
        EXPECT_EQ(HeartbeatBit0(d), c.boot) << int(c.b1);
        EXPECT_EQ(HeartbeatBit1(d), c.state) << int(c.b1);
        EXPECT_EQ(HeartbeatVendorId(d), c.vendor) << int(c.b1);
    }
}

TEST(ReleaseTexts, Numbers) {
    EXPECT_EQ(GetDataFileRelease(), 20303);
    EXPECT_EQ(FormatReleaseText(), wxString("2.3.3"));
}

TEST(NameTexts, PadName12) {
    const struct { const char* in; const char* out; } cases[] = {
        {"MAIN", "MAIN        "}, {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKL"}, {"", "            "},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"}, {"  x", "  x         "},
    };
    for (const auto& c : cases) EXPECT_EQ(PadName12(c.in), wxString(c.out)) << c.in;
    wxString wide;
    wide.append(1, wxUniChar(0x141));
    EXPECT_EQ(PadName12(wide).length(), 12u);
    EXPECT_EQ(PadName12(wide)[0].GetValue(), 0x141u);
}

TEST(NameTexts, RemoveAndTrimSpaces) {
    const struct { const char* in; const char* removed; const char* trimmed; } cases[] = {
        {"  PRESET  1  ", "PRESET1", "  PRESET  1"},
        {"", "", ""},
        {"    ", "", ""},
        {"A\tB \t", "A\tB\t", "A\tB \t"},  // only blanks count, not tabs
        {"NoBlanks", "NoBlanks", "NoBlanks"},
    };
    for (const auto& c : cases) {
        wxString r(c.in), t(c.in);
        RemoveSpaces(r);
        TrimTrailingSpaces(t);
        EXPECT_EQ(r, wxString(c.removed)) << '"' << c.in << '"';
        EXPECT_EQ(t, wxString(c.trimmed)) << '"' << c.in << '"';
    }
}
