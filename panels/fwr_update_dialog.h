// SPDX-License-Identifier: MIT
// The modal dialog in which a device gets new firmware from a descriptor and its two images,
// one implementation for every family with a traits row each; amplifiers and loudspeakers can
// also reset their preset memory here. The launcher beside it is the owner's side: it opens the
// node's firmware channel, runs the dialog, relays the transfer's progress and result to it and
// tidies up after the run.
#pragma once
#include <memory>
#include <wx/dialog.h>
#include "panels/core/fwrupdate.h"

class CDeviceNode;
class wxButton;
class wxGauge;
class wxHtmlWindow;
class wxStaticText;
class wxTextCtrl;

class FwrUpdateDialog : public wxDialog {
public:
    // What ShowModal returns after a result (Close gives wxID_CANCEL).
    enum { kResultDone = wxID_OK, kResultFailed = wxID_ABORT };

    FwrUpdateDialog(wxWindow* parent, CDeviceNode& node, const panelcore::FwrTraits& traits);
    ~FwrUpdateDialog() override;

    // One call per block the transfer reports (n blocks at once); only counted while it runs.
    void OnFirmwareProgress(int value);
    // The transfer's end (0 success): shows the outcome and ends the modal run with its own code.
    void OnFirmwareResult(int result);

    // 0 idle, 1 updating, 2 done, 3 error.
    int GetState() const;
    const panelcore::FwrTraits& Traits() const { return m_update->Traits(); }

    wxTextCtrl* FileField() const { return m_file; }
    // Null where the family's dialog has no "Device Informations" box.
    wxStaticText* DeviceValue() const { return m_device; }
    wxStaticText* ReleaseValue() const { return m_release; }
    wxStaticText* DescriptorDevice() const { return m_fwDevice; }
    wxStaticText* DescriptorRelease() const { return m_fwRelease; }
    wxStaticText* DescriptorDate() const { return m_fwDate; }
    wxGauge* Gauge() const { return m_gauge; }

    // The handlers, reachable by the tests as the controls reach them.
    void OnBrowse(wxCommandEvent& event);
    void OnFileEnter(wxCommandEvent& event);
    void OnStartUpdate(wxCommandEvent& event);
    void OnMemoryReset(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);

private:
    void CreateControls();
    void FitScreenHeight();
    void AddDeviceInfo(wxSizer* top);
    void AddMemoryReset(wxSizer* top);
    void AddFileAndDescriptor(wxSizer* top);
    void ShowDeviceInfo();
    void ShowDescriptorInfo(const wxString& path);
    void RefreshDescriptorTexts();
    void ApplyState();
    void OnCloseWindow(wxCloseEvent& event);

    std::unique_ptr<panelcore::FwrUpdate> m_update;
    wxHtmlWindow* m_help = nullptr;
    wxStaticText* m_device = nullptr;
    wxStaticText* m_release = nullptr;
    wxButton* m_memoryReset = nullptr;
    wxTextCtrl* m_file = nullptr;
    wxButton* m_browse = nullptr;
    wxStaticText* m_fwDevice = nullptr;
    wxStaticText* m_fwRelease = nullptr;
    wxStaticText* m_fwDate = nullptr;
    wxButton* m_start = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_close = nullptr;

    wxDECLARE_CLASS(FwrUpdateDialog);
};

// The families' names for it.
template <const panelcore::FwrTraits& T>
class FwrUpdateDialogOf : public FwrUpdateDialog {
public:
    static const panelcore::FwrTraits& Row() { return T; }
    FwrUpdateDialogOf(wxWindow* parent, CDeviceNode& node) : FwrUpdateDialog(parent, node, T) {}
};
using KabFwrUpdateDialog = FwrUpdateDialogOf<panelcore::kAmplifierFwr>;
using TqFwrUpdateDialog = FwrUpdateDialogOf<panelcore::kProcessorFwr>;
using VornFwrUpdateDialog = FwrUpdateDialogOf<panelcore::kLoudspeakerFwr>;
