// SPDX-License-Identifier: MIT
// Preset libraries without their windows: the library record and its file, where a library's
// preset files are, the texts and limits the builder and the upload show and keep, building a
// library from preset files, the folder scan and sort of the preset lists, and the upload of a
// library into a device through its node.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>

class CDeviceNode;

// One preset of a library.
class LibPrstElement : public wxObject {
public:
    int32_t index = -1;      // the device's preset location, equal to the entry's position
    int32_t protection = 0;  // the preset's kind code
    wxString path;
    wxString name;

    void Clear();
    void Set(int32_t index, int32_t protection, const wxString& path, const wxString& name);
    void Write(wxOutputStream& os) const;
    // False on a short stream or a string longer than the readers accept.
    bool Read(wxInputStream& is);
};

class LibData : public wxObject {
public:
    static constexpr int32_t kMagic = 0x010DBB11;
    static constexpr int kEntries = 64;

    int32_t magic = 0;
    int32_t release = 0;
    int64_t time = 0;  // ms since 1970 UTC, whole seconds; -1: none
    int32_t deviceType = 0;
    int32_t count = 0;
    LibPrstElement entries[kEntries];

    void Clear();
    void Write(wxOutputStream& os) const;
    // The layout read as it stands; false on a short stream or an over-long string.
    bool Read(wxInputStream& is);

    bool AddEntry(int32_t protection, const wxString& path, const wxString& name);
    bool RemoveEntry(int position);
    bool MoveEntry(int position, bool down);
};

// Texts with a count of 0 or less read as empty; false on a short stream or a count above
// the longest text a reader accepts.
bool ReadByteString(wxInputStream& is, wxString& text);

namespace libcore {

// The library in `path` into `lib`; false (lib unchanged) when the file cannot be opened, is
// short, or has a wrong magic, a count outside 0..64 or an over-long string.
bool ReadLibraryFile(const wxString& path, LibData& lib);
// The whole file replaced; false when it could not be written.
bool WriteLibraryFile(const wxString& path, const LibData& lib);

// An entry's path as a file: relative ones against the library file's folder.
wxString ResolveEntryPath(const wxString& libraryFile, const wxString& entryPath);
// The folder beside the library file named after it, and an entry's path written into it.
wxString LibraryFolder(const wxString& libraryFile);
wxString EntryFileName(int position);

// Where a protection text is shown: the library and upload lists, the builder's file list,
// the preset tool.
enum class ProtectionList { Library, BuilderFiles, PresetTool };
wxString ProtectionText(int code, ProtectionList list);

// A library's creation time as the upload shows it; empty for none (-1) and for any time outside
// the years 1 to 9999, which the date type cannot show whole.
wxString LibraryTimeText(int64_t ms);

struct Limits {
    int most = 0;     // presets a library may hold
    int fewest = 0;   // presets it must hold
    int factory = 0;  // factory presets it must hold; 0: not checked (processors mark them by kind)
};
// From the type's normal template; no data: all 0.
Limits LimitsOf(int deviceType);

// Each character of `text` above U+00FF once, in order: what a library's 8-bit texts cannot hold.
wxString CharactersBeyondLatin1(const wxString& text);

// "Make Library": the checks, the preset files copied beside `libraryFile` and rewritten, the
// file written. Every failure shows its message and leaves an earlier library of that name
// whole; true with `made` (relative paths) on success.
bool MakeLibrary(const LibData& lib, int deviceType, const Limits& limits, const wxString& libraryFile,
                 int64_t nowMs, LibData& made);

// ---- the preset lists

struct PresetFileRow {
    wxString file, type, name, protection, path;  // the columns, in order
    int32_t deviceType = 0;
    int32_t kind = 0;
    wxString Column(int column) const;
};
// One row per "*.zcf" file directly in `folder` that can be read and is no group controller's,
// by file name.
std::vector<PresetFileRow> PresetFileRows(const wxString& folder, ProtectionList list);

// The last clicked column and its direction; another column sorts ascending, the same again
// reverses.
struct SortState {
    int column = -1;
    bool ascending = true;
    void Click(int column);
};
// By the column's text, comparing character codes; equal texts keep their order.
void SortRows(std::vector<PresetFileRow>& rows, const SortState& state);

// ---- the upload

// What became of each preset of an upload.
enum class EntryResult { NotSent, Written, Failed };
wxString EntryResultText(EntryResult result);
// "Written: 1. Failed: 2. Not sent: 3, 4, 5." (positions counted from 1; empty kinds left out).
wxString UploadSummary(const std::vector<EntryResult>& results);

// What the upload shows and how it paces itself; the dialog and the tests give it.
class IUploadView {
public:
    virtual ~IUploadView() = default;
    // Runs `step` once, `ms` from now, from the event loop (never inside this call). One at a
    // time: the upload asks again only after the last step ran.
    virtual void After(int ms, std::function<void()> step) = 0;
    // The upload is over (the uploader is idle again); `ok` as Results() tell.
    virtual void Ended(bool /*ok*/) {}
    virtual void Status(const wxString& text) = 0;
    virtual void Gauge(int range, int value) = 0;
    // The preset at `position` (from 0) is done with.
    virtual void Entry(int /*position*/, EntryResult /*result*/) {}
    // After an upload with errors: which presets were written, which not.
    virtual void Summary(const wxString& /*text*/) {}
};

enum class UploadState { Idle, Uploading, AbortRequested };

// Sends a library's presets one after the other, each when the unit has ended the previous
// one; nothing in it waits. The view must outlive a running upload; the node may go at any
// time (the rest of the presets then count as not sent).
class LibraryUploader {
public:
    LibraryUploader() = default;
    LibraryUploader(const LibraryUploader&) = delete;
    LibraryUploader& operator=(const LibraryUploader&) = delete;

    UploadState State() const { return m_state; }
    // Only while uploading: the remaining entries are then reported as blocked.
    void RequestAbort();
    // Starts the upload and returns; false when one is under way already. Its steps run from
    // the view's After() and from the node's transfer ends; the view's Ended() tells its end.
    bool Start(CDeviceNode& node, const LibData& lib, const wxString& libraryFile, IUploadView& view);
    // Of the last run, one per preset of the library.
    const std::vector<EntryResult>& Results() const { return m_results; }
    // Whether the last run ended without an error.
    bool Succeeded() const { return !m_error; }

private:
    void Later(int ms, void (LibraryUploader::*step)());
    void NextEntry();
    void EntryEnded(int position, bool ok, const wxString& path);
    void EndEntries();
    void ShowCompleted();
    void BecomeIdle();

    UploadState m_state = UploadState::Idle;
    std::vector<EntryResult> m_results;
    CDeviceNode* m_node = nullptr;
    std::shared_ptr<const bool> m_nodeAlive;
    IUploadView* m_view = nullptr;
    std::vector<LibPrstElement> m_entries;
    wxString m_libraryFile;
    int m_table = 0;     // locations the unit's preset table holds
    int m_next = 0;      // the position of the next entry
    int m_written = 0;
    bool m_error = false;
    // Steps and transfer ends still to come hold it weakly: after the uploader they do nothing.
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true);
};

}  // namespace libcore
