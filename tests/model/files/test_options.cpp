// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <wx/mstream.h>
#include "model/files/options.h"
#include "model/files/vendors.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/bytes.h"

namespace {

constexpr uint8_t kOffset = 0x5B;  // scramble offset shared with the device data names

// Each call runs Save again, so two results for the same object can differ in their filler bytes.
Bytes SaveBytes(const COptions& o) {
    wxMemoryOutputStream out;
    o.Save(out);
    return StreamBytes(out);
}

// The characters of the 12 scrambled words starting at off.
std::string Unscramble(const Bytes& b, size_t off) {
    std::string s;
    // Undoes the offset modulo 256 and looks only at the low byte of each little-endian word. 0xE9
    // is stored as 0x44, since 0x144 is cut to a byte, and 0x44 - 0x5B wraps back to 0xE9.
    for (size_t i = 0; i < 12; ++i) s.push_back(char(uint8_t(b[off + 4 * i] - kOffset)));
    return s;
}

// The length is given because a slot has no terminator and may hold zero bytes.
std::string Chars(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 12); }

}  // namespace

TEST(Options, SetPasswordPadsCutsAndIgnoresBadSlots) {
    // Text is padded with blanks or cut to 12 characters, and a character up to U+00FF takes one
    // byte, so the two UTF-8 bytes of the accented letter become 0xE9.
    struct Case { int slot; wxString text; std::string stored; } cases[] = {
        {0, "abcde", "abcde       "},
        {0, "123456789012345", "123456789012"},
        {1, "", "            "},
        {3, "R&D-code", "R&D-code    "},
        {0, wxString::FromUTF8("caf\xC3\xA9"), "caf\xE9        "},
    };
    for (const Case& c : cases) {
        COptions o;
        o.SetPassword(c.slot, c.text);
        // Slot 0 is the password; slots 1 to 3 are code[0] to code[2].
        const uint8_t* slot = c.slot == 0 ? o.password : o.code[c.slot - 1];
        EXPECT_EQ(Chars(slot), c.stored) << c.text;
        EXPECT_EQ(o.GetPassword(c.slot).length(), 12u);
        EXPECT_EQ(o.GetPassword(c.slot), wxString(c.text + wxString(' ', 12)).Left(12));
    }
    COptions o;
    o.SetPassword(4, "x");
    o.SetPassword(-1, "x");
    // Compares the lock byte alone. That the bad slots changed no text is shown by the loop below,
    // where all four slots still hold the zero bytes of a default object.
    EXPECT_EQ(std::memcmp(SaveBytes(o).data(), SaveBytes(COptions()).data(), 1), 0);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(o.GetPassword(s), wxString(wxUniChar(0), 12));
    EXPECT_TRUE(o.GetPassword(4).empty());
    EXPECT_TRUE(o.GetPassword(-1).empty());
}

TEST(Options, SaveLayoutAndRoundTrip) {
    // The arguments are lock flag and level, password, advanced flag and level, then the three
    // codes. The last code has a zero byte in the middle, so 12 bytes must be copied without
    // stopping at it.
    COptions o(1, 2, "pass word 12", 1, 3, "code-one-AAA", "code-two-BBB", "\xE9\xFF\x00\x01zzzzzzzz");
    const Bytes b = SaveBytes(o);
    // 1 + 4 + 48 for lock flag, level and password, 1 + 4 for the advanced pair, and 3 * 48 for
    // the codes. This puts the password at 5, the advanced flag at 53 and the codes at 58, 106 and
    // 154.
    ASSERT_EQ(b.size(), 202u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(Hex(Bytes(b.begin() + 1, b.begin() + 5)), Hex(LE32(2)));
    EXPECT_EQ(Unscramble(b, 5), "pass word 12");
    EXPECT_EQ(b[53], 1);
    EXPECT_EQ(Hex(Bytes(b.begin() + 54, b.begin() + 58)), Hex(LE32(3)));
    EXPECT_EQ(Unscramble(b, 58), "code-one-AAA");
    EXPECT_EQ(Unscramble(b, 106), "code-two-BBB");
    EXPECT_EQ(Unscramble(b, 154), std::string("\xE9\xFF\x00\x01zzzzzzzz", 12));
    // 'p' + offset is 0xCB; filler keeps bits 15..31 clear.
    EXPECT_EQ(b[5], 0xCB);
    for (size_t w = 0; w < 48; ++w) {
        // The first 12 words are the password. The codes start after the five bytes of the
        // advanced flag and level, so word 12 is at 58 and word 47 at 198.
        const size_t off = (w < 12) ? 5 + 4 * w : 58 + 4 * (w - 12);
        EXPECT_EQ(b[off + 1] & 0x80, 0) << w;
        EXPECT_EQ(b[off + 2], 0) << w;
        EXPECT_EQ(b[off + 3], 0) << w;
    }

    wxMemoryInputStream in(b.data(), b.size());
    COptions r;
    ASSERT_TRUE(r.Load(in));
    EXPECT_EQ(r.lock, 1);
    EXPECT_EQ(r.lockLevel, 2);
    EXPECT_EQ(r.advanced, 1);
    EXPECT_EQ(r.advancedLevel, 3);
    EXPECT_EQ(Chars(r.password), "pass word 12");
    EXPECT_EQ(Chars(r.code[2]), std::string("\xE9\xFF\x00\x01zzzzzzzz", 12));
}

TEST(Options, TwoSavesDifferOnlyInFiller) {
    COptions o = COptions::BuiltInDefaults();
    o.SetPassword(0, "abc");
    const Bytes a = SaveBytes(o), b = SaveBytes(o);
    ASSERT_EQ(a.size(), b.size());
    bool differ = false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Within each character word only the first byte carries data; offset 5 is a character, 6
        // to 8 are filler. The flags and levels at 0 to 4 and 53 to 57 have none and must be
        // equal.
        const bool filler = (i >= 5 && i < 53 && (i - 5) % 4 != 0) || (i >= 58 && (i - 58) % 4 != 0);
        if (filler) differ = differ || a[i] != b[i];
        else EXPECT_EQ(a[i], b[i]) << "offset " << i;
    }
    EXPECT_TRUE(differ);
}

TEST(Options, ShortStreamIsRefusedAndLeavesObject) {
    const Bytes b = SaveBytes(COptions(1, 0, "xxxxxxxxxxxx", 1, 2, nullptr, nullptr, nullptr));
    COptions o = COptions::BuiltInDefaults();
    // The byte left out is filler of the last word. The record is refused all the same, and the
    // fields must keep their old values instead of taking the part that was read.
    wxMemoryInputStream in(b.data(), b.size() - 1);
    EXPECT_FALSE(o.Load(in));
    EXPECT_EQ(o.lock, 0);
    EXPECT_EQ(o.lockLevel, 3);
    EXPECT_EQ(Chars(o.password), "            ");
}

TEST(Options, UnsetCodesOpenNothing) {
    COptions zero;                          // codes all zero bytes
    COptions blank = COptions::BuiltInDefaults();  // codes all blanks
    // The last two texts equal the stored zero and blank codes byte for byte, so comparing alone
    // would open the level. CodeMatches has to rule out unset codes as well.
    for (const wxString& typed : {wxString(), wxString("            "), wxString(wxUniChar(0), 12)})
        for (int level = 1; level <= 3; ++level) {
            EXPECT_FALSE(zero.CodeMatches(level, typed));
            EXPECT_FALSE(blank.CodeMatches(level, typed));
        }
}

TEST(Options, CodesAreComparedExactlyAsTyped) {
    COptions set = COptions::BuiltInDefaults();
    set.SetPassword(2, "factory");   // stored as "factory" and five blanks
    // The literal is split because the d would otherwise be read as another hex digit of the
    // escape. The 14 characters are cut after the digit 7.
    set.SetPassword(3, wxString::FromUTF8("r\xc3\xa9" "d-0123456789"));  // cut to 12; 0xE9 fits a byte
    const struct { int level; wxString typed; bool opens; } cases[] = {
        {2, "factory     ", true},
        {2, "factory", false},                // the stored blanks belong to the code
        {2, "factory      ", false},          // one blank too many
        {2, "Factory     ", false},
        {1, "factory     ", false},
        {0, "factory     ", false},
        {4, "factory     ", false},
        {3, wxString::FromUTF8("r\xc3\xa9" "d-01234567"), true},
        {3, wxString::FromUTF8("r\xc7\xa9" "d-01234567"), false},  // U+01E9: 0xE9 only when cut to a byte
    };
    // Levels 0 and 4 have no code: slot 0 is the password, which CodeMatches does not accept as
    // one.
    for (const auto& c : cases) EXPECT_EQ(set.CodeMatches(c.level, c.typed), c.opens) << c.level << " '" << c.typed << "'";
}

// Fixture for the tests that use Zendalapp.opt. InstalledVendor() gives access to one object
// shared by the whole process, so SetUp puts known codes in it and TearDown restores the old ones;
// otherwise the codes would leak into later tests.
class OptionsFile : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        saved_ = InstalledVendor();
        InstalledVendor() = CVendors(5, "vendorcode-1", "vendorcode-2", "vendorcode-3");
    }
    void TearDown() override {
        InstalledVendor() = saved_;
        ScratchDir::TearDown();
    }
    CVendors saved_;
};

TEST_F(OptionsFile, MissingFileIsCreatedWithVendorCodes) {
    COptions o;
    EXPECT_TRUE(o.LoadOrCreate());
    const Bytes b = ReadAll("Zendalapp.opt");
    ASSERT_EQ(b.size(), 202u);
    // Only the owner may read or write the file, which holds the password and the codes.
    EXPECT_EQ(Mode("Zendalapp.opt"), 0600u);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(Hex(Bytes(b.begin() + 1, b.begin() + 5)), Hex(LE32(3)));
    EXPECT_EQ(Unscramble(b, 5), "            ");
    EXPECT_EQ(b[53], 0);
    // The installation's level (0 unless the build sets one), the flag off.
    EXPECT_EQ(Hex(Bytes(b.begin() + 54, b.begin() + 58)), Hex(LE32(BuiltInAdvancedLevel())));
    EXPECT_GE(BuiltInAdvancedLevel(), 0);
    EXPECT_LE(BuiltInAdvancedLevel(), 3);
    EXPECT_EQ(o.advanced, 0);
    EXPECT_EQ(Unscramble(b, 58), "vendorcode-1");
    EXPECT_EQ(Unscramble(b, 106), "vendorcode-2");
    EXPECT_EQ(Unscramble(b, 154), "vendorcode-3");
    EXPECT_EQ(o.GetPassword(1), "vendorcode-1");
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(Exists("Zendalapp.opt.tmp"));
}

TEST_F(OptionsFile, ExistingFileKeepsItsOwnCodes) {
    COptions mine(1, 1, "secret      ", 1, 2, "own-code-111", "own-code-222", "own-code-333");
    Bytes b = SaveBytes(mine);
    b.insert(b.end(), {0xDE, 0xAD});  // trailing bytes are ignored
    WriteAll("Zendalapp.opt", b);
    COptions o;
    EXPECT_TRUE(o.LoadOrCreate());
    EXPECT_EQ(o.GetPassword(1), "own-code-111");
    EXPECT_EQ(o.GetPassword(0), "secret      ");
    EXPECT_EQ(o.lock, 1);
    EXPECT_EQ(o.advancedLevel, 2);
    // 202 bytes of record and the 2 added ones. A rewrite would have brought the file back to 202.
    EXPECT_EQ(ReadAll("Zendalapp.opt").size(), 204u);  // not rewritten
}

TEST_F(OptionsFile, ShortFileIsReplacedByDefaults) {
    Bytes b = SaveBytes(COptions(1, 0, "secret      ", 1, 3, "abcdefghijkl", nullptr, nullptr));
    b.pop_back();
    WriteAll("Zendalapp.opt", b);
    COptions o;
    // The argument is optional; a caller that does not ask about a kept file still gets the
    // defaults.
    o.LoadOrCreate();
    EXPECT_EQ(o.lock, 0);
    EXPECT_EQ(o.lockLevel, 3);
    EXPECT_EQ(o.advancedLevel, BuiltInAdvancedLevel());
    EXPECT_EQ(o.advanced, 0);
    // The codes come from the installed vendor, not from what could still be read of the short
    // file.
    EXPECT_EQ(o.GetPassword(3), "vendorcode-3");
    EXPECT_EQ(ReadAll("Zendalapp.opt").size(), 202u);
}

TEST_F(OptionsFile, UnreadableFileIsRefusedWithoutReport) {
    const std::string path = UnreadablePath("Zendalapp.opt");
    if (path.empty()) GTEST_SKIP() << "no unreadable file can be made here";
    COptions o = COptions::BuiltInDefaults();
    // Differs from the default 0, so the last check can tell that the failed load left the object
    // alone.
    o.lock = 1;
    {
        LogCapture log;
        EXPECT_FALSE(o.LoadFile(path));
        // The front() after the check is evaluated only if the check fails, when the list is not
        // empty.
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    }
    EXPECT_EQ(o.lock, 1);
}

// ---------------------------------------------------------------- damaged files

namespace {

// A record as the documented layout has it, every character word with the given filler in its
// upper bytes (the reader ignores them; an earlier build may have written other ones).
Bytes Record(uint8_t lock, uint32_t level, const std::string& password, uint8_t advanced, uint32_t advancedLevel,
             const std::string& codes, uint32_t filler) {
    Bytes b;
    // Writes one 12-character field, padding short text with blanks.
    const auto chars = [&b, filler](const std::string& s) {
        for (size_t i = 0; i < 12; ++i) {
            const uint8_t c = i < s.size() ? uint8_t(s[i]) : uint8_t(' ');
            // The filler gives the upper 24 bits and the character the low byte. With filler
            // 0xFFFFFF00, an f is 0x66 + 0x5B = 0xC1 and is written as C1 FF FF FF.
            const Bytes w = LE32((filler & ~0xFFu) | uint8_t(c + kOffset));
            b.insert(b.end(), w.begin(), w.end());
        }
    };
    b.push_back(lock);
    const Bytes l = LE32(level);
    b.insert(b.end(), l.begin(), l.end());
    chars(password);
    b.push_back(advanced);
    const Bytes a = LE32(advancedLevel);
    b.insert(b.end(), a.begin(), a.end());
    // The three codes come as one run of 12 characters each. The run must have at least 24
    // characters, because substr throws when it starts past the end.
    for (int n = 0; n < 3; ++n) chars(codes.substr(size_t(12 * n), 12));
    return b;
}

}  // namespace

// What no dialog, start or build writes marks a record damaged; what they write does not.
TEST(Options, SoundRecordsHoldOnlyWhatTheProgramWrites) {
    // A record is sound when both flags are 0 or 1 and both levels lie in 0 to 3. The fields are
    // judged one by one: an unlocked record may have any of these levels, and an advanced level
    // may be set while its flag is off.
    const struct {
        uint8_t lock;
        int32_t level;
        uint8_t advanced;
        int32_t advancedLevel;
        bool sound;
    } cases[] = {
        {0, 3, 0, 0, true},    {1, 0, 0, 0, true},   {1, 1, 0, 1, true},   {1, 2, 1, 3, true},
        {0, 3, 1, 2, true},    {1, 3, 0, 0, true},   {0, 0, 0, 0, true},   {2, 3, 0, 0, false},
        {255, 3, 0, 0, false}, {0, 4, 0, 0, false},  {0, -1, 0, 0, false}, {1, 178, 0, 0, false},
        {0, 3, 2, 0, false},   {0, 3, 1, 4, false},  {0, 3, 0, -1, false}, {0, 3, 0, 0x7FFFFFFF, false},
    };
    for (const auto& c : cases) {
        COptions o = COptions::BuiltInDefaults();
        o.lock = c.lock;
        o.lockLevel = c.level;
        o.advanced = c.advanced;
        o.advancedLevel = c.advancedLevel;
        const std::string what = std::to_string(c.lock) + " " + std::to_string(c.level) + " " +
                                 std::to_string(c.advanced) + " " + std::to_string(c.advancedLevel);
        EXPECT_EQ(o.IsSound(), c.sound) << what;
        // A record that is not sound is refused whole, as a short one is.
        const Bytes b = SaveBytes(o);
        wxMemoryInputStream in(b.data(), b.size());
        // Starts at level 1 with other text, so a refused load shows by the level staying 1. For
        // the row whose own level is 1, only the result of Load tells.
        COptions r(0, 1, "keep-me-here", 0, 1, nullptr, nullptr, nullptr);
        EXPECT_EQ(r.Load(in), c.sound) << what;
        EXPECT_EQ(r.lockLevel, c.sound ? c.level : 1) << what;
    }
}

TEST_F(OptionsFile, ADamagedFileIsKeptAsideAndTheDefaultsTakeItsPlace) {
    COptions shipped = COptions::BuiltInDefaults();
    // Set apart from the built-in level where that is lower, so taking over a field from the
    // damaged file would be noticed.
    shipped.advancedLevel = 3;
    for (int n = 1; n <= 3; ++n) shipped.SetPassword(n, InstalledVendor().GetCode(n));
    const Bytes good = SaveBytes(shipped);
    Bytes flags = good;
    flags[0] = 2;     // lock flag
    flags[53] = 7;    // advanced flag
    Bytes level = good;
    // Offset 1 is the lock level, just after the lock flag; offset 54 below is the advanced level.
    PutLE32(level, 1, 178);
    Bytes advancedLevel = good;
    PutLE32(advancedLevel, 54, 9);
    Bytes random(202);
    uint32_t seed = 12345;
    // The fixed seed gives the same bytes on every run. The first is 220, which is no valid lock
    // flag, so this record cannot turn out sound by chance.
    for (uint8_t& byte : random) byte = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"lock and advanced flags 2 and 7", flags},
        {"lock level 178", level},
        {"advanced level 9", advancedLevel},
        {"202 random bytes", random},
        {"short by one", Bytes(good.begin(), good.end() - 1)},
        {"empty", Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink("Zendalapp.opt.damaged");
        WriteAll("Zendalapp.opt", c.bytes);
        COptions o;
        zfile::KeptAside kept;
        // Replacing a damaged file counts as success; only kept tells the caller that it happened.
        EXPECT_TRUE(o.LoadOrCreate(&kept));
        // The built-in defaults with the vendor's codes: lock off, user mode.
        EXPECT_EQ(o.lock, 0);
        EXPECT_EQ(o.lockLevel, 3);
        EXPECT_EQ(o.GetPassword(0), "            ");
        EXPECT_EQ(o.advanced, 0);
        EXPECT_EQ(o.advancedLevel, BuiltInAdvancedLevel());
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(o.GetPassword(n), InstalledVendor().GetCode(n));
        // The damaged file is kept as it was, beside the new one.
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept.file, "Zendalapp.opt");
        EXPECT_EQ(kept.keptAs, wxString(dir_) + "/Zendalapp.opt.damaged");
        // Compared byte for byte, so the short and the empty file must also be kept as they were,
        // not completed.
        EXPECT_EQ(Hex(ReadAll("Zendalapp.opt.damaged")), Hex(c.bytes));
        COptions written;
        // Read with LoadFile because LoadOrCreate also returns true for a damaged file and would
        // prove nothing about the new one.
        ASSERT_TRUE(written.LoadFile("Zendalapp.opt"));
        EXPECT_EQ(written.lock, 0);
        EXPECT_EQ(written.GetPassword(1), "vendorcode-1");
        EXPECT_EQ(Mode("Zendalapp.opt"), 0600u);
    }
}

// A damaged file that cannot be moved aside is not written over: the defaults hold for the run.
TEST_F(OptionsFile, ADamagedFileThatCannotBeMovedIsLeftAsItWas) {
    Bytes bad = SaveBytes(COptions::BuiltInDefaults());
    bad[0] = 5;
    WriteAll("Zendalapp.opt", bad);
    ASSERT_TRUE(wxMkdir("Zendalapp.opt.damaged"));
    WriteAll("Zendalapp.opt.damaged/x", {1});   // nothing is renamed over a folder that holds files
    COptions o;
    zfile::KeptAside kept;
    o.LoadOrCreate(&kept);
    EXPECT_EQ(o.lock, 0);
    // kept is set even though the move failed. The empty keptAs and the filled failure are what
    // tell this case from a file that was moved.
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept.keptAs.empty());
    EXPECT_FALSE(kept.failure.empty());
    EXPECT_EQ(Hex(ReadAll("Zendalapp.opt")), Hex(bad));
}

// Every file this program writes, and ones an earlier build wrote, load as they are: nothing is
// kept aside and the file is not written again.
TEST_F(OptionsFile, EveryFileTheProgramWritesLoadsUnchanged) {
    // Takes its argument by value, so the caller's object stays without the codes.
    auto withCodes = [](COptions o) {
        for (int n = 1; n <= 3; ++n) o.SetPassword(n, InstalledVendor().GetCode(n));
        return o;
    };
    COptions locked = withCodes(COptions::BuiltInDefaults());
    locked.lock = 1;
    locked.lockLevel = 2;
    locked.SetPassword(0, wxString::FromUTF8("st\xC3\xA9" "ge"));
    // Pairs the expected fields with the exact bytes put on disk. The bytes are made once, since
    // saving again would give other filler.
    struct File {
        std::string what;
        COptions options;
        Bytes bytes;
    };
    std::vector<File> files;
    const auto saved = [&files](const std::string& what, const COptions& o) { files.push_back({what, o, SaveBytes(o)}); };
    for (int32_t level = 0; level < 4; ++level) {
        // New at a build of each advanced level, the mode then opened.
        COptions made = withCodes(COptions::BuiltInDefaults());
        made.advancedLevel = level;
        saved("new at level " + std::to_string(level), made);
        // Level 0 leaves no mode to open, so the flag stays off there.
        made.advanced = level > 0 ? 1 : 0;
        saved("mode opened at level " + std::to_string(level), made);
    }
    for (int32_t level = 0; level < 3; ++level) {
        COptions o = locked;
        o.lockLevel = level;
        saved("locked at level " + std::to_string(level), o);
    }
    // Typed characters beyond Latin-1 keep their low byte: U+0100 and U+0141 give 0x00 and 0x41.
    COptions folded = locked;
    folded.SetPassword(0, wxString::FromUTF8("\xC4\x80\xC5\x81\xC3\xBF"));
    saved("password of folded characters", folded);
    saved("lock removed", withCodes(COptions::BuiltInDefaults()));
    saved("build without codes", COptions(0, 3, "            ", 0, 0, nullptr, nullptr, nullptr));
    saved("default object", COptions());
    // Earlier builds, written by hand from the layout, their filler other than this build's.
    files.push_back({"earlier build, new", COptions(0, 3, "            ", 0, 0, nullptr, nullptr, nullptr),
                     Record(0, 3, "", 0, 0, std::string(36, '\0'), 0)});
    // Here the upper three bytes are all ones. Save keeps bits 15 to 31 clear, so this checks that
    // loading does not insist on its own filler.
    files.push_back({"earlier build, locked in advanced mode",
                     COptions(1, 1, "front-of-hse", 1, 2, "aaaaaaaaaaaa", "bbbbbbbbbbbb", "cccccccccccc"),
                     Record(1, 1, "front-of-hse", 1, 2, "aaaaaaaaaaaabbbbbbbbbbbbcccccccccccc", 0xFFFFFF00u)});
    for (const File& f : files) {
        SCOPED_TRACE(f.what);
        WriteAll("Zendalapp.opt", f.bytes);
        COptions o;
        zfile::KeptAside kept;
        EXPECT_TRUE(o.LoadOrCreate(&kept));
        EXPECT_FALSE(kept);
        EXPECT_FALSE(Exists("Zendalapp.opt.damaged"));
        // Equal filler too: a rewrite with the same fields would almost surely show here.
        EXPECT_EQ(Hex(ReadAll("Zendalapp.opt")), Hex(f.bytes));
        EXPECT_EQ(o.lock, f.options.lock);
        EXPECT_EQ(o.lockLevel, f.options.lockLevel);
        EXPECT_EQ(o.advanced, f.options.advanced);
        EXPECT_EQ(o.advancedLevel, f.options.advancedLevel);
        // Unset codes stay unset: the installed vendor's codes go into a new file, not into one
        // that loads.
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(o.GetPassword(slot), f.options.GetPassword(slot)) << slot;
    }
    // The file a missing one is replaced by, read at the next start.
    ::unlink("Zendalapp.opt");
    COptions first;
    // This call creates the file and the next one must only read it, so the defaults have to pass
    // the same soundness check as any other record.
    first.LoadOrCreate();
    const Bytes made = ReadAll("Zendalapp.opt");
    zfile::KeptAside kept;
    COptions next;
    next.LoadOrCreate(&kept);
    EXPECT_FALSE(kept);
    EXPECT_EQ(Hex(ReadAll("Zendalapp.opt")), Hex(made));
}
