// SPDX-License-Identifier: MIT
// Devices of one family with their real print objects on a fake host, the print options of a
// whole run, and a writer over them.
#pragma once
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "tests/model/node/nodefakes.h"
#include "tests/report/pdf_run.h"
#include "tests/report/report_fixture.h"

namespace kreport {

class DevicePrintTest : public ::testing::Test {
protected:
    FakeServices services;
    nodefakes::FakeHost host;
    DeviceNodeTable devices;
    wxFrame* parent = nullptr;

    // register: the family's node rows and print object.
    void Start(void (*registerRows)(), void (*registerPrint)()) {
        registerRows();
        registerPrint();
        // As at start: the header prints the type's name.
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        PrintOptions& o = GetPrintOptions();
        static_cast<zprint::PrintChoice&>(o) = zprint::PrintChoice();
        o.Release();
        o.printEnabled = true;
        o.allDevices = true;
        o.dataSelection = 2;
        o.globalGraphic = true;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        parent = new wxFrame(nullptr, wxID_ANY, "report parent", wxPoint(0, 0), wxSize(300, 200));
    }
    void TearDown() override {
        if (parent) parent->Destroy();
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        NodeFactory::ClearRegistrations();
        GetPrintOptions().Release();
    }
    // A virtual node of the type (else a unit on the bus) with its device data and print object.
    template <class Data, class Print>
    Data& Add(int id, int type, bool isVirtual = true) {
        CDeviceNode* node = devices.InsertNode(&host, id, true, isVirtual, false, type);
        EXPECT_NE(node, nullptr);
        auto* data = node ? dynamic_cast<Data*>(node->GetData()) : nullptr;
        EXPECT_NE(data, nullptr);
        EXPECT_NE(node ? dynamic_cast<Print*>(node->GetPrint()) : nullptr, nullptr);
        static Data none;
        return data ? *data : none;
    }
    void Expert(bool on) {
        host.options.advanced = on ? 1 : 0;
        host.options.advancedLevel = on ? 2 : 0;
    }
    wxReportWriter* NewWriter() { return new wxReportWriter(parent, &devices, "", wxPoint(10, 10), wxSize(100, 100)); }
};

// Share of pixels darker than `below` in a band of rows.
inline double InkShare(const wxImage& img, int top, int bottom, int below = 128) {
    long dark = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.GetWidth(); ++x, ++all)
            if (img.GetRed(x, y) < below) ++dark;
    return all ? double(dark) / double(all) : 0.0;
}

// Each listed page of the PDF holds its footer "Page n/total" and every one of its texts.
struct PageTexts {
    int page;
    std::vector<const char*> texts;
};
inline void ExpectPagesHold(const std::string& pdf, int total, const std::vector<PageTexts>& pages) {
    for (const PageTexts& p : pages) {
        SCOPED_TRACE(p.page);
        const wxString text = PdfPageText(pdf, p.page);
        EXPECT_TRUE(text.Contains(wxString::Format("Page %d/%d", p.page, total))) << text;
        for (const char* t : p.texts) EXPECT_TRUE(text.Contains(wxString::FromUTF8(t))) << t << "\n" << text;
    }
}

}  // namespace kreport
