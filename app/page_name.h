// SPDX-License-Identifier: MIT
// The thin name of an edit-dialog page over its shared implementation: the class system's
// default constructor and the page constructor over the family's device data.
#pragma once
#include <wx/panel.h>
#include "widgets/own_look.h"

class CDeviceNode;

// What a family's edit-dialog page keeps: the node and the device data it shows.
template <class Data>
class DevicePage : public OwnLook<wxPanel> {
protected:
    // The page's window ("panel") over the node and its data.
    bool CreateDevicePage(wxWindow* parent, CDeviceNode* node, Data* data, wxWindowID id, const wxPoint& pos,
                          const wxSize& size, long style) {
        m_node = node;
        m_data = data;
        return Create(parent, id, pos, size, style, "panel");
    }

    CDeviceNode* m_node = nullptr;
    Data* m_data = nullptr;
};

#define ZENDAL_PAGE_NAME(Name, Base, Data)                                                               \
    class Name : public Base {                                                                           \
    public:                                                                                              \
        Name();                                                                                          \
        Name(wxWindow* parent, CDeviceNode* node, Data* data, wxWindowID id = wxID_ANY,                  \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                 \
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);                                                \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                   \
    }

// Its definitions: the base constructed from the arguments after the data type, then built.
#define ZENDAL_PAGE_NAME_IMPL(Name, Base, Data, ...)                                                     \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                            \
    Name::Name() : Base(__VA_ARGS__) {}                                                                  \
    Name::Name(wxWindow* parent, CDeviceNode* node, Data* data, wxWindowID id, const wxPoint& pos,       \
               const wxSize& size, long style)                                                           \
        : Base(__VA_ARGS__) {                                                                            \
        Build(parent, node, data, id, pos, size, style);                                                 \
    }
