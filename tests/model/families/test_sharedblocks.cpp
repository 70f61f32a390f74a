// SPDX-License-Identifier: MIT
// What the three families' channels, the processor's utility block and the configurations
// share: a packed record written whole, and a file form that loads as it was saved while a cut
// one is refused with nothing changed.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "tests/model/blocks/blocktest.h"
#include "tests/model/families/kabfixture.h"
#include "tests/model/families/tqfixture.h"
#include "tests/model/families/vornfixture.h"

namespace {

// The packed record and the C source: every value a channel holds.
template <class C>
std::string ChannelPrint(const C& c) {
    uint32_t w[C::kWords] = {};
    c.PackWords(w);
    return Hex(Bytes(reinterpret_cast<const uint8_t*>(w), reinterpret_cast<const uint8_t*>(w + C::kWords))) +
           CSource(c);
}

template <class C>
std::string ConfigPrint(const C& c) {
    uint8_t d[C::kDumpSize];
    c.PackConfig(d);
    return Hex(Bytes(d, d + C::kDumpSize)) + Hex(Saved(c));
}

std::string UtilityPrint(const CTqUtility& u) {
    uint8_t d[CTqUtility::kDumpSize];
    u.PackUtility(d);
    return Hex(Bytes(d, d + CTqUtility::kDumpSize));
}

template <class C, class Make, class Change, class Print>
void CheckFileForm(const char* kind, Make make, Change change, Print print) {
    SCOPED_TRACE(kind);
    C src = make();
    change(src);
    const Bytes f = Saved(src);
    C dst = make();
    const std::string before = print(dst);
    ASSERT_NE(print(src), before);
    for (size_t cut : {size_t(0), size_t(1), f.size() / 2, f.size() - 1}) {
        EXPECT_FALSE(LoadFrom(dst, Bytes(f.begin(), f.begin() + std::ptrdiff_t(cut)))) << cut;
        EXPECT_EQ(print(dst), before) << cut;
    }
    ASSERT_TRUE(LoadFrom(dst, f));
    EXPECT_EQ(print(dst), print(src));
}

// Values in blocks every channel kind holds.
const auto kChannelChange = [](auto& c) {
    c.delay.delay.value = 1234;
    c.level.level.value = 7;
    c.comp.ratio.value = 3;
};
const auto kConfigChange = [](auto& c) { c.SetValue(std::decay_t<decltype(c)>::kTemperature, 33); };

TEST(SharedBlocks, FileFormLoadsAsSavedAndACutOneChangesNothing) {
    CheckFileForm<CKabdspinputch>("kab input", [] { return kabfix::Input(2); }, kChannelChange,
                                  ChannelPrint<CKabdspinputch>);
    CheckFileForm<CKabdspoutputch>("kab output", [] { return kabfix::Output(3); }, kChannelChange,
                                   ChannelPrint<CKabdspoutputch>);
    CheckFileForm<CTqinputch>("tq input", [] { return tqfix::Input(1); }, kChannelChange, ChannelPrint<CTqinputch>);
    CheckFileForm<CTqoutputch>("tq output", [] { return tqfix::Output(5); }, kChannelChange,
                               ChannelPrint<CTqoutputch>);
    CheckFileForm<CVorninputch>("vorn input", [] { return vornfix::Input(); }, kChannelChange,
                                ChannelPrint<CVorninputch>);
    CheckFileForm<CVornoutputch>("vorn output", [] { return vornfix::Output(2); }, kChannelChange,
                                 ChannelPrint<CVornoutputch>);
    CheckFileForm<CTqUtility>(
        "tq utility", [] { return tqfix::Utility(); },
        [](CTqUtility& u) {
            u.rta.micGain.value = 4;
            u.mute2.switches[3].value = 1;
        },
        UtilityPrint);
    CheckFileForm<CKabdspconfig>("kab config", [] { return kabfix::Config(); }, kConfigChange,
                                 ConfigPrint<CKabdspconfig>);
    CheckFileForm<CTqconfig>("tq config", [] { return tqfix::Config(); }, kConfigChange, ConfigPrint<CTqconfig>);
    CheckFileForm<CVornconfig>("vorn config", [] { return vornfix::Config(); }, kConfigChange,
                               ConfigPrint<CVornconfig>);
}

// Packing sets the bits of the channel's fields and keeps every other bit of the buffer: a bit
// that a zero and an all-ones buffer leave apart is no field's.
template <class C>
void CheckWholeRecord(const char* kind, const C& c) {
    SCOPED_TRACE(kind);
    uint32_t zeros[C::kWords] = {};
    uint32_t ones[C::kWords];
    uint32_t dirty[C::kWords];
    std::memset(ones, 0xFF, sizeof ones);
    std::memset(dirty, 0xA5, sizeof dirty);
    c.PackWords(zeros);
    c.PackWords(ones);
    c.PackWords(dirty);
    int kept = 0;
    for (int i = 0; i < C::kWords; ++i) {
        const uint32_t foreign = zeros[i] ^ ones[i];
        EXPECT_EQ(zeros[i] & foreign, 0u) << i;
        EXPECT_EQ(dirty[i], (0xA5A5A5A5u & foreign) | zeros[i]) << i;
        kept += foreign != 0;
    }
    EXPECT_GT(kept, 0) << "the record has bits of no field";
    // A buffer reused for another channel keeps those bits and takes every field of the new one.
    C other = c;
    other.level.level.value = c.level.level.value == 0 ? 1 : 0;
    uint32_t fresh[C::kWords] = {};
    other.PackWords(fresh);
    uint32_t reused[C::kWords];
    std::memcpy(reused, dirty, sizeof reused);
    other.PackWords(reused);
    for (int i = 0; i < C::kWords; ++i) {
        const uint32_t foreign = zeros[i] ^ ones[i];
        EXPECT_EQ(reused[i], (0xA5A5A5A5u & foreign) | fresh[i]) << i;
    }
    EXPECT_NE(0, std::memcmp(fresh, zeros, sizeof fresh));
}

TEST(SharedBlocks, ChannelsPackTheirWholeRecord) {
    CheckWholeRecord("kab input", kabfix::Input(1));
    CheckWholeRecord("kab output", kabfix::Output(1));
    CheckWholeRecord("tq input", tqfix::Input(2));
    CheckWholeRecord("tq output", tqfix::Output(1));
    CheckWholeRecord("vorn input", vornfix::Input());
    CheckWholeRecord("vorn output", vornfix::Output(1));
}

}  // namespace
