// SPDX-License-Identifier: MIT
#include "presets/core/library_core.h"
#include "model/latin1.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include "model/families/devicedata.h"
#include "model/families/familyops.h"
#include "model/files/atomicfile.h"
#include "model/files/binstream.h"
#include "model/files/bytestring.h"
#include "model/files/datafile.h"
#include "model/files/release.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "model/node/nodesinks.h"
#include "model/services.h"
#include "presets/core/preset_core.h"

using zbin::GetBytes;
using zbin::GetI32;
using zbin::GetU32;
using zbin::PutI32;
using zbin::PutU32;

// ---------------------------------------------------------------- the record

void LibPrstElement::Clear() { Set(-1, 0, wxString(), wxString()); }

// Clear comes through here with index -1, which marks an unused slot. In a used slot AddEntry,
// RemoveEntry and MoveEntry keep index equal to the position in the array, and the upload takes it
// as the location on the unit.
void LibPrstElement::Set(int32_t i, int32_t p, const wxString& pa, const wxString& n) {
    index = i;
    protection = p;
    path = pa;
    name = n;
}

void LibPrstElement::Write(wxOutputStream& os) const {
    PutI32(os, index);
    PutI32(os, protection);
    zbin::WriteByteString(os, path);
    zbin::WriteByteString(os, name);
}

// Reads in the order of Write and stops at the first field that fails. Fields read before that
// keep their new values, so a failed record is half changed.
bool LibPrstElement::Read(wxInputStream& is) {
    return GetI32(is, index) && GetI32(is, protection) && ReadByteString(is, path) && ReadByteString(is, name);
}

bool ReadByteString(wxInputStream& is, wxString& text) {
    int32_t n;
    // The length is checked before the buffer is made, so a damaged length field cannot ask for a
    // huge allocation.
    if (!GetI32(is, n) || n > zbin::kMaxByteString) return false;
    // A length of zero or below stands for an empty text, with no bytes after it.
    if (n <= 0) {
        text.clear();
        return true;
    }
    std::vector<uint8_t> b(static_cast<size_t>(n));
    if (!GetBytes(is, b.data(), b.size())) return false;
    wxString r;
    r.reserve(b.size());
    // Each byte becomes the character with the same code, as in Latin-1: 0xE9 gives é. No
    // multi-byte decoding takes place, so n bytes give n characters.
    for (uint8_t c : b) r.append(1, wxUniChar(unsigned(c)));
    text = r;
    return true;
}

void LibData::Clear() {
    magic = release = 0;
    time = 0;
    deviceType = count = 0;
    for (LibPrstElement& e : entries) e.Clear();
}

void LibData::Write(wxOutputStream& os) const {
    PutI32(os, magic);
    PutI32(os, release);
    // The 64-bit time goes out as two halves, low one first. Going through uint64_t keeps the bits
    // of a negative time: -1 is written as two words of 0xFFFFFFFF, and Read joins them to -1
    // again.
    PutU32(os, uint32_t(uint64_t(time)));
    PutU32(os, uint32_t(uint64_t(time) >> 32));
    PutI32(os, deviceType);
    PutI32(os, count);
    // All slots are written, used or not, and Read expects them all; count only tells how many of
    // them are in use.
    for (const LibPrstElement& e : entries) e.Write(os);
}

bool LibData::Read(wxInputStream& is) {
    uint32_t lo = 0, hi = 0;
    if (!GetI32(is, magic) || !GetI32(is, release) || !GetU32(is, lo) || !GetU32(is, hi) || !GetI32(is, deviceType) ||
        !GetI32(is, count))
        return false;
    time = int64_t((uint64_t(hi) << 32) | lo);
    for (LibPrstElement& e : entries)
        if (!e.Read(is)) return false;
    return true;
}

bool LibData::AddEntry(int32_t protection, const wxString& path, const wxString& name) {
    // count may come from a file, so a negative one is refused too before it serves as an index.
    if (count < 0 || count >= kEntries) return false;
    entries[count].Set(count, protection, path, name);
    ++count;
    return true;
}

bool LibData::RemoveEntry(int position) {
    if (position < 0 || position >= count || count > kEntries) return false;
    // Closes the gap and renumbers: removing position 1 of 4 moves entries 2 and 3 to 1 and 2 with
    // those indices, then the old slot 3 is cleared.
    for (int i = position; i + 1 < count; ++i) {
        entries[i] = entries[i + 1];
        entries[i].index = i;
    }
    entries[count - 1].Clear();
    --count;
    return true;
}

bool LibData::MoveEntry(int position, bool down) {
    if (position < 0 || position >= count || count > kEntries) return false;
    const int other = down ? position + 1 : position - 1;
    // The first entry cannot go up nor the last one down; the list is then left as it was.
    if (other < 0 || other >= count) return false;
    std::swap(entries[position], entries[other]);
    entries[position].index = position;
    entries[other].index = other;
    return true;
}

namespace libcore {

// ---------------------------------------------------------------- the file

bool ReadLibraryFile(const wxString& path, LibData& lib) {
    if (!wxFileName::FileExists(path)) return false;
    wxFileInputStream in(path);
    if (!in.IsOk()) return false;
    // Read may fail halfway, so it fills a scratch copy; lib changes only when the whole file was
    // read and its magic and count hold.
    auto scratch = std::make_unique<LibData>();
    if (!scratch->Read(in) || scratch->magic != LibData::kMagic || scratch->count < 0 ||
        scratch->count > LibData::kEntries)
        return false;
    lib = *scratch;
    return true;
}

bool WriteLibraryFile(const wxString& path, const LibData& lib) {
    wxMemoryOutputStream out;
    lib.Write(out);
    const wxStreamBuffer* b = out.GetOutputStreamBuffer();
    // The library is put together in memory first, so the file is replaced in one call with
    // complete contents.
    return zfile::WriteAtomically(path, b->GetBufferStart(), out.GetSize(), 0644);
}

wxString ResolveEntryPath(const wxString& libraryFile, const wxString& entryPath) {
    wxFileName f(entryPath);
    if (f.IsAbsolute()) return entryPath;
    // A relative path counts from the library file's folder, not from the working directory:
    // "Show/Preset1.zcf" in a library in /a gives /a/Show/Preset1.zcf.
    f.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, wxFileName(libraryFile).GetPath());
    return f.GetFullPath();
}

wxString LibraryFolder(const wxString& libraryFile) {
    const wxFileName f(libraryFile);
    // The library's own path without its extension. MakeLibrary writes entry paths that begin with
    // this folder's name, so both must be derived in the same way.
    return f.GetPathWithSep() + f.GetName();
}

wxString EntryFileName(int position) { return wxString::Format("Preset%d.zcf", position + 1); }

// ---------------------------------------------------------------- texts and limits

wxString ProtectionText(int code, ProtectionList list) {
    // This list knows three codes by name and shows any other as full edit. The blanks bring each
    // text to nine characters.
    if (list == ProtectionList::PresetTool) {
        switch (code) {
            case 9: return "Protected";
            case 10: return "Factory  ";
            case 11: return "Default  ";
            default: return "Full Edit";
        }
    }
    // The builder's file list shows kind "FO" as the full edit it is on the device.
    if (list == ProtectionList::BuilderFiles && code == 12) return "Full Edit";
    return presetcore::KindOf(code).libraryName;
}

wxString LibraryTimeText(int64_t ms) {
    constexpr int64_t kYear1 = -62135596800000LL;        // 0001-01-01 00:00:00 UTC
    constexpr int64_t kYear10000 = 253402300800000LL;    // 10000-01-01 00:00:00 UTC
    // A day's margin keeps the local time of either end inside the range.
    constexpr int64_t kDay = 86400000LL;
    // -1 stands for no time, although it would be a valid moment just before 1970. Times outside
    // the range give an empty text as well, before wxDateTime sees them.
    if (ms == -1 || ms < kYear1 + kDay || ms >= kYear10000 - kDay) return wxString();
    return wxDateTime(wxLongLong(ms)).Format("%c");
}

Limits LimitsOf(int deviceType) {
    Limits l;
    // A data object of the type is made just to ask it for its preset counts and is deleted on
    // return. An unknown type leaves the limits at their defaults.
    std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(deviceType, false));
    int factory = 0, user = 0;
    if (!data || !zfamily::PresetCountsOf(*data, factory, user)) return l;
    l.most = std::max(0, std::min(LibData::kEntries, factory + user));
    // Held to most, which must be known first. With 50 factory and 30 user presets, and room for
    // 80 entries, most is 80 and both factory and fewest are 50.
    l.factory = std::max(0, std::min(l.most, factory));
    l.fewest = l.factory;
    return l;
}

// ---------------------------------------------------------------- making a library

namespace {

bool IsFactory(int code) { return code == 10 || code == 13; }

void Fail(const wxString& text, IServices::Icon icon) { Services().Message(text, "Preset library control", icon); }

// The factory presets must form one unbroken block from the first entry. Codes 9, 10 fail at the
// second entry because no factory preset opened the list; codes 10, 9, 10 fail at the third
// because a user preset came between. The first rule broken is reported, and the later ones are
// not looked at.
bool Checked(const LibData& lib, const Limits& limits) {
    int factories = 0;
    bool userSeen = false;
    for (int i = 0; i < lib.count && i < LibData::kEntries; ++i) {
        if (!IsFactory(lib.entries[i].protection)) {
            userSeen = true;
            continue;
        }
        if (i != 0 && factories == 0) {
            Fail("Factory presets must start from Nr.1 library position!", IServices::IconError);
            return false;
        }
        if (userSeen) {
            Fail("Factory presets are NOT contiguous!", IServices::IconError);
            return false;
        }
        ++factories;
    }
    if (factories == 0) {
        Fail("There aren't Factory presets!", IServices::IconWarning);
        return false;
    }
    // A limit of 0 asks for no exact number, but the test above still wants at least one factory
    // preset.
    if (limits.factory > 0 && factories != limits.factory) {
        Fail(wxString::Format("There must be %d Factory presets!", limits.factory), IServices::IconWarning);
        return false;
    }
    if (lib.count < limits.fewest) {
        Fail(wxString::Format("There must be %d presets at least!", limits.fewest), IServices::IconWarning);
        return false;
    }
    return true;
}

}  // namespace

wxString CharactersBeyondLatin1(const wxString& text) { return zlatin1::Unholdable(text); }

namespace {

// A folder and everything in it; true when it is gone.
bool RemoveFolder(const wxString& folder) {
    return !wxFileName::DirExists(folder) || wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace

namespace {
// The folder and why it could not be made, after the message the user knows.
wxString DirFailure(const wxString& dir, int error) {
    // A failed call may leave errno at 0, whose text would speak of success; EIO takes its place.
    return "Can't create the library dir! " + dir + ": " + wxString::FromUTF8(std::strerror(error ? error : EIO));
}
}  // namespace

// Works in steps that can be undone: check the list, gather the presets in a new folder, set the
// old folder aside, move the new one into its place, then write the library file. A failure while
// gathering removes just the new folder; a later one also brings the old folder back. made is
// assigned only at the very end, and lib is not read after it was copied, so both may be the same
// object.
bool MakeLibrary(const LibData& lib, int deviceType, const Limits& limits, const wxString& libraryFile,
                 int64_t nowMs, LibData& made) {
    if (lib.count <= 0 || lib.count > LibData::kEntries || !Checked(lib, limits)) return false;
    const wxString base = wxFileName(libraryFile).GetName();
    // The entries' paths are one byte per character in the file, the folder has the real name.
    const wxString refused = CharactersBeyondLatin1(base);
    if (!refused.empty()) {
        Fail(zlatin1::RefusalText("A library file", refused), IServices::IconError);
        return false;
    }
    auto copy = std::make_unique<LibData>(lib);
    copy->magic = LibData::kMagic;
    copy->release = GetDataFileRelease();
    // Cut to whole seconds: 1700000000123 becomes 1700000000000.
    copy->time = nowMs / 1000 * 1000;
    copy->deviceType = deviceType;

    // The new presets are gathered in a folder of their own and replace the old folder only when
    // every one is written: a remade library's sources are often the old folder's own files.
    const wxString folder = LibraryFolder(libraryFile);
    const wxString fresh = folder + ".~new", old = folder + ".~old";
    // A plain file of the folder's name would block the rename at the end, so this is refused
    // before anything is created.
    if (wxFileName::Exists(folder) && !wxFileName::DirExists(folder)) {
        Fail(DirFailure(folder, ENOTDIR), IServices::IconWarning);
        return false;
    }
    // A folder left from an interrupted run is removed first: Mkdir would fail on it, or its files
    // would mix with the new ones.
    if (!RemoveFolder(fresh) || !wxFileName::Mkdir(fresh, 0777)) {
        Fail(DirFailure(fresh, errno), IServices::IconWarning);
        return false;
    }
    for (int i = 0; i < copy->count; ++i) {
        LibPrstElement& e = copy->entries[i];
        // Must come before e.path is overwritten below, as the entry still names its source here.
        const wxString source = ResolveEntryPath(libraryFile, e.path);
        if (!wxFileName::FileExists(source)) {
            Fail("Missing preset file!", IServices::IconError);
            RemoveFolder(fresh);
            return false;
        }
        const wxString target = fresh + wxFileName::GetPathSeparator() + EntryFileName(i);
        if (!wxCopyFile(source, target, true)) {
            Fail("Can't copy a preset file!", IServices::IconError);
            RemoveFolder(fresh);
            return false;
        }
        // The path is relative and uses the folder's final name, not the ".~new" it has now.
        // ResolveEntryPath then finds the file beside the library, even after both were moved
        // elsewhere together.
        e.path = base + wxFileName::GetPathSeparator() + EntryFileName(i);
        // Puts the entry's name and protection into the copy, so the source file keeps its own.
        if (!RewriteDataFileInfo(target, e.name, e.protection)) {
            RemoveFolder(fresh);
            return false;
        }
    }
    const bool hadFolder = wxFileName::DirExists(folder);
    // The rename does not overwrite, so an earlier ".~old" has to go first. For a library made for
    // the first time there is nothing to set aside.
    if (!RemoveFolder(old) || (hadFolder && !wxRenameFile(folder, old, false))) {
        Fail(DirFailure(old, errno), IServices::IconWarning);
        RemoveFolder(fresh);
        return false;
    }
    bool ok = wxRenameFile(fresh, folder, false);
    if (!ok) Fail(DirFailure(folder, errno), IServices::IconWarning);
    else if (!(ok = WriteLibraryFile(libraryFile, *copy)))
        Fail("The library file could not be written: " + zfile::WriteFailure(libraryFile), IServices::IconError);
    if (!ok) {
        // The old library stays as it was.
        if (wxFileName::DirExists(folder) && !wxFileName::DirExists(fresh)) wxRenameFile(folder, fresh, false);
        if (hadFolder) wxRenameFile(old, folder, false);
        RemoveFolder(fresh);
        return false;
    }
    // The old presets are dropped only now that the new library file stands. If this fails, the
    // next run removes the folder before it sets its own aside.
    RemoveFolder(old);
    made = *copy;
    return true;
}

// ---------------------------------------------------------------- the preset lists

wxString PresetFileRow::Column(int column) const {
    switch (column) {
        case 0: return file;
        case 1: return type;
        case 2: return name;
        case 3: return protection;
        case 4: return path;
        default: return wxString();
    }
}

std::vector<PresetFileRow> PresetFileRows(const wxString& folder, ProtectionList list) {
    std::vector<PresetFileRow> rows;
    if (folder.empty() || !wxDir::Exists(folder)) return rows;
    wxArrayString files;
    // Without wxDIR_DIRS the search stays in this folder and does not enter subfolders. The paths
    // come back with the folder in front, so they can be opened as they are.
    wxDir::GetAllFiles(folder, &files, "*.zcf", wxDIR_FILES);
    for (const wxString& path : files) {
        PresetFileRow r;
        r.deviceType = -1;  // a controller's file leaves it so
        // A file that cannot be read, or that names no device type, is passed over without a
        // message.
        if (!ReadDataFileInfo(path, r.deviceType, r.name, r.kind) || r.deviceType < 0) continue;
        r.file = wxFileName(path).GetName();
        r.type = DeviceTypeTable::GetName(r.deviceType);
        r.protection = ProtectionText(r.kind, list);
        r.path = path;
        rows.push_back(r);
    }
    SortRows(rows, SortState{0, true});
    return rows;
}

void SortState::Click(int c) {
    // Compares with the old column, so it must run before column is set. From column 0 ascending,
    // a click on 0 gives descending, and a click on 2 then gives 2 ascending.
    ascending = c == column ? !ascending : true;
    column = c;
}

void SortRows(std::vector<PresetFileRow>& rows, const SortState& state) {
    const int c = state.column < 0 ? 0 : state.column;
    // Texts compare by character code: capitals come before small letters and "Preset10" before
    // "Preset2". Descending swaps the operands instead of negating the result, so equal rows still
    // compare as equal and keep their order.
    std::stable_sort(rows.begin(), rows.end(), [&](const PresetFileRow& a, const PresetFileRow& b) {
        const std::wstring x = a.Column(c).ToStdWstring(), y = b.Column(c).ToStdWstring();
        return state.ascending ? x < y : y < x;
    });
}

// ---------------------------------------------------------------- the upload

wxString EntryResultText(EntryResult result) {
    switch (result) {
        case EntryResult::Written: return "written";
        case EntryResult::Failed: return "failed";
        case EntryResult::NotSent: break;
    }
    return "not sent";
}

// Positions count from 1 and kinds without entries are left out: written, failed, written gives
// "Written: 1, 3. Failed: 2."
wxString UploadSummary(const std::vector<EntryResult>& results) {
    wxString text;
    const std::pair<EntryResult, const char*> kinds[] = {
        {EntryResult::Written, "Written"}, {EntryResult::Failed, "Failed"}, {EntryResult::NotSent, "Not sent"}};
    for (const auto& [kind, name] : kinds) {
        wxString list;
        for (size_t i = 0; i < results.size(); ++i)
            if (results[i] == kind) list += (list.empty() ? "" : ", ") + wxString::Format("%d", int(i + 1));
        if (list.empty()) continue;
        text += (text.empty() ? "" : " ") + wxString(name) + ": " + list + ".";
    }
    return text;
}

void LibraryUploader::RequestAbort() {
    // Only leaves a note for NextEntry. A preset already on its way runs to its end, and a request
    // while idle does nothing.
    if (m_state == UploadState::Uploading) m_state = UploadState::AbortRequested;
}

// Begins a run that goes on through callbacks: NextEntry sends a preset, EntryEnded notes the
// result and after a pause calls NextEntry again, and EndEntries closes the run through
// BecomeIdle. False means only that a run is already going on. A wrong device type still returns
// true, because the view is told of the end through Ended. The view is kept as a plain pointer and
// must outlive the run.
bool LibraryUploader::Start(CDeviceNode& node, const LibData& lib, const wxString& libraryFile, IUploadView& view) {
    if (m_state != UploadState::Idle) return false;
    m_state = UploadState::Uploading;
    m_node = &node;
    // The node may go away between two steps; this token tells so without touching the node.
    m_nodeAlive = node.AliveToken();
    m_view = &view;
    m_libraryFile = libraryFile;
    const int count = std::max(0, std::min(lib.count, LibData::kEntries));
    // A copy, so the caller may change or drop its library while the upload runs.
    m_entries.assign(lib.entries, lib.entries + count);
    m_results.assign(size_t(count), EntryResult::NotSent);
    m_next = 0;
    m_written = 0;
    m_error = false;
    view.Gauge(count, 0);
    view.Status(wxString());

    if (lib.deviceType != node.GetType()) {
        Services().Message("Wrong device type for this library!", "Preset library download", IServices::IconError);
        m_error = true;
        Later(1000, &LibraryUploader::BecomeIdle);
        return true;
    }
    int factory = 0, user = 0;
    if (node.GetData()) zfamily::PresetCountsOf(*node.GetData(), factory, user);
    // The number of preset locations on the unit. Without data it stays 0, and NextEntry then
    // passes over every entry.
    m_table = factory + user;
    NextEntry();
    return true;
}

void LibraryUploader::Later(int ms, void (LibraryUploader::*step)()) {
    // The timer holds only a weak reference: once the uploader and its m_life are gone, lock fails
    // and the step is skipped. The test has to come before any use of this.
    const std::weak_ptr<bool> life = m_life;
    m_view->After(ms, [this, life, step] {
        if (life.lock()) (this->*step)();
    });
}

void LibraryUploader::NextEntry() {
    // Entries that cannot be sent are passed over at once; a sent one goes on when it ends.
    for (; m_next < int(m_entries.size()); ++m_next) {
        const int position = m_next;
        const LibPrstElement& e = m_entries[size_t(position)];
        // The state stays at AbortRequested, so each remaining entry passes through here with its
        // own 2 s pause: three entries left take 6 s before EndEntries runs.
        if (m_state == UploadState::AbortRequested) {
            m_view->Status("Download Library blocked!");
            m_view->Entry(position, EntryResult::NotSent);
            m_error = true;
            ++m_next;
            Later(2000, &LibraryUploader::NextEntry);
            return;
        }
        const wxString path = ResolveEntryPath(m_libraryFile, e.path);
        // A location the table does not hold would be sent and stored nowhere.
        if (!*m_nodeAlive || e.index < 0 || e.index >= m_table || !wxFileName::FileExists(path) ||
            !m_node->IsConnected()) {
            m_error = true;
            m_view->Entry(position, EntryResult::NotSent);
            continue;
        }
        m_view->Status(wxString::Format("Download Preset %d", position + 1));
        // Moved on before sending, since EntryEnded leads back to NextEntry, which must find the
        // following entry. position keeps the current one for the callback.
        ++m_next;
        const std::weak_ptr<bool> life = m_life;
        const bool started = m_node->DownloadPresetFile(e.index, path, [this, life, position, path](bool ok) {
            if (life.lock()) EntryEnded(position, ok, path);
        });
        // A start that was refused is ended here as failed, so the pause and the next entry still
        // follow.
        if (!started) EntryEnded(position, false, path);
        return;
    }
    EndEntries();
}

void LibraryUploader::EntryEnded(int position, bool ok, const wxString& path) {
    EntryResult& result = m_results[size_t(position)];
    if (ok) {
        result = EntryResult::Written;
        // The gauge counts written presets, not handled ones: with one failure among three entries
        // it stops at 2 of 3.
        m_view->Gauge(int(m_entries.size()), ++m_written);
    } else {
        m_error = true;
        result = EntryResult::Failed;
        // Its own message does not say which file it was.
        m_view->Status(wxString::Format("Preset %d not written: ", position + 1) + wxFileName(path).GetFullName());
    }
    m_view->Entry(position, result);
    // The unit's pause between presets.
    Later(2000, &LibraryUploader::NextEntry);
}

void LibraryUploader::EndEntries() {
    // A node that went away after the last preset turns the run into a failed one. Past the error
    // branch the node is therefore known to exist, and m_node is used there without another test.
    if (!*m_nodeAlive) m_error = true;
    if (m_error) {
        m_view->Status("Download Library terminated with errors!");
        m_view->Summary(UploadSummary(m_results));
        // What the program holds of the unit may be a preset that never reached it: the
        // unit's own state is read again (a unit that is away is read when it rejoins).
        if (*m_nodeAlive && m_node->IsConnected()) m_node->RequestAllData(false);
        // The closing pauses of the upload: 3 s to read the result, 1 s before idle.
        Later(4000, &LibraryUploader::BecomeIdle);
        return;
    }
    // Recalled before the request, so that the data asked for is the unit's state after the
    // recall.
    m_node->RecallPreset(0, 0);
    if (m_node->IsConnected()) m_node->RequestAllData(false);
    Later(2000, &LibraryUploader::ShowCompleted);
}

void LibraryUploader::ShowCompleted() {
    m_view->Status("Download Library completed!");
    // With the 2 s before this step, a completed run needs 6 s to become idle; one with errors
    // needs 4 s.
    Later(4000, &LibraryUploader::BecomeIdle);
}

void LibraryUploader::BecomeIdle() {
    // Idle is set and the node released before the view is told, so the view may start the next
    // upload from within Ended. m_view stays set, as this last call needs it.
    m_state = UploadState::Idle;
    m_node = nullptr;
    m_nodeAlive.reset();
    m_view->Ended(!m_error);
}

}  // namespace libcore
