// SPDX-License-Identifier: MIT
// The "Channel Name" box of a device's Setup page: one field per channel, each taken over on
// Enter or when left after an edit. One box for every family; each gives its row table, where
// its names are stored, the event it raises and its title.
#pragma once
#include <vector>
#include "panels/blockpanel.h"
#include "panels/core/namecore.h"

class CBaseName;
class wxSizerItem;

struct ChannelNameTraits {
    const std::vector<panelcore::NameRow>* rows;
    CBaseName& (*name)(CDeviceNode& node, const panelcore::NameRow& row);
    const wxEventTypeTag<wxCommandEvent>* changed;
    const char* title;  // above the rows; null: none (the page captions the box)
    // The caption the page gives the box, without a title: read before each row's own ("Ch 1"
    // is on both sides of an amplifier's page).
    const char* pageCaption = nullptr;
};

class ChannelNamesPanel : public BlockPanel {
public:
    static constexpr int kNameChars = 12;

    ChannelNamesPanel(wxWindow* parent, wxWindowID id, CDeviceNode* node, int32_t access,
                      const ChannelNameTraits& traits, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(100, 100), long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    // Refreshes the fields the code names (256: all) when `what` is 1 or 256.
    void UpdateControls(int id, int code, int what, int reg);
    void ApplyAccessRights();

    wxTextCtrl* Field(int row) const { return m_fields[size_t(row)]; }
    // The cell of a row's drawn caption.
    wxSizerItem* Label(int row) const { return m_labels[size_t(row)]; }

private:
    void CreateControls();
    void Commit(int row);
    void OnPaint(wxPaintEvent& e);

    const ChannelNameTraits& m_traits;
    wxBoxSizer* m_column = nullptr;
    std::vector<wxTextCtrl*> m_fields;
    std::vector<wxSizerItem*> m_labels;
};
