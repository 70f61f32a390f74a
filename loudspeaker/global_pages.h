// SPDX-License-Identifier: MIT
// The "Global" page of the loudspeaker edit dialogs: the response of the whole unit, each
// output's crossover with, at factory level, what the user chooses to include.
#pragma once
#include <wx/panel.h>
#include "loudspeaker/page_name.h"
#include "panels/global_plot.h"

class CDeviceNode;
class CVornDeviceData;

class LsGlobalPage : public DevicePage<CVornDeviceData> {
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
    VornGlobalGraphicPlot* m_plot = nullptr;
};

ZENDAL_LS_PAGE_NAME(VornsatGlobalpanel, LsGlobalPage);
ZENDAL_LS_PAGE_NAME(VornsubGlobalpanel, LsGlobalPage);
