// SPDX-License-Identifier: MIT
// The "Setup" page of the processor edit dialogs: the signal-path picture over the general
// properties, the routing box and the channel names. The page holds no value: it passes the
// dialog's refreshes down, turns a name, group or routing change into one event of its own and
// relays the firmware run to the properties block. One class; the twins differ by a traits row.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "app/page_name.h"

class CTqDeviceData;
class ChannelNamesPanel;
class TqGeneralPropertiesPanel;
class TqRoutingPanel;
class TqSignalPath;

struct TqLayoutTraits {
    int type;
    TqSignalPath* (*picture)(wxWindow* parent, CDeviceNode* node);
    TqRoutingPanel* (*routing)(wxWindow* parent, CDeviceNode* node);
    const wxEventTypeTag<wxCommandEvent>* routingChanged;
    const wxEventTypeTag<wxCommandEvent>* changed;  // the page's own
};

class TqLayoutPage : public DevicePage<CTqDeviceData> {
public:
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void OnFirmwareProgress();
    void OnFirmwareResult(int result);
    void ApplyColours();

    TqSignalPath* GetPicture() const { return m_picture; }
    TqGeneralPropertiesPanel* GetProperties() const { return m_properties; }
    TqRoutingPanel* GetRouting() const { return m_routing; }
    ChannelNamesPanel* GetNames() const { return m_names; }
    // The names of the page's two sections, in page order.
    const std::vector<wxString>& SectionNames() const { return m_sectionNames; }

protected:
    explicit TqLayoutPage(const TqLayoutTraits& traits) : m_traits(traits) {}
    void Build(wxWindow* parent, CDeviceNode* node, CTqDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);

private:
    void CreateControls();
    void OnChildChanged(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    const TqLayoutTraits& m_traits;
    TqSignalPath* m_picture = nullptr;
    TqGeneralPropertiesPanel* m_properties = nullptr;
    TqRoutingPanel* m_routing = nullptr;
    ChannelNamesPanel* m_names = nullptr;
    std::vector<wxString> m_sectionNames;
};

ZENDAL_PAGE_NAME(Tq51Layoutpanel, TqLayoutPage, CTqDeviceData);
ZENDAL_PAGE_NAME(Tq53Layoutpanel, TqLayoutPage, CTqDeviceData);
