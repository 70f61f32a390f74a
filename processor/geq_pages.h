// SPDX-License-Identifier: MIT
// The "GEQ A" and "GEQ B" pages of the processor edit dialogs: the equaliser's graph over its
// editor. A change is copied to the inputs ganged with this one, and the dialog is told which
// input changed so that it refreshes that input's page.
#pragma once
#include <wx/panel.h>
#include "app/page_name.h"

class CDeviceNode;
class CTqDeviceData;
class COptions;
class GeqPanel;
class TqGeqGraphPanel;
class wxSizer;

class TqGeqPage : public DevicePage<CTqDeviceData> {
public:
    void RefreshAll();
    void ApplyColours();
    void ApplyAccessRights(const COptions& options, int accessLevel);

    int Input() const { return m_input; }
    GeqPanel* GetEditor() const { return m_editor; }
    TqGeqGraphPanel* GetGraph() const { return m_graph; }

protected:
    explicit TqGeqPage(const wxEventTypeTag<wxCommandEvent>& chained) : m_chained(chained) {}
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int input, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);

private:
    template <class Copy>
    void ToGanged(Copy copy);
    void OnGeqChanged(wxCommandEvent& e);
    void OnBandChanged(wxCommandEvent& e);
    void OnBandFocus(wxCommandEvent& e);
    void OnPaint(wxPaintEvent& e);

    const wxEventTypeTag<wxCommandEvent>& m_chained;
    int m_input = 0;
    TqGeqGraphPanel* m_graph = nullptr;
    GeqPanel* m_editor = nullptr;
    wxSizer* m_editorBox = nullptr;
};

#define ZENDAL_TQ_GEQ_PAGE(Name)                                                                           \
    class Name : public TqGeqPage {                                                                        \
    public:                                                                                                \
        Name();                                                                                            \
        Name(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, int input, wxWindowID id = wxID_ANY, \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                   \
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                     \
    }
ZENDAL_TQ_GEQ_PAGE(Tq51Geqpanel);
ZENDAL_TQ_GEQ_PAGE(Tq53Geqpanel);
#undef ZENDAL_TQ_GEQ_PAGE
