// SPDX-License-Identifier: MIT
// Print and Preview from the main frame, with devices whose print objects draw known pages.
#include <wx/checkbox.h>
#include "app/print_dialog.h"
#include "report/report_run.h"
#include "tests/app/frame_fixture.h"
#include "tests/report/report_fixture.h"

using namespace kframe;

namespace {

// Fixture that gives the main frame fake print objects, which log each page they draw in the
// shared list, so a test can see what the preview really rendered.
class MainFrameReport : public FrameTest {
protected:
    std::vector<kreport::DrawnPage> drawn;
    ModalDriver modal;

    void SetUp() override {
        FrameTest::SetUp();
        RegisterLoudspeakerNodeRows();
        // Node 4 gets three pages and any other node two, so nodes 4 and 9 together make a
        // five-page report. The lambda holds this fixture's address, so TearDown clears the
        // registrations.
        NodeFactory::RegisterPrint(PrintKind::Vorn, [this](CDeviceNode& node, CDeviceData*) -> INodePrint* {
            return new kreport::FakePrint(node.GetId(), node.GetId() == 4 ? 3 : 2, &drawn);
        });
        RegisterReportWindows();
        GetPrintOptions().Release();
        Build();
    }
    void TearDown() override {
        RegisterReportRunner(nullptr);
        FrameTest::TearDown();
        EXPECT_EQ(NewestReportWriter(), nullptr);
        NodeFactory::ClearRegistrations();
    }
    wxWindow* PreviewFrame() {
        // wxWidgets deletes closed top-level windows later, so one may still be listed while it is
        // dying; such a frame is passed over.
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<ReportPreviewFrame*>(w) && !w->IsBeingDeleted()) return w;
        return nullptr;
    }
};

TEST_F(MainFrameReport, PreviewShowsEveryDevicesPagesBehindTheirFooters) {
    frame->AddDeviceNode(4, true, false, false, 0);
    frame->AddDeviceNode(9, true, false, false, 0);
    frame->Show();
    // The user ticks "Print All" and presses OK.
    modal.answer = [](wxDialog* d) {
        auto* all = dynamic_cast<wxCheckBox*>(d->FindWindow(DevicePrintDialog::ID_PRINT_ALL));
        EXPECT_NE(all, nullptr);
        if (!all) return int(wxID_CANCEL);
        all->SetValue(true);
        // SetValue changes the box without sending an event, so the click is sent by hand for the
        // dialog's handler to see.
        wxCommandEvent tick(wxEVT_CHECKBOX, DevicePrintDialog::ID_PRINT_ALL);
        tick.SetInt(1);
        tick.SetEventObject(all);
        all->GetEventHandler()->ProcessEvent(tick);
        return int(wxID_OK);
    };
    wxCommandEvent preview(wxEVT_MENU, MainFrame::ID_PREVIEW);
    frame->GetEventHandler()->ProcessEvent(preview);
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(GetPrintOptions().pageCount, 5);
    auto* shown = dynamic_cast<ReportPreviewFrame*>(PreviewFrame());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetWriter()->GetParent(), frame);
    EXPECT_TRUE(frame->IsEnabled());
    // Painting needs the event loop; the loop ends at the first drawn page, or after 50 rounds so
    // that a failure cannot hang.
    for (int i = 0; i < 50 && drawn.empty(); ++i) wxTheApp->Yield(true);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(shown->GetPreview()->GetMaxPage(), 5);
    // The second device's last page is the report's fifth.
    shown->GetPreview()->SetCurrentPage(5);
    // Pages 1 to 3 belong to device 4 and pages 4 and 5 to device 9, whose pages count from 0, so
    // report page 5 is its page 1.
    for (int i = 0; i < 50 && (drawn.back().device != 9 || drawn.back().page != 1); ++i) wxTheApp->Yield(true);
    EXPECT_EQ(drawn.back().device, 9);
    EXPECT_EQ(drawn.back().page, 1);
    shown->Update();
    SaveTestPicture(GrabScreen(shown->GetScreenRect()), "report-preview-from-main-frame.png");
    shown->Close();
}

}  // namespace
