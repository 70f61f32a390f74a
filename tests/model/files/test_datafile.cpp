// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include "model/families/devicedata.h"
#include "model/families/presets.h"
#include "model/files/binstream.h"
#include "model/files/datafile.h"
#include "model/latin1.h"
#include "model/node/devicetypes.h"
#include "tests/support/bytes.h"
#include "tests/support/fake_services.h"

namespace {

constexpr int kFakeType = 450;      // a code no real family uses
// Files with this type have a valid header but no creator to build their data, which separates
// that refusal from a damaged header or body.
constexpr int kNoFamilyType = 451;  // registered by nobody

// A small family: 12 name bytes, preset type, three words, and how often its output
// ganging was copied. Loads all or nothing.
class FileFakeData : public CDeviceData {
public:
    int type = kFakeType;
    std::string name = "Fake preset ";
    int32_t presetType = 3;
    int32_t words[3] = {1, 2, 3};
    uint8_t gangingCopies = 0;
    // These record what the last load was given. The release and index start at -99 because 0 and
    // -1 are values the loader really passes, so an untouched field can be told from a set one.
    int lastMagic = 0, lastRelease = -99, lastIndex = -99, loads = 0;

    int GetType() const override { return type; }
    void SetType(int t) override { type = t; }
    wxString GetPresetName() const override { return zlatin1::FromBytes(name); }
    void SetPresetName(const wxString& n) override { name = zlatin1::ToBytes(n); }
    int GetPresetType() const override { return presetType; }
    void SetPresetType(int t) override { presetType = t; }
    void CopyOutputGanging() override { ++gangingCopies; }

    // The body is 12 + 4 + 3 * 4 + 1 = 29 bytes. The name must hold at least 12 bytes, since 12
    // are taken from its buffer whatever its length; SetPresetName does not pad.
    void Save(wxOutputStream& os) const override {
        zbin::PutBytes(os, name.data(), 12);
        zbin::PutI32(os, presetType);
        for (int32_t w : words) zbin::PutI32(os, w);
        zbin::PutU8(os, gangingCopies);
    }
    // Reads into locals and assigns the members only after the last read has succeeded, so a short
    // stream returns -1 with name, type, words and ganging count unchanged. The recording fields
    // are set first and therefore count failed attempts too.
    int Load(wxInputStream& is, int magic, int release) override {
        lastMagic = magic;
        lastRelease = release;
        ++loads;
        char n[12];
        int32_t t, w[3];
        uint8_t g;
        if (!zbin::GetBytes(is, n, 12) || !zbin::GetI32(is, t)) return -1;
        for (int32_t& x : w)
            if (!zbin::GetI32(is, x)) return -1;
        if (!zbin::GetU8(is, g)) return -1;
        name.assign(n, 12);
        presetType = t;
        std::copy(std::begin(w), std::end(w), words);
        gangingCopies = g;
        return 0;
    }
    // Reads the same body as Load and only adds the index, so lastIndex still at -99 means that
    // the plain form was called.
    int LoadPreset(wxInputStream& is, int index, int magic, int release) override {
        lastIndex = index;
        return Load(is, magic, release);
    }
};

// The body FileFakeData saves: name, type, words, ganging copies.
Bytes FakeBody(const char* name12, int32_t presetType, int32_t w0, uint8_t copies = 0) {
    // The name must have at least 12 characters. The second and third words are fixed at 2 and 3,
    // the defaults of FileFakeData, so an expected body matches a saved object only if the test
    // leaves those two alone.
    return Cat({Bytes(name12, name12 + 12), LE32(presetType), LE32(w0), LE32(2), LE32(3), Bytes{copies}});
}

// Stored low byte first, this reads as 0x010DBB11. It is followed by the type and the release, so
// the data starts at offset 12.
const Bytes kMagic = {0x11, 0xBB, 0x0D, 0x01};
// Reads as 0x010CAA11. Only the type follows, so the data starts at offset 8.
const Bytes kOldMagic = {0x11, 0xAA, 0x0C, 0x01};
const Bytes kRelease = {0x4F, 0x4F, 0x00, 0x00};  // 20303

const char* const kWrongFileType =
    "Wrong file type! The file could be corrupted or created by a release not compatible.";

class DataFile : public ::testing::Test {
protected:
    // Collects the messages shown to the user. Each test gets a new fixture object, so the list
    // starts empty; tests that loop over cases clear it themselves.
    FakeServices ui;

    void SetUp() override {
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        // Functions that are given only a path, such as ReadDataFileInfo, need a creator to get an
        // object for type 450 that can read the body.
        RegisterDeviceDataCreator(kFakeType, kFakeType, [](int) -> CDeviceData* { return new FileFakeData(); });
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zendal-datafile-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }

    wxString Path(const char* name) const { return wxString(dir) + "/" + name; }
    // A failed ASSERT here leaves only this helper, and the calling test goes on. Opening with
    // "wb" already empties or creates the file, so for empty bytes the write is skipped, where
    // data() may be null.
    void Write(const wxString& path, const Bytes& b) {
        FILE* f = std::fopen(path.fn_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    // A missing file and an empty one both give an empty result. A test that cares about the
    // difference has to check that the file exists.
    Bytes Read(const wxString& path) {
        Bytes b;
        FILE* f = std::fopen(path.fn_str(), "rb");
        if (!f) return b;
        // The int keeps a byte of 0xFF apart from EOF; in a char the two could compare equal and
        // end the read early.
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
        std::fclose(f);
        return b;
    }

    std::string dir;
};

// ---- saving

TEST_F(DataFile, SaveWritesHeaderThenData) {
    FileFakeData d;
    d.name = "Warm room   ";
    d.presetType = 9;
    d.words[0] = 0x01020304;
    const CDeviceFileNode node(kFakeType);
    ASSERT_TRUE(node.Save(Path("a.zcf"), &d));
    // Type 450 is 0x1C2, hence the bytes C2 01 00 00. The first word 0x01020304 has four different
    // bytes, so a wrong byte order would show as well.
    const Bytes want = Cat({kMagic, Bytes{0xC2, 0x01, 0, 0}, kRelease, FakeBody("Warm room   ", 9, 0x01020304)});
    EXPECT_EQ(Hex(Read(Path("a.zcf"))), Hex(want));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DataFile, SaveReplacesTheWholeOldFile) {
    // The old file is longer than the new one, 500 bytes against 12 + 29 = 41, so writing over its
    // start without cutting it would leave a tail and fail the size check.
    Write(Path("a.zcf"), Bytes(500, 0x77));
    FileFakeData d;
    ASSERT_TRUE(CDeviceFileNode(kFakeType).Save(Path("a.zcf"), &d));
    EXPECT_EQ(Read(Path("a.zcf")).size(), 12u + 29u);
}

TEST_F(DataFile, SaveWithoutDataGivesAnEmptyFile) {
    Write(Path("a.zcf"), Bytes(40, 0x77));
    ASSERT_TRUE(CDeviceFileNode(71).Save(Path("a.zcf"), nullptr));
    // Needed beside the next check, because Read also returns nothing for a file that is gone.
    EXPECT_TRUE(wxFileName::FileExists(Path("a.zcf")));
    EXPECT_TRUE(Read(Path("a.zcf")).empty());
}

TEST_F(DataFile, FailedSaveIsReported) {
    FileFakeData d;
    EXPECT_FALSE(CDeviceFileNode(kFakeType).Save(Path("missing-folder/a.zcf"), &d));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Save Data file interface");
    EXPECT_EQ(ui.messages[0].icon, IServices::IconError);
    EXPECT_TRUE(ui.messages[0].text.Contains("a.zcf"));
}

// ---- header and checks

TEST_F(DataFile, ReadHeaderGivesTheTwoLeadingWords) {
    Write(Path("a.zcf"), Cat({kOldMagic, LE32(64)}));
    int32_t magic = 0, type = 0;
    ASSERT_TRUE(CDeviceFileNode::ReadHeader(Path("a.zcf"), magic, type));
    EXPECT_EQ(uint32_t(magic), 0x010CAA11u);
    EXPECT_EQ(type, 64);

    // Seven bytes hold a whole magic but only three bytes of the type. The call must fail without
    // storing the magic it could have read, which is why both outputs are preset to values that
    // are not in the file.
    Write(Path("b.zcf"), Cat({kMagic, Bytes{64, 0, 0}}));
    magic = 5, type = 6;
    EXPECT_FALSE(CDeviceFileNode::ReadHeader(Path("b.zcf"), magic, type));
    EXPECT_FALSE(CDeviceFileNode::ReadHeader(Path("none.zcf"), magic, type));
    EXPECT_EQ(magic, 5);
    EXPECT_EQ(type, 6);
}

// Runs CheckFile over headers that differ in one respect from a good one. The release boundary is
// 20303: 20302 and 20303 pass and 20304 is refused. The node ends with the target's type if there
// is a target, even when the file's type differs, with the file's type if there is none, and with
// 0 when the header itself is refused.
TEST_F(DataFile, CheckFile) {
    struct Case {
        const char* what;
        Bytes file;
        int target;  // -1: no target data
        bool ok;
        const char* text;  // expected message, or null for none
        const char* caption;
        int nodeType;  // the file node's type afterwards
    };
    // The text names the type of the file first (70) and that of the target second (71), so
    // swapping the two would fail the comparison.
    const char* wrongType = "Wrong device type: you can't load WM5.1 data file on a WM6.2 device!";
    const char* tooNew = "Error! The preset is not compatible with this Release of Zendal.";
    // The expected captions differ from one refusal to another only in capital letters, and they
    // are compared exactly. Copy them from a row with the same kind of refusal.
    const Case cases[] = {
        {"same release", Cat({kMagic, LE32(71), kRelease, Bytes(10, 0)}), 71, true, nullptr, nullptr, 71},
        {"older release", Cat({kMagic, LE32(71), LE32(20302)}), 71, true, nullptr, nullptr, 71},
        {"release 0", Cat({kMagic, LE32(71), LE32(0)}), 71, true, nullptr, nullptr, 71},
        {"newer release", Cat({kMagic, LE32(71), LE32(20304)}), 71, false, tooNew, "Load data file interface", 71},
        {"older format has no release", Cat({kOldMagic, LE32(71), LE32(0xFFFFFFFF)}), 71, true, nullptr, nullptr, 71},
        {"older format, header only", Cat({kOldMagic, LE32(71)}), 71, true, nullptr, nullptr, 71},
        {"other device type", Cat({kMagic, LE32(70), kRelease}), 71, false, wrongType, "Load Data file interface", 71},
        {"other type, older format", Cat({kOldMagic, LE32(70)}), 71, false, wrongType, "Load Data file interface", 71},
        {"no target takes the file's type", Cat({kMagic, LE32(64), kRelease}), -1, true, nullptr, nullptr, 64},
        {"bad magic", Cat({LE32(0x010DBB12), LE32(71), kRelease}), 71, false, kWrongFileType, "Load Data file Interface", 0},
        {"empty", Bytes{}, 71, false, kWrongFileType, "Load Data file Interface", 0},
        {"magic cut", Bytes{0x11, 0xBB, 0x0D}, 71, false, kWrongFileType, "Load Data file Interface", 0},
        {"seven bytes", Cat({kMagic, Bytes{71, 0, 0}}), 71, false, kWrongFileType, "Load Data file Interface", 0},
        {"release missing", Cat({kMagic, LE32(71)}), 71, false, kWrongFileType, "Load Data file Interface", 0},
        {"release cut", Cat({kMagic, LE32(71), Bytes{0x4F, 0x4F}}), 71, false, kWrongFileType, "Load Data file Interface", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        Write(Path("c.zcf"), c.file);
        FileFakeData target;
        target.type = c.target;
        CDeviceFileNode node;
        EXPECT_EQ(node.CheckFile(Path("c.zcf"), c.target < 0 ? nullptr : &target, 0), c.ok);
        if (c.text) {
            // ASSERT rather than EXPECT, because the lines below index the first message and must
            // not run on an empty list.
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.text);
            EXPECT_EQ(ui.messages[0].caption, c.caption);
            EXPECT_EQ(ui.messages[0].icon, IServices::IconError);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        EXPECT_EQ(node.type, c.nodeType);
        EXPECT_EQ(target.loads, 0);  // checking reads no data
    }
}

// A file that cannot be found is refused without a message, unlike one that is found but has a bad
// header.
TEST_F(DataFile, CheckOfAMissingFileSaysNothing) {
    FileFakeData target;
    CDeviceFileNode node;
    EXPECT_FALSE(node.CheckFile(Path("none.zcf"), &target, 1));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DataFile, FileTooLargeToBeADataFileIsAWrongFileType) {
    const wxString path = Path("huge.zcf");
    Write(path, Cat({kMagic, LE32(71), kRelease}));
    // This extends the file to one byte over 64 MiB. Its header is valid and its type matches the
    // target, so the size is the only ground for refusal.
    ASSERT_EQ(::truncate(path.fn_str(), 64 * 1024 * 1024 + 1), 0);  // sparse, nothing written
    FileFakeData target;
    target.type = 71;
    EXPECT_FALSE(CDeviceFileNode().CheckFile(path, &target, 0));
    EXPECT_FALSE(CDeviceFileNode().Load(path, &target));
    // One message from CheckFile and one from Load.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, kWrongFileType);
    EXPECT_EQ(target.loads, 0);
}

// ---- loading

TEST_F(DataFile, LoadRoundTripsWhatSaveWrote) {
    FileFakeData src;
    src.name = "Round trip  ";
    src.presetType = 11;
    src.words[0] = -7;
    ASSERT_TRUE(CDeviceFileNode(kFakeType).Save(Path("a.zcf"), &src));
    FileFakeData dst;
    // The target starts with a type other than the file's 450, and Load still succeeds. Comparing
    // the types is the work of CheckFile, so a caller that needs the comparison has to make that
    // call.
    dst.type = 1;
    CDeviceFileNode node;
    ASSERT_TRUE(node.Load(Path("a.zcf"), &dst));
    EXPECT_EQ(node.type, kFakeType);
    EXPECT_EQ(uint32_t(dst.lastMagic), 0x010DBB11u);
    EXPECT_EQ(dst.lastRelease, 20303);
    EXPECT_EQ(dst.name, "Round trip  ");
    EXPECT_EQ(dst.presetType, 11);
    EXPECT_EQ(dst.words[0], -7);
    // Saving the loaded object again and comparing whole files also covers the fields not checked
    // one by one above, such as the other two words and the ganging count.
    ASSERT_TRUE(CDeviceFileNode(kFakeType).Save(Path("b.zcf"), &dst));
    EXPECT_EQ(Read(Path("b.zcf")), Read(Path("a.zcf")));
}

// The older header has no release word. If four more bytes were skipped as a release, the name
// would begin with "file" instead of "Old ". Load reports the absent release as 0.
TEST_F(DataFile, OlderFormatDataStartsAtOffsetEight) {
    Write(Path("old.zcf"), Cat({kOldMagic, LE32(kFakeType), FakeBody("Old file    ", 10, 42)}));
    FileFakeData d;
    ASSERT_TRUE(CDeviceFileNode().Load(Path("old.zcf"), &d));
    EXPECT_EQ(uint32_t(d.lastMagic), 0x010CAA11u);
    EXPECT_EQ(d.lastRelease, 0);
    EXPECT_EQ(d.name, "Old file    ");
    EXPECT_EQ(d.words[0], 42);

    FileFakeData p;
    ASSERT_TRUE(CDeviceFileNode().LoadPreset(Path("old.zcf"), &p, -1));
    EXPECT_EQ(p.lastRelease, -1);  // the preset form passes -1 for the older format
    EXPECT_EQ(p.lastIndex, -1);
    EXPECT_EQ(p.words[0], 42);
}

TEST_F(DataFile, LoadPresetHandsTheIndexAndRelease) {
    // The release 20100 differs from the current 20303, so the check below shows that the loader
    // hands on the number from the file and not its own.
    Write(Path("a.zcf"), Cat({kMagic, LE32(kFakeType), LE32(20100), FakeBody("Preset file ", 3, 9)}));
    FileFakeData d;
    ASSERT_TRUE(CDeviceFileNode().LoadPreset(Path("a.zcf"), &d, 4));
    EXPECT_EQ(d.lastIndex, 4);
    EXPECT_EQ(d.lastRelease, 20100);
    EXPECT_EQ(d.name, "Preset file ");
}

TEST_F(DataFile, LoadOfAMissingFileFailsQuietly) {
    FileFakeData d;
    EXPECT_FALSE(CDeviceFileNode().Load(Path("none.zcf"), &d));
    EXPECT_EQ(d.loads, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// Every cut of a group controller's file is refused as a wrong file type and leaves the
// controller it was loading into as it was.
TEST_F(DataFile, TruncatedFilesAreRefusedWithoutTouchingTheData) {
    // The source differs from a fresh controller in id, recalled preset, one member and name, so a
    // partial load would show in at least one of the values checked below.
    GrpCtrlDeviceData src;
    src.id = 270;
    src.recalledPreset = 3;
    src.members[5] = 1;
    src.name.SetText("From file   ");
    ASSERT_TRUE(CDeviceFileNode(260).Save(Path("full.zcf"), &src));
    const Bytes full = Read(Path("full.zcf"));
    ASSERT_EQ(full.size(), 12u + 508u);

    // The cuts fall inside and at the end of each header word (4, 8 and 12 bytes), then at several
    // places in the body. The last one, 519, is a single byte short of the full 520.
    const size_t cuts[] = {0, 3, 4, 7, 8, 11, 12, 13, 20, 112, 160, 300, 388, 391, 519};
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        ui.messages.clear();
        Write(Path("cut.zcf"), Bytes(full.begin(), full.begin() + long(cut)));
        for (bool asPreset : {false, true}) {
            GrpCtrlDeviceData d;
            d.id = 261;
            d.name.SetText("Untouched   ");
            const bool ok = asPreset ? CDeviceFileNode().LoadPreset(Path("cut.zcf"), &d, 1)
                                     : CDeviceFileNode().Load(Path("cut.zcf"), &d);
            EXPECT_FALSE(ok);
            EXPECT_EQ(d.id, 261);
            EXPECT_EQ(d.recalledPreset, -1);
            EXPECT_EQ(d.members[5], 0);
            EXPECT_EQ(d.GetDeviceName(), "Untouched   ");
        }
        // Load and LoadPreset have each reported once for this cut.
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].text, kWrongFileType);
        EXPECT_EQ(ui.messages[0].caption, "Load Data file Interface");
    }

    // The uncut file loads, which shows that the refusals above come from the missing bytes and
    // not from the content.
    GrpCtrlDeviceData d;
    ASSERT_TRUE(CDeviceFileNode().Load(Path("full.zcf"), &d));
    EXPECT_EQ(d.id, 270);
    EXPECT_EQ(d.members[5], 1);
    EXPECT_EQ(d.GetDeviceName(), "From file   ");
}

// ---- probing and rewriting

TEST_F(DataFile, ReadDataFileInfo) {
    Write(Path("cur.zcf"), Cat({kMagic, LE32(kFakeType), kRelease, FakeBody("Current     ", 9, 1)}));
    Write(Path("old.zcf"), Cat({kOldMagic, LE32(kFakeType), FakeBody("Older one   ", 10, 1)}));
    // The two controller files end after their headers and yet are recognised, so probing this
    // type must not depend on reading a body.
    Write(Path("ctrl.zcf"), Cat({kMagic, LE32(260), kRelease}));
    Write(Path("oldctrl.zcf"), Cat({kOldMagic, LE32(260)}));
    Write(Path("bad.zcf"), Cat({LE32(0x12345678), LE32(kFakeType), kRelease, FakeBody("Bad magic   ", 9, 1)}));
    Write(Path("nofamily.zcf"), Cat({kMagic, LE32(kNoFamilyType), kRelease, FakeBody("No family   ", 9, 1)}));
    Write(Path("short.zcf"), Cat({kMagic, LE32(kFakeType), kRelease, Bytes{'S', 'h', 'o', 'r', 't'}}));

    struct Case { const char* file; bool ok; int type; const char* name; int presetType; };
    const Case cases[] = {
        {"cur.zcf", true, kFakeType, "Current     ", 9},
        // Only the current format is probed; any other magic names the file "error" and
        // leaves type and preset type as they were.
        {"old.zcf", false, -5, "error", -6},
        {"bad.zcf", false, -5, "error", -6},
        // A controller's file is recognised by its type whatever its format; type outputs untouched.
        {"ctrl.zcf", true, -5, "controller", -6},
        {"oldctrl.zcf", true, -5, "controller", -6},
        {"nofamily.zcf", false, -5, "untouched", -6},
        {"short.zcf", false, -5, "untouched", -6},
        {"none.zcf", false, -5, "untouched", -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // None of the files holds these start values, so an output that still has them was not
        // written.
        int32_t type = -5, presetType = -6;
        wxString name = "untouched";
        EXPECT_EQ(ReadDataFileInfo(Path(c.file), type, name, presetType), c.ok);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(presetType, c.presetType);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DataFile, RewriteKeepsTheHeaderAndChangesNameAndType) {
    Write(Path("a.zcf"), Cat({kMagic, LE32(kFakeType), LE32(20100), FakeBody("Before      ", 3, 77)}));
    // The name and preset type lie inside the family's own data, so the rewrite loads the body
    // into an object, changes it and saves it again. That is why the ganging count goes from 0 to
    // 1 while the word 77 comes through unchanged.
    ASSERT_TRUE(RewriteDataFileInfo(Path("a.zcf"), "After       ", 9));
    // The file's own release stays; the output ganging was copied once before saving.
    const Bytes want = Cat({kMagic, LE32(kFakeType), LE32(20100), FakeBody("After       ", 9, 77, 1)});
    EXPECT_EQ(Hex(Read(Path("a.zcf"))), Hex(want));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DataFile, RewriteRefusesFilesItCannotReadWhole) {
    const Bytes files[] = {
        Cat({kOldMagic, LE32(kFakeType), FakeBody("Older one   ", 10, 1)}),
        Cat({LE32(0x12345678), LE32(kFakeType), kRelease, FakeBody("Bad magic   ", 9, 1)}),
        Cat({kMagic, LE32(kFakeType), kRelease, Bytes{'S', 'h', 'o', 'r', 't'}}),
        Cat({kMagic, LE32(kNoFamilyType), kRelease, FakeBody("No family   ", 9, 1)}),
        Cat({kMagic, LE32(260), kRelease}),
        Cat({kMagic, LE32(kFakeType)}),
    };
    // The name argument is also an output: a file of any format but the current one turns it
    // into "error"; the other refusals leave it.
    const bool notCurrentFormat[] = {true, true, false, false, false, false};
    // The index ties each file to its flag in notCurrentFormat, so a new file needs a flag at the
    // same position; without one the lookup would run past the array.
    for (size_t i = 0; i < std::size(files); ++i) {
        Write(Path("r.zcf"), files[i]);
        wxString name = "New name    ";
        EXPECT_FALSE(RewriteDataFileInfo(Path("r.zcf"), name, 9)) << i;
        // The bytes are compared after each refusal, since a rewrite that fails halfway would
        // otherwise destroy the user's file.
        EXPECT_EQ(Read(Path("r.zcf")), files[i]) << i;
        EXPECT_EQ(name, notCurrentFormat[i] ? "error" : "New name    ") << i;
    }
    EXPECT_FALSE(RewriteDataFileInfo(Path("none.zcf"), "New name    ", 9));
    // A rewrite must not create a file that was not there.
    EXPECT_FALSE(wxFileName::FileExists(Path("none.zcf")));
    EXPECT_TRUE(ui.messages.empty());
}

// A rewrite that cannot write leaves the old file and says so.
TEST_F(DataFile, FailedRewriteIsReported) {
    // A name of 250 characters leaves no room for the temporary file beside it.
    const std::string longName = std::string(246, 'p') + ".zcf";
    // The file is complete and of a registered type, so reading it succeeds and only the write can
    // fail. Its 250-character name is still short enough for the file itself to be created.
    const Bytes file = Cat({kMagic, LE32(kFakeType), kRelease, FakeBody("Before      ", 3, 1)});
    Write(Path(longName.c_str()), file);
    EXPECT_FALSE(RewriteDataFileInfo(Path(longName.c_str()), "After       ", 9));
    // The old bytes must survive, which holds only if the new content does not go straight into
    // the existing file.
    EXPECT_EQ(Read(Path(longName.c_str())), file);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Save Data file interface");
    EXPECT_EQ(ui.messages[0].icon, IServices::IconError);
}

}  // namespace
