// SPDX-License-Identifier: MIT
#include "model/files/datafile.h"

#include <memory>
#include <vector>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "model/families/devicedata.h"
#include "model/files/atomicfile.h"
#include "model/files/binstream.h"
#include "model/files/release.h"
#include "model/node/devicetypes.h"
#include "model/services.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDeviceFileNode, wxObject);

namespace {

constexpr int kGroupControllerType = 260;
// Far above any device's data; keeps a wrongly chosen huge file from being read into memory.
constexpr wxFileOffset kMaxFileSize = 64 * 1024 * 1024;
// Room for the largest family's file at once (a processor's is about 85 kB).
constexpr size_t kSaveReserve = 96 * 1024;

const char* const kWrongFileType =
    "Wrong file type! The file could be corrupted or created by a release not compatible.";

void ShowError(const wxString& text, const wxString& caption) {
    Services().Message(text, caption, IServices::IconError);
}

enum class FileRead { Ok, Missing, Unreadable };

// The whole file, read at once so that it is closed before anything else happens. Missing:
// it does not exist or does not open; Unreadable: it opened but could not be read whole.
FileRead ReadWholeFile(const wxString& path, std::vector<uint8_t>& out) {
    wxLogNull quiet;  // failures are the caller's to report, not the log's
    if (!wxFileName::FileExists(path)) return FileRead::Missing;
    wxFile f;
    if (!f.Open(path, wxFile::read)) return FileRead::Missing;
    const wxFileOffset len = f.Length();
    if (len < 0 || len > kMaxFileSize) return FileRead::Unreadable;
    std::vector<uint8_t> buf(static_cast<size_t>(len));
    if (len > 0 && f.Read(buf.data(), buf.size()) != static_cast<ssize_t>(buf.size()))
        return FileRead::Unreadable;
    out.swap(buf);
    return FileRead::Ok;
}

struct Header {
    uint32_t magic = 0;
    int32_t type = 0;
    int32_t release = 0;  // only in the current format
    size_t dataOffset = 0;
};

// False when the two leading words are not there.
bool ParseStart(const std::vector<uint8_t>& file, Header& h) {
    if (file.size() < 8) return false;
    h.magic = zbin::WordAt(&file[0]);
    h.type = int32_t(zbin::WordAt(&file[4]));
    h.dataOffset = 8;
    return true;
}

// Also false for an unknown magic or a current header cut before its release.
bool ParseHeader(const std::vector<uint8_t>& file, Header& h) {
    if (!ParseStart(file, h)) return false;
    if (h.magic == CDeviceFileNode::kOldMagic) return true;
    if (h.magic != CDeviceFileNode::kMagic || file.size() < 12) return false;
    h.release = int32_t(zbin::WordAt(&file[8]));
    h.dataOffset = 12;
    return true;
}

zbin::ByteInputStream DataStream(const std::vector<uint8_t>& file, const Header& h) {
    return zbin::ByteInputStream(file.data() + h.dataOffset, file.size() - h.dataOffset);
}

// Header words and data as one buffer, ready to be written whole.
std::vector<uint8_t> Serialise(uint32_t magic, int32_t type, int32_t release, const CDeviceData& data) {
    zbin::ByteOutputStream os(kSaveReserve);
    zbin::PutU32(os, magic);
    zbin::PutI32(os, type);
    zbin::PutI32(os, release);
    data.Save(os);
    return os.TakeBytes();
}

bool WriteReplacing(const wxString& path, const std::vector<uint8_t>& bytes) {
    if (zfile::WriteAtomically(path, bytes.data(), bytes.size(), 0644)) return true;
    ShowError("The data file could not be written: " + zfile::WriteFailure(path), "Save Data file interface");
    return false;
}

}  // namespace

bool CDeviceFileNode::Save(const wxString& fileName, const CDeviceData* data) const {
    std::vector<uint8_t> bytes;
    if (data) bytes = Serialise(kMagic, type, GetDataFileRelease(), *data);
    return WriteReplacing(fileName, bytes);
}

bool CDeviceFileNode::ReadHeader(const wxString& fileName, int32_t& magic, int32_t& deviceType) {
    std::vector<uint8_t> file;
    Header h;
    if (ReadWholeFile(fileName, file) != FileRead::Ok || !ParseStart(file, h)) return false;
    magic = int32_t(h.magic);
    deviceType = h.type;
    return true;
}

bool CDeviceFileNode::CheckFile(const wxString& fileName, const CDeviceData* target, int /*flag*/) {
    std::vector<uint8_t> file;
    const FileRead r = ReadWholeFile(fileName, file);
    if (r == FileRead::Missing) return false;
    Header h;
    // A current header cut before its release is as unreadable as a bad magic.
    if (r != FileRead::Ok || !ParseHeader(file, h)) {
        ShowError(kWrongFileType, "Load Data file Interface");
        return false;
    }
    if (target) {
        type = target->GetType();
        if (type != h.type) {
            ShowError("Wrong device type: you can't load " + DeviceTypeTable::GetName(h.type) +
                          " data file on a " + DeviceTypeTable::GetName(type) + " device!",
                      "Load Data file interface");
            return false;
        }
    } else {
        type = h.type;
    }
    if (h.magic == kOldMagic) return true;
    if (h.release > GetDataFileRelease()) {
        ShowError("Error! The preset is not compatible with this Release of Zendal.",
                  "Load data file interface");
        return false;
    }
    return true;
}

bool CDeviceFileNode::Load(const wxString& fileName, CDeviceData* target) {
    return LoadInto(fileName, target, false, 0);
}

bool CDeviceFileNode::LoadPreset(const wxString& fileName, CDeviceData* target, int presetIndex) {
    return LoadInto(fileName, target, true, presetIndex);
}

bool CDeviceFileNode::LoadInto(const wxString& fileName, CDeviceData* target, bool asPreset,
                               int presetIndex) {
    if (!target) return false;
    std::vector<uint8_t> file;
    const FileRead r = ReadWholeFile(fileName, file);
    if (r == FileRead::Missing) return false;
    Header h;
    if (r != FileRead::Ok || !ParseHeader(file, h)) {
        ShowError(kWrongFileType, "Load Data file Interface");
        return false;
    }
    type = h.type;
    zbin::ByteInputStream is = DataStream(file, h);
    const bool old = h.magic == kOldMagic;
    int rc;
    if (asPreset)
        rc = target->LoadPreset(is, presetIndex, int(h.magic), old ? -1 : h.release);
    else
        rc = target->Load(is, int(h.magic), old ? 0 : h.release);
    if (rc != 0) {
        ShowError(kWrongFileType, "Load Data file Interface");
        return false;
    }
    return true;
}

namespace {

constexpr const char* kNotCurrentFormat = "error";

// The file read whole, its header, and its data loaded into an empty data of its family.
struct Probe {
    std::vector<uint8_t> file;
    Header header;
    std::unique_ptr<CDeviceData> data;
};

enum class ProbeResult { Loaded, Controller, NotCurrentFormat, Unusable };

// A controller's file is known by its type alone; only the current format is loaded.
ProbeResult LoadProbe(const wxString& path, Probe& p) {
    if (ReadWholeFile(path, p.file) != FileRead::Ok || !ParseStart(p.file, p.header))
        return ProbeResult::Unusable;
    if (p.header.type == kGroupControllerType) return ProbeResult::Controller;
    if (p.header.magic != CDeviceFileNode::kMagic) return ProbeResult::NotCurrentFormat;
    if (!ParseHeader(p.file, p.header)) return ProbeResult::Unusable;
    p.data.reset(CreateEmptyDeviceData(p.header.type));
    if (!p.data) return ProbeResult::Unusable;
    zbin::ByteInputStream is = DataStream(p.file, p.header);
    if (p.data->Load(is, int(p.header.magic), p.header.release) != 0) return ProbeResult::Unusable;
    return ProbeResult::Loaded;
}

}  // namespace

bool ReadDataFileInfo(const wxString& path, int32_t& deviceType, wxString& presetName,
                      int32_t& presetType) {
    Probe p;
    switch (LoadProbe(path, p)) {
        case ProbeResult::Controller:
            presetName = "controller";
            return true;
        case ProbeResult::NotCurrentFormat:
            presetName = kNotCurrentFormat;
            return false;
        case ProbeResult::Unusable:
            return false;
        case ProbeResult::Loaded:
            break;
    }
    deviceType = p.header.type;
    presetName = p.data->GetPresetName();
    presetType = p.data->GetPresetType();
    return true;
}

bool RewriteDataFileInfo(const wxString& path, wxString& presetName, int32_t presetType) {
    Probe p;
    const ProbeResult r = LoadProbe(path, p);
    if (r == ProbeResult::NotCurrentFormat) presetName = kNotCurrentFormat;
    if (r != ProbeResult::Loaded) return false;
    p.data->SetPresetName(presetName);
    p.data->SetPresetType(presetType);
    p.data->CopyOutputGanging();
    // The file's own header words, its release included.
    return WriteReplacing(path, Serialise(p.header.magic, p.header.type, p.header.release, *p.data));
}

bool RewriteDataFileInfo(const wxString& path, const wxString& presetName, int32_t presetType) {
    wxString name = presetName;
    return RewriteDataFileInfo(path, name, presetType);
}
