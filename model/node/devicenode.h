// SPDX-License-Identifier: MIT
// One device of the system, real or virtual: owns its device data and print pages, reaches its
// windows and the communication manager only through the interfaces of model/node/nodesinks.h.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/node/nodesinks.h"
#include "model/node/pending_writes.h"

class CDeviceData;

// Posted by the control panels to ask the main frame for the device's edit dialog or its
// device-properties dialog.
wxDECLARE_EVENT(EVT_DEVICE_EDIT_REQUEST, wxCommandEvent);
wxDECLARE_EVENT(EVT_DEVICE_SETUP_REQUEST, wxCommandEvent);

class CDeviceNode : public wxObject {
public:
    static constexpr size_t kDesktopRecordSize = 48;
    static constexpr int kAny = 256;   // "every id / page / register" in refresh requests

    // For reading desktop records: virtual, type 0, id 255, no host, no data.
    CDeviceNode();
    CDeviceNode(INodeHost* host, bool isVirtual, int type, int id);
    ~CDeviceNode() override;

    void CopyFrom(const CDeviceNode& o);
    void CreateDeviceData();

    // ---- fields
    bool IsVirtual() const { return m_virtual != 0; }
    int GetType() const { return m_type; }
    void SetVendorId(int v) { m_vendorId = v; }
    int GetId() const { return m_id; }
    void SetId(int id);
    int GetGroup();
    int GetStoredGroup() const { return m_group; }
    void SetGroup(int group);
    int GetZone() const { return m_zone; }
    void SetZone(int zone);
    void SetPresetState(int state);
    bool IsModified() const { return m_modified != 0; }
    void SetModified(bool m) { m_modified = m ? 1 : 0; }
    int GetPanelX() const { return m_panelX; }
    int GetPanelY() const { return m_panelY; }
    void SetPanelPosition(int x, int y) { m_panelX = x; m_panelY = y; }
    int GetTicks() const { return m_ticks; }
    void SetTicks(int t) { m_ticks = t; }
    int GetHeartbeats() const { return m_heartbeats; }
    void SetHeartbeats(int h) { m_heartbeats = h; }
    bool IsConnected() const { return m_connected != 0; }
    void SetConnected(bool c) { m_connected = c ? 1 : 0; }
    bool IsBootMode() const { return m_bootMode != 0; }
    void SetBootMode(bool b) { m_bootMode = b ? 1 : 0; }
    bool IsUpdating() const { return m_updating != 0; }
    // False while a connected unit misses its heartbeats, before it is taken offline.
    bool IsAnswering() const { return m_answering; }
    void SetAnswering(bool answering);
    void SetUpdating(bool u) { m_updating = u ? 1 : 0; }
    void* GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(void* item) { m_treeItem = item; }
    const NodeGraphSettings& GetGraphSettings() const { return m_graph; }
    void SetGraphSettings(const NodeGraphSettings& g) { m_graph = g; }
    bool GetFrameOpenFlag() const { return m_frameOpen != 0; }
    bool GetFrameWasOpen() const { return m_frameWasOpen != 0; }
    INodeHost* GetHost() const { return m_host; }
    CDeviceData* GetData() const { return m_data; }
    INodePrint* GetPrint() const { return m_print; }
    // False once the node is destroyed: code that calls out, or holds the node across events,
    // looks at it afterwards.
    std::shared_ptr<const bool> AliveToken() const { return m_alive; }

    // ---- control frame
    int GetFrameCost() const;
    bool CreateControlFrame();
    void OpenControlFrame();
    bool IsFrameOpen() const;
    INodeFrame* GetControlFrame() const { return m_frame; }
    // Called by the frame: true from its constructor, false from its destruction.
    void MarkFrameOpen(bool open);
    void CloseControlFrame();
    void ShowDisconnected(const wxString& why = wxString());
    void ApplyFrameColours();
    void RefreshControlFrame();
    void RefreshFrameControlData();
    void RefreshFrameTag(const wxString& tag);
    void RefreshEditDialogData();
    void RefreshEditDialogPage(const wxString& tag);
    void NotifyDataModified();
    void NotifyFirmwareProgress();
    void NotifyFirmwareResult(int result);
    INodeEditDialog* GetOpenEditDialog() const;
    void SetEditable(bool editable);

    // ---- rights
    bool IsSameVendor() const;
    bool IsEditable() const { return m_editable != 0; }
    bool CanWriteData() const;
    bool CanLoadPresets() const;
    void UpdateEditable();
    void ApplyAccessOptions();
    void SendAccessOptions(int kind);
    void UpdateAccess(int kind);

    // ---- writes to the device
    bool SendParameter(int page, int reg, int32_t value, int size, int kind, int link);
    void Identify();
    void ResetPresetMemory();
    void SetLiveDataFlag1(bool on) { SetLiveDataFlag(1, on); }
    void SetLiveDataFlag4(bool on) { SetLiveDataFlag(4, on); }
    void SetLiveDataFlag5(bool on) { SetLiveDataFlag(5, on); }
    void SetLiveDataFlag7(bool on) { SetLiveDataFlag(7, on); }
    void SetLiveDataFlag8(bool on) { SetLiveDataFlag(8, on); }
    void SetLiveDataFlag9(bool on) { SetLiveDataFlag(9, on); }
    void SetLiveDataFlag11(bool on) { SetLiveDataFlag(11, on); }
    void SendPresetRecall(int location, int dumpSize, int link);
    void RecallPreset(int location, int link);
    bool StorePreset(int location, const uint8_t name[12], int link);
    void SendDeviceName(const uint8_t name[12]);
    void SendSceneName(const uint8_t name[12], int scene);
    void SendChannelName(int direction, int channel, const uint8_t name[12]);
    bool SendConfigAndPreset();
    bool SendPreset();
    void SendInputGanging();
    void SendOutputGanging();
    void SendSceneEntry(int scene, int entry);
    int StartFirmwareUpdateChannel();
    void StopFirmwareUpdateChannel();
    bool StartFirmwareUpdate(int id, const uint8_t* image1, int length1, const uint8_t* image2, int length2);
    void RequestAllData(bool force);
    void RequestPresetAndConfig();

    // ---- received data
    void OnConnected();
    void ApplyStateData(const uint32_t* words, int count);
    void ApplyControlData(const uint32_t* words, int count);
    void ApplyDialogData(const uint32_t* words, int count);
    void OnMainMeters(const uint32_t* words, int count);
    void OnDynEqMeters(const uint32_t* words, int count);
    void OnOutputMeters(const uint32_t* words, int count);
    void OnRtaData(const uint32_t* words, int count);
    void OnConfigStatus(const uint32_t* words, int count);
    void OnConfigReceived(const uint8_t* record, int size);
    void OnPresetReceived(const uint8_t* record, int size);
    // The block a recall of `location` brought (-1: not known).
    void OnPresetRecalled(int location, const uint8_t* record, int size);
    void OnFactoryPresetNamesReceived(const uint8_t* records, int size);
    void OnUtilityReceived(const uint8_t* record, int size);
    void OnPresetNamesReceived(const uint8_t* records, int size);
    // `why` completes "<device> offline: ", which the main frame's status line and the log show.
    void AutoDisconnect();
    void ForceDisconnect(const wxString& why = "no answer");
    // The unit's heartbeats say its firmware loader runs: it is there, waiting for firmware.
    void EnterBootMode();
    // Its heartbeats are normal again: it comes back as after a drop-out (OnConnected follows).
    void LeaveBootMode();
    void RefreshRegister(int id, int pageHigh, int pageLow, int reg);

    // ---- writes on their way: queued for the unit and not yet answered by it. The windows
    // are told when a register gains its first or loses its last one.
    void BeginRegisterWrite(int pageHigh, int pageLow, int reg);
    void EndRegisterWrite(int pageHigh, int pageLow, int reg);
    // `page` as a parameter holds it: high byte * 256 + low byte.
    bool IsWritePending(int page, int reg) const { return m_pending.IsPending(page & 0xFFFF, reg & 0xFF); }

    // ---- linked devices and group controller
    void ApplyLinkedParameter(const uint8_t record[8]);
    void StorePresetLocally(int index, const uint8_t name[12]);
    void RecallPresetLocally(int index);
    void UnpackSharedConfig(const uint8_t* record, int size);
    void UnpackLinkedPreset(const uint8_t* record, int size);
    void PackConfig(uint8_t* record, int size);
    void PackPreset(uint8_t* record, int size);
    bool IsFirmwareSupported() const;
    // A recall reaching a unit that is away is not sent: the user is told, and told again when
    // the unit is back and read on another preset.
    void ApplyGroupRecord(const uint8_t record[8]);
    void OnGroupCommand(int command);
    int GetMissedGroupRecall() const { return m_missedRecall; }

    // ---- texts
    wxString GetTitle(const wxString& suffix) const;
    wxString GetTypeName() const;
    wxString GetDeviceName() const;
    wxString GetCurrentPresetLabel() const;
    wxString GetCurrentPresetName() const;
    wxString GetGroupLabel();
    wxString GetIdText() const;
    wxString GetStateText() const;
    wxString GetLockText() const;
    void UpdateTreeLabel(const wxString& text);

    // ---- files
    void SaveDesktop(wxOutputStream& os) const;
    // False on a short stream; the node is left unchanged then.
    bool LoadDesktop(wxInputStream& is);
    // Loads the preset file into the data, sends it and stores it at `location` on the unit.
    // False at once when nothing was sent (`done` is then never called); else `done` learns
    // once whether the unit took it all: when the store ended, a transfer of it failed, or the
    // node went first (then with false, the node already gone).
    using TransferDone = std::function<void(bool ok)>;
    bool DownloadPresetFile(int location, const wxString& fileName, TransferDone done = TransferDone());
    // The dump controller: one of the unit's transfers ended (`command` as NodeTransfer).
    void OnTransferEnded(int command, bool ok);

private:
    void SetLiveDataFlag(int reg, bool on);
    INodeComm* Comm() const;
    void BeginBusy() const;
    void EndBusy() const;
    void ReleaseHeldBudget();
    // The open frame shows `live`; told only when it shows the other.
    void SyncFrame(bool live);
    // A unit shown gone or in its loader reports nothing its lamps could show: they go dark
    // until it is back (OnConnected).
    bool TakesReportedState() const { return !m_shownOffline && !m_bootMode; }
    void ForgetReportedState();
    void TellMissedGroupRecall();
    void EndTransferWatch(bool ok);
    void TellWritePending(int pageHigh, int pageLow, int reg);

    uint8_t m_virtual = 1;
    int32_t m_type = 0;
    int32_t m_vendorId = 0;
    uint8_t m_frameOpen = 0;
    uint8_t m_reserved = 0;
    uint8_t m_editable = 1;
    uint8_t m_modified = 0;
    int32_t m_id = 255;
    int32_t m_group = 0;
    int32_t m_zone = 0;
    int32_t m_panelX = -1;   // wx's default position
    int32_t m_panelY = -1;
    INodeHost* m_host = nullptr;
    INodeFrame* m_frame = nullptr;
    CDeviceData* m_data = nullptr;
    INodePrint* m_print = nullptr;
    int32_t m_ticks = 0;
    int32_t m_heartbeats = 0;
    uint8_t m_connected = 0;
    uint8_t m_bootMode = 0;
    uint8_t m_updating = 0;
    void* m_treeItem = nullptr;
    NodeGraphSettings m_graph;
    uint8_t m_frameWasOpen = 0;

    uint32_t m_liveWanted = 0;   // the live-data flags the windows have switched on, by register
    bool m_statusAsked = false;  // the status words were switched on for a configuration read
    bool m_costHeld = false;     // the open frame's cost is counted in the host's budget
    bool m_toldOffline = false;  // the user was told that the device went offline
    bool m_answering = true;
    bool m_shownOffline = false; // the windows were told the device is gone; until it is back
    bool m_frameLive = true;     // what the open frame shows: live, or dark for a gone device
    int m_heldCost = 0;
    int32_t m_missedRecall = -1;      // the group preset recalled while the unit was away
    int32_t m_missedRecallGroup = 0;  // the group that recalled it
    // The transfers a caller waits for, in the order the unit gets them, and whom to tell.
    struct TransferWatch {
        std::vector<int> commands;
        TransferDone done;
    };
    std::unique_ptr<TransferWatch> m_watch;
    PendingWrites m_pending;
    // Lets code that calls out learn whether the node survived it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CDeviceNode);
};

// The group-link test of the communication manager: whether a change made on `source` is to be
// repeated on `other`.
bool AreDevicesLinked(CDeviceNode* source, CDeviceNode* other);
