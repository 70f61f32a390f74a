// SPDX-License-Identifier: MIT
#include "comm/treenode.h"

#include <algorithm>
#include <new>
#include <vector>
#include "comm/commevents.h"
#include "comm/discovery_host.h"
#include "comm/vscp.h"
#include "model/files/vendors.h"
#include "model/node/devicenode.h"
#include "model/node/heartbeat.h"
#include "model/node/nodetable.h"
#include "model/node/typerules.h"
#include "model/zlog.h"

// Turns the events a worker thread fetches from the daemon into the life of device nodes on the
// main thread. RunPass fetches, Forward posts the event kinds it knows as wxThreadEvents, and the
// handlers feed them into a slot or the matching node. A timer queues Tick, which goes from
// listening through settling and uploading to supervising, and stays there until StartDiscovery
// begins again. Heartbeats and ticks meet in m_slots: handlers count beats, ticks judge the counts
// and clear them. Both run on the main thread, so the slots have no lock.
wxIMPLEMENT_DYNAMIC_CLASS(treeNode, wxEvtHandler);

namespace {
constexpr uint16_t kClassLive = 10;
constexpr uint16_t kClassInformation = 20;
constexpr uint16_t kClassRecord = 30;
constexpr uint16_t kTypeHeartbeat = 9;
constexpr uint16_t kTypeRecord = 25;

// Reverses the DataToText done in Forward. The local event owns the block TextToData allocates, so
// it is released here once the bytes are copied.
std::vector<uint8_t> TextBytes(const wxString& text) {
    VscpEvent e;
    TextToData(&e, text);
    std::vector<uint8_t> bytes(e.pdata, e.pdata + e.sizeData);
    delete[] e.pdata;
    return bytes;
}

// Received data are 32-bit little-endian words; a short tail fills the low bytes of a last word.
std::vector<uint32_t> Words(const uint8_t* data, size_t size) {
    // Rounds up to whole words: the bytes 1, 2, 3, 4, 5 give two words, 0x04030201 and 0x00000005.
    std::vector<uint32_t> words((size + 3) / 4, 0);
    for (size_t i = 0; i < size; ++i) words[i / 4] |= uint32_t(data[i]) << (8 * (i % 4));
    return words;
}
}  // namespace

// ---------------------------------------------------------------- holder and worker

int ThreadListen::Start() {
    // Without a control object or with another interface kind no worker is made, yet the caller
    // gets the same result as after a real start.
    if (!m_pCtrlObject || m_pCtrlObject->m_interfaceKind != controlobject::kTcpInterface) return kStarted;
    return StartWorker(new (std::nothrow) RXWorkerThread(m_pCtrlObject, this, m_pCtrlObject->m_clock->NowMs()));
}

// The start time stands in for a last heartbeat, so the first one goes out no sooner than five
// seconds after the worker is made.
RXWorkerThread::RXWorkerThread(controlobject* control, ThreadListen* holder, uint64_t startMs)
    : WorkerThread(control, holder, "VSCP RX thread - Unable to connect to server.",
                   "TCP/IP Receive thread - Failed to set filter.", 1),
      m_lastHeartbeatMs(startMs) {}

// The returned event owns its data block; the caller releases it with delete[], as RunPass does
// after sending.
VscpEvent RXWorkerThread::MakeAppHeartbeat() {
    VscpEvent e;
    e.head = 0x60;
    e.vscp_class = kClassInformation;
    e.vscp_type = kTypeHeartbeat;
    const uint8_t data[3] = {0, 255, 255};
    SetEventData(&e, data, sizeof data);
    return e;
}

// Sorts an event by class and type, then posts its data as text, so the main thread shares no data
// block with the worker. The int carries GUID[0], which the handlers use as the node id; the extra
// long carries the type for live data.
bool RXWorkerThread::Forward(const VscpEvent& in) {
    wxEventType type;
    long extra = 0;
    if (in.vscp_class == kClassInformation && in.vscp_type == kTypeHeartbeat) {
        type = EVT_NODE_HEARTBEAT;
    } else if (in.vscp_class == kClassLive && in.vscp_type >= 50 && in.vscp_type <= 58) {
        type = EVT_NODE_LIVE_DATA;
        extra = in.vscp_type;
    } else if (in.vscp_class == kClassRecord && in.vscp_type == kTypeRecord) {
        type = EVT_NODE_DATA_BLOCK;
        extra = kTypeRecord;
    } else {
        return false;
    }
    wxThreadEvent* out = NewEvent(type, m_pCtrlObject->m_eventId);
    out->SetInt(in.GUID[0]);
    out->SetExtraLong(extra);
    wxString text;
    DataToText(&in, text);
    out->SetString(text);
    Post(out);
    return true;
}

void RXWorkerThread::RunPass() {
    CommClock& clock = *m_pCtrlObject->m_clock;
    // The count bounds this pass: with 300 waiting, 256 are fetched here and the next pass asks
    // again. A stop request is noticed between two fetches.
    const unsigned long waiting = m_client.DataAvailable();
    if (waiting == 0) {
        m_backoff.Pause(clock);
        return;
    }
    m_backoff.Reset();
    // Every event the daemon counted is fetched before it is asked again.
    for (unsigned long i = 0; i < std::min(waiting, kMaxFetchesPerPoll) && !StopRequested(); ++i) {
        VscpEvent in;
        // Forward has copied the data out as text by the time it returns, so the block can go at
        // once, whether or not the event was taken.
        if (m_client.ReceiveEvent(&in) == kVscpOk) Forward(in);
        delete[] in.pdata;
        in.pdata = nullptr;
        const uint64_t now = clock.NowMs();
        // Checked after each fetch, so a long burst does not hold the application's heartbeat
        // back. Whole seconds are compared: 4999 ms counts as 4 and waits, 5000 ms sends. The next
        // interval runs from this moment, so a late beat is not followed by a catch-up one.
        if ((now - m_lastHeartbeatMs) / 1000 >= kHeartbeatSeconds) {
            VscpEvent beat = MakeAppHeartbeat();
            m_client.SendEvent(&beat);
            delete[] beat.pdata;
            m_lastHeartbeatMs = now;
        }
    }
}

// ---------------------------------------------------------------- receiving node

treeNode::treeNode(DeviceNodeTable* devices, int eventId, IDiscoveryHost* host)
    : m_threadListen(&m_controlObject), m_pDevices(devices), m_pHost(host), m_timer(this) {
    // Target and event id must be set before a worker starts, since Forward addresses its events
    // with them.
    m_controlObject.m_pTarget = this;
    m_controlObject.m_eventId = eventId;
    Bind(EVT_NODE_HEARTBEAT, &treeNode::OnHeartbeat, this);
    Bind(EVT_NODE_LIVE_DATA, &treeNode::OnLiveData, this);
    Bind(EVT_NODE_DATA_BLOCK, &treeNode::OnDataBlock, this);
    Bind(EVT_VSCP_CONNECT_FAILED, &treeNode::OnConnectFailed, this);
    Bind(EVT_VSCP_CONNECTION_LOST, &treeNode::OnConnectionLost, this);
    Bind(wxEVT_TIMER, &treeNode::OnTimer, this, m_timer.GetId());
}

treeNode::~treeNode() {
    m_timer.Stop();
    // Stopping pauses for the worker to notice; without one there is nothing to wait for.
    if (m_threadListen.IsRunning()) m_threadListen.Stop();
    // Queued events and ticks refer to this node, so they are dropped while its members still
    // exist.
    DeletePendingEvents();
}

// Resets only the discovery state: nodes already in the device list stay, and the worker is
// started separately through m_threadListen.
void treeNode::StartDiscovery() {
    m_timer.Stop();
    ++m_starts;
    m_slots.fill(NodeSlot());
    m_tickCount = 0;
    m_cursor = 0;
    m_phase = kListening;
    m_timer.Start(m_tickMs, wxTIMER_CONTINUOUS);
}

CDeviceNode* treeNode::FindNode(int id) const { return m_pDevices ? m_pDevices->FindNode(id) : nullptr; }

void treeNode::Pulse(const wxString& text) {
    if (m_pHost) m_pHost->PulseProgress(text);
}

// Checked at the time of asking, so a slot passed over earlier can become wanted when another
// vendor record is installed.
bool treeNode::IsWanted(const NodeSlot& slot) const {
    return slot.vendor == CurrentVendorId() && IsSupportedDeviceType(slot.type);
}

// ---- received events

void treeNode::OnHeartbeat(wxThreadEvent& event) {
    const std::vector<uint8_t> data = TextBytes(event.GetString());
    HandleHeartbeat(event.GetInt(), data.data(), int(data.size()));
}

// What a beat means depends on the phase. Before supervision it only counts in the slot, and only
// if type and vendor match the first beat heard; under supervision it also does so for an id
// without a node. For an existing node it goes to the node's own count, which SuperviseHeartbeats
// compares with the ticks.
void treeNode::HandleHeartbeat(int id, const uint8_t* d, int size) {
    if (size < 3 || id < 0 || id >= kSlots) return;
    NodeSlot& slot = m_slots[size_t(id)];
    const int32_t type = HeartbeatTypeByte(d);
    const int32_t vendor = HeartbeatVendorId(d);
    const bool boot = HeartbeatBit0(d);
    const bool sameKind = type == slot.type && vendor == slot.vendor;
    // Looked up only under supervision. The branches below return in each other phase and when no
    // node is found, so from the type check on `node` is not null.
    CDeviceNode* node = m_phase == kSupervising ? FindNode(id) : nullptr;

    if (m_phase == kListening || (m_phase == kSupervising && !node)) {
        // The first beat fixes the slot's kind and is not counted itself. "More than 3" in
        // SelectCandidates therefore takes five matching beats: this one and four more.
        if (!slot.heard) {
            slot.type = type;
            slot.boot = boot ? 1 : 0;
            slot.vendor = vendor;
            slot.heard = 1;
            slot.heartbeats = 0;
            slot.misses = 0;
            slot.selected = 0;
        } else if (sameKind) {
            ++slot.heartbeats;
        }
        return;
    }
    if (m_phase == kSettling) {
        if (slot.heard && sameKind) ++slot.heartbeats;
        return;
    }
    if (m_phase == kUploading) {
        if (sameKind) ++slot.heartbeats;
        return;
    }
    // Supervision of an existing node. The vendor is compared with the installed record,
    // as discovery does: with another record installed, the built-in id would count every
    // heartbeat as a miss and take each node offline.
    if (type != node->GetType() || vendor != CurrentVendorId()) {
        // The beat is left out of the node's count, so a unit of another kind under this id lets
        // the node run into its timeout.
        ++slot.misses;
        return;
    }
    if (boot != node->IsBootMode() && node->IsUpdating()) {
        // A firmware transfer puts the unit into its loader and out again; the update owns it.
        node->SetHeartbeats(node->GetHeartbeats() + 1);
        return;
    }
    if (boot && !node->IsBootMode()) {
        // The unit is there, running its firmware loader: not a lost one.
        slot.normalBeats = 0;
        node->EnterBootMode();
        node->SetHeartbeats(node->GetHeartbeats() + 1);
        return;
    }
    if (!boot && node->IsBootMode()) {
        // Out of its loader the unit restarts; it is taken back once it beats steadily.
        ++slot.normalBeats;
        node->SetHeartbeats(node->GetHeartbeats() + 1);
        return;
    }
    // Here the beat's boot flag agrees with the node's mode. A loader beat from a node in boot
    // mode thus restarts the count of normal beats that SuperviseHeartbeats needs to take it back.
    slot.normalBeats = 0;
    if (HeartbeatBit1(d)) {
        // Just the first three bytes form the status, as one word with a zero top byte: 0x02,
        // 0x10, 0x20 give 0x00201002.
        const std::vector<uint32_t> status = Words(d, 3);
        node->ApplyStateData(status.data(), int(status.size()));
        node->SetHeartbeats(node->GetHeartbeats() + 1);
        slot.misses = 0;
    } else if (!node->IsConnected() || node->IsBootMode()) {
        // An offline node has to gather beats here, as SuperviseHeartbeats selects it for
        // reconnection once its count passes 4.
        node->SetHeartbeats(node->GetHeartbeats() + 1);
    } else {
        ++slot.misses;
    }
}

void treeNode::OnLiveData(wxThreadEvent& event) {
    // Before supervision live data are dropped, as nodes may still be in the making.
    if (m_phase != kSupervising) return;
    const std::vector<uint8_t> data = TextBytes(event.GetString());
    CDeviceNode* node = FindNode(event.GetInt());
    if (!node) return;
    const std::vector<uint32_t> w = Words(data.data(), data.size());
    const int n = int(w.size());
    // Forward lets types 50 to 58 through; 51 and 52 have no case and end in the default.
    switch (event.GetExtraLong()) {
        case 50: node->OnMainMeters(w.data(), n); break;
        case 53: node->OnDynEqMeters(w.data(), n); break;
        case 54: node->OnConfigStatus(w.data(), n); break;
        case 55: node->OnOutputMeters(w.data(), n); break;
        case 56: node->OnRtaData(w.data(), n); break;
        case 57: node->ApplyControlData(w.data(), n); break;
        case 58: node->ApplyDialogData(w.data(), n); break;
        default: break;
    }
}

void treeNode::OnDataBlock(wxThreadEvent& event) {
    if (m_phase != kSupervising) return;
    const std::vector<uint8_t> data = TextBytes(event.GetString());
    // Bytes 1 to 3 are read directly below, so a shorter record is dropped. The copy is padded
    // with zeros to eight bytes, and longer data are cut there.
    if (data.size() < 4) return;
    const int id = event.GetInt();
    CDeviceNode* node = FindNode(id);
    if (!node) return;
    uint8_t record[8] = {};
    std::copy(data.begin(), data.begin() + std::min<size_t>(data.size(), 8), record);
    node->ApplyLinkedParameter(record);
    node->RefreshRegister(id, data[1], data[2], data[3]);
}

// The tick waits in this handler's queue behind the worker's news that came before it: the
// main loop takes queued events only when it is free (a page painting hard holds them back
// while timers keep their time), and a tick taken ahead of them would count the heartbeats
// that had come as missed, darkening an answering unit's dialog.
void treeNode::OnTimer(wxTimerEvent&) {
    // A tick of a discovery since started again is dropped.
    CallAfter([this, starts = m_starts] {
        if (starts == m_starts) Tick();
    });
}

void treeNode::OnConnectFailed(wxThreadEvent&) {
    if (m_pHost) m_pHost->ConnectionLost();
}

void treeNode::OnConnectionLost(wxThreadEvent&) {
    // The worker has ended: this comes once per connection.
    LogError("VSCP RX thread - connection to the daemon lost.", 1);
    if (m_pHost) m_pHost->ConnectionLost();
}

// ---- timer

void treeNode::Tick() {
    switch (m_phase) {
        case kListening:
            // Five ticks only pulse the dialog and the sixth selects, so at the default period
            // units have about six seconds to be heard.
            if (m_tickCount < kListenTicks) {
                Pulse(wxString());
                ++m_tickCount;
                return;
            }
            m_tickCount = 0;
            Pulse(wxString::Format("%d", SelectCandidates()) + " Devices: CHECK...");
            m_phase = kSettling;
            return;
        case kSettling:
            if (m_tickCount < kSettleTicks) {
                Pulse(wxString());
                ++m_tickCount;
                return;
            }
            m_phase = kUploading;
            Pulse("Upload Devices...");
            m_cursor = 0;
            return;
        case kUploading:
            // One node is added per tick. The cursor counts added nodes instead of holding an id,
            // which works because ids are taken in ascending order: with 3 and 7 selected, the
            // search from 0 finds 3, the one from 1 finds 7, and the one from 2 finds nothing and
            // ends the upload.
            if (AddNextNode(m_cursor) != 0) {
                ++m_cursor;
                DropSilentCandidates();
                return;
            }
            if (m_pHost) {
                m_pHost->CloseProgress();
                m_pHost->ShowMultiDeviceWarning();
                m_pHost->ScanEnded();
            }
            m_phase = kSupervising;
            m_cursor = 0;
            return;
        default:
            // The order matters: a node selected by the supervision can be reconnected in the same
            // tick, while a new id marked last waits for a later one.
            SuperviseHeartbeats();
            m_cursor = ReconnectNext(m_cursor);
            MarkNewNodes();
            return;
    }
}

// The result counts each unit that beat steadily, also those of another vendor or an unsupported
// type, which are not selected.
int treeNode::SelectCandidates() {
    int n = 0;
    for (NodeSlot& slot : m_slots) {
        if (slot.heard && slot.heartbeats > 3) {
            ++n;
            if (IsWanted(slot)) {
                // Counting starts afresh, so that DropSilentCandidates can tell who kept beating
                // after the selection.
                slot.heartbeats = 0;
                slot.selected = 1;
            }
        }
        Pulse(wxString());
    }
    return n;
}

// A zero count means no matching beat since the selection. A slot dropped here is not lost:
// MarkNewNodes picks it up after four more beats.
void treeNode::DropSilentCandidates() {
    for (NodeSlot& slot : m_slots)
        if (slot.heard && slot.selected && slot.heartbeats == 0) slot.selected = 0;
}

// Gives null without a host or when the host has no room. A node in boot mode gets no data
// request; that comes with ReconnectNext after it leaves its loader.
CDeviceNode* treeNode::CreateNode(int id, const NodeSlot& slot, const char* logText) {
    CDeviceNode* node = m_pHost ? m_pHost->AddDeviceNode(id, true, false, slot.boot != 0, slot.type) : nullptr;
    if (logText) LogError(logText, unsigned(id));
    if (node && !node->IsBootMode()) {
        node->UpdateTreeLabel(node->GetTitle("Check"));
        node->RequestAllData(true);
    }
    return node;
}

int treeNode::AddNextNode(int cursor) {
    for (int id = std::max(cursor, 0); id < kSlots; ++id) {
        NodeSlot& slot = m_slots[size_t(id)];
        if (!slot.heard || !slot.selected) continue;
        CreateNode(id, slot, nullptr);
        // Cleared even when no node could be made, or a full device list would have the same id
        // tried again on the next tick.
        slot.selected = 0;
        Pulse(wxString());
        return id;
    }
    return 0;
}

void treeNode::SuperviseHeartbeats() {
    if (!m_pDevices) return;
    // A node's calls may reach windows that change the list: walk it by index.
    for (size_t i = 0; i < m_pDevices->GetSize(); ++i) {
        CDeviceNode* node = m_pDevices->GetNodeAt(i);
        if (!node) continue;
        const int id = node->GetId();
        // The mask keeps the index inside the 256 slots whatever the id.
        NodeSlot& slot = m_slots[size_t(id & 0xFF)];
        node->SetTicks(node->GetTicks() + 1);
        // Five normal beats bring the node back. Selecting the slot hands it to ReconnectNext,
        // which requests its data anew.
        if (node->IsBootMode() && slot.normalBeats > 4) {
            node->LeaveBootMode();
            slot.normalBeats = 0;
            slot.boot = 0;
            slot.selected = 1;
            slot.heartbeats = 0;
            continue;
        }
        // A connected node that is updating falls into neither branch: it is not timed out, and
        // its window does not restart.
        if (node->IsConnected() && !node->IsUpdating()) {
            const int beats = node->GetHeartbeats();
            // A count below the last one seen was started again (the unit went into its loader
            // with that beat): it grew from nothing.
            const int before = beats < slot.beatsSeen ? 0 : slot.beatsSeen;
            slot.quietTicks = beats > before ? 0 : slot.quietTicks + 1;
            slot.beatsSeen = beats;
            // A beat may fall either side of a tick: two quiet ticks are a missed one.
            node->SetAnswering(slot.quietTicks < 2);
            // About one beat per tick is expected. With one beat by the seventh tick the gap is 6
            // and the node goes offline. This must precede the window's restart below, which
            // forgets the gap: 4 beats at tick 10 still disconnect.
            if (node->GetTicks() - node->GetHeartbeats() > 5) {
                node->ForceDisconnect("no heartbeat");
                node->UpdateTreeLabel(wxString());
                slot.selected = 0;
                LogError("CheckRuntimeNodeList::Tick>Beat", unsigned(id));
                LogError(wxString::Format("HB errors:%d", slot.misses), unsigned(id));
            }
            if (node->GetTicks() >= kWindowTicks) {
                node->SetTicks(0);
                node->SetHeartbeats(0);
                slot.heartbeats = 0;
                slot.beatsSeen = 0;
            }
        } else if (!node->IsConnected()) {
            // No window clears an offline node's count here, so even slow beats add up to the five
            // needed.
            if (node->GetHeartbeats() > 4) {
                slot.selected = 1;
                slot.heartbeats = 0;
            }
        }
    }
}

// Serves at most one slot per tick, going round. With 4 and 9 selected and the cursor at 6, this
// tick takes 9, the next finds nothing and returns 0, and the one after takes 4.
int treeNode::ReconnectNext(int cursor) {
    for (int id = std::max(cursor, 0); id < kSlots; ++id) {
        NodeSlot& slot = m_slots[size_t(id)];
        if (!slot.heard || !slot.selected) continue;
        CDeviceNode* node = FindNode(id);
        // MarkNewNodes cleared the count, so a new id needs one more beat before its node is made;
        // until then it stays selected.
        if (!node && slot.heartbeats <= 0) continue;
        if (node) {
            node->OnConnected();
            LogError("CONNECTION -- CheckRuntimeUpload::Reconnection", unsigned(id));
            node->UpdateTreeLabel(wxString());
            if (!node->IsBootMode()) node->RequestAllData(true);
        } else {
            CreateNode(id, slot, "CONNECTION -- NewNode found");
        }
        slot.selected = 0;
        slot.heartbeats = 0;
        return id;
    }
    return 0;
}

// Finds units that turned up after the scan or were dropped from it. Ids with a node are left to
// SuperviseHeartbeats, and slots already selected are skipped so their count is not cleared again.
void treeNode::MarkNewNodes() {
    for (int id = 0; id < kSlots; ++id) {
        NodeSlot& slot = m_slots[size_t(id)];
        if (slot.heard && !slot.selected && slot.heartbeats > 3 && IsWanted(slot) && !FindNode(id)) {
            slot.heartbeats = 0;
            slot.selected = 1;
        }
    }
}
