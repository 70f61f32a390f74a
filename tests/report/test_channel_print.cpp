// SPDX-License-Identifier: MIT
// Amplifier and processor print pages drawn through the report writer: pictures of every page,
// the plot's curves and a whole run on paper.
#include <unistd.h>
#include <wx/filename.h>
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "report/kab_print.h"
#include "report/tq_print.h"
#include "tests/report/device_print_fixture.h"
#include "tests/report/pdf_run.h"

using namespace kreport;

namespace {

// Checks the printed pages of amplifiers and processors, once as bitmaps measured for ink and as
// PDFs read back as text. Each test adds units to the device list, sets preset type and expert
// mode, and only then makes a report writer, which puts the pages of all listed units one after
// another. Page numbers in the expectations therefore count through the whole run, not per unit.
// The two registration functions here are handed to the fixture's start-up, so units can be added
// by type number in the tests.
void RegisterChannelRows() {
    RegisterAmplifierNodeRows();
    RegisterProcessorNodeRows();
}
void RegisterChannelPrints() {
    RegisterKabdspPrint();
    RegisterTqPrint();
}

class ChannelPrintTest : public DevicePrintTest {
protected:
    void SetUp() override { Start(RegisterChannelRows, RegisterChannelPrints); }
    CKabdspDeviceData& Amp(int id, int type) { return Add<CKabdspDeviceData, KabdspDataPrint>(id, type); }
    CTqDeviceData& Processor(int id, int type) { return Add<CTqDeviceData, TqDataPrint>(id, type); }
    // A factory preset: its processing is hidden unless in expert mode.
    template <class Data>
    void Protect(Data& d, bool on) {
        d.presetType.value = on ? 1 : 3;
    }
    // Every page of the node's run drawn and saved; returns the pictures.
    std::vector<wxImage> EveryPage(int id, int pages, const wxString& name) {
        GetPrintOptions().pageCount = pages;
        wxReportWriter* writer = NewWriter();
        // Asks the node's own print object, so a wrong count shows up here even though the loop
        // below just draws as many pages as it was told.
        EXPECT_EQ(devices.FindNode(id)->GetPrint()->GetPageCount(), pages);
        std::vector<wxImage> out;
        for (int page = 1; page <= pages; ++page) {
            out.push_back(DrawPage(*writer, unsigned(page), wxString::Format("%s-%d.png", name, page)));
            // Only the top half is measured, rows 0 to 561. The limit is low, so a sparse page
            // passes while a blank one fails.
            EXPECT_GT(InkShare(out.back(), 0, kPageH / 2), 0.002) << name << " page " << page;
        }
        // This helper runs twice for each unit type, so the writer goes now instead of piling up
        // beside the next one.
        writer->Destroy();
        return out;
    }
};

// The plot lies between y 200 and 600.
double PlotInk(const wxImage& page) { return InkShare(page, 260, 560, 200); }

TEST_F(ChannelPrintTest, EveryPageOfTwoAmplifiersAndAProcessorWithAndWithoutProtection) {
    const struct {
        int type, pages, graphicPage;
        const char* name;
    } units[] = {{70, 3, 3, "wm51"}, {71, 5, 5, "wm62"}, {65, 7, 6, "tq530"}};
    for (const auto& u : units) {
        // Node id 4 is used again for each unit type. Without emptying the list, the previous unit
        // would still hold the id and add its pages to the run.
        devices.DeleteAll();
        CDeviceData* data = nullptr;
        if (u.type == 65)
            data = &Processor(4, u.type);
        else
            data = &Amp(4, u.type);
        for (bool hidden : {false, true}) {
            SCOPED_TRACE(testing::Message() << u.name << (hidden ? " protected" : " editable"));
            data->SetPresetType(hidden ? 1 : 3);
            Expert(false);
            const auto pages = EveryPage(4, u.pages, wxString::Format("print-%s-%s", u.name, hidden ? "protected" : "editable"));
            // graphicPage counts from 1 and the vector from 0: the processor's page 6 is pages[5],
            // its seventh page being the sound pressure one.
            const wxImage& graphic = pages[size_t(u.graphicPage - 1)];
            // Processing hidden: the processor prints no plot; the amplifier its first filters'.
            if (hidden && u.type == 65)
                EXPECT_LT(PlotInk(graphic), 0.008);
            else
                EXPECT_GT(PlotInk(graphic), 0.03);
        }
    }
}

TEST_F(ChannelPrintTest, HiddenProcessingLeavesTheSecondFilterOutOfTheAmplifierPlot) {
    CKabdspDeviceData& d = Amp(3, 70);
    CKabdspoutputch& out = d.outputs[0];
    out.xover.cells[1].type.value = 1;   // a low pass at a low frequency
    // With the cutoff at the bottom of the range, the curve has fallen far by its last point,
    // which is the one compared below.
    out.xover.cells[1].frequency.value = 0;
    CDeviceNode* node = devices.FindNode(3);
    KabdspPrintGraph hidden(node->GetGraphSettings(), d, false);
    KabdspPrintGraph shown(node->GetGraphSettings(), d, true);
    const auto a = hidden.Sums(), b = shown.Sums();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    // back() on an empty vector is undefined, so the test has to stop here instead of carrying on.
    ASSERT_FALSE(a[0].empty());
    // Compares the curves' right-hand ends. A lower y is a lower level, so the graph that includes
    // the low pass must end more than 20 below the one that leaves it out.
    EXPECT_LT(b[0].back().y, a[0].back().y - 20.0);
    EXPECT_DOUBLE_EQ(b[1].back().y, a[1].back().y) << "output 2's second filter is flat";

    // This graph takes no processing flag; a type 64 unit gives one curve for each of its four
    // outputs.
    auto& p = Processor(5, 64);
    TqPrintGraph tq(devices.FindNode(5)->GetGraphSettings(), p);
    EXPECT_EQ(tq.Sums().size(), 4u);
}

TEST_F(ChannelPrintTest, WholeRunOfAnAmplifierAndAProcessorOnPaper) {
    CKabdspDeviceData& amp = Amp(3, 70);
    amp.config.name.SetName("AMP1");
    amp.presetName.SetName("MY SET");
    // The index counts from 0 and the header from 1, so 1 is printed as "2-".
    amp.presets.SetCurrentPresetIndex(1);
    // Pair 0 is channels 1 and 2, and mode 2 is the one page 1 must call "Bridge".
    amp.SetPairMode(0, 2);
    CTqDeviceData& tq = Processor(8, 65);
    tq.inputGanging.masks[0].value = 0x3;
    Expert(true);
    GetPrintOptions().pageCount = 10;
    wxReportWriter* writer = NewWriter();
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/zendal-channel-print-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string pdf = dir + "/run.pdf";
    ASSERT_TRUE(WriteRunAsPdf(*writer, pdf));
    // The amplifier takes pages 1 to 3 and the processor 4 to 10. The processor's graphic page,
    // its sixth, is thus 3 + 6 = 9.
    ExpectPagesHold(pdf, 10, {
        {1, {"AMP1 < ID:3 > - Preset:  2-MYSET", "*WM5.1*", "IN 1", "IN 2", "COMPRESSOR", "Bridge", "Gange Out"}},
        {2, {"OUT 1", "OUT 2", "LIMITER", "XOVER2", "DEQ EQ3"}},
        {3, {"Channel 1", "Channel 2", "Include Input Static EQ", "Include Ouput Gains", "Ch.1-2 Overload",
             "ENVIROMENTAL", "PARAMETER", "Virtual Device (3)", "Average Power Protection"}},
        {4, {"IN A", "*TQ530*", "GRAPHIC EQ", "Gain F=16k0", "DEQ EQ1"}},
        {5, {"IN B"}},
        {6, {"OUT 1", "OUT 2", "LIMITER"}},
        {8, {"OUT 5", "OUT 6"}},
        {9, {"Output 6", "Include Output EQ", "GANGED", "ROUTING", "ENVIROMENTAL", "PARAMETER", "Virtual Device (8)"}},
        {10, {"RTA", "Mic Gain", "SPLM PROGRAM 1", "SPLM PROGRAM 4", "VALUE"}},
    });
    EXPECT_FALSE(PdfPageText(pdf, 3).Contains("Channel 3"));
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(ChannelPrintTest, ProtectedPresetsWithoutExpertModeOnPaper) {
    Amp(3, 70).SetPresetType(1);
    CTqDeviceData& tq = Processor(4, 64);
    tq.SetPresetType(1);
    Expert(false);
    // Three amplifier pages, then six from the four-output processor, whose graphic page is its
    // fifth and so page 8 of the run.
    GetPrintOptions().pageCount = 3 + 6;
    wxReportWriter* writer = NewWriter();
    char tmpl[] = "/tmp/zendal-protected-print-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string pdf = dir + "/run.pdf";
    ASSERT_TRUE(WriteRunAsPdf(*writer, pdf));
    ExpectPagesHold(pdf, 9, {{2, {"OUT 1", "Level Trim", "OUT 2"}},
                             {3, {"+20dB/-20dB", "Channel 1", "Channel 2", "Include Input Static EQ", "DEVICE"}},
                             {6, {"OUT 1", "OUT 2"}},
                             {7, {"OUT 3", "OUT 4"}},
                             {8, {"ROUTING", "GANGING", "Out 4"}},
                             {9, {"SPLM PROGRAM 4"}}});
    // Output pages keep their titles and level trims, but a protected preset must not reveal that
    // it has limiter or crossover settings, on the amplifier or on the processor (page 6).
    EXPECT_FALSE(PdfPageText(pdf, 2).Contains("LIMITER"));
    EXPECT_FALSE(PdfPageText(pdf, 3).Contains("Include Ouput Gains"));
    EXPECT_FALSE(PdfPageText(pdf, 3).Contains("Include Output EQ"));
    EXPECT_FALSE(PdfPageText(pdf, 6).Contains("XOVER1"));
    // The processor's graphic page keeps only its tables: no legend, no boxes.
    EXPECT_FALSE(PdfPageText(pdf, 8).Contains("Output 1"));
    EXPECT_FALSE(PdfPageText(pdf, 8).Contains("+20dB/-20dB"));
    EXPECT_FALSE(PdfPageText(pdf, 8).Contains("Out 5"));
    // With its preset editable the legend stops at the fourth output (in a run made after the
    // change: a run keeps what it was made with).
    tq.SetPresetType(3);
    // The second run overwrites the same PDF, so every check of the protected pages has to come
    // before this. The amplifier stays protected and the page count is the same, so the graphic
    // page is still 8.
    ASSERT_TRUE(WriteRunAsPdf(*NewWriter(), pdf));
    EXPECT_TRUE(PdfPageText(pdf, 8).Contains("Output 4"));
    EXPECT_FALSE(PdfPageText(pdf, 8).Contains("Output 5"));
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(ChannelPrintTest, AFourChannelAmplifierOnPaper) {
    CKabdspDeviceData& amp = Amp(3, 71);
    // Pair 1 is channels 3 and 4, so "Parallel" belongs on page 2, while the untouched first pair
    // reads "Stereo" on page 1.
    amp.SetPairMode(1, 1);
    Expert(true);
    GetPrintOptions().pageCount = 5;
    wxReportWriter* writer = NewWriter();
    char tmpl[] = "/tmp/zendal-wm62-print-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string pdf = dir + "/run.pdf";
    ASSERT_TRUE(WriteRunAsPdf(*writer, pdf));
    ExpectPagesHold(pdf, 5, {{1, {"*WM6.2*", "IN 1", "IN 2", "Stereo"}},
                             {2, {"IN 3", "IN 4", "Parallel"}},
                             {4, {"OUT 3", "OUT 4"}},
                             {5, {"Channel 1", "Channel 4", "Ch.3-4 Overload"}}});
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
