// SPDX-License-Identifier: MIT
#include <algorithm>
#include <gtest/gtest.h>
#include "report/core/page_geometry.h"

using namespace zreport;

TEST(ReportUnits, MillimetresTruncateToHundredthsAndUnits) {
    EXPECT_EQ(ToHundredths(12.349), 1234);
    EXPECT_EQ(ToHundredths(-1.005), -100);
    // 10 mm without a layout: 37.8 units, truncated.
    const Placement p = Place(nullptr, ToHundredths(10), ToHundredths(10), ToHundredths(10), ToHundredths(5));
    EXPECT_EQ(p.x, 37);
    EXPECT_EQ(p.y, 37);
    EXPECT_EQ(p.w, 37);
    EXPECT_EQ(p.h, 18);
    EXPECT_EQ(p.right, 75);
    // The layout's margins are added before the conversion: 10 + 10 mm is 75, not 74.
    wxReportLayout layout;
    const Placement q = Place(&layout, ToHundredths(10), 0, ToHundredths(10), 0);
    EXPECT_EQ(q.x, 75);
    EXPECT_EQ(q.y, 37);
    EXPECT_EQ(q.right, 113);
}

TEST(ReportUnits, CheckBoxFrameAndCross) {
    const Placement p{100, 200, 12, 12, 112};
    // t = 4: the box stands on y 196 and reaches up to 184.
    const std::vector<Segment> frame = {{100, 196, 112, 196}, {112, 196, 112, 184}, {112, 184, 100, 184},
                                        {100, 184, 100, 196}};
    const std::vector<Segment> cross = {{100, 196, 112, 184}, {100, 184, 112, 196}};
    std::vector<Segment> both = frame;
    both.insert(both.end(), cross.begin(), cross.end());
    const struct {
        const char* what;
        int frame;
        bool marked;
        std::vector<Segment> lines;
    } cases[] = {
        {"set, frame 3", 3, true, both},
        {"clear, frame 3", 3, false, frame},
        {"set, frame 0", 0, true, cross},
        {"clear, frame 0", 0, false, {}},
        {"negative frame", -1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckBoxLines(p, c.frame, c.marked), c.lines);
    }
}

TEST(ReportUnits, TextStandsOnTheElementLineAndClipsToItsBox) {
    const Placement p{50, 300, 100, 20, 150};
    const TextSpot left = PlaceText(p, 40, 14, false);
    EXPECT_EQ(left.x, 50);
    EXPECT_EQ(left.y, 286);
    EXPECT_EQ(left.clip, (Box{50, 286, 100, 20}));
    // Right-aligned: ends 2 units before the right side.
    const TextSpot right = PlaceText(p, 40, 14, true);
    EXPECT_EQ(right.x + 40, 148);
    // Wider than the box: still starts at the left; the clip box cuts it.
    EXPECT_EQ(PlaceText(p, 300, 14, false).x, 50);
}

TEST(ReportUnits, PageNumberAndDateTexts) {
    wxReportLayout layout;
    layout.pageCount = 5;
    layout.currentPage = 1;
    EXPECT_EQ(PageNumberText("Page", &layout), "Page 2/5");
    EXPECT_EQ(PageNumberText("Page", nullptr), "PGNUM?");
    EXPECT_EQ(DateText(&layout), "REPDATE?");
    EXPECT_EQ(DateText(nullptr), "REPDATE?");
    const wxString date = "17.12.2026  15:34";
    layout.dateText = &date;
    EXPECT_EQ(DateText(&layout), date);
}

TEST(ReportUnits, FooterReachesFromMarginToMarginOnEachPaper) {
    // Rule, then texts whose bottom lies 8 mm above the bottom margin; a text 30 wide and 11 high.
    const struct {
        const char* paper;
        double w, h;
        int ruleY, textY, right;   // the right margin: 200 mm on A4, 205.9 on Letter
        int dateEnd;
    } papers[] = {
        {"A4", 210, 297, 1013, 1035, 756, 413},
        {"Letter", 215.9, 279.4, 946, 969, 778, 413},
    };
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.paper);
        wxReportLayout layout;
        SetPaper(layout, paper.w, paper.h);
        for (const FooterElement& e : kFooter) {
            SCOPED_TRACE(int(e.item));
            const FooterSpot at = FooterSpotOf(layout, e);
            const Placement p = Place(&layout, ToHundredths(at.x), ToHundredths(FooterY(layout, e.above)),
                                      ToHundredths(at.width), ToHundredths(e.boxHeight));
            switch (e.item) {
                case FooterItem::Rule:
                    EXPECT_EQ(p.x, 37);
                    EXPECT_EQ(p.y, paper.ruleY);
                    EXPECT_NEAR(p.x + p.w, paper.right, 1);
                    EXPECT_EQ(p.h, 0);
                    break;
                case FooterItem::Product:
                    EXPECT_EQ(p.x, 37);
                    EXPECT_EQ(p.y, paper.textY);
                    break;
                case FooterItem::PageNumber:
                    // Right-aligned texts end 2 units before the box's right side.
                    EXPECT_EQ(p.right, paper.right);
                    EXPECT_EQ(PlaceText(p, 30, 11, true).x + 30, paper.right - 2);
                    EXPECT_EQ(PlaceText(p, 30, 11, true).y, paper.textY - 11);
                    break;
                case FooterItem::Date:
                    EXPECT_EQ(PlaceText(p, 30, 11, true).x + 30, paper.dateEnd);
                    break;
            }
        }
    }
}

TEST(ReportPages, CurrentPageMovesOnlyWithinTheCount) {
    wxReportLayout layout;
    layout.pageCount = 5;
    layout.currentPage = 2;
    const struct {
        unsigned page;
        int current;
    } cases[] = {{0, 2}, {6, 2}, {1, 0}, {5, 4}, {3, 2}, {0xFFFFFFFFu, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        layout.currentPage = 2;
        SetCurrentPage(layout, c.page);
        EXPECT_EQ(layout.currentPage, c.current);
    }
    layout.pageCount = 0;
    SetCurrentPage(layout, 1);
    EXPECT_EQ(layout.currentPage, 2);
}

TEST(ReportPages, PagesGoToTheDeviceThatOwnsThem) {
    const struct {
        const char* what;
        std::vector<int> counts;
        bool all;
        int position, page;
        PageOwner owner;
    } cases[] = {
        {"all: first device's first", {3, 2}, true, 0, 0, {0, 0}},
        {"all: first device's last", {3, 2}, true, 0, 2, {0, 2}},
        {"all: second device's first", {3, 2}, true, 0, 3, {1, 0}},
        {"all: second device's last", {3, 2}, true, 0, 4, {1, 1}},
        {"all: beyond every device", {3, 2}, true, 0, 5, {-1, 0}},
        {"all: a device without pages is skipped", {3, 0, 2}, true, 0, 3, {2, 0}},
        {"all: position ignored", {3, 2}, true, 1, 0, {0, 0}},
        {"all: no devices", {}, true, 0, 0, {-1, 0}},
        {"one: local page is the page", {3, 2}, false, 1, 1, {1, 1}},
        {"one: beyond its pages still asks it", {3, 2}, false, 1, 4, {1, 4}},
        {"one: no device there", {3, 2}, false, 2, 0, {-1, 0}},
        {"one: negative position", {3, 2}, false, -1, 0, {-1, 0}},
        {"negative page", {3, 2}, true, 0, -1, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LocatePage(c.counts, c.all, c.position, c.page), c.owner);
    }
}

TEST(ReportPages, PrintoutScaleAndPageRange) {
    // Printing at 600 dpi on a full-size context: 6.25.
    EXPECT_FLOAT_EQ(PrintoutScale(600, 96, 4960, 4960), 6.25f);
    // A preview a quarter of the page's width at 72 dpi over a 96 dpi screen.
    EXPECT_FLOAT_EQ(PrintoutScale(72, 96, 595 / 4, 595), float(595 / 4) / 595.0f * (72.0f / 96.0f));
    // The single-precision product, not the double one.
    EXPECT_EQ(PrintoutScale(300, 96, 1000, 3000), (1000.0f / 3000.0f) * (300.0f / 96.0f));
    EXPECT_FLOAT_EQ(PrintoutScale(300, 0, 0, 0), 1.0f);
    for (int page : {1, 5}) EXPECT_TRUE(IsReportPage(page, 5)) << page;
    for (int page : {0, 6, -1}) EXPECT_FALSE(IsReportPage(page, 5)) << page;
}

TEST(ReportPages, OtherPaperScalesTheBodyToKeepTheMarginsAndTheFooter) {
    const struct {
        const char* what;
        double w, h;
        double scale;
    } cases[] = {
        {"A4", 210, 297, 1.0},
        // The A4 body ends 29 mm above the paper's foot, at 268 mm: on Letter that is 250.4 mm.
        {"Letter", 215.9, 279.4, (279.4 - 39.0) / (297.0 - 39.0)},
        {"Letter given landscape", 279.4, 215.9, (279.4 - 39.0) / (297.0 - 39.0)},
        {"A5: the smaller of both", 148, 210, std::min((148.0 - 20.0) / 190.0, (210.0 - 39.0) / 258.0)},
        {"narrow: the width decides", 150, 297, (150.0 - 20.0) / 190.0},
        {"A3: never enlarged", 297, 420, 1.0},
        {"no size: the layout stays", 0, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxReportLayout l;
        SetPaper(l, c.w, c.h);
        EXPECT_LE(l.pageWidth, l.pageHeight);
        EXPECT_NEAR(BodyScale(l), c.scale, 1e-9);
        // Whatever the paper, the footer keeps its distance from the paper's foot.
        EXPECT_DOUBLE_EQ(FooterY(l, 8) + l.topMargin, l.pageHeight - 23.0);
        // The body, laid out at least as wide as on A4, fills the paper's width when scaled.
        EXPECT_GE(BodyWidth(l), 190.0 - 1e-9);
        EXPECT_NEAR(BodyWidth(l) * BodyScale(l), l.pageWidth - 20.0, 1e-9);
    }
    // The plot stands between the side margins of A4, its last label's half inside the right one.
    const Box plot = PlotArea(wxReportLayout());
    EXPECT_EQ(plot.x, 37);
    EXPECT_EQ(plot.y, 200);
    EXPECT_EQ(plot.h, 400);
    EXPECT_LE(plot.x + plot.w + 20, int(200 * kUnitsPerMm));
    // On Letter it takes the body's whole width.
    wxReportLayout letter;
    SetPaper(letter, 215.9, 279.4);
    EXPECT_EQ(PlotArea(letter).x + PlotArea(letter).w + 20, int((10 + BodyWidth(letter)) * kUnitsPerMm));
}
