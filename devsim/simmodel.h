// SPDX-License-Identifier: MIT
// What a simulated device holds: its register space, dumps, presets and the values it
// streams. The bus side (SimDevice) frames and answers; a model only knows its own data.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDeviceData;

using Bytes = std::vector<uint8_t>;

// Dump commands of the bulk-dump exchange.
enum DumpCommand : uint8_t {
    kDumpReadConfig = 33,
    kDumpReadPreset = 34,
    kDumpReadNames = 35,
    kDumpReadFactoryNames = 36,
    kDumpRecall = 37,
    kDumpStore = 38,
    kDumpWriteConfig = 39,
    kDumpWritePreset = 40,
    kDumpWriteName = 41,
    kDumpWritePassword = 42,
    kDumpWriteChannelName = 43,
    kDumpWriteSceneName = 44,
    kDumpWriteSceneEntry = 45,
    kDumpWriteUtility = 46,
    kDumpReadUtility = 47,
    kDumpWriteGanging = 48,
};

// Flash areas of the boot loader, in bytes; image 1 is programmed from `image1Start` on.
struct ImageAreas {
    uint32_t image1Bytes = 0;
    uint32_t image2Bytes = 0;
    uint32_t image1Start = 0;
};

class SimModel {
public:
    virtual ~SimModel() = default;

    virtual int DeviceType() const = 0;
    virtual std::string Describe() const = 0;

    // The block a dump read returns (33 to 36, 47); empty when the device has none.
    virtual Bytes ReadBlock(int command) const = 0;
    // A complete written block (39, 40, 41, 42, 46, 48); false when the device has no use for it.
    virtual bool WriteBlock(int command, const Bytes& block) = 0;

    // A register write from the bus (page other than 0); returns the value as now held (same
    // byte count), or empty when the device has no registers there and leaves it unanswered.
    virtual Bytes WriteRegister(int page, int reg, const Bytes& value) = 0;
    // A value changed on the device itself; returns the bytes held (the parameter's width,
    // most significant first), or empty when no parameter lives there.
    virtual Bytes ChangeParameter(int page, int reg, uint32_t value) = 0;

    // The current preset into `location` under the 12-byte `record`; false when the location
    // is outside the table.
    virtual bool Store(int location, const uint8_t* record12) = 0;
    // Loads `location` as the current preset; false when it is outside the table.
    virtual bool Recall(int location) = 0;
    virtual void ResetPresetMemory() = 0;
    // One line per location: number, the 12 name characters in quotes, state and type.
    virtual std::string PresetTable() const { return std::string(); }

    // 32-bit words of live-data type `type` (50..58) at time `seconds`; empty when the
    // device does not stream that type.
    virtual std::vector<uint32_t> LiveWords(int type, double seconds) const = 0;

    // Zero areas: the device has no boot loader.
    virtual ImageAreas Areas() const = 0;

    // The bytes held at a register of a page other than 0 (the parameter's width, most
    // significant first); false when no parameter lives there.
    virtual bool ReadRegister(int /*page*/, int /*reg*/, Bytes& /*held*/) const { return false; }
    // The device's name and group, as its configuration holds them.
    virtual std::string DeviceName() const { return std::string(); }
    virtual int Group() const { return 0; }

    // The firmware release the device reports (configuration register 25).
    virtual int Release() const { return 0; }
    virtual void SetRelease(int) {}
};

// The device types that can be played, and a model for one of them (null when the type
// has no parameter set). A type's data comes from the creator registered in the node factory:
// the normal template of the type, as a real device holds it; types 43 and 56 have no data and
// answer heartbeats and page-0 registers only.
bool IsPlayableType(int type);
// The device data a simulated device of `type` starts from, as a node of the type gets it;
// null when the type has none.
std::unique_ptr<CDeviceData> PlayedData(int type);
std::vector<int> PlayableTypes();
std::unique_ptr<SimModel> CreateModel(int type, int nodeId);
