// SPDX-License-Identifier: MIT
// The ganging grid: one ganging block of a processor as an n x n grid of check boxes, box
// (i, j) ticked when channel i is ganged with channel j. It writes only into the block it was
// given and tells its host after every click with EVT_GANGING_CHANGED.
#pragma once
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>
#include "presets/core/ganging_core.h"
#include "widgets/own_look.h"

class CDeviceNode;
class CGanging;
class COptions;
class wxCheckBox;

// Carries the panel's window id, with the panel as its object; travels up to the host.
wxDECLARE_EVENT(EVT_GANGING_CHANGED, wxCommandEvent);

class EditGangingPanel : public OwnLook<wxPanel> {
public:
    // n: channels 1..8; the block and the node are not owned.
    EditGangingPanel(wxWindow* parent, wxWindowID id, int n, CGanging* ganging, CDeviceNode* node, int accessLevel,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL);

    // After the host replaced the block's contents.
    void UpdatePanel();
    // Restricted while the reference's links are editable (its mode is 1).
    void SetReferenceGanging(const CGanging* reference);
    void SetRestricted(bool restricted);
    void ApplyAccess(const COptions& options, int accessLevel);

    // What a click on box (row, column) does.
    void OnCheck(int row, int column, bool ticked);

    int GetChannelCount() const { return m_n; }
    wxCheckBox* GetBox(int row, int column) const { return m_boxes[size_t(row) * m_n + column]; }

private:
    void CreateControls();
    void UpdateCheckBoxes();
    void NotifyChanged();

    int m_n;
    CGanging* m_ganging;
    int m_access;
    const CGanging* m_reference = nullptr;
    bool m_restricted = false;
    std::vector<wxCheckBox*> m_boxes;
    std::vector<gangcore::Box> m_state;
};
