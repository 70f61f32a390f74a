// The "Global" page of the loudspeaker edit dialogs: the response of the whole unit, each
// output's crossover with, at factory level, what the user chooses to include.
#pragma once
#include <wx/panel.h>
#include "loudspeaker/page_name.h"
#include "panels/core/graphcore.h"

class CDeviceNode;
class CVornDeviceData;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class zwxGraphicPlot;

enum GlobalPlotId {
    kGlobalPlot = 30050,
    kGlobalRangeNarrow = 30051,
    kGlobalRangeWide = 30052,
    kGlobalIncludeInputEq = 30054,
    kGlobalIncludeOutputGains = 30055,
    kGlobalIncludeOutputEq = 30056,
};

class VornGlobalGraphicPlot : public wxPanel {
public:
    VornGlobalGraphicPlot() = default;
    VornGlobalGraphicPlot(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 600),
                          long style = 0);

    void ApplyOptions();
    void ComputeAllCurves();
    void SumAndPlotCurves();

    zwxGraphicPlot* GetPlot() const { return m_plot; }
    const std::vector<zwxPointList>& Totals() const { return m_totals; }

private:
    void CreateControls();
    void SetupAxes();
    bool Factory() const;
    void OnRange(wxCommandEvent& e);
    void OnInclude(wxCommandEvent& e);

    CDeviceNode* m_node = nullptr;
    CVornDeviceData* m_data = nullptr;
    int m_outputs = 1;
    bool m_wide = false;
    graphcore::GlobalFlags m_flags;
    graphcore::GlobalCurves m_curves;
    std::vector<zwxPointList> m_totals;
    zwxGraphicPlot* m_plot = nullptr;
    wxRadioButton* m_radios[2] = {};
    wxStaticText* m_legend[2] = {};
    wxCheckBox* m_boxes[3] = {};  // input EQ, output gains, output EQ

    wxDECLARE_DYNAMIC_CLASS(VornGlobalGraphicPlot);
};

class LsGlobalPage : public wxPanel {
public:
    void RefreshPlot();
    void ApplyColours();
    VornGlobalGraphicPlot* GetPlot() const { return m_plot; }

protected:
    explicit LsGlobalPage(long plotStyle) : m_plotStyle(plotStyle) {}
    void Build(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    long m_plotStyle;
    CDeviceNode* m_node = nullptr;
    CVornDeviceData* m_data = nullptr;
    VornGlobalGraphicPlot* m_plot = nullptr;
};

ZENDAL_LS_PAGE_NAME(VornsatGlobalpanel, LsGlobalPage);
ZENDAL_LS_PAGE_NAME(VornsubGlobalpanel, LsGlobalPage);
