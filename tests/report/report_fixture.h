// SPDX-License-Identifier: MIT
// Devices whose print objects draw known pages, the print options set as the device print
// dialog would, and pages drawn into pictures of A4 at 3.78 units per millimetre.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include "app/print_options.h"
#include "maps/nodefactory_rows.h"
#include "model/node/nodefactory.h"
#include "model/node/nodetable.h"
#include "report/device_print.h"
#include "report/report_obj.h"
#include "report/report_writer.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"

namespace kreport {

constexpr int kPageW = 794, kPageH = 1123;

struct DrawnPage {
    int device;
    int page;
    double scale;   // the context's user scale while the page was drawn
};

// Draws its id and page as text, a marked check box, a degree sign and a small monochrome
// picture, and records every page asked of it.
class FakePrint : public DeviceDataPrint {
public:
    FakePrint(int id, int pages, std::vector<DrawnPage>* log) : m_id(id), m_pages(pages), m_log(log) {}
    int GetPageCount() override { return m_pages; }
    std::unique_ptr<DeviceDataPrint> Snapshot() const override {
        return std::make_unique<FakePrint>(m_id, m_pages, m_log);
    }
    void DrawPage(wxDC& dc, int page) override {
        double sx = 0, sy = 0;
        dc.GetUserScale(&sx, &sy);
        m_log->push_back({m_id, page, sx});
        if (page < 0 || page >= m_pages) return;
        wxReportObj title(0, 20, 180, 10);
        title.SetLayout(NewestReportLayout());
        title.SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        title.SetText(wxString::Format("Device %d sheet %d", m_id, page + 1));
        title.Draw(dc);
        wxReportObj angle(0, 40, 60, 10);
        angle.SetLayout(NewestReportLayout());
        angle.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        angle.SetText(wxString::FromUTF8("Phase 180\xC2\xB0"));
        angle.Draw(dc);
        wxReportObj box(70, 40, 4, 4);
        box.SetLayout(NewestReportLayout());
        box.SetCheckBox(true, 3);
        box.Draw(dc);
        // A 16 x 16 chequer of 4-pixel squares.
        wxBitmap mono(16, 16, 1);
        {
            wxMemoryDC m(mono);
            m.SetBackground(*wxWHITE_BRUSH);
            m.Clear();
            m.SetPen(*wxTRANSPARENT_PEN);
            m.SetBrush(*wxBLACK_BRUSH);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if ((x + y) % 2 == 0) m.DrawRectangle(x * 4, y * 4, 4, 4);
        }
        wxMemoryDC source(mono);
        dc.Blit(400, 150, 16, 16, &source, 0, 0);
    }

private:
    int m_id, m_pages;
    std::vector<DrawnPage>* m_log;
};

// Devices of the list, each with its page count (-1: no print object).
class ReportTest : public ::testing::Test {
protected:
    FakeServices services;
    std::vector<DrawnPage> drawn;
    std::map<int, int> pagesOf;   // by node id
    DeviceNodeTable devices;
    wxFrame* parent = nullptr;

    void SetUp() override {
        RegisterLoudspeakerNodeRows();
        NodeFactory::RegisterPrint(PrintKind::Vorn, [this](CDeviceNode& node, CDeviceData*) -> INodePrint* {
            auto it = pagesOf.find(node.GetId());
            if (it == pagesOf.end() || it->second < 0) return nullptr;
            return new FakePrint(node.GetId(), it->second, &drawn);
        });
        PrintOptions& o = GetPrintOptions();
        static_cast<zprint::PrintChoice&>(o) = zprint::PrintChoice();
        o.Release();
        parent = new wxFrame(nullptr, wxID_ANY, "report parent", wxPoint(0, 0), wxSize(300, 200));
    }
    void TearDown() override {
        // Takes its writers and their preview frames with it.
        parent->Destroy();
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        EXPECT_EQ(NewestReportWriter(), nullptr) << "a writer outlived its main frame";
        NodeFactory::ClearRegistrations();
        GetPrintOptions().Release();
    }
    void AddDevice(int id, int pages) {
        pagesOf[id] = pages;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        ASSERT_NE(devices.InsertNode(nullptr, id, true, false, false, 0), nullptr);
    }
    void Choose(bool all, int position, int pageCount) {
        PrintOptions& o = GetPrintOptions();
        o.printEnabled = true;
        o.allDevices = all;
        o.devicePosition = position;
        o.pageCount = pageCount;
    }
    wxReportWriter* NewWriter() { return new wxReportWriter(parent, &devices, "", wxPoint(10, 10), wxSize(100, 100)); }
};

// A white A4 page at scale 1 with the writer's page `page` (1-based) drawn on it.
inline wxImage DrawPage(wxReportWriter& writer, unsigned page, const wxString& picture = wxString()) {
    wxBitmap bitmap(kPageW, kPageH);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        writer.SetCurrentPage(page);
        writer.PrintPage(dc);
    }
    if (!picture.empty()) {
        EXPECT_TRUE(SaveTestPicture(bitmap, picture)) << picture;
    }
    return bitmap.ConvertToImage();
}

// Dark pixels of an area: their bounds.
struct Ink {
    bool any = false;
    int left = 0, right = 0, top = 0, bottom = 0;
};
inline bool Dark(const wxImage& img, int x, int y, int below = 160) {
    return img.GetRed(x, y) < below && img.GetGreen(x, y) < below && img.GetBlue(x, y) < below;
}
inline Ink InkIn(const wxImage& img, const wxRect& area, int below = 160) {
    Ink ink;
    const wxRect r = area.Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
    for (int y = r.y; y < r.GetBottom() + 1; ++y)
        for (int x = r.x; x < r.GetRight() + 1; ++x) {
            if (!Dark(img, x, y, below)) continue;
            if (!ink.any) {
                ink = {true, x, x, y, y};
                continue;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

}  // namespace kreport
