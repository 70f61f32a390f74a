// SPDX-License-Identifier: MIT
#include "model/families/familyops.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include <wx/txtstrm.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/blockops.h"
#include "model/families/devicedata.h"
#include "model/families/kabdata.h"
#include "model/families/presets.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/files/csource.h"
#include "model/node/devicenode.h"
#include "model/node/nodesinks.h"
#include "model/services.h"
#include "model/texts.h"

namespace zfamily {
namespace {
// No page equals this code, so MatchRegister never takes a group record for a recall.
constexpr int kNoRecallPage = -1;
// One past what a record's byte can hold, so it cannot be mistaken for a real page or register.
constexpr int kAnyRegister = 256;
}  // namespace

// Turns a group record into a write on one node: the data must first recognise the register, then
// the node's local copy is changed, the value is sent, and the refresh comes last, when the local
// copy has been updated.
void ApplyGroupRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node) {
    if (!record || !node) return;
    uint8_t rec[8];
    std::memcpy(rec, record, sizeof rec);
    // A record has room for four value bytes, so a larger count is cut to 4. It is read before
    // MatchRegister is handed the mutable copy.
    const int size = std::min<int>(rec[3], 4);
    if (!data.MatchRegister(rec, kNoRecallPage)) return;
    // The linked form puts the node id in front and drops the count: {1, 0, 40, 2, a, b, ..}
    // becomes {id, 1, 0, 40, a, b, 0, 0}.
    uint8_t linked[8] = {uint8_t(node->GetId()), rec[0], rec[1], rec[2], 0, 0, 0, 0};
    for (int i = 0; i < size; ++i) linked[4 + i] = rec[4 + i];
    node->ApplyLinkedParameter(linked);
    int32_t page, reg, value, count;
    ParseRegisterRecord(page, reg, value, count, rec);
    node->SendParameter(page, reg, value, count, 0, 0);
    node->RefreshRegister(node->GetId(), rec[0], rec[1], rec[2]);
}

// Redirects a record to another page high, so that one written for page 1 can be applied to page
// 3. The caller's record stays as it is, since only the copy is changed.
void ApplyGroupRecordAt(CDeviceData& data, const uint8_t* record, CDeviceNode* node, int pageHigh) {
    if (!record) return;
    uint8_t rec[8];
    std::memcpy(rec, record, sizeof rec);
    rec[0] = uint8_t(pageHigh);
    ApplyGroupRecord(data, rec, node);
}

void ApplyRecallRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node, int recallPage, int link) {
    if (!record || !node) return;
    uint8_t rec[8];
    std::memcpy(rec, record, sizeof rec);
    if (!data.MatchRegister(rec, recallPage)) return;
    // A virtual node is sent no recall, but the refresh below still runs for it.
    if (!node->IsVirtual()) {
        Services().BeginBusy();
        // The preset number is built high byte first: bytes 1 and 2 give 258.
        node->SendPresetRecall(rec[2] * 256 + rec[3], data.GetPresetDataSize(), link);
        Services().EndBusy();
    }
    node->RefreshRegister(node->GetId(), kAnyRegister, kAnyRegister, kAnyRegister);
}

bool SendConfigAndPreset(const CDeviceData& data, int id, INodeHost* host, bool linked) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return false;
    // The buffers take the sizes the data reports, so these must match what its pack methods fill.
    // They are gone on return, so the transfer must not keep pointers to them.
    std::vector<uint8_t> cfg(size_t(data.GetConfigDataSize())), pre(size_t(data.GetPresetDataSize()));
    data.PackConfig(cfg.data(), int(cfg.size()));
    data.PackPreset(pre.data(), int(pre.size()));
    if (linked) return comm->DownloadDataLinked(id, cfg.data(), int(cfg.size()), pre.data(), int(pre.size()), 1);
    return comm->DownloadData(id, cfg.data(), int(cfg.size()), pre.data(), int(pre.size()));
}

bool SendPreset(const CDeviceData& data, int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return false;
    std::vector<uint8_t> pre(size_t(data.GetPresetDataSize()));
    data.PackPreset(pre.data(), int(pre.size()));
    return comm->DownloadCurrentPreset(id, pre.data(), int(pre.size()));
}

void RequestPresetAndConfig(const CDeviceData& data, int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    comm->ReadPreset(id, data.GetPresetDataSize());
    comm->ReadConfig(id, data.GetConfigDataSize());
}

void SendConfig(const CDeviceData& data, int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    std::vector<uint8_t> cfg(size_t(data.GetConfigDataSize()));
    data.PackConfig(cfg.data(), int(cfg.size()));
    comm->DownloadConfig(id, cfg.data(), int(cfg.size()));
}

namespace {
// The counts are written only when the cast succeeds, so PresetCountsOf can try one family after
// another, and for a type that is none of them the caller's values stay unchanged.
template <class Data>
bool CountsOf(const CDeviceData& data, int& factory, int& user) {
    const auto* d = dynamic_cast<const Data*>(&data);
    if (!d) return false;
    factory = d->presets.GetFactoryPresetCount();
    user = d->presets.GetUserPresetCount();
    return true;
}
}  // namespace

bool PresetCountsOf(const CDeviceData& data, int& factory, int& user) {
    return CountsOf<CVornDeviceData>(data, factory, user) || CountsOf<CTqDeviceData>(data, factory, user) ||
           CountsOf<CKabdspDeviceData>(data, factory, user);
}

wxString EntryName(const CSinglePrst* entry) {
    return entry ? TrailingSpacesTrimmed(entry->GetName()) : wxString();
}

// Locations count from 0 and labels from 1: location 0 gives " 1-DEFAULT" and location 11 starts
// with "12-". Without an entry the label ends at the dash.
wxString PresetLabel(int location, const CSinglePrst* entry) {
    wxString name = entry ? entry->GetName() : wxString();
    RemoveSpaces(name);
    return wxString::Format("%2d", location + 1) + "-" + name;
}

// A missing entry is shown with the letter of type 0 and an empty name.
wxString PresetEntryText(int n, const CSinglePrst* entry) {
    return wxString::Format("%2d", n + 1) + "-" + PresetTypeLetter(entry ? entry->type : 0) + "-" + EntryName(entry);
}

bool ApplyPresetPageWrite(CDeviceData& data, const uint8_t* record, uint32_t (&nameWords)[3], CBaseName& presetName,
                          CBaseData& presetState) {
    const int reg = record[3];
    // Each of these registers carries four characters of the name. The words are kept in the
    // caller's array between calls, and the name is set only when register 8 arrives, so registers
    // 0 and 4 must come before it.
    if (reg == 0 || reg == 4 || reg == 8) {
        // The word arrives most significant byte first.
        nameWords[reg / 4] = uint32_t(record[4]) << 24 | uint32_t(record[5]) << 16 | uint32_t(record[6]) << 8 |
                             uint32_t(record[7]);
        if (reg == 8) zblock::WordsToName(nameWords, presetName);
        return true;
    }
    if (reg == 12) {
        presetState.value = record[4];
        return true;
    }
    if (reg == 13) {
        data.SetPresetType(record[4]);
        return true;
    }
    // False tells the caller that the register is still unhandled, so it can offer the record
    // elsewhere.
    return false;
}

// Copies the current preset's type and the given name into the entry. The name is set on the entry
// first, because the current name is then taken from there.
void MirrorStore(CDeviceData& data, const PresetMirror& m, CSinglePrst* e, int index, const uint8_t* name12) {
    if (!e || !name12) return;
    m.tableIndex = index;
    m.status.value = 0;
    m.location.value = index;
    e->SetNameBytes(name12);
    e->protection = 1;
    e->type = data.GetPresetType();
    m.presetName.SetText(reinterpret_cast<const char*>(e->name));
}

// The reverse of MirrorStore: the entry is read and the current name, state and type follow it.
// Channel values are not changed here.
void MirrorRecall(CDeviceData& data, const PresetMirror& m, const CSinglePrst* e, int index) {
    if (!e) return;
    m.tableIndex = index;
    m.status.value = 0;
    m.location.value = index;
    m.presetName.SetText(reinterpret_cast<const char*>(e->name));
    m.presetState.value = e->protection;
    data.SetPresetType(e->type);
}

void WritePresetSourceHead(wxTextOutputStream& ts, const wxString& name, const wxString& accessTag) {
    wxString n = name;
    n.Trim(true).Trim(false);
    // Padded after trimming, so that blanks at either end do not use up places in the name.
    n = PadName12(n);
    wxString tag = accessTag;
    tag.Trim(true).Trim(false);
    ts << "\t\t" << "{" << "\n";
    zcsource::WriteNameWords(ts, n, "\t\t");
    ts << "\t\t" << "}," << "\n";
    ts << "\t\t" << "PRESET_NOTVALID," << "\n";
    ts << "\t\t" << tag << ",\n";
}

void WriteChannelSources(wxTextOutputStream& ts, const char* kind, int count,
                         const std::function<void(int)>& writeChannel) {
    ts << "\t\t" << "{" << "\n";
    for (int i = 0; i < count; ++i) {
        // The "//" label, such as "//input0", runs to the end of its line, so without the line
        // break the channel's first output would become part of that comment.
        ts << "\t\t\t" << "{//" << kind << i << "\n";
        writeChannel(i);
        ts << "\t\t\t" << "}," << "\n";
    }
    ts << "\t\t" << "}," << "\n";
}

}  // namespace zfamily
