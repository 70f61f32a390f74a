// SPDX-License-Identifier: MIT
// Recording stand-ins for what a device node is given: main frame, communication manager,
// control frame, edit dialog, and a device data that logs the calls the node makes on it.
#pragma once
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>
#include "model/families/devicedata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"
#include "model/node/nodefactory.h"
#include "model/node/nodesinks.h"

namespace nodefakes {

// Turns the calls a node makes into lines of text that tests compare literally. A test registers
// FakeFactory for the types it needs and gives the node a FakeHost, which hands out the FakeComm
// and builds a FakeFrame on request. Logs are separate: data calls go to the factory's log,
// communication calls to the FakeComm's, and frame and window calls to the host's, so order is
// known only within one log. Dump transfers are also queued in FakeComm and stay outstanding until
// the test calls EndOldestTransfer, which reports the result to the node.
struct NodeCallLog {
    std::vector<std::string> calls;
    void Add(const std::string& s) { calls.push_back(s); }
    // Matches whole lines: after "SetType 5" is logged, asking for "SetType" finds nothing.
    bool Has(const std::string& s) const {
        for (const auto& c : calls)
            if (c == s) return true;
        return false;
    }
    int CountOf(const std::string& s) const {
        int n = 0;
        for (const auto& c : calls) n += (c == s);
        return n;
    }
};

// The format attribute sits on a separate declaration because GCC rejects it in this position on a
// definition. It makes the compiler check arguments 2 onward against the format.
inline std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
inline std::string Fmt(const char* f, ...) {
    // Longer text is cut to 255 characters by vsnprintf. The returned string copies the buffer, so
    // nothing points into this stack frame.
    char buf[256];
    va_list ap;
    va_start(ap, f);
    vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}

// Device data whose state is plain public fields, set directly by a test or through the overrides.
// Incoming blocks are not decoded; the log shows only that they arrived, mostly with their count.
class FakeData : public CDeviceData {
public:
    // Borrowed, so it must outlive this object; null switches logging off.
    NodeCallLog* log = nullptr;
    int id = 0, type = 0, group = 0, zone = 0, presetState = 0, accessLevel = 0, presetLocation = 0;
    bool isVirtual = true, locked = false, supportsLock = true, statusNarrow = false;
    // Exactly 12 bytes with no terminator. SetPasswordBytes copies all 12, so its source must be
    // at least that long.
    uint8_t pwd[12] = {};
    wxString deviceName = "Dev";
    wxString presetName = "Concert Hall X";

    explicit FakeData(NodeCallLog* l) : log(l) {}
    void L(const std::string& s) const { if (log) log->Add(s); }

    // Id, group and zone changes leave no log line, unlike SetType and SetVirtual; check the
    // fields instead.
    void SetId(int v) override { id = v; }
    void SetType(int v) override { type = v; L(Fmt("SetType %d", v)); }
    void SetGroup(int v) override { group = v; }
    void SetZone(int v) override { zone = v; }
    int GetId() const override { return id; }
    int GetType() const override { return type; }
    int GetGroup() const override { return group; }
    int GetZone() const override { return zone; }
    int GetPresetState() const override { return presetState; }
    int GetPresetLocation() const override { return presetLocation; }
    void SetPresetState(int s) override { presetState = s; }
    bool IsVirtual() const override { return isVirtual; }
    void SetVirtual(bool v) override { isVirtual = v; L(Fmt("SetVirtual %d", int(v))); }
    bool IsLocked() const override { return locked; }
    void SetLocked(bool v) override { locked = v; }
    bool SupportsLock() const override { return supportsLock; }
    bool StatusNarrowInConfig() const override { return statusNarrow; }
    int GetAccessLevel() const override { return accessLevel; }
    void SetAccessLevel(int v) override { accessLevel = v; }
    const uint8_t* GetPasswordBytes() const override { return pwd; }
    void SetPasswordBytes(const uint8_t* p) override { std::memcpy(pwd, p, 12); }
    wxString GetDeviceName() const override { return deviceName; }
    wxString GetPresetName() const override { return presetName; }
    int GetPresetDataSize() const override { return 321; }
    bool sends = true;   // whether the manager takes the transfers
    // The call is logged even when refused. When accepted, it goes through the host's Comm(),
    // where FakeComm queues two transfers, config then preset. The null buffers do no harm there
    // because FakeComm ignores them. Without a host, it returns the same answer but queues
    // nothing.
    bool SendConfigAndPreset(int i, INodeHost* h) override {
        L(Fmt("SendConfigAndPreset %d", i));
        if (sends && h) h->Comm()->DownloadData(i, nullptr, 0, nullptr, 0);
        return sends;
    }
    // Queues a single preset transfer, against the two of SendConfigAndPreset.
    bool SendPreset(int i, INodeHost* h) override {
        L(Fmt("SendPreset %d", i));
        if (sends && h) h->Comm()->DownloadCurrentPreset(i, nullptr, 0);
        return sends;
    }
    // Stops at the log: no read command reaches the communication manager, so a test feeds any
    // reply itself.
    void RequestPresetAndConfig(int i, INodeHost*) override { L(Fmt("RequestPresetAndConfig %d", i)); }
    void RequestAllData(int i, INodeHost*) override { L(Fmt("RequestAllData %d", i)); }
    int LoadPreset(wxInputStream&, int index, int magic, int release) override {
        // The stream is left unread. Magic is printed as eight hex digits, so 0x1A appears as
        // 0000001A, while index and release are decimal.
        L(Fmt("LoadPreset %d %08X %d", index, unsigned(magic), release));
        return 0;
    }
    // Logs the third byte of the record, so a test must pass at least three bytes.
    void OnRegisterRecord(const uint8_t* r, CDeviceNode*) override { L(Fmt("OnRegisterRecord %d", r[2])); }
    // Only the count is logged for this and the following blocks; the words are never read, so a
    // null pointer with any count will do.
    bool ApplyStateData(const uint32_t*, int n) override { L(Fmt("ApplyStateData %d", n)); return true; }
    void ApplyConfigStatus(const uint32_t*, int n) override { L(Fmt("ApplyConfigStatus %d", n)); }
    void ApplyMainMeters(const uint32_t*, int n) override { L(Fmt("ApplyMainMeters %d", n)); }
    void ApplyOutputMeters(const uint32_t*, int n) override { L(Fmt("ApplyOutputMeters %d", n)); }
    void ApplyDynEqMeters(const uint32_t*, int n) override { L(Fmt("ApplyDynEqMeters %d", n)); }
    void ApplyRtaData(const uint32_t*, int n) override { L(Fmt("ApplyRtaData %d", n)); }
    void ApplyControlData(const uint32_t*, int n) override { L(Fmt("ApplyControlData %d", n)); }
    void ApplyDialogData(const uint32_t*, int n) override { L(Fmt("ApplyDialogData %d", n)); }
    void ForgetReportedState() override { L("ForgetReportedState"); }
    void UnpackConfig(const uint8_t*, int n) override { L(Fmt("UnpackConfig %d", n)); }
    void UnpackPreset(const uint8_t*, int n) override { L(Fmt("UnpackPreset %d", n)); }
    void UnpackPresetNames(const uint8_t*, int n) override { L(Fmt("UnpackPresetNames %d", n)); }
    void UnpackFactoryPresetNames(const uint8_t*, int n) override { L(Fmt("UnpackFactoryPresetNames %d", n)); }
    void UnpackUtility(const uint8_t*, int n) override { L(Fmt("UnpackUtility %d", n)); }
};

// A control frame whose lifetime mirrors the node's open flag: construction sets it and
// destruction clears it, whichever route ends the frame. It must be created with new, because
// several methods delete the object.
class FakeFrame : public INodeFrame {
public:
    CDeviceNode* node;
    NodeCallLog* log;
    // Answer given by AskDestroy when the frame stays alive; false plays a frame that refuses to
    // close.
    bool acceptDestroy = true;
    bool destroyOnAsk = false;   // a frame that goes away at once when asked
    FakeFrame(CDeviceNode* n, NodeCallLog* l) : node(n), log(l) { node->MarkFrameOpen(true); }
    // A test that destroys the node first can set node to null so that the flag update is skipped.
    ~FakeFrame() override { if (node) node->MarkFrameOpen(false); }

    void ApplyColours() override { log->Add("frame ApplyColours"); }
    // Logs before deleting, since no member may be touched afterwards. The caller's pointer is
    // dead on return.
    void CloseFrame() override { log->Add("frame CloseFrame"); delete this; }
    void RefreshLockState() override { log->Add("frame RefreshLockState"); }
    void RefreshPanel() override { log->Add("frame RefreshPanel"); }
    void RefreshStateLeds() override { log->Add("frame RefreshStateLeds"); }
    void OnEditCommand(const wxString& tag) override { log->Add("frame OnEditCommand " + tag.ToStdString()); }
    void UpdateParameter(int id, int a, int b, int c) override {
        log->Add(Fmt("frame UpdateParameter %d %d %d %d", id, a, b, c));
    }
    void OnWritePending(int a, int b, int c) override { log->Add(Fmt("frame OnWritePending %d %d %d", a, b, c)); }
    void OnDeviceCommand(const wxString& tag) override { log->Add("frame OnDeviceCommand " + tag.ToStdString()); }
    void OnDataModified() override { log->Add("frame OnDataModified"); }
    void EnableControls(bool e) override { log->Add(Fmt("frame EnableControls %d", int(e))); }
    void ShowFrame() override { log->Add("frame Show"); }
    // Three outcomes: with destroyOnAsk the frame is already gone and the answer is true;
    // otherwise it is still alive and the answer is acceptDestroy. An accepting frame that stays
    // alive still needs DestroyNow.
    bool AskDestroy() override {
        log->Add("frame AskDestroy");
        // Returns a literal true because acceptDestroy no longer exists after the delete.
        if (destroyOnAsk) { delete this; return true; }
        return acceptDestroy;
    }
    void DestroyNow() override { log->Add("frame DestroyNow"); delete this; }
};

// An edit dialog that only logs. Both pointers start null and are borrowed: set log before
// anything but GetDeviceNode is called, and node to choose which node the dialog claims to show.
class FakeDialog : public INodeEditDialog {
public:
    CDeviceNode* node = nullptr;
    NodeCallLog* log = nullptr;
    CDeviceNode* GetDeviceNode() const override { return node; }
    void RefreshPage(const wxString& tag) override { log->Add("dialog RefreshPage " + tag.ToStdString()); }
    void RefreshSplManager() override { log->Add("dialog RefreshSplManager"); }
    void RefreshPresetPanel() override { log->Add("dialog RefreshPresetPanel"); }
    void UpdateParameter(int id, int a, int b, int c) override {
        log->Add(Fmt("dialog UpdateParameter %d %d %d %d", id, a, b, c));
    }
    void OnWritePending(int a, int b, int c) override { log->Add(Fmt("dialog OnWritePending %d %d %d", a, b, c)); }
    void ShowAnswering(bool answering) override { log->Add(Fmt("dialog ShowAnswering %d", int(answering))); }
};

// Accepts every command. Writes, reads and recalls leave a log line, the plain data and preset
// downloads leave queue entries instead, and StorePreset leaves both.
class FakeComm : public INodeComm {
public:
    NodeCallLog log;
    // The dump transfers handed on and not yet ended, in order: node id and command.
    std::deque<std::pair<int, int>> transfers;
    std::function<void()> onWrite;  // while each parameter write is being sent (online it waits there)
    bool WriteParameter(int id, int page, int reg, int32_t value, int size, int link) override {
        log.Add(Fmt("WriteParameter %d %d %d %d %d %d", id, page, reg, value, size, link));
        // Runs after the line is logged and before the caller gets its answer, so a test can
        // change things in the middle of a node's write. An empty function is skipped.
        if (onWrite) onWrite();
        return true;
    }
    bool WriteRegister(int id, int ph, int pl, int reg, int32_t value, int size) override {
        log.Add(Fmt("WriteRegister %d %d %d %d %d %d", id, ph, pl, reg, value, size));
        return true;
    }
    bool WriteControlRegister(int id, int reg, uint8_t v) override {
        log.Add(Fmt("WriteControlRegister %d %d %d", id, reg, v));
        return true;
    }
    bool Identify(int id) override { log.Add(Fmt("Identify %d", id)); return true; }
    bool ResetPresetMemory(int id) override { log.Add(Fmt("ResetPresetMemory %d", id)); return true; }
    bool RecallPreset(int id, int loc, int size, int link) override {
        log.Add(Fmt("RecallPreset %d %d %d %d", id, loc, size, link));
        return true;
    }
    bool StorePreset(int id, int loc, const uint8_t name[12], int link) override {
        // The precision in %.12s stops at 12 characters or an earlier zero byte, so the name needs
        // no terminator.
        log.Add(Fmt("StorePreset %d %d '%.12s' %d", id, loc, reinterpret_cast<const char*>(name), link));
        // Storing also counts as a transfer, so the node hears of its end only through
        // EndOldestTransfer.
        transfers.emplace_back(id, kTransferStorePreset);
        return true;
    }
    bool SendDeviceName(int id, const uint8_t*) override { log.Add(Fmt("SendDeviceName %d", id)); return true; }
    bool SendPassword(int id, const uint8_t* p) override {
        log.Add(Fmt("SendPassword %d '%.12s'", id, reinterpret_cast<const char*>(p)));
        return true;
    }
    bool SendChannelName(int id, int d, int c, const uint8_t*) override {
        log.Add(Fmt("SendChannelName %d %d %d", id, d, c));
        return true;
    }
    bool SendSceneName(int id, int s, const uint8_t*) override { log.Add(Fmt("SendSceneName %d %d", id, s)); return true; }
    // The day of the packed event (bits 0-2 of its first word) stands for its values.
    bool SendSceneEntry(int id, uint8_t scene, uint8_t entry, const uint32_t* w) override {
        // A first word of 13 is logged as day 5, since 13 & 7 = 5.
        log.Add(Fmt("SendSceneEntry %d %d %d day %u", id, scene, entry, unsigned(w[0] & 7)));
        return true;
    }
    bool DownloadData(int id, const uint8_t*, int, const uint8_t*, int) override {
        // Config goes in before preset, and transfers end in that order. Nothing is logged, so
        // tests look at the queue.
        transfers.emplace_back(id, kTransferWriteConfig);
        transfers.emplace_back(id, kTransferWritePreset);
        return true;
    }
    // This and the other downloads that just return true leave neither a log line nor a queue
    // entry, so EndOldestTransfer cannot end them.
    bool DownloadDataLinked(int, uint8_t*, int, uint8_t*, int, int) override { return true; }
    bool DownloadConfig(int, const uint8_t*, int) override { return true; }
    bool DownloadCurrentPreset(int id, const uint8_t*, int) override {
        transfers.emplace_back(id, kTransferWritePreset);
        return true;
    }
    bool DownloadUtility(int, const uint8_t*, int) override { return true; }
    bool DownloadGanging(int, const uint8_t*, int) override { return true; }
    // Reads are logged but not queued; no data comes back by itself.
    bool ReadConfig(int id, int size) override { log.Add(Fmt("ReadConfig %d %d", id, size)); return true; }
    bool ReadPreset(int id, int size) override { log.Add(Fmt("ReadPreset %d %d", id, size)); return true; }
    bool ReadNameList(int id, int size) override { log.Add(Fmt("ReadNameList %d %d", id, size)); return true; }
    bool ReadFactoryNameList(int id, int size) override {
        log.Add(Fmt("ReadFactoryNameList %d %d", id, size));
        return true;
    }
    bool ReadUtility(int id, int size) override { log.Add(Fmt("ReadUtility %d %d", id, size)); return true; }
    bool StartFirmwareUpdate(int, const uint8_t*, int, const uint8_t*, int) override { return true; }
    int CreateUpdateController() override { return 0; }
    void DeleteUpdateController() override {}
};

// The surroundings of a node, with public fields a test sets before acting. Options and groups are
// held by value; the dialog and frames are only pointed to and are not freed here.
class FakeHost : public INodeHost {
public:
    NodeCallLog log;   // windows and frame life
    FakeComm comm;
    COptions options;
    CGroupArray groups;
    bool online = true;
    int vendor = 3;
    // Window cost taken so far. CanOpenWindows only asks; the amount changes through
    // TakeWindowBudget and ReleaseWindowBudget.
    int budget = 0;
    INodeEditDialog* dialog = nullptr;
    // Not reset when the frame deletes itself, so use it only while that frame is known to be
    // alive.
    FakeFrame* lastFrame = nullptr;
    std::vector<FrameLayout> builtFrames;

    INodeComm* Comm() override { return &comm; }
    bool IsOnline() const override { return online; }
    const COptions& Options() const override { return options; }
    int CurrentVendorId() const override { return vendor; }
    const CGroupArray& Groups() const override { return groups; }
    // The total must stay below 255: with 250 taken, a cost of 4 fits (254) and a cost of 5 does
    // not.
    bool CanOpenWindows(int cost) const override { return cost + budget < 255; }
    void TakeWindowBudget(int cost) override { budget += cost; }
    // Stops at zero: releasing 5 with 3 taken leaves 0, not -2.
    void ReleaseWindowBudget(int cost) override { budget = std::max(0, budget - cost); }
    INodeFrame* BuildControlFrame(CDeviceNode& node, const FrameLayout& layout, const wxString& title) override {
        builtFrames.push_back(layout);
        log.Add("build " + title.ToStdString());
        // The constructor has already marked the node's frame open by the time this returns. The
        // frame logs into the host's log, behind the build line.
        lastFrame = new FakeFrame(&node, &log);
        return lastFrame;
    }
    INodeEditDialog* OpenEditDialog() const override { return dialog; }
    // Only logged: dialog stays set, so a test that wants it gone clears the pointer itself.
    void CloseEditDialog(int id, bool force) override { log.Add(Fmt("CloseEditDialog %d %d", id, int(force))); }
    void CloseModifyDialog(int id) override { log.Add(Fmt("CloseModifyDialog %d", id)); }
    void ShowEditCloseWarning() override { log.Add("ShowEditCloseWarning"); }
    void ShowFirmwareWarning() override { log.Add("ShowFirmwareWarning"); }
    void RenameTreeItem(int id, const wxString& text) override {
        // The temporary UTF-8 buffer lives until the end of the full expression, long enough for
        // Fmt to copy the text.
        log.Add(Fmt("RenameTreeItem %d '%s'", id, text.utf8_str().data()));
    }
    std::vector<std::string> told;   // the status line's texts, in order
    void TellDeviceState(int, const wxString& text) override { told.push_back(text.utf8_str().data()); }
};

// Ends the oldest transfer of `comm` as the dump controller does, on the node `find` gives for
// its id (none: dropped, as for a node that is gone); false when none was outstanding.
template <class FindNode>
bool EndOldestTransfer(FakeComm& comm, FindNode find, bool ok = true) {
    if (comm.transfers.empty()) return false;
    // Copied and removed before the node is told, so anything queued during the callback lands
    // behind the remaining transfers. After one DownloadData, the first call ends the config
    // write, the second the preset write, and a third returns false.
    const std::pair<int, int> t = comm.transfers.front();
    comm.transfers.pop_front();
    // A missing node still uses up the transfer, and the result is still true.
    if (CDeviceNode* node = find(t.first)) node->OnTransferEnded(t.second, ok);
    return true;
}

// Replaces the factory's data creators of some types for one test and puts the previous ones
// back afterwards, so registrations made elsewhere in the program survive.
struct FactoryOverride {
    std::vector<std::pair<int, NodeDataCreator>> saved;
    void Set(int type, NodeDataCreator fn) {
        // The current creator is read before it is replaced; the other order would save the new
        // one.
        saved.push_back({type, NodeFactory::DataCreatorOf(type)});
        NodeFactory::RegisterData(type, std::move(fn));
    }
    ~FactoryOverride() {
        // Undone newest first, so a type set twice ends with its original creator: the second
        // entry restores the first override, then the first entry restores the original.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) NodeFactory::RegisterData(it->first, it->second);
    }
};

// Nodes of these types get no device data while it lives.
struct NoDataFor : FactoryOverride {
    NoDataFor(std::initializer_list<int> types) {
        // An empty creator is registered rather than the entry removed, and the base class puts
        // the old one back.
        for (int t : types) Set(t, NodeDataCreator());
    }
};

// Builds FakeData for the given types and records each creation.
struct FakeFactory : FactoryOverride {
    // Shared by all data made here, which keeps a pointer to it; make no logging call on that data
    // once the factory is gone.
    NodeCallLog log;
    std::vector<std::pair<int, bool>> created;   // (template type, advanced)
    // The newest data made, not owned here; it dangles once whoever received it deletes it.
    FakeData* last = nullptr;
    explicit FakeFactory(std::initializer_list<int> types) {
        for (int t : types)
            Set(t, [this, t](bool advanced) -> CDeviceData* {
                // The creator captures this, so the factory must stay at the same address while
                // its registrations last.
                created.push_back({t, advanced});
                last = new FakeData(&log);
                return last;
            });
    }
};

}  // namespace nodefakes
