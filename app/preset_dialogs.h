// SPDX-License-Identifier: MIT
// Small dialogs of the preset tools: the protection of one preset and a new preset name.
// Each changes only its member, which the caller sets before and reads after an OK.
#pragma once
#include <utility>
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

// The protection dialogs by class name: a window id and two levels of their own, the rest shared.
template <int Id>
class ProtectionChoiceDialog : public PresetProtectionDialog {
public:
    enum { kWindowId = Id };
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Change Preset Protection Level",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
        return PresetProtectionDialog::Create(parent, id, title, pos, size, style);
    }

protected:
    ProtectionChoiceDialog(const wxString& lowItem, const wxString& highItem)
        : PresetProtectionDialog(lowItem, highItem) {}
};

// Full edit (0) or protected (1); zaccess::ProtectionChoiceOf maps a preset type to it.
class PresetChangeProtection : public ProtectionChoiceDialog<10358> {
public:
    PresetChangeProtection() : ProtectionChoiceDialog("&Full Edit", "&Protected") {}
    // The arguments of Create.
    template <class... Args>
    explicit PresetChangeProtection(wxWindow* parent, Args&&... args) : PresetChangeProtection() {
        Create(parent, std::forward<Args>(args)...);
    }

    wxDECLARE_DYNAMIC_CLASS(PresetChangeProtection);
};

// User (0) or factory (1) for a library entry; zaccess::FactoryChoiceOf maps a preset type to it.
class PresetChangeOEMProtection : public ProtectionChoiceDialog<10389> {
public:
    PresetChangeOEMProtection() : ProtectionChoiceDialog("&User", "&Factory") {}
    // The arguments of Create.
    template <class... Args>
    explicit PresetChangeOEMProtection(wxWindow* parent, Args&&... args) : PresetChangeOEMProtection() {
        Create(parent, std::forward<Args>(args)...);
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
