// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include "app/colours.h"
#include "app/settings.h"
#include "panels/edit_colours.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/bytes.h"

namespace {
// Goes through the object's own Save, so one helper serves a single colour element and a whole
// CSettings. The result is the bare record; bytes that SaveFile writes after the record do not
// appear here.
template <class T>
Bytes SaveBytes(const T& t) {
    wxMemoryOutputStream out;
    t.Save(out);
    return StreamBytes(out);
}
// Expected form of a stored string: a four-byte count with the low byte first, then one byte per
// character and no terminator. The bytes of s are taken as they are, so an accented letter must be
// given in its one-byte form, such as \xE8 below.
Bytes Str(const std::string& s) {
    Bytes b = LE32(uint32_t(s.size()));
    for (char c : s) b.push_back(uint8_t(c));
    return b;
}
// The third argument is a length, not an end position. Nothing is checked, so from + n must stay
// within b.
Bytes Slice(const Bytes& b, size_t from, size_t n) { return Bytes(b.begin() + from, b.begin() + from + n); }
}  // namespace

TEST(Colours, ShadeColourCases) {
    struct Case { int r, g, b, er, eg, eb; } cases[] = {
        {255, 0, 0, 85, 0, 0},        // B >= G moves red to the blue case, bright: darken
        {200, 100, 50, 100, 33, 16},  // case 0, darken
        {0, 100, 50, 0, 200, 75},     // case 1, lighten
        {0, 200, 100, 0, 133, 50},    // case 1, darken: G / 1.5 rounded down
        {150, 100, 50, 255, 150, 75}, // case 0, lighten, red clamped
        {10, 20, 30, 15, 30, 60},     // case 2, lighten
        {0, 0, 0, 50, 50, 50},
        {255, 255, 255, 210, 210, 210},
        {100, 100, 100, 200, 200, 200},
        {200, 200, 200, 100, 100, 100},
    };
    for (const Case& c : cases) {
        // The alpha of 10 going in and the 255 expected below show that a shade does not take over
        // the input's alpha. In the second row red is halved and the others are divided by three:
        // 200 to 100, 100 to 33, 50 to 16. Lightening 150,100,50 would give red 300, which stops
        // at 255.
        const wxColour s = ShadeColour(wxColour(c.r, c.g, c.b, 10));
        EXPECT_EQ(int(s.Red()), c.er) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(int(s.Green()), c.eg) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(int(s.Blue()), c.eb) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(int(s.Alpha()), 255);
    }
}

TEST(Colours, ElementBytesAndRoundTrip) {
    // An element with no name still writes its four-byte count of zero, followed by foreground
    // 200,200,200 and background black, both opaque: 4 + 4 + 4 = 12 bytes.
    EXPECT_EQ(Hex(SaveBytes(CElement_colour())), "00 00 00 00 C8 C8 C8 FF 00 00 00 FF");

    CElement_colour e(wxString::FromUTF8("Sc\xC3\xA8ne"), wxColour(1, 2, 3, 17), wxColour(250, 251, 252, 200));
    const Bytes b = SaveBytes(e);
    EXPECT_EQ(Hex(b), Hex(Cat({Str("Sc\xE8ne"), {1, 2, 3, 17, 250, 251, 252, 200}})));
    CElement_colour r;
    wxMemoryInputStream in(b.data(), b.size());
    ASSERT_TRUE(r.Load(in));
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ(r.foreground, wxColour(1, 2, 3, 17));
    EXPECT_EQ(int(r.foreground.Alpha()), 17);
    EXPECT_EQ(int(r.background.Alpha()), 200);

    CElement_colour keep("keep", wxColour(255, 0, 0), wxColour(0, 0, 255));
    // The missing byte is the background's alpha, the last of the element. The name was complete
    // in the stream by then, so finding it unchanged shows that Load assigns nothing until the
    // whole element is in.
    wxMemoryInputStream shortIn(b.data(), b.size() - 1);
    EXPECT_FALSE(keep.Load(shortIn));
    EXPECT_EQ(keep.name, "keep");
    EXPECT_EQ(keep.background, wxColour(0, 0, 255));
}

// The offsets in this test add up to the whole record: 423 for the groups, 11 for the start
// fields, 286 for the colour elements, 11 for the graph fields, 40 for the plot colours and 19 for
// the rest make 790. The group table is 4 for the count, 386 for the 33 names with their own
// counts and 33 for the flags. A default name of another length moves everything behind it.
TEST(Settings, FactoryDefaultsWrite790Bytes) {
    const Bytes b = SaveBytes(CSettings::FactoryDefaults());
    ASSERT_EQ(b.size(), 790u);
    // Group table (423 bytes), then start offline 1, link 0, reserved byte, reserved int, shape mode.
    EXPECT_EQ(Hex(Slice(b, 0, 4)), Hex(LE32(33)));
    EXPECT_EQ(Hex(Slice(b, 423, 11)), "01 00 00 00 00 00 00 00 00 00 00");
    // First colour element.
    EXPECT_EQ(Hex(Slice(b, 434, 31)),
              Hex(Cat({Str("Devices Tree Window"), {255, 255, 255, 255, 0, 0, 0, 255}})));
    // The third: "Edit Panel" (207,207,207) on (24,66,122).
    EXPECT_EQ(Hex(Slice(b, 434 + 31 + 26, 22)), Hex(Cat({Str("Edit Panel"), {207, 207, 207, 255, 24, 66, 122, 255}})));
    // All ten elements, in order; 3 and 8, 4 and 9 share their names.
    struct El { const char* name; Bytes fgbg; } els[] = {
        {"Devices Tree Window", {255, 255, 255, 255, 0, 0, 0, 255}},
        {"Desktop Window", {255, 255, 255, 255, 0, 0, 0, 255}},
        {"Edit Panel", {207, 207, 207, 255, 24, 66, 122, 255}},
        {"Control Sat Panel", {207, 207, 207, 255, 0, 0, 120, 255}},
        {"Control Sub Panel", {200, 200, 200, 255, 0, 40, 50, 255}},
        {"Control TQ51 Panel", {110, 130, 200, 255, 0, 0, 110, 255}},
        {"Control TQ53 Panel", {110, 130, 200, 255, 0, 0, 110, 255}},
        {"Group Control Panel", {110, 130, 200, 255, 0, 0, 110, 255}},
        {"Control Sat Panel", {207, 207, 207, 255, 0, 0, 40, 255}},
        {"Control Sub Panel", {200, 200, 200, 255, 10, 10, 20, 255}},
    };
    Bytes all;
    for (const El& e : els) all = Cat({all, Str(e.name), e.fgbg});
    ASSERT_EQ(all.size(), 286u);
    EXPECT_EQ(Hex(Slice(b, 434, 286)), Hex(all));
    // Elements end at 434 + 286; magnitude range, phase plot, three graph flags.
    EXPECT_EQ(Hex(Slice(b, 720, 11)), "00 00 00 00 00 00 00 00 01 01 01");
    EXPECT_EQ(Hex(Slice(b, 731, 40)),
              Hex(Cat({{0, 0, 0, 255}, {48, 112, 108, 255}, {82, 102, 173, 255}, {4, 175, 167, 255},
                       {82, 102, 173, 255}, {4, 175, 167, 255}, {192, 192, 192, 255}, {192, 192, 192, 255},
                       {118, 252, 245, 255}, {192, 192, 192, 255}})));
    // Drag flags, desktop picture flag, empty path, tool bar, text, warning.
    EXPECT_EQ(Hex(Slice(b, 771, 19)), Hex(Cat({{1, 1, 0}, LE32(0), LE32(1), LE32(1), LE32(1)})));
}

// A default-constructed CSettings is not the factory set: its elements have no names, and
// startOffline and bigToolBar are 0. Group indexes run from 0 to 32, and one outside that range
// gives an empty name instead of a failure.
TEST(Settings, BlankStateAndGroupNames) {
    CSettings s;
    EXPECT_EQ(s.startOffline, 0);
    EXPECT_EQ(s.colourCount, 10);
    EXPECT_TRUE(s.colours[9].name.empty());
    EXPECT_EQ(s.colours[9].foreground, wxColour(200, 200, 200));
    EXPECT_EQ(s.plotColours[8], wxColour(118, 252, 245));
    EXPECT_EQ(s.bigToolBar, 0);
    EXPECT_EQ(s.GetGroupName(0), "NoGroup");
    EXPECT_EQ(s.GetGroupName(32), "Group 32");
    EXPECT_TRUE(s.GetGroupName(33).empty());
    EXPECT_TRUE(s.GetGroupName(-1).empty());
}

TEST(Settings, RoundTripKeepsEveryField) {
    CSettings s = CSettings::FactoryDefaults();
    // The literal is split because the letter a that follows would otherwise be read as another
    // hex digit of \xA7.
    s.groups.SetName(5, wxString::FromUTF8("Fa\xC3\xA7" "ade"));
    s.startOffline = 0;
    s.groupLink = 1;
    s.reservedByte = 9;
    s.reservedInt = -7;
    s.filterShapeMode = 1;
    s.colours[8] = CElement_colour("Other", wxColour(1, 2, 3, 4), wxColour(5, 6, 7, 8));
    s.magnitudeRange = 1;
    s.phasePlot = 2;
    s.graphOutputEqs = 0;
    s.plotColours[4] = wxColour(9, 8, 7, 6);
    s.gainDrag = 0;
    s.desktopPicture = 1;
    s.desktopPicturePath = "/home/me/stage.png";
    s.bigToolBar = 0;
    s.toolBarText = 2;
    s.deviceCountWarning = 0;
    const Bytes b = SaveBytes(s);

    CSettings r;
    // With 4 here, element 8 still has to arrive and the saved bytes still have to match, so
    // neither Load nor Save goes by colourCount; the record holds ten elements.
    r.colourCount = 4;
    wxMemoryInputStream in(b.data(), b.size());
    ASSERT_TRUE(r.Load(in));
    EXPECT_EQ(r.colourCount, 4);  // loading never changes the element count
    EXPECT_EQ(Hex(SaveBytes(r)), Hex(b));
    EXPECT_EQ(r.GetGroupName(5), wxString::FromUTF8("Fa\xC3\xA7" "ade"));
    EXPECT_EQ(r.groups.changed[5], 1);
    EXPECT_EQ(int(r.plotColours[4].Alpha()), 6);
    EXPECT_EQ(r.colours[8].name, "Other");
    EXPECT_EQ(r.desktopPicturePath, "/home/me/stage.png");
    EXPECT_EQ(r.reservedInt, -7);

    CSettings copy(s);
    EXPECT_EQ(Hex(SaveBytes(copy)), Hex(b));
}

TEST(Settings, BadRecordsAreRefusedWhole) {
    CSettings s = CSettings::FactoryDefaults();
    // The marker for this test: the record says 1 and the object loaded into says 0, so a
    // groupLink of 1 afterwards would mean that part of a refused record got through.
    s.groupLink = 1;
    const Bytes good = SaveBytes(s);
    Bytes count34 = good;
    count34[0] = 34;
    Bytes longPath = Bytes(good.begin(), good.end() - 16);  // up to the path's length field
    // The 16 bytes cut off are the path length and three four-byte fields. The replacement is
    // again 16 long, so the total stays 790 and the refusal must come from the length, which
    // claims 268435456 characters with 12 bytes left.
    Bytes tooLong = Cat({longPath, LE32(0x10000000), Bytes(12, 0)});
    struct Case { const char* what; Bytes bytes; } cases[] = {
        {"short by one", Bytes(good.begin(), good.end() - 1)},
        {"group count 34", count34},
        {"path length far too large", tooLong},
    };
    for (const Case& c : cases) {
        CSettings r = CSettings::FactoryDefaults();
        wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(r.Load(in)) << c.what;
        EXPECT_EQ(r.groupLink, 0) << c.what;
    }
}

// The tests name their files without a directory, in ReadAll and in ::unlink alike, so they need
// the scratch directory to be the current one.
class SettingsFile : public ScratchDir {};

TEST_F(SettingsFile, MissingFileWritesDefaults) {
    CSettings s;
    EXPECT_TRUE(s.LoadOrCreate());
    EXPECT_EQ(s.startOffline, 1);
    EXPECT_EQ(Hex(SaveBytes(s)), Hex(SaveBytes(CSettings::FactoryDefaults())));
    const Bytes f = ReadAll("Zendalapp.set");
    EXPECT_EQ(f.size(), 790u);
    EXPECT_EQ(f[423], 1);
}

TEST_F(SettingsFile, GroupNameIsOneLatin1Byte) {
    CSettings s = CSettings::FactoryDefaults();
    s.groups.SetName(1, wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));
    ASSERT_TRUE(s.SaveFile("Zendalapp.set"));
    const Bytes f = ReadAll("Zendalapp.set");
    // Entry 1 follows the count and "NoGroup": length 3, then E9 't' E9.
    EXPECT_EQ(Hex(Slice(f, 4 + 11, 7)), Hex(Cat({LE32(3), {0xE9, 't', 0xE9}})));
    CSettings r;
    ASSERT_TRUE(r.LoadFile("Zendalapp.set"));
    EXPECT_EQ(r.GetGroupName(1), wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));
}

// A file that cannot be read is kept aside as it was before the defaults are written.
TEST_F(SettingsFile, BadFilesAreKeptAsideAndReplacedByDefaults) {
    CSettings mine = CSettings::FactoryDefaults();
    mine.startOffline = 0;
    mine.groupLink = 1;
    // "Stage L" and "Stage R" are as long as "Group 1" and "Group 2", which keeps the record at
    // 790 bytes and the cuts below at the places meant.
    mine.groups.SetName(1, "Stage L");
    mine.groups.SetName(2, "Stage R");
    const Bytes good = SaveBytes(mine);
    ASSERT_EQ(good.size(), 790u);
    Bytes count40 = good;
    count40[0] = 40;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        // The 33 group names and their flags whole, the colours cut.
        {"cut to 600 bytes", Bytes(good.begin(), good.begin() + 600)},
        {"short by one", Bytes(good.begin(), good.end() - 1)},
        {"group count 40", count40},
        {"empty", Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink("Zendalapp.set.damaged");
        WriteAll("Zendalapp.set", c.bytes);
        CSettings s = CSettings::FactoryDefaults();
        zfile::KeptAside kept;
        // The result is true even though the file was refused, just as for a missing file. The
        // report in kept is what tells this case from a normal load.
        EXPECT_TRUE(s.LoadOrCreate(&kept));
        EXPECT_EQ(s.startOffline, 1);
        EXPECT_EQ(s.groupLink, 0);
        EXPECT_EQ(s.GetGroupName(1), "Group 1");
        EXPECT_EQ(Hex(ReadAll("Zendalapp.set")), Hex(SaveBytes(CSettings::FactoryDefaults())));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept.file, "Zendalapp.set");
        EXPECT_EQ(kept.keptAs, wxString(dir_) + "/Zendalapp.set.damaged");
        EXPECT_EQ(Hex(ReadAll("Zendalapp.set.damaged")), Hex(c.bytes));
    }
    // A file that reads keeps nothing aside.
    ::unlink("Zendalapp.set.damaged");
    WriteAll("Zendalapp.set", good);
    CSettings s = CSettings::FactoryDefaults();
    zfile::KeptAside kept;
    s.LoadOrCreate(&kept);
    EXPECT_FALSE(kept);
    EXPECT_EQ(s.GetGroupName(2), "Stage R");
    // The copy left by the last pass was unlinked above, so a file found here could come from this
    // load alone.
    EXPECT_FALSE(Exists("Zendalapp.set.damaged"));
}

// A newer release's file goes on after the record: read as this release reads it, and what
// follows is written back after the record when the settings are saved again.
TEST_F(SettingsFile, BytesAfterTheRecordAreWrittenBackAfterIt) {
    CSettings mine = CSettings::FactoryDefaults();
    mine.startOffline = 0;
    mine.groupLink = 1;
    const Bytes good = SaveBytes(mine);
    const Bytes newer = {0x55, 0x00, 0xAA, 0x01, 0x02};
    WriteAll("Zendalapp.set", Cat({good, newer}));
    CSettings s = CSettings::FactoryDefaults();
    zfile::KeptAside kept;
    s.LoadOrCreate(&kept);
    EXPECT_FALSE(kept);
    EXPECT_EQ(s.startOffline, 0);
    EXPECT_EQ(s.groupLink, 1);
    EXPECT_EQ(ReadAll("Zendalapp.set").size(), 795u);  // accepted, not rewritten
    // Changing a loaded value before saving shows that the record is written anew while the five
    // extra bytes are carried over from the load.
    s.groupLink = 0;
    ASSERT_TRUE(s.SaveFile("Zendalapp.set"));
    Bytes changed = good;
    changed[424] = 0;   // the group link, after the start-offline byte
    EXPECT_EQ(Hex(ReadAll("Zendalapp.set")), Hex(Cat({changed, newer})));
    // The record a desktop file holds is the record alone.
    EXPECT_EQ(Hex(SaveBytes(s)), Hex(changed));
    CSettings again;
    ASSERT_TRUE(again.LoadFile("Zendalapp.set"));
    EXPECT_EQ(Hex(Bytes(again.tail.begin(), again.tail.end())), Hex(newer));
}

TEST_F(SettingsFile, UnreadableFileIsRefusedWithoutReport) {
    const std::string path = UnreadablePath("Zendalapp.set");
    if (path.empty()) GTEST_SKIP() << "no unreadable file can be made here";
    CSettings s = CSettings::FactoryDefaults();
    s.groupLink = 1;
    {
        LogCapture log;
        EXPECT_FALSE(s.LoadFile(path));
        // front() is evaluated when the check fails, and so with a message present; on success the
        // streamed part is not run.
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    }
    EXPECT_EQ(s.groupLink, 1);
}
