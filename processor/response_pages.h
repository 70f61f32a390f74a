// SPDX-License-Identifier: MIT
// The "Global" and "RTA" pages of the processor edit dialogs: the summed response of every
// output, hidden behind a notice while the current preset is protected, and the analyser.
#pragma once
#include <wx/panel.h>
#include "app/page_name.h"
#include "widgets/drawn_captions.h"
#include "widgets/own_look.h"

class CDeviceNode;
class CTqDeviceData;
class COptions;
class RTAPanel;
class TqGlobalGraphicPlot;

class TqGlobalPage : public DevicePage<CTqDeviceData> {
public:
    // Recomputes the plot, then shows it or the notice.
    void RefreshPlot();
    void RefreshNames();
    void ApplyColours();
    void UpdateVisibility(const COptions& options, int accessLevel);

    TqGlobalGraphicPlot* GetPlot() const { return m_plot; }
    // The drawn notice's cell, and its text.
    wxSizerItem* GetNotice() const { return m_notice; }
    wxString NoticeText() const { return m_noticeText.TextOf(m_notice); }

protected:
    TqGlobalPage() = default;
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    TqGlobalGraphicPlot* m_plot = nullptr;
    DrawnCaptions m_noticeText{this};
    wxSizerItem* m_notice = nullptr;
};

class TqRtaPage : public OwnLook<wxPanel> {
public:
    void RefreshMeters();
    void UpdateParameter(int, int, int, int);
    void UpdateAccess(const COptions& options, int accessLevel);
    void ApplyColours();

    RTAPanel* GetAnalyser() const { return m_rta; }

protected:
    TqRtaPage() = default;
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void OnPaint(wxPaintEvent& e);

    CTqDeviceData* m_data = nullptr;
    RTAPanel* m_rta = nullptr;
};

ZENDAL_PAGE_NAME(Tq51Globalpanel, TqGlobalPage, CTqDeviceData);
ZENDAL_PAGE_NAME(Tq53Globalpanel, TqGlobalPage, CTqDeviceData);
ZENDAL_PAGE_NAME(Tq51Rtapanel, TqRtaPage, CTqDeviceData);
ZENDAL_PAGE_NAME(Tq53Rtapanel, TqRtaPage, CTqDeviceData);
