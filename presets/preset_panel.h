// SPDX-License-Identifier: MIT
// The preset bar of the edit dialogs and its two modeless dialogs: how the device is reached,
// its link and group, the current preset, Store and Recall, and the kind choice for developers.
// One implementation for every family; the family's traits record and event type set it apart.
#pragma once
#include <memory>
#include <vector>
#include <wx/dialog.h>
#include <wx/panel.h>
#include "presets/core/preset_core.h"
#include "widgets/own_look.h"
#include "widgets/zwxlist.h"

class CDeviceData;
class CDeviceNode;
class COptions;
class wxListBox;
class wxStaticText;
class wxTextCtrl;
class zwxCheckButton;
class RecallPresetDialog;
class StorePresetDialog;

wxDECLARE_EVENT(EVT_VORN_PRESET_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ_PRESET_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_PRESET_CHANGED, wxCommandEvent);

// What a recall window needs of whoever opened it: the preset bar of an edit dialog, or a
// device's control panel (RecallHostOfPanel).
class RecallHost {
public:
    virtual ~RecallHost() = default;
    virtual CDeviceNode& Node() = 0;
    virtual CDeviceData& Data() = 0;
    virtual presetcore::PresetBook& Book() = 0;
    virtual const presetcore::FamilyTraits& Traits() const = 0;
    virtual const COptions& Options() const = 0;
    // A recall was made in the window.
    virtual void OnRecalled() = 0;
    // The window goes away (closed, or destroyed by its parent).
    virtual void OnRecallClosed(RecallPresetDialog* dialog) = 0;
};

class PresetPanel : public OwnLook<wxPanel>, public RecallHost {
public:
    static constexpr long kStyle = wxTAB_TRAVERSAL | wxNO_BORDER | wxFULL_REPAINT_ON_RESIZE;
    enum { ID_STORE = 10800, ID_RECALL, ID_KIND };

    PresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                const presetcore::FamilyTraits& traits, wxEventType changedEvent, std::unique_ptr<presetcore::PresetBook> book,
                const wxPoint& pos, const wxSize& size, long style);
    ~PresetPanel() override;

    // Only the id is read; 256 stands for any device.
    void UpdatePanel(int id, int pageHigh = 256, int pageLow = 256, int reg = 256);
    void UpdatePresetName();
    void SetRecallDialogOpen(bool open);
    void SetStoreDialogOpen(bool open);
    void PostPresetChanged();
    void UpdateAccessRights(const COptions& options, int accessLevel);
    void SetPresetKind(int kind);
    void ApplyColours();

    // What the dialogs need of their page.
    CDeviceNode& Node() override { return m_node; }
    CDeviceData& Data() override { return m_data; }
    presetcore::PresetBook& Book() override { return *m_book; }
    const presetcore::FamilyTraits& Traits() const override { return m_traits; }
    const COptions& Options() const override;
    // The bar shows the new preset and tells its dialog.
    void OnRecalled() override;
    void OnRecallClosed(RecallPresetDialog*) override { SetRecallDialogOpen(false); }

    // For the windows' tests.
    wxStaticText* ConnectionLine() const { return m_connection; }
    wxStaticText* LinkLine() const { return m_link; }
    wxStaticText* PresetLine() const { return m_preset; }
    zwxCheckButton* StoreButton() const { return m_store; }
    zwxCheckButton* RecallButton() const { return m_recall; }
    zwxComboBox* KindChoice() const { return m_kind; }
    RecallPresetDialog* OpenRecallDialog() const { return m_recallDialog; }
    StorePresetDialog* OpenStoreDialog() const { return m_storeDialog; }
    // The Store and Recall buttons' commands.
    void OnStore(wxCommandEvent& event);
    void OnRecall(wxCommandEvent& event);

private:
    void CreateControls();
    void OnKind(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void CloseDialogs();

    CDeviceNode& m_node;
    CDeviceData& m_data;
    const presetcore::FamilyTraits& m_traits;
    wxEventType m_changedEvent;
    std::unique_ptr<presetcore::PresetBook> m_book;
    int m_accessLevel = 0;
    wxStaticText* m_connection = nullptr;
    wxStaticText* m_link = nullptr;
    wxStaticText* m_preset = nullptr;
    zwxCheckButton* m_store = nullptr;
    zwxCheckButton* m_recall = nullptr;
    zwxComboBox* m_kind = nullptr;
    bool m_recallOpen = false;
    bool m_storeOpen = false;
    RecallPresetDialog* m_recallDialog = nullptr;
    StorePresetDialog* m_storeDialog = nullptr;
};

class RecallPresetDialog : public wxDialog {
public:
    static constexpr long kStyle =
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP | wxTAB_TRAVERSAL;
    enum { ID_LIST = 10820, ID_RECALL };

    RecallPresetDialog(wxWindow* parent, RecallHost& host, wxWindowID id, const wxString& caption = "Recall Preset",
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = kStyle);
    explicit RecallPresetDialog(PresetPanel* page, wxWindowID id = wxID_ANY) : RecallPresetDialog(page, *page, id) {}
    ~RecallPresetDialog() override;

    void RefreshDialog();
    // The recall command on the selected row; the Recall button closes after a confirmed recall.
    void RecallSelected(bool closeAfter);
    // Closes and destroys the dialog; the page's button is released at once.
    void Dismiss();
    // The host goes away first: nothing is called back.
    void DetachPage() { m_host = nullptr; }

    wxStaticText* PresetLine() const { return m_current; }
    wxListBox* List() const { return m_list; }
    const std::vector<presetcore::Row>& Rows() const { return m_rows; }

private:
    void OnDoubleClick(wxCommandEvent& event);
    void OnRecallButton(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    int LockLevel() const;

    RecallHost* m_host;
    wxStaticText* m_current = nullptr;
    wxListBox* m_list = nullptr;
    std::vector<presetcore::Row> m_rows;
    int m_last = 0;
};

// The recall host of a control panel: every Recall press opens another window; a recall
// refreshes the node's control frame. Windows still open when the host goes are detached.
class RecallHostOfPanel : public RecallHost {
public:
    RecallHostOfPanel(CDeviceNode& node, const presetcore::FamilyTraits& traits,
                      std::unique_ptr<presetcore::PresetBook> book);
    ~RecallHostOfPanel() override;

    // Opens and shows a new recall window, parented to the panel.
    RecallPresetDialog* Open(wxWindow* panel, wxWindowID id);
    const std::vector<RecallPresetDialog*>& OpenWindows() const { return m_open; }

    CDeviceNode& Node() override { return m_node; }
    CDeviceData& Data() override;
    presetcore::PresetBook& Book() override { return *m_book; }
    const presetcore::FamilyTraits& Traits() const override { return m_traits; }
    const COptions& Options() const override;
    void OnRecalled() override;
    void OnRecallClosed(RecallPresetDialog* dialog) override;

private:
    CDeviceNode& m_node;
    const presetcore::FamilyTraits& m_traits;
    std::unique_ptr<presetcore::PresetBook> m_book;
    std::vector<RecallPresetDialog*> m_open;
};

class StorePresetDialog : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxTAB_TRAVERSAL;
    enum { ID_LIST = 10830, ID_NAME, ID_STORE };

    StorePresetDialog(PresetPanel* page, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style = kStyle);
    ~StorePresetDialog() override;

    void RefreshDialog();
    // The store command on the selected row.
    void StoreSelected();
    void Dismiss();
    void DetachPage() { m_page = nullptr; }

    wxStaticText* PresetLine() const { return m_current; }
    wxListBox* List() const { return m_list; }
    wxTextCtrl* NameField() const { return m_name; }
    wxStaticText* Warning() const { return m_warning; }

private:
    void OnChosen(wxCommandEvent& event);
    void OnStoreButton(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void StoreProper(int location);

    PresetPanel* m_page;
    wxStaticText* m_current = nullptr;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_warning = nullptr;
    std::vector<presetcore::Row> m_rows;
    int m_last = 0;
};

// The loudspeakers' preset bar and dialogs.
class VornPresetPanel : public PresetPanel {
public:
    VornPresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = kStyle);
};
// The processors' preset bar.
class TqPresetPanel : public PresetPanel {
public:
    TqPresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = kStyle);
};
// The amplifiers' preset bar.
class KabPresetPanel : public PresetPanel {
public:
    KabPresetPanel(wxWindow* parent, wxWindowID id, CDeviceNode& node, CDeviceData& data,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = kStyle);
};
using VornRecallPresetDialog = RecallPresetDialog;
using TqRecallPresetDialog = RecallPresetDialog;
using KabRecallPresetDialog = RecallPresetDialog;
using VornStorePresetDialog = StorePresetDialog;
using KabStorePresetDialog = StorePresetDialog;
