// SPDX-License-Identifier: MIT
// The general properties block of processors and amplifiers in a host that stands in for their
// Setup pages until those exist: it hands the node's refreshes and the firmware transfer's
// progress and result to the block as the pages will.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include "amplifier/general_properties.h"
#include "maps/nodefactory_rows.h"
#include "model/node/devicenode.h"
#include "processor/general_properties.h"
#include "tests/model/node/nodefakes.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlist.h"

namespace props {

// The edit dialog's side, as the node sees it.
class PageHost : public nodefakes::FakeDialog {
public:
    GeneralPropertiesPanel* panel = nullptr;
    void UpdateParameter(int id, int a, int b, int c) override {
        if (panel) panel->UpdateParameter(id, a, b, c);
    }
    void OnFirmwareProgress() override {
        if (panel) panel->OnFirmwareProgress();
    }
    void OnFirmwareResult(int result) override {
        if (panel) panel->OnFirmwareResult(result);
    }
};

inline bool IsProcessor(int type) { return type == 64 || type == 65; }

// The block of the node's family: processors and amplifiers.
inline GeneralPropertiesPanel* MakePanel(wxWindow* parent, CDeviceNode& node, int access = 3) {
    if (IsProcessor(node.GetType())) return new TqGeneralPropertiesPanel(parent, 7801, &node, access);
    return new KabGeneralPropertiesPanel(parent, 7801, &node, access);
}

inline void Pump() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// A native field or one that draws itself.
template <class TextField>
void TypeEnter(TextField* t, const wxString& text) {
    t->SetValue(text);
    wxCommandEvent e(wxEVT_TEXT_ENTER, t->GetId());
    t->GetEventHandler()->ProcessEvent(e);
}
inline void Leave(wxWindow* w) {
    wxFocusEvent e(wxEVT_KILL_FOCUS, w->GetId());
    w->GetEventHandler()->ProcessEvent(e);
}
inline void Choose(zwxComboBox* box, int entry) {
    box->SetSelection(entry);
    wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
    e.SetInt(entry);
    box->GetEventHandler()->ProcessEvent(e);
}
inline void Click(zwxButton* b) {
    wxCommandEvent e(wxEVT_BUTTON, b->GetId());
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

}  // namespace props
