// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "model/files/firmware.h"
#include "model/labels.h"
#include "model/node/devicetypes.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/fake_services.h"

namespace {

// Fixture for descriptors and images. The tests use bare file names, so they depend on the folder
// ScratchDir sets up. Gtest builds a new fixture for each test, so messages caught by ui do not
// carry over from one test to the next.
class Firmware : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
    }
    // Takes the bytes by begin and end, so zero bytes inside s reach the file; the wide descriptor
    // below needs that.
    static void Text(const char* name, const std::string& s) { WriteAll(name, std::vector<uint8_t>(s.begin(), s.end())); }
    // Byte i is i * 7 + 3 modulo 256: 3, 10, 17, 24 and so on. As 7 is odd, any 256 bytes in a row
    // hold every value once, so a shifted or dropped byte shows up in a comparison.
    static std::vector<uint8_t> Pattern(size_t n) {
        std::vector<uint8_t> b(n);
        for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 7 + 3);
        return b;
    }
    FakeServices ui;
};

const std::string kVendor = VendorField;

TEST_F(Firmware, WordsOnLinesTabsOrWideTextReadTheSame) {
    Text("lines.fwr", kVendor + "\nWM6.1\n12\n01\n07\n2011\none.bin\ntwo.bin\n");
    Text("tabs.fwr", kVendor + "\tWM6.1\t12\t01\t07\t2011\tone.bin\ttwo.bin");
    // A UTF-8 byte order mark, leading blanks and CRLF ends are skipped, and words after the
    // second image name are ignored.
    Text("crlf.fwr", "\xEF\xBB\xBF  " + kVendor + " \r\n WM6.1 12 01 07 2011\r\none.bin two.bin extra words\r\n");
    // FF FE is the UTF-16 little-endian mark. Each character then follows as its byte and a zero,
    // which is right only for ASCII text.
    std::string wide = "\xFF\xFE";
    for (char c : kVendor + " WM6.1 12 01 07 2011 one.bin two.bin") wide += std::string{c, '\0'};
    Text("wide.fwr", wide);
    for (const char* name : {"lines.fwr", "tabs.fwr", "crlf.fwr", "wide.fwr"}) {
        zfw::DescriptorInfo info;
        ASSERT_TRUE(zfw::ReadDescriptorInfo(name, info)) << name;
        EXPECT_EQ(info.device, "WM6.1") << name;
        EXPECT_EQ(info.release, " 1.2") << name;
        EXPECT_EQ(info.date, "01/07/2011") << name;
        wxString one, two;
        ASSERT_TRUE(zfw::ReadDescriptor(name, 72, one, two)) << name;
        EXPECT_EQ(one, "one.bin");
        EXPECT_EQ(two, "two.bin");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Firmware, ReleaseTexts) {
    // The leading digits are read as a decimal number and shown in tenths after a blank: 105x
    // gives 105, hence 10 and 5. Reading stops at the x of 0x20, which leaves 0, and a word
    // without digits also gives 0.
    const struct { const char* word; const char* shown; } rows[] = {
        {"7", " 0.7"}, {"abc", " 0.0"}, {"12", " 1.2"}, {"105x", " 10.5"}, {"0x20", " 0.0"}};
    for (const auto& r : rows) {
        Text("r.fwr", kVendor + " WM5.1 " + r.word + " a b c x y");
        zfw::DescriptorInfo info;
        ASSERT_TRUE(zfw::ReadDescriptorInfo("r.fwr", info));
        EXPECT_EQ(info.release, r.shown) << r.word;
    }
}

TEST_F(Firmware, RefusalsAndTheirMessages) {
    std::string lower = kVendor;
    // The vendor word must match in case too. This needs VendorField to start with a capital
    // letter, or case.fwr would be a valid descriptor.
    lower[0] = char(std::tolower(lower[0]));
    Text("case.fwr", lower + " WM6.1 12 01 07 2011 a b");
    Text("other.fwr", kVendor + " WM6.1 12 01 07 2011 a b");
    Text("short.fwr", kVendor + " WM6.2 12");

    zfw::DescriptorInfo info;
    info.device = "before";
    EXPECT_FALSE(zfw::ReadDescriptorInfo("case.fwr", info));
    EXPECT_EQ(info.device, "before");
    wxString one = "x", two = "y";
    EXPECT_FALSE(zfw::ReadDescriptor("case.fwr", 72, one, two));
    // One message from each of the two refused calls.
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto& m : ui.messages) {
        EXPECT_EQ(m.text, "Invalid firmware file!");
        EXPECT_EQ(m.caption, "Firmware update file");
        EXPECT_EQ(m.icon, IServices::IconError);
    }
    ui.messages.clear();

    // A type-72 descriptor offered to a type-71 amplifier: shown, then refused.
    ASSERT_TRUE(zfw::ReadDescriptorInfo("other.fwr", info));
    EXPECT_EQ(info.device, "WM6.1");
    EXPECT_FALSE(zfw::ReadDescriptor("other.fwr", 71, one, two));
    EXPECT_EQ(ui.LastMessage(), "Invalid target device type!");
    // The names keep their earlier values when the device type is refused.
    EXPECT_EQ(one, "x");
    ui.messages.clear();

    // The file ends after the release word. Missing words read as empty and are no reason to
    // refuse, so both names are overwritten with empty text.
    EXPECT_TRUE(zfw::ReadDescriptor("short.fwr", 71, one, two));
    EXPECT_EQ(one, "");
    EXPECT_EQ(two, "");
    EXPECT_FALSE(zfw::ReadDescriptor("missing.fwr", 71, one, two));
    EXPECT_FALSE(zfw::ReadDescriptorInfo("missing.fwr", info));
    EXPECT_TRUE(ui.messages.empty()) << "an unreadable descriptor says nothing";
}

TEST_F(Firmware, ImageLengthsAndRegionContent) {
    // The length is prefix plus file bytes, rounded up to a multiple of 512: 4 + 508 = 512 stays,
    // 4 + 509 = 513 becomes 1024. An empty file still needs 512 with the prefix, but 0 without it.
    const struct { int prefix; size_t bytes; int32_t length; } rows[] = {
        {4, 1000, 1024}, {4, 508, 512}, {4, 509, 1024}, {4, 3, 512}, {4, 0, 512},
        {0, 100000, 100352}, {0, 262144, 262144}, {0, 0, 0}, {0, 513, 1024},
    };
    std::vector<uint8_t> region(0x80000);
    for (const auto& r : rows) {
        const std::vector<uint8_t> file = Pattern(r.bytes);
        WriteAll("img.bin", file);
        // Refilled for each row, so that written zero padding can be told from bytes never
        // touched.
        std::fill(region.begin(), region.end(), 0xAA);
        int32_t length = -1;
        ASSERT_TRUE(zfw::LoadImage(r.prefix, region.data(), r.prefix ? 0x80000 : 0x40000, "img.bin", length))
            << r.bytes;
        EXPECT_EQ(length, r.length) << r.bytes;
        const size_t n = r.bytes;
        if (r.prefix == 0) {
            EXPECT_TRUE(std::equal(file.begin(), file.end(), region.begin())) << n;
        } else {
            // The prefix is the file's size as a little-endian word, not counting the prefix
            // itself.
            EXPECT_EQ(region[0], uint8_t(n));
            EXPECT_EQ(region[1], uint8_t(n >> 8));
            EXPECT_EQ(region[2], 0);
            EXPECT_EQ(region[3], 0);
            for (size_t i = 4; i < n + 4; ++i) {
                const uint8_t raw = file[i - 4];
                // The limit n is compared with the region offset, not the file offset, so the last
                // four file bytes stay as they are. For 1000 bytes, offsets 4 to 999 are permuted
                // and 1000 to 1003 are raw; for 3 bytes nothing is permuted.
                EXPECT_EQ(region[i], i < n ? zfw::ImageBitPermutation(raw) : raw) << "offset " << i << " of " << n;
            }
        }
        for (size_t i = size_t(r.prefix) + n; i < size_t(r.length); ++i) ASSERT_EQ(region[i], 0) << "padding " << i;
        // The region is twice the 0x40000 offered to images without prefix, so this index stays
        // inside it even for the 262144-byte row.
        EXPECT_EQ(region[size_t(std::max(r.length, int32_t(r.prefix + n)))], 0xAA) << "nothing past the rounded length";
    }
}

TEST_F(Firmware, ThousandByteImageTwoAsDocumented) {
    WriteAll("two.bin", Pattern(1000));
    std::vector<uint8_t> region(0x80000, 0xAA);
    int32_t length = 0;
    ASSERT_TRUE(zfw::LoadImage(4, region.data(), region.size(), "two.bin", length));
    EXPECT_EQ(std::vector<uint8_t>(region.begin(), region.begin() + 4), (std::vector<uint8_t>{0xE8, 0x03, 0, 0}));
    const auto file = Pattern(1000);
    EXPECT_EQ(std::vector<uint8_t>(region.begin() + 1000, region.begin() + 1004),
              std::vector<uint8_t>(file.end() - 4, file.end()));
    EXPECT_EQ(length, 1024);
}

TEST_F(Firmware, PermutationLosesNothing) {
    std::set<uint8_t> seen;
    int moved = 0;
    for (int b = 0; b < 256; ++b) {
        seen.insert(zfw::ImageBitPermutation(uint8_t(b)));
        if (zfw::ImageBitPermutation(uint8_t(b)) != b) ++moved;
    }
    // 256 different results for 256 inputs mean that the permutation can be undone.
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_GT(moved, 0);
    for (int bit = 0; bit < 8; ++bit) {
        const uint8_t out = zfw::ImageBitPermutation(uint8_t(1u << bit));
        EXPECT_EQ(__builtin_popcount(out), 1) << "bit " << bit;
    }
}

TEST_F(Firmware, ImagesBesideTheDescriptorAndBareNamesOnly) {
    wxString path;
    ASSERT_TRUE(zfw::ImagePath("/data/fw/release.fwr", "img1.bin", path));
    EXPECT_EQ(path, "/data/fw/img1.bin");
    // A name with either kind of separator is refused, as are the dot names and the empty one.
    for (const char* bad : {"../a.bin", "..", ".", "", "sub/a.bin", "sub\\a.bin", "/etc/passwd"})
        EXPECT_FALSE(zfw::ImagePath("/data/fw/release.fwr", bad, path)) << bad;
}

TEST_F(Firmware, BufferLoadsBothOrSaysWhichFailed) {
    ASSERT_TRUE(wxFileName::Mkdir("fw"));
    WriteAll("fw/one.bin", Pattern(0x6000 + 1024));
    WriteAll("fw/two.bin", Pattern(600));
    // Were this one picked, length1 would be 512 instead of 0x6400.
    WriteAll("one.bin", Pattern(10));  // beside the working folder: not the descriptor's
    zfw::FirmwareBuffer amp(zfw::TraitsOfType(72));
    ASSERT_TRUE(amp.LoadImages("fw/rel.fwr", "one.bin", "two.bin"));
    EXPECT_EQ(amp.length1, 0x6000 + 1024);
    EXPECT_EQ(amp.length2, 1024);
    EXPECT_EQ(amp.Image2() - amp.Image1(), 0x40000);
    EXPECT_TRUE(ui.messages.empty());

    zfw::FirmwareBuffer proc(zfw::TraitsOfType(65));
    EXPECT_EQ(proc.Image2() - proc.Image1(), 0x80000);
    // Image 1 is loaded before image 2, so a failure of the second leaves the first in place.
    EXPECT_FALSE(proc.LoadImages("fw/rel.fwr", "one.bin", "missing.bin"));
    EXPECT_EQ(ui.LastMessage(), "Error loading firmware file n.2!");
    EXPECT_EQ(proc.length1, 0x6000 + 1024) << "image 1 stays loaded";
    EXPECT_EQ(proc.length2, 0);
    // From fw this path leads to the existing 10-byte file, so it is the name that is refused, not
    // a missing file.
    EXPECT_FALSE(proc.LoadImages("fw/rel.fwr", "../one.bin", "two.bin"));
    EXPECT_EQ(ui.LastMessage(), "Error loading firmware file n.1!");

    // Larger than the region: image 1 over 0x40000, image 2 over its region less the length word.
    WriteAll("fw/big1.bin", Pattern(0x40001));
    // With the 4-byte prefix this is 0x80001, one byte too many; fits2.bin comes to exactly
    // 0x80000.
    WriteAll("fw/big2.bin", Pattern(0x80000 - 3));
    WriteAll("fw/fits2.bin", Pattern(0x80000 - 4));
    // A marker value: a refused image 1 must not change the stored length.
    amp.length1 = 7;
    EXPECT_FALSE(amp.LoadImages("fw/rel.fwr", "big1.bin", "two.bin"));
    EXPECT_EQ(ui.LastMessage(), "Error loading firmware file n.1!");
    EXPECT_EQ(amp.length1, 7);
    EXPECT_FALSE(amp.LoadImages("fw/rel.fwr", "one.bin", "big2.bin"));
    EXPECT_EQ(ui.LastMessage(), "Error loading firmware file n.2!");
    EXPECT_TRUE(amp.LoadImages("fw/rel.fwr", "one.bin", "fits2.bin"));
    EXPECT_EQ(amp.length2, 0x80000);
}

}  // namespace
