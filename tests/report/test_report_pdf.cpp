// SPDX-License-Identifier: MIT
#include <unistd.h>
#include <wx/filename.h>
#include "tests/report/pdf_run.h"
#include "tests/report/report_fixture.h"

using namespace kreport;

// Prints a run of two devices, three sheets and two, into a PDF in a fresh temporary directory and
// checks it from both ends: the recorded draw calls give count and scale, the PDF read back gives
// texts and pixels. The directory goes last, because the reads need the file in it.
TEST_F(ReportTest, WholeRunReachesPaperWithFootersOnEveryPage) {
    AddDevice(2, 3);
    AddDevice(6, 2);
    Choose(true, 0, 5);
    wxReportWriter* writer = NewWriter();
    // mkdtemp writes the real name over the X's, so this must be a writable array, and it holds
    // the path afterwards.
    char tmpl[] = "/tmp/zendal-report-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string pdf = dir + "/run.pdf";
    ASSERT_TRUE(WriteRunAsPdf(*writer, pdf));
    // Each page drawn once, at printer over screen resolution.
    ASSERT_EQ(drawn.size(), 5u);
    for (const DrawnPage& d : drawn) EXPECT_DOUBLE_EQ(d.scale, 0.75);

    const struct {
        int page;
        const char* body;
    } pages[] = {{1, "Device 2 sheet 1"}, {2, "Device 2 sheet 2"}, {3, "Device 2 sheet 3"},
                 {4, "Device 6 sheet 1"}, {5, "Device 6 sheet 2"}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        const wxString text = PdfPageText(pdf, p.page);
        EXPECT_TRUE(text.Contains("Zendal")) << text;
        EXPECT_TRUE(text.Contains(wxString::Format("Page %d/5", p.page))) << text;
        EXPECT_TRUE(text.Contains(p.body)) << text;
        EXPECT_TRUE(text.Contains(wxString::FromUTF8("180\xC2\xB0"))) << text;
    }
    // A sixth sheet, had one been printed, would carry the footer's product name.
    EXPECT_FALSE(PdfPageText(pdf, 6).Contains("Zendal"));
    // The chequered monochrome picture at (400, 150) units: (300, 112.5) points, 3 points a square.
    // (Rendered smoothed: near black and near white.)
    const long black = PdfPixel(pdf, 1, 301, 114, dir), white = PdfPixel(pdf, 1, 304, 114, dir);
    ASSERT_GE(black, 0);
    EXPECT_LT(black & 0xFF, 0x40) << std::hex << black;
    EXPECT_GT(white & 0xFF, 0xC0) << std::hex << white;
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}
