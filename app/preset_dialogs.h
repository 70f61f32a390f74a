// Two small dialogs of the preset tools: the protection of one preset and a new preset name.
// Each changes only its member, which the caller sets before and reads after an OK.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class wxRadioBox;
class wxTextCtrl;

class PresetChangeProtection : public wxDialog {
public:
    enum { kWindowId = 10358, ID_LEVEL = 10361 };
    // 0 full edit, 1 protected (zaccess::ProtectionChoiceOf maps a preset type to it).
    int choice = 0;

    PresetChangeProtection(wxWindow* parent, wxWindowID id = kWindowId,
                           const wxString& title = "Change Preset Protection Level",
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxRadioBox* Levels() const { return m_levels; }

private:
    void CreateControls();
    wxRadioBox* m_levels = nullptr;
};

class PresetNewName : public wxDialog {
public:
    enum { kWindowId = 10357, ID_NAME = 10357 };
    static constexpr int kMaxChars = 12;
    wxString name;

    PresetNewName(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Change Preset Name",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxTextCtrl* Field() const { return m_field; }

private:
    void CreateControls();
    wxTextCtrl* m_field = nullptr;
};
