// SPDX-License-Identifier: MIT
// What a device node is given of the windows and the communication layer. The node never
// includes a window header: the main frame, the device windows and the communication manager
// implement these small interfaces, and tests plug in recording fakes.
#pragma once
#include <cstdint>
#include <wx/string.h>

class CDeviceNode;
class CDeviceData;
class COptions;
class CGroupArray;

// A device's control frame as the node sees it. Every notification does nothing by default.
// The frame tells its node when it is built and when it is gone (CDeviceNode::MarkFrameOpen).
class INodeFrame {
public:
    virtual ~INodeFrame() = default;
    virtual void ApplyColours() {}
    // Asks the frame to close without forcing; its destruction clears the node's frame flags.
    virtual void CloseFrame() {}
    virtual void RefreshLockState() {}
    virtual void OnEditCommand(const wxString& /*tag*/) {}
    virtual void RefreshPanel() {}
    virtual void RefreshStateLeds() {}
    virtual void UpdateParameter(int /*id*/, int /*pageHigh*/, int /*pageLow*/, int /*reg*/) {}
    // The register gained its first write on its way to the unit or lost its last one
    // (CDeviceNode::IsWritePending tells which).
    virtual void OnWritePending(int /*pageHigh*/, int /*pageLow*/, int /*reg*/) {}
    virtual void OnDeviceCommand(const wxString& /*tag*/) {}
    virtual void OnDataModified() {}
    virtual void EnableControls(bool /*enable*/) {}
    virtual void ShowFrame() {}
    virtual void Activate() {}
    // Moves the frame to a stored panel position; each kind applies its own rule (desktop
    // files keep a family frame's y 53 pixels below its top).
    virtual void MoveToPanelPosition(int /*x*/, int /*y*/) {}
    // Asks the window to destroy itself; false when it refuses. Asked once only.
    virtual bool AskDestroy() { return true; }
    // Destroys the window at once, whatever it answered before (also when AskDestroy only
    // scheduled the destruction). After this the frame never touches its node again.
    virtual void DestroyNow() = 0;
};

// A device's edit dialog as the node sees it.
class INodeEditDialog {
public:
    virtual ~INodeEditDialog() = default;
    virtual CDeviceNode* GetDeviceNode() const = 0;
    virtual void RefreshPage(const wxString& /*tag*/) {}
    virtual void RefreshSplManager() {}
    virtual void RefreshPresetPanel() {}
    virtual void OnFirmwareProgress() {}
    virtual void OnFirmwareResult(int /*result*/) {}
    virtual void UpdateParameter(int /*id*/, int /*pageHigh*/, int /*pageLow*/, int /*reg*/) {}
    virtual void OnWritePending(int /*pageHigh*/, int /*pageLow*/, int /*reg*/) {}
    // The unit missed its heartbeats (false) or beats again (true).
    virtual void ShowAnswering(bool /*answering*/) {}
};

// The print pages of one device; owned by its node.
class INodePrint {
public:
    virtual ~INodePrint() = default;
    virtual int GetPageCount() { return 0; }
};

// The dump commands a transfer's end names (CDeviceNode::OnTransferEnded), as the unit knows them.
enum NodeTransfer : int {
    kTransferStorePreset = 38,
    kTransferWriteConfig = 39,
    kTransferWritePreset = 40,
};

// The communication manager. Every operation sends only while the application is online and the
// node is connected and not in boot mode; otherwise it drops the transfer and returns false.
class INodeComm {
public:
    virtual ~INodeComm() = default;
    virtual bool WriteParameter(int id, int page, int reg, int32_t value, int size, int link) = 0;
    virtual bool WriteRegister(int id, int pageHigh, int pageLow, int reg, int32_t value, int size) = 0;
    virtual bool WriteControlRegister(int id, int reg, uint8_t value) = 0;
    virtual bool Identify(int id) = 0;
    virtual bool ResetPresetMemory(int id) = 0;
    virtual bool RecallPreset(int id, int location, int expectedSize, int link) = 0;
    virtual bool StorePreset(int id, int location, const uint8_t name[12], int link) = 0;
    virtual bool SendDeviceName(int id, const uint8_t name[12]) = 0;
    virtual bool SendPassword(int id, const uint8_t pwd[12]) = 0;
    virtual bool SendChannelName(int id, int direction, int channel, const uint8_t name[12]) = 0;
    virtual bool SendSceneName(int id, int scene, const uint8_t name[12]) = 0;
    virtual bool SendSceneEntry(int id, uint8_t scene, uint8_t entry, const uint32_t words[2]) = 0;
    // Block transfers of the dump controller; the linked form repeats them on linked devices.
    // Each returns once the transfer is queued; its end reaches CDeviceNode::OnTransferEnded.
    virtual bool DownloadData(int id, const uint8_t* config, int configSize, const uint8_t* preset,
                              int presetSize) = 0;
    virtual bool DownloadDataLinked(int id, uint8_t* config, int configSize, uint8_t* preset, int presetSize,
                                    int link) = 0;
    virtual bool DownloadConfig(int id, const uint8_t* block, int size) = 0;
    virtual bool DownloadCurrentPreset(int id, const uint8_t* block, int size) = 0;
    virtual bool DownloadUtility(int id, const uint8_t* block, int size) = 0;
    virtual bool DownloadGanging(int id, const uint8_t* block, int size) = 0;
    // Bulk-dump reads of the dump controller; each block arrives later through the node.
    virtual bool ReadConfig(int /*id*/, int /*size*/) { return false; }
    virtual bool ReadPreset(int /*id*/, int /*size*/) { return false; }
    virtual bool ReadNameList(int /*id*/, int /*size*/) { return false; }
    virtual bool ReadFactoryNameList(int /*id*/, int /*size*/) { return false; }
    virtual bool ReadUtility(int /*id*/, int /*size*/) { return false; }
    virtual bool StartFirmwareUpdate(int id, const uint8_t* image1, int length1, const uint8_t* image2,
                                     int length2) = 0;
    // The firmware-update controller of the controller record.
    virtual int CreateUpdateController() = 0;
    virtual void DeleteUpdateController() = 0;
};

// The node's graph settings, copied from the settings at construction.
struct NodeGraphSettings {
    int32_t magnitudeRange = 0;
    int32_t phasePlot = 0;
    uint8_t inputEqs = 0;
    uint8_t outputEqs = 0;
    uint8_t outputGains = 0;
};

// Which family frame a node's type gets and how it is built.
enum class FrameKind {
    None,
    VornSat,
    VornSub,
    MerixSat,
    MerixSub,
    Tq51,
    Tq53,
    Kab7710,
    Kab7730,
    GrpCtrl,
};

struct FrameLayout {
    FrameKind kind;
    int windowId;
    int width;
    int height;
    bool longBudgetMessage;   // the refusal text that points to Large System View mode
};

// What the node needs of the main frame.
class INodeHost {
public:
    virtual ~INodeHost() = default;

    virtual INodeComm* Comm() = 0;
    virtual bool IsOnline() const = 0;
    virtual const COptions& Options() const = 0;
    virtual int CurrentVendorId() const = 0;
    virtual NodeGraphSettings GraphSettings() const { return NodeGraphSettings(); }
    // The settings' group table (names and numbering flags).
    virtual const CGroupArray& Groups() const = 0;

    // Open-window budget.
    virtual bool CanOpenWindows(int cost) const = 0;
    virtual void TakeWindowBudget(int cost) = 0;
    virtual void ReleaseWindowBudget(int cost) = 0;
    // Builds the family frame of layout.kind for the node, parented to the main frame; the frame's
    // construction marks the node's frame open. Null when it could not be built.
    virtual INodeFrame* BuildControlFrame(CDeviceNode& node, const FrameLayout& layout, const wxString& title) = 0;

    virtual INodeEditDialog* OpenEditDialog() const = 0;
    virtual void CloseEditDialog(int id, bool force) = 0;
    virtual void CloseModifyDialog(int id) = 0;
    virtual void ShowEditCloseWarning() = 0;
    // A device answered with a firmware release this program does not support.
    virtual void ShowFirmwareWarning() = 0;
    virtual void RenameTreeItem(int id, const wxString& text) = 0;
    // A device went offline or came back: `text` names it and says why (no box: the show goes on).
    virtual void TellDeviceState(int /*id*/, const wxString& /*text*/) {}
};
