// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include "model/node/grouparray.h"
#include "tests/support/bytes.h"

namespace {
// The result covers the changed flags as well as the names, so comparing two of these compares the
// whole stored state.
Bytes WriteBytes(const CGroupArray& g) {
    wxMemoryOutputStream out;
    g.Write(out);
    return StreamBytes(out);
}
// A string is stored as a four-byte little-endian length and one byte per character, without a
// terminator: "Group 1" takes 4 + 7 = 11 bytes.
Bytes Str(const std::string& s) {
    Bytes b = LE32(uint32_t(s.size()));
    for (char c : s) b.push_back(uint8_t(c));
    return b;
}
}  // namespace

TEST(GroupArray, FreshTableWrites423Bytes) {
    const Bytes b = WriteBytes(CGroupArray());
    // 4 bytes of count, 11 for "NoGroup", 9 x 11 for groups 1 to 9, 23 x 12 for groups 10 to 32
    // and 33 flags make 423. The assertion also guards the iterator arithmetic below.
    ASSERT_EQ(b.size(), 423u);
    const Bytes head = Cat({LE32(33), Str("NoGroup"), Str("Group 1"), Str("Group 2")});
    EXPECT_EQ(Hex(Bytes(b.begin(), b.begin() + head.size())), Hex(head));
    // ... Group 31, Group 32, then 33 flags of 0.
    const Bytes tail = Cat({Str("Group 32"), Bytes(33, 0)});
    EXPECT_EQ(Hex(Bytes(b.end() - tail.size(), b.end())), Hex(tail));
}

TEST(GroupArray, NamesSurviveWriteAndRead) {
    CGroupArray g;
    g.SetName(7, "Stage Left12");
    g.SetName(8, wxString::FromUTF8("Caf\xC3\xA9"));
    g.SetName(9, wxString::FromUTF8("\xC5\x81ight"));  // U+0141 keeps its low byte 0x41
    // Only 1 to 32 can be renamed: entry 0 keeps "NoGroup", and 33 is one past the last entry.
    g.SetName(0, "ignored");
    g.SetName(33, "ignored");
    const Bytes b = WriteBytes(g);
    // entry 8 is written as 4 bytes of length and C a f 0xE9
    const Bytes e8 = Str("Caf\xE9");
    // The entry is searched for because its offset depends on the lengths of the names before it.
    EXPECT_NE(std::search(b.begin(), b.end(), e8.begin(), e8.end()), b.end());

    CGroupArray r;
    wxMemoryInputStream in(b.data(), b.size());
    ASSERT_TRUE(r.Read(in));
    EXPECT_EQ(r.GetName(7), "Stage Left12");
    EXPECT_EQ(r.changed[7], 1);
    EXPECT_EQ(r.GetName(8), wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_EQ(r.GetName(9), "Aight");
    EXPECT_EQ(r.GetName(0), "NoGroup");
    EXPECT_EQ(r.changed[0], 0);
    EXPECT_EQ(r.changed[6], 0);
    EXPECT_TRUE(r.GetName(33).empty());
    EXPECT_TRUE(r.GetName(-1).empty());
    // A renamed group shows its number and its name; one with its default name is not doubled into
    // "Group 6: Group 6".
    EXPECT_EQ(r.GetLabel(7), "Group 7: Stage Left12");
    EXPECT_EQ(r.GetLabel(6), "Group 6");

    r.SetDefaultNames();
    EXPECT_EQ(Hex(WriteBytes(r)), Hex(WriteBytes(CGroupArray())));
}

TEST(GroupArray, BadCountsAndShortStreamsAreRefused) {
    CGroupArray orig;
    orig.SetName(3, "Keep");
    const Bytes good = WriteBytes(orig);
    // The first two cases swap only the count and keep valid data behind it. "Short by one" lacks
    // just the last flag, so the fault shows only at the very end of reading.
    struct Case { const char* what; Bytes bytes; } cases[] = {
        {"count 34", Cat({LE32(34), Bytes(good.begin() + 4, good.end())})},
        {"negative count", Cat({LE32(0xFFFFFFFFu), Bytes(good.begin() + 4, good.end())})},
        {"huge name", Cat({LE32(33), LE32(0x7FFFFFFF), Bytes(20, 'x')})},
        {"short by one", Bytes(good.begin(), good.end() - 1)},
        {"empty", Bytes()},
    };
    for (const Case& c : cases) {
        CGroupArray g;
        g.SetName(3, "Keep");
        wxMemoryInputStream in(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(g.Read(in)) << c.what;
        // g starts with the same content as orig, so a refused read must still leave it writing
        // the good bytes.
        EXPECT_EQ(Hex(WriteBytes(g)), Hex(good)) << c.what;
    }
}
