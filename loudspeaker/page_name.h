// The thin name of an edit-dialog page over its shared implementation: the class system's
// default constructor and the page constructor.
#pragma once
#include <wx/panel.h>

class CDeviceNode;
class CVornDeviceData;

#define ZENDAL_LS_PAGE_NAME(Name, Base)                                                                  \
    class Name : public Base {                                                                           \
    public:                                                                                              \
        Name();                                                                                          \
        Name(wxWindow* parent, CDeviceNode* node, CVornDeviceData* data, wxWindowID id = wxID_ANY,       \
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,                 \
             long style = wxTAB_TRAVERSAL | wxNO_BORDER);                                                \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                   \
    }
