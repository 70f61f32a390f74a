// SPDX-License-Identifier: MIT
// The second floor of the start-up figure: the least a wx program does to show a frame, built
// with the program's flags and libraries.
#include <wx/frame.h>
#include "bench/first_idle.h"

class BareApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(1024, 768));
        frame->Show(true);
        SetTopWindow(frame);
        ReportFirstIdle(*this);
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
