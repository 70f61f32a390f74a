// SPDX-License-Identifier: MIT
// The main frame's links to the communication layer: the record of the controllers, which
// starts and deletes them, and the communication manager through which nodes and device
// data send everything.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/event.h>
#include <wx/string.h>
#include "comm/daemonauth.h"
#include "comm/worker.h"
#include "model/node/nodesinks.h"

class ctrlDump;
class ctrlRdWr;
class ctrlUpdate;
class treeNode;
class IDiscoveryHost;
class CommClock;
class DeviceNodeTable;

class CommControllers {
public:
    static constexpr int kAllStarted = 0;
    static constexpr int kReceiverFailed = 1;
    static constexpr int kDumpFailed = 2;
    static constexpr int kRegisterFailed = 3;
    static constexpr int kNoDaemon = 4;
    static constexpr int kLoginRefused = 5;
    static constexpr int kDaemonTries = 15;
    static constexpr unsigned kLogInWaitMs = 5000;

    CommControllers();
    ~CommControllers();
    CommControllers(const CommControllers&) = delete;
    CommControllers& operator=(const CommControllers&) = delete;

    // Tests the daemon (up to 15 tries, 1 s apart; none more once it refused the log-in),
    // then creates and starts the controllers. `treeWindowId` and `mainFrame` are for the receiving node.
    int StartControllers(DeviceNodeTable* devices, int treeWindowId, INodeHost* mainFrame);
    void DeleteControllers();
    // A new firmware-update controller with its worker (one per update; an earlier one is
    // deleted first). kNoDaemon before StartControllers has run.
    int CreateUpdateController();
    void DeleteUpdateController();
    // Discovery on the receiving node (when there is one).
    void StartScan();
    // Where discovery creates nodes and shows its progress (not owned). The receiving node is
    // made by StartControllers only once this is set.
    void SetDiscoveryHost(IDiscoveryHost* host) { m_pDiscoveryHost = host; }

    void SetEndpoint(const DaemonEndpoint& endpoint) { m_endpoint = endpoint; }
    const DaemonEndpoint& Endpoint() const { return m_endpoint; }
    // The clock of the daemon test and of the workers (not owned; tests make them quick).
    void SetClock(CommClock* clock);

    // The register writes of every unit not yet ended: the register controller counts them,
    // the dump controller waits for them. Outlives both.
    UnitWrites& Writes() { return m_writes; }

    ctrlRdWr* m_pRdWr = nullptr;
    ctrlDump* m_pDump = nullptr;
    treeNode* m_pTree = nullptr;
    ctrlUpdate* m_pUpdate = nullptr;

private:
    UnitWrites m_writes;
    DeviceNodeTable* m_pDevices = nullptr;
    INodeHost* m_pHost = nullptr;
    bool m_started = false;
    DaemonEndpoint m_endpoint;
    CommClock* m_clock;
    IDiscoveryHost* m_pDiscoveryHost = nullptr;
};

// Tells a running daemon to end: SHUTDOWN, then NOOP, and the connection dropped without
// QUIT. False when no log-in succeeded.
bool ShutdownDaemon(const DaemonEndpoint& endpoint);

// What the manager needs of the main frame.
class CommManagerHost {
public:
    virtual ~CommManagerHost() = default;
    virtual bool IsOnline() const = 0;
    // The settings' group-link flag.
    virtual bool IsGroupLinkOn() const = 0;
};

// Sends only while online, to a node of the real-device list that is connected and not in
// boot mode; returns true when the transfer was made (a register write: queued, its result
// follows as an event). Writes with the link argument set
// are repeated for every linked device while group link is on.
class AppComMng : public wxEvtHandler, public INodeComm {
public:
    AppComMng() = default;
    void Attach(DeviceNodeTable* devices, CommControllers* controllers, CommManagerHost* frame);

    bool WriteParameter(int id, int page, int reg, int32_t value, int size, int link) override;
    bool WriteRegister(int id, int pageHigh, int pageLow, int reg, int32_t value, int size) override;
    bool WriteControlRegister(int id, int reg, uint8_t value) override;
    bool Identify(int id) override;
    bool ResetPresetMemory(int id) override;

    // Transfers of the bulk-dump controller.
    bool RecallPreset(int id, int location, int expectedSize, int link) override;
    bool StorePreset(int id, int location, const uint8_t name[12], int link) override;
    bool SendDeviceName(int id, const uint8_t name[12]) override;
    bool SendPassword(int id, const uint8_t pwd[12]) override;
    bool SendChannelName(int id, int direction, int channel, const uint8_t name[12]) override;
    bool SendSceneName(int id, int scene, const uint8_t name[12]) override;
    bool SendSceneEntry(int id, uint8_t scene, uint8_t entry, const uint32_t words[2]) override;
    bool DownloadData(int id, const uint8_t* config, int configSize, const uint8_t* preset, int presetSize) override;
    bool DownloadDataLinked(int id, uint8_t* config, int configSize, uint8_t* preset, int presetSize,
                            int link) override;
    bool DownloadConfig(int id, const uint8_t* block, int size) override;
    bool DownloadCurrentPreset(int id, const uint8_t* block, int size) override;
    bool DownloadUtility(int id, const uint8_t* block, int size) override;
    bool DownloadGanging(int id, const uint8_t* block, int size) override;
    bool ReadConfig(int id, int size) override;
    bool ReadPreset(int id, int size) override;
    bool ReadNameList(int id, int size) override;
    bool ReadFactoryNameList(int id, int size) override;
    bool ReadUtility(int id, int size) override;
    // Online, the node connected (boot mode allowed) and its update controller created: the
    // transfer starts; false with nothing sent otherwise, also for images that are not whole
    // 512-byte blocks (image 1 at least one block past its start offset).
    bool StartFirmwareUpdate(int id, const uint8_t* image1, int length1, const uint8_t* image2,
                             int length2) override;
    int CreateUpdateController() override;
    void DeleteUpdateController() override;

    // The n low bytes of `value`, most significant first; false for n outside 1 to 4.
    static bool ValueBytes(int32_t value, int size, uint8_t out[4]);

private:
    // The node when the send guard holds, else null.
    CDeviceNode* Sendable(int id) const;
    bool SendRegister(int id, int pageHigh, int pageLow, int reg, const uint8_t* bytes, int size);
    // The dump controller when the send guard holds for `id`, else null.
    ctrlDump* DumpFor(int id) const;
    // The nodes linked to `id` while group link is on and `link` is set; empty otherwise.
    std::vector<CDeviceNode*> LinkedNodes(int id, int link) const;
    // Whether a linked transfer may go out: online, the source connected and not in boot mode.
    bool SourceSends(int id) const;

    DeviceNodeTable* m_pDevices = nullptr;
    CommControllers* m_pControllers = nullptr;
    CommManagerHost* m_pFrame = nullptr;
};
