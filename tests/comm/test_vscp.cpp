// SPDX-License-Identifier: MIT
// Event functions against values worked out by hand from the documented formats.
#include <gtest/gtest.h>
#include <cstring>
#include "comm/vscp.h"

// Exercises the helpers that turn VSCP events into numbers, text and bytes and back, one test per
// helper or pair of helpers. The tests share no event: each builds its own on the stack, attaches
// data with SetEventData and compares the results with fixed values. CrcTableInit runs ahead of
// the CRC checks because CrcOfBytes works from the table it fills. Where an event still holds a
// data block at the end, the test detaches it with a null pointer and size 0.
TEST(VscpCrc, CheckValueOfTheNineDigits) {
    CrcTableInit();
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0x29B1 is the well-known check value of the 16-bit CRC with polynomial 0x1021 and initial
    // value 0xFFFF.
    EXPECT_EQ(CrcOfBytes(digits, sizeof digits), 0x29B1);
    // Nothing fed: the initial value stays.
    EXPECT_EQ(CrcOfBytes(digits, 0), 0xFFFF);
    const uint8_t one[] = {0x00};
    EXPECT_EQ(CrcOfBytes(one, 1), 0xE1F0);  // 0xFFFF through one zero byte, computed bit by bit
}

TEST(VscpParseNumber, Tokens) {
    // Results are cut to 16 bits: 70000 - 65536 = 4464, and 0x12345 keeps 0x2345. A minus sign
    // ends the number before it starts, so "-5" gives 0 and does not wrap to 65531.
    struct Case { const char* token; uint16_t value; } cases[] = {
        {"0x1F", 31}, {" 31", 31}, {"0X1f", 31}, {"31", 31}, {"abc", 0}, {"", 0},
        {"12abc", 12}, {"0xff", 255}, {"65535", 65535}, {"65536", 0}, {"70000", 4464},
        {"0x12345", 0x2345}, {"-5", 0}, {"\r\n0x09", 9}, {"007", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.token), c.value) << c.token;
}

TEST(VscpGuidText, FirstTokenGoesToTheMostSignificantByte) {
    VscpEvent e;
    EXPECT_TRUE(ParseGuidText(&e, "00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:0F"));
    // Token k of the text lands in GUID[15 - k], so the last token, 0F, is found at index 0.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(e.GUID[i], 15 - i) << i;

    // Bytes without a token keep their value.
    VscpEvent f;
    std::memset(f.GUID, 0xAA, 16);
    EXPECT_TRUE(ParseGuidText(&f, "11:ff"));
    EXPECT_EQ(f.GUID[15], 0x11);
    EXPECT_EQ(f.GUID[14], 0xFF);
    EXPECT_EQ(f.GUID[13], 0xAA);
    EXPECT_EQ(f.GUID[0], 0xAA);
    EXPECT_FALSE(ParseGuidText(nullptr, "00"));
}

TEST(VscpDataText, BytesToText) {
    VscpEvent e;
    const uint8_t three[] = {1, 255, 16};
    SetEventData(&e, three, 3);
    // The old content shows that DataToText replaces the string and does not append to it.
    wxString text = "old";
    ASSERT_TRUE(DataToText(&e, text));
    EXPECT_EQ(text, "0x01,0xFF,0x10");

    // Nine is the smallest size that needs a second row: the break follows the comma after the
    // eighth byte.
    const uint8_t nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    SetEventData(&e, nine, 9);
    ASSERT_TRUE(DataToText(&e, text));
    EXPECT_EQ(text, "0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,\r\n0x09");

    SetEventData(&e, nullptr, 0);
    // Without data the call reports false and still empties the string, which held the nine-byte
    // text until here.
    EXPECT_FALSE(DataToText(&e, text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(DataToText(nullptr, text));
}

TEST(VscpDataText, TextToBytes) {
    VscpEvent e;
    ASSERT_TRUE(TextToData(&e, "0x01,0xFF,0x10"));
    ASSERT_EQ(e.sizeData, 3);
    EXPECT_EQ(e.pdata[0], 1);
    EXPECT_EQ(e.pdata[1], 255);
    EXPECT_EQ(e.pdata[2], 16);

    // The text form of nine bytes reads back to the same nine bytes.
    ASSERT_TRUE(TextToData(&e, "0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,\r\n0x09"));
    ASSERT_EQ(e.sizeData, 9);
    EXPECT_EQ(e.pdata[8], 9);

    // Data bytes take the low 8 bits; non-numbers read as 0.
    ASSERT_TRUE(TextToData(&e, "300,x,7"));
    ASSERT_EQ(e.sizeData, 3);
    // 300 - 256 = 44.
    EXPECT_EQ(e.pdata[0], 44);
    EXPECT_EQ(e.pdata[1], 0);
    EXPECT_EQ(e.pdata[2], 7);

    wxString many;
    // Builds "0,1,2,..." with 600 tokens, more than an event takes; the surplus is dropped and the
    // call still succeeds.
    for (int i = 0; i < 600; ++i) many += wxString::Format(i ? ",%d" : "%d", i % 256);
    ASSERT_TRUE(TextToData(&e, many));
    ASSERT_EQ(e.sizeData, 487);
    EXPECT_EQ(e.pdata[0], 0);
    EXPECT_EQ(e.pdata[486], 486 % 256);

    // Empty text is valid input: it succeeds and removes the 487 bytes left by the call before.
    ASSERT_TRUE(TextToData(&e, ""));
    EXPECT_EQ(e.sizeData, 0);
    EXPECT_EQ(e.pdata, nullptr);
    EXPECT_FALSE(TextToData(nullptr, "1"));
}

TEST(VscpCopy, DeepCopyAndLimits) {
    VscpEvent src;
    src.crc = 0x1234;
    src.obid = 7;
    src.timestamp = 99;
    src.head = 0x60;
    src.vscp_class = 20;
    src.vscp_type = 9;
    // Sixteen different nonzero values, so a byte copied to the wrong index or not at all shows
    // up.
    for (int i = 0; i < 16; ++i) src.GUID[i] = uint8_t(i + 1);
    const uint8_t data[] = {5, 6};
    SetEventData(&src, data, 2);

    // This event comes from new because FreeEvent disposes of it at the end; src lives on the
    // stack and has just its data detached.
    VscpEvent* dst = new VscpEvent;
    ASSERT_TRUE(CopyEvent(dst, &src));
    EXPECT_EQ(dst->crc, 0x1234);
    EXPECT_EQ(dst->obid, 7u);
    EXPECT_EQ(dst->timestamp, 99u);
    EXPECT_EQ(dst->head, 0x60);
    EXPECT_EQ(dst->vscp_class, 20);
    EXPECT_EQ(dst->vscp_type, 9);
    EXPECT_EQ(0, std::memcmp(dst->GUID, src.GUID, 16));
    ASSERT_EQ(dst->sizeData, 2);
    ASSERT_NE(dst->pdata, src.pdata);
    // Changing the source after the copy must not reach the copy's own block.
    src.pdata[0] = 77;
    EXPECT_EQ(dst->pdata[0], 5);

    // One byte above the limit: the copy is refused and dst keeps its two earlier bytes, while 487
    // is accepted.
    SetEventData(&src, nullptr, 488);
    EXPECT_FALSE(CopyEvent(dst, &src));
    EXPECT_EQ(dst->sizeData, 2);
    SetEventData(&src, nullptr, 487);
    EXPECT_TRUE(CopyEvent(dst, &src));
    EXPECT_EQ(dst->sizeData, 487);

    EXPECT_FALSE(CopyEvent(nullptr, &src));
    EXPECT_FALSE(CopyEvent(dst, nullptr));
    FreeEvent(dst);
    FreeEvent(nullptr);
    SetEventData(&src, nullptr, 0);
}

TEST(VscpFilter, ClearZeroesEveryField) {
    VscpEventFilter f;
    f.filter_priority = 1;
    f.mask_priority = 2;
    f.filter_class = 3;
    f.mask_class = 4;
    f.filter_type = 5;
    f.mask_type = 6;
    std::memset(f.filter_GUID, 7, 16);
    std::memset(f.mask_GUID, 8, 16);
    ClearFilter(&f);
    const VscpEventFilter zero;
    // Compares the whole struct with a default-constructed filter, so the test also relies on
    // those defaults being what ClearFilter produces.
    EXPECT_EQ(0, std::memcmp(&f, &zero, sizeof f));
    ClearFilter(nullptr);
}
