// SPDX-License-Identifier: MIT
// The printed report of units that print, as a user meets it: a value set on the device reaches
// the preview's pages, also while the preview is open. The preview's own report is then printed
// through wx's printer to PDF and read back, so what is checked is what the user would
// get on paper.
#include <algorithm>
#include <atomic>
#include <memory>
#include <cstdlib>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>
#include "app/device_tree.h"
#include "app/main_frame.h"
#include "app/print_dialog.h"
#include "app/print_options.h"
#include "model/families/kabdata.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "report/core/print_values.h"
#include "report/print_page_parts.h"
#include "report/report_run.h"
#include "report/report_writer.h"
#include "tests/report/pdf_run.h"
#include "tests/report/plot_on_paper.h"
#include "panels/delay_panels.h"
#include "widgets/zwxvaluefield.h"
#include "model/families/vornconfig.h"
#include "loudspeaker/ctrl_panel.h"
#include "presets/preset_panel.h"
#include "tests/rig/loudspeaker_rig.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

Match IsPrintDialog() {
    return [](wxWindow* w) { return dynamic_cast<DevicePrintDialog*>(w) != nullptr; };
}
Match IsPreviewFrame() {
    return [](wxWindow* w) { return dynamic_cast<ReportPreviewFrame*>(w) != nullptr && !w->IsBeingDeleted(); };
}

class PrintRun : public Scenario {
protected:
    // Waits until every unit of `nodes` is online and named, and the scan has ended.
    static void WaitNamed(const std::vector<int>& nodes) {
        ASSERT_TRUE(WaitUntil(
            [nodes] {
                for (int id : nodes) {
                    CDeviceNode* n = Frame()->Devices().FindNode(id);
                    if (!n || !n->IsConnected() || n->GetDeviceName().empty()) return false;
                }
                return !Frame()->IsProgressOpen();
            },
            60))
            << "not every unit was found and named";
    }
    // File > Preview by its mnemonic and the arrow keys, "Print All Data" chosen in the device print
    // dialog, which is then confirmed; the preview frame as it opens.
    void OpenPreview(int expectedPages, bool allDevices = false) {
        Key('F', wxMOD_ALT);
        Key(WXK_UP);
        Key(WXK_UP);
        Key(WXK_UP);
        Key(WXK_RETURN);
        ASSERT_NO_FATAL_FAILURE(ChooseAllData(expectedPages, allDevices));
        ASSERT_TRUE(WaitUntil([] { return Find(IsPreviewFrame()) && Find(IsPreviewFrame())->IsShownOnScreen(); }, 30))
            << "no preview\n" << DescribeWindows();
        Picture("preview");
    }
    // In the device print dialog as it comes, "Print All Data" (and "Print All" when asked for)
    // chosen by keys, the pages it counts checked, then OK.
    void ChooseAllData(int expectedPages, bool allDevices) {
        ASSERT_TRUE(WaitUntil([] { return Find(IsPrintDialog()) && Find(IsPrintDialog())->IsShownOnScreen(); }, 20))
            << "no print dialog\n" << DescribeWindows();
        // From the device list by Tab to the data choices (past "Print All"), down to the third and
        // taken with the space bar.
        const wxPoint list = OnUi([] {
            const wxRect r = Find(Inside(IsPrintDialog(), ById(DevicePrintDialog::ID_DEVICES)))->GetScreenRect();
            return wxPoint(r.x + r.width / 2, r.y + 10);
        });
        Click(list);
        Key(WXK_TAB);
        if (allDevices) {
            // "Print All" taken with the space bar.
            Key(WXK_SPACE);
            ASSERT_TRUE(WaitUntil([] { return GetPrintOptions().allDevices; }, 10)) << "all devices not chosen";
        }
        Key(WXK_TAB);
        Key(WXK_DOWN);
        Key(WXK_DOWN);
        Key(WXK_SPACE);
        ASSERT_TRUE(WaitUntil([] { return GetPrintOptions().dataSelection == 2; }, 10)) << "all data not chosen";
        EXPECT_EQ(OnUi([] { return Find(Inside(IsPrintDialog(), ById(DevicePrintDialog::ID_PAGES)))->GetLabel(); }),
                  wxString::Format("Pages to Print: %d", expectedPages));
        Picture("print-device");
        ASSERT_TRUE(Click(Inside(IsPrintDialog(), ById(wxID_OK))));
    }
    // The preview's report printed through wx's printer into a PDF file in the
    // scenario's own folder, which goes with the scenario; its page count, 0 when it failed.
    int PrintPreviewToPdf() {
        if (scratch.empty()) {
            char tmpl[] = "/tmp/zendal-rig-print-XXXXXX";
            if (!mkdtemp(tmpl)) return 0;
            scratch = tmpl;
        }
        pdf = scratch + "/run.pdf";
        const std::string path = pdf;
        return OnUi([path] {
            auto* frame = static_cast<ReportPreviewFrame*>(Find(IsPreviewFrame()));
            wxReportWriter* writer = frame ? frame->GetWriter() : nullptr;
            return writer && kreport::PrintRunToPdf(*writer, path) ? writer->GetPageCount() : 0;
        });
    }
    // The preview's report on paper: the text of each page.
    std::vector<wxString> PreviewOnPaper() {
        const int pages = PrintPreviewToPdf();
        std::vector<wxString> texts;
        for (int p = 1; p <= pages; ++p) texts.push_back(kreport::PdfPageText(pdf, p));
        return texts;
    }
    void TearDown() override {
        if (!scratch.empty()) wxFileName::Rmdir(scratch, wxPATH_RMDIR_RECURSIVE);
        Scenario::TearDown();
    }
    // A page of the PDF rendered for a reviewer to look at, beside the rig's pictures.
    void PagePicture(int page, const std::string& name) {
        const wxImage img = kreport::PdfPageImage(pdf, page, 100, scratch);
        ASSERT_TRUE(img.IsOk());
        const wxString dir = wxString(ZENDAL_BINARY_DIR) + "/test-output/printed";
        wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL);
        EXPECT_TRUE(img.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG));
    }
    std::string scratch, pdf;
    void ClosePreview() {
        ASSERT_TRUE(Click(Inside(IsPreviewFrame(), ById(wxID_PREVIEW_CLOSE)))) << DescribeWindows();
        ASSERT_TRUE(WaitUntil([] { return !Find(IsPreviewFrame()); }, 20))
            << "the preview stayed";
    }
};

TEST_F(PrintRun, APreviewOfAllDevicesKeepsEveryPageWhenTheProgramGoesOffline) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left", "2:64,name=Rack Proc", "3:70,name=Stage Amp"}, 1));
    ASSERT_NO_FATAL_FAILURE(WaitNamed({2, 3}));
    // Loudspeaker 3 pages, processor 6, amplifier 3.
    ASSERT_NO_FATAL_FAILURE(OpenPreview(12, true));
    const Match next = Inside(IsPreviewFrame(), ById(wxID_PREVIEW_NEXT));
    const auto dated = [](std::vector<wxString> texts) {
        wxRegEx date("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} +[0-9]{2}:[0-9]{2}");
        for (wxString& t : texts) date.Replace(&t, "DATE");
        return texts;
    };
    const std::vector<wxString> online = dated(PreviewOnPaper());
    ASSERT_EQ(online.size(), 12u);
    EXPECT_TRUE(online[0].Contains("Front Left < ID:1 >")) << online[0];
    EXPECT_TRUE(online[3].Contains("Rack Proc < ID:2 >")) << online[3];
    EXPECT_TRUE(online[9].Contains("Stage Amp < ID:3 >")) << online[9];

    // The preview lowered (Alt+Escape), the main frame taken, Connection > Offline by its keys.
    Key(WXK_ESCAPE, wxMOD_ALT);
    ASSERT_TRUE(Click(OfClass<TreeControl>()));
    Key('N', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil(
        [] {
            CDeviceNode* n = Frame()->Devices().FindNode(1);
            return !Frame()->IsOnline() && (!n || !n->IsConnected());
        },
        30))
        << "still online\n" << DescribeWindows();
    Picture("offline");
    // Back to the preview (Alt+Tab) and through its pages.
    AltTab();
    EXPECT_TRUE(WaitUntil(
        [] {
            auto* frame = static_cast<wxTopLevelWindow*>(Find(IsPreviewFrame()));
            return frame && frame->IsActive();
        },
        10))
        << DescribeWindows();
    Picture("preview-offline-page-1");
    for (int page = 2; page <= 12; ++page) {
        ASSERT_TRUE(Click(next));
        ASSERT_TRUE(WaitUntil(
            [page] {
                auto* frame = static_cast<ReportPreviewFrame*>(Find(IsPreviewFrame()));
                return frame && frame->GetPreview()->GetCurrentPage() == page;
            },
            10));
        if (page == 4 || page == 8 || page == 9 || page == 10) Picture("preview-offline-page-" + std::to_string(page));
    }
    // The preview prints every page it showed before, each unit's saying it is offline now.
    const std::vector<wxString> offline = dated(PreviewOnPaper());
    ASSERT_EQ(offline.size(), online.size());
    for (size_t p = 0; p < offline.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const char* id = p < 3 ? "Front Left < ID:1 >" : p < 9 ? "Rack Proc < ID:2 >" : "Stage Amp < ID:3 >";
        EXPECT_TRUE(offline[p].Contains(id)) << offline[p];
        EXPECT_TRUE(offline[p].Contains(printparts::kOfflineMark)) << offline[p];
        EXPECT_FALSE(online[p].Contains(printparts::kOfflineMark)) << online[p];
    }
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

TEST_F(PrintRun, PreviewOfALoudspeakerShowsAndPrintsTheLevelTheDeviceHoldsNow) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left"}, 1));
    const auto levelIs = [](int level) {
        return [level] {
            auto* d = dynamic_cast<CVornDeviceData*>(Frame()->Devices().FindNode(1)->GetData());
            return d && d->inputs[0].level.GetLevel() == level;
        };
    };
    // Input 1's level set on the unit itself: +6.0 dB.
    sim->Ask("set 1 0x100 1 180", "");
    ASSERT_TRUE(WaitUntil(levelIs(180), 20)) << "the level did not reach the program\n" << sim->Transcript();
    ASSERT_NO_FATAL_FAILURE(OpenPreview(3));
    const int redrawn = OnUi([] { return static_cast<ReportPreviewFrame*>(Find(IsPreviewFrame()))->RedrawCount(); });
    // With the preview open the unit's level changes again: the preview takes it and draws its
    // page again.
    sim->Ask("set 1 0x100 1 137", "");
    ASSERT_TRUE(WaitUntil(levelIs(137), 20)) << "the new level did not reach the program\n" << sim->Transcript();
    EXPECT_TRUE(WaitUntil(
        [redrawn] { return static_cast<ReportPreviewFrame*>(Find(IsPreviewFrame()))->RedrawCount() > redrawn; }, 10))
        << "the preview kept the old page";
    Picture("preview-after-change");
    const std::vector<wxString> texts = PreviewOnPaper();
    ASSERT_EQ(texts.size(), 3u);
    const wxString type = OnUi([] { return DeviceTypeTable::GetName(0); });
    ASSERT_FALSE(type.empty());
    EXPECT_TRUE(texts[0].Contains("*" + type + "*")) << texts[0];
    EXPECT_TRUE(texts[0].Contains("Front Left < ID:1 >")) << texts[0];
    EXPECT_TRUE(texts[0].Contains("INPUT")) << texts[0];
    EXPECT_TRUE(texts[0].Contains(zreport::FormatDbFromMinus30(137))) << texts[0];
    EXPECT_FALSE(texts[0].Contains(zreport::FormatDbFromMinus30(180))) << texts[0];
    EXPECT_FALSE(texts[0].Contains(printparts::kOfflineMark)) << texts[0];
    EXPECT_TRUE(texts[1].Contains("OUT LOW")) << texts[1];
    EXPECT_TRUE(texts[2].Contains("DEVICE")) << texts[2];
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

TEST_F(PrintRun, APresetRecalledWithThePreviewOpenIsTheOneItShowsAndPrints) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left"}, 1));
    const auto presetText = [] {
        auto* d = dynamic_cast<CVornDeviceData*>(Frame()->Devices().FindNode(1)->GetData());
        return d ? d->GetPresetStatusText() : wxString();
    };
    ASSERT_NO_FATAL_FAILURE(OpenPreview(3));
    const wxString before = OnUi(presetText);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(PreviewOnPaper().at(0).Contains(before));
    const int redrawn = OnUi([] { return static_cast<ReportPreviewFrame*>(Find(IsPreviewFrame()))->RedrawCount(); });
    // The preview lowered; from the unit's control frame its edit dialog, and there Recall of
    // the list's second row.
    Key(WXK_ESCAPE, wxMOD_ALT);
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(1));
    ASSERT_TRUE(Click(Inside(ControlFrame(1), ById(LoudspeakerCtrlPanel::ID_EDIT))));
    ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    ASSERT_TRUE(Click(Inside(IsEditDialog(), ById(PresetPanel::ID_RECALL))));
    const Match recall = OfClass<RecallPresetDialog>();
    ASSERT_TRUE(WaitUntil([recall] { return Find(recall) != nullptr; }, 10)) << "no Recall dialog";
    ASSERT_GT(RecallRow(recall, 1), 0);
    ASSERT_TRUE(WaitUntil([before, presetText] { return presetText() != before; }, 30))
        << "the recalled preset did not reach the program\n" << sim->Transcript();
    const wxString after = OnUi(presetText);
    EXPECT_TRUE(WaitUntil(
        [redrawn] { return static_cast<ReportPreviewFrame*>(Find(IsPreviewFrame()))->RedrawCount() > redrawn; }, 10))
        << "the preview kept the old page";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !EditDialog(); }, 20)) << "the edit dialog stayed";
    const std::vector<wxString> texts = PreviewOnPaper();
    ASSERT_EQ(texts.size(), 3u);
    for (const wxString& t : texts) {
        EXPECT_TRUE(t.Contains("Front Left < ID:1 > - Preset: " + after)) << after << "\n" << t;
        EXPECT_FALSE(t.Contains(before)) << before << "\n" << t;
    }
    AltTab();
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

TEST_F(PrintRun, PreviewOfAnAmplifierPrintsTheBridgedPair) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"2:70,name=Stage Amp"}, 2));
    // Channels 1-2 bridged on the amplifier itself.
    sim->Ask("set 2 2 14 2", "");
    ASSERT_TRUE(WaitUntil(
        [] {
            auto* d = dynamic_cast<CKabdspDeviceData*>(Frame()->Devices().FindNode(2)->GetData());
            return d && d->GetPairMode(0) == 2;
        },
        20))
        << "the pair mode did not reach the program\n" << sim->Transcript();
    ASSERT_NO_FATAL_FAILURE(OpenPreview(3));
    const std::vector<wxString> texts = PreviewOnPaper();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[0].Contains("*WM5.1*")) << texts[0];
    EXPECT_TRUE(texts[0].Contains("IN 1")) << texts[0];
    EXPECT_TRUE(texts[0].Contains("Bridge")) << texts[0];
    EXPECT_TRUE(texts[1].Contains("OUT 2")) << texts[1];
    EXPECT_TRUE(texts[2].Contains("Channel 2")) << texts[2];
    EXPECT_TRUE(texts[2].Contains("ENVIROMENTAL")) << texts[2];
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

// An amplifier, a processor and a loudspeaker printed from the print dialog's preview, in advanced
// mode at level 2 (the loudspeaker's legend is that mode's): each global graphic is drawn in
// black, output k's curve and legend line k wide, each line after its label.
TEST_F(PrintRun, ThePrintedPlotsAreBlackWithOneCurveWidthPerOutput) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left", "2:64,name=Rack Proc", "3:71,name=Stage Amp"}, 1));
    ASSERT_NO_FATAL_FAILURE(WaitNamed({2, 3}));
    // The loudspeaker's outputs at 0 dB and unmuted on the unit, so that its curves stand inside
    // the plot.
    struct Address {
        int page, reg;
        long value;
    };
    const std::vector<Address> levels = OnUi([] {
        auto* d = dynamic_cast<CVornDeviceData*>(Frame()->Devices().FindNode(1)->GetData());
        std::vector<Address> a;
        for (int k = 0; k < d->outputCount; ++k) {
            const CVornoutputch& out = d->outputs[k];
            a.push_back({out.level.gain.vscp.page, out.level.gain.vscp.reg, 150});
            a.push_back({out.level.level.vscp.page, out.level.level.vscp.reg, 30});
            a.push_back({out.level.mute.vscp.page, out.level.mute.vscp.reg, 0});
        }
        return a;
    });
    for (const Address& a : levels)
        sim->Ask("set 1 " + std::to_string(a.page) + " " + std::to_string(a.reg) + " " + std::to_string(a.value), "");
    ASSERT_TRUE(WaitUntil(
        [] {
            auto* d = dynamic_cast<CVornDeviceData*>(Frame()->Devices().FindNode(1)->GetData());
            return d->outputs[1].level.gain.value == 150 && d->outputs[1].level.level.value == 30 &&
                   d->outputs[1].level.mute.value == 0;
        },
        20))
        << "the levels did not reach the program\n" << sim->Transcript();
    OpenAdvancedMode(2);
    // Loudspeaker 3 pages, processor 6, amplifier 5.
    ASSERT_NO_FATAL_FAILURE(OpenPreview(14, true));
    ASSERT_EQ(PrintPreviewToPdf(), 14);
    const struct {
        int page;
        const char* name;
        std::vector<int> widths;
        std::vector<wxString> legend;
    } plots[] = {
        {3, "loudspeaker", {1, 2}, {"Output Low", "Output High"}},
        {8, "processor", {1, 2, 3, 4}, {"Output 1", "Output 2", "Output 3", "Output 4"}},
        {14, "amplifier", {1, 2, 3, 4}, {"Channel 1", "Channel 2", "Channel 3", "Channel 4"}},
    };
    for (const auto& p : plots) {
        SCOPED_TRACE(p.name);
        kreport::ExpectPrintedPlot(kreport::ReadPrintedPlot(pdf, p.page, scratch), p.widths, p.legend);
        PagePicture(p.page, std::string("plot-") + p.name);
    }
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

// Presets of a factory kind set on the units themselves, no advanced mode: the amplifier prints
// the titles and short level tables of its outputs and a plot of its channels' first filters
// with the input-EQ box alone; the processor's global graphic keeps only its tables.
TEST_F(PrintRun, ProtectedPresetsPrintTheirShortTablesAndTheAmplifiersFirstFilters) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"2:70,name=Stage Amp", "3:64,name=Rack Proc"}, 2));
    ASSERT_TRUE(WaitUntil([] { auto* n = Frame()->Devices().FindNode(3); return n && n->IsConnected() && !Frame()->IsProgressOpen(); }, 60));
    // Page 2 register 13: the current preset's kind.
    for (int id : {2, 3}) sim->Ask("set " + std::to_string(id) + " 2 13 1", "");
    ASSERT_TRUE(WaitUntil(
        [] {
            for (int id : {2, 3}) {
                CDeviceData* d = Frame()->Devices().FindNode(id)->GetData();
                if (!d || d->GetPresetType() != 1) return false;
            }
            return true;
        },
        20))
        << "the preset kind did not reach the program\n" << sim->Transcript();
    // Amplifier 3 pages, processor 6.
    ASSERT_NO_FATAL_FAILURE(OpenPreview(9, true));
    const std::vector<wxString> texts = PreviewOnPaper();
    ASSERT_EQ(texts.size(), 9u);
    wxString all;
    for (const wxString& t : texts) all += t;
    EXPECT_FALSE(all.Contains("Protected Preset")) << all;
    EXPECT_TRUE(texts[1].Contains("OUT 2")) << texts[1];
    EXPECT_TRUE(texts[1].Contains("Level Trim")) << texts[1];
    EXPECT_FALSE(texts[1].Contains("LIMITER")) << texts[1];
    EXPECT_TRUE(texts[2].Contains("Include Input Static EQ")) << texts[2];
    EXPECT_FALSE(texts[2].Contains("Include Ouput Gains")) << texts[2];
    EXPECT_FALSE(texts[2].Contains("Include Output EQ")) << texts[2];
    kreport::ExpectPrintedPlot(kreport::ReadPrintedPlot(pdf, 3, scratch), {1, 2}, {"Channel 1", "Channel 2"});
    PagePicture(3, "protected-amplifier");
    EXPECT_FALSE(texts[7].Contains("Output 1")) << texts[7];
    EXPECT_FALSE(texts[7].Contains("+20dB/-20dB")) << texts[7];
    EXPECT_TRUE(texts[7].Contains("ROUTING")) << texts[7];
    kreport::ExpectNoPlot(kreport::ReadPrintedPlot(pdf, 8, scratch));
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

// Delays set in metres on the loudspeaker itself, then its temperature (29 C): the printed
// distances are the ones the edit dialog shows, both at the unit's temperature.
TEST_F(PrintRun, PrintedDelayDistancesAreTheEditDialogsAfterTheUnitsTemperatureChanged) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left"}, 1));
    // The outputs' delays are printed in advanced mode at level 2.
    OpenAdvancedMode(2);
    struct Address {
        int page, reg;
    };
    const std::vector<Address> at = OnUi([] {
        auto* d = dynamic_cast<CVornDeviceData*>(Frame()->Devices().FindNode(1)->GetData());
        std::vector<Address> a;
        for (CBaseData* p : {&d->inputs[0].delay.delay, &d->inputs[0].delay.delayUnit, &d->outputs[0].delay.delay,
                             &d->outputs[0].delay.delayUnit, &d->config.param[CVornconfig::kTemperature]})
            a.push_back({p->vscp.page, p->vscp.reg});
        return a;
    });
    // 179 and 220 samples at 96 kHz in metres; 29 C.
    const long values[] = {179, 3, 220, 3, 59};
    for (size_t i = 0; i < at.size(); ++i)
        sim->Ask("set 1 " + std::to_string(at[i].page) + " " + std::to_string(at[i].reg) + " " + std::to_string(values[i]), "");
    ASSERT_TRUE(WaitUntil(
        [] {
            auto* d = dynamic_cast<CVornDeviceData*>(Frame()->Devices().FindNode(1)->GetData());
            return d->config.Value(CVornconfig::kTemperature) == 59 && d->outputs[0].delay.delayUnit.value == 3 &&
                   d->inputs[0].delay.delayUnit.value == 3 && d->outputs[0].delay.delay.value == 220;
        },
        20))
        << "the unit's values did not reach the program\n" << sim->Transcript();
    ASSERT_NO_FATAL_FAILURE(OpenPreview(3));
    const std::vector<wxString> texts = PreviewOnPaper();
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(ClosePreview());

    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(1));
    ASSERT_TRUE(Click(Inside(ControlFrame(1), ById(LoudspeakerCtrlPanel::ID_EDIT))));
    ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    ClickEveryTab([] { return EditDialog()->GetNotebook(); });
    Picture("edit-dialog");
    // The delay fields of input 1 and output 1 as the dialog shows them.
    const std::vector<wxString> shown = OnUi([] {
        std::vector<wxString> out(2);
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            auto* panel = dynamic_cast<DelayPanelBase*>(w ? w->GetParent() : nullptr);
            auto* field = dynamic_cast<zwxValueField*>(w);
            if (panel && field && panel->GetBlock()) {
                const int channel = panel->GetBlock()->graph.channel;
                if (channel == 0) out[0] = field->GetValue();
                if (channel == 128) out[1] = field->GetValue();
            }
            for (wxWindow* c : w->GetChildren()) walk(c);
        };
        walk(EditDialog());
        return out;
    });
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !EditDialog(); }, 20)) << "the edit dialog stayed";
    // At 29 C (348.56 m/s): 179 samples are 0.65 m, 220 are 0.80 m.
    EXPECT_EQ(shown, (std::vector<wxString>{"0.65 m", "0.80 m"}));
    EXPECT_TRUE(texts[0].Contains(wxString::FromUTF8("29\xC2\xB0" "C"))) << texts[0];
    wxRegEx delay("Delay +([0-9.]+ m)");
    std::vector<wxString> printed;
    for (const wxString& page : {texts[0], texts[1]}) {
        wxString rest = page;
        while (delay.Matches(rest)) {
            printed.push_back(delay.GetMatch(rest, 1));
            size_t start = 0, len = 0;
            delay.GetMatch(&start, &len, 0);
            rest = rest.Mid(start + len);
        }
    }
    ASSERT_GE(printed.size(), 2u) << texts[0] << texts[1];
    EXPECT_EQ(printed[0], shown[0]) << "input 1";
    EXPECT_EQ(printed[1], shown[1]) << "output 1";
}

// A screen reader reads every control of the preview's bar by what it does.
using ReaderPrintRun = PrintRun;
TEST_F(ReaderPrintRun, ThePreviewNamesEveryControlOfItsBar) {
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left"}, 1));
    ASSERT_NO_FATAL_FAILURE(OpenPreview(3));
    const std::string title = OnUi([] { return std::string(static_cast<wxFrame*>(Find(IsPreviewFrame()))->GetTitle().utf8_str()); });
    const std::vector<Object> objects = ReadWindow(title);
    ASSERT_FALSE(objects.empty());
    ExpectNamedAndValued(objects);
    for (const char* name : {"Preview", "First page", "Previous page", "Page", "Next page", "Last page", "Zoom out",
                             "Zoom in", "Print", "Close"})
        EXPECT_NE(Named(objects, name), nullptr) << "nothing reads " << name;
    // The zoom list takes the focus by its own button.
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const Object& o) { return o.role == "combo box" && o.name == "Zoom"; }))
        << "no list reads Zoom";
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

}  // namespace

// Printed from the preview's Print button through GTK's print dialog, where landscape is chosen
// on its Page Setup tab: every sheet still comes out portrait, with its footer and every word the
// preview's portrait report holds.
TEST_F(PrintRun, LandscapeChosenInThePrintDialogStillPrintsEveryPagePortraitAndWhole) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left", "2:64,name=Rack Proc", "3:70,name=Stage Amp"}, 1));
    ASSERT_NO_FATAL_FAILURE(WaitNamed({2, 3}));
    if (scratch.empty()) {
        char tmpl[] = "/tmp/zendal-rig-print-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        scratch = tmpl;
    }
    const std::string sheets = scratch + "/landscape.pdf";
    // The dialog's user waits from before the preview, whose print data it takes.
    std::shared_ptr<kreport::PrintDialogUser> user = OnUi([sheets] {
        return std::make_shared<kreport::PrintDialogUser>(GetPrintOptions().GetPrintData(), sheets, true, true);
    });
    ASSERT_NO_FATAL_FAILURE(OpenPreview(12, true));
    const auto words = [](const wxString& text) {
        wxString t = text;
        wxRegEx("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} +[0-9]{2}:[0-9]{2}").Replace(&t, "DATE");
        std::vector<std::string> out;
        for (const wxString& w : wxStringTokenize(t, " \t\r\n", wxTOKEN_STRTOK)) out.push_back(w.utf8_string());
        return out;
    };
    std::vector<std::vector<std::string>> portrait;
    for (const wxString& t : PreviewOnPaper()) portrait.push_back(words(t));
    ASSERT_EQ(portrait.size(), 12u);

    ASSERT_TRUE(Click(Inside(IsPreviewFrame(), ById(wxID_PREVIEW_PRINT)))) << DescribeWindows();
    ASSERT_TRUE(WaitUntil([user] { return user->Chosen() || user->Answered(); }, 60))
        << "GTK's print dialog did not come";
    ASSERT_TRUE(OnUi([user] { return user->Chosen(); })) << OnUi([user] { return user->Outcome(); });
    Picture("print-dialog-landscape");
    OnUi([user] { user->Press(); });
    ASSERT_TRUE(WaitUntil([sheets] { return kreport::PdfPageSizes(sheets).size() == 12u; }, 60))
        << OnUi([user] { return user->Outcome(); });
    EXPECT_EQ(OnUi([user] { return user->Outcome(); }), "");
    for (const auto& size : kreport::PdfPageSizes(sheets)) EXPECT_EQ(size, std::make_pair(kreport::kPdfW, kreport::kPdfH));
    for (int p = 1; p <= 12; ++p) {
        SCOPED_TRACE(p);
        const wxString text = kreport::PdfPageText(sheets, p);
        EXPECT_TRUE(text.Contains(wxString::Format("Page %d/12", p))) << text;
        EXPECT_EQ(words(text), portrait[size_t(p - 1)]) << text;
    }
    pdf = sheets;
    PagePicture(1, "landscape-chosen-page-1");
    PagePicture(4, "landscape-chosen-page-4");
    OnUi([&user] { user.reset(); });
    ASSERT_NO_FATAL_FAILURE(ClosePreview());
}

// File > Print by its keys for three units (12 pages), and in GTK's print dialog the user clicks
// Pages on the General tab, types "2-3,10" into their field and clicks Print: exactly those three
// pages come out, each with its own number in its footer, and no message follows the run.
TEST_F(PrintRun, PagesTypedInThePrintDialogAreThePagesPrinted) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:0,name=Front Left", "2:64,name=Rack Proc", "3:70,name=Stage Amp"}, 1));
    ASSERT_NO_FATAL_FAILURE(WaitNamed({2, 3}));
    char tmpl[] = "/tmp/zendal-rig-print-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    scratch = tmpl;
    pdf = scratch + "/pages.pdf";
    const std::string sheets = pdf;
    std::shared_ptr<kreport::PrintDialogUser> user = OnUi([sheets] {
        auto u = std::make_shared<kreport::PrintDialogUser>(GetPrintOptions().GetPrintData(), sheets, false);
        u->LeavePagesToUser();
        return u;
    });
    // The print command's end, which a message box would hold back.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    const ReportRunner program = OnUi([] { return GetReportRunner(); });
    OnUi([program, ended] {
        RegisterReportRunner([program, ended](wxWindow* parent, int mode) {
            program(parent, mode);
            *ended = true;
        });
    });
    Key('P', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(ChooseAllData(12, true));
    ASSERT_TRUE(WaitUntil([user] { return user->Chosen() || user->Answered(); }, 60)) << "GTK's print dialog did not come";
    ASSERT_TRUE(OnUi([user] { return user->Chosen(); })) << OnUi([user] { return user->Outcome(); });
    const wxRect pages = OnUi([user] { return user->PagesButtonPlace(); });
    ASSERT_FALSE(pages.IsEmpty());
    Click(wxPoint(pages.x + 8, pages.y + pages.height / 2));
    Type("2-3,10");
    ASSERT_TRUE(WaitUntil([user] { return user->PagesTyped() == "2-3,10"; }, 20))
        << "the Pages field holds \"" << OnUi([user] { return user->PagesTyped(); }) << "\"";
    Picture("print-dialog-pages");
    const wxRect print = OnUi([user] { return user->PrintButtonPlace(); });
    ASSERT_FALSE(print.IsEmpty());
    Click(wxPoint(print.x + print.width / 2, print.y + print.height / 2));
    const Match box = [](wxWindow* w) { return dynamic_cast<wxGenericMessageDialog*>(w) != nullptr; };
    ASSERT_TRUE(WaitUntil([ended, box] { return *ended || Find(box); }, 60)) << OnUi([user] { return user->Outcome(); });
    EXPECT_FALSE(OnUi([box] { return Find(box) != nullptr; })) << DescribeWindows();
    EXPECT_EQ(OnUi([user] { return user->Outcome(); }), "");
    OnUi([program] { RegisterReportRunner(program); });
    ASSERT_EQ(kreport::PdfPageSizes(sheets).size(), 3u);
    const int numbers[] = {2, 3, 10};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        wxString text;
        for (const kreport::PdfWord& w : kreport::PdfPageWords(sheets, sheet)) text << w.text << ' ';
        EXPECT_TRUE(text.Contains(wxString::Format("Page %d/12", numbers[sheet - 1]))) << "sheet " << sheet << ": " << text;
    }
    PagePicture(3, "pages-typed-sheet-3");
    OnUi([&user] { user.reset(); });
}
