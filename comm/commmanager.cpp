// SPDX-License-Identifier: MIT
#include "comm/commmanager.h"

#include <cstring>
#include "comm/ctrldump.h"
#include "comm/ctrlrdwr.h"
#include "comm/ctrlupdate.h"
#include "comm/treenode.h"
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "comm/worker.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "model/zlog.h"

// ---------------------------------------------------------------- controller record

CommControllers::CommControllers() : m_clock(&SystemCommClock()) {}

// Ends the workers' controllers while `m_writes` still exists. Members are destroyed only after
// this body, and the dump and register controllers were both given `m_writes`.
CommControllers::~CommControllers() { DeleteControllers(); }

// Null brings back the system clock, so `m_clock` always points to something. The clock is handed
// over in each `ConnectTo`, so a change made here reaches only controllers created afterwards.
void CommControllers::SetClock(CommClock* clock) { m_clock = clock ? clock : &SystemCommClock(); }

// Runs in two stages: a throwaway client proves that the daemon answers and accepts the log-in,
// then each controller gets its own connection settings and its worker is started. Returning from
// the first stage leaves no controller and `m_started` false, because the old ones were deleted at
// the top. A worker that fails to start in the second stage changes the result but does not keep
// the later controllers from being created.
int CommControllers::StartControllers(DeviceNodeTable* devices, int treeWindowId, INodeHost* mainFrame) {
    DeleteControllers();
    m_pDevices = devices;
    m_pHost = mainFrame;
    bool up = false;
    // The count rises only in the branch that waits, so a success or a refusal ends the loop
    // without using up a try. A daemon that stays silent costs 15 pauses of 1000 ms on `m_clock`,
    // spent on the calling thread, before kNoDaemon.
    for (int tries = 0; tries < kDaemonTries && !up;) {
        VscpTcpIf client;
        if (client.Open(m_endpoint.host, m_endpoint.port, m_endpoint.login.user, m_endpoint.login.password) ==
            kVscpLoggedIn) {
            LogInfo("Test server: connected.", 1);
            up = true;
        } else if (client.LoginRefused()) {
            // Another try would be refused the same way.
            LogError("Test server: log-in refused.", 1);
            return kLoginRefused;
        } else {
            m_clock->SleepMs(1000);
            ++tries;
            LogInfo(wxString::Format("Test server answer: waiting for %d sec...", tries), 1);
        }
        // The test connection is closed after a success too; the workers log in on their own.
        client.Close();
    }
    if (!up) return kNoDaemon;
    // Set before any worker starts, so an update controller can be made even when one of the
    // workers below failed.
    m_started = true;

    int result = kAllStarted;
    // Without a discovery host `m_pTree` stays null, the result is not affected, and `StartScan`
    // does nothing.
    if (m_pDiscoveryHost) {
        m_pTree = new treeNode(devices, treeWindowId, m_pDiscoveryHost);
        m_pTree->m_controlObject.ConnectTo(m_endpoint, EventFilter(0, 0xFFE1, 0, 0), m_clock);
        if (m_pTree->m_threadListen.Start() != ThreadHolder::kStarted) result = kReceiverFailed;
    }
    // `m_writes` goes to this controller and to the register controller below. It is the one
    // object they share, and how a dump learns of register writes still under way.
    m_pDump = new ctrlDump(m_writes, devices);
    m_pDump->m_controlObject.ConnectTo(m_endpoint, ProtocolTypeFilter(42), m_clock);
    if (m_pDump->m_threadDump.Start() != ThreadHolder::kStarted) result = kDumpFailed;
    m_pRdWr = new ctrlRdWr(m_writes, devices);
    m_pRdWr->m_controlObject.ConnectTo(m_endpoint, RegisterWorkerFilter(), m_clock);
    if (m_pRdWr->m_threadRdWr.Start() != ThreadHolder::kStarted) result = kRegisterFailed;
    // Writes are taken only once the register worker is logged in; the daemon answered just
    // now, so that is a matter of a few of its round trips.
    else m_pRdWr->m_controlObject.WaitLoggedIn(kLogInWaitMs);
    return result;
}

// Can be called at any time and repeatedly: deleting null does nothing, and each pointer is
// cleared so that the manager's null checks see the controller as gone. The endpoint, clock and
// discovery host are kept for the next start.
void CommControllers::DeleteControllers() {
    DeleteUpdateController();
    m_started = false;
    delete m_pTree;
    m_pTree = nullptr;
    delete m_pDump;
    m_pDump = nullptr;
    delete m_pRdWr;
    m_pRdWr = nullptr;
}

// The earlier update controller goes even when the call then ends in kNoDaemon, so afterwards
// `m_pUpdate` is either null or new.
int CommControllers::CreateUpdateController() {
    DeleteUpdateController();
    if (!m_started) return kNoDaemon;
    m_pUpdate = new ctrlUpdate(m_pDevices, m_pHost);
    m_pUpdate->m_controlObject.ConnectTo(m_endpoint, EventFilter(0, 0xFFFF, 0, 0xFFE0), m_clock);
    return m_pUpdate->m_threadUpdate.Start() == ThreadHolder::kStarted ? kAllStarted : kRegisterFailed;
}

void CommControllers::DeleteUpdateController() {
    delete m_pUpdate;
    m_pUpdate = nullptr;
}

void CommControllers::StartScan() {
    if (m_pTree) m_pTree->StartDiscovery();
}

bool ShutdownDaemon(const DaemonEndpoint& endpoint) {
    VscpTcpIf client;
    if (client.Open(endpoint.host, endpoint.port, endpoint.login.user, endpoint.login.password) != kVscpLoggedIn)
        return false;
    // True tells that the log-in succeeded and both commands were issued; what the daemon answered
    // to them is not looked at.
    client.Shutdown();
    client.Noop();
    return true;  // the client's destruction drops the connection without QUIT
}

// ---------------------------------------------------------------- manager

void AppComMng::Attach(DeviceNodeTable* devices, CommControllers* controllers, CommManagerHost* frame) {
    m_pDevices = devices;
    m_pControllers = controllers;
    m_pFrame = frame;
}

// Example: 0x1234 with size 2 shifts by 8, then by 0, giving 0x12, 0x34. With size 1 only 0x34 is
// left, the higher bytes being dropped without an error. Bytes of `out` past `size` are not
// written.
bool AppComMng::ValueBytes(int32_t value, int size, uint8_t out[4]) {
    if (size < 1 || size > 4) return false;
    // Unsigned, so that a negative value shifts as its plain bit pattern: -2 with size 2 gives
    // 0xFF, 0xFE.
    const uint32_t v = uint32_t(value);
    for (int i = 0; i < size; ++i) out[i] = uint8_t(v >> (8 * (size - 1 - i)));
    return true;
}

// Also null before `Attach`, since the frame and the device list are tested first. Looked up anew
// on each call, so the answer holds only for the moment of the send.
CDeviceNode* AppComMng::Sendable(int id) const {
    if (!m_pFrame || !m_pFrame->IsOnline() || !m_pDevices) return nullptr;
    CDeviceNode* node = m_pDevices->FindNode(id);
    if (!node || !node->IsConnected() || node->IsBootMode()) return nullptr;
    return node;
}

// Page and register are cut to their low byte here: 256 would arrive as 0. Callers have checked
// the node already; this tests only that the register controller exists.
bool AppComMng::SendRegister(int id, int pageHigh, int pageLow, int reg, const uint8_t* bytes, int size) {
    ctrlRdWr* rdwr = m_pControllers ? m_pControllers->m_pRdWr : nullptr;
    if (!rdwr) return false;
    return rdwr->WriteRegister(id, uint8_t(pageHigh), uint8_t(pageLow), uint8_t(reg), bytes, size);
}

// The page number is split into its two bytes, so page 0x0123 becomes high 0x01, low 0x23. The
// result speaks for the node `id` alone; linked devices are handled whether or not its own write
// went out, and their sends are not reported. A bad size stops everything, the linked devices
// included.
bool AppComMng::WriteParameter(int id, int page, int reg, int32_t value, int size, int link) {
    uint8_t bytes[4];
    if (!ValueBytes(value, size, bytes)) return false;
    const int pageHigh = (page >> 8) & 0xFF;
    const int pageLow = page & 0xFF;
    bool sent = false;
    if (Sendable(id)) sent = SendRegister(id, pageHigh, pageLow, reg, bytes, size);

    if (!link || !m_pFrame || !m_pFrame->IsGroupLinkOn() || !m_pDevices) return sent;
    CDeviceNode* source = m_pDevices->FindNode(id);
    if (!source) return sent;
    // A zero, the two page bytes, the register, then the value from index 4. A two-byte 0x1234
    // gives 0x12, 0x34 there and leaves the last two bytes zero. `ValueBytes` limited the size to
    // 4, so the copy stays within the eight bytes.
    uint8_t record[8] = {0, uint8_t(pageHigh), uint8_t(pageLow), uint8_t(reg)};
    std::memcpy(record + 4, bytes, size_t(size));
    const bool sourceSends = m_pFrame->IsOnline() && source->IsConnected();
    // A node's refresh may reach windows that change the list: walk it by index.
    for (size_t i = 0; i < m_pDevices->GetSize(); ++i) {
        CDeviceNode* other = m_pDevices->GetNodeAt(i);
        if (!other || !AreDevicesLinked(source, other)) continue;
        const int otherId = other->GetId();
        // Done for offline linked devices as well, so their stored data follows the source. The
        // value goes in before the refresh, so that whatever the refresh reaches finds the new
        // one.
        other->ApplyLinkedParameter(record);
        other->RefreshRegister(otherId, pageHigh, pageLow, reg);
        // Only to a device that is there: a write to an absent one would hold the main
        // thread until the worker gives up.
        if (sourceSends && other->IsConnected() && !other->IsBootMode())
            SendRegister(otherId, pageHigh, pageLow, reg, bytes, size);
    }
    return sent;
}

bool AppComMng::WriteRegister(int id, int pageHigh, int pageLow, int reg, int32_t value, int size) {
    uint8_t bytes[4];
    if (!ValueBytes(value, size, bytes) || !Sendable(id)) return false;
    return SendRegister(id, pageHigh, pageLow, reg, bytes, size);
}

bool AppComMng::WriteControlRegister(int id, int reg, uint8_t value) {
    if (!Sendable(id)) return false;
    return SendRegister(id, 0, 0, reg, &value, 1);
}

bool AppComMng::Identify(int id) { return WriteControlRegister(id, 6, 255); }

bool AppComMng::ResetPresetMemory(int id) { return WriteControlRegister(id, 10, 255); }

// One null stands for a missing controller or a node that may not be sent to, which lets the
// transfers below turn either into false. Linked transfers call it again for each device, since
// the source passing says nothing about the others.
ctrlDump* AppComMng::DumpFor(int id) const {
    if (!m_pControllers || !m_pControllers->m_pDump || !Sendable(id)) return nullptr;
    return m_pControllers->m_pDump;
}

bool AppComMng::SourceSends(int id) const {
    CDeviceNode* source = m_pDevices ? m_pDevices->FindNode(id) : nullptr;
    return m_pFrame && m_pFrame->IsOnline() && source && source->IsConnected() && !source->IsBootMode();
}

// The list is a snapshot of pointers the vector does not own.
std::vector<CDeviceNode*> AppComMng::LinkedNodes(int id, int link) const {
    std::vector<CDeviceNode*> linked;
    if (!link || !m_pFrame || !m_pFrame->IsGroupLinkOn() || !m_pDevices) return linked;
    CDeviceNode* source = m_pDevices->FindNode(id);
    if (!source) return linked;
    for (size_t i = 0; i < m_pDevices->GetSize(); ++i) {
        CDeviceNode* other = m_pDevices->GetNodeAt(i);
        if (other && AreDevicesLinked(source, other)) linked.push_back(other);
    }
    return linked;
}

bool AppComMng::ReadConfig(int id, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->ReadConfig(id, size);
}

bool AppComMng::ReadPreset(int id, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->ReadPreset(id, size);
}

bool AppComMng::ReadNameList(int id, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->ReadNameList(id, size);
}

bool AppComMng::ReadFactoryNameList(int id, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->ReadFactoryNameList(id, size);
}

bool AppComMng::ReadUtility(int id, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->ReadUtility(id, size);
}

// Unlike `WriteParameter`, linked devices are left alone, their local data included, unless the
// source itself may send. The result is again that of the source's own transfer, and a false one
// does not by itself stop the linked recalls.
bool AppComMng::RecallPreset(int id, int location, int expectedSize, int link) {
    ctrlDump* dump = DumpFor(id);
    const bool sent = dump && dump->RecallPreset(id, location, expectedSize);
    const std::vector<CDeviceNode*> linked = LinkedNodes(id, link);
    if (linked.empty() || !SourceSends(id)) return sent;
    for (CDeviceNode* other : linked) {
        const int otherId = other->GetId();
        // Only to a device that is there: an absent one would only give the recall up and be
        // taken offline for it.
        if (ctrlDump* d = DumpFor(otherId)) d->RecallPreset(otherId, location, expectedSize);
        // Reached for a linked device that cannot be sent to as well, so its local data still
        // takes the recalled preset.
        other->RecallPresetLocally(location);
        other->RefreshRegister(otherId, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    }
    return sent;
}

// Follows the same path as `RecallPreset`. Here as in the other name and password calls,
// `name[12]` is only a pointer to the compiler, so the caller must supply all twelve bytes.
bool AppComMng::StorePreset(int id, int location, const uint8_t name[12], int link) {
    ctrlDump* dump = DumpFor(id);
    const bool sent = dump && dump->StorePreset(id, location, name);
    const std::vector<CDeviceNode*> linked = LinkedNodes(id, link);
    if (linked.empty() || !SourceSends(id)) return sent;
    for (CDeviceNode* other : linked) {
        const int otherId = other->GetId();
        if (ctrlDump* d = DumpFor(otherId)) d->StorePreset(otherId, location, name);
        other->StorePresetLocally(location, name);
        other->RefreshRegister(otherId, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    }
    return sent;
}

bool AppComMng::SendDeviceName(int id, const uint8_t name[12]) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WriteDeviceName(id, name);
}

bool AppComMng::SendPassword(int id, const uint8_t pwd[12]) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WritePassword(id, pwd);
}

bool AppComMng::SendChannelName(int id, int direction, int channel, const uint8_t name[12]) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WriteChannelName(id, direction, channel, name);
}

bool AppComMng::SendSceneName(int id, int scene, const uint8_t name[12]) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WriteSceneName(id, scene, name);
}

bool AppComMng::SendSceneEntry(int id, uint8_t scene, uint8_t entry, const uint32_t words[2]) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WriteSceneEntry(id, scene, entry, words);
}

// The two writes are kept in separate variables so that the preset is attempted even when the
// configuration write returned false; joining the calls with && would skip it.
bool AppComMng::DownloadData(int id, const uint8_t* config, int configSize, const uint8_t* preset, int presetSize) {
    ctrlDump* dump = DumpFor(id);
    if (!dump) return false;
    const bool configSent = dump->WriteConfig(id, config, configSize);
    const bool presetSent = dump->WritePreset(id, preset, presetSize);
    return configSent && presetSent;
}

// The caller's two buffers are working space: with linked devices they end up holding the last
// one's packed data, not the source's. The source is therefore served first, while they are still
// unchanged.
bool AppComMng::DownloadDataLinked(int id, uint8_t* config, int configSize, uint8_t* preset, int presetSize,
                                   int link) {
    const bool sent = DownloadData(id, config, configSize, preset, presetSize);
    const bool sourceSends = SourceSends(id);
    // Each linked device starts from the blocks as the previous one left them.
    for (CDeviceNode* other : LinkedNodes(id, link)) {
        const int otherId = other->GetId();
        // Unpacking must come before packing. The node first takes what it shares from the blocks,
        // then writes its own state back over them; the other way round, the incoming data would
        // be lost before the node had seen it.
        other->UnpackSharedConfig(config, configSize);
        other->UnpackLinkedPreset(preset, presetSize);
        other->PackConfig(config, configSize);
        other->PackPreset(preset, presetSize);
        // Offline, the loop still goes on, so each linked node's local data is updated and only
        // the transfer is left out.
        if (!sourceSends) continue;
        if (ctrlDump* d = DumpFor(otherId)) {
            d->WriteConfig(otherId, config, configSize);
            d->WritePreset(otherId, preset, presetSize);
        }
    }
    return sent;
}

bool AppComMng::DownloadConfig(int id, const uint8_t* block, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WriteConfig(id, block, size);
}

bool AppComMng::DownloadCurrentPreset(int id, const uint8_t* block, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WritePreset(id, block, size);
}

bool AppComMng::DownloadUtility(int id, const uint8_t* block, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WriteUtility(id, block, size);
}

bool AppComMng::DownloadGanging(int id, const uint8_t* block, int size) {
    ctrlDump* dump = DumpFor(id);
    return dump && dump->WriteGanging(id, block, size);
}

// Tests the node itself rather than through `Sendable`, which would turn away a node in boot mode.
// `CreateUpdateController` must have run before, as nothing here creates the controller.
bool AppComMng::StartFirmwareUpdate(int id, const uint8_t* image1, int length1, const uint8_t* image2,
                                    int length2) {
    if (!m_pFrame || !m_pFrame->IsOnline() || !m_pDevices || !m_pControllers || !m_pControllers->m_pUpdate)
        return false;
    CDeviceNode* node = m_pDevices->FindNode(id);
    // Negative lengths are refused before the casts below, where -1 would become 4294967295.
    if (!node || !node->IsConnected() || length1 < 0 || length2 < 0) return false;
    return m_pControllers->m_pUpdate->Start(id, node->GetType(), image1, uint32_t(length1), image2,
                                            uint32_t(length2));
}

// Being offline gives kNoDaemon too, and an existing update controller is then left as it is.
int AppComMng::CreateUpdateController() {
    if (!m_pFrame || !m_pFrame->IsOnline() || !m_pControllers) return CommControllers::kNoDaemon;
    return m_pControllers->CreateUpdateController();
}

// Has no online test, so the controller can still be removed after the program went offline.
void AppComMng::DeleteUpdateController() {
    if (m_pControllers) m_pControllers->DeleteUpdateController();
}
