// Small dialogs of the preset tools: the protection of one preset and a new preset name.
// Each changes only its member, which the caller sets before and reads after an OK.
#pragma once
#include <wx/dialog.h>
#include <wx/string.h>

class wxRadioBox;
class wxTextCtrl;

// "Change the protection level for the selected preset:" with a radio box of two levels.
class PresetProtectionDialog : public wxDialog {
public:
    enum { ID_LEVEL = 10361 };
    // 0 the lower level, 1 the higher.
    int choice = 0;

    PresetProtectionDialog(wxWindow* parent, wxWindowID id, const wxString& lowItem, const wxString& highItem,
                           const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    wxRadioBox* Levels() const { return m_levels; }

protected:
    // No window yet: Create makes it.
    PresetProtectionDialog(const wxString& lowItem, const wxString& highItem) : m_low(lowItem), m_high(highItem) {}

private:
    void CreateControls();
    wxString m_low, m_high;
    wxRadioBox* m_levels = nullptr;
};

// Full edit (0) or protected (1); zaccess::ProtectionChoiceOf maps a preset type to it.
class PresetChangeProtection : public PresetProtectionDialog {
public:
    enum { kWindowId = 10358 };
    PresetChangeProtection() : PresetProtectionDialog("&Full Edit", "&Protected") {}
    explicit PresetChangeProtection(wxWindow* parent, wxWindowID id = kWindowId,
                                    const wxString& title = "Change Preset Protection Level",
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
        : PresetChangeProtection() {
        Create(parent, id, title, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Change Preset Protection Level",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
        return PresetProtectionDialog::Create(parent, id, title, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(PresetChangeProtection);
};

// User (0) or factory (1) for a library entry; zaccess::FactoryChoiceOf maps a preset type to it.
class PresetChangeOEMProtection : public PresetProtectionDialog {
public:
    enum { kWindowId = 10389 };
    PresetChangeOEMProtection() : PresetProtectionDialog("&User", "&Factory") {}
    explicit PresetChangeOEMProtection(wxWindow* parent, wxWindowID id = kWindowId,
                                       const wxString& title = "Change Preset Protection Level",
                                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                       long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
        : PresetChangeOEMProtection() {
        Create(parent, id, title, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Change Preset Protection Level",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
        return PresetProtectionDialog::Create(parent, id, title, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(PresetChangeOEMProtection);
};

class PresetNewName : public wxDialog {
public:
    enum { kWindowId = 10357, ID_NAME = 10357 };
    static constexpr int kMaxChars = 12;
    wxString name;

    // No window yet: Create makes it.
    PresetNewName() = default;
    explicit PresetNewName(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Change Preset Name",
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Change Preset Name",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxTextCtrl* Field() const { return m_field; }

private:
    void CreateControls();
    wxTextCtrl* m_field = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PresetNewName);
};
