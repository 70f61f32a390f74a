// SPDX-License-Identifier: MIT
// A shown frame holding block panels over hand-built blocks, with the recording environment,
// the fake send path and the change events the panels send up to the frame.
#pragma once
#include "tests/support/field_events.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include "panels/delay_panels.h"
#include "panels/level_panels.h"
#include "tests/panels_core/processor_rig.h"
#include "tests/support/fake_panel_env.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"

class PanelTest : public ::testing::Test {
protected:
    struct Sent {
        wxEventType type;
        int channel;
        bool operator==(const Sent& o) const { return type == o.type && channel == o.channel; }
    };

    FakePanelEnv env;
    rig::Processor tq;              // a processor of type 64 at id 7
    nodefakes::FakeHost satHost;    // a satellite loudspeaker of type 1 at id 9
    CDeviceNode satellite{&satHost, false, 1, 9};
    wxFrame* frame = nullptr;
    std::vector<Sent> events;

    void SetUp() override {
        satellite.SetConnected(true);
        frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), wxSize(900, 700));
        for (wxEventType t : {wxEventType(EVT_DELAY_SMALL_CHANGED), wxEventType(EVT_DELAY_CHANGED),
                              wxEventType(EVT_INPUT_LEVEL_SMALL_CHANGED), wxEventType(EVT_INPUT_LEVEL_CHANGED),
                              wxEventType(EVT_OUTPUT_LEVEL_CHANGED), wxEventType(EVT_OUTPUT_LEVEL_LITTLE_CHANGED)})
            frame->Bind(wxEventTypeTag<wxCommandEvent>(t), [this, t](wxCommandEvent& e) { events.push_back({t, e.GetInt()}); });
        frame->Show();
        Pump();
    }
    void TearDown() override {
        frame->Destroy();
        Pump();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }

    std::vector<std::string>& satWrites() { return satHost.comm.log.calls; }

    template <class T = wxWindow>
    static T* Child(wxWindow* panel, int id) {
        T* w = dynamic_cast<T*>(panel->FindWindow(id));
        EXPECT_NE(w, nullptr) << "no control " << id;
        return w;
    }
    // Typing replaces the text as the user would; Enter and focus loss as wx sends them.
    static void Type(wxWindow* panel, int id, const wxString& text) { SetFieldText(Child(panel, id), text); }
    static void Enter(wxWindow* panel, int id) {
        wxCommandEvent e(wxEVT_TEXT_ENTER, id);
        Child(panel, id)->GetEventHandler()->ProcessEvent(e);
    }
    static void TypeEnter(wxWindow* panel, int id, const wxString& text) {
        Type(panel, id, text);
        Enter(panel, id);
    }
    static void LeaveField(wxWindow* panel, int id) {
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        Child(panel, id)->GetEventHandler()->ProcessEvent(e);
    }
    static void Spin(wxWindow* panel, int id, bool up) { StepArrows(panel, id, up); }
    static void Click(wxWindow* panel, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        panel->GetEventHandler()->ProcessEvent(e);
    }
    static wxString Text(wxWindow* panel, int id) { return FieldText(Child(panel, id)); }

    // The controls among `ids` that look unconfirmed while `param`'s register has a write on its
    // way to `node`, as the edit dialog has the panel show it; once the write ended none may.
    static std::vector<int> UnconfirmedWhileWritten(BlockPanel* panel, CDeviceNode& node, const CBaseData& param,
                                                    const std::vector<int>& ids) {
        const int high = param.vscp.page >> 8, low = param.vscp.page & 0xFF, reg = param.vscp.reg;
        auto shown = [&] {
            panel->ShowPendingWrites();
            std::vector<int> striped;
            for (int id : ids) {
                wxWindow* w = Child(panel, id);
                if (auto* f = dynamic_cast<zwxValueField*>(w); f && f->IsUnconfirmed()) striped.push_back(id);
                if (auto* k = dynamic_cast<zwxCheckButton*>(w); k && k->IsUnconfirmed()) striped.push_back(id);
            }
            return striped;
        };
        node.BeginRegisterWrite(high, low, reg);
        const std::vector<int> striped = shown();
        node.EndRegisterWrite(high, low, reg);
        EXPECT_EQ(shown(), std::vector<int>{}) << "after the write to register " << reg << " ended";
        return striped;
    }
};
