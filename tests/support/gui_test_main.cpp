// SPDX-License-Identifier: MIT
// Window tests: a real wx application under a (virtual) display; no event loop runs
// unless a test pumps one. A wx assert, a wx debug, warning or error message or a GLib
// warning or critical fails the test that raised it.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdio>
#include <wx/app.h>
#include <wx/log.h>
#include "tests/support/toolkit_trap.h"

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};
wxIMPLEMENT_APP_NO_MAIN(TestApp);

namespace {

std::atomic<bool> outsideTests{false};   // a complaint while no test ran

// Messages logged on other threads wait for the main thread: they are the ending test's.
class FlushAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { wxLog::FlushActive(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) return 2;
    toolkit_trap::Install([](const std::string& complaint) {
        if (::testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << complaint;
        else
            outsideTests = true;
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FlushAtTestEnd);
    wxTheApp->CallOnInit();
    int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (outsideTests) {
        std::fprintf(stderr, "a toolkit complaint came outside the tests (above)\n");
        if (rc == 0) rc = 1;
    }
    return rc;
}
