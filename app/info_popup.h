// SPDX-License-Identifier: MIT
// The main facts of one device in a small borderless window that closes as soon as the user
// clicks elsewhere. Its texts are taken once, when it is built.
#pragma once
#include <wx/popupwin.h>
#include <wx/weakref.h>

class CDeviceNode;
class wxStaticText;

class InfoTransientPopup : public wxPopupTransientWindow {
public:
    static constexpr int kWindowId = 10044;
    static constexpr int kRows = 7;

    InfoTransientPopup() = default;
    // Only the parent and the node are used; the popup sizes itself to its texts and centres.
    InfoTransientPopup(wxWindow* parent, CDeviceNode* node, wxWindowID id = kWindowId,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(200, 200),
                       long style = wxBORDER_NONE);

    // Shown with the keyboard's focus inside, so that Escape closes it as it closes a dialog.
    void Popup(wxWindow* focus = nullptr) override;
    void UpdateTexts();
    wxString GetValue(int row) const;
    // Each row's label and value, `between` between the rows.
    wxString Facts(const wxString& between) const;

private:
    void CreateControls();

    CDeviceNode* m_node = nullptr;
    wxWindow* m_panel = nullptr;
    wxStaticText* m_values[kRows] = {};
    // Where the keys were when it showed: a popup is no window the manager gives the focus back to.
    wxWeakRef<wxWindow> m_returnTo;

    wxDECLARE_DYNAMIC_CLASS(InfoTransientPopup);
};
