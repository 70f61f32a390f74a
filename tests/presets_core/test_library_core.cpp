// SPDX-License-Identifier: MIT
// Preset libraries: the record and its file written down from the documented layout, the
// builder's limits, checks and folder, the preset lists, and the upload over a real node whose
// host answers every wait at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include "maps/nodefactory_rows.h"
#include "model/families/devicedata.h"
#include "model/families/presets.h"
#include "model/families/vorndata.h"
#include "model/files/datafile.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "presets/core/library_core.h"
#include "tests/model/node/nodefakes.h"
#include "tests/presets_core/library_files.h"
#include "tests/support/fake_services.h"

using namespace libcore;

namespace {

// Serialises a record in memory. Comparing these bytes is how the tests below compare whole
// records, cleared slots included.
std::vector<uint8_t> LibBytes(const LibData& lib) {
    wxMemoryOutputStream out;
    lib.Write(out);
    std::vector<uint8_t> b(out.GetSize());
    out.CopyTo(b.data(), b.size());
    return b;
}

// Goes through a real file because ReadLibraryFile takes a path. The process id in the name keeps
// test programs running side by side apart, and the file is closed before reading so that the
// buffered bytes are on disk.
bool ReadBytes(const std::vector<uint8_t>& b, LibData& lib, const char* name = "lib.zlb") {
    const wxString path = wxFileName::GetTempDir() + "/" + wxString::Format("zl%d-%s", int(getpid()), name);
    wxFFile f(path, "wb");
    f.Write(b.data(), b.size());
    f.Close();
    const bool ok = ReadLibraryFile(path, lib);
    wxRemoveFile(path);
    return ok;
}

// Overwrites four bytes at an offset, low byte first. The value is made unsigned before shifting,
// so -1 becomes FF FF FF FF and 65 becomes 41 00 00 00.
void PutLe32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

std::unique_ptr<LibData> Abcd() {
    auto lib = std::make_unique<LibData>();
    for (const char* n : {"A", "B", "C", "D"}) lib->AddEntry(3, wxString("p") + n, n);
    return lib;
}

std::string Names(const LibData& lib) {
    std::string s;
    for (int i = 0; i < LibData::kEntries; ++i) {
        const LibPrstElement& e = lib.entries[i];
        // A slot is skipped when it has neither an index nor a name. A removed entry that kept its
        // name would therefore show up as "-1" and that name, and fail the comparison.
        if (e.index < 0 && e.name.empty()) continue;
        s += std::to_string(e.index) + e.name.ToStdString() + " ";
    }
    return s;
}

// Template data of the registered families saved as preset files.
class LibraryFiles : public ::testing::Test {
protected:
    FakeServices services;
    libtest::TempFolder dir;

    void SetUp() override {
        RegisterLoudspeakerNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        ASSERT_FALSE(dir.path.empty());
    }
    // The registrations are static and outlive the fixture, so they are dropped here to keep one
    // test from relying on another's.
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    wxString Preset(const wxString& file, int type, const wxString& name, int kind) const {
        return libtest::SavePreset(dir / file, type, name, kind);
    }
    // The text is "type name kind", for example "0 ORIG 3".
    static std::string Info(const wxString& path) { return libtest::PresetInfo(path); }
    // A library of VORN-P01 presets: the kinds given, each a file of its own.
    std::unique_ptr<LibData> Library(std::initializer_list<int> kinds) const {
        auto lib = std::make_unique<LibData>();
        int n = 0;
        for (int k : kinds) {
            const wxString name = wxString::Format("P%d", ++n);
            // Each source file is saved as "ORIG" of kind 3 whatever the entry says. A made copy
            // that carries the entry's name and kind must therefore have been rewritten from the
            // entry.
            lib->AddEntry(k, Preset(name + ".zcf", 0, "ORIG", 3), name);
        }
        return lib;
    }
};

// ---------------------------------------------------------------- the record and its file

TEST(LibraryFile, LayoutOfAnEmptyAndOfAFilledLibrary) {
    LibData empty;
    const std::vector<uint8_t> e = LibBytes(empty);
    // 1048 bytes are a 24-byte header and 64 slots of 16 bytes: index, protection, path length and
    // name length, four bytes each. Unused slots are written too, so strings are the one part that
    // changes the size.
    ASSERT_EQ(e.size(), 1048u);
    // A cleared entry: index -1, protection 0, two empty strings.
    EXPECT_EQ(std::vector<uint8_t>(e.begin() + 24, e.begin() + 40),
              std::vector<uint8_t>({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    auto lib = std::make_unique<LibData>();
    lib->magic = LibData::kMagic;
    lib->release = 20303;
    lib->time = 0x0000018C12345000LL;
    lib->deviceType = 70;
    ASSERT_TRUE(lib->AddEntry(13, "L/Preset1.zcf", "FACTORY"));
    ASSERT_TRUE(lib->AddEntry(3, "L/Preset2.zcf", "SHOW"));
    ASSERT_TRUE(lib->AddEntry(9, "/abs/x.zcf", wxString::FromUTF8("Caf\xC3\xA9\xE2\x82\xAC")));  // é, €
    const std::vector<uint8_t> b = LibBytes(*lib);
    // The added terms are the string lengths in entry order, path then name: "L/Preset1.zcf" is 13
    // and "FACTORY" 7, and so on.
    EXPECT_EQ(b.size(), 1048u + 13 + 7 + 13 + 4 + 10 + 5);
    // The header holds the magic at 0, the release at 4, the eight-byte time at 8, the device type
    // at 16 and the count at 20, all low byte first. Release 20303 is 0x4F4F. The last four bytes
    // are already the first entry's index, 0.
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 28),
              std::vector<uint8_t>({0x11, 0xBB, 0x0D, 0x01, 0x4F, 0x4F, 0, 0, 0x00, 0x50, 0x34, 0x12, 0x8C, 0x01, 0, 0,
                                    70, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    // Third entry's name: "Caf", é (0xE9), € (0x20AC) as its low byte.
    const size_t third = 24 + (8 + 4 + 13 + 4 + 7) + (8 + 4 + 13 + 4 + 4) + 8 + 4 + 10;
    // The first entry takes 36 bytes and the second 33, and 22 bytes of the third precede its
    // name, so the name's length field starts at 24 + 36 + 33 + 22 = 115.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + long(third), b.begin() + long(third) + 9),
              std::vector<uint8_t>({5, 0, 0, 0, 'C', 'a', 'f', 0xE9, 0xAC}));

    auto back = std::make_unique<LibData>();
    ASSERT_TRUE(ReadBytes(b, *back));
    EXPECT_EQ(back->time, lib->time);
    EXPECT_EQ(back->deviceType, 70);
    EXPECT_EQ(back->count, 3);
    EXPECT_EQ(back->entries[1].path, "L/Preset2.zcf");
    // Writing keeps one byte per character, so the euro sign 0x20AC comes back as 0xAC, the not
    // sign. The é fits in a byte and survives.
    EXPECT_EQ(back->entries[2].name, wxString::FromUTF8("Caf\xC3\xA9\xC2\xAC"));
    EXPECT_EQ(back->entries[2].protection, 9);
    for (int i = 3; i < LibData::kEntries; ++i) EXPECT_EQ(back->entries[i].index, -1) << i;
}

// Offset 20 is the entry count and 24 + 8 the first entry's path length. Each case spoils a fresh
// copy of one valid file, so the refusal comes from that single change.
TEST(LibraryFile, BadFilesAreRefusedAndLeaveTheRecord) {
    auto good = std::make_unique<LibData>();
    good->magic = LibData::kMagic;
    good->AddEntry(3, "p", "n");
    const std::vector<uint8_t> base = LibBytes(*good);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"wrong magic", [](std::vector<uint8_t>& b) { b[0] = 0x12; }},
        {"count -1", [](std::vector<uint8_t>& b) { PutLe32(b, 20, -1); }},
        {"count 65", [](std::vector<uint8_t>& b) { PutLe32(b, 20, 65); }},
        {"short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(24); }},
        {"string count 4097", [](std::vector<uint8_t>& b) { PutLe32(b, 24 + 8, 4097); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = base;
        c.spoil(b);
        // The target already holds four entries. They must still be there after the refusal, so a
        // reader may not fill the record while it is still finding out whether the file is good.
        auto lib = Abcd();
        EXPECT_FALSE(ReadBytes(b, *lib)) << c.what;
        EXPECT_EQ(Names(*lib), "0A 1B 2C 3D ") << c.what;
    }
    auto lib = Abcd();
    EXPECT_FALSE(ReadLibraryFile("/nonexistent/x.zlb", *lib));
}

TEST(LibraryFile, AStringCountOfZeroOrLessReadsEmpty) {
    auto lib = std::make_unique<LibData>();
    lib->magic = LibData::kMagic;
    // With both strings empty the file has no string bytes at all. The reader must consume nothing
    // for a length of -5, or the fields behind it would shift.
    lib->AddEntry(3, "", "");
    std::vector<uint8_t> b = LibBytes(*lib);
    PutLe32(b, 24 + 8, -5);
    // The target starts with four entries, and a count of 1 afterwards shows that a successful
    // read replaces the record instead of adding to it.
    auto back = Abcd();
    ASSERT_TRUE(ReadBytes(b, *back));
    EXPECT_EQ(back->count, 1);
    EXPECT_TRUE(back->entries[0].path.empty());
    EXPECT_TRUE(back->entries[0].name.empty());
}

TEST(LibraryRecord, AddRemoveAndMoveKeepIndexesAndClearedSlots) {
    auto lib = std::make_unique<LibData>();
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(lib->AddEntry(3, "p", wxString::Format("%d", i)));
    const std::vector<uint8_t> full = LibBytes(*lib);
    EXPECT_FALSE(lib->AddEntry(3, "p", "65th"));
    // A refused entry must not change a byte, neither the count nor the last slot.
    EXPECT_EQ(LibBytes(*lib), full);

    lib = Abcd();
    // Removing B moves C and D up and numbers them anew. The slot left free at the end is cleared,
    // which is why index 3 is then refused as being past the count.
    EXPECT_TRUE(lib->RemoveEntry(1));
    EXPECT_EQ(Names(*lib), "0A 1C 2D ");
    EXPECT_EQ(lib->count, 3);
    EXPECT_EQ(lib->entries[3].index, -1);
    EXPECT_TRUE(lib->entries[3].path.empty());
    EXPECT_FALSE(lib->RemoveEntry(3));
    EXPECT_TRUE(lib->RemoveEntry(2));
    EXPECT_EQ(Names(*lib), "0A 1C ");

    // The flag is true for down and false for up. The first entry cannot go up, the last cannot go
    // down, and index 4 is past the end; then C swaps with B, and C at index 1 with A at index 0.
    lib = Abcd();
    EXPECT_FALSE(lib->MoveEntry(0, false));
    EXPECT_FALSE(lib->MoveEntry(3, true));
    EXPECT_FALSE(lib->MoveEntry(4, false));
    EXPECT_TRUE(lib->MoveEntry(2, false));
    EXPECT_EQ(Names(*lib), "0A 1C 2B 3D ");
    EXPECT_TRUE(lib->MoveEntry(0, true));
    EXPECT_EQ(Names(*lib), "0C 1A 2B 3D ");
}

// A relative path is joined to the folder that holds the library file and has its dots resolved.
// An absolute path keeps even a "./" inside it, and "~" becomes the home folder.
TEST(LibraryPaths, RelativeAgainstTheLibraryFolderAbsoluteUnchanged) {
    const wxString home = wxGetHomeDir();
    struct Case {
        const char* entry;
        wxString expected;
    } cases[] = {
        {"L/Preset1.zcf", "/data/libs/L/Preset1.zcf"},
        {"./L/../L/Preset2.zcf", "/data/libs/L/Preset2.zcf"},
        {"../other/x.zcf", "/data/other/x.zcf"},
        {"/abs/./x.zcf", "/abs/./x.zcf"},
        {"~/y.zcf", home + "/y.zcf"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveEntryPath("/data/libs/Show.zlb", c.entry), c.expected) << c.entry;
    // The preset folder is the library's path without its extension. The file names count from 1
    // while the entries count from 0.
    EXPECT_EQ(LibraryFolder("/data/libs/Show.zlb"), "/data/libs/Show");
    EXPECT_EQ(EntryFileName(0), "Preset1.zcf");
}

// The lists differ for two codes: 13 is factory except in the preset tool, and 12 is factory in
// the library list alone. Codes without a text of their own, such as 0 and -7, read "Full Edit".
// The two trailing spaces belong to the texts.
TEST(LibraryTexts, ProtectionTextsOfTheThreeLists) {
    struct Case {
        int code;
        const char *library, *files, *tool;
    } cases[] = {
        {9, "Protected", "Protected", "Protected"},   {10, "Factory  ", "Factory  ", "Factory  "},
        {13, "Factory  ", "Factory  ", "Full Edit"},  {12, "Factory  ", "Full Edit", "Full Edit"},
        {11, "Default  ", "Default  ", "Default  "},  {3, "Full Edit", "Full Edit", "Full Edit"},
        {0, "Full Edit", "Full Edit", "Full Edit"},   {-7, "Full Edit", "Full Edit", "Full Edit"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProtectionText(c.code, ProtectionList::Library), c.library) << c.code;
        EXPECT_EQ(ProtectionText(c.code, ProtectionList::BuilderFiles), c.files) << c.code;
        EXPECT_EQ(ProtectionText(c.code, ProtectionList::PresetTool), c.tool) << c.code;
    }
}

namespace {
int g_libraryAsserts = 0;
// Stands in for the toolkit's assertion handler and counts calls instead of interrupting the run.
void CountLibraryAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++g_libraryAsserts; }
}  // namespace

TEST(LibraryTexts, ATimeTheDateTypeCannotShowIsNoTime) {
    // Cut to whole seconds.
    const int64_t now = wxDateTime::Now().GetValue().GetValue() / 1000 * 1000;
    // The times lie on both sides of what can be shown. 253402300800000 is the first millisecond
    // of the year 10000 in UTC and gives no text, while -2208988800000, the start of 1900, does.
    // -1 counts as no time although -2 is shown.
    struct Case {
        int64_t ms;
        bool shown;
    } cases[] = {
        {INT64_MIN, false}, {INT64_MIN / 2, false}, {-62135596800000LL * 2, false}, {INT64_MAX, false},
        {INT64_MAX / 1000, false}, {253402300800000LL, false}, {-1, false},
        {-2, true}, {0, true}, {now, true}, {1700000000000LL, true}, {-2208988800000LL, true},
    };
    const wxAssertHandler_t previous = wxSetAssertHandler(CountLibraryAssert);
    for (const Case& c : cases) {
        g_libraryAsserts = 0;
        const wxString text = LibraryTimeText(c.ms);
        // An empty text is not enough: an unusable value must be turned away before the date type
        // raises an assertion over it.
        EXPECT_EQ(g_libraryAsserts, 0) << c.ms;
        if (c.shown)
            EXPECT_EQ(text, wxDateTime(wxLongLong(c.ms)).Format("%c")) << c.ms;
        else
            EXPECT_EQ(text, "") << c.ms;
    }
    // The handler is global to the process, so the previous one is put back for the tests that
    // follow.
    wxSetAssertHandler(previous);
}

// ---------------------------------------------------------------- the builder

TEST_F(LibraryFiles, LimitsComeFromTheNormalTemplatesPresetTable) {
    struct Case {
        int type;
        int most, fewest, factory;
    } cases[] = {
        {0, 19, 3, 3},     // VORN-P01
        {7, 18, 2, 2},     // VORN-P04
        {70, 17, 1, 1},    // WM5.1
        {65, 64, 0, 0},    // TQ530: factory presets are marked by kind
        {43, 0, 0, 0},     // no data
        {56, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Limits l = LimitsOf(c.type);
        EXPECT_EQ(l.most, c.most) << c.type;
        EXPECT_EQ(l.fewest, c.fewest) << c.type;
        EXPECT_EQ(l.factory, c.factory) << c.type;
    }
}

TEST_F(LibraryFiles, ChecksStopMakingWithTheirMessage) {
    // The order is most, fewest, factory. {12, 3} is also below the minimum of three, yet the
    // factory message appears, so the factory checks run first. Kind 12 does not count as factory
    // here, although the library list shows it as such.
    const Limits vorn{19, 3, 3};
    struct Case {
        std::initializer_list<int> kinds;
        Limits limits;
        const char* message;
        IServices::Icon icon;
    } cases[] = {
        {{3, 13, 13}, vorn, "Factory presets must start from Nr.1 library position!", IServices::IconError},
        {{10, 3, 13}, vorn, "Factory presets are NOT contiguous!", IServices::IconError},
        {{3, 3, 9}, vorn, "There aren't Factory presets!", IServices::IconWarning},
        {{12, 3}, vorn, "There aren't Factory presets!", IServices::IconWarning},
        {{13, 10, 3}, vorn, "There must be 3 Factory presets!", IServices::IconWarning},
        {{13, 3}, Limits{64, 4, 0}, "There must be 4 presets at least!", IServices::IconWarning},
    };
    // A refusal shows exactly one message, writes no library file and leaves the output record as
    // it was.
    for (const Case& c : cases) {
        services.messages.clear();
        auto lib = Library(c.kinds);
        auto made = std::make_unique<LibData>();
        EXPECT_FALSE(MakeLibrary(*lib, 0, c.limits, dir / "L.zlb", 0, *made));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, c.message);
        EXPECT_EQ(services.messages[0].caption, "Preset library control");
        EXPECT_EQ(services.messages[0].icon, c.icon);
        EXPECT_FALSE(wxFileName::FileExists(dir / "L.zlb"));
        EXPECT_EQ(made->count, 0);
    }
    // Factory at the first two positions, then users, passes the position checks.
    auto lib = Library({13, 10, 3});
    services.messages.clear();
    auto made = std::make_unique<LibData>();
    EXPECT_TRUE(MakeLibrary(*lib, 0, Limits{19, 2, 2}, dir / "L.zlb", 0, *made));
    EXPECT_TRUE(services.messages.empty());
}

// Follows one library through three makes: from loose source files, again into its own file, and
// into another folder. The entry paths of the result are relative to the library file, which
// decides what the later makes can find.
TEST_F(LibraryFiles, MakeWritesTheLibraryAndItsNumberedPresetFiles) {
    auto lib = Library({13, 13, 13, 3});
    lib->entries[3].name = "USER SHOW";
    lib->entries[0].protection = 10;
    const wxString file = dir / "Show.zlb";
    auto made = std::make_unique<LibData>();
    // The time goes in with 123 ms and comes out as a whole second. The output record must match
    // the file byte for byte, as the read-back below checks.
    ASSERT_TRUE(MakeLibrary(*lib, 0, LimitsOf(0), file, 1700000000123LL, *made));
    EXPECT_EQ(made->magic, LibData::kMagic);
    EXPECT_EQ(made->release, 20303);
    EXPECT_EQ(made->time, 1700000000000LL);
    EXPECT_EQ(made->deviceType, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(made->entries[i].path, wxString::Format("Show/Preset%d.zcf", i + 1));
        const wxString copy = dir / made->entries[i].path;
        EXPECT_EQ(Info(copy), "0 " + made->entries[i].name.ToStdString() + " " +
                                  std::to_string(made->entries[i].protection));
    }
    EXPECT_EQ(Info(dir / "P1.zcf"), "0 ORIG 3");  // the sources stay as they were
    auto back = std::make_unique<LibData>();
    ASSERT_TRUE(ReadLibraryFile(file, *back));
    EXPECT_EQ(LibBytes(*back), LibBytes(*made));

    // Made again into the same file: every preset is already in place, the sources are not needed.
    for (int i = 1; i <= 4; ++i) wxRemoveFile(dir / wxString::Format("P%d.zcf", i));
    back->entries[1].name = "RENAMED";
    auto again = std::make_unique<LibData>();
    // The reopened entries point at Show/Preset1.zcf to Show/Preset4.zcf, which are also the
    // targets of this make. Only the name inside the second preset has to change.
    ASSERT_TRUE(MakeLibrary(*back, 0, LimitsOf(0), file, 0, *again));
    EXPECT_EQ(Info(dir / "Show/Preset2.zcf"), "0 RENAMED 13");

    // Made into another folder, the relative paths point where no preset is.
    ASSERT_TRUE(wxFileName::Mkdir(dir / "elsewhere"));
    services.messages.clear();
    auto moved = std::make_unique<LibData>();
    // The paths are resolved against the new library file, so Show/Preset1.zcf is looked for under
    // "elsewhere". The make must fail before it writes a library file there.
    EXPECT_FALSE(MakeLibrary(*again, 0, LimitsOf(0), dir / "elsewhere/Show.zlb", 0, *moved));
    EXPECT_EQ(services.LastMessage(), "Missing preset file!");
    EXPECT_FALSE(wxFileName::FileExists(dir / "elsewhere/Show.zlb"));
}

TEST_F(LibraryFiles, ALibraryFileThatCannotBeWrittenIsNoSuccess) {
    auto lib = Library({13, 13, 13});
    // A folder where the library file should go: the rename over it fails.
    ASSERT_TRUE(wxFileName::Mkdir(dir / "Busy.zlb"));
    auto made = std::make_unique<LibData>();
    // 99 marks the record: it would be overwritten if the result were handed out before the
    // library file was in place.
    made->deviceType = 99;
    EXPECT_FALSE(MakeLibrary(*lib, 0, LimitsOf(0), dir / "Busy.zlb", 0, *made));
    EXPECT_EQ(made->deviceType, 99);
    EXPECT_EQ(made->count, 0);

    // And a library folder that cannot be made.
    wxFFile(dir / "Blocked", "w").Close();
    services.messages.clear();
    EXPECT_FALSE(MakeLibrary(*lib, 0, LimitsOf(0), dir / "Blocked.zlb", 0, *made));
    EXPECT_EQ(services.LastMessage(), "Can't create the library dir! " + (dir / "Blocked") + ": Not a directory");
}

namespace {

// VORN-P01 presets told apart by the level of input 1 (a file's bytes differ from save to save:
// its password is scrambled with random filler).
wxString SaveLevelPreset(const wxString& path, const wxString& name, int kind, int level) {
    std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(0, false));
    auto* vorn = dynamic_cast<CVornDeviceData*>(data.get());
    // This function returns a value, so a fatal assertion cannot be used here. The failure is
    // recorded and the path is returned without a file behind it.
    EXPECT_TRUE(vorn);
    if (!vorn) return path;
    vorn->inputs[0].level.level.value = level;
    vorn->SetPresetName(name);
    vorn->SetPresetType(kind);
    EXPECT_TRUE(CDeviceFileNode(0).Save(path, vorn));
    return path;
}

// "name level" of a preset file, "unreadable" when it cannot be loaded.
std::string NameAndLevel(const wxString& path) {
    std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(0, false));
    auto* vorn = dynamic_cast<CVornDeviceData*>(data.get());
    if (!vorn || !CDeviceFileNode(0).Load(path, vorn)) return "unreadable";
    return wxString(vorn->GetPresetName()).Trim().ToStdString() + " " + std::to_string(vorn->inputs[0].level.level.value);
}

std::vector<std::string> FolderFiles(const wxString& folder) {
    std::vector<std::string> names;
    wxArrayString files;
    // The search goes into subfolders and keeps bare file names, sorted because the directory
    // order is not fixed. A missing folder gives an empty list.
    if (wxDir::Exists(folder)) wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
    for (const wxString& f : files) names.push_back(wxFileName(f).GetFullName().ToStdString());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> FileBytes(const wxString& path) {
    // Something that is not a regular file gives no bytes. Snapshot depends on this when a folder
    // stands where the library file was.
    if (!wxFileName::FileExists(path)) return {};
    wxFFile f(path, "rb");
    std::vector<uint8_t> b(f.IsOpened() && f.Length() > 0 ? size_t(f.Length()) : 0);
    if (!b.empty()) f.Read(b.data(), b.size());
    return b;
}

class LibraryRemake : public LibraryFiles {
protected:
    // Every kind a factory one, no count checked: any edit leaves a library that may be made.
    const Limits any{LibData::kEntries, 1, 0};
    // Each source has its own level. Making a library rewrites the name inside each preset, so a
    // name alone would not show that the right contents were copied; the level does.
    const std::map<std::string, int> levels{{"A", 100}, {"B", 120}, {"C", 140}, {"E", 160}, {"F", 180}};

    wxString Source(const std::string& name) {
        return SaveLevelPreset(dir / ("src" + name + ".zcf"), name, 13, levels.at(name));
    }
    // "L.zlb" made from A, B and C, then read back as the builder opens it.
    std::unique_ptr<LibData> MadeAndReopened(const wxString& file) {
        // The entries start with paths to the source files. After the read they hold paths inside
        // the library's own folder, so a later make reads from the files it is about to replace.
        auto lib = std::make_unique<LibData>();
        for (const char* n : {"A", "B", "C"}) lib->AddEntry(13, Source(n), n);
        auto made = std::make_unique<LibData>();
        EXPECT_TRUE(MakeLibrary(*lib, 0, any, file, 0, *made));
        auto back = std::make_unique<LibData>();
        EXPECT_TRUE(ReadLibraryFile(file, *back));
        return back;
    }
    // Maps each preset's file name to its bytes, with the library file itself under "library". Two
    // equal maps mean that no file was added, lost or changed.
    std::map<std::string, std::vector<uint8_t>> Snapshot(const wxString& file) {
        std::map<std::string, std::vector<uint8_t>> s{{"library", FileBytes(file)}};
        for (const std::string& f : FolderFiles(LibraryFolder(file))) s[f] = FileBytes(LibraryFolder(file) + "/" + f);
        return s;
    }
};

}  // namespace

// After "u1", Preset2.zcf is the source of Preset1.zcf and the other way round. Copying straight
// over the old files would write B over A and then have no A left, so the contents are checked as
// well as the names.
TEST_F(LibraryRemake, EditsOfAReopenedLibraryMadeIntoTheSameFileKeepEveryPreset) {
    // "u2": move entry 2 up, "d0": down, "r1": remove, "aE": add source E.
    struct Case {
        std::vector<std::string> edits;
        std::vector<std::string> expected;  // the entries' names afterwards
    } cases[] = {
        {{"u1"}, {"B", "A", "C"}},
        {{"d0"}, {"B", "A", "C"}},
        {{"u2", "u1"}, {"C", "A", "B"}},
        {{"d0", "d1"}, {"B", "C", "A"}},
        {{"r0"}, {"B", "C"}},
        {{"r1", "aE", "u2"}, {"A", "E", "C"}},
        {{"aE", "u3", "u2", "u1"}, {"E", "A", "B", "C"}},
        {{"u2", "r0", "aE", "aF", "d0"}, {"B", "C", "E", "F"}},
        {{"aF", "r3", "u1", "aE", "r0"}, {"A", "C", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.edits));
        const wxString file = dir / "L.zlb";
        auto lib = MadeAndReopened(file);
        for (const std::string& e : c.edits) {
            // For an add the rest of the text is a source name; the conversion then gives 0, which
            // that branch does not use.
            const int at = std::atoi(e.c_str() + 1);
            bool done = false;
            switch (e[0]) {
                case 'u': done = lib->MoveEntry(at, false); break;
                case 'd': done = lib->MoveEntry(at, true); break;
                case 'r': done = lib->RemoveEntry(at); break;
                case 'a': done = lib->AddEntry(13, Source(e.substr(1)), e.substr(1)); break;
            }
            ASSERT_TRUE(done) << e;
        }
        services.messages.clear();
        auto made = std::make_unique<LibData>();
        ASSERT_TRUE(MakeLibrary(*lib, 0, any, file, 0, *made));
        EXPECT_TRUE(services.messages.empty());
        std::vector<std::string> want;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            want.push_back(wxString::Format("Preset%d.zcf", int(i) + 1).ToStdString());
            const std::string& n = c.expected[i];
            // Name and level must agree: for "E" at the second position the preset must read "E
            // 160". A preset with the right name over another one's contents fails here.
            EXPECT_EQ(NameAndLevel(dir / made->entries[i].path), n + " " + std::to_string(levels.at(n))) << i;
            EXPECT_EQ(Info(dir / made->entries[i].path), "0 " + n + " 13") << i;
        }
        // Nothing else is left in the folder, nor beside it.
        EXPECT_EQ(FolderFiles(dir / "L"), want);
        EXPECT_FALSE(wxDir::Exists(dir / "L.~new"));
        EXPECT_FALSE(wxDir::Exists(dir / "L.~old"));
        auto back = std::make_unique<LibData>();
        ASSERT_TRUE(ReadLibraryFile(file, *back));
        EXPECT_EQ(LibBytes(*back), LibBytes(*made));
        // The preset folder is removed so that the next case cannot find presets of this one.
        ASSERT_TRUE(wxFileName::Rmdir(dir / "L", wxPATH_RMDIR_RECURSIVE));
    }
}

TEST_F(LibraryRemake, AMakeThatFailsLeavesTheOldLibraryWhole) {
    const wxString file = dir / "L.zlb";
    auto lib = MadeAndReopened(file);
    const auto before = Snapshot(file);
    // Four items are the library file and its three presets. Checking this first keeps two empty
    // snapshots from passing as equal later.
    ASSERT_EQ(before.size(), 4u);
    // With two entries swapped, even a partial make would change the bytes of an existing preset
    // and show up in the snapshot.
    lib->MoveEntry(1, false);

    // A source that is no preset file, after entries that were already copied.
    wxFFile(dir / "junk.zcf", "w").Write("junk");
    // The bad entry goes into a copy, so the next failure starts again from the same valid list.
    auto bad = std::make_unique<LibData>(*lib);
    bad->AddEntry(13, dir / "junk.zcf", "J");
    auto made = std::make_unique<LibData>();
    EXPECT_FALSE(MakeLibrary(*bad, 0, any, file, 0, *made));
    EXPECT_EQ(Snapshot(file), before);

    // A source gone.
    bad = std::make_unique<LibData>(*lib);
    bad->AddEntry(13, dir / "gone.zcf", "G");
    services.messages.clear();
    EXPECT_FALSE(MakeLibrary(*bad, 0, any, file, 0, *made));
    EXPECT_EQ(services.LastMessage(), "Missing preset file!");
    EXPECT_EQ(Snapshot(file), before);

    // The library file cannot be replaced (a folder stands in its place): the new presets,
    // already in the library's folder, are taken back.
    const wxString blocked = dir / "M.zlb";
    auto other = MadeAndReopened(blocked);
    other->MoveEntry(2, false);
    const auto otherBefore = Snapshot(blocked);
    ASSERT_TRUE(wxRemoveFile(blocked));
    ASSERT_TRUE(wxFileName::Mkdir(blocked));
    EXPECT_FALSE(MakeLibrary(*other, 0, any, blocked, 0, *made));
    auto otherAfter = Snapshot(blocked);
    // The library file was replaced by a folder above, so its snapshot is empty. Its earlier bytes
    // are put back into the map to leave the preset files as the thing compared.
    otherAfter["library"] = otherBefore.at("library");
    EXPECT_EQ(otherAfter, otherBefore);

    // The same output record went through all the failed makes and must still be empty.
    EXPECT_EQ(made->count, 0);
    for (const char* leftover : {"L.~new", "L.~old", "M.~new", "M.~old"}) EXPECT_FALSE(wxDir::Exists(dir / leftover)) << leftover;
}

TEST_F(LibraryRemake, ANameBeyondLatin1IsRefusedNamingItsCharacters) {
    EXPECT_EQ(CharactersBeyondLatin1(wxString::FromUTF8("Sc\xc3\xa8ne 1")), "");
    // The result lists each character once, in the order of first appearance. The blank is Latin-1
    // and is left out, and the letter repeated after it is not listed again.
    EXPECT_EQ(CharactersBeyondLatin1(wxString::FromUTF8("\xd0\xa1\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb0 \xd0\xa1")),
              wxString::FromUTF8("\xd0\xa1\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb0"));
    auto lib = std::make_unique<LibData>();
    lib->AddEntry(13, Source("A"), "A");
    const wxString name = wxString::FromUTF8("\xd0\xa1\xd1\x86\xd0\xb5\xd0\xbd\xd0\xb0");
    auto made = std::make_unique<LibData>();
    EXPECT_FALSE(MakeLibrary(*lib, 0, any, dir / (name + ".zlb"), 0, *made));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].text.find(name), wxString::npos) << services.messages[0].text;
    EXPECT_EQ(services.messages[0].icon, IServices::IconError);
    // The refusal comes before anything is written: the source is still the single file in the
    // folder.
    EXPECT_EQ(FolderFiles(dir.path), std::vector<std::string>{"srcA.zcf"});
    // A Latin-1 name beyond ASCII is written as it is.
    const wxString latin = wxString::FromUTF8("Sc\xc3\xa8ne");
    ASSERT_TRUE(MakeLibrary(*lib, 0, any, dir / (latin + ".zlb"), 0, *made));
    EXPECT_EQ(made->entries[0].path, latin + "/Preset1.zcf");
    EXPECT_EQ(NameAndLevel(dir / made->entries[0].path), "A 100");
}

// Five files are in the folder itself and one in a subfolder, but two rows are expected. The
// controller file, the unreadable file, the other extension and the subfolder are left out, and
// the rows come in order of file name although b.zcf was saved first.
TEST_F(LibraryFiles, PresetListsLeaveOutControllersAndOtherFiles) {
    Preset("b.zcf", 0, "BRAVO", 12);
    Preset("a.zcf", 70, "ALPHA", 9);
    Preset("ctrl.zcf", GrpCtrlDeviceData::kType, "", 0);
    wxFFile(dir / "junk.zcf", "w").Write("junk");
    Preset("other.cfg", 0, "X", 3);
    ASSERT_TRUE(wxFileName::Mkdir(dir / "sub"));
    Preset("sub/deep.zcf", 0, "DEEP", 3);

    const std::vector<PresetFileRow> rows = PresetFileRows(dir.path, ProtectionList::BuilderFiles);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].file, "a");
    EXPECT_EQ(rows[0].type, "WM5.1");
    EXPECT_EQ(wxString(rows[0].name).Trim(), "ALPHA");
    EXPECT_EQ(rows[0].protection, "Protected");
    EXPECT_EQ(rows[0].path, dir / "a.zcf");
    EXPECT_EQ(rows[1].file, "b");
    EXPECT_EQ(rows[1].protection, "Full Edit");
    EXPECT_EQ(rows[1].kind, 12);
    // The same file of kind 12 reads "Full Edit" in the builder's list and "Factory" in the
    // library's, so the text depends on the list asked for.
    EXPECT_EQ(PresetFileRows(dir.path, ProtectionList::Library)[1].protection, "Factory  ");
    EXPECT_TRUE(PresetFileRows(dir / "missing", ProtectionList::PresetTool).empty());
}

// Column 2 is the name and column 1 the type. A second click on the same column turns the order
// round, and a click on another column starts ascending again.
TEST(LibrarySort, ColumnClicksSortByCharacterCodes) {
    auto row = [](const char* file, const char* type, const char* name) {
        PresetFileRow r;
        r.file = file;
        r.type = type;
        r.name = name;
        return r;
    };
    std::vector<PresetFileRow> rows = {row("1", "VORN-P01", "show"), row("2", "WM5.1", "Show"),
                                       row("3", "TQ530", "Sh"), row("4", "VORN-P01", "b")};
    auto order = [&] {
        std::string s;
        for (const PresetFileRow& r : rows) s += r.file.ToStdString();
        return s;
    };
    SortState state;
    state.Click(2);
    SortRows(rows, state);
    EXPECT_EQ(order(), "3241");  // "Sh" < "Show" < "b" < "show"
    state.Click(2);
    EXPECT_FALSE(state.ascending);
    SortRows(rows, state);
    EXPECT_EQ(order(), "1423");
    state.Click(1);
    EXPECT_TRUE(state.ascending);
    // This sort starts from the order 1423. Rows 1 and 4 share a type and must stay in that order,
    // which gives 3142 and requires a stable sort.
    SortRows(rows, state);
    EXPECT_EQ(order(), "3142");  // equal types keep their order
}

// ---------------------------------------------------------------- the upload

struct RecordingView : IUploadView {
    std::vector<std::string> statuses;
    int range = -1, value = -1;
    std::function<void(const wxString&)> onStatus;
    void Status(const wxString& t) override {
        statuses.push_back(t.ToStdString());
        // The hook runs inside the uploader's own call, which lets a test ask for an abort at an
        // exact point of the upload.
        if (onStatus) onStatus(t);
    }
    void Gauge(int r, int v) override {
        range = r;
        value = v;
    }
    std::vector<std::pair<int, EntryResult>> entries;
    std::string summary;
    void Entry(int position, EntryResult r) override { entries.emplace_back(position, r); }
    void Summary(const wxString& t) override { summary = t.ToStdString(); }
    // The paced step asked for, and the pauses asked, in order.
    std::function<void()> step;
    std::vector<int> pauses;
    void After(int ms, std::function<void()> s) override {
        // At most one step may be waiting. Drive therefore empties the slot before it runs a step,
        // since that step may ask for the next one.
        EXPECT_FALSE(step) << "a second step asked before the first ran";
        pauses.push_back(ms);
        step = std::move(s);
    }
    std::vector<bool> ended;
    void Ended(bool ok) override { ended.push_back(ok); }
    std::string Last() const { return statuses.empty() ? std::string() : statuses.back(); }
};

class LibraryUpload : public LibraryFiles {
protected:
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;
    RecordingView view;
    // Declared after the host, the node and the view, so it is destroyed before the things it
    // works on.
    LibraryUploader uploader;
    // Whether the unit takes its n-th transfer (from 1; all when unset), and what happens just
    // after each has ended.
    std::function<bool(int n)> unitTakes;
    std::function<void(int n)> afterEnd;
    int ends = 0;

    void SetUp() override {
        LibraryFiles::SetUp();
        host.options.advanced = 1;
        host.options.advancedLevel = 2;
        // The third argument is the device type, 0 as in the libraries made here, and 5 is the id
        // that appears in the logged calls.
        node = std::make_unique<CDeviceNode>(&host, false, 0, 5);
        node->SetVendorId(host.vendor);
        node->CreateDeviceData();
        node->SetConnected(true);
        ASSERT_TRUE(node->GetData());
    }
    // A made library of `n` presets, the first three factory ones.
    wxString MadeLibrary(int n) {
        auto lib = std::make_unique<LibData>();
        for (int i = 0; i < n; ++i)
            lib->AddEntry(i < 3 ? 13 : 3, Preset(wxString::Format("s%d.zcf", i), 0, "X", 3), wxString::Format("N%d", i));
        auto made = std::make_unique<LibData>();
        EXPECT_TRUE(MakeLibrary(*lib, 0, LimitsOf(0), dir / "Up.zlb", 0, *made));
        return dir / "Up.zlb";
    }
    // Returns the store and recall calls in the order they were made. Reads and other traffic are
    // left out, so the expected lists stay short.
    std::vector<std::string> Stores() const {
        std::vector<std::string> s;
        for (const std::string& c : host.comm.log.calls)
            if (c.rfind("StorePreset", 0) == 0 || c.rfind("RecallPreset", 0) == 0) s.push_back(c);
        return s;
    }
    // The event loop as the upload meets it: the unit's transfers end, one by one, and the
    // paced steps run when nothing is outstanding. True when the upload ended without errors.
    bool Drive() {
        // The bound turns an upload that keeps asking for steps into a failed check instead of an
        // endless loop.
        for (int turns = 0; turns < 10000; ++turns) {
            // Transfers come before steps, so a paced step runs only once nothing is outstanding.
            if (!host.comm.transfers.empty()) {
                const int n = ++ends;
                const bool ok = !unitTakes || unitTakes(n);
                // The lookup gives null once the node has been reset or when the id differs, so a
                // test can remove the device between two transfers.
                EndOldestTransfer(host.comm, [this](int id) { return node && node->GetId() == id ? node.get() : nullptr; }, ok);
                if (afterEnd) afterEnd(n);
            } else if (view.step) {
                std::function<void()> s = std::move(view.step);
                // A moved-from function object may still hold something, so the slot is cleared
                // explicitly before the step can ask for another.
                view.step = nullptr;
                s();
            } else {
                break;
            }
        }
        EXPECT_EQ(uploader.State(), UploadState::Idle) << "the upload never ended";
        EXPECT_EQ(view.ended.size(), 1u);
        return uploader.Succeeded();
    }
    bool Start(CDeviceNode& n, const LibData& lib, const wxString& file) {
        // Only the list of endings is cleared here. Statuses, pauses and entries keep growing when
        // a test runs a second upload with the same view.
        view.ended.clear();
        EXPECT_TRUE(uploader.Start(n, lib, file, view));
        return Drive();
    }
    bool Run(const wxString& file) {
        auto lib = std::make_unique<LibData>();
        EXPECT_TRUE(ReadLibraryFile(file, *lib));
        return Start(*node, *lib, file);
    }
};

TEST_F(LibraryUpload, EveryPresetStoredThenLocationZeroRecalled) {
    const wxString file = MadeLibrary(4);
    EXPECT_TRUE(Run(file));
    // Names are padded to twelve characters. The number after the device id is the location,
    // counted from 0, while the statuses below count from 1.
    EXPECT_EQ(Stores(), (std::vector<std::string>{"StorePreset 5 0 'N0          ' 0", "StorePreset 5 1 'N1          ' 0",
                                                   "StorePreset 5 2 'N2          ' 0", "StorePreset 5 3 'N3          ' 0",
                                                   "RecallPreset 5 0 " + std::to_string(node->GetData()->GetPresetDataSize()) + " 0"}));
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"", "Download Preset 1", "Download Preset 2", "Download Preset 3",
                                                        "Download Preset 4", "Download Library completed!"}));
    EXPECT_EQ(view.range, 4);
    EXPECT_EQ(view.value, 4);
    // The unit's pause after each preset, then the closing ones; never a wait inside a step.
    EXPECT_EQ(view.pauses, (std::vector<int>{2000, 2000, 2000, 2000, 2000, 4000}));
    // The device's data read again after the recall.
    const auto& calls = host.comm.log.calls;
    // The search for a read starts at the recall, so earlier reads do not count. Without a recall
    // the range is empty and the check fails.
    auto recall = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("RecallPreset", 0) == 0; });
    EXPECT_TRUE(std::any_of(recall, calls.end(), [](const std::string& c) { return c.rfind("Read", 0) == 0; }));
    EXPECT_EQ(view.ended, std::vector<bool>{true});
    EXPECT_TRUE(services.messages.empty());
}

// Each preset goes out only once the unit has ended the one before: never two stores queued.
TEST_F(LibraryUpload, ThePresetsGoOutOneAfterTheOther) {
    const wxString file = MadeLibrary(3);
    auto lib = std::make_unique<LibData>();
    ASSERT_TRUE(ReadLibraryFile(file, *lib));
    ASSERT_TRUE(uploader.Start(*node, *lib, file, view));
    EXPECT_EQ(Stores().size(), 1u) << "Start returns with the first preset under way";
    EXPECT_EQ(uploader.State(), UploadState::Uploading);
    // The refused call must leave the running upload alone, which still has to finish below with
    // all its presets.
    EXPECT_FALSE(uploader.Start(*node, *lib, file, view)) << "a second upload while one runs";
    afterEnd = [&](int) {
        const auto stores = std::count_if(host.comm.transfers.begin(), host.comm.transfers.end(),
                                          [](const std::pair<int, int>& t) { return t.second == kTransferStorePreset; });
        EXPECT_LE(stores, 1);
    };
    EXPECT_TRUE(Drive());
    // Three stores and the closing recall.
    EXPECT_EQ(Stores().size(), 4u);
}

TEST_F(LibraryUpload, AnEmptyLibraryGoesStraightToTheRecall) {
    auto lib = std::make_unique<LibData>();
    lib->magic = LibData::kMagic;
    // none.zlb does not exist and is not needed: with no entries there is no preset path to
    // resolve against it. The single call counted below is the recall.
    EXPECT_TRUE(Start(*node, *lib, dir / "none.zlb"));
    EXPECT_EQ(Stores().size(), 1u);
    EXPECT_EQ(view.Last(), "Download Library completed!");
}

TEST_F(LibraryUpload, AWrongTypeSendsNothing) {
    const wxString file = MadeLibrary(3);
    // The library was made for type 0 and this node is of type 1. The check must come before the
    // first preset, so the one status seen is the empty one that opens an upload.
    node = std::make_unique<CDeviceNode>(&host, false, 1, 5);
    node->SetVendorId(host.vendor);
    node->CreateDeviceData();
    node->SetConnected(true);
    EXPECT_FALSE(Run(file));
    EXPECT_TRUE(Stores().empty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Wrong device type for this library!");
    EXPECT_EQ(services.messages[0].caption, "Preset library download");
    EXPECT_EQ(view.statuses, std::vector<std::string>{""});
    EXPECT_EQ(view.ended, std::vector<bool>{false});
}

TEST_F(LibraryUpload, AMissingFileOrALocationOutsideTheTableIsAnError) {
    const wxString file = MadeLibrary(3);
    // A missing preset does not stop the upload: the third is still sent. The errors do keep the
    // recall from being sent, so the list ends with a store.
    wxRemoveFile(dir / "Up/Preset2.zcf");
    EXPECT_FALSE(Run(file));
    EXPECT_EQ(Stores(), (std::vector<std::string>{"StorePreset 5 0 'N0          ' 0", "StorePreset 5 2 'N2          ' 0"}));
    EXPECT_EQ(view.Last(), "Download Library terminated with errors!");
    EXPECT_EQ(view.value, 2) << "the gauge counts the presets written";

    // An index the device's table does not hold (VORN-P01: 19 locations).
    host.comm.log.calls.clear();
    auto lib = std::make_unique<LibData>();
    ASSERT_TRUE(ReadLibraryFile(file, *lib));
    // The locations run from 0 to 18, so 19 is the first one outside. The second entry becomes a
    // copy of the third because its own file was deleted above; the location is taken from the
    // entry's index, so N2 goes to 1 and 2.
    lib->entries[0].index = 19;
    lib->entries[1] = lib->entries[2];
    lib->entries[1].index = 1;
    EXPECT_FALSE(Start(*node, *lib, file));
    EXPECT_EQ(Stores(), (std::vector<std::string>{"StorePreset 5 1 'N2          ' 0", "StorePreset 5 2 'N2          ' 0"}));
}

// The abort arrives when preset 2 has just been announced. That preset is still completed, each of
// the three after it reports "blocked", and no recall follows.
TEST_F(LibraryUpload, CloseDuringThePresetBlocksTheRest) {
    const wxString file = MadeLibrary(5);
    view.onStatus = [&](const wxString& t) {
        if (t == "Download Preset 2") uploader.RequestAbort();
    };
    EXPECT_FALSE(Run(file));
    EXPECT_EQ(Stores().size(), 2u);
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"", "Download Preset 1", "Download Preset 2",
                                                        "Download Library blocked!", "Download Library blocked!",
                                                        "Download Library blocked!",
                                                        "Download Library terminated with errors!"}));
    EXPECT_EQ(uploader.Results(), (std::vector<EntryResult>{EntryResult::Written, EntryResult::Written, EntryResult::NotSent,
                                                            EntryResult::NotSent, EntryResult::NotSent}));
    uploader.RequestAbort();  // idle: nothing to abort
    EXPECT_EQ(uploader.State(), UploadState::Idle);
}

// The node removed while the unit takes preset 2: that preset failed, the rest is not sent, and
// nothing touches the node afterwards.
TEST_F(LibraryUpload, ANodeGoneMidUploadEndsWithErrorsAndNoRecall) {
    const wxString file = MadeLibrary(3);
    afterEnd = [&](int n) {
        // The store of preset 2 has already been sent at this point, which is why two stores are
        // logged although the second preset counts as failed.
        if (n == 4) node.reset();  // preset 1's three ends, then preset 2's first
    };
    EXPECT_FALSE(Run(file));
    EXPECT_EQ(Stores().size(), 2u);
    EXPECT_EQ(uploader.Results(), (std::vector<EntryResult>{EntryResult::Written, EntryResult::Failed, EntryResult::NotSent}));
    EXPECT_EQ(view.Last(), "Download Library terminated with errors!");
}

// The uploader goes while a preset is under way (its window closed by force): the transfer's
// end that comes later touches nothing of it.
TEST_F(LibraryUpload, AnUploaderGoneBeforeTheTransferEndsIsLeftAlone) {
    const wxString file = MadeLibrary(3);
    auto lib = std::make_unique<LibData>();
    ASSERT_TRUE(ReadLibraryFile(file, *lib));
    {
        LibraryUploader gone;
        // Start has already sent the first preset, so a transfer is outstanding when the uploader
        // is destroyed at the end of this block.
        ASSERT_TRUE(gone.Start(*node, *lib, file, view));
    }
    const size_t shown = view.statuses.size();
    // Ends the remaining transfers with the node still present, so a callback that still reached
    // for the destroyed uploader would have its chance here.
    while (EndOldestTransfer(host.comm, [this](int) { return node.get(); })) {
    }
    EXPECT_EQ(view.statuses.size(), shown);
    EXPECT_FALSE(view.step) << "a step asked after the uploader went";
    EXPECT_TRUE(view.entries.empty());
}

// A failed upload says preset by preset what the unit holds (from the transfers' results), and
// names a damaged file; what the program shows of the unit is read from it again when it can be.
TEST_F(LibraryUpload, AFailedUploadTellsEachPresetAndReadsTheUnitAgain) {
    using R = EntryResult;
    struct Case {
        const char* name;
        std::function<void(const wxString& file)> harm;
        int leaveAtEnd;   // the unit leaves the bus after this transfer end; 0: stays
        int failAtEnd;    // the unit refuses this transfer; 0: none
        std::vector<R> results;
        int gauge;
        const char* failedStatus;   // shown after the failed preset; null: none fails
        bool wrongFile;             // the failure is the file's: its own message
        const char* summary;
        bool readAgain;
    };
    // A preset takes three transfer ends, the last being its store. End 3 therefore completes
    // preset 1, and end 6 is the store of preset 2. The damaged file fails without using up any
    // transfers.
    const Case cases[] = {
        {"the unit leaves after preset 1", [](const wxString&) {}, 3, 0, {R::Written, R::NotSent, R::NotSent}, 1,
         nullptr, false, "Written: 1. Not sent: 2, 3.", false},
        {"preset 2's file is damaged",
         [&](const wxString&) { std::ofstream((dir / "Up/Preset2.zcf").ToStdString(), std::ios::trunc) << "garbage"; }, 0, 0,
         {R::Written, R::Failed, R::Written}, 2, "Preset 2 not written: Preset2.zcf", true, "Written: 1, 3. Failed: 2.", true},
        {"the unit refuses preset 2's store", [](const wxString&) {}, 0, 6, {R::Written, R::Failed, R::Written}, 2,
         "Preset 2 not written: Preset2.zcf", false, "Written: 1, 3. Failed: 2.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case, which also replaces the preset damaged by the case before.
        const wxString file = MadeLibrary(3);
        c.harm(file);
        node->SetConnected(true);
        host.comm.log.calls.clear();
        host.comm.transfers.clear();
        services.messages.clear();
        view = RecordingView();
        // The transfer numbers in the table count from 1 within a case, so the counter starts
        // again.
        ends = 0;
        afterEnd = [&](int n) {
            if (n == c.leaveAtEnd) node->SetConnected(false);
        };
        unitTakes = [&](int n) { return n != c.failAtEnd; };
        EXPECT_FALSE(Run(file));
        EXPECT_EQ(uploader.Results(), c.results);
        ASSERT_EQ(view.entries.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(view.entries[size_t(i)], std::make_pair(i, c.results[size_t(i)]));
        EXPECT_EQ(view.value, c.gauge) << "the gauge counts what was written";
        EXPECT_EQ(view.Last(), "Download Library terminated with errors!");
        EXPECT_EQ(view.summary, c.summary);
        if (c.failedStatus) {
            EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), c.failedStatus), view.statuses.end());
        }
        ASSERT_EQ(services.messages.size(), c.wrongFile ? 1u : 0u);
        if (c.wrongFile) {
            // Only the text before the exclamation mark is compared; whatever follows it is left
            // open.
            EXPECT_EQ(services.messages[0].text.BeforeFirst('!'), "Wrong file type");
        }
        const auto& calls = host.comm.log.calls;
        EXPECT_FALSE(std::any_of(calls.begin(), calls.end(), [](const std::string& x) { return x.rfind("RecallPreset", 0) == 0; }));
        const auto lastStore = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& x) { return x.rfind("StorePreset", 0) == 0; });
        // Searching backwards from the end up to the last store covers exactly the calls made
        // after it, so reads during the upload do not count. In the first case the unit has left
        // and no read may follow.
        EXPECT_EQ(std::any_of(calls.rbegin(), lastStore, [](const std::string& x) { return x.rfind("Read", 0) == 0; }), c.readAgain)
            << "the unit's state read again after the upload";
        // Both hooks refer to the case of this loop turn and must not be kept beyond it.
        afterEnd = nullptr;
        unitTakes = nullptr;
    }
    EXPECT_EQ(UploadSummary({}), "");
}

// The file and the type are right here, so the connection alone decides: the upload ends with the
// error status, and neither a store nor a recall is sent.
TEST_F(LibraryUpload, ADisconnectedDeviceGetsNothing) {
    const wxString file = MadeLibrary(3);
    node->SetConnected(false);
    EXPECT_FALSE(Run(file));
    EXPECT_TRUE(Stores().empty());
    EXPECT_EQ(view.Last(), "Download Library terminated with errors!");
}

}  // namespace
