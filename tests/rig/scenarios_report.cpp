// SPDX-License-Identifier: MIT
// The printed report as a user meets it: Print and Preview from the main frame, for a unit that
// has no print pages (a type without device data).
#include <tuple>
#include <wx/msgdlg.h>
#include "app/main_frame.h"
#include "app/print_dialog.h"
#include "app/print_options.h"
#include "model/node/devicenode.h"
#include "report/report_run.h"
#include "report/report_writer.h"
#include "tests/rig/rig.h"
// Last: its macros would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace rig;

namespace {

constexpr int kUnit = 1;

Match IsPrintDialog() {
    return [](wxWindow* w) { return dynamic_cast<DevicePrintDialog*>(w) != nullptr; };
}
Match IsPreviewFrame() {
    return [](wxWindow* w) { return dynamic_cast<ReportPreviewFrame*>(w) != nullptr && !w->IsBeingDeleted(); };
}

// A window of another program or of GTK's native dialogs, by its title, as the window
// manager lists it.
bool NativeWindowShown(const std::string& title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    bool found = false;
    const Atom list = XInternAtom(d, "_NET_CLIENT_LIST", True);
    const Atom name = XInternAtom(d, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", True);
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (list != None && XGetWindowProperty(d, DefaultRootWindow(d), list, 0, 4096, False, XA_WINDOW, &type, &format,
                                           &count, &after, &data) == Success && data) {
        const Window* windows = reinterpret_cast<const Window*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            unsigned char* text = nullptr;
            unsigned long n = 0;
            if (XGetWindowProperty(d, windows[i], name, 0, 256, False, utf8, &type, &format, &n, &after, &text) ==
                    Success && text) {
                found = title == std::string(reinterpret_cast<const char*>(text), n);
                XFree(text);
            }
        }
        XFree(data);
    }
    XCloseDisplay(d);
    return found;
}

class ReportRun : public Scenario {
protected:
    void SetUp() override {
        // Its kind carries no name record: found and connected is all it gets.
        sim = std::make_unique<Sim>(std::vector<std::string>{"1:43"});
        ASSERT_TRUE(sim->Running());
        ASSERT_TRUE(WaitUntil(
            [] {
                CDeviceNode* n = Frame()->Devices().FindNode(kUnit);
                return n && n->IsConnected() && !Frame()->IsProgressOpen();
            },
            60))
            << "the unit was not found";
    }
    // The device print dialog answered with OK: it says the unit has nothing to print and stays
    // for another choice; the user gives up with Cancel.
    void ConfirmPrintDialog(const std::string& step) {
        ASSERT_TRUE(WaitUntil([] { return Find(IsPrintDialog()) && Find(IsPrintDialog())->IsShownOnScreen(); }, 20))
            << "no print dialog\n" << DescribeWindows();
        Picture(step + "-print-device");
        ASSERT_TRUE(Click(Inside(IsPrintDialog(), ById(wxID_OK))));
        const Match box = [](wxWindow* w) { return dynamic_cast<wxGenericMessageDialog*>(w) != nullptr; };
        const wxString title = OnUi([] { return Frame()->Devices().FindNode(kUnit)->GetTitle(wxString()); });
        const Match said = Inside(box, ByLabel(title + " has nothing to print."));
        ASSERT_TRUE(WaitUntil([said] { return Find(said) && Find(said)->IsShownOnScreen(); }, 20))
            << "no message\n" << DescribeWindows();
        Picture(step + "-nothing-to-print");
        ASSERT_TRUE(Click(Inside(box, ByLabel("OK"))));
        ASSERT_TRUE(WaitUntil([said] { return !Find(said); }, 20)) << "the message stayed";
        EXPECT_TRUE(OnUi([] { return Find(IsPrintDialog()) && Find(IsPrintDialog())->IsShown(); }));
        ASSERT_TRUE(Click(Inside(IsPrintDialog(), ById(wxID_CANCEL))));
        ASSERT_TRUE(WaitUntil([] { return !Find(IsPrintDialog()); }, 20)) << "the print dialog stayed";
    }
};

TEST_F(ReportRun, PreviewAndPrintOfAUnitWithoutPrintPagesSayItHasNothingToPrint) {
    // File menu by its mnemonic, then up from its first entry: Exit, Print Setup, Preview.
    Key('F', wxMOD_ALT);
    Key(WXK_UP);
    Key(WXK_UP);
    Key(WXK_UP);
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return Find(IsPrintDialog()) && Find(IsPrintDialog())->IsShownOnScreen(); }, 20))
        << "no print dialog\n" << DescribeWindows();
    // The unit is offered; it has no print pages yet, and the dialog says so.
    EXPECT_EQ(OnUi([] { return static_cast<DevicePrintDialog*>(Find(IsPrintDialog()))->GetMode(); }), 1);
    EXPECT_EQ(OnUi([] { return Find(Inside(IsPrintDialog(), ById(DevicePrintDialog::ID_PAGES)))->GetLabel(); }),
              "Pages to Print: 0");
    ASSERT_NO_FATAL_FAILURE(ConfirmPrintDialog("preview"));
    // The command has ended once the main loop answers again: no writer, no preview.
    EXPECT_TRUE(OnUi([] { return GetPrintOptions().printEnabled && NewestReportWriter() == nullptr; }));
    EXPECT_FALSE(OnUi([] { return Find(IsPreviewFrame()) != nullptr; }));
    Picture("after-preview");

    // Print the same way: GTK's printer dialog does not come up for nothing.
    Key('P', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Find(IsPrintDialog()) && Find(IsPrintDialog())->IsShownOnScreen(); }, 20))
        << "no print dialog\n" << DescribeWindows();
    EXPECT_EQ(OnUi([] { return static_cast<DevicePrintDialog*>(Find(IsPrintDialog()))->GetMode(); }), 0);
    ASSERT_NO_FATAL_FAILURE(ConfirmPrintDialog("print"));
    EXPECT_TRUE(OnUi([] { return NewestReportWriter() == nullptr && Frame()->IsEnabled(); }));
    EXPECT_FALSE(NativeWindowShown("Print"));
}

}  // namespace
