// SPDX-License-Identifier: MIT
#include <wx/regex.h>
#include "report/core/page_geometry.h"
#include "tests/report/report_fixture.h"

using namespace kreport;

TEST_F(ReportTest, PagesGoToTheDeviceOwningThemBehindTheFooter) {
    AddDevice(3, 3);
    AddDevice(7, -1);   // no print object: no pages, draws nothing
    AddDevice(9, 2);
    // The dialog counted one page more than the devices give: the run has the pages its devices
    // give, none blank.
    Choose(true, 0, 6);
    wxReportWriter* writer = NewWriter();
    EXPECT_EQ(NewestReportWriter(), writer);
    EXPECT_EQ(NewestReportLayout(), &writer->PageLayout());
    EXPECT_EQ(writer->GetPageCount(), 5);
    const struct {
        unsigned page;
        std::vector<std::pair<int, int>> asked;   // device id, local page
    } cases[] = {
        {1, {{3, 0}}}, {2, {{3, 1}}}, {3, {{3, 2}}}, {4, {{9, 0}}}, {5, {{9, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        drawn.clear();
        const wxImage img = DrawPage(*writer, c.page, wxString::Format("report-page-%u.png", c.page));
        std::vector<std::pair<int, int>> asked;
        for (const DrawnPage& d : drawn) asked.push_back({d.device, d.page});
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(writer->SectionCount(), 0);
        // Every page carries its footer rule; the body only where a device drew.
        EXPECT_TRUE(InkIn(img, wxRect(37, 1013, 681, 1)).any);
        EXPECT_EQ(InkIn(img, wxRect(0, 0, kPageW, 300)).any, !c.asked.empty());
    }

    // One device: its own page is the report's page.
    Choose(false, 2, 2);
    wxReportWriter* single = NewWriter();
    drawn.clear();
    DrawPage(*single, 2);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].device, 9);
    EXPECT_EQ(drawn[0].page, 1);
    // The chosen device has no print object, or there is none at the position: footer only.
    for (int position : {1, 3}) {
        Choose(false, position, 2);
        wxReportWriter* w = NewWriter();
        drawn.clear();
        const wxImage img = DrawPage(*w, 1);
        EXPECT_TRUE(drawn.empty()) << position;
        EXPECT_FALSE(InkIn(img, wxRect(0, 0, kPageW, 1000)).any) << position;
    }
}

TEST_F(ReportTest, FooterStandsWhereTheInitialLayoutPutsIt) {
    AddDevice(2, 5);
    Choose(true, 0, 5);
    wxReportWriter* writer = NewWriter();
    const wxImage img = DrawPage(*writer, 2, "report-footer.png");
    EXPECT_EQ(writer->PageLayout().currentPage, 1);
    EXPECT_TRUE(wxRegEx("^[0-3][0-9]\\.[01][0-9]\\.[0-9]{4}  [0-2][0-9]:[0-5][0-9]$").Matches(writer->DateText()))
        << writer->DateText();

    // The rule: one unit high from margin to margin (37 to 755) on 1013.
    const Ink rule = InkIn(img, wxRect(0, 1000, kPageW, 20));
    EXPECT_EQ(rule.left, 37);
    EXPECT_EQ(rule.right, 755);
    EXPECT_EQ(rule.top, 1013);
    EXPECT_EQ(rule.bottom, 1013);

    // The texts stand on 1035, 8 points high: no ink below it, none above the 20 mm box.
    const Ink texts = InkIn(img, wxRect(0, 1014, kPageW, kPageH - 1014));
    ASSERT_TRUE(texts.any);
    EXPECT_LE(texts.bottom, 1035);
    EXPECT_GE(texts.bottom, 1030);
    EXPECT_GE(texts.top, 1020);
    // "Zendal" from the left margin; the date ends 2 units before 415, the page number before the
    // right margin (756).
    const Ink product = InkIn(img, wxRect(0, 1014, 200, 40));
    EXPECT_GE(product.left, 37);
    EXPECT_LE(product.left, 39);
    const Ink date = InkIn(img, wxRect(200, 1014, 300, 40));
    EXPECT_LE(date.right, 413);
    EXPECT_GE(date.right, 410);
    const Ink page = InkIn(img, wxRect(500, 1014, 294, 40));
    EXPECT_LE(page.right, 754);
    EXPECT_GE(page.right, 751);
    // The date is drawn ending where it should: its measured width at the footer font.
    wxMemoryDC measure;
    measure.SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    const wxSize dateSize = measure.GetTextExtent(writer->DateText());
    EXPECT_NEAR(date.left, 413 - dateSize.x, 3);
}

TEST_F(ReportTest, CurrentPageAndSections) {
    AddDevice(2, 5);
    Choose(true, 0, 5);
    wxReportWriter* writer = NewWriter();
    writer->SetCurrentPage(3);
    for (unsigned page : {0u, 6u}) {
        writer->SetCurrentPage(page);
        EXPECT_EQ(writer->PageLayout().currentPage, 2) << page;
    }
    EXPECT_EQ(writer->BeginSection(), 0);
    EXPECT_EQ(writer->BeginSection(), 1);
    writer->EndSection();
    EXPECT_EQ(writer->SectionCount(), 1);
    writer->EndSection();
    writer->EndSection();
    EXPECT_EQ(writer->SectionCount(), 0);
    writer->SetDateFormat("%Y-%m-%d");
    writer->SetDate(wxDateTime(5, wxDateTime::Mar, 2026, 9, 7));
    EXPECT_EQ(writer->DateText(), "2026-03-05");
}

TEST_F(ReportTest, WriterDestroyedReleasesThePrintOptions) {
    Choose(true, 0, 1);
    GetPrintOptions().GetPrintData();
    wxReportWriter* older = NewWriter();
    wxReportWriter* newer = NewWriter();
    EXPECT_EQ(NewestReportWriter(), newer);
    delete older;
    // The newest stays the newest; the printer data are gone with any writer.
    EXPECT_EQ(NewestReportWriter(), newer);
    EXPECT_FALSE(GetPrintOptions().HasPrintData());
    delete newer;
    EXPECT_EQ(NewestReportWriter(), nullptr);
    EXPECT_EQ(NewestReportLayout(), nullptr);
}
