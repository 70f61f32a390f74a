// SPDX-License-Identifier: MIT
// The graphic equaliser's texts, clamps and write orders, and the analyser's columns and gain
// rule, on blocks as the processor templates lay them out.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "processor/core/geqcore.h"
#include "processor/core/rtaview.h"
#include "tests/panels_core/processor_rig.h"

namespace {

// Everything here runs without a device or a window. The equaliser tests start from the block
// Geq() builds, alter a few values and hand geqcore a callback from Recorder, which stores each
// sent value in its parameter and logs it. Because whole logs are compared, both the order and the
// number of writes matter. The analyser tests fill a CRta line by line and read back the columns,
// so they need no callback.
CBaseData Param(int page, int reg, int32_t min, int32_t max, int32_t value) {
    return rig::Param(page, reg, 1, min, max, value);
}

// Input A's equaliser: type 0..2, bypass 0..1, flat command 0..1, band gains 16..136.
CGeq28 Geq() {
    CGeq28 g;
    g.type = Param(0x010A, 0, 0, 2, 0);
    g.bypass = Param(0x010A, 1, 0, 1, 1);
    g.param3 = Param(0x010A, 2, 0, 1, 0);
    for (int n = 0; n < CGeq28::kBands; ++n) {
        // The type of each band has the same page and register as the equaliser's own type, so one
        // write on the wire covers them all and the model's copies have to be brought along
        // separately.
        g.bands[n].type = Param(0x010A, 0, 0, 2, 0);
        // Band 0 sits at frequency index 2 and band 27 at index 29, which BandLabel shows as 31.5
        // and 16k0.
        g.bands[n].frequency = Param(0x010A, 0, 0, 30, n + 2);
        // Gains follow the three common registers: band 0 is register 3 and band 27 is register
        // 30. The start value 76 is the middle of 16..136 and reads as 0.0.
        g.bands[n].gain = Param(0x010A, 3 + n, 16, 136, 76);
    }
    return g;
}

// The callback from Send() captures this recorder by pointer, so the recorder must outlive each
// call made through it.
struct Recorder {
    std::vector<std::string> log;
    geqcore::Send Send() {
        return [this](CBaseData& p, int32_t v) {
            p.value = v;
            // The high byte of the page tells the inputs apart: 0x010A logs as 1 and 0x020A as 2,
            // so "2:10=90" is register 10 of the second block.
            log.push_back(std::to_string(p.vscp.page >> 8) + ":" + std::to_string(p.vscp.reg) + "=" + std::to_string(v));
        };
    }
};

TEST(GeqTexts, ValuesAndBandLabels) {
    // One step is 0.2 around 76, so 136 gives (136 - 76) * 0.2 = 12.0. Zero lies below the gain
    // range and shows dashes instead of a number.
    const std::pair<int, const char*> values[] = {{0, "---"},  {76, "0.0"},   {77, "0.2"},
                                                 {75, "-0.2"}, {136, "12.0"}, {16, "-12.0"}};
    for (const auto& v : values) EXPECT_EQ(geqcore::ValueText(v.first), v.second) << v.first;
    EXPECT_EQ(geqcore::BandLabel(2), "31.5");
    EXPECT_EQ(geqcore::BandLabel(29), "16k0");
    EXPECT_EQ(geqcore::BandLabel(-1), "");
    EXPECT_EQ(geqcore::BandLabel(31), "");
}

TEST(GeqRules, ClampAndTypeSelection) {
    const geqcore::Range band{20, 130};
    // The range is narrower than the usual 16..136, so 16 and 135 show that the limits passed in
    // decide, not fixed ones.
    const std::pair<int, int> clamps[] = {{200, 130}, {3, 20}, {137, 130}, {16, 20}, {135, 130}, {90, 90}};
    for (const auto& c : clamps) EXPECT_EQ(geqcore::ClampGain(c.first, band), c.second) << c.first;
    const std::pair<int, int> types[] = {{0, 0}, {2, 2}, {3, -1}, {-1, -1}, {76, -1}};
    for (const auto& t : types) EXPECT_EQ(geqcore::TypeSelection(t.first), t.second) << t.first;
}

TEST(GeqWrites, FlatIsOneWriteAndTheBandsFollowInTheModel) {
    CGeq28 g = Geq();
    g.bands[4].gain.value = 100;
    Recorder r;
    geqcore::Flat(g, r.Send());
    // The command carries the flat gain 76 although its parameter's range is 0..1, so this write
    // must not be clamped. The band gains are set in the model without any send of their own.
    EXPECT_EQ(r.log, (std::vector<std::string>{"1:2=76"}));
    for (const CGeqln& b : g.bands) EXPECT_EQ(b.gain.value, 76);
}

TEST(GeqWrites, PresetOrderGainsTypeBypassClamped) {
    CGeq28 g = Geq(), source = Geq();
    // These four values lie outside their limits on purpose: 200 must arrive as 136, 3 as 16, type
    // 9 as 2 and bypass -4 as 0.
    source.bands[0].gain.value = 200;
    source.bands[1].gain.value = 3;
    source.type.value = 9;
    source.bypass.value = -4;
    source.bands[5].frequency.value = 0;  // not taken
    Recorder r;
    std::vector<int> bands;
    geqcore::ApplyPreset(g, source, geqcore::LimitsOf(g.type), geqcore::LimitsOf(g.bypass), r.Send(),
                         [&](int n) { bands.push_back(n); });
    // 28 gains, then type, then bypass make 30 writes; entry 27 is therefore the last band, at
    // register 3 + 27 = 30.
    ASSERT_EQ(r.log.size(), 30u);
    EXPECT_EQ(r.log[0], "1:3=136");
    EXPECT_EQ(r.log[1], "1:4=16");
    EXPECT_EQ(r.log[27], "1:30=76");
    EXPECT_EQ(r.log[28], "1:0=2");
    EXPECT_EQ(r.log[29], "1:1=0");
    EXPECT_EQ(bands.size(), 28u);
    // The type was sent once, yet each band's own copy has to follow it.
    for (const CGeqln& b : g.bands) EXPECT_EQ(b.type.value, 2);
    EXPECT_EQ(g.bands[5].frequency.value, 7);
}

TEST(GeqWrites, CopiesToAGangedInput) {
    CGeq28 a = Geq(), b = Geq();
    for (int n = 0; n < CGeq28::kBands; ++n) {
        // The target gets its own page and a gain of 100, so a write that went to the source, or a
        // band left untouched, would show.
        b.bands[n].gain = Param(0x020A, 3 + n, 16, 136, 100);
        b.bands[n].type = Param(0x020A, 0, 0, 2, 0);
    }
    b.type = Param(0x020A, 0, 0, 2, 0);
    b.bypass = Param(0x020A, 1, 0, 1, 1);
    b.param3 = Param(0x020A, 2, 0, 1, 0);
    a.type.value = 1;
    a.bypass.value = 0;
    a.param3.value = 76;
    a.bands[7].gain.value = 90;
    Recorder r;
    geqcore::CopyType(a, b, r.Send());
    geqcore::CopyBypass(a, b, r.Send());
    geqcore::CopyBandGain(a, b, 7, r.Send());
    geqcore::CopyBandGain(a, b, 28, r.Send());  // no such band
    geqcore::CopyFlat(a, b, r.Send());
    // Band 7 logs as register 3 + 7 = 10, and index 28 adds nothing because the bands end at 27.
    EXPECT_EQ(r.log, (std::vector<std::string>{"2:0=1", "2:1=0", "2:10=90", "2:2=76"}));
    for (const CGeqln& band : b.bands) {
        EXPECT_EQ(band.type.value, 1);
        // Band 7 had just received 90; the flat copy comes last and overrides it, as it does the
        // 100 in the others.
        EXPECT_EQ(band.gain.value, 76);
    }
}

TEST(RtaColumns, LevelTableAndHiddenLines) {
    // Levels climb by 2 from -30 at index 1, so index 9 gives -30 + 8 * 2 = -14. They stop at 0
    // from 16 on, and indexes 0 and 32 fall to the floor of -100.
    const std::pair<int, double> levels[] = {{0, -100}, {1, -30}, {9, -14}, {16, 0}, {20, 0}, {31, 0}, {32, -100}};
    for (const auto& l : levels) EXPECT_EQ(rtaview::LevelOf(l.first), l.second) << l.first;
    CRta rta;
    for (int i = 0; i < rtaview::kLines; ++i) {
        rta.lines[i].frequency.value = i;
        rta.lines[i].level.value = 16;
    }
    std::vector<zwxGraphicData> c = rtaview::Columns(rta);
    ASSERT_EQ(c.size(), 31u);
    EXPECT_EQ(c[0].y, -100);
    EXPECT_EQ(c[1].y, -100);
    EXPECT_EQ(c[30].y, -100);
    EXPECT_EQ(c[2].x, 31.5);
    EXPECT_EQ(c[2].y, 0);
    EXPECT_EQ(c[29].x, 16000);
}

TEST(RtaColumns, IndexesOutsideTheTablesDrawNoColumn) {
    CRta rta;
    for (int i = 0; i < rtaview::kLines; ++i) rta.lines[i].frequency.value = i;
    rta.lines[5].frequency.value = 31;
    rta.lines[6].frequency.value = -1;
    rta.lines[7].level.value = 32;
    rta.lines[8].level.value = 9;
    const std::vector<zwxGraphicData> c = rtaview::Columns(rta);
    ASSERT_EQ(c.size(), 28u);
    EXPECT_EQ(c[5].x, 125);  // line 8
    EXPECT_EQ(c[5].y, -14);
}

TEST(RtaGain, SelectorAndWrittenValue) {
    const std::pair<int, int> shown[] = {{7, 0}, {0, 0}, {1, 1}, {5, 5}, {6, 0}, {-1, 0}};
    for (const auto& s : shown) EXPECT_EQ(rtaview::GainSelection(s.first), s.second) << s.first;
    EXPECT_EQ(rtaview::GainValue(0), 0);
    EXPECT_EQ(rtaview::GainValue(5), 5);
    EXPECT_EQ(rtaview::GainValue(-1), 0);
    // The label and the tick differ by 14: a column of height -14, level index 9, reaches the line
    // marked 0dB.
    EXPECT_EQ(rtaview::LevelAxis().labels[4], "   0dB");
    EXPECT_EQ(rtaview::LevelAxis().ticks[4], -14);
    EXPECT_EQ(rtaview::FrequencyAxis().labels.size(), rtaview::FrequencyAxis().ticks.size());
}

}  // namespace
