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

Bytes SaveBytes(const COptions& o) {
    wxMemoryOutputStream out;
    o.Save(out);
    return StreamBytes(out);
}

// The characters of the 12 scrambled words starting at off.
std::string Unscramble(const Bytes& b, size_t off) {
    std::string s;
    for (size_t i = 0; i < 12; ++i) s.push_back(char(uint8_t(b[off + 4 * i] - kOffset)));
    return s;
}

std::string Chars(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 12); }

}  // namespace

TEST(Options, SetPasswordPadsCutsAndIgnoresBadSlots) {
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
        const uint8_t* slot = c.slot == 0 ? o.password : o.code[c.slot - 1];
        EXPECT_EQ(Chars(slot), c.stored) << c.text;
        EXPECT_EQ(o.GetPassword(c.slot).length(), 12u);
        EXPECT_EQ(o.GetPassword(c.slot), wxString(c.text + wxString(' ', 12)).Left(12));
    }
    COptions o;
    o.SetPassword(4, "x");
    o.SetPassword(-1, "x");
    EXPECT_EQ(std::memcmp(SaveBytes(o).data(), SaveBytes(COptions()).data(), 1), 0);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(o.GetPassword(s), wxString(wxUniChar(0), 12));
    EXPECT_TRUE(o.GetPassword(4).empty());
    EXPECT_TRUE(o.GetPassword(-1).empty());
}

TEST(Options, SaveLayoutAndRoundTrip) {
    COptions o(1, 2, "pass word 12", 1, 3, "code-one-AAA", "code-two-BBB", "\xE9\xFF\x00\x01zzzzzzzz");
    const Bytes b = SaveBytes(o);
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
        const bool filler = (i >= 5 && i < 53 && (i - 5) % 4 != 0) || (i >= 58 && (i - 58) % 4 != 0);
        if (filler) differ = differ || a[i] != b[i];
        else EXPECT_EQ(a[i], b[i]) << "offset " << i;
    }
    EXPECT_TRUE(differ);
}

TEST(Options, ShortStreamIsRefusedAndLeavesObject) {
    const Bytes b = SaveBytes(COptions(1, 0, "xxxxxxxxxxxx", 1, 2, nullptr, nullptr, nullptr));
    COptions o = COptions::BuiltInDefaults();
    wxMemoryInputStream in(b.data(), b.size() - 1);
    EXPECT_FALSE(o.Load(in));
    EXPECT_EQ(o.lock, 0);
    EXPECT_EQ(o.lockLevel, 3);
    EXPECT_EQ(Chars(o.password), "            ");
}

TEST(Options, UnsetCodesOpenNothing) {
    COptions zero;                          // codes all zero bytes
    COptions blank = COptions::BuiltInDefaults();  // codes all blanks
    for (const wxString& typed : {wxString(), wxString("            "), wxString(wxUniChar(0), 12)})
        for (int level = 1; level <= 3; ++level) {
            EXPECT_FALSE(zero.CodeMatches(level, typed));
            EXPECT_FALSE(blank.CodeMatches(level, typed));
        }
}

TEST(Options, CodesAreComparedExactlyAsTyped) {
    COptions set = COptions::BuiltInDefaults();
    set.SetPassword(2, "factory");   // stored as "factory" and five blanks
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
    for (const auto& c : cases) EXPECT_EQ(set.CodeMatches(c.level, c.typed), c.opens) << c.level << " '" << c.typed << "'";
}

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
    EXPECT_EQ(ReadAll("Zendalapp.opt").size(), 204u);  // not rewritten
}

TEST_F(OptionsFile, ShortFileIsReplacedByDefaults) {
    Bytes b = SaveBytes(COptions(1, 0, "secret      ", 1, 3, "abcdefghijkl", nullptr, nullptr));
    b.pop_back();
    WriteAll("Zendalapp.opt", b);
    COptions o;
    o.LoadOrCreate();
    EXPECT_EQ(o.lock, 0);
    EXPECT_EQ(o.lockLevel, 3);
    EXPECT_EQ(o.advancedLevel, BuiltInAdvancedLevel());
    EXPECT_EQ(o.advanced, 0);
    EXPECT_EQ(o.GetPassword(3), "vendorcode-3");
    EXPECT_EQ(ReadAll("Zendalapp.opt").size(), 202u);
}

TEST_F(OptionsFile, UnreadableFileIsRefusedWithoutReport) {
    const std::string path = UnreadablePath("Zendalapp.opt");
    if (path.empty()) GTEST_SKIP() << "no unreadable file can be made here";
    COptions o = COptions::BuiltInDefaults();
    o.lock = 1;
    {
        LogCapture log;
        EXPECT_FALSE(o.LoadFile(path));
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    }
    EXPECT_EQ(o.lock, 1);
}
