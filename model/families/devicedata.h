// SPDX-License-Identifier: MIT
// The device data of one device behind one fixed set of operations. Every family overrides
// what it supports; every default is safe to call on any family. Included by every family
// and by the device node, so it stays light: forward declarations only.
#pragma once
#include <cstdint>
#include <wx/string.h>

class wxInputStream;
class wxOutputStream;
class CDeviceNode;
class INodeHost;  // the main frame as the node and the families see it

// Records exchanged with the operations below:
// - register record, 8 bytes: page high, page low, register, value size n (1..4), then n
//   value bytes most significant first, the rest 0;
// - linked-parameter record, 8 bytes: node id (informational), page high, page low,
//   register, then the value bytes most significant first, the rest 0;
// - configuration, preset and utility records: family layouts, sized by the three size
//   operations; name records: 16 bytes each (see CSinglePrst).
// Words are the 32-bit words of a received device message; `count` says how many there are.
class CDeviceData {
public:
    virtual ~CDeviceData() = default;

    // Identity, flags and access
    virtual void SetDefaults() {}
    virtual void SetId(int) {}
    virtual void SetType(int) {}
    virtual void SetGroup(int) {}
    virtual void SetZone(int) {}
    virtual int GetId() const { return 0; }
    virtual int GetType() const { return 0; }
    virtual int GetGroup() const { return 0; }
    virtual int GetZone() const { return 0; }
    virtual int GetPresetState() const { return 0; }
    virtual void SetPresetState(int) {}
    virtual bool IsVirtual() const { return true; }
    virtual void SetVirtual(bool) {}
    virtual bool IsLocked() const { return true; }
    virtual void SetLocked(bool) {}
    virtual bool SupportsLock() const { return true; }
    virtual int GetAccessLevel() const { return 0; }
    virtual void SetAccessLevel(int) {}
    virtual int GetPresetType() const { return 0; }
    virtual void SetPresetType(int) {}
    // The 0-based preset location the unit runs, as last read; -1 for a data without presets.
    virtual int GetPresetLocation() const { return -1; }
    // The 12 password bytes, or null.
    virtual const uint8_t* GetPasswordBytes() const { return nullptr; }
    virtual void SetPasswordBytes(const uint8_t* /*pwd12*/) {}
    virtual wxString GetPassword() const { return wxString(); }

    // Texts
    virtual wxString GetDeviceName() const { return wxString(); }
    virtual wxString GetCurrentPresetLabel() const { return wxString(); }
    virtual wxString GetCurrentPresetName() const { return wxString(); }
    virtual wxString GetPresetName() const { return wxString(); }
    virtual void SetPresetName(const wxString&) {}

    // Files. Load and LoadPreset return 0 when the whole data was read; any other value
    // means the stream was short or held a bad count, and the data is then left unchanged.
    // `magic` and `release` come from the file header so that older layouts can be read.
    virtual void Save(wxOutputStream&) const {}
    virtual int Load(wxInputStream&, int /*magic*/, int /*release*/) { return 0; }

    // Registers. MatchRegister clamps the record's value into the matching parameter's
    // limits in place; `presetPage` is the page of preset recalls addressed to the table.
    virtual bool MatchRegister(uint8_t* /*record*/, int /*presetPage*/) const { return false; }
    virtual void OnRegisterRecord(const uint8_t* /*record*/, CDeviceNode*) {}

    // Transfers and requests
    virtual int GetStatusCode() const { return 0; }
    virtual int GetPresetDataSize() const { return 0; }
    virtual int GetConfigDataSize() const { return 0; }
    virtual int GetUtilityDataSize() const { return 0; }
    virtual void SendConfigAndPresetLinked(int /*id*/, INodeHost*) {}
    // True when the transfers were handed on; their results come later.
    virtual bool SendConfigAndPreset(int /*id*/, INodeHost*) { return false; }
    virtual bool SendPreset(int /*id*/, INodeHost*) { return false; }
    virtual void SendConfig(int /*id*/, INodeHost*) {}
    virtual void SendUtility(int /*id*/, INodeHost*) {}
    virtual void SendInputGanging(int /*id*/, INodeHost*) {}
    virtual void SendOutputGanging(int /*id*/, INodeHost*) {}
    virtual void SendSceneEntry(int /*id*/, INodeHost*, int /*scene*/, int /*entry*/) {}
    virtual void RequestAllData(int /*id*/, INodeHost*) {}
    virtual void RequestPresetAndConfig(int /*id*/, INodeHost*) {}

    // Received data. ApplyStateData gives the family's state flag.
    virtual bool ApplyStateData(const uint32_t* /*words*/, int /*count*/) { return false; }
    virtual void ApplyConfigStatus(const uint32_t*, int) {}
    // True when the configuration dump carries the status parameters (the supply) narrower
    // than the status words of the live configuration data do.
    virtual bool StatusNarrowInConfig() const { return false; }
    virtual void ApplyMainMeters(const uint32_t*, int) {}
    virtual void ApplyOutputMeters(const uint32_t*, int) {}
    virtual void ApplyDynEqMeters(const uint32_t*, int) {}
    virtual void ApplyRtaData(const uint32_t*, int) {}
    virtual void ApplyControlData(const uint32_t*, int) {}
    virtual void ApplyDialogData(const uint32_t*, int) {}
    // The flags of the last state and control words go: every lamp they light reads no signal.
    virtual void ForgetReportedState() {}
    virtual void UnpackConfig(const uint8_t* /*record*/, int /*size*/) {}
    virtual void UnpackPreset(const uint8_t*, int) {}
    virtual void UnpackPresetNames(const uint8_t*, int) {}
    virtual void UnpackFactoryPresetNames(const uint8_t*, int) {}
    virtual void UnpackUtility(const uint8_t*, int) {}
    // The device node passes index -1 (the current data).
    virtual int LoadPreset(wxInputStream&, int /*index*/, int /*magic*/, int /*release*/) { return 0; }

    // Linked devices
    virtual void ApplyLinkedParameter(const uint8_t* /*record*/, int /*id*/, INodeHost*) {}
    virtual void StorePresetLocally(int /*id*/, int /*index*/, const uint8_t* /*name12*/) {}
    virtual void RecallPresetLocally(int /*id*/, int /*index*/) {}
    // The unit answered the recall of `index`: that preset runs.
    virtual void TakePresetLocation(int /*index*/) {}
    virtual void UnpackSharedConfig(const uint8_t*, int) {}
    virtual void UnpackLinkedPreset(const uint8_t*, int) {}
    // Fill at most `size` bytes of the caller's record.
    virtual void PackConfig(uint8_t* /*record*/, int /*size*/) const {}
    virtual void PackPreset(uint8_t*, int) const {}
    virtual void PackUtility(uint8_t*, int) const {}
    virtual bool IsFirmwareSupported() const { return false; }
    // The running firmware's release in tenths, for the families whose update dialog shows it;
    // negative for the others.
    virtual int GetFirmwareRelease() const { return -1; }
    virtual void CopyOutputGanging() {}
};

// Empty device data by device type, for code that reads a data file without a device
// (the file probes). Each family registers its creator for its codes; registration may run
// from any global constructor, the registry is built on first use.
using DeviceDataCreator = CDeviceData* (*)(int type);
// Registers fn for the codes first..last; a later registration of a code replaces the earlier.
bool RegisterDeviceDataCreator(int first, int last, DeviceDataCreator fn);

// The built-in families' creators, each defined beside its family's data.
void RegisterLoudspeakerDataCreators();
void RegisterProcessorDataCreators();
void RegisterAmplifierDataCreators();
void RegisterGroupControlDataCreator();
// A new empty device data of the type's family (owned by the caller), or null when no family
// is registered for the code.
CDeviceData* CreateEmptyDeviceData(int type);
