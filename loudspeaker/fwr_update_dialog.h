// The modal dialog in which a loudspeaker unit gets new firmware from a descriptor and its two
// images, and in which its preset memory can be reset. The page that opens it relays the
// transfer's progress and result; the result ends the modal run.
#pragma once
#include <memory>
#include <wx/dialog.h>

class CDeviceNode;
class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;
namespace lscore {
class FwrUpdate;
}

class VornFwrUpdateDialog : public wxDialog {
public:
    enum {
        ID_DIALOG = 10045,
        ID_HELP = 10046,
        ID_FILE = 10047,
        ID_BROWSE = 10048,
        ID_UPDATE = 10049,
        ID_GAUGE = 10050,
        ID_MEMORY_RESET = 10286,
    };
    // What ShowModal returns after a result (Close gives wxID_CANCEL).
    enum { kResultDone = wxID_OK, kResultFailed = wxID_ABORT };

    VornFwrUpdateDialog(wxWindow* parent, CDeviceNode& node, wxWindowID id = ID_DIALOG,
                        const wxString& title = "Firmware Update", const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~VornFwrUpdateDialog() override;

    // One call per block the transfer reports (n blocks at once); only counted while it runs.
    void OnFirmwareProgress(int value);
    // The transfer's end (0 success): shows the outcome and ends the modal run.
    void OnFirmwareResult(int result);

    // 0 idle, 1 updating, 2 done, 3 error.
    int GetState() const;
    const lscore::FwrUpdate& Update() const { return *m_update; }

    wxTextCtrl* FileField() const { return m_file; }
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
    void ShowDeviceInfo();
    void ShowDescriptorInfo(const wxString& path);
    void RefreshDescriptorTexts();
    void ApplyState();
    void OnCloseWindow(wxCloseEvent& event);

    CDeviceNode& m_node;
    std::unique_ptr<lscore::FwrUpdate> m_update;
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

    wxDECLARE_CLASS(VornFwrUpdateDialog);
};
