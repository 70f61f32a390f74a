// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/texts.h"

// A result is 12 characters long whatever comes in: short names get blanks on the right, long ones
// lose their tail, and leading blanks stay.
TEST(NameTexts, PadName12) {
    const struct { const char* in; const char* out; } cases[] = {
        {"MAIN", "MAIN        "}, {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKL"}, {"", "            "},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"}, {"  x", "  x         "},
    };
    for (const auto& c : cases) EXPECT_EQ(PadName12(c.in), wxString(c.out)) << c.in;
    // U+0141 does not fit in one byte, so this shows that the length counts characters and that
    // the code point survives the padding.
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
        // Both functions edit their argument in place, so each gets its own copy of the input.
        wxString r(c.in), t(c.in);
        RemoveSpaces(r);
        TrimTrailingSpaces(t);
        EXPECT_EQ(r, wxString(c.removed)) << '"' << c.in << '"';
        EXPECT_EQ(t, wxString(c.trimmed)) << '"' << c.in << '"';
    }
}

TEST(NameTexts, CollapseSpaces) {
    const struct { const char* in; const char* out; } cases[] = {
        {"KAB  4   X", "KAB 4 X"}, {"   A", " A"}, {"A    ", "A "}, {"", ""}, {"    ", " "},
        {"A\t\tB", "A\t\tB"},  // only blanks
        {"NO RUNS", "NO RUNS"},
    };
    // A run shrinks to one blank even at either end, so four blanks alone give one, not an empty
    // string.
    for (const auto& c : cases) EXPECT_EQ(CollapseSpaces(c.in), wxString(c.out)) << '"' << c.in << '"';
}
