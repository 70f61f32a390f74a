// Processor units built from their templates for the page tests, with the recording send path,
// the recording panel environment and services, and the edit dialog opened on them.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include "maps/nodefactory_rows.h"
#include "model/devicenode.h"
#include "model/devicetypes.h"
#include "model/nodefactory.h"
#include "model/tqdata.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "tests/model/nodefakes.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"

class TqPageTest : public ::testing::Test {
protected:
    FakePanelEnv env;
    FakeServices services;
    nodefakes::FakeHost host;
    std::vector<std::unique_ptr<CDeviceNode>> nodes;
    ProcessorEditDialog* dialog = nullptr;

    void SetUp() override {
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        RegisterProcessorNodeRows();
    }
    void TearDown() override {
        if (dialog) dialog->Destroy();
        Pump();
        nodes.clear();
        NodeFactory::ClearRegistrations();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }
    void Options(bool advanced, int level) {
        for (COptions* o : {&env.options, &host.options}) {
            o->advanced = advanced ? 1 : 0;
            o->advancedLevel = level;
        }
    }
    // A virtual unit of the type, connected and unlocked at the user's level.
    CDeviceNode* Unit(int type, int id = 7) {
        nodes.push_back(std::make_unique<CDeviceNode>(&host, true, type, id));
        CDeviceNode* node = nodes.back().get();
        node->SetConnected(true);
        if (CTqDeviceData* data = tqcore::ProcessorData(*node)) {
            data->SetAccessLevel(3);
            data->SetLocked(false);
        }
        return node;
    }
    ProcessorEditDialog* Open(CDeviceNode* node) {
        if (dialog) dialog->Destroy();
        dialog = dynamic_cast<ProcessorEditDialog*>(BuildProcessorEditDialog(nullptr, *node));
        return dialog;
    }
    template <class Page>
    Page* PageOf(tqcore::EditPage page) {
        return dialog ? dynamic_cast<Page*>(dialog->BuildPage(page)) : nullptr;
    }
    static CTqDeviceData& Data(CDeviceNode* node) { return *tqcore::ProcessorData(*node); }
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    // The parameter writes only, as "page reg value".
    std::vector<std::string> Params() const {
        std::vector<std::string> out;
        for (const std::string& c : host.comm.log.calls) {
            int id, page, reg, value, size, link;
            if (sscanf(c.c_str(), "WriteParameter %d %d %d %d %d %d", &id, &page, &reg, &value, &size, &link) == 6)
                out.push_back(nodefakes::Fmt("%04X %d %d", page, reg, value));
        }
        return out;
    }
    static std::string Reg(int page, int reg, int value) { return nodefakes::Fmt("%04X %d %d", page, reg, value); }
};
