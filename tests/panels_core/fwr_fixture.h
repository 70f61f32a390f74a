// SPDX-License-Identifier: MIT
// What the firmware update tests share: a scratch folder with descriptors and images written by
// the test, a device of any family with its device data, a send path that records the transfers
// it is asked to start and accepts or refuses them as the test says, and each family's row.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "maps/nodefactory_rows.h"
#include "model/families/vorndata.h"
#include "model/labels.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/core/fwrupdate.h"
#include "tests/model/files/scratchdir.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/fake_services.h"

namespace fwrtest {

// One transfer as the node handed it on, with copies of the bytes it pointed at.
struct Transfer {
    int id;
    std::vector<uint8_t> image1, image2;
};

class RecordingComm : public nodefakes::FakeComm {
public:
    bool accept = true;
    std::vector<Transfer> transfers;
    int channelsOpened = 0, channelsClosed = 0;
    int CreateUpdateController() override { return ++channelsOpened, 0; }
    void DeleteUpdateController() override { ++channelsClosed; }
    bool StartFirmwareUpdate(int id, const uint8_t* image1, int length1, const uint8_t* image2, int length2) override {
        transfers.push_back({id, std::vector<uint8_t>(image1, image1 + length1),
                             std::vector<uint8_t>(image2, image2 + length2)});
        return accept;
    }
};

class RecordingHost : public nodefakes::FakeHost {
public:
    RecordingComm updates;
    INodeComm* Comm() override { return &updates; }
};

// One family as the tests meet it: its row, a model of it and another model of it.
struct Family {
    const char* name;
    const panelcore::FwrTraits& traits;
    int type;
    const char* model;
    int otherType;
    const char* otherModel;
    uint32_t region1;   // image 1's region; image 2's is 0x80000 everywhere
    uint32_t offset;    // where the transfer starts sending image 1
};
inline const Family kFamilies[] = {
    {"amplifier", panelcore::kAmplifierFwr, 71, "WM6.2", 72, "WM6.1", 0x40000, 0x6000},
    {"processor", panelcore::kProcessorFwr, 65, "TQ530", 64, "TQ510", 0x80000, 0x8000},
    {"loudspeaker", panelcore::kLoudspeakerFwr, 0, "VORN-P01", 1, "VORN-P02", 0x40000, 0x6000},
};

inline void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

inline void ForgetDescriptors() {
    for (const Family& f : kFamilies) *f.traits.remembered = panelcore::FwrDescriptorChoice();
}

inline std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 13 + seed + i / 256);
    return b;
}

class FwrTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        RegisterLoudspeakerNodeRows();
        ForgetDescriptors();
    }
    void TearDown() override {
        ForgetDescriptors();
        NodeFactory::ClearRegistrations();
        ScratchDir::TearDown();
    }

    // A connected device with its data; release in tenths (loudspeakers keep one).
    std::unique_ptr<CDeviceNode> Unit(int type, int id = 3, int release = 12) {
        auto node = std::make_unique<CDeviceNode>(&host, false, type, id);
        node->SetConnected(true);
        if (auto* data = dynamic_cast<CVornDeviceData*>(node->GetData())) data->config.SetValue(CVornconfig::kRelease, release);
        return node;
    }

    static void Text(const std::string& name, const std::string& s) {
        WriteAll(name.c_str(), std::vector<uint8_t>(s.begin(), s.end()));
    }
    // A descriptor for `model` naming two images, and the images themselves when sizes are given.
    static std::string Descriptor(const std::string& folder, const std::string& model, const std::string& image1,
                                  const std::string& image2, const std::string& file = "release.fwr") {
        wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
        const std::string path = folder + "/" + file;
        Text(path, std::string(VendorField) + "\n" + model + "\n23\n14\n03\n2026\n" + image1 + "\n" + image2 + "\n");
        return path;
    }
    static void Images(const std::string& folder, size_t bytes1, size_t bytes2) {
        wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
        WriteAll((folder + "/one.bin").c_str(), Pattern(bytes1, 1));
        WriteAll((folder + "/two.bin").c_str(), Pattern(bytes2, 2));
    }

    FakeServices ui;
    RecordingHost host;
};

}  // namespace fwrtest
