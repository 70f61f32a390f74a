// SPDX-License-Identifier: MIT
#include <wx/print.h>
#include "report/report_run.h"
#include "tests/report/report_fixture.h"

using namespace kreport;

namespace {

// Stands in for wx's printer: records what it was offered and answers as told.
struct FakePrinter {
    // What the next call returns; a test sets it before it runs the report.
    PrinterOutcome answer;
    int calls = 0;
    wxString offeredPrinter;
    wxPrintOrientation offeredOrientation = wxPORTRAIT;
    int minPage = 0, maxPage = 0;
    // Starts as true, so that a test expecting false can only pass once the callback has asked the
    // printout.
    bool page6 = true;

    // The callback captures this object and writes into its fields, so the instance must stay
    // where it is for as long as the callback is installed.
    FakePrinter() {
        SetReportPrinter([this](wxWindow*, wxPrintout& printout, const wxPrintDialogData& data) {
            ++calls;
            wxPrintDialogData offered(data);
            offeredPrinter = offered.GetPrintData().GetPrinterName();
            offeredOrientation = offered.GetPrintData().GetOrientation();
            int from = 0, to = 0;
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            page6 = printout.HasPage(6);
            return answer;
        });
    }
    // Takes the callback out again, since the object it captured ends here and a later print would
    // write into dead memory.
    ~FakePrinter() { SetReportPrinter(nullptr); }
};

// Searches wx's own list of top-level windows and gives null if no preview is there. wx deletes a
// closed frame later, from its event loop, so a frame that is still listed but already being
// deleted doesn't count as open.
ReportPreviewFrame* OpenPreview() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<ReportPreviewFrame*>(w); f && !f->IsBeingDeleted()) return f;
    return nullptr;
}

}  // namespace

// Drives the printout by hand, without a printer behind it. Page numbers towards wx start at 1,
// while the pages that the devices are asked for start at 0, so OnPrintPage(3) must arrive as page
// 2.
TEST_F(ReportTest, PrintoutOffersTheReportsPagesAndScalesEachPage) {
    AddDevice(4, 5);
    Choose(true, 0, 5);
    wxReportWriter* writer = NewWriter();
    ReportPrintout printout(writer);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 5);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(printout.GetTitle(), "");
    for (int page : {1, 5}) EXPECT_TRUE(printout.HasPage(page)) << page;
    for (int page : {0, 6}) EXPECT_FALSE(printout.HasPage(page)) << page;
    // No device context: no page.
    EXPECT_FALSE(printout.OnPrintPage(1));
    // The refused page must not have reached a device either.
    EXPECT_TRUE(drawn.empty());

    wxBitmap bitmap(kPageW, kPageH);
    wxMemoryDC dc(bitmap);
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(144, 144);
    // The bitmap is half as wide and high as the page size given here, which contributes 0.5; 144
    // over 96 dots contributes 1.5, and 0.5 * 1.5 gives the 0.75 expected below.
    printout.SetPageSizePixels(2 * kPageW, 2 * kPageH);
    ASSERT_TRUE(printout.OnPrintPage(3));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].page, 2);
    // Half the page's pixels at one and a half times the screen's resolution.
    EXPECT_DOUBLE_EQ(drawn[0].scale, 0.75);
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    // Page scaling must not stay behind on the context, or whatever is drawn on it next would be
    // scaled as well.
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(writer->PageLayout().currentPage, 2);
    // The context was declared after the printout and so is destroyed before it; detaching it
    // leaves the printout no pointer to a dead object.
    printout.SetDC(nullptr);
}

// Runs mode 2 four times against the fake printer. The cases build on each other through the
// shared print options: the printer name kept after one case is the one offered in the next, so
// their order matters.
TEST_F(ReportTest, PrintGoesThroughThePrinterAndKeepsWhatItChose) {
    AddDevice(4, 5);
    Choose(true, 0, 5);
    FakePrinter printer;
    // Landscape chosen in the page setup: the report still goes out in portrait.
    GetPrintOptions().GetPrintData().SetOrientation(wxLANDSCAPE);
    GetPrintOptions().GetPrintData().SetPrinterName("Hall");
    const struct {
        const char* what;
        bool printed;
        wxPrinterError error;
        const char* chosen;       // the printer wx reports back
        const char* message;      // empty: none
        const char* keptPrinter;  // in the options afterwards
    } cases[] = {
        {"printer error", false, wxPRINTER_ERROR, "Broken", kReportProblemText, "Hall"},
        {"cancelled", false, wxPRINTER_CANCELLED, "Other", "Printing was canceled.", "Hall"},
        {"printed", true, wxPRINTER_NO_ERROR, "Office A", "", "Office A"},
        // Printing twice in a row offers the printer chosen the first time.
        {"printed again", true, wxPRINTER_NO_ERROR, "Office A", "", "Office A"},
    };
    // Follows the kept name from case to case: Hall is offered three times, since the error and
    // the cancelled run keep it, and Office A only after the successful run has stored it.
    wxString offerNext = "Hall";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages add up in the fixture, and the check below wants exactly one for the current
        // case.
        services.messages.clear();
        printer.answer.printed = c.printed;
        printer.answer.error = c.error;
        // Starts from empty print data, so that nothing but the name set next is carried over from
        // the case before.
        printer.answer.data = wxPrintData();
        printer.answer.data.SetPrinterName(c.chosen);
        const int before = printer.calls;
        Report().Run(2, parent, &devices);
        EXPECT_EQ(printer.calls, before + 1);
        EXPECT_EQ(printer.offeredPrinter, offerNext);
        EXPECT_EQ(printer.offeredOrientation, wxPORTRAIT);
        EXPECT_EQ(printer.minPage, 1);
        EXPECT_EQ(printer.maxPage, 5);
        // Page 6 is one past the five pages of the report.
        EXPECT_FALSE(printer.page6);
        // An empty text means that the run must stay silent.
        if (*c.message) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].text, c.message);
            EXPECT_EQ(services.messages[0].caption, "Print");
        } else {
            EXPECT_TRUE(services.messages.empty());
        }
        EXPECT_EQ(GetPrintOptions().GetPrintData().GetPrinterName(), c.keptPrinter);
        offerNext = c.keptPrinter;
    }
    // The table compares with the constant itself and would follow any change to it, so the
    // wording and its line break are pinned here.
    EXPECT_EQ(wxString(kReportProblemText),
              "There was a problem with Preview. Maybe the\nactual printer has not been configured correctly?");
}

// A run that is refused must leave no trace: no writer, no call to the printer and no preview. The
// valid runs come last, because they leave a writer behind and NewestReportWriter would no longer
// be null.
TEST_F(ReportTest, OnlyModesOneAndTwoRunAndOnlyWithPages) {
    AddDevice(4, 1);
    Choose(true, 0, 1);
    FakePrinter printer;
    for (int mode : {0, 3, -1}) {
        Report().Run(mode, parent, &devices);
        EXPECT_EQ(NewestReportWriter(), nullptr) << mode;
    }
    // A report without pages: neither runs.
    Choose(true, 0, 0);
    for (int mode : {1, 2}) {
        Report().Run(mode, parent, &devices);
        EXPECT_EQ(NewestReportWriter(), nullptr) << mode;
    }
    EXPECT_EQ(printer.calls, 0);
    EXPECT_EQ(OpenPreview(), nullptr);
    Choose(true, 0, 1);
    Report().Run(2, parent, &devices);
    // Mode 2 goes to the printer and opens no preview; the mode 1 run further down does the
    // reverse, so the call count stays at 1.
    EXPECT_EQ(printer.calls, 1);
    EXPECT_EQ(OpenPreview(), nullptr);
    wxReportWriter* printWriter = NewestReportWriter();
    ASSERT_NE(printWriter, nullptr);
    // The writer stays, hidden, a child of the main frame.
    EXPECT_EQ(printWriter->GetParent(), parent);
    EXPECT_FALSE(printWriter->IsShown());
    Report().Run(1, parent, &devices);
    EXPECT_EQ(printer.calls, 1);
    EXPECT_NE(OpenPreview(), nullptr);
    // The preview run makes a writer of its own and doesn't take over the one left from printing.
    EXPECT_NE(NewestReportWriter(), printWriter);
}

// Follows a preview from opening to closing. Painting happens in the event loop, so the test
// yields a limited number of times until the draw it waits for has been recorded.
TEST_F(ReportTest, PreviewOpensModelessWithTheReportsPages) {
    AddDevice(4, 3);
    AddDevice(5, 2);
    Choose(true, 0, 5);
    parent->Show();
    Report().Run(1, parent, &devices);
    ReportPreviewFrame* frame = OpenPreview();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(frame->GetTitle(), "Print Preview");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetWriter(), NewestReportWriter());
    EXPECT_EQ(frame->GetParent(), NewestReportWriter());
    EXPECT_TRUE(frame->IsShown());
    // Maximised over a restored place of 640 x 480 at (70, 70); GTK widens it to its
    // control bar's best width where that is wider.
    EXPECT_TRUE(frame->IsMaximized());
    EXPECT_EQ(frame->GetPosition(), wxPoint(70, 70));
    EXPECT_EQ(frame->GetSize().y, 480);
    EXPECT_GE(frame->GetSize().x, 640);
    EXPECT_LE(frame->GetSize().x, std::max(640, frame->GetBestSize().x));
    // Modeless: the main frame still takes input.
    EXPECT_TRUE(parent->IsEnabled());
    wxPrintPreviewBase* preview = frame->GetPreview();
    ASSERT_NE(preview, nullptr);
    // wx takes two printouts, one to show on screen and one for printing from the preview; both
    // must be the report's own type.
    EXPECT_NE(dynamic_cast<ReportPrintout*>(preview->GetPrintout()), nullptr);
    EXPECT_NE(dynamic_cast<ReportPrintout*>(preview->GetPrintoutForPrinting()), nullptr);
    // The first page is rendered at a preview's scale when the preview is painted.
    for (int i = 0; i < 20 && drawn.empty(); ++i) wxTheApp->Yield(true);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(preview->GetMinPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 5);
    EXPECT_EQ(drawn[0].device, 4);
    EXPECT_EQ(drawn[0].page, 0);
    EXPECT_GT(drawn[0].scale, 0.0);
    EXPECT_LT(drawn[0].scale, 1.0);
    // Device 4 owns pages 1 to 3, so page 4 is the first sheet of device 5, recorded as its page
    // 0.
    preview->SetCurrentPage(4);
    for (int i = 0; i < 20 && drawn.back().device == 4; ++i) wxTheApp->Yield(true);
    EXPECT_EQ(drawn.back().device, 5);
    EXPECT_EQ(drawn.back().page, 0);
    // Closing it deletes the preview and both printouts; the writer stays.
    wxReportWriter* writer = NewestReportWriter();
    frame->Close();
    // Closing only schedules the deletion, so the event loop gets a few rounds before the frame is
    // looked for.
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(OpenPreview(), nullptr);
    EXPECT_EQ(NewestReportWriter(), writer);
}

// Swaps in a preview that reports itself as unusable, so the run takes its failure path without
// depending on the machine's printers.
TEST_F(ReportTest, UnusablePreviewTellsTheUserAndOpensNothing) {
    struct BrokenPreview : wxPrintPreview {
        using wxPrintPreview::wxPrintPreview;
        bool IsOk() const override { return false; }
    };
    AddDevice(4, 1);
    Choose(true, 0, 1);
    SetReportPreviewMaker([](wxPrintout* a, wxPrintout* b, wxPrintDialogData* d) -> wxPrintPreview* {
        return new BrokenPreview(a, b, d);
    });
    Report().Run(1, parent, &devices);
    // Reset before the checks, because a failing ASSERT returns at once and would leave the broken
    // maker installed for later tests.
    SetReportPreviewMaker(nullptr);
    EXPECT_EQ(OpenPreview(), nullptr);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, kReportProblemText);
    EXPECT_EQ(services.messages[0].caption, "Preview");
}
