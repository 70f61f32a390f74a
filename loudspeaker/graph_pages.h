// SPDX-License-Identifier: MIT
// The response pages of the loudspeaker edit dialogs: "DEQ" and "PEQ" (a band graph above the
// band editors of the input's dynamic or static EQ) and the output pages (crossover, output
// EQ and trim under one graph). Satellite and subwoofer pages are thin names.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "loudspeaker/page_name.h"
#include "panels/eq_graph_page.h"

class CVornDeviceData;
class XoverPanel;
class outputLevelLittleCtrlPanel;

// "DEQ" (dynamic) and "PEQ" (static) of input 1.
class LsInputEqPage : public InputEqGraphPage {
public:
    void RefreshMeters();

protected:
    LsInputEqPage(bool dynamic) : InputEqGraphPage(4, false), m_dynamic(dynamic) {}
    void Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    bool m_dynamic;
};

ZENDAL_LS_PAGE_NAME(VornsatDyneqpanel, LsInputEqPage);
ZENDAL_LS_PAGE_NAME(VornsubDyneqpanel, LsInputEqPage);
ZENDAL_LS_PAGE_NAME(VornsatIneqpanel, LsInputEqPage);
ZENDAL_LS_PAGE_NAME(VornsubIneqpanel, LsInputEqPage);

// One output's crossover, static EQ and trim under the output's graph.
class LsOutputPage : public EqGraphPage {
public:
    static constexpr int kLevelStripId = 10460;

    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void ApplyAccessRights(const COptions& options, int32_t access);

    XoverPanel* GetXoverPanel() const;
    StaticEqPanel* GetEqPanel() const { return m_eqPanel; }
    outputLevelLittleCtrlPanel* GetLevelStrip() const { return m_level; }

protected:
    // output 0 or 1; colour set 0 or 1; the graph with a simple border or none.
    LsOutputPage(int output, int colourSet, bool border)
        : EqGraphPage(4, false), m_output(output), m_colourSet(colourSet), m_border(border) {}
    void Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnParEqChanged(wxCommandEvent& e);
    void OnXovEqChanged(wxCommandEvent& e);
    void OnOutputLevelChanged(wxCommandEvent& e);

    int m_output, m_colourSet;
    bool m_border;
    CVornDeviceData* m_data = nullptr;
    outputLevelLittleCtrlPanel* m_level = nullptr;
};

ZENDAL_LS_PAGE_NAME(VornsubOutpanel, LsOutputPage);
ZENDAL_LS_PAGE_NAME(VornsatOutLowpanel, LsOutputPage);
ZENDAL_LS_PAGE_NAME(VornsatOutHighpanel, LsOutputPage);
