// SPDX-License-Identifier: MIT
// Loudspeaker response pages in a host dialog, on a virtual satellite (type 1 at id 12) and a
// virtual subwoofer (type 8 at id 14) built from their templates; the writes of the fake send
// path and the change events that leave a page.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include "maps/vorn_satellite.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/level_panels.h"
#include "panels/xover_panels.h"
#include "tests/model/node/nodefakes.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels/plot_event.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"
#include "widgets/graphicplot.h"

class LsPageTest : public ::testing::Test {
protected:
    struct Left {
        wxEventType type;
        int index;
        std::string text;
        bool operator==(const Left& o) const { return type == o.type && index == o.index && text == o.text; }
    };

    FakePanelEnv env;
    FakeServices services;
    nodefakes::FakeHost satHost, subHost;
    std::unique_ptr<CDeviceNode> sat, sub;
    wxDialog* host = nullptr;
    std::vector<Left> left;  // change events that reached the host

    void SetUp() override {
        vorn_satellite::RegisterNodeData();
        sat = std::make_unique<CDeviceNode>(&satHost, true, 1, 12);
        sat->CreateDeviceData();
        sub = std::make_unique<CDeviceNode>(&subHost, true, 8, 14);
        sub->CreateDeviceData();
        host = new wxDialog(nullptr, wxID_ANY, "edit", wxPoint(0, 0), wxSize(960, 800));
        for (wxEventType t : {wxEventType(EVT_PAREQ_CHANGED), wxEventType(EVT_XOVEQ_CHANGED),
                              wxEventType(EVT_DYNEQ_CHANGED), wxEventType(EVT_OUTPUT_LEVEL_LITTLE_CHANGED)})
            host->Bind(wxEventTypeTag<wxCommandEvent>(t), [this, t](wxCommandEvent& e) {
                left.push_back({t, e.GetInt(), e.GetString().ToStdString()});
            });
    }
    void TearDown() override {
        host->Destroy();
        Pump();
        sat.reset();
        sub.reset();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }
    CVornDeviceData& Sat() { return *dynamic_cast<CVornDeviceData*>(sat->GetData()); }
    CVornDeviceData& Sub() { return *dynamic_cast<CVornDeviceData*>(sub->GetData()); }
    std::vector<std::string>& satWrites() { return satHost.comm.log.calls; }

    static std::string W(int id, const CBaseData& p, int32_t value) {
        return nodefakes::Fmt("WriteParameter %d %d %d %d %d 1", id, p.vscp.page, p.vscp.reg, value, p.vscp.size);
    }
    // What the inner plot sends up when the mouse selects or drags a handle.
    static void PlotEvent(EqGraphPanel* graph, bool drag, int index, const wxString& keyword = wxString(),
                          long value = 0) {
        SendPlotEvent(graph, drag, index, keyword, value);
    }
    static zwxPlotCore& Core(EqGraphPanel* graph) { return PlotCoreOf(graph); }

    // Realistic settings: a voiced satellite (low shelf, presence dip, air lift) and its
    // two-way split at 1.6 kHz; the subwoofer low-passed at 100 Hz with a 35 Hz high-pass.
    static void SetBand(CParEq& b, int type, int freqStep, int gainStep, int width = 40) {
        b.type.value = type;
        b.frequency.value = freqStep;
        b.gain.value = gainStep;
        b.bandwidth.value = width;
        b.flat.value = 0;
    }
    static void Voice(CVornDeviceData& d, bool satellite) {
        CStaticEq& in = d.inputs[0].staticEq;
        SetBand(in.bands[0], 2, Step(80), 96);
        SetBand(in.bands[1], 0, Step(350), 61);
        SetBand(in.bands[2], 0, Step(2500), 66, 30);
        SetBand(in.bands[3], 0, Step(6000), 84);
        SetBand(in.bands[4], 5, Step(12000), 91);
        for (int k = 0; k < 2; ++k) {
            CStaticEq& out = d.outputs[k].staticEq;
            SetBand(out.bands[0], 0, Step(k ? 3000 : 180), k ? 68 : 86);
            SetBand(out.bands[1], 0, Step(k ? 9000 : 700), k ? 84 : 66, 30);
        }
        CDynamicEq& dyn = d.inputs[0].dynEq;
        const int freqs[3] = {Step(90), Step(1200), Step(8000)};
        for (int b = 0; b < 3; ++b) {
            dyn.bands[b].type.value = b == 0 ? 1 : b == 2 ? 2 : 0;
            dyn.bands[b].frequency.value = freqs[b];
            dyn.bands[b].gain.value = b == 1 ? 56 : 101;
            dyn.bands[b].bypass.value = 1;
        }
        // Crossover: type 1-12 low-pass, 13-24 high-pass.
        if (satellite) {
            d.outputs[0].xover.cells[0].type.value = 16;
            d.outputs[0].xover.cells[0].frequency.value = Step(60);
            d.outputs[0].xover.cells[1].type.value = 4;
            d.outputs[0].xover.cells[1].frequency.value = Step(1600);
            d.outputs[1].xover.cells[0].type.value = 16;
            d.outputs[1].xover.cells[0].frequency.value = Step(1600);
            d.outputs[1].xover.cells[1].type.value = 0;
        } else {
            d.outputs[0].xover.cells[0].type.value = 16;
            d.outputs[0].xover.cells[0].frequency.value = Step(35);
            d.outputs[0].xover.cells[1].type.value = 4;
            d.outputs[0].xover.cells[1].frequency.value = Step(100);
        }
    }
    // The register step of a frequency in Hz.
    static int Step(double hz) { return int(std::floor(20.0 * std::log2(hz / 15.625) + 0.5)); }
};

// Shows the page alone in the host, at least `minWidth` wide, and saves what the screen shows.
inline bool SavePagePicture(wxDialog* host, wxWindow* page, const wxString& name, int minWidth = 0) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    host->SetSizer(sizer);
    const wxSize best = page->GetBestSize();
    host->SetClientSize(wxSize(std::max(best.x, minWidth), best.y));
    host->Layout();
    host->Move(0, 0);
    host->Show();
    HideOtherTopWindows(host);
    PumpUntilPainted({host, page});
    const wxRect r(host->ClientToScreen(wxPoint(0, 0)), host->GetClientSize());
    return SaveTestPicture(GrabScreen(r), name);
}
