// SPDX-License-Identifier: MIT
#include "report/core/table_record.h"
#include "report/report_table.h"
#include "tests/report/report_fixture.h"

using namespace kreport;

namespace {
// A white picture with something drawn on it at scale 1.
template <typename Fn>
wxImage Drawn(int w, int h, Fn draw, const wxString& picture = wxString()) {
    wxBitmap bitmap(w, h);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    if (!picture.empty()) {
        EXPECT_TRUE(SaveTestPicture(bitmap, picture));
    }
    return bitmap.ConvertToImage();
}
}  // namespace

TEST(ReportObject, LineStepsAndAdvance) {
    wxReportObj line(10, 20, 30, 4);
    EXPECT_EQ(line.XStep(), 0);
    EXPECT_EQ(line.YStep(), 400);
    line.SetLine(-1, -1, 2);
    EXPECT_EQ(line.GetKind(), wxReportObj::Line);
    EXPECT_EQ(line.XStep(), 0);
    EXPECT_EQ(line.YStep(), 400);
    line.SetLine(2.5, 0, 1);
    EXPECT_EQ(line.XStep(), 250);
    EXPECT_EQ(line.YStep(), 400);
    wxImage img = Drawn(200, 200, [&](wxDC& dc) { line.Draw(dc); });
    // Drawn from (37, 75), then moved on by the steps.
    EXPECT_TRUE(Dark(img, 37, 75));
    EXPECT_EQ(line.CurrentX(), 1250);
    EXPECT_EQ(line.CurrentY(), 2400);
}

TEST(ReportObject, CheckBoxFrameAndCross) {
    // 10 mm at (10, 20) mm without a layout: X 37, Y 75, W = H = 37; the box from 63 up to 26.
    const struct {
        const char* what;
        bool flag;
        int frame;
        bool outline, cross;
    } cases[] = {
        {"set flag, frame 3", true, 3, true, true},
        {"clear flag, frame 3", false, 3, true, false},
        {"set flag, frame 0", true, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxReportObj box(10, 20, 10, 10);
        box.SetCheckBox(c.flag, c.frame);
        const wxImage img = Drawn(120, 120, [&](wxDC& dc) { box.Draw(dc); });
        EXPECT_EQ(Dark(img, 55, 63), c.outline);    // bottom edge
        EXPECT_EQ(Dark(img, 37, 40), c.outline);    // left edge
        EXPECT_EQ(Dark(img, 55, 44) || Dark(img, 55, 45), c.cross);   // centre
        EXPECT_FALSE(InkIn(img, wxRect(0, 64, 120, 56)).any);   // nothing on or below Y - H/3
    }
}

TEST(ReportObject, TextClippedToItsBoxAndRightAligned) {
    wxReportLayout layout;
    // A box 20 mm wide and 3 mm high at (10, 30) mm: X 75, Y 151, W 75, H 11.
    wxReportObj text(10, 30, 20, 3);
    text.SetLayout(&layout);
    text.SetFont(wxFont(28, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    text.SetText("WWWWWWWWWW");
    wxCoord th = 0;
    const wxImage img = Drawn(400, 300, [&](wxDC& dc) {
        dc.SetFont(wxFont(28, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        dc.GetTextExtent("W", nullptr, &th);
        text.Draw(dc);
    }, "report-text-clipped.png");
    const Ink ink = InkIn(img, wxRect(0, 0, 400, 300));
    ASSERT_TRUE(ink.any);
    EXPECT_GE(ink.left, 75);
    EXPECT_LE(ink.right, 75 + 75 - 1);
    EXPECT_GE(ink.top, 151 - th);
    EXPECT_LE(ink.bottom, 151 - th + 11 - 1);
    // The object moved on by its height.
    EXPECT_EQ(text.CurrentY(), 3300);

    wxReportObj right(10, 30, 40, 10);
    right.SetLayout(&layout);
    right.SetText("Ends here");
    right.rightAligned = true;
    const wxImage img2 = Drawn(400, 300, [&](wxDC& dc) { right.Draw(dc); });
    // Right side trunc((1000 + 1000 + 4000) * 0.0378) = 226: the text ends 2 before it.
    const Ink ends = InkIn(img2, wxRect(0, 0, 400, 300));
    EXPECT_LE(ends.right, 224);
    EXPECT_GE(ends.right, 221);
}

TEST(ReportObject, TableTakesItsOriginInWholeMillimetresAndStaysPut) {
    zreport::ReportTableData data(1, 1);
    wxReportObj obj(12.7, 30.99, 50, 20);
    obj.SetTable(data, 0x02);
    ASSERT_NE(obj.GetTable(), nullptr);
    EXPECT_EQ(obj.GetTable()->X(), 12);
    EXPECT_EQ(obj.GetTable()->Y(), 30);
    EXPECT_TRUE(obj.GetTable()->Bands().rowLabels);
    EXPECT_FALSE(obj.GetTable()->Bands().columnLabels);
    Drawn(300, 200, [&](wxDC& dc) { obj.Draw(dc); });
    EXPECT_EQ(obj.CurrentY(), 3099);
}

namespace {
bool Grey(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) == 192 && img.GetGreen(x, y) == 192 && img.GetBlue(x, y) == 192;
}
bool White(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) == 255 && img.GetGreen(x, y) == 255 && img.GetBlue(x, y) == 255;
}
// Separate bands of rows holding ink in an area.
int InkBands(const wxImage& img, const wxRect& area) {
    int bands = 0;
    bool in = false;
    for (int y = area.y; y < area.GetBottom() + 1; ++y) {
        const bool row = InkIn(img, wxRect(area.x, y, area.width, 1), 128).any;
        if (row && !in) ++bands;
        in = row;
    }
    return bands;
}
}  // namespace

TEST(ReportTableDrawing, LabelBandsFollowTheFlags) {
    zreport::ReportTableData data(2, 2);
    data.SetRowLabelWidth(60);
    data.SetColLabelHeight(20);
    data.SetColLabel(0, "In");
    data.SetColLabel(1, "Out");
    data.SetCellBackground(1, 1, 0x00FF00);
    const wxImage full = Drawn(400, 200, [&](wxDC& dc) { ReportTable(data, 10, 10, 0x10).Draw(dc); },
                               "report-table-0x10.png");
    EXPECT_TRUE(Grey(full, 12, 12));                // corner
    EXPECT_TRUE(Grey(full, 72, 12));                // column label
    EXPECT_TRUE(Grey(full, 12, 32));                // row label
    EXPECT_TRUE(White(full, 72, 32));               // first cell
    EXPECT_EQ(full.GetGreen(60 + 80 + 12, 10 + 20 + 25 + 2), 255);   // the green cell
    EXPECT_EQ(full.GetRed(60 + 80 + 12, 10 + 20 + 25 + 2), 0);
    EXPECT_TRUE(Dark(full, 10, 10, 64));           // border

    const wxImage rows = Drawn(400, 200, [&](wxDC& dc) { ReportTable(data, 10, 10, 0x02).Draw(dc); },
                               "report-table-0x02.png");
    EXPECT_TRUE(Grey(rows, 12, 12));                // the first row label, where the corner was
    EXPECT_TRUE(White(rows, 72, 12));               // the first cell, not a column label
    EXPECT_TRUE(Grey(rows, 12, 37));                // the second row label
}

TEST(ReportTableDrawing, CellTexts) {
    wxMemoryDC measure;
    measure.SetFont(ToWxFont(zreport::CellFont(), 8));
    const int lineH = measure.GetCharHeight();
    // A text that fits at no size is drawn at the smallest, 5 points.
    measure.SetFont(ToWxFont(zreport::CellFont(), 5));
    const int smallestH = measure.GetCharHeight();
    measure.SetFont(ToWxFont(zreport::CellFont(), 8));
    const wxSize two = measure.GetTextExtent("Limiter Threshold ");
    const struct {
        const char* what;
        const char* value;
        int width;
        int bands;            // separate lines of ink
        bool firstLineEmpty;  // the first line holds nothing
    } cases[] = {
        {"empty value", "", 120, 0, false},
        {"two words too wide together", "Limiter Threshold", two.x - 10, 2, false},
        {"first word wider than the cell", "Compressorthreshold x", 40, 2, true},
        {"a trailing line feed adds no line", "Gain\n", 120, 1, false},
        {"two line feeds keep an empty line", "Gain\n\nLevel", 120, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zreport::ReportTableData data(1, 1);
        data.SetColWidth(0, c.width);
        data.SetRowHeight(0, lineH * 4);
        data.SetValue(0, 0, c.value);
        data.SetCellBackground(0, 0, 0xFFFF00);
        const wxRect cell(10, 10, c.width, lineH * 4);
        const wxImage img = Drawn(300, 150, [&](wxDC& dc) { ReportTable(data, 10, 10, 0).Draw(dc); });
        // Bordered and filled.
        EXPECT_TRUE(Dark(img, 10, 12, 64));
        EXPECT_TRUE(Dark(img, 10 + c.width - 1, 12, 64));
        EXPECT_EQ(img.GetBlue(12, 10 + lineH * 4 - 3), 0);
        const wxRect inside(11, 11, c.width - 2, lineH * 4 - 2);
        EXPECT_EQ(InkBands(img, inside), c.bands);
        const Ink ink = InkIn(img, inside, 128);
        if (!c.bands) continue;
        // Three units inside the border at the most, and clipped at the right border.
        EXPECT_GE(ink.left, 13);
        EXPECT_LE(ink.left, 15);
        EXPECT_LE(ink.right, 10 + c.width - 1);
        EXPECT_EQ(ink.top >= 11 + smallestH, c.firstLineEmpty);
        if (wxString(c.value).Contains("\n\n")) {
            EXPECT_GE(ink.bottom - ink.top, 2 * lineH);
        }
    }
}

TEST(ReportTableDrawing, LongLabelWrapsCentredAndClipped) {
    zreport::ReportTableData data(1, 1);
    data.SetColLabelHeight(30);
    data.SetColWidth(0, 70);
    data.SetColLabel(0, "Dynamic equaliser band threshold");
    const wxImage img = Drawn(200, 120, [&](wxDC& dc) { ReportTable(data, 10, 10, 0x01).Draw(dc); },
                              "report-table-label.png");
    const wxRect label(11, 11, 68, 28);
    const Ink ink = InkIn(img, label, 100);
    ASSERT_TRUE(ink.any);
    // Centred: about as much room on either side; cut at the bottom border.
    EXPECT_NEAR(ink.left - 11, 79 - ink.right, 12);
    EXPECT_FALSE(InkIn(img, wxRect(11, 41, 68, 20), 100).any);
    EXPECT_GE(InkBands(img, label), 2);
    EXPECT_TRUE(Dark(img, 40, 39, 64));   // the border under it still drawn
}
