// SPDX-License-Identifier: MIT
// The "Setup" page of the loudspeaker edit dialogs: the picture of the unit's signal chain with
// its model name above the device properties. Satellite and subwoofer differ only in the
// picture and in the event their page raises.
#pragma once
#include <vector>
#include <wx/panel.h>
#include "widgets/own_look.h"

class CDeviceNode;
class CVornDeviceData;
class Vorngeneralpropertiespanel;
class wxBoxSizer;
class wxStaticBitmap;
class wxStaticText;

wxDECLARE_EVENT(EVT_VORNSAT_LAYOUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_VORNSUB_LAYOUT_CHANGED, wxCommandEvent);

// What tells the two pictures apart: the picture, where it sits, and the channel labels.
struct SignalPathTraits {
    bool satellite;
    wxPoint picturePos;
    struct Label {
        const char* text;
        wxPoint pos;
    };
    std::vector<Label> labels;
};

// The fixed picture of the signal chain; the model name is the only thing it refreshes. It takes
// no key: no Tab stop.
class VornGraphLayoutPanel : public ShownOnlyLook<wxPanel> {
public:
    static constexpr int kModelNameX = 65, kModelNameY = 186;

    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);

    wxStaticBitmap* Picture() const { return m_picture; }
    wxStaticText* ModelName() const { return m_modelName; }
    const std::vector<wxStaticText*>& ChannelLabels() const { return m_labels; }

protected:
    VornGraphLayoutPanel() = default;
    void Build(const SignalPathTraits& traits, wxWindow* parent, wxWindowID id, CDeviceNode* node,
               CVornDeviceData* data, int access, const wxPoint& pos, const wxSize& size, long style);

private:
    void CreateControls(const SignalPathTraits& traits);
    void OnPaint(wxPaintEvent& event);

    CDeviceNode* m_node = nullptr;
    CVornDeviceData* m_data = nullptr;
    int m_access = 0;
    wxStaticBitmap* m_picture = nullptr;
    wxStaticText* m_modelName = nullptr;
    std::vector<wxStaticText*> m_labels;
};

#define ZENDAL_LS_PICTURE_PANEL(Name)                                                                    \
    class Name : public VornGraphLayoutPanel {                                                           \
    public:                                                                                              \
        Name() = default;                                                                                \
        Name(wxWindow* parent, wxWindowID id, CDeviceNode* node, CVornDeviceData* data, int access,      \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                 \
             long style = wxTAB_TRAVERSAL | wxBORDER_NONE);                                              \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                   \
    }
ZENDAL_LS_PICTURE_PANEL(VornsatGraphLayoutPanel);
ZENDAL_LS_PICTURE_PANEL(VornsubGraphLayoutPanel);
#undef ZENDAL_LS_PICTURE_PANEL

// The page: the picture under "DSP Signal Processing Path", the properties under "Device
// Properties"; it routes refreshes and firmware reports down and property changes up.
class LsLayoutPage : public OwnLook<wxPanel> {
public:
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg);
    void OnFirmwareProgress();
    void OnFirmwareResult(int result);
    void ApplyColours();

    VornGraphLayoutPanel* GetPicture() const { return m_picture; }
    Vorngeneralpropertiespanel* GetProperties() const { return m_properties; }

protected:
    LsLayoutPage() = default;
    void Build(bool satellite, wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);

private:
    void CreateControls(bool satellite);
    void OnPropertiesChanged(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    CDeviceNode* m_node = nullptr;
    CVornDeviceData* m_data = nullptr;
    wxEventType m_changed = wxEVT_NULL;
    wxBoxSizer* m_pathArea = nullptr;
    VornGraphLayoutPanel* m_picture = nullptr;
    Vorngeneralpropertiespanel* m_properties = nullptr;
};

#define ZENDAL_LS_LAYOUT_PAGE(Name)                                                                      \
    class Name : public LsLayoutPage {                                                                   \
    public:                                                                                              \
        Name() = default;                                                                                \
        Name(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id = wxID_ANY,       \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                 \
             long style = wxTAB_TRAVERSAL | wxBORDER_NONE);                                              \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                   \
    }
ZENDAL_LS_LAYOUT_PAGE(Vornsatlayoutpanel);
ZENDAL_LS_LAYOUT_PAGE(Vornsublayoutpanel);
#undef ZENDAL_LS_LAYOUT_PAGE
