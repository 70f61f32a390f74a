// SPDX-License-Identifier: MIT
// A device's firmware update without its window, the same for every family: the descriptor the
// user chose, the two images loaded into the transfer buffer, the transfer started through the
// node, the blocks counted and the result taken, with the state that decides what the dialog
// lets the user do. A traits row per family holds what differs.
#pragma once
#include <wx/string.h>
#include "model/files/firmware.h"

class CDeviceNode;

namespace panelcore {

// The descriptor last chosen in one family's dialog: kept for the whole run.
struct FwrDescriptorChoice {
    wxString folder;  // where "Browse..." starts
    wxString path;
    wxString name;
};

struct FwrTraits {
    // Window ids: the dialog, its page, the file field, "Browse...", "Update Device Firmware!",
    // the gauge and "Memory Reset" (0: the family has none).
    int dialogId, pageId, fileId, browseId, updateId, gaugeId, memoryResetId;
    bool resetDuringTransfer;   // "Memory Reset" stays usable while a transfer runs
    bool deviceInfo;            // the "Device Informations" box with the unit's model and release
    const char* deviceLabel;    // the descriptor's words as labelled in the "Firmware Update" box
    const char* releaseLabel;
    wxString (*page)();         // the warning page (HTML)
    FwrDescriptorChoice* remembered;
};

extern const FwrTraits kAmplifierFwr;
extern const FwrTraits kProcessorFwr;
extern const FwrTraits kLoudspeakerFwr;

class FwrUpdate {
public:
    enum State { Idle = 0, Updating = 1, Done = 2, Failed = 3 };

    FwrUpdate(CDeviceNode& node, const FwrTraits& traits);

    const FwrTraits& Traits() const { return m_traits; }
    FwrDescriptorChoice& Remembered() const { return *m_traits.remembered; }

    State GetState() const { return m_state; }
    // Close and the close box end the dialog only when no transfer runs and none has failed.
    bool MayClose() const { return m_state == Idle || m_state == Done; }
    // The file, browse, update and close controls stay usable unless a transfer runs.
    bool ControlsEnabled() const { return m_state != Updating; }
    bool MemoryResetEnabled() const;

    // The unit's model name without blanks, and its firmware release (" %1.1f" of release / 10;
    // empty when the unit's data keeps none).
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

    // Asks the unit to clear its preset memory, when the family's dialog offers that now.
    void ResetMemory();


private:
    CDeviceNode& m_node;
    const FwrTraits& m_traits;
    State m_state = Idle;
    zfw::FirmwareBuffer m_buffer;
    zfw::DescriptorInfo m_shown;
    bool m_hasShown = false;
    int m_range = 512;
    int m_progress = 0;
};

}  // namespace panelcore
