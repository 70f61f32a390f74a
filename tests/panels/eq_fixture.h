// SPDX-License-Identifier: MIT
// Equaliser and crossover panels on a virtual satellite (its template's blocks) and on
// hand-built processor blocks, with the keyword events they send up to the frame.
#pragma once
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include "maps/vorn_satellite.h"
#include "model/families/vorndata.h"
#include "panels/core/blockmenu.h"
#include "panels/eq_panels.h"
#include "panels/xover_panels.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels/panel_fixture.h"
#include "tests/panels_core/eq_rig.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"
#include "widgets/graphicplot.h"
#include "widgets/zwxcheckbox.h"

// A test drives a row through Choose, Check, Focus, Key or Plot, then compares the events
// collected in posted and the writes in vsatWrites() with what it expects.
class EqPanelTest : public PanelTest {
protected:
    struct Posted {
        int index;
        std::string keyword;
        // Lets a test compare whole lists of events, order included.
        bool operator==(const Posted& o) const { return index == o.index && keyword == o.keyword; }
    };

    FakeServices services;
    // Declared before vsat, which is given its address: members are destroyed in reverse order, so
    // the host outlives the node.
    nodefakes::FakeHost vsatHost;  // a virtual VORN-P02 at id 12, built from its template
    std::unique_ptr<CDeviceNode> vsat;
    std::vector<Posted> posted;

    void SetUp() override {
        // The base set-up comes first because the handlers below are bound to its frame.
        PanelTest::SetUp();
        vorn_satellite::RegisterNodeData();
        vsat = std::make_unique<CDeviceNode>(&vsatHost, true, 1, 12);
        vsat->CreateDeviceData();
        // The tags differ in type, so the loop holds them as plain wxEventType and each is wrapped
        // as a command event tag again for Bind.
        for (wxEventType t : {wxEventType(EVT_PAREQ_CHANGED), wxEventType(EVT_XOVEQ_CHANGED),
                              wxEventType(EVT_XOVEQ2_CHANGED)})
            frame->Bind(wxEventTypeTag<wxCommandEvent>(t), [this](wxCommandEvent& e) {
                posted.push_back({e.GetInt(), e.GetString().ToStdString()});
            });
    }
    void TearDown() override {
        // The base class tears down while the virtual node still exists; the node goes only
        // afterwards.
        PanelTest::TearDown();
        vsat.reset();
    }

    // Valid only after SetUp, and only while the node's data is a CVornDeviceData, as the cast
    // result is dereferenced directly.
    CVornDeviceData& Sat() { return *dynamic_cast<CVornDeviceData*>(vsat->GetData()); }
    std::vector<std::string>& vsatWrites() { return vsatHost.comm.log.calls; }

    // The fake send path's line for a write of `value` to parameter p of node `id`.
    static std::string W(int id, const CBaseData& p, int32_t value) {
        return rig::Write(id, p.vscp.page, p.vscp.reg, value, p.vscp.size);
    }
    // The frame (its sizer set) on screen, saved into the test-output folder.
    bool Snapshot(const wxString& name) {
        frame->Raise();
        // Without a paint in time no picture is taken and the result is false, so an old screen
        // content is not saved.
        if (!PumpUntilPainted(WithItsPanels(frame))) return false;
        // The grab works in screen coordinates, so the client area's origin is converted first.
        const wxRect r(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        return SaveTestPicture(GrabScreen(r), name);
    }

    // SetSelection sends no event by itself, so the one a user's choice would cause is built and
    // processed here. Check does the same for SetValue.
    static void Choose(wxWindow* row, int id, int selection) {
        auto* c = Child<zwxChoice>(row, id);
        c->SetSelection(selection);
        wxCommandEvent e(wxEVT_CHOICE, id);
        e.SetInt(selection);
        c->GetEventHandler()->ProcessEvent(e);
    }
    static void Check(wxWindow* row, int id, bool on) {
        auto* c = Child<zwxCheckBox>(row, id);
        c->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, id);
        e.SetInt(on);
        c->GetEventHandler()->ProcessEvent(e);
    }
    static void Focus(wxWindow* row, int id, bool gained) {
        wxFocusEvent e(gained ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, id);
        Child(row, id)->GetEventHandler()->ProcessEvent(e);
    }
    static void Key(wxWindow* row, int id, int code) {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        Child(row, id)->GetEventHandler()->ProcessEvent(e);
    }
    // The event goes to the row itself, as if a plot inside it had sent it, with the index,
    // keyword and value in the int, string and extra long.
    static void Plot(wxWindow* row, bool drag, int index, const wxString& keyword = wxString(), long value = 0) {
        wxCommandEvent e(drag ? zwxEVT_PLOT_DRAG : zwxEVT_PLOT_SELECT, 77);
        e.SetInt(index);
        e.SetString(keyword);
        e.SetExtraLong(value);
        row->GetEventHandler()->ProcessEvent(e);
    }
};
