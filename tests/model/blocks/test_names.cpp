// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include "model/blocks/basename.h"
#include "model/latin1.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Checks the fixed twelve-character name and password fields: how text is stored, saved, loaded
// and written as C source. Each character is kept as one byte, the low byte of a UTF-16 unit, and
// read back as unsigned. The length field limits some copies but not others, which several tests
// pin down. The saved form adds an offset to each character and mixes in random filler, so the
// tests compare positions and loaded results rather than whole files.
CBaseName NameAt(int32_t page, int32_t reg, const char* text) {
    CVscpInfo v(page, reg, 4);
    CGlobalInfo g(1, 1, 1, 3, 0, 0);
    return CBaseName(&v, &g, text, 12);
}

// Builds the string from code points, so the tests do not depend on how the source file is
// encoded.
wxString Chars(std::initializer_list<int> codes) {
    wxString s;
    for (int c : codes) s.append(1, wxUniChar(c));
    return s;
}

}  // namespace

// Short text is filled with spaces up to twelve, longer text is cut there. Code 0x141 keeps only
// its low byte 0x41, which reads back as an A.
TEST(Names, SetNamePadsCutsAndKeepsLowByte) {
    CBaseName n;
    n.SetName("MAIN");
    EXPECT_EQ(n.GetName(), wxString("MAIN        "));
    n.SetName("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(n.GetName(), wxString("ABCDEFGHIJKL"));
    n.SetName(Chars({0x141, 'x'}));
    EXPECT_EQ(n.text[0], 0x41);
    EXPECT_EQ(n.text[1], 'x');
    EXPECT_EQ(n.text[2], ' ');
    EXPECT_EQ(n.length, 12);
}

TEST(Names, SetNameCountsUtf16Units) {
    CBaseName n;
    // U+1F600 is the pair D83D DE00: two units, two bytes 0x3D 0x00.
    n.SetName(Chars({'A', 0x1F600, 'B'}));
    EXPECT_EQ(n.text[0], 'A');
    EXPECT_EQ(n.text[1], 0x3D);
    EXPECT_EQ(n.text[2], 0x00);
    EXPECT_EQ(n.text[3], 'B');
    EXPECT_EQ(n.text[4], ' ');
    // The twelfth unit is the first half of a pair: only that half fits.
    n.SetName(wxString("ABCDEFGHIJK") + Chars({0x10400}));
    EXPECT_EQ(n.text[10], 'K');
    EXPECT_EQ(n.text[11], 0x01);  // D801
}

TEST(Names, GetNameWidensBytesUnsigned) {
    CBaseName n;
    // A new name holds twelve zero bytes, and GetName returns all twelve without stopping at the
    // first zero.
    EXPECT_EQ(n.GetName(), wxString(12, wxUniChar(0)));
    n.SetName("caf");
    n.text[3] = 0xE9;
    const wxString s = n.GetName();
    ASSERT_EQ(s.length(), 12u);
    EXPECT_EQ(s[3].GetValue(), 0xE9u);
    EXPECT_EQ(zlatin1::FromBytes("\xE9\xFF", 2), Chars({0xE9, 0xFF}));
}

TEST(Names, SetTextFollowsLength) {
    CBaseName n;
    // SetText returns the number of characters it stored. Length 0 counts as unset: all twelve are
    // taken and the length becomes 12.
    n.length = 0;
    EXPECT_EQ(n.SetText("ABCDEFGHIJKL"), 12);
    EXPECT_EQ(n.length, 12);
    EXPECT_EQ(n.GetName(), wxString("ABCDEFGHIJKL"));

    // A positive length limits the copy and the rest of the text stays, so only the first four
    // letters change. A negative length copies nothing and returns 0.
    n.length = 4;
    EXPECT_EQ(n.SetText("wxyzWXYZwxyz"), 4);
    EXPECT_EQ(n.GetName(), wxString("wxyzEFGHIJKL"));

    n.length = -1;
    EXPECT_EQ(n.SetText("000000000000"), 0);
    EXPECT_EQ(n.GetName(), wxString("wxyzEFGHIJKL"));
}

TEST(Names, TemplateAndAssignCopyLengthCharacters) {
    CVscpInfo v(0x101, 0, 4);
    // With length 5 only INPUT is taken from the longer text, and the remaining bytes stay zero.
    CBaseName part(&v, nullptr, "INPUT 1     ", 5);
    EXPECT_EQ(part.GetName().Left(5), wxString("INPUT"));
    EXPECT_EQ(part.text[5], 0);
    CBaseName target = NameAt(2, 0, "OUTPUT 1    ");
    // Assign takes as many characters as the source's length says, but also its address and
    // length. The sixth character of OUTPUT therefore remains behind INPUT.
    target.Assign(part);
    EXPECT_EQ(target.GetName(), wxString("INPUTT 1    "));  // only five characters taken
    EXPECT_EQ(target.vscp.page, 0x101);
    EXPECT_EQ(target.length, 5);
}

TEST(Names, SaveLayoutScramblesEachCharacter) {
    CBaseName n = NameAt(2, 0, "Preset 01   ");
    n.text[11] = 0xF0;  // wraps when the offset is added
    wxMemoryOutputStream out;
    n.Save(out);
    const Bytes b = StreamBytes(out);
    // The address and rules take 43 bytes, twelve characters at four bytes each take 48, and the
    // length takes the last 4.
    ASSERT_EQ(b.size(), 95u);
    EXPECT_EQ(Hex(Bytes(b.begin(), b.begin() + 43)),
              Hex(Cat({LE32(2), LE32(0), LE32(4), LE32(0), LE32(0), LE32(0), {1, 1, 1}, LE32(3), LE32(0), LE32(0),
                       LE32(0)})));
    for (int i = 0; i < 12; ++i) {
        // Of each four-byte group, the first byte holds the shifted character, reduced to eight
        // bits, and the second the filler.
        const uint8_t* w = &b[43 + 4 * i];
        EXPECT_EQ(w[0], uint8_t(n.text[i] + CBaseName::kScrambleOffset)) << i;
        EXPECT_EQ(w[1] & 0x80, 0) << i;  // filler stays below 32768
        EXPECT_EQ(w[2], 0) << i;
        EXPECT_EQ(w[3], 0) << i;
    }
    EXPECT_EQ(Hex(Bytes(b.begin() + 91, b.end())), "0C 00 00 00");
}

TEST(Names, TwoSavesDifferOnlyInFillerAndLoadAlike) {
    CBaseName n = NameAt(0x1101, 0, "OUTPUT 3    ");
    Bytes first = Saved(n), second;
    // The filler is random: retry a few times so equal draws cannot hide a fixed filler.
    bool differs = false;
    for (int attempt = 0; attempt < 8 && !differs; ++attempt) {
        second = Saved(n);
        ASSERT_EQ(second.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            if (first[i] == second[i]) continue;
            // For a byte before 43 this subtraction wraps around, which does no harm because the
            // check below tests i first.
            const size_t rel = i - 43;
            // Only the second byte of a character group may differ between saves, and its top bit
            // stays clear.
            ASSERT_TRUE(i >= 43 && i < 91 && rel % 4 == 1) << "byte " << i;
            ASSERT_EQ((first[i] ^ second[i]) & 0x80, 0) << "byte " << i;
            differs = true;
        }
    }
    EXPECT_TRUE(differs);
    CBaseName a, b;
    ASSERT_TRUE(LoadFrom(a, first));
    ASSERT_TRUE(LoadFrom(b, second));
    EXPECT_EQ(a.GetName(), wxString("OUTPUT 3    "));
    EXPECT_EQ(b.GetName(), a.GetName());
}

// Unlike the parameter blocks, a loaded name also takes its address from the file, so page 0x101
// becomes 2.
TEST(Names, LoadTakesEverythingFromTheFile) {
    CBaseName src = NameAt(2, 0, "Stage left  ");
    src.text[4] = 0xE9;
    src.global.level = 9;
    const Bytes saved = Saved(src);
    CBaseName dst = NameAt(0x101, 0, "INPUT 1     ");
    ASSERT_TRUE(LoadFrom(dst, saved));
    EXPECT_EQ(dst.vscp.page, 2);
    EXPECT_EQ(dst.global.level, 9);
    EXPECT_EQ(dst.text[4], 0xE9);
    EXPECT_EQ(dst.GetName().Left(4), wxString("Stag"));
}

TEST(Names, LoadedShortNameReplacesAllCharacters) {
    CVscpInfo v(2, 0, 4);
    const CBaseName shortName(&v, nullptr, "SHORT", 5);
    CBaseName dst = NameAt(2, 0, "LONGLONGNAME");
    CBaseName loaded;
    ASSERT_TRUE(LoadFrom(loaded, Saved(shortName)));
    // AssignAll copies all twelve bytes whatever the length is. Assign would stop after five and
    // leave SHORTONGNAME.
    dst.AssignAll(loaded);
    EXPECT_EQ(dst.length, 5);
    EXPECT_EQ(0, std::memcmp(dst.text, shortName.text, 12));
}

TEST(Names, LoadRefusesBadLengthAndShortFile) {
    const Bytes good = Saved(NameAt(2, 0, "GOOD NAME   "));
    // Valid lengths run from 0 to 12. The length is the last field in the file, so by the time it
    // is refused the address and text have been read, and still none of it may reach the name.
    for (int32_t bad : {13, -1, 0x7FFFFFFF}) {
        Bytes file = good;
        const Bytes len = LE32(uint32_t(bad));
        std::copy(len.begin(), len.end(), file.begin() + 91);
        CBaseName n = NameAt(0x101, 0, "KEEP ME     ");
        EXPECT_FALSE(LoadFrom(n, file)) << bad;
        EXPECT_EQ(n.GetName(), wxString("KEEP ME     ")) << bad;
        EXPECT_EQ(n.vscp.page, 0x101) << bad;
    }
    Bytes zero = good;
    const Bytes len0 = LE32(0);
    std::copy(len0.begin(), len0.end(), zero.begin() + 91);
    CBaseName z;
    EXPECT_TRUE(LoadFrom(z, zero));
    EXPECT_EQ(z.length, 0);

    CBaseName n = NameAt(0x101, 0, "KEEP ME     ");
    // One byte is missing from the length itself, and this too has to leave the old name in place.
    EXPECT_FALSE(LoadFrom(n, Bytes(good.begin(), good.end() - 1)));
    EXPECT_EQ(n.GetName(), wxString("KEEP ME     "));
}

TEST(Names, CSourceForm) {
    CBaseName n = NameAt(0x101, 0, "INPUT A     ");
    // Four characters are joined into one 32-bit word with the first in the lowest byte, so a name
    // becomes three words.
    EXPECT_EQ(CSource(n),
              "\t\t\t\t{\n"
              "\t\t\t\t((unsigned)'I'|((unsigned)'N'<<8)|((unsigned)'P'<<16)|((unsigned)'U'<<24)),\n"
              "\t\t\t\t((unsigned)'T'|((unsigned)' '<<8)|((unsigned)'A'<<16)|((unsigned)' '<<24)),\n"
              "\t\t\t\t((unsigned)' '|((unsigned)' '<<8)|((unsigned)' '<<16)|((unsigned)' '<<24))\n"
              "\t\t\t\t},\n");
    // Quotes, backslashes and control characters cannot end the literal or the line.
    n.text[0] = '\'';
    n.text[1] = '\\';
    n.text[2] = '\n';
    n.text[3] = 0x7F;
    // The first 94 characters cover the opening brace and the first word. Newline and 0x7F appear
    // as three-digit octal, 012 and 177.
    EXPECT_EQ(CSource(n).substr(0, 94),
              "\t\t\t\t{\n"
              "\t\t\t\t((unsigned)'\\''|((unsigned)'\\\\'<<8)|((unsigned)'\\012'<<16)|((unsigned)'\\177'<<24)),\n");
    // Double quotes too, and a byte above 126 in octal, whatever the source file's encoding.
    n.text[4] = '"';
    n.text[5] = 0xE9;
    EXPECT_NE(CSource(n).find("((unsigned)'\\\"'|((unsigned)'\\351'<<8)|"), std::string::npos) << CSource(n);
}

TEST(Names, PasswordCopiesAllTwelve) {
    CVscpInfo v(1, 20, 4);
    CGlobalInfo g(1, 1, 1, 13, 0, 0);
    CBasePwd p(&v, &g, "            ", 12);
    for (uint8_t c : p.pwd) EXPECT_EQ(c, ' ');
    CBasePwd q;
    std::memcpy(q.pwd, "secret123456", 12);
    q.length = 3;
    // A password copy ignores the length: all twelve characters arrive although the source says 3.
    // Address and length are taken over as well, so page 1 becomes 0.
    p.Assign(q);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.pwd), 12), "secret123456");
    EXPECT_EQ(p.vscp.page, 0);
    EXPECT_EQ(p.length, 3);
}
