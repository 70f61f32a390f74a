// SPDX-License-Identifier: MIT
// Device data files ("*.zcf"): a header naming the format, the device type and the writer's
// release, then the device data exactly as its family saves it.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/string.h>

class CDeviceData;

class CDeviceFileNode : public wxObject {
public:
    static constexpr uint32_t kMagic = 0x010DBB11;     // header with a release field
    static constexpr uint32_t kOldMagic = 0x010CAA11;  // no release field: data at offset 8

    int32_t type = 0;

    CDeviceFileNode() = default;
    explicit CDeviceFileNode(int32_t deviceType) : type(deviceType) {}

    // Replaces the file whole (temporary file renamed over it). Without data the file is
    // empty. A failed write is shown to the user and gives false; the old file stays.
    bool Save(const wxString& fileName, const CDeviceData* data) const;
    // The first two header words; false (outputs untouched) when the file cannot be opened
    // or is too short to hold them.
    static bool ReadHeader(const wxString& fileName, int32_t& magic, int32_t& deviceType);
    // Whether the file may be loaded into `target` (or, without target, into a device of the
    // file's type, which is then this node's type). Shows the reason of a refusal.
    bool CheckFile(const wxString& fileName, const CDeviceData* target, int flag);
    // Header and data into `target`. A file with a bad or short header or a body the data
    // cannot read whole is refused as a wrong file type; `target` is left unchanged then.
    bool Load(const wxString& fileName, CDeviceData* target);
    bool LoadPreset(const wxString& fileName, CDeviceData* target, int presetIndex);

    wxDECLARE_DYNAMIC_CLASS(CDeviceFileNode);

private:
    bool LoadInto(const wxString& fileName, CDeviceData* target, bool asPreset, int presetIndex);
};

// Probes a data file for the preset library and the preset file dialogs. True with the
// file's device type, its preset name and preset type; for a group controller's file
// (type 260, any format) true with the name "controller" and the other outputs untouched.
// A file of any other than the current format gives false with the name "error". False,
// with every output untouched, for a missing, short or unreadable file or a type without family.
bool ReadDataFileInfo(const wxString& path, int32_t& deviceType, wxString& presetName,
                      int32_t& presetType);

// Gives a data file of the current format a new preset name and preset type, keeping its
// header words. False, with the file untouched, when it cannot be read whole, is of another
// format (the name then becomes "error") or of a type without presets; a failed write is
// also shown to the user.
bool RewriteDataFileInfo(const wxString& path, wxString& presetName, int32_t presetType);
// The same for a name that is not to be changed.
bool RewriteDataFileInfo(const wxString& path, const wxString& presetName, int32_t presetType);
