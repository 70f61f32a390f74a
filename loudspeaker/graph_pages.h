// The response pages of the loudspeaker edit dialogs: "DEQ" and "PEQ" (a band graph above the
// band editors of the input's dynamic or static EQ) and the output pages (crossover, output
// EQ and trim under one graph). Satellite and subwoofer pages are thin names.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "loudspeaker/page_name.h"

class CDeviceNode;
class CVornDeviceData;
class COptions;
class DynamicEqPanel;
class EqGraphPanel;
class StaticEqPanel;
class XoverPanel;
class outputLevelLittleCtrlPanel;
class wxSizer;
class wxStaticText;

// What the pages share: the edit-panel colours, hidden captions and framed areas.
class LsGraphPage : public wxPanel {
public:
    void ApplyColours();
    CDeviceNode* GetNode() const { return m_node; }

protected:
    LsGraphPage() = default;
    bool CreatePage(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
                    const wxSize& size, long style);
    // A caption that names the section and is never shown.
    wxStaticText* HiddenCaption(const wxString& text);
    bool ForThisNode(int32_t nodeId) const;
    void OnPaint(wxPaintEvent& e);

    CDeviceNode* m_node = nullptr;
    CVornDeviceData* m_data = nullptr;
    std::vector<wxSizer*> m_framed;  // areas drawn with a frame
};

// "DEQ" (dynamic) and "PEQ" (static) of input 1.
class LsInputEqPage : public LsGraphPage {
public:
    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void RefreshMeters();
    void ApplyAccessRights(const COptions& options, int32_t access);

    EqGraphPanel* GetGraph() const { return m_graph; }
    DynamicEqPanel* GetDynamicPanel() const { return m_dynPanel; }
    StaticEqPanel* GetStaticPanel() const { return m_eqPanel; }

protected:
    LsInputEqPage(bool dynamic) : m_dynamic(dynamic) {}
    void Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnBandChanged(wxCommandEvent& e);

    bool m_dynamic;
    EqGraphPanel* m_graph = nullptr;
    DynamicEqPanel* m_dynPanel = nullptr;
    StaticEqPanel* m_eqPanel = nullptr;
};

ZENDAL_LS_PAGE_NAME(VornsatDyneqpanel, LsInputEqPage);
ZENDAL_LS_PAGE_NAME(VornsubDyneqpanel, LsInputEqPage);
ZENDAL_LS_PAGE_NAME(VornsatIneqpanel, LsInputEqPage);
ZENDAL_LS_PAGE_NAME(VornsubIneqpanel, LsInputEqPage);

// One output's crossover, static EQ and trim under the output's graph.
class LsOutputPage : public LsGraphPage {
public:
    static constexpr int kLevelStripId = 10460;

    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void ApplyAccessRights(const COptions& options, int32_t access);

    int OutputIndex() const { return m_output; }
    EqGraphPanel* GetGraph() const { return m_graph; }
    XoverPanel* GetXoverPanel() const { return m_xoverPanel; }
    StaticEqPanel* GetEqPanel() const { return m_eqPanel; }
    outputLevelLittleCtrlPanel* GetLevelStrip() const { return m_level; }

protected:
    // output 0 or 1; colour set 0 or 1; the graph with a simple border or none.
    LsOutputPage(int output, int colourSet, bool border) : m_output(output), m_colourSet(colourSet), m_border(border) {}
    void Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnParEqChanged(wxCommandEvent& e);
    void OnXovEqChanged(wxCommandEvent& e);
    void OnOutputLevelChanged(wxCommandEvent& e);

    int m_output, m_colourSet;
    bool m_border;
    EqGraphPanel* m_graph = nullptr;
    XoverPanel* m_xoverPanel = nullptr;
    StaticEqPanel* m_eqPanel = nullptr;
    outputLevelLittleCtrlPanel* m_level = nullptr;
};

ZENDAL_LS_PAGE_NAME(VornsubOutpanel, LsOutputPage);
ZENDAL_LS_PAGE_NAME(VornsatOutLowpanel, LsOutputPage);
ZENDAL_LS_PAGE_NAME(VornsatOutHighpanel, LsOutputPage);
