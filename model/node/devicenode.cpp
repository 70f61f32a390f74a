// SPDX-License-Identifier: MIT
#include "model/node/devicenode.h"
#include <algorithm>
#include <cstring>
#include "model/blocks/access.h"
#include "model/families/devicedata.h"
#include "model/files/binstream.h"
#include "model/files/datafile.h"
#include "model/files/options.h"
#include "model/files/vendors.h"
#include "model/latin1.h"
#include "model/node/devicetypes.h"
#include "model/node/grouparray.h"
#include "model/node/nodefactory.h"
#include "model/node/typerules.h"
#include "model/services.h"
#include "model/zlog.h"

// Keeps one device of the system, real or virtual, and passes traffic between its data object, its
// control frame and edit dialog, and the transport. User changes are marked in the node and go out
// through Comm(); received records are unpacked into m_data first, and then the open windows are
// refreshed. Connection, boot mode and lock state decide what may be sent and how the frame looks.
// Host, data, transport and windows may each be absent, so nearly every path tests for them. A
// preset download spans several transfers and reports its end through a callback.
wxDEFINE_EVENT(EVT_DEVICE_EDIT_REQUEST, wxCommandEvent);
wxDEFINE_EVENT(EVT_DEVICE_SETUP_REQUEST, wxCommandEvent);

// Lets wxWidgets create a node by class name, which needs the default constructor below.
wxIMPLEMENT_DYNAMIC_CLASS(CDeviceNode, wxObject);

namespace {

// Stands in for the options of a node without a host. It is built on first use, so the returned
// reference stays valid and does not depend on start-up order.
const COptions& NoOptions() {
    static const COptions o;
    return o;
}

const CGroupArray& DefaultGroups() {
    static const CGroupArray g;
    return g;
}

const char* const kBudgetCaption = "Open Control Interface";
const char* const kBudgetLong =
    "Too many Control Panels already Open! \n To control more devices use Large System View mode.";
const char* const kBudgetShort = "Too many Control Panels already Open!.";

// Types whose library presets go down without their configuration.
bool SendsPresetOnly(int type) { return type == 64 || type == 65 || (type >= 70 && type <= 72); }

}  // namespace

// Such a node has neither host nor device data yet; it gets its data only when CreateDeviceData
// runs, after its type is known.
CDeviceNode::CDeviceNode() = default;

// The data object has to exist before SetId, which hands the id on to it; the initialiser alone
// would set only the node's own copy.
CDeviceNode::CDeviceNode(INodeHost* host, bool isVirtual, int type, int id)
    : m_virtual(isVirtual ? 1 : 0), m_type(type), m_id(id), m_host(host) {
    // The same source IsSameVendor compares with, so a new node starts out as one of the current
    // vendor.
    m_vendorId = host ? host->CurrentVendorId() : InstalledVendor().vendorId;
    CreateDeviceData();
    SetId(id);
    if (host) m_graph = host->GraphSettings();
}

// Order matters: the alive flag falls first, so that a DownloadPresetFile still on the call stack
// notices; then the watch and the frame end while the device data still exists; the data goes
// last.
CDeviceNode::~CDeviceNode() {
    *m_alive = false;
    // Whoever waits for a transfer learns that it will not end here.
    if (m_watch) EndTransferWatch(false);
    // The frame may report its own closing during AskDestroy, and MarkFrameOpen(false) then clears
    // m_frame. The second test keeps such a frame from being destroyed twice.
    if (m_frameOpen && m_frame) {
        // Asked once: a frame that refuses is destroyed all the same, so closing never hangs.
        INodeFrame* frame = m_frame;
        if (!frame->AskDestroy()) LogError("control frame refused to close", unsigned(m_id));
        if (m_frameOpen && m_frame == frame) frame->DestroyNow();
    }
    m_frame = nullptr;
    m_frameOpen = 0;
    // The print object was made from m_data, so it is deleted before it.
    delete m_print;
    m_print = nullptr;
    delete m_data;
    m_data = nullptr;
}

// Takes over plain values only. The data and print objects are owned and deleted by each node, so
// their pointers must not be shared; host, frame and boot mode stay as they are too. When the type
// differs, CreateDeviceData has to follow, or m_data still belongs to the old type.
void CDeviceNode::CopyFrom(const CDeviceNode& o) {
    m_virtual = o.m_virtual;
    m_type = o.m_type;
    m_vendorId = o.m_vendorId;
    m_frameWasOpen = o.m_frameWasOpen;
    m_reserved = o.m_reserved;
    m_editable = o.m_editable;
    m_modified = o.m_modified;
    m_id = o.m_id;
    m_group = o.m_group;
    m_zone = o.m_zone;
    m_panelX = o.m_panelX;
    m_panelY = o.m_panelY;
    m_connected = o.m_connected;
    m_graph = o.m_graph;
}

// Replaces the data and print objects by ones that fit m_type. Everything held in the old data is
// lost, and pointers to it taken earlier become invalid. The id, group and zone are not handed to
// the new object here.
void CDeviceNode::CreateDeviceData() {
    delete m_print;
    m_print = nullptr;
    delete m_data;
    m_data = nullptr;
    // Read once, at creation: a later change of the options reaches the data only when it is
    // created anew.
    const bool advanced = m_host && IsFactoryLevelOrAbove(m_host->Options());
    m_data = NodeFactory::CreateData(m_type, advanced);
    if (m_data && m_type != 260) {
        m_data->SetVirtual(m_virtual != 0);
        m_data->SetType(m_type);
    }
    m_print = NodeFactory::CreatePrint(m_type, *this, m_data);
}

void CDeviceNode::SetId(int id) {
    m_id = id;
    if (m_data) m_data->SetId(id);
}

// The device data has the last word; m_group is a copy, refreshed here, that serves a node without
// data and is what SaveDesktop writes.
int CDeviceNode::GetGroup() {
    if (m_data) m_group = m_data->GetGroup();
    return m_group;
}

void CDeviceNode::SetGroup(int group) {
    // Group 0 means no group: 32 is kept, 33 becomes 0.
    if (group > 32) group = 0;
    m_group = group;
    if (m_data) m_data->SetGroup(group);
}

void CDeviceNode::SetZone(int zone) {
    m_zone = zone;
    if (m_data) m_data->SetZone(zone);
}

void CDeviceNode::SetPresetState(int state) {
    if (m_data) m_data->SetPresetState(state);
}

// Null for a node without a host, so callers test the result before each use.
INodeComm* CDeviceNode::Comm() const { return m_host ? m_host->Comm() : nullptr; }
void CDeviceNode::BeginBusy() const { Services().BeginBusy(); }
void CDeviceNode::EndBusy() const { Services().EndBusy(); }

// ---------------------------------------------------------------- control frame

int CDeviceNode::GetFrameCost() const { return NodeFactory::FrameCostOf(m_type); }

// Opens the frame in a fixed order: connection (a virtual device needs none), a frame kind for the
// type, the window budget, and only then the building. Returns false with nothing held when a step
// fails.
bool CDeviceNode::CreateControlFrame() {
    if (!m_virtual && !m_connected) return false;
    const NodeFactoryRow row = NodeFactory::RowOf(m_type);
    if (row.frame.kind == FrameKind::None || !m_host) return false;
    const int cost = row.cost;
    // A frame that costs nothing never counts against the budget.
    if (cost > 0 && !m_host->CanOpenWindows(cost)) {
        Services().Message(row.frame.longBudgetMessage ? kBudgetLong : kBudgetShort, kBudgetCaption,
                           IServices::IconError);
        return false;
    }
    if (cost > 0) {
        // Taken before the frame is built and given back if building fails. The amount is
        // remembered, so the release returns exactly what was taken.
        m_host->TakeWindowBudget(cost);
        m_costHeld = true;
        m_heldCost = cost;
    }
    INodeFrame* frame = m_host->BuildControlFrame(*this, row.frame, GetTypeName());
    if (!frame) {
        ReleaseHeldBudget();
        return false;
    }
    m_frame = frame;
    // Set before ShowFrame, so that anything the showing sets off already finds the frame open.
    m_frameOpen = 1;
    m_frameWasOpen = 1;
    frame->ShowFrame();
    return true;
}

// A second request brings the open frame to the front instead of building another.
void CDeviceNode::OpenControlFrame() {
    if (!m_frameOpen)
        CreateControlFrame();
    else if (m_frame)
        m_frame->Activate();
}

bool CDeviceNode::IsFrameOpen() const { return m_frame && m_frameOpen == 1; }

// Records the frame's state without showing or destroying a window; with false the pointer is
// dropped, so no later refresh reaches a frame that is gone.
void CDeviceNode::MarkFrameOpen(bool open) {
    m_frameOpen = open ? 1 : 0;
    m_frameLive = true;   // a new frame is built live
    m_frameWasOpen = open ? 1 : 0;
    if (!open) {
        m_frame = nullptr;
        // A frame closed by its own close box still gives its share back, once.
        ReleaseHeldBudget();
    }
}

// Reached from closing, disconnecting and a failed build. The flag is cleared first, so only the
// first of these returns the share; a frame without cost never set it.
void CDeviceNode::ReleaseHeldBudget() {
    if (!m_costHeld) return;
    m_costHeld = false;
    if (m_host) m_host->ReleaseWindowBudget(m_heldCost);
}

// The host needs no test here: m_frame is set only by CreateControlFrame, which requires one. The
// frame is tested again at the end, because closing the dialogs may already have closed it.
void CDeviceNode::CloseControlFrame() {
    if (!IsFrameOpen()) return;
    m_host->CloseEditDialog(m_id, true);
    m_host->CloseModifyDialog(m_id);
    ReleaseHeldBudget();
    if (m_frame) m_frame->CloseFrame();
}

// Leaves the frame open but disabled, closes the dialogs and gives the window budget back. A later
// MarkFrameOpen(false) then finds no share held and returns nothing more.
void CDeviceNode::ShowDisconnected(const wxString& why) {
    // Told once, with the first cause: a write left unconfirmed ends in the heartbeat check.
    if (!why.empty() && m_host && !m_toldOffline) {
        // Short enough for the status line beside its other fields.
        m_host->TellDeviceState(m_id, GetTitle(wxString()).Trim() + " offline: " + why);
        m_toldOffline = true;
    }
    // Keeps SyncFrame from enabling the controls on a late heartbeat while m_connected is still
    // set, as it is after AutoDisconnect.
    m_shownOffline = true;
    ForgetReportedState();
    if (!IsFrameOpen()) return;
    m_host->CloseEditDialog(m_id, false);
    m_host->CloseModifyDialog(m_id);
    ReleaseHeldBudget();
    m_frameLive = false;
    if (m_frame) m_frame->EnableControls(false);
}

// The data is cleared first, so that the state display redrawn by the command no longer shows old
// values.
void CDeviceNode::ForgetReportedState() {
    if (m_data) m_data->ForgetReportedState();
    if (IsFrameOpen()) m_frame->OnDeviceCommand("STATECTRL");
}

// Does nothing when the frame already shows the wanted state, so it can be called on every
// heartbeat.
void CDeviceNode::SyncFrame(bool live) {
    if (!IsFrameOpen() || live == m_frameLive) return;
    m_frameLive = live;
    m_frame->EnableControls(live);
}

void CDeviceNode::ApplyFrameColours() {
    if (IsFrameOpen()) m_frame->ApplyColours();
}

void CDeviceNode::RefreshControlFrame() {
    if (IsFrameOpen()) m_frame->RefreshPanel();
}

void CDeviceNode::RefreshFrameControlData() {
    if (IsFrameOpen()) m_frame->RefreshStateLeds();
}

void CDeviceNode::RefreshFrameTag(const wxString& tag) {
    if (IsFrameOpen()) m_frame->OnEditCommand(tag);
}

// The host has one edit dialog for all devices. It is returned only when it shows this node,
// otherwise another device's dialog would be refreshed with this one's news.
INodeEditDialog* CDeviceNode::GetOpenEditDialog() const {
    if (!m_host) return nullptr;
    INodeEditDialog* dlg = m_host->OpenEditDialog();
    return (dlg && dlg->GetDeviceNode() == this) ? dlg : nullptr;
}

void CDeviceNode::RefreshEditDialogData() {
    if (!IsFrameOpen()) return;
    if (INodeEditDialog* dlg = GetOpenEditDialog()) dlg->RefreshSplManager();
}

void CDeviceNode::RefreshEditDialogPage(const wxString& tag) {
    if (!IsFrameOpen()) return;
    if (INodeEditDialog* dlg = GetOpenEditDialog()) dlg->RefreshPage(tag);
}

void CDeviceNode::NotifyDataModified() {
    if (!IsFrameOpen()) return;
    m_frame->OnDataModified();
    if (INodeEditDialog* dlg = GetOpenEditDialog()) dlg->RefreshPresetPanel();
}

// Uses whichever edit dialog is open, without the owner test of GetOpenEditDialog; the result
// below takes the same way.
void CDeviceNode::NotifyFirmwareProgress() {
    if (!IsFrameOpen()) return;
    if (INodeEditDialog* dlg = m_host->OpenEditDialog()) dlg->OnFirmwareProgress();
}

void CDeviceNode::NotifyFirmwareResult(int result) {
    if (!IsFrameOpen()) return;
    if (INodeEditDialog* dlg = m_host->OpenEditDialog()) dlg->OnFirmwareResult(result);
}

void CDeviceNode::SetEditable(bool editable) {
    m_editable = editable ? 1 : 0;
    if (IsFrameOpen()) m_frame->RefreshLockState();
}

// ---------------------------------------------------------------- rights

namespace {
const COptions& OptionsOf(const INodeHost* host) { return host ? host->Options() : NoOptions(); }
}  // namespace

bool CDeviceNode::IsSameVendor() const {
    const int current = m_host ? m_host->CurrentVendorId() : InstalledVendor().vendorId;
    return m_vendorId == current;
}

// A foreign vendor id rules out writing at any level. Otherwise advanced level 1 is enough, and
// without it the node must be editable.
bool CDeviceNode::CanWriteData() const {
    if (!IsSameVendor()) return false;
    const COptions& o = OptionsOf(m_host);
    if (o.advanced && o.advancedLevel >= 1) return true;
    return m_editable != 0;
}

// Stricter than CanWriteData: it takes advanced level 2, or an access level of at least 1 in the
// device data on an editable node. With advanced level 1 and access level 0 a node can be written
// but not loaded with presets. The vendor is not looked at, so callers ask CanWriteData as well.
bool CDeviceNode::CanLoadPresets() const {
    const COptions& o = OptionsOf(m_host);
    if (o.advanced && o.advancedLevel >= 2) return true;
    if (m_data && m_data->GetAccessLevel() >= 1) return m_editable != 0;
    return false;
}

// Works out m_editable from three things: an unlocked device is editable, a locked one is not when
// the options hold no lock, and with a lock in the options the two passwords have to match.
void CDeviceNode::UpdateEditable() {
    if (!IsSameVendor()) {
        m_editable = 0;
        return;
    }
    // A type without device data has nothing that could be locked.
    const bool locked = m_data && m_data->IsLocked();
    const COptions& o = OptionsOf(m_host);
    if (!o.lock || !locked) {
        m_editable = locked ? 0 : 1;
        return;
    }
    bool match;
    // m_data is not null here, since only a node with data can be locked. Raw bytes are compared
    // over their full length when the data offers them; the text comparison serves the other
    // types.
    if (const uint8_t* pwd = m_data->GetPasswordBytes())
        match = std::memcmp(pwd, o.password, COptions::kChars) == 0;
    else
        match = o.GetPassword(0) == m_data->GetPassword();
    m_editable = match ? 1 : 0;
}

// Changes the data object only; nothing is sent to the unit. Without advanced rights m_editable
// keeps its value, except that a foreign vendor id clears it.
void CDeviceNode::ApplyAccessOptions() {
    m_editable = CanWriteData() ? 1 : 0;
    if (!m_data) return;
    const COptions& o = OptionsOf(m_host);
    m_data->SetLocked(o.lock != 0);
    m_data->SetAccessLevel(o.lockLevel);
    m_data->SetPasswordBytes(o.password);
}

// Kinds 0 and 1 cover lock, level and password, kind 2 the level alone, kind 3 the password alone.
// Any other kind does nothing.
void CDeviceNode::SendAccessOptions(int kind) {
    if (kind < 0 || kind > 3 || !m_data) return;
    const COptions& o = OptionsOf(m_host);
    const bool lockAndLevel = kind <= 1;
    const bool level = kind <= 2;
    const bool password = kind != 2;
    if (lockAndLevel) m_data->SetLocked(o.lock != 0);
    if (level) m_data->SetAccessLevel(o.lockLevel);
    if (password) m_data->SetPasswordBytes(o.password);
    INodeComm* comm = Comm();
    // The data has taken the options by now, so a virtual device or one without lock support still
    // holds them; only the sending is left out.
    if (!comm || !m_data->SupportsLock()) return;
    if (lockAndLevel) comm->WriteRegister(m_id, 0, 1, 28, m_data->IsLocked() ? 1 : 0, 1);
    if (level) comm->WriteRegister(m_id, 0, 1, 29, m_data->GetAccessLevel(), 1);
    if (password) {
        const uint8_t* pwd = m_data->GetPasswordBytes();
        comm->SendPassword(m_id, pwd ? pwd : o.password);
    }
}

void CDeviceNode::UpdateAccess(int kind) {
    const COptions& o = OptionsOf(m_host);
    // Only the user's own removal (kind 0) takes a lock off a unit: a configuration read or a
    // loaded file under options without a lock would otherwise unlock it unasked.
    if (kind != 0 && !o.lock && m_data && m_data->SupportsLock() && m_data->IsLocked()) {
        UpdateEditable();
        RefreshControlFrame();
        return;
    }
    // With advanced rights, or for the user's own removal, the options go out first and the rights
    // are worked out from the result. In the other branch the order is reversed: the device's own
    // lock is judged before it is overwritten, so a user whose password does not match cannot
    // replace it.
    if ((o.advanced && o.advancedLevel >= 1) || kind == 0) {
        SendAccessOptions(kind);
        UpdateEditable();
    } else {
        UpdateEditable();
        if (m_editable) SendAccessOptions(kind);
    }
    RefreshControlFrame();
}

// ---------------------------------------------------------------- writes

bool CDeviceNode::SendParameter(int page, int reg, int32_t value, int size, int kind, int link) {
    m_modified = 1;
    // State 1 sticks: after a write of kind 0 or 1, one of kind 2 or 3 no longer sets the state
    // back to 0. The window is notified only while the state was not yet 1, not on every step of a
    // fader.
    const int state = m_data ? m_data->GetPresetState() : 0;
    if (state != 1) {
        if (m_data && (kind == 0 || kind == 1)) m_data->SetPresetState(1);
        if (m_data && (kind == 2 || kind == 3)) m_data->SetPresetState(0);
        NotifyDataModified();
    }
    INodeComm* comm = Comm();
    return comm ? comm->WriteParameter(m_id, page, reg, value, size, link) : false;
}

void CDeviceNode::Identify() {
    if (INodeComm* comm = Comm()) comm->Identify(m_id);
}

void CDeviceNode::ResetPresetMemory() {
    if (INodeComm* comm = Comm()) comm->ResetPresetMemory(m_id);
}

namespace {
constexpr int kStatusFlag = 5;  // the live configuration data: the status words
}  // namespace

// Remembers in one bit per register what the pages want, so that OnConfigStatus can tell whether
// the status words may be switched off again. Register 5 is bit value 32.
void CDeviceNode::SetLiveDataFlag(int reg, bool on) {
    // A shift by 32 or more is undefined in C++. Registers outside the range are still written to
    // the unit, only not remembered.
    if (reg >= 0 && reg < 32) {
        if (on)
            m_liveWanted |= 1u << reg;
        else
            m_liveWanted &= ~(1u << reg);
    }
    // A configuration read still waits for its status word: that switches them off.
    if (reg == kStatusFlag && !on && m_statusAsked) return;
    if (INodeComm* comm = Comm()) comm->WriteControlRegister(m_id, reg, on ? 1 : 0);
}

void CDeviceNode::SendPresetRecall(int location, int dumpSize, int link) {
    if (INodeComm* comm = Comm()) comm->RecallPreset(m_id, location, dumpSize, link);
}

// The preset size comes from the device data and is 0 without it.
void CDeviceNode::RecallPreset(int location, int link) {
    SendPresetRecall(location, m_data ? m_data->GetPresetDataSize() : 0, link);
}

bool CDeviceNode::StorePreset(int location, const uint8_t name[12], int link) {
    m_modified = 0;
    INodeComm* comm = Comm();
    return comm && comm->StorePreset(m_id, location, name, link);
}

// The change is marked even while offline, but nothing is queued for later: a name given then does
// not reach the unit from here.
void CDeviceNode::SendDeviceName(const uint8_t name[12]) {
    m_modified = 1;
    if (!m_connected) return;
    if (INodeComm* comm = Comm()) comm->SendDeviceName(m_id, name);
}

void CDeviceNode::SendSceneName(const uint8_t name[12], int scene) {
    m_modified = 1;
    if (!m_connected) return;
    if (INodeComm* comm = Comm()) comm->SendSceneName(m_id, scene, name);
}

// Unlike a device or scene name, a channel name also puts the preset state to 1.
void CDeviceNode::SendChannelName(int direction, int channel, const uint8_t name[12]) {
    m_modified = 1;
    SetPresetState(1);
    NotifyDataModified();
    if (!m_connected) return;
    if (INodeComm* comm = Comm()) comm->SendChannelName(m_id, direction, channel, name);
}

bool CDeviceNode::SendConfigAndPreset() { return m_connected && m_data && m_data->SendConfigAndPreset(m_id, m_host); }

bool CDeviceNode::SendPreset() { return m_connected && m_data && m_data->SendPreset(m_id, m_host); }

void CDeviceNode::SendInputGanging() {
    m_modified = 1;
    SetPresetState(1);
    if (m_connected && m_data) m_data->SendInputGanging(m_id, m_host);
}

void CDeviceNode::SendOutputGanging() {
    m_modified = 1;
    SetPresetState(1);
    if (m_connected && m_data) m_data->SendOutputGanging(m_id, m_host);
}

void CDeviceNode::SendSceneEntry(int scene, int entry) {
    m_modified = 1;
    if (m_connected && m_data) m_data->SendSceneEntry(m_id, m_host, scene, entry);
}

// Gives 4 when there is no transport, so the caller always gets a result code.
int CDeviceNode::StartFirmwareUpdateChannel() {
    INodeComm* comm = Comm();
    return comm ? comm->CreateUpdateController() : 4;
}

void CDeviceNode::StopFirmwareUpdateChannel() {
    if (INodeComm* comm = Comm()) comm->DeleteUpdateController();
}

bool CDeviceNode::StartFirmwareUpdate(int id, const uint8_t* image1, int length1, const uint8_t* image2,
                                      int length2) {
    INodeComm* comm = Comm();
    return comm ? comm->StartFirmwareUpdate(id, image1, length1, image2, length2) : false;
}

// With force the request goes out before the node counts as connected. The busy calls enclose both
// ways, so they stay paired.
void CDeviceNode::RequestAllData(bool force) {
    BeginBusy();
    if (force || m_connected) {
        if (m_data) m_data->RequestAllData(m_id, m_host);
        UpdateTreeLabel(wxString());
    }
    EndBusy();
}

// Needs an online host and a connected unit, but the tree label is refreshed in either case.
void CDeviceNode::RequestPresetAndConfig() {
    BeginBusy();
    if (m_host && m_host->IsOnline() && m_connected && m_data) m_data->RequestPresetAndConfig(m_id, m_host);
    UpdateTreeLabel(wxString());
    EndBusy();
}

// ---------------------------------------------------------------- received data

void CDeviceNode::SetAnswering(bool answering) {
    if (answering == m_answering) return;
    m_answering = answering;
    if (INodeEditDialog* dlg = GetOpenEditDialog()) dlg->ShowAnswering(answering);
}

// Starts the heartbeat count afresh and takes back what ShowDisconnected did. The return is
// announced only if a loss or boot mode was told before, so a first connection is silent.
void CDeviceNode::OnConnected() {
    m_heartbeats = 0;
    m_ticks = 0;
    m_connected = 1;
    SetAnswering(true);
    if (m_toldOffline && m_host) m_host->TellDeviceState(m_id, GetTitle(wxString()).Trim() + " online again");
    m_toldOffline = false;
    m_shownOffline = false;
    // What was on its way before the unit was lost has had its result by now, or never gets
    // one (its controller was stopped with the connection).
    m_pending = PendingWrites();
    if (IsFrameOpen()) {
        m_frameLive = true;
        m_frame->EnableControls(true);
    }
}

// The frame is told even when the data did not take the words, so its display follows the data as
// it stands.
void CDeviceNode::ApplyStateData(const uint32_t* words, int count) {
    if (m_data && TakesReportedState()) m_data->ApplyStateData(words, count);
    if (IsFrameOpen()) m_frame->OnDeviceCommand("STATECTRL");
    // Each heartbeat puts right a frame left showing another state than its device's, whatever
    // order the news of its going and coming took.
    SyncFrame(m_connected && !m_shownOffline);
}

void CDeviceNode::ApplyControlData(const uint32_t* words, int count) {
    if (m_data && TakesReportedState()) m_data->ApplyControlData(words, count);
    RefreshFrameControlData();
}

void CDeviceNode::ApplyDialogData(const uint32_t* words, int count) {
    if (m_data) m_data->ApplyDialogData(words, count);
    RefreshEditDialogData();
}

// This and the three handlers after it store the words first and then refresh only the dialog page
// with the matching tag; a dialog showing another device is left alone.
void CDeviceNode::OnMainMeters(const uint32_t* words, int count) {
    if (m_data) m_data->ApplyMainMeters(words, count);
    RefreshEditDialogPage("MAIN");
}

void CDeviceNode::OnDynEqMeters(const uint32_t* words, int count) {
    if (m_data) m_data->ApplyDynEqMeters(words, count);
    RefreshEditDialogPage("DYNEQ");
}

void CDeviceNode::OnOutputMeters(const uint32_t* words, int count) {
    if (m_data) m_data->ApplyOutputMeters(words, count);
    RefreshEditDialogPage("OUT");
}

void CDeviceNode::OnRtaData(const uint32_t* words, int count) {
    if (m_data) m_data->ApplyRtaData(words, count);
    RefreshEditDialogPage("RTA");
}

void CDeviceNode::OnConfigStatus(const uint32_t* words, int count) {
    if (m_data) m_data->ApplyConfigStatus(words, count);
    // The first status word answers the request made in OnConfigReceived. The flag is switched off
    // again unless a page asked for live data meanwhile, which would otherwise lose its updates.
    if (m_statusAsked) {
        m_statusAsked = false;
        if (!(m_liveWanted & (1u << kStatusFlag)))
            if (INodeComm* comm = Comm()) comm->WriteControlRegister(m_id, kStatusFlag, 0);
    }
    RefreshRegister(kAny, 0, 1, 34);
}

// Any received dump counts as a heartbeat. If the status request cannot be written, an earlier one
// still waiting stays noted, because the old flag is joined with the new result.
void CDeviceNode::OnConfigReceived(const uint8_t* record, int size) {
    BeginBusy();
    ++m_heartbeats;
    if (m_data) m_data->UnpackConfig(record, size);
    // The dump holds the supply in two bits: one status word of the unit's live data holds it
    // whole, so that it is shown and printed right before any page asks for live data.
    if (m_data && m_data->StatusNarrowInConfig() && !m_bootMode)
        if (INodeComm* comm = Comm()) m_statusAsked = comm->WriteControlRegister(m_id, kStatusFlag, 1) || m_statusAsked;
    UpdateTreeLabel(wxString());
    // After unpacking, since the rights depend on the lock and password that the configuration may
    // have brought.
    UpdateAccess(1);
    EndBusy();
    // Last, because it compares the group and preset location just read with the recall that was
    // missed.
    TellMissedGroupRecall();
}

void CDeviceNode::OnPresetReceived(const uint8_t* record, int size) {
    BeginBusy();
    ++m_heartbeats;
    if (m_data) m_data->UnpackPreset(record, size);
    UpdateTreeLabel(wxString());
    EndBusy();
}

// Sets the location before the preset is unpacked, so that the refreshed label belongs to the new
// one; a negative location leaves the old one.
void CDeviceNode::OnPresetRecalled(int location, const uint8_t* record, int size) {
    // A configuration read queued before the recall brought the location the unit held then.
    if (m_data && location >= 0) m_data->TakePresetLocation(location);
    OnPresetReceived(record, size);
}

void CDeviceNode::OnFactoryPresetNamesReceived(const uint8_t* records, int size) {
    BeginBusy();
    ++m_heartbeats;
    if (m_data) m_data->UnpackFactoryPresetNames(records, size);
    UpdateTreeLabel(wxString());
    EndBusy();
}

void CDeviceNode::OnUtilityReceived(const uint8_t* record, int size) {
    BeginBusy();
    ++m_heartbeats;
    if (m_data) m_data->UnpackUtility(record, size);
    UpdateTreeLabel(wxString());
    EndBusy();
}

void CDeviceNode::OnPresetNamesReceived(const uint8_t* records, int size) {
    BeginBusy();
    ++m_heartbeats;
    if (m_data) m_data->UnpackPresetNames(records, size);
    EndBusy();
}

void CDeviceNode::AutoDisconnect() {
    // Connected stays set: the heartbeat supervision, which never pauses, takes the node offline
    // at its next tick, with the warning and the log lines of any lost unit.
    m_heartbeats = 0;
    m_ticks = 10;
    ShowDisconnected("change not confirmed");
    UpdateTreeLabel(wxString());
}

// Unlike AutoDisconnect this clears m_connected at once. m_answering is set back directly, since
// ShowDisconnected closes the dialog that would show it.
void CDeviceNode::ForceDisconnect(const wxString& why) {
    m_heartbeats = 0;
    m_ticks = 0;
    m_connected = 0;
    m_answering = true;
    ShowDisconnected(why);
    UpdateTreeLabel(wxString());
    if (m_host) m_host->ShowEditCloseWarning();
}

void CDeviceNode::EnterBootMode() {
    if (m_bootMode) return;
    // Taken before m_bootMode is set, because GetTitle leaves the device name out in boot mode.
    const wxString title = GetTitle(wxString()).Trim();
    m_bootMode = 1;
    // A unit in its loader still answers, so it counts as connected; code that needs the normal
    // firmware has to test m_bootMode as well.
    m_connected = 1;
    m_heartbeats = 0;
    m_ticks = 0;
    m_shownOffline = false;
    ForgetReportedState();
    if (m_host) {
        m_host->TellDeviceState(m_id, title + " in boot mode");
        // Its return is said as any other.
        m_toldOffline = true;
    }
    if (IsFrameOpen()) {
        // The dialogs edit what the loader cannot take; the frame shows the loader's look.
        m_host->CloseEditDialog(m_id, false);
        m_host->CloseModifyDialog(m_id);
        m_frameLive = true;
        if (m_frame) m_frame->EnableControls(true);
        if (m_frame) m_frame->RefreshPanel();
    }
    UpdateTreeLabel(wxString());
}

// Only ends the mode and restarts the heartbeat count; the frame, the label and the news of the
// return are left to OnConnected and the next reads.
void CDeviceNode::LeaveBootMode() {
    if (!m_bootMode) return;
    m_bootMode = 0;
    m_heartbeats = 0;
    m_ticks = 0;
}

// Passes a changed register to the frame and the dialog. kAny as id is accepted by every node, as
// OnConfigStatus uses it.
void CDeviceNode::RefreshRegister(int id, int pageHigh, int pageLow, int reg) {
    if (!IsFrameOpen() || (id != m_id && id != kAny)) return;
    // This register stands for a change too wide for a single control: the preset and
    // configuration are requested again and the windows refresh everything.
    if (pageHigh == 250 && pageLow == 13 && reg == 2) {
        RequestPresetAndConfig();
        pageHigh = pageLow = reg = kAny;
    }
    // Tested again, since the request above may have led to the frame being closed.
    if (IsFrameOpen()) m_frame->UpdateParameter(id, pageHigh, pageLow, reg);
    if (INodeEditDialog* dlg = GetOpenEditDialog()) dlg->UpdateParameter(id, pageHigh, pageLow, reg);
}

void CDeviceNode::BeginRegisterWrite(int pageHigh, int pageLow, int reg) {
    // The page is packed into one number, so 250 and 13 give 64013. EndRegisterWrite must build
    // the same key, or the write would stay pending. The windows are told only when Begin returns
    // true.
    if (m_pending.Begin((pageHigh & 0xFF) << 8 | (pageLow & 0xFF), reg & 0xFF)) TellWritePending(pageHigh, pageLow, reg);
}

void CDeviceNode::EndRegisterWrite(int pageHigh, int pageLow, int reg) {
    if (m_pending.End((pageHigh & 0xFF) << 8 | (pageLow & 0xFF), reg & 0xFF)) TellWritePending(pageHigh, pageLow, reg);
}

void CDeviceNode::TellWritePending(int pageHigh, int pageLow, int reg) {
    if (IsFrameOpen()) m_frame->OnWritePending(pageHigh, pageLow, reg);
    if (INodeEditDialog* dlg = GetOpenEditDialog()) dlg->OnWritePending(pageHigh, pageLow, reg);
}

// ---------------------------------------------------------------- linked devices

void CDeviceNode::ApplyLinkedParameter(const uint8_t record[8]) {
    if (m_data) m_data->ApplyLinkedParameter(record, m_id, m_host);
}

void CDeviceNode::StorePresetLocally(int index, const uint8_t name[12]) {
    if (m_data) m_data->StorePresetLocally(m_id, index, name);
}

void CDeviceNode::RecallPresetLocally(int index) {
    if (m_data) m_data->RecallPresetLocally(m_id, index);
}

void CDeviceNode::UnpackSharedConfig(const uint8_t* record, int size) {
    if (m_data) m_data->UnpackSharedConfig(record, size);
}

void CDeviceNode::UnpackLinkedPreset(const uint8_t* record, int size) {
    if (m_data) m_data->UnpackLinkedPreset(record, size);
}

// Without device data the record is left untouched, so the caller has to fill it beforehand.
void CDeviceNode::PackConfig(uint8_t* record, int size) {
    if (m_data) m_data->PackConfig(record, size);
}

void CDeviceNode::PackPreset(uint8_t* record, int size) {
    if (m_data) m_data->PackPreset(record, size);
}

bool CDeviceNode::IsFirmwareSupported() const { return m_data && m_data->IsFirmwareSupported(); }

namespace {
constexpr uint8_t kGroupRecallPage = 0x25;
}

void CDeviceNode::ApplyGroupRecord(const uint8_t record[8]) {
    if (!m_data || !CanWriteData() || !CanLoadPresets()) return;
    // Only a preset recall gets this treatment; other group records go straight to the device
    // data, also for a unit that is away.
    if (record[0] == kGroupRecallPage) {
        if (!m_virtual && (!m_connected || m_bootMode)) {
            // Nothing is sent to it, now or later: the user is told, here and when it is back.
            m_missedRecall = record[2] * 256 + record[3];
            // Kept with the location, so that a unit moved to another group in the meantime is not
            // reported.
            m_missedRecallGroup = GetGroup();
            if (m_host)
                m_host->TellDeviceState(m_id, GetTitle(wxString()).Trim() +
                                                  wxString::Format(" away: missed group preset %d", int(m_missedRecall) + 1));
            return;
        }
        // A recall that reaches the unit replaces one it missed earlier, so the old one is no
        // longer reported.
        m_missedRecall = -1;
    }
    m_data->OnRegisterRecord(record, this);
}

void CDeviceNode::TellMissedGroupRecall() {
    if (m_missedRecall < 0 || !m_connected || m_bootMode || !m_data) return;
    const int location = m_missedRecall;
    // Cleared before the tests below, so a missed recall is looked at once, whether or not it
    // leads to a message. Locations count from 0 and are shown from 1: 7 reads as preset 8.
    m_missedRecall = -1;
    // Moved to another group while away, or already on the group's preset: nothing to tell.
    if (GetGroup() != m_missedRecallGroup || m_data->GetPresetLocation() == location) return;
    if (m_host)
        m_host->TellDeviceState(m_id, GetTitle(wxString()).Trim() +
                                          wxString::Format(" back: it missed group preset %d", location + 1));
}

void CDeviceNode::OnGroupCommand(int command) {
    if (!CanWriteData() || !CanLoadPresets()) return;
    if (command == 2) RequestPresetAndConfig();
}

// ---------------------------------------------------------------- texts

wxString CDeviceNode::GetTitle(const wxString& suffix) const {
    // Gives "ID5:" for id 5, then the type name, a dash and the suffix or device name. Names may
    // be padded with blanks, hence the Trim in the callers that add text after it.
    wxString t = wxString::Format("ID%d:", m_id) + GetTypeName() + "-";
    if (!suffix.empty())
        t += suffix;
    else if (!m_bootMode && m_data)
        t += m_data->GetDeviceName();
    return t;
}

wxString CDeviceNode::GetTypeName() const { return DeviceTypeTable::GetName(m_type); }

// Empty in boot mode, like the two preset getters after it, although m_data still holds the values
// from before.
wxString CDeviceNode::GetDeviceName() const {
    return (m_bootMode || !m_data) ? wxString() : m_data->GetDeviceName();
}

wxString CDeviceNode::GetCurrentPresetLabel() const {
    return (m_bootMode || !m_data) ? wxString() : m_data->GetCurrentPresetLabel();
}

wxString CDeviceNode::GetCurrentPresetName() const {
    return (m_bootMode || !m_data) ? wxString() : m_data->GetCurrentPresetName();
}

// Not const, because GetGroup refreshes m_group. A group marked as changed gets its number in
// front, so group 3 starts with " 3- ".
wxString CDeviceNode::GetGroupLabel() {
    if (m_bootMode) return wxString();
    const int g = GetGroup();
    if (g == 0) return "No Group";
    // Guards the array access below; group values also come from desktop files.
    if (g < 0 || g >= CGroupArray::kEntries) return wxString();
    const CGroupArray& groups = m_host ? m_host->Groups() : DefaultGroups();
    wxString label;
    if (groups.changed[g]) label << wxString::Format(" %d", g) << "- ";
    return label + groups.GetName(g);
}

wxString CDeviceNode::GetIdText() const { return wxString::Format("ID%d", m_id); }

wxString CDeviceNode::GetStateText() const {
    if (m_virtual) return "Virtual Device";
    // Before the connected test, since EnterBootMode sets m_connected too and the state would
    // otherwise read "Connected".
    if (m_bootMode) return "Boot Mode";
    if (m_connected) return "Connected";
    return "Not Connected";
}

wxString CDeviceNode::GetLockText() const { return m_editable ? "Editable" : "Locked"; }

void CDeviceNode::UpdateTreeLabel(const wxString& text) {
    if (m_host) m_host->RenameTreeItem(m_id, text);
}

// ---------------------------------------------------------------- files

void CDeviceNode::SaveDesktop(wxOutputStream& os) const {
    using namespace zbin;
    // The order and widths here are the file format: 48 bytes without gaps, read back by fixed
    // offsets in LoadDesktop. A field added or moved on one side must change on the other as well,
    // and desktops already saved would no longer fit.
    PutU8(os, m_virtual);
    PutI32(os, m_type);
    PutI32(os, m_vendorId);
    PutU8(os, m_frameOpen);
    PutU8(os, m_frameWasOpen);
    PutU8(os, m_reserved);
    PutU8(os, m_editable);
    PutU8(os, m_modified);
    PutI32(os, m_id);
    PutI32(os, m_group);
    PutI32(os, m_zone);
    PutI32(os, m_panelX);
    PutI32(os, m_panelY);
    PutU8(os, m_connected);
    PutU8(os, m_bootMode);
    PutU8(os, m_updating);
    PutI32(os, m_graph.magnitudeRange);
    PutI32(os, m_graph.phasePlot);
    PutU8(os, m_graph.inputEqs);
    PutU8(os, m_graph.outputEqs);
    PutU8(os, m_graph.outputGains);
}

// The whole record is read before any field is set, so a stream that is too short leaves the node
// as it was. The data object is not rebuilt: the caller has to run CreateDeviceData for the loaded
// type.
bool CDeviceNode::LoadDesktop(wxInputStream& is) {
    uint8_t b[kDesktopRecordSize];
    if (!zbin::GetBytes(is, b, sizeof b)) return false;
    auto i32 = [&b](int at) { return int32_t(zbin::WordAt(b + at)); };
    m_virtual = b[0];
    m_type = i32(1);
    m_vendorId = i32(5);
    // b[9], the frame-open byte, is never taken over: only a built frame sets it.
    m_frameWasOpen = b[10];
    m_reserved = b[11];
    m_editable = b[12];
    m_modified = b[13];
    m_id = i32(14);
    m_group = i32(18);
    m_zone = i32(22);
    m_panelX = i32(26);
    m_panelY = i32(30);
    m_connected = b[34];
    m_bootMode = b[35];
    m_updating = b[36];
    m_graph.magnitudeRange = i32(37);
    m_graph.phasePlot = i32(41);
    m_graph.inputEqs = b[45];
    m_graph.outputEqs = b[46];
    m_graph.outputGains = b[47];
    return true;
}

// True means that the transfers are queued, not that the preset is stored: done then gets the
// result, perhaps before this returns. After false, done is not called.
bool CDeviceNode::DownloadPresetFile(int location, const wxString& fileName, TransferDone done) {
    INodeHost* host = m_host;
    if (!host || !host->IsOnline()) return false;
    // Every write to a device that is not connected is dropped: that is no success.
    if (!m_connected || !m_data) return false;
    if (!CanWriteData()) return false;
    if (!CanLoadPresets()) {
        Services().Message("Preset Files can't be load! Device Locked!", "Open Data File interface",
                           IServices::IconError);
        return false;
    }
    // One at a time: the ends of two would not be told apart.
    if (m_watch) {
        LogError("preset download refused: another one is under way", unsigned(m_id));
        return false;
    }
    CDeviceFileNode file;
    // Checked before loading, because LoadPreset writes into the live device data.
    if (!file.CheckFile(fileName, m_data, 0)) return false;
    int32_t fileType = 0, presetType = 0;
    wxString presetName;
    const bool probed = ReadDataFileInfo(fileName, fileType, presetName, presetType);
    if (!file.LoadPreset(fileName, m_data, -1)) return false;
    // Older files give no name through the probe ("error"): store the preset under its own name.
    if (!probed) presetName = m_data->GetPresetName();
    // Set again after loading, so that the data agrees with the node whatever the file brought.
    m_data->SetVirtual(m_virtual != 0);
    if (m_bootMode) return false;

    // Exactly 12 bytes: a shorter name is filled with blanks, so "Main" gets eight. Left counts
    // characters, while a character above U+FFFF gives two bytes, so resize may also cut.
    std::string bytes = zlatin1::ToBytes(presetName.Left(12));
    bytes.resize(12, ' ');
    uint8_t name[12];
    std::memcpy(name, bytes.data(), 12);

    // The unit takes its transfers in order: all three are queued at once, and the store's end
    // (or the first failure, after which the unit's queue is given up) ends the download.
    const bool presetOnly = SendsPresetOnly(m_type);
    // Set up before anything is sent, since an answer may arrive during the sending and would
    // otherwise find no watch.
    m_watch = std::make_unique<TransferWatch>();
    if (!presetOnly) m_watch->commands.push_back(kTransferWriteConfig);
    m_watch->commands.insert(m_watch->commands.end(), {kTransferWritePreset, kTransferStorePreset});
    m_watch->done = std::move(done);
    // A copy of the shared flag outlives the node, so it can be read even if the done callback
    // deletes the node.
    const std::shared_ptr<bool> alive = m_alive;
    const TransferWatch* watch = m_watch.get();
    // A transport that answers at once may have ended the watch (or the node) already.
    auto ended = [&] { return !*alive || m_watch.get() != watch; };
    const bool sent = presetOnly ? SendPreset() : SendConfigAndPreset();
    if (ended()) return true;
    if (!sent || !StorePreset(location, name, 0)) {
        if (ended()) return true;
        // Drops the callback unused: the caller learns of this failure from the return value
        // alone.
        m_watch.reset();
        LogError("preset download not sent", unsigned(m_id));
        return false;
    }
    return true;
}

void CDeviceNode::OnTransferEnded(int command, bool ok) {
    if (!m_watch) return;
    std::vector<int>& commands = m_watch->commands;
    // Looks among the transfers still awaited, so an end of some other kind of transfer does not
    // disturb the download.
    const auto it = std::find(commands.begin(), commands.end(), command);
    if (it == commands.end()) return;  // another of the unit's transfers
    if (!ok) return EndTransferWatch(false);
    // Removes the ended command and those queued before it, as the unit works in order: after the
    // preset's end only the store is left, and the store's end completes the download.
    commands.erase(commands.begin(), it + 1);
    if (commands.empty()) EndTransferWatch(true);
}

void CDeviceNode::EndTransferWatch(bool ok) {
    // Moved out first, so that the callback finds no download under way and may start the next
    // one. It may also delete the node, so no member is touched after the call. From the
    // destructor nothing is logged, as the alive flag is already down.
    std::unique_ptr<TransferWatch> watch = std::move(m_watch);
    if (!ok && *m_alive) LogError("preset download not completed", unsigned(m_id));
    if (watch && watch->done) watch->done(ok);
}

// ---------------------------------------------------------------- group link

bool AreDevicesLinked(CDeviceNode* source, CDeviceNode* other) {
    if (!source || !other) return false;
    if (other->IsBootMode()) return false;
    // The source itself is in the same group and must not receive its own change again.
    if (source->GetId() == other->GetId()) return false;
    const int group = other->GetGroup();
    if (group == 0 || group != source->GetGroup()) return false;
    if (!AreLinkCompatibleTypes(source->GetType(), other->GetType())) return false;
    // Only the other device's lock counts here; whether the source may be changed has to be
    // settled by the caller.
    return other->IsEditable();
}
