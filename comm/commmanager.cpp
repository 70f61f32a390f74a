#include "comm/commmanager.h"

#include <cstring>
#include "comm/ctrlrdwr.h"
#include "comm/vscpclient.h"
#include "comm/worker.h"
#include "model/devicenode.h"
#include "model/nodetable.h"
#include "model/zlog.h"

namespace {
VscpEventFilter MakeFilter(uint16_t cls, uint16_t clsMask, uint16_t type, uint16_t typeMask) {
    VscpEventFilter f;
    f.filter_class = cls;
    f.mask_class = clsMask;
    f.filter_type = type;
    f.mask_type = typeMask;
    return f;
}

void Configure(controlobject& c, const DaemonEndpoint& endpoint, const VscpEventFilter& filter, CommClock* clock) {
    c.m_interfaceKind = controlobject::kTcpInterface;
    c.m_host = endpoint.host;
    c.m_port = endpoint.port;
    c.m_user = endpoint.login.user;
    c.m_password = endpoint.login.password;
    c.m_filter = filter;
    c.m_clock = clock;
}
}  // namespace

// ---------------------------------------------------------------- controller record

CommControllers::CommControllers() : m_clock(&SystemCommClock()) {}

CommControllers::~CommControllers() { DeleteControllers(); }

void CommControllers::SetClock(CommClock* clock) { m_clock = clock ? clock : &SystemCommClock(); }

int CommControllers::StartControllers(DeviceNodeTable* devices, int /*treeWindowId*/, INodeHost* /*mainFrame*/) {
    DeleteControllers();
    bool up = false;
    for (int tries = 0; tries < kDaemonTries && !up;) {
        VscpTcpIf client;
        if (client.Open(m_endpoint.host, m_endpoint.port, m_endpoint.login.user, m_endpoint.login.password) ==
            kVscpLoggedIn) {
            LogInfo("Test server: connected.", 1);
            up = true;
        } else {
            m_clock->SleepMs(1000);
            ++tries;
            LogInfo(wxString::Format("Test server answer: waiting for %d sec...", tries), 1);
        }
        client.Close();
    }
    if (!up) return kNoDaemon;

    int result = kAllStarted;
    m_pRdWr = new ctrlRdWr(devices);
    Configure(m_pRdWr->m_controlObject, m_endpoint, MakeFilter(0, 0xFFFF, 37, 0xFFFF), m_clock);
    if (m_pRdWr->m_threadRdWr.Start() != ThreadHolder::kStarted) result = kRegisterFailed;
    return result;
}

void CommControllers::DeleteControllers() {
    delete m_pRdWr;
    m_pRdWr = nullptr;
}

bool ShutdownDaemon(const DaemonEndpoint& endpoint) {
    VscpTcpIf client;
    if (client.Open(endpoint.host, endpoint.port, endpoint.login.user, endpoint.login.password) != kVscpLoggedIn)
        return false;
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

bool AppComMng::ValueBytes(int32_t value, int size, uint8_t out[4]) {
    if (size < 1 || size > 4) return false;
    const uint32_t v = uint32_t(value);
    for (int i = 0; i < size; ++i) out[i] = uint8_t(v >> (8 * (size - 1 - i)));
    return true;
}

CDeviceNode* AppComMng::Sendable(int id) const {
    if (!m_pFrame || !m_pFrame->IsOnline() || !m_pDevices) return nullptr;
    CDeviceNode* node = m_pDevices->FindNode(id);
    if (!node || !node->IsConnected() || node->IsBootMode()) return nullptr;
    return node;
}

bool AppComMng::SendRegister(int id, int pageHigh, int pageLow, int reg, const uint8_t* bytes, int size) {
    ctrlRdWr* rdwr = m_pControllers ? m_pControllers->m_pRdWr : nullptr;
    if (!rdwr) return false;
    return rdwr->WriteRegister(id, uint8_t(pageHigh), uint8_t(pageLow), uint8_t(reg), bytes, size);
}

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
    uint8_t record[8] = {0, uint8_t(pageHigh), uint8_t(pageLow), uint8_t(reg)};
    std::memcpy(record + 4, bytes, size_t(size));
    const bool sourceSends = m_pFrame->IsOnline() && source->IsConnected();
    // A node's refresh may reach windows that change the list: walk it by index.
    for (size_t i = 0; i < m_pDevices->GetSize(); ++i) {
        CDeviceNode* other = m_pDevices->GetNodeAt(i);
        if (!other || !AreDevicesLinked(source, other)) continue;
        const int otherId = other->GetId();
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

bool AppComMng::RecallPreset(int, int, int, int) { return false; }
bool AppComMng::StorePreset(int, int, const uint8_t*, int) { return false; }
bool AppComMng::SendDeviceName(int, const uint8_t*) { return false; }
bool AppComMng::SendPassword(int, const uint8_t*) { return false; }
bool AppComMng::SendChannelName(int, int, int, const uint8_t*) { return false; }
bool AppComMng::SendSceneName(int, int, const uint8_t*) { return false; }
bool AppComMng::SendSceneEntry(int, uint8_t, uint8_t, const uint32_t*) { return false; }
bool AppComMng::DownloadData(int, const uint8_t*, int, const uint8_t*, int) { return false; }
bool AppComMng::DownloadDataLinked(int, uint8_t*, int, uint8_t*, int, int) { return false; }
bool AppComMng::DownloadConfig(int, const uint8_t*, int) { return false; }
bool AppComMng::DownloadCurrentPreset(int, const uint8_t*, int) { return false; }
bool AppComMng::DownloadUtility(int, const uint8_t*, int) { return false; }
bool AppComMng::DownloadGanging(int, const uint8_t*, int) { return false; }
bool AppComMng::StartFirmwareUpdate(int, const uint8_t*, int, const uint8_t*, int) { return false; }
int AppComMng::CreateUpdateController() { return CommControllers::kNoDaemon; }
void AppComMng::DeleteUpdateController() {}
