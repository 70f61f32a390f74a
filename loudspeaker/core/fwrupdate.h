// A loudspeaker unit's firmware update without its window: the descriptor the user chose, the
// two images loaded into the transfer buffer, the transfer started through the node, the blocks
// counted and the result taken, with the state that decides what the dialog lets the user do.
#pragma once
#include <wx/string.h>
#include "model/firmware.h"

class CDeviceNode;

namespace lscore {

// The descriptor last chosen: kept for the whole run and shared by every update dialog.
struct FwrDescriptorChoice {
    wxString folder;  // where "Browse..." starts
    wxString path;
    wxString name;
};
FwrDescriptorChoice& RememberedFwrDescriptor();

class FwrUpdate {
public:
    enum State { Idle = 0, Updating = 1, Done = 2, Failed = 3 };

    explicit FwrUpdate(CDeviceNode& node);

    State GetState() const { return m_state; }
    // Close and the close box end the dialog only when no transfer runs and none has failed.
    bool MayClose() const { return m_state == Idle || m_state == Done; }
    // The file, browse, update, reset and close controls stay usable unless a transfer runs.
    bool ControlsEnabled() const { return m_state != Updating; }

    // The unit's model name without blanks, and its firmware release (" %1.1f" of release / 10;
    // empty without device data).
    wxString DeviceText() const;
    wxString ReleaseText() const;

    // Reads the descriptor's words into Shown(); false, leaving them, when the file cannot be
    // read (silently) or is not ours ("Invalid firmware file!").
    bool ShowDescriptor(const wxString& path);
    const zfw::DescriptorInfo& Shown() const { return m_shown; }
    bool HasShown() const { return m_hasShown; }

    // A descriptor picked in the file dialog: its folder, path and name are remembered.
    void Browsed(const wxString& path);
    // A path typed into the field: the folder stays as it was.
    void Typed(const wxString& path);

    // "Update Device Firmware!" with the file field's text: shows the descriptor, checks it
    // against the unit, loads both images and starts the transfer. False, with the state back
    // at Idle and the reason shown, when any step fails.
    bool Start(const wxString& fieldText);

    // Blocks of the running transfer: the gauge's range and value.
    int GaugeRange() const { return m_range; }
    int Progress() const { return m_progress; }
    void AddProgress(int blocks);
    // The transfer's end (0 success); ignored unless one runs. Fills the gauge, shows the outcome.
    void Finish(int result);

    void ResetMemory();

    const zfw::FirmwareBuffer& Buffer() const { return m_buffer; }

private:
    CDeviceNode& m_node;
    State m_state = Idle;
    zfw::FirmwareBuffer m_buffer;
    zfw::DescriptorInfo m_shown;
    bool m_hasShown = false;
    int m_range = 512;
    int m_progress = 0;
};

}  // namespace lscore
