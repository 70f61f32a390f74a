// The thin name of an edit-dialog page over its shared implementation: the class system's
// default constructor and the page constructor over the family's device data.
#pragma once
#include <wx/panel.h>

class CDeviceNode;

#define ZENDAL_PAGE_NAME(Name, Base, Data)                                                               \
    class Name : public Base {                                                                           \
    public:                                                                                              \
        Name();                                                                                          \
        Name(wxWindow* parent, CDeviceNode* node, Data* data, wxWindowID id = wxID_ANY,                  \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                 \
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);                                                \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                   \
    }
