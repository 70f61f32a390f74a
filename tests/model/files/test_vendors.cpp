// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/mstream.h>
#include "model/files/options.h"
#include "model/files/vendors.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/bytes.h"

namespace {
// Checks how a vendor record, an id with three 12-character codes, is written to a stream, read
// back and installed from a file under Resources. SaveBytes captures the stream form: the layout
// test inspects it byte by byte, and a file test puts it on disk whole and then one byte short.
// The file tests make the Resources folder themselves, as no file appears without it.
Bytes SaveBytes(const CVendors& v) {
    wxMemoryOutputStream out;
    v.Save(out);
    return StreamBytes(out);
}
}  // namespace

TEST(Vendors, GetCodeOnlyForOneToThree) {
    CVendors v(3, "first-code-1", "second-code2", "third-code-3");
    EXPECT_TRUE(v.GetCode(0).empty());
    EXPECT_TRUE(v.GetCode(4).empty());
    EXPECT_EQ(v.GetCode(1), "first-code-1");
    EXPECT_EQ(v.GetCode(3), "third-code-3");
}

TEST(Vendors, SaveLayoutAndShortStream) {
    CVendors v(0x01020304, "ABCDEFGHIJKL", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9", "            ");
    const Bytes b = SaveBytes(v);
    // 4 bytes of id, then 3 codes of 12 characters at 4 bytes each: 4 + 3 * 48 = 148. The codes
    // therefore start at 4, 52 and 100.
    ASSERT_EQ(b.size(), 148u);
    EXPECT_EQ(Hex(Bytes(b.begin(), b.begin() + 4)), "04 03 02 01");
    EXPECT_EQ(b[4], uint8_t('A' + 0x5B));
    // The twelfth character sits 11 * 4 = 44 bytes into its code.
    EXPECT_EQ(b[4 + 44], uint8_t('L' + 0x5B));
    EXPECT_EQ(b[52], uint8_t(0xE9 + 0x5B));  // wraps to 0x44
    EXPECT_EQ(b[100], uint8_t(' ' + 0x5B));

    CVendors r;
    wxMemoryInputStream in(b.data(), b.size());
    ASSERT_TRUE(r.Load(in));
    EXPECT_EQ(r.vendorId, 0x01020304);
    EXPECT_EQ(r.GetCode(2), wxString(wxUniChar(0xE9), 12));

    CVendors s(7, "xxxxxxxxxxxx", nullptr, nullptr);
    // One byte short must fail the load and leave both id and code as they were.
    wxMemoryInputStream shortIn(b.data(), 147);
    EXPECT_FALSE(s.Load(shortIn));
    EXPECT_EQ(s.vendorId, 7);
    EXPECT_EQ(s.GetCode(1), "xxxxxxxxxxxx");
}

TEST(Vendors, BuiltInRecordUsesBuildSettings) {
    const CVendors v = CVendors::BuiltIn();
    EXPECT_EQ(v.vendorId, BuiltInVendorId());
    EXPECT_GE(BuiltInVendorId(), 0);
    EXPECT_LE(BuiltInVendorId(), 7);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_GE(PartnerVendorId(n), 0) << n;
        EXPECT_LE(PartnerVendorId(n), 7) << n;
        EXPECT_NE(PartnerVendorId(n), BuiltInVendorId()) << n;
    }
    // Only partners 1 and 2 exist; -1 lies outside the 0 to 7 range of real ids.
    EXPECT_EQ(PartnerVendorId(0), -1);
    EXPECT_EQ(PartnerVendorId(3), -1);
    // Whatever the build supplied, an options file seeded from it never opens with an empty entry.
    COptions o = COptions::BuiltInDefaults();
    for (int n = 1; n <= 3; ++n) o.SetPassword(n, v.GetCode(n));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(o.CodeMatches(n, ""));
        EXPECT_FALSE(o.CodeMatches(n, "            "));
    }
}

class VendorFile : public ScratchDir {};

TEST_F(VendorFile, MissingFileInstallsAndWritesBuiltIn) {
    ASSERT_EQ(::mkdir("Resources", 0755), 0);
    // Starts from a different code so that a record left untouched would show.
    CVendors v(6, "zzzzzzzzzzzz", nullptr, nullptr);
    EXPECT_TRUE(v.LoadOrCreate());
    const CVendors b = CVendors::BuiltIn();
    EXPECT_EQ(v.vendorId, b.vendorId);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(v.GetCode(n), b.GetCode(n));
    EXPECT_EQ(ReadAll("Resources/vdrdt.001").size(), 148u);
    EXPECT_EQ(Mode("Resources/vdrdt.001"), 0600u);
}

TEST_F(VendorFile, NoResourcesFolderStillInstallsBuiltIn) {
    CVendors v(6, nullptr, nullptr, nullptr);
    // Success means the record is installed, even when the file could not be written.
    EXPECT_TRUE(v.LoadOrCreate());
    EXPECT_EQ(v.vendorId, BuiltInVendorId());
    EXPECT_FALSE(Exists("Resources/vdrdt.001"));
}

TEST_F(VendorFile, FileWithOtherVendorIsTakenAndShortFileReplaced) {
    ASSERT_EQ(::mkdir("Resources", 0755), 0);
    Bytes b = SaveBytes(CVendors(4, "other-code-1", "other-code-2", "other-code-3"));
    WriteAll("Resources/vdrdt.001", b);
    CVendors v;
    v.LoadOrCreate();
    EXPECT_EQ(v.vendorId, 4);
    EXPECT_EQ(v.GetCode(2), "other-code-2");

    // At 147 bytes the file counts as unusable: the built-in record is taken and written back at
    // full length.
    b.pop_back();
    WriteAll("Resources/vdrdt.001", b);
    CVendors w;
    w.LoadOrCreate();
    EXPECT_EQ(w.vendorId, BuiltInVendorId());
    EXPECT_EQ(ReadAll("Resources/vdrdt.001").size(), 148u);
}

TEST_F(VendorFile, UnreadableFileIsRefusedWithoutReport) {
    const std::string path = UnreadablePath("vdrdt.001");
    if (path.empty()) GTEST_SKIP() << "no unreadable file can be made here";
    CVendors v(5, "keep-code-11", nullptr, nullptr);
    {
        LogCapture log;
        EXPECT_FALSE(v.LoadFile(path));
        // The streamed text is evaluated only on failure, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    }
    EXPECT_EQ(v.vendorId, 5);
}
