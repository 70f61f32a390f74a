// SPDX-License-Identifier: MIT
// The amplifier edit dialog as a user meets it: Edit on a WM6.2's frame opens it on the Input
// page, and clicking the Output and Input tabs switches the unit's live data with them.
#include <wx/aui/auibook.h>
#include "tests/rig/rig.h"
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "app/main_frame.h"

using namespace rig;

namespace {

constexpr int kWm62 = 5;

AmpEditDialog* AmpDialog() {
    return dynamic_cast<AmpEditDialog*>(Find([](wxWindow* w) { return dynamic_cast<AmpEditDialog*>(w) != nullptr; }));
}

class AmplifierEdit : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kWm62) + ":71,name=Balcony"}, kWm62));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kWm62));
        ASSERT_TRUE(Click(Inside(ControlFrame(kWm62), ById(kabcore::TraitsOf(FrameKind::Kab7730)->editId))));
        ASSERT_TRUE(WaitUntil([] { return AmpDialog() && AmpDialog()->IsModal(); }, 20)) << "no edit dialog";
        Picture("edit");
    }
    // Page 0 registers 1 (Input) and 7 (Output) as the unit holds them.
    bool Streams(long input, long output) {
        return WaitUntil([&] { return sim->Get(kWm62, 0, 1) == input && sim->Get(kWm62, 0, 7) == output; }, 10);
    }
};

TEST_F(AmplifierEdit, TheInputAndOutputTabsSwitchTheUnitsLiveData) {
    const auto book = [] { return AmpDialog()->GetNotebook(); };
    EXPECT_EQ(TabTitles(book), (std::vector<wxString>{"Input", "Output", "In EQ", "Out EQ", "Out DEQ", "Global",
                                                      "Setup"}));
    EXPECT_TRUE(Streams(1, 0)) << "opening leaves the input stream on";
    ASSERT_NO_FATAL_FAILURE(ClickTab(book, "Output"));
    EXPECT_TRUE(Streams(0, 1));
    Picture("output");
    ASSERT_NO_FATAL_FAILURE(ClickTab(book, "Input"));
    EXPECT_TRUE(Streams(1, 0));
    Picture("input");
}

}  // namespace
