// SPDX-License-Identifier: MIT
#include <wx/dcclient.h>

#include "model/blocks/meter.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/zwxmeter.h"

namespace {

// Feeds the meter widgets hand-filled source blocks and checks which segments of their columns
// light. A test writes a reading into a CVum and calls UpdateFromSource, or lets the polling timer
// fetch it, then compares the column's LitMask with an expected bit mask. The meters take the
// block by address and read it later, so a block is declared before the meter that uses it and
// outlives it. Other tests check layout, creation by class name and the segment pictures.
constexpr long kMeterStyle = 0x207210;  // as the input and output meters of the pages

// The virtual flag matters to StartPolling alone here: a meter on a virtual block stays unpolled.
CVum Source(bool isVirtual) {
    CVum v;
    v.value0.global.isVirtual = isVirtual ? 1 : 0;
    return v;
}

// Half-open range: bit `from` up to but not including `to`, so Bits(0, 3) is 0b111, the three
// lowest segments. Equal bounds give 0.
unsigned Bits(int from, int to) {
    unsigned m = 0;
    for (int i = from; i < to; ++i) m |= 1u << i;
    return m;
}

}  // namespace

using MeterTest = WidgetTest;

TEST_F(MeterTest, ReadingsFromTheSourceBlockLightTheColumn) {
    CVum in = Source(false), out = Source(false), reduct = Source(false), gain = Source(false);
    zwxInVumBar16 inMeter(panel, wxID_ANY, &in, wxPoint(0, 0), wxSize(60, 230), kMeterStyle, "dBFS");
    zwxOutVumBar16 outMeter(panel, wxID_ANY, &out, wxPoint(70, 0), wxSize(60, 230), kMeterStyle, "dBr");
    zwxVumReduct16 reductMeter(panel, wxID_ANY, &reduct, wxPoint(140, 0), wxSize(50, 220), kMeterStyle, "dB");
    zwxDGainVumBar16 gainMeter(panel, wxID_ANY, &gain, wxPoint(200, 0), wxSize(50, 220), 0x28b210, "dB");
    auto lit = [](zwxVumBar& m) { return m.GetColumn()->Logic().LitMask(); };

    // The last reading decides: 3 leaves three segments lit and nothing of the earlier 16 and 20,
    // not even the top segment.
    for (int v : {16, 20, 3}) {
        in.value0.value = v;
        inMeter.UpdateFromSource();
    }
    EXPECT_EQ(lit(inMeter), Bits(0, 3));
    // 20 is beyond the sixteen segments: it lights the top one and leaves the three from the
    // previous reading as they were.
    in.value0.value = 20;
    inMeter.UpdateFromSource();
    EXPECT_EQ(lit(inMeter), Bits(0, 3) | 1u << 15);
    EXPECT_EQ(inMeter.GetColumn()->GetSegment(15).colour, 4);
    EXPECT_EQ(inMeter.GetColumn()->GetSegment(15).lit, 1);

    // With no earlier reading to keep, 16 lights the top segment alone.
    out.value0.value = 16;
    outMeter.UpdateFromSource();
    EXPECT_EQ(lit(outMeter), 1u << 15);
    reduct.value0.value = 5;
    reductMeter.UpdateFromSource();
    // 17 is out of this meter's range and is ignored, so the five segments of the reading before
    // stay lit.
    reduct.value0.value = 17;
    reductMeter.UpdateFromSource();
    EXPECT_EQ(lit(reductMeter), Bits(0, 5));
    // This meter lights a single segment instead of a bar: reading 9 is bit 8.
    gain.value0.value = 9;
    gainMeter.UpdateFromSource();
    EXPECT_EQ(lit(gainMeter), 1u << 8);

    // Without a source block nothing changes; a new block replaces it, an absent one does not.
    zwxLevelVumdBuBar16 level(panel, wxID_ANY, nullptr, wxPoint(260, 0), wxSize(50, 220), kMeterStyle, "dBu");
    level.UpdateFromSource();
    EXPECT_EQ(lit(level), 0u);
    CVum dbu = Source(false);
    dbu.value0.value = 7;
    level.SetSource(&dbu);
    level.SetSource(nullptr);
    level.UpdateFromSource();
    EXPECT_EQ(lit(level), Bits(0, 7));
    // SetSegment counts from 1, so 16 is bit 15; 17 and 0 lie outside the column and change
    // nothing.
    level.SetSegment(16, true);
    level.SetSegment(17, true);
    level.SetSegment(0, true);
    EXPECT_EQ(lit(level), Bits(0, 7) | 1u << 15);
}

TEST_F(MeterTest, LabelsCaptionAndColumnArePlacedInsideTheMeter) {
    CVum src = Source(false);
    zwxInVumBar16 m(panel, wxID_ANY, &src, wxPoint(0, 0), wxSize(60, 230), kMeterStyle, "dBFS");
    const zwxcore::MeterLayout& l = m.GetLayout();
    ASSERT_TRUE(l.showLabels);
    EXPECT_EQ(m.GetColumn()->GetPosition(), wxPoint(l.columnX, l.columnY));
    // Sixteen segments of 12 pixels each make the 192.
    EXPECT_EQ(m.GetColumn()->GetSize(), wxSize(12, 192));
    EXPECT_EQ(m.GetColumn()->GetId(), zwxBarLed::kColumnId);
    EXPECT_EQ(m.GetName(), "dBFS");
    // Everything fits: labels right of the column, caption below it, all inside 60 x 230.
    wxClientDC dc(&m);
    // Text is measured in the meter's own font, otherwise the widths compared below would not be
    // those it draws.
    dc.SetFont(m.GetFont());
    int widest = 0;
    for (const wxString& s : m.GetLabels()) widest = std::max(widest, dc.GetTextExtent(s).x);
    EXPECT_LE(l.LabelTextX(kMeterStyle, 0) + widest, 60);
    EXPECT_GE(l.captionY, l.columnY + 192);
    EXPECT_LE(l.captionY + dc.GetTextExtent("dBFS").y, 230);
    EXPECT_EQ(m.GetBestSize(), wxSize(60, 250));

    // Fifteen labels: no label column, the column centred.
    std::vector<wxString> fifteen(m.GetLabels().begin(), m.GetLabels().begin() + 15);
    m.SetLabels(fifteen);
    EXPECT_FALSE(m.GetLayout().showLabels);
    EXPECT_EQ(m.GetLayout().labelWidth, 0);
    EXPECT_EQ(m.GetColumn()->GetPosition().x, (60 - 12) / 2);
    const wxImage img = Draw(&m);
    // No label text: nothing in the text colour right of the column except the outline.
    int textPixels = 0;
    // The centred column covers x 24 to 35, so scanning from 40 misses it; the other bounds stay
    // clear of the outline and the caption.
    for (int y = 2; y < m.GetLayout().captionY - 2; ++y)
        for (int x = 40; x < 57; ++x) textPixels += Pixel(img, x, y) != panelBack;
    EXPECT_EQ(textPixels, 0);
}

TEST_F(MeterTest, OrientationSetsTheColumnSize) {
    // 0x10 and 0x20 stand the column upright, 0x40 and 0x80 lay it flat; when both kinds are set,
    // as in 0x50, upright wins.
    struct Case { long bits; wxSize size; } cases[] = {
        {0x10, {12, 192}}, {0x20, {12, 192}}, {0x40, {192, 12}}, {0x80, {192, 12}}, {0x50, {12, 192}},
    };
    for (const Case& c : cases) {
        zwxOutVumBar16 m(panel, wxID_ANY, nullptr, wxPoint(0, 0), wxSize(230, 60), wxBORDER_NONE | c.bits, "");
        EXPECT_EQ(m.GetColumn()->GetSize(), c.size) << c.bits;
    }
}

TEST_F(MeterTest, PollingNeedsARealSourceAndFollowsTheBlock) {
    CVum real = Source(false), virt = Source(true);
    zwxVumReduct16 none(panel, wxID_ANY, nullptr, wxPoint(0, 0), wxSize(50, 220), kMeterStyle, "dB");
    none.StartPolling(10);
    EXPECT_FALSE(none.IsPolling());
    zwxVumReduct16 offline(panel, wxID_ANY, &virt, wxPoint(60, 0), wxSize(50, 220), kMeterStyle, "dB");
    offline.StartPolling(10);
    EXPECT_FALSE(offline.IsPolling());
    {
        zwxVumReduct16 gate(panel, wxID_ANY, &real, wxPoint(120, 0), wxSize(50, 220), kMeterStyle, "dB");
        gate.StartPolling(10);
        ASSERT_TRUE(gate.IsPolling());
        real.value0.value = 6;
        // No UpdateFromSource here: only the running timer can bring the 6 into the column.
        EXPECT_TRUE(PumpUntil([&] { return gate.GetColumn()->Logic().LitMask() == Bits(0, 6); }));
        gate.StopPolling();
        EXPECT_FALSE(gate.IsPolling());
        gate.StartPolling(10);
    }  // destroyed while polling: the timer goes first
    Pump();
}

TEST_F(MeterTest, FactoryMetersAreRegisteredAndMapTheirReadings) {
    // The 32-step readings are halved and rounded down: 20 gives 10 segments, 31 gives 15. The two
    // seven-step meters differ: 7 lights three segments on one and six on the other.
    struct Case { const char* name; int reading; unsigned lit; } cases[] = {
        {"zwxInVumBar32", 20, Bits(0, 10)}, {"zwxOutVumBar32", 31, Bits(0, 15)}, {"zwxInVumBar7", 7, Bits(0, 3)},
        {"zwxOutVumBar7", 7, Bits(0, 6)},   {"zwxLevelVumBar16", 4, Bits(0, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two-step creation: the object is built by name without a window, and Create then gives
        // it parent and source.
        auto* m = wxDynamicCast(wxCreateDynamicObject(c.name), zwxVumBar);
        ASSERT_NE(m, nullptr);
        CVum src = Source(false);
        src.value0.value = c.reading;
        ASSERT_TRUE(m->Create(panel, wxID_ANY, &src, wxPoint(0, 0), wxSize(50, 220), kMeterStyle, ""));
        m->UpdateFromSource();
        EXPECT_EQ(m->GetColumn()->Logic().LitMask(), c.lit);
        m->Destroy();
    }
    for (const char* name : {"zwxVumBar", "zwxBarLed", "zwxBarSLed", "zwxInVumBar16", "zwxInVumBar16clipped",
                             "zwxOutVumBar16", "zwxLevelVumdBuBar16", "zwxVumReduct16", "zwxDGainVumBar16"}) {
        wxObject* o = wxCreateDynamicObject(name);
        EXPECT_NE(o, nullptr) << name;
        // Create was never called, so no parent owns the object and a plain delete is right.
        delete o;
    }
}

TEST(SegmentArtTest, SegmentsAreTwelveSquareAndLitOnesAreBrighter) {
    for (int code = 0; code < 5; ++code) {
        const wxImage off = ZwxArt::Segment(code, false).ConvertToImage();
        const wxImage on = ZwxArt::Segment(code, true).ConvertToImage();
        ASSERT_EQ(off.GetSize(), wxSize(12, 12));
        ASSERT_EQ(on.GetSize(), wxSize(12, 12));
        auto luminance = [](const wxImage& i) {
            // Weighted brightness in integers, scaled by 100, taken from one pixel near the
            // middle.
            return i.GetRed(5, 5) * 30 + i.GetGreen(5, 5) * 59 + i.GetBlue(5, 5) * 11;
        };
        EXPECT_GT(luminance(on), luminance(off)) << code;
        EXPECT_EQ(on.GetAlpha(0, 0), 0);  // neighbours stand apart
    }
}
