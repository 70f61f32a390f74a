// SPDX-License-Identifier: MIT
// The environmental box on real processors and amplifiers in a shown frame: each family's ids
// and event, typed, spun and refused values, and the unit write.
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "panels/environment_panel.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/fake_panel_env.h"

using panelcore::EnvFamily;

namespace {

// Runs the same checks on four device types, two from each family. Device supplies the node type,
// the family that selects the panel class, and the first control id. SetUp registers the node
// rows, builds a connected node on a fake host and makes the panel over its data. The helpers then
// send control events by hand, and the tests compare the raw value, the field's text, the host's
// call log and the events caught on the frame.
struct Device {
    int type;
    EnvFamily family;
    // Id of the temperature field; its arrows have the next id and the unit list the one after.
    int firstId;
};

class EnvironmentPanelTest : public ::testing::TestWithParam<Device> {
protected:
    FakePanelEnv env;
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;
    wxFrame* frame = nullptr;
    EnvironmentalPanel* panel = nullptr;
    // Tags are compared by address. All three families' events are bound, so one raised for the
    // wrong family would show up here.
    std::vector<const wxEventTypeTag<wxCommandEvent>*> raised;

    void SetUp() override {
        RegisterProcessorNodeRows();
        RegisterAmplifierNodeRows();
        node = std::make_unique<CDeviceNode>(&host, false, GetParam().type, 3);
        node->SetConnected(true);
        node->GetData()->SetAccessLevel(3);
        // The raw value is degrees Celsius plus 30, so 50 shows as 20°C.
        Temperature().value = 50;
        frame = new wxFrame(nullptr, wxID_ANY, "environment", wxPoint(0, 0), wxSize(400, 300));
        for (auto* t : {&EVT_TQ_ENVIRONMENT_CHANGED, &EVT_KAB_ENVIRONMENT_CHANGED, &EVT_VORN_ENVIRONMENT_CHANGED})
            frame->Bind(*t, [this, t](wxCommandEvent&) { raised.push_back(t); });
        MakePanel();
        frame->Show();
        Pump();
        // Drops whatever was logged while the node and panel were set up, so tests see their own
        // writes only.
        host.comm.log.calls.clear();
    }
    void TearDown() override {
        // Destroying a frame only queues it; the Pump after it deletes frame and panel while the
        // node the panel points at still exists.
        frame->Destroy();
        Pump();
        NodeFactory::ClearRegistrations();
    }
    void MakePanel() {
        if (panel) panel->Destroy();
        if (GetParam().family == EnvFamily::kProcessor)
            panel = new TqEnvironmentalPanel(frame, wxID_ANY, node.get(), 3);
        else
            panel = new KabEnvironmentalPanel(frame, wxID_ANY, node.get(), 3);
    }
    static void Pump() {
        // Handling one event may queue others, hence several rounds. Yield(true) returns quietly
        // if a yield is already running.
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }
    // Returns a reference into the node's data, so a test can change the model without the panel
    // knowing. It serves just the two data classes used here.
    CBaseData& Temperature() {
        if (auto* d = dynamic_cast<CTqDeviceData*>(node->GetData())) return d->config.param[CTqconfig::kTemperature];
        return dynamic_cast<CKabdspDeviceData*>(node->GetData())->config.param[CKabdspconfig::kTemperature];
    }
    CBaseData& Unit() {
        if (auto* d = dynamic_cast<CTqDeviceData*>(node->GetData())) return d->config.param[CTqconfig::kTemperatureUnit];
        return dynamic_cast<CKabdspDeviceData*>(node->GetData())->config.param[CKabdspconfig::kTemperatureUnit];
    }
    // The first input's delay keeps its own copy of the temperature, which has to follow the
    // configured one.
    int32_t FirstInputDelay() {
        if (auto* d = dynamic_cast<CTqDeviceData*>(node->GetData())) return d->inputs[0].delay.temp.value;
        return dynamic_cast<CKabdspDeviceData*>(node->GetData())->inputs[0].delay.temp.value;
    }
    const wxEventTypeTag<wxCommandEvent>* Own() const {
        return GetParam().family == EnvFamily::kProcessor ? &EVT_TQ_ENVIRONMENT_CHANGED : &EVT_KAB_ENVIRONMENT_CHANGED;
    }
    std::vector<std::string>& Writes() { return host.comm.log.calls; }
    zwxValueField* Field() { return panel->TemperatureField(); }
    void TypeEnter(const wxString& text) {
        Field()->SetValue(text);
        wxCommandEvent e(wxEVT_TEXT_ENTER, Field()->GetId());
        Field()->GetEventHandler()->ProcessEvent(e);
    }
    void Leave() {
        wxFocusEvent e(wxEVT_KILL_FOCUS, Field()->GetId());
        Field()->GetEventHandler()->ProcessEvent(e);
    }
    void SpinUp() {
        StepArrows(panel, GetParam().firstId + 1, true);
    }
    // SetSelection raises no event by itself, so the one a user's choice would cause is built
    // here, with the entry in its int.
    void ChooseUnit(int entry) {
        panel->UnitChoice()->SetSelection(entry);
        wxCommandEvent e(wxEVT_COMBOBOX, panel->UnitChoice()->GetId());
        e.SetInt(entry);
        panel->UnitChoice()->GetEventHandler()->ProcessEvent(e);
    }
};

// Decodes the degree sign as UTF-8 whatever the locale's encoding is.
wxString U(const char* s) { return wxString::FromUTF8(s); }

TEST_P(EnvironmentPanelTest, FamilyIdsTypedSpunAndRefusedValues) {
    const int id = GetParam().firstId;
    EXPECT_EQ(panel->FindWindow(id), Field());
    EXPECT_EQ(ArrowsField(panel, id + 1), Field());
    EXPECT_EQ(panel->FindWindow(id + 2), panel->UnitChoice());
    EXPECT_EQ(Field()->GetValue(), U("20°C"));
    EXPECT_TRUE(Field()->IsEnabled());

    TypeEnter("25");
    EXPECT_EQ(panel->Value(), 55);
    EXPECT_EQ(Field()->GetValue(), U("25°C"));
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 41 55 1 1"}));
    EXPECT_EQ(FirstInputDelay(), 55);
    EXPECT_EQ(raised, (std::vector<const wxEventTypeTag<wxCommandEvent>*>{Own()}));

    // Letters: the value stays, the field is refilled, the event still goes.
    Writes().clear();
    TypeEnter("hot");
    EXPECT_EQ(Field()->GetValue(), U("25°C"));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(raised.size(), 2u);

    // Left unchanged: reformatted, nothing sent, no event.
    Field()->ChangeValue("junk");
    Leave();
    EXPECT_EQ(Field()->GetValue(), U("25°C"));
    EXPECT_EQ(raised.size(), 2u);

    // 100°C would be raw 130; the limit is 90, which is 60°C.
    TypeEnter("100");
    EXPECT_EQ(panel->Value(), 90);
    Writes().clear();
    SpinUp();   // at the top: sent again
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 41 90 1 1"}));
    // The four are 25, "hot", 100 and the spin; losing the focus added none.
    EXPECT_EQ(raised.size(), 4u);
}

TEST_P(EnvironmentPanelTest, UnitWritesOnlyTheUnitAndAnUnknownUnitSelectsNothing) {
    // The half degree is rounded up to 21°C, raw 51.
    TypeEnter("20.5");
    Writes().clear();
    ChooseUnit(1);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 42 1 1 1"}));
    EXPECT_EQ(panel->Value(), 51);
    // Only the display is converted: 21 × 9 / 5 + 32 = 69.8.
    EXPECT_EQ(Field()->GetValue(), U("69.8°F"));
    EXPECT_EQ(raised.back(), Own());

    // Typed numbers are read in the shown unit: (68 - 32) × 5 / 9 = 20°C, raw 50.
    TypeEnter("68");
    EXPECT_EQ(panel->Value(), 50);

    // Two bits from the device, two entries: 3 shows no entry and is kept.
    Unit().value = 3;
    Writes().clear();
    // A new panel is needed because the unit was changed directly in the model.
    MakePanel();
    EXPECT_EQ(panel->UnitChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->Unit(), 3);
    EXPECT_TRUE(Writes().empty());
}

// The type number becomes the test's name, such as type64, and names must be unique, so list each
// type once.
INSTANTIATE_TEST_SUITE_P(Devices, EnvironmentPanelTest,
                         ::testing::Values(Device{64, EnvFamily::kProcessor, 10174},
                                           Device{65, EnvFamily::kProcessor, 10174},
                                           Device{70, EnvFamily::kAmplifier, 10514},
                                           Device{71, EnvFamily::kAmplifier, 10514}),
                         [](const ::testing::TestParamInfo<Device>& info) { return "type" + std::to_string(info.param.type); });

}  // namespace
