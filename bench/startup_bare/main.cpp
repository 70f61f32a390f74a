// SPDX-License-Identifier: MIT
// The first floor of the start-up figure: a frame with a menu bar, a ten-button tool bar, a
// status bar and a tree control, built with the program's flags and libraries.
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include "bench/first_idle.h"

class BareApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(1024, 768));
        auto* bar = new wxMenuBar;
        for (const char* title : {"&File", "&Connection", "&Device", "&Window", "&Help"}) {
            auto* menu = new wxMenu;
            for (int i = 0; i < 6; ++i) menu->Append(wxID_ANY, wxString::Format("Item %d", i));
            bar->Append(menu, title);
        }
        frame->SetMenuBar(bar);
        wxToolBar* tools = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT);
        const wxArtID art[] = {wxART_NEW, wxART_FILE_OPEN, wxART_FILE_SAVE, wxART_PRINT, wxART_COPY,
                               wxART_PASTE, wxART_UNDO, wxART_REDO, wxART_FIND, wxART_HELP};
        for (int i = 0; i < 10; ++i)
            tools->AddTool(wxID_HIGHEST + i, wxString::Format("Tool %d", i), wxArtProvider::GetBitmap(art[i], wxART_TOOLBAR));
        tools->Realize();
        frame->CreateStatusBar(3);
        auto* tree = new wxTreeCtrl(frame, wxID_ANY);
        tree->AddRoot("Network");
        frame->Show(true);
        SetTopWindow(frame);
        ReportFirstIdle(*this);
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
