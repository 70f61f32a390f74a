// SPDX-License-Identifier: MIT
// Three small windows that warn about the device network: a device went away while devices are
// edited together, a device answered with a firmware release this program does not support,
// and the scan found more than one device. Each is built once; closing it only hides it, and
// the next occasion finds it by its id and shows it again.
#pragma once
#include <wx/dialog.h>

class CSettings;
class wxCheckBox;
class wxStaticBoxSizer;

// The look the three share: a group box holding the text, and a "&Close" button.
class CommWarningDialog : public wxDialog {
public:
    static constexpr long kStyle =
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP | wxTAB_TRAVERSAL;

protected:
    bool CreateWarning(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& boxLabel, const wxString& text, int wrap);
    // Adds what comes between the text and the button row and returns the widest one's width;
    // the text is centred without extras and stretched with them.
    virtual bool HasExtras() const { return false; }
    virtual int AddExtras(wxWindow* boxWindow, wxStaticBoxSizer* box) {
        (void)boxWindow;
        (void)box;
        return 0;
    }

private:
    void OnCloseButton(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
};

class EditCloseWarningDialog : public CommWarningDialog {
public:
    static constexpr int kWindowId = 10417;
    EditCloseWarningDialog() = default;
    EditCloseWarningDialog(wxWindow* parent, wxWindowID id = kWindowId, const wxString& caption = "WARNING!",
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = kStyle);
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxString& caption = "WARNING!",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);

    wxDECLARE_DYNAMIC_CLASS(EditCloseWarningDialog);
};

class ErrorFwrWarningDialog : public CommWarningDialog {
public:
    static constexpr int kWindowId = 10429;
    static const char* const kText;
    ErrorFwrWarningDialog() = default;
    ErrorFwrWarningDialog(wxWindow* parent, wxWindowID id = kWindowId, const wxString& caption = "WARNING!",
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = kStyle);
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxString& caption = "WARNING!",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);

    wxDECLARE_DYNAMIC_CLASS(ErrorFwrWarningDialog);
};

// Its check box keeps the settings' device-count warning flag (1: warn).
class LineArrayWarningDialog : public CommWarningDialog {
public:
    static constexpr int kWindowId = 10416;
    static constexpr int kCheckId = 10459;
    LineArrayWarningDialog() = default;
    LineArrayWarningDialog(wxWindow* parent, CSettings* settings, wxWindowID id = kWindowId,
                           const wxString& caption = "WARNING!", const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300), long style = kStyle);
    bool Create(wxWindow* parent, CSettings* settings, wxWindowID id = kWindowId, const wxString& caption = "WARNING!",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = kStyle);

    wxCheckBox* GetCheck() const { return m_check; }
    void OnCheck(wxCommandEvent& event);

protected:
    bool HasExtras() const override { return true; }
    int AddExtras(wxWindow* boxWindow, wxStaticBoxSizer* box) override;

private:
    CSettings* m_settings = nullptr;
    wxCheckBox* m_check = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LineArrayWarningDialog);
};
