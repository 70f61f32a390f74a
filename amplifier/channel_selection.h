// SPDX-License-Identifier: MIT
// The row (or column) of channel radio buttons on the amplifier's equaliser and Global pages,
// with each pair's state after it. It knows nothing of what a channel means on its page: it
// keeps an index 0-3 and announces a click with one EVT_KAB_CHANNEL_SELECTED.
#pragma once
#include <wx/event.h>
#include <wx/panel.h>
#include "widgets/own_look.h"

class CDeviceNode;
class CKabdspDeviceData;
class wxGridBagSizer;
class wxSizer;
class wxStaticText;
class zwxRadioButton;

wxDECLARE_EVENT(EVT_KAB_CHANNEL_SELECTED, wxCommandEvent);

class Kab77x0ChannelSelection : public OwnLook<wxPanel> {
public:
    enum { kCh1 = 10546, kCh2 = 10547, kCh3 = 10567, kCh4 = 10568 };

    Kab77x0ChannelSelection() = default;
    // vertical: one column; gangSide 0 the inputs' ganging, 1 the outputs'; twoChannel hides 3 and 4.
    Kab77x0ChannelSelection(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id,
                            bool vertical, int gangSide, bool twoChannel, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    int GetSelection() const { return m_selection; }
    // Posts nothing.
    void SetSelection(int index);
    void UpdateControls();

    zwxRadioButton* Radio(int channel) const { return m_radios[channel]; }
    wxStaticText* Caption(int channel) const { return m_captions[channel]; }
    wxStaticText* Status(int pair) const { return m_status[pair]; }

private:
    void CreateControls();
    void NameRadio(int channel);
    void OnRadio(wxCommandEvent& e);

    CKabdspDeviceData* m_data = nullptr;
    bool m_vertical = false;
    int m_side = 1;
    bool m_twoChannel = false;
    int m_selection = 0;
    wxGridBagSizer* m_grid = nullptr;
    wxSizer* m_boxes[4] = {};
    zwxRadioButton* m_radios[4] = {};
    wxStaticText* m_captions[4] = {};
    wxStaticText* m_status[2] = {};

    wxDECLARE_DYNAMIC_CLASS(Kab77x0ChannelSelection);
};
