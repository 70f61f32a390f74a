// SPDX-License-Identifier: MIT
// Whole runs on paper as a user gets them: a run keeps the devices it was made for, an offline
// device says its values are the last ones read, protected presets and the access rules print
// nothing the edit dialog hides, every table text stands whole in its row, the plot is drawn as
// lines between the margins with its scale as text, Letter paper keeps the margins, and a landscape
// sheet chosen in GTK's print dialog still gives portrait pages. Runs are
// printed through wx's own printer.
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "report/core/kab_pages.h"
#include "report/core/tq_pages.h"
#include "report/core/vorn_pages.h"
#include "report/kab_print.h"
#include "report/print_page_parts.h"
#include "report/report_run.h"
#include "report/report_writer.h"
#include "report/tq_print.h"
#include "report/vorn_print.h"
#include "tests/report/device_print_fixture.h"
#include "tests/report/pdf_run.h"
#include "tests/report/plot_on_paper.h"

using namespace kreport;

namespace {

void RegisterAllRows() {
    RegisterLoudspeakerNodeRows();
    RegisterProcessorNodeRows();
    RegisterAmplifierNodeRows();
}
void RegisterAllPrints() {
    RegisterVornPrint();
    RegisterTqPrint();
    RegisterKabdspPrint();
}

PrintKind FamilyOf(int type) {
    if (type == 64 || type == 65) return PrintKind::Tq;
    if (type >= 70 && type <= 72) return PrintKind::Kabdsp;
    return PrintKind::Vorn;
}

constexpr double kPointsPerUnit = 0.75;   // the printout's scale onto the PDF's points
constexpr double kPointsPerMm = 72.0 / 25.4;

bool Has(const wxString& text, const char* what) { return text.Contains(wxString::FromUTF8(what)); }

// The words of a page on one line (tops within half a point), left to right.
std::vector<std::vector<PdfWord>> Lines(std::vector<PdfWord> words) {
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.yMin < b.yMin - 0.5 || (std::abs(a.yMin - b.yMin) <= 0.5 && a.xMin < b.xMin);
    });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord& w : words) {
        if (lines.empty() || std::abs(lines.back().front().yMin - w.yMin) > 0.5) lines.emplace_back();
        lines.back().push_back(w);
    }
    return lines;
}

struct Frame {
    double left, top, right, bottom;   // points
    bool Holds(const PdfWord& w) const {
        return w.xMin >= left - 1 && w.xMax <= right + 1 && w.yMin >= top - 1 && w.yMax <= bottom + 1;
    }
};

// A label is found when consecutive words of one line inside the frame spell it ("+ 5dB" is
// printed as two words).
bool LabelInFrame(const std::vector<std::vector<PdfWord>>& lines, const Frame& frame, wxString label) {
    label.Replace(" ", "");
    for (const auto& line : lines)
        for (size_t i = 0; i < line.size(); ++i) {
            wxString run;
            for (size_t j = i; j < line.size() && run.length() < label.length(); ++j) {
                if (!frame.Holds(line[j])) break;
                run += line[j].text;
                if (run == label) return true;
            }
        }
    return false;
}

const std::vector<const char*> kNarrowDb{"+20dB", "+15dB", "+10dB", "+ 5dB", "0dB", "- 5dB", "-10dB", "-15dB", "-20dB"};
const std::vector<const char*> kWideDb{"+20dB", "+10dB", "0dB", "-10dB", "-20dB", "-30dB", "-40dB", "-50dB", "-60dB"};
const std::vector<const char*> kHz{"20Hz", "50Hz", "100Hz", "200Hz", "500Hz", "1kHz", "2kHz", "5kHz", "10kHz", "20kHz"};


}  // namespace

class HeldRunTest : public DevicePrintTest {
protected:
    std::string dir;
    void SetUp() override {
        Start(RegisterAllRows, RegisterAllPrints);
        char tmpl[] = "/tmp/zendal-held-run-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
        DevicePrintTest::TearDown();
    }
    CDeviceData& Unit(int id, int type, bool isVirtual = true) {
        switch (FamilyOf(type)) {
            case PrintKind::Tq: return Add<CTqDeviceData, TqDataPrint>(id, type, isVirtual);
            case PrintKind::Kabdsp: return Add<CKabdspDeviceData, KabdspDataPrint>(id, type, isVirtual);
            default: return Add<CVornDeviceData, VornDataPrint>(id, type, isVirtual);
        }
    }
    std::string Pdf(wxReportWriter& writer, const std::string& name, const PdfPaper& paper = kA4) {
        const std::string pdf = dir + "/" + name + ".pdf";
        EXPECT_TRUE(PrintRunToPdf(writer, pdf, paper));
        return pdf;
    }
    // Each page's text without the footer's date and time, which move with the clock.
    std::vector<wxString> PageTexts(wxReportWriter& writer, const std::string& name) {
        const std::string pdf = Pdf(writer, name);
        wxRegEx date("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} +[0-9]{2}:[0-9]{2}");
        std::vector<wxString> texts;
        for (int p = 1; p <= writer.GetPageCount(); ++p) {
            wxString t = PdfPageText(pdf, p);
            date.Replace(&t, "DATE");
            texts.push_back(t);
        }
        return texts;
    }
    // The tables of a page as the family lays them out and the edit dialog shows them, in device
    // units.
    std::vector<zreport::PlacedTable> TablesOf(CDeviceData& data, int type, const zreport::PageRef& page) {
        zreport::PrintContext ctx;
        ctx.advanced = host.options.advanced;
        ctx.advancedLevel = host.options.advancedLevel;
        ctx.accessLevel = data.GetAccessLevel();
        return zreport::PageAsOnScreen(LaidOut(data, type, page, ctx), ctx).tables;
    }
    std::vector<zreport::PlacedTable> LaidOut(CDeviceData& data, int type, const zreport::PageRef& page,
                                              zreport::PrintContext& ctx) {
        ctx.expert = host.options.advanced != 0 && host.options.advancedLevel >= 2;
        ctx.processing = zreport::IsProcessingShown(data.GetPresetType(), host.options.advanced != 0,
                                                    host.options.advancedLevel);
        ctx.groups = &host.Groups();
        ctx.isVirtual = true;
        using S = zreport::PageSection;
        if (auto* tq = dynamic_cast<CTqDeviceData*>(&data)) {
            switch (page.section) {
                case S::Input: return zreport::TqInputPage(*tq, ctx, page.index);
                case S::Output: return zreport::TqOutputPage(*tq, ctx, page.index);
                case S::GlobalGraphic: return zreport::TqGraphicTables(*tq, ctx);
                case S::SoundPressure: return zreport::TqSoundPressurePage(*tq);
            }
        }
        if (auto* kab = dynamic_cast<CKabdspDeviceData*>(&data)) {
            switch (page.section) {
                case S::Input: return zreport::KabInputPage(*kab, ctx, page.index);
                case S::Output: return zreport::KabOutputPage(*kab, ctx, page.index);
                default: return zreport::KabGraphicTables(*kab, ctx);
            }
        }
        auto& vorn = dynamic_cast<CVornDeviceData&>(data);
        (void)type;
        switch (page.section) {
            case S::Input: return zreport::VornInputPage(vorn, ctx);
            case S::Output: return zreport::VornOutputPage(vorn, ctx);
            default: return {zreport::VornGraphicPageOf(vorn, ctx).properties};
        }
    }
};

TEST_F(HeldRunTest, PagesShowWhatTheUnitsHoldWhenPrintedAndAUnitThatLeftSaysSo) {
    CVornDeviceData& vorn = dynamic_cast<CVornDeviceData&>(Unit(1, 0, false));
    vorn.config.name.SetName("FRONT");
    CTqDeviceData& tq = dynamic_cast<CTqDeviceData&>(Unit(2, 64, false));
    tq.config.name.SetName("PROC");
    tq.outputs[0].name.SetName("MAINS");
    CKabdspDeviceData& amp = dynamic_cast<CKabdspDeviceData&>(Unit(3, 70));
    amp.config.name.SetName("AMP");
    amp.SetPairMode(0, 2);
    // Loudspeaker 3 pages, processor 6, amplifier 3.
    wxReportWriter* writer = NewWriter();
    ASSERT_EQ(writer->GetPageCount(), 12);
    const std::vector<wxString> before = PageTexts(*writer, "before");
    ASSERT_EQ(before.size(), 12u);
    for (size_t p = 0; p < before.size(); ++p) {
        const char* id = p < 3 ? "FRONT < ID:1 >" : p < 9 ? "PROC < ID:2 >" : "AMP < ID:3 >";
        EXPECT_TRUE(Has(before[p], id)) << before[p];
        EXPECT_FALSE(Has(before[p], printparts::kOfflineMark)) << before[p];
    }

    // With the run open the user edits the processor and the loudspeaker leaves the list.
    tq.config.name.SetName("OTHER");
    tq.outputs[0].name.SetName("FILL");
    devices.RemoveNode(1);
    const std::vector<wxString> edited = PageTexts(*writer, "edited");
    ASSERT_EQ(edited.size(), 12u);
    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(Has(edited[p], "FRONT < ID:1 >")) << edited[p];
        EXPECT_TRUE(Has(edited[p], printparts::kOfflineMark)) << edited[p];
    }
    for (size_t p = 3; p < 9; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(Has(edited[p], "OTHER < ID:2 >")) << edited[p];
        EXPECT_FALSE(Has(edited[p], printparts::kOfflineMark)) << edited[p];
    }
    EXPECT_TRUE(Has(edited[5], "OUT 1 - FILL")) << edited[5];
    for (size_t p = 9; p < 12; ++p) EXPECT_EQ(edited[p], before[p]);

    // Every device goes: the run keeps all its pages; only units of the bus say they are gone.
    devices.DeleteAll();
    const std::vector<wxString> empty = PageTexts(*writer, "empty");
    ASSERT_EQ(empty.size(), 12u);
    for (size_t p = 0; p < 9; ++p) EXPECT_TRUE(Has(empty[p], printparts::kOfflineMark)) << p + 1;
    EXPECT_TRUE(Has(empty[5], "OUT 1 - FILL")) << empty[5];
    for (size_t p = 9; p < 12; ++p) EXPECT_EQ(empty[p], before[p]);
    // A run made now has nothing to print.
    EXPECT_EQ(NewWriter()->GetPageCount(), 0);
}

TEST_F(HeldRunTest, APrintRunHoldsItsPagesFromItsStartWhileAPreviewFollowsTheUnits) {
    CKabdspDeviceData& amp = dynamic_cast<CKabdspDeviceData&>(Unit(3, 70, false));
    amp.config.name.SetName("AMP");
    amp.outputs[1].name.SetName("SUBS");
    wxReportWriter* writer = NewWriter();
    // Names are stored with random filler: looked at again, unchanged data is no change.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(writer->TakeCurrentPages()) << i;
    ReportPrintout printing(writer);
    printing.OnBeginPrinting();
    // Renamed and gone offline in the middle of the run: nothing of it changes.
    amp.config.name.SetName("RENAMED");
    devices.FindNode(3)->SetConnected(false);
    EXPECT_FALSE(writer->TakeCurrentPages());
    EXPECT_TRUE(writer->PagesHeld());
    printing.OnEndPrinting();
    EXPECT_FALSE(writer->PagesHeld());
    // The next run, or a preview, takes the unit as it is now.
    EXPECT_TRUE(writer->TakeCurrentPages());
    EXPECT_FALSE(writer->TakeCurrentPages()) << "nothing changed since";
    const std::string pdf = Pdf(*writer, "after");
    for (int p = 1; p <= 3; ++p) {
        const wxString text = PdfPageText(pdf, p);
        EXPECT_TRUE(Has(text, "RENAMED < ID:3 >")) << text;
        EXPECT_TRUE(Has(text, printparts::kOfflineMark)) << text;
    }
}

TEST_F(HeldRunTest, AnOfflineDeviceSaysItsValuesAreTheLastOnesRead) {
    const struct {
        const char* what;
        bool connected, isVirtual, marked;
    } cases[] = {
        {"dropped off the bus", false, false, true},
        {"on the bus", true, false, false},
        {"virtual", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        devices.DeleteAll();
        CDeviceNode* node = devices.InsertNode(&host, 6, !c.connected, c.isVirtual, false, 70);
        ASSERT_NE(node, nullptr);
        wxReportWriter* writer = NewWriter();
        ASSERT_EQ(writer->GetPageCount(), 3);
        // The state at print time counts, not the one when the run was made.
        node->SetConnected(c.connected);
        const std::string pdf = Pdf(*writer, "offline");
        for (int p = 1; p <= 3; ++p) {
            const wxString text = PdfPageText(pdf, p);
            EXPECT_EQ(Has(text, printparts::kOfflineMark), c.marked) << p << "\n" << text;
        }
    }
}

namespace {
// Band 1 of the EQ +6 dB at 1 kHz, an octave wide.
void Boost(CStaticEq& eq) {
    CParEq& band = eq.bands[0];
    band.type.value = 0;
    band.frequency.value = 120;
    band.bandwidth.value = 19;
    band.gain.value = 106;
    band.flat.value = 0;
}
}  // namespace

// A protected preset without advanced mode at level 2: an amplifier prints its output pages'
// titles and short level tables, and a global graphic with the input-EQ switch alone and a plot
// of each channel's first crossover filter (and input EQ); a processor's global graphic keeps
// only its tables. Nothing says more than the pages hold.
TEST_F(HeldRunTest, ProtectedPresetsPrintWhatTheirPagesHold) {
    const struct {
        int type;
        int graphic;                        // the global graphic's page
        std::vector<const char*> hidden;    // printed only with the processing shown
        std::vector<const char*> kept;      // printed either way
        std::vector<int> protectedWidths;   // the curves of the protected preset's plot
        std::vector<wxString> protectedLegend;
    } cases[] = {
        {70, 3, {"LIMITER", "XOVER1", "DEQ EQ1", "Include Ouput Gains", "Include Output EQ"},
         {"OUT 1", "OUT 2", "Level Trim", "+20dB/-20dB", "Include Input Static EQ", "ENVIROMENTAL"}, {1, 2},
         {"Channel 1", "Channel 2"}},
        {64, 6, {"LIMITER", "XOVER1", "+20dB/-20dB", "Output 1", "Include"}, {"OUT 4", "Level Trim", "ROUTING", "GANGING"},
         {}, {}},
        // A loudspeaker outside expert mode shows no dynamic EQ, limiter or crossover; its preset's
        // kind changes nothing.
        {33, 3, {"DEQ EQ1", "LIMITER", "XOVER1"}, {"OUT LOW", "DEVICE"}, {2}, {}},
    };
    for (const auto& c : cases) {
        for (bool isProtected : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << (isProtected ? " protected" : " editable"));
            devices.DeleteAll();
            CDeviceData& data = Unit(7, c.type);
            data.SetPresetType(isProtected ? 1 : 3);
            // The input EQ in the plot, +6 dB at 1 kHz, so that each curve is more than a line.
            CDeviceNode* node = devices.FindNode(7);
            NodeGraphSettings g = node->GetGraphSettings();
            g.inputEqs = 1;
            node->SetGraphSettings(g);
            if (auto* amp = dynamic_cast<CKabdspDeviceData*>(&data)) {
                for (CKabdspinputch& in : amp->inputs) Boost(in.staticEq);
                // Channel 1's second filter a low pass at the lowest frequency: processing a
                // protected preset hides.
                amp->outputs[0].xover.cells[1].type.value = 1;
                amp->outputs[0].xover.cells[1].frequency.value = 0;
            }
            if (auto* vorn = dynamic_cast<CVornDeviceData*>(&data)) Boost(vorn->inputs[0].staticEq);
            Expert(false);
            wxReportWriter* writer = NewWriter();
            const std::string pdf = Pdf(*writer, "protected");
            wxString all;
            for (int p = 1; p <= writer->GetPageCount(); ++p) all += PdfPageText(pdf, p);
            EXPECT_FALSE(Has(all, "Protected Preset")) << all;
            EXPECT_FALSE(Has(all, "not available")) << all;
            for (const char* h : c.hidden) EXPECT_EQ(Has(all, h), !isProtected && c.type != 33) << h;
            for (const char* k : c.kept) EXPECT_TRUE(Has(all, k)) << k;
            const PrintedPlot plot = ReadPrintedPlot(pdf, c.graphic, dir);
            if (!isProtected) {
                // The second filter shown: channel 1 falls off to the top of the range.
                if (c.type != 70) continue;
                ASSERT_EQ(plot.frames.size(), 1u);
                const PdfStroke& frame = plot.frames.front();
                bool fell = false;
                for (const PdfStroke& curve : plot.curves)
                    fell = fell || curve.points.back().y > (frame.Top() + frame.Bottom()) / 2 + 20;
                EXPECT_TRUE(fell);
                continue;
            }
            if (c.protectedWidths.empty()) {
                ExpectNoPlot(plot);
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectPrintedPlot(plot, c.protectedWidths, c.protectedLegend));
            if (c.type != 70) continue;
            // Channel 1 without its second filter: flat on the 0 dB line (half-way down the
            // frame) to the top of the range.
            const PdfStroke& frame = plot.frames.front();
            const double zero = (frame.Top() + frame.Bottom()) / 2;
            for (const PdfStroke& curve : plot.curves) {
                ASSERT_FALSE(curve.points.empty());
                EXPECT_NEAR(curve.points.back().y, zero, 1.5) << "width " << curve.width;
            }
        }
    }
}

namespace {
void Hide(CBaseData& p) { p.global.show = 0; }
void HideLevelAndComp(CLevel& level, CComp& comp) {
    Hide(level.pol);
    for (CBaseData* p : {&comp.maxThreshold, &comp.attack, &comp.release, &comp.limiter, &comp.ratio}) Hide(*p);
}
// Its panel shows or hides by the block's own record.
void HideLevelAndComp(CLevel& level, CCompbig& comp) {
    Hide(level.pol);
    comp.global.show = 0;
}
}  // namespace

// Controls the edit dialog hides by their rules records (show flag off, no advanced mode at level
// 2) print neither their values nor their labels; a table hidden whole says so in its place. With
// the same records at advanced level 2, where the dialog shows everything, all of it is printed.
TEST_F(HeldRunTest, AccessRightsPrintNothingTheEditDialogHides) {
    // The notice wraps to the width of the table it stands for, and the text extractor sets the
    // lines of the table beside it between its lines: its head and each of its words.
    const auto HasNotice = [](const wxString& text) {
        if (!Has(text, "Access Level:")) return false;
        for (const wxString& word : wxSplit(printparts::kAccessNotice, ' '))
            if (!text.Contains(word)) return false;
        return true;
    };
    const struct {
        int type;
        std::vector<const char*> hidden;   // gone from every page
        std::vector<const char*> kept;     // printed either way
        std::vector<int> noticePages;
    } cases[] = {
        {70, {"Polarity", "COMPRESSOR", "Mode", "DEQ EQ1"}, {"Mute", "DEQ EQ2", "Gange"}, {1}},
        {64, {"Polarity", "COMPRESSOR", "GRAPHIC EQ", "Mic Gain", "XOVER2"}, {"Mute", "XOVER1", "SPLM", "Device Group"}, {1, 2, 6}},
        {0, {"Analog Gain", "COMPRESSOR", "Temp. Unit"}, {"Mute", "Temperature"}, {1}},
    };
    for (const auto& c : cases) {
        for (bool advancedTwo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << (advancedTwo ? " advanced level 2" : ""));
            devices.DeleteAll();
            CDeviceData& data = Unit(7, c.type);
            data.SetPresetType(3);
            if (auto* kab = dynamic_cast<CKabdspDeviceData*>(&data)) {
                for (auto& in : kab->inputs) HideLevelAndComp(in.level, in.comp);
                for (auto& out : kab->outputs) {
                    Hide(out.level.pol);
                    out.dynEq.bands[0].global.show = 0;
                }
                for (int p = 0; p < CKabdspDeviceData::kPairs; ++p)
                    if (CBaseData* mode = kab->GetPairModeParam(p)) Hide(*mode);
            } else if (auto* tq = dynamic_cast<CTqDeviceData*>(&data)) {
                for (auto& in : tq->inputs) {
                    HideLevelAndComp(in.level, in.comp);
                    in.geq.global.show = 0;
                }
                for (auto& out : tq->outputs) {
                    Hide(out.level.pol);
                    out.xover.cells[1].global.show = 0;
                }
                Hide(tq->utility.rta.micGain);
            } else {
                auto& vorn = dynamic_cast<CVornDeviceData&>(data);
                Hide(vorn.inputs[0].level.gain);
                for (CBaseData* p : {&vorn.inputs[0].comp.maxThreshold, &vorn.inputs[0].comp.attack,
                                     &vorn.inputs[0].comp.release, &vorn.inputs[0].comp.limiter,
                                     &vorn.inputs[0].comp.ratio})
                    Hide(*p);
                Hide(vorn.config.param[CVornconfig::kTemperatureUnit]);
            }
            host.options.advanced = advancedTwo ? 1 : 0;
            host.options.advancedLevel = advancedTwo ? 2 : 0;
            wxReportWriter* writer = NewWriter();
            const std::string pdf = Pdf(*writer, "access");
            wxString all;
            for (int p = 1; p <= writer->GetPageCount(); ++p) {
                const wxString text = PdfPageText(pdf, p);
                all += text;
                const bool noticePage = std::find(c.noticePages.begin(), c.noticePages.end(), p) != c.noticePages.end();
                EXPECT_EQ(HasNotice(text), !advancedTwo && noticePage) << p << "\n" << text;
            }
            for (const char* h : c.hidden) EXPECT_EQ(Has(all, h), advancedTwo) << h;
            for (const char* k : c.kept) EXPECT_TRUE(Has(all, k)) << k;
        }
    }
}

TEST_F(HeldRunTest, EveryTableTextStandsWholeInItsRowAtOneSizePerTable) {
    for (int type : {0, 7, 32, 33, 40, 64, 65, 70, 71}) {
        for (bool expert : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (expert ? " expert" : ""));
            devices.DeleteAll();
            CDeviceData& data = Unit(9, type);
            data.SetPresetType(3);
            Expert(expert);
            wxReportWriter* writer = NewWriter();
            const std::string pdf = Pdf(*writer, "tables");
            const auto pages = zreport::PrintPages(FamilyOf(type), type, 2, true);
            ASSERT_EQ(int(pages.size()), writer->GetPageCount());
            for (size_t p = 0; p < pages.size(); ++p) {
                SCOPED_TRACE(testing::Message() << "page " << p + 1);
                const std::vector<PdfWord> words = PdfPageWords(pdf, int(p) + 1);
                const auto tables = TablesOf(data, type, pages[p]);
                std::vector<std::vector<double>> heights(tables.size());
                int inCells = 0;
                for (const PdfWord& w : words) {
                    const double cx = (w.xMin + w.xMax) / 2, cy = (w.yMin + w.yMax) / 2;
                    for (size_t t = 0; t < tables.size(); ++t) {
                        const auto& pt = tables[t];
                        for (const auto& cell : zreport::PlanTable(pt.table, pt.x, pt.y, zreport::LabelBandsOf(0x10))) {
                            const double x0 = cell.box.x * kPointsPerUnit, y0 = cell.box.y * kPointsPerUnit;
                            const double x1 = (cell.box.x + cell.box.w) * kPointsPerUnit;
                            const double y1 = (cell.box.y + cell.box.h) * kPointsPerUnit;
                            if (cx < x0 || cx > x1 || cy < y0 || cy > y1) continue;
                            ++inCells;
                            EXPECT_GE(w.xMin, x0) << w.text;
                            EXPECT_LE(w.xMax, x1) << w.text;
                            EXPECT_GE(w.yMin, y0) << w.text;
                            EXPECT_LE(w.yMax, y1) << w.text;
                            heights[t].push_back(w.yMax - w.yMin);
                        }
                    }
                }
                EXPECT_GT(inCells, 3);
                for (size_t t = 0; t < heights.size(); ++t) {
                    if (heights[t].empty()) continue;
                    const auto [lo, hi] = std::minmax_element(heights[t].begin(), heights[t].end());
                    EXPECT_LT(*hi - *lo, 0.05 * *hi) << "table " << t << " mixes sizes";
                }
            }
        }
    }
}

// Every family's plot on paper: black throughout, the frame 2 units wide, the grid 1, the axes 3,
// output k's curve k wide and its legend line as wide, beginning after its label.
TEST_F(HeldRunTest, EveryFamilysPlotIsBlackWithItsCurvesAndLegendLinesOneWiderEach) {
    const struct {
        int type, graphic;
        bool expert;
        std::vector<int> widths;
        std::vector<wxString> legend;
    } cases[] = {
        {71, 5, false, {1, 2, 3, 4}, {"Channel 1", "Channel 2", "Channel 3", "Channel 4"}},
        {70, 3, false, {1, 2}, {"Channel 1", "Channel 2"}},
        {64, 5, false, {1, 2, 3, 4}, {"Output 1", "Output 2", "Output 3", "Output 4"}},
        {65, 6, false, {1, 2, 3, 4, 5, 6}, {"Output 1", "Output 2", "Output 3", "Output 4", "Output 5", "Output 6"}},
        {0, 3, true, {1, 2}, {"Output Low", "Output High"}},
        {7, 3, true, {1}, {"Output Low"}},
        {0, 3, false, {2}, {}},
        {33, 3, false, {2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.expert ? " expert" : ""));
        devices.DeleteAll();
        Unit(4, c.type).SetPresetType(3);
        Expert(c.expert);
        wxReportWriter* writer = NewWriter();
        const std::string pdf = Pdf(*writer, "plot");
        const PrintedPlot plot = ReadPrintedPlot(pdf, c.graphic, dir);
        ASSERT_NO_FATAL_FAILURE(ExpectPrintedPlot(plot, c.widths, c.legend));
        if (c.type == 64) {
            // Every output flat at 0 dB: the curves lie on the zero line, half-way down the frame.
            const PdfStroke& frame = plot.frames.front();
            for (const PdfStroke& curve : plot.curves) {
                EXPECT_NEAR(curve.Top(), (frame.Top() + frame.Bottom()) / 2, 1.0);
                EXPECT_NEAR(curve.Bottom(), (frame.Top() + frame.Bottom()) / 2, 1.0);
            }
        }
        // No picture on the page: the plot is lines, and ink stands only between the side margins
        // (10 mm: 37 whole units).
        EXPECT_EQ(PdfPageImageCount(pdf, c.graphic), 0);
        constexpr int dpi = 150;
        const wxImage page = PdfPageImage(pdf, c.graphic, dpi, dir);
        ASSERT_TRUE(page.IsOk());
        for (int y = 0; y < page.GetHeight(); y += 2)
            for (int x = 0; x < page.GetWidth(); ++x)
                if (page.GetRed(x, y) < 200) {
                    ASSERT_GE(x, int(37 / 96.0 * dpi) - 2) << y;
                    ASSERT_LE(x, int(200 / 25.4 * dpi) + 2) << y;
                }
        // For a reviewer to look at.
        wxFileName::Mkdir(wxString(ZENDAL_BINARY_DIR) + "/test-output", 0755, wxPATH_MKDIR_FULL);
        page.SaveFile(wxString::Format("%s/test-output/printed-plot-%d%s.png", ZENDAL_BINARY_DIR, c.type,
                                       c.expert ? "-expert" : ""),
                      wxBITMAP_TYPE_PNG);
    }
}

TEST_F(HeldRunTest, LetterPaperKeepsEveryMargin) {
    for (int type : {0, 65}) {
        SCOPED_TRACE(type);
        devices.DeleteAll();
        Unit(2, type).SetPresetType(3);
        Expert(true);
        GetPrintOptions().GetPrintData().SetPaperId(wxPAPER_LETTER);
        wxReportWriter* writer = NewWriter();
        EXPECT_NEAR(writer->PageLayout().pageWidth, 215.9, 0.1);
        EXPECT_NEAR(writer->PageLayout().pageHeight, 279.4, 0.1);
        const std::string pdf = Pdf(*writer, "letter", kLetter);
        const double w = kLetter.w, h = kLetter.h;
        // The footer's texts stand 8 mm above the bottom margin of 15, its rule 14 mm above it.
        const double margin = 10 * kPointsPerMm, base = h - 23 * kPointsPerMm, rule = h - 29 * kPointsPerMm;
        for (int p = 1; p <= writer->GetPageCount(); ++p) {
            SCOPED_TRACE(p);
            const std::vector<PdfWord> words = PdfPageWords(pdf, p);
            ASSERT_GT(words.size(), 10u);
            bool footer = false;
            for (const PdfWord& word : words) {
                // Millimetres become whole units (37 for 10 mm): a fraction of a point.
                EXPECT_GE(word.xMin, margin - 1) << word.text;
                EXPECT_LE(word.xMax, w - margin + 1) << word.text;
                if (word.text == "Zendal") {
                    footer = true;
                    EXPECT_NEAR(word.yMax, base, 2.0);
                } else if (word.yMin < rule) {
                    EXPECT_LE(word.yMax, rule) << word.text << " runs into the footer";
                }
            }
            EXPECT_TRUE(footer);
        }
    }
}

TEST_F(HeldRunTest, A4AndLetterEachLayOutToTheirOwnWidthWithEqualSideMargins) {
    Unit(1, 0, false);
    Unit(2, 65);
    Unit(3, 71);
    Expert(true);
    wxReportWriter* writer = NewWriter();
    for (const PdfPaper& paper : {kA4, kLetter}) {
        SCOPED_TRACE(paper.wMm);
        const std::string pdf = Pdf(*writer, "sides", paper);
        for (int p = 1; p <= writer->GetPageCount(); ++p) {
            SCOPED_TRACE(p);
            const std::vector<PdfWord> words = PdfPageWords(pdf, p);
            ASSERT_FALSE(words.empty());
            double left = paper.w, right = 0;
            for (const PdfWord& w : words) {
                left = std::min(left, w.xMin);
                right = std::max(right, w.xMax);
            }
            // The header's name and the footer's product from the left margin, the type and the
            // page number to the right one.
            const double leftMm = left / kPointsPerMm, rightMm = (paper.w - right) / kPointsPerMm;
            EXPECT_NEAR(leftMm, 10.0, 1.0);
            EXPECT_NEAR(rightMm, leftMm, 1.0);
        }
    }
}

TEST_F(HeldRunTest, TheLoudspeakerLegendNamesTheCurvesDrawn) {
    const struct {
        int type;
        bool expert;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {0, true, {"Output Low", "Output High", "Include Input Static EQ", "Include Output EQ"}, {}},
        {7, true, {"Output Low", "Include Input Static EQ"}, {"Output High"}},
        {0, false, {"DEVICE"}, {"Output Low", "Output High", "Include"}},
        {7, false, {"DEVICE"}, {"Output Low", "Output High", "Include"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " expert " << c.expert);
        devices.DeleteAll();
        Unit(1, c.type);
        Expert(c.expert);
        wxReportWriter* writer = NewWriter();
        const wxString text = PdfPageText(Pdf(*writer, "legend"), 3);
        for (const char* t : c.shown) EXPECT_TRUE(Has(text, t)) << t << "\n" << text;
        for (const char* t : c.hidden) EXPECT_FALSE(Has(text, t)) << t << "\n" << text;
    }
}

TEST_F(HeldRunTest, EveryFamilysPlotCarriesItsScaleAsTextInsideItsFrameAndNoPageIsAPicture) {
    const struct Printed {
        int type, pages, graphicPage;
        bool wide;
        std::vector<const char*> tables;   // texts of the tables under the plot
    } units[] = {
        {0, 3, 3, false, {"DEVICE", "PROPERTIES", "Network Device ID", "Average Power Protection"}},
        {7, 3, 3, true, {"DEVICE", "PROPERTIES", "Voltage Supply(%)"}},
        {33, 3, 3, false, {"DEVICE", "PROPERTIES"}},
        {70, 3, 3, true, {"ENVIROMENTAL", "PARAMETER", "Ch.1-2 Overload"}},
        {71, 5, 5, false, {"ENVIROMENTAL", "PARAMETER", "Ch.3-4 Overload"}},
        {64, 6, 5, false, {"GANGING", "ROUTING", "ENVIROMENTAL"}},
        {65, 7, 6, true, {"GANGING", "ROUTING", "CONFIGURATION", "PARAMETER"}},
    };
    int id = 1, total = 0;
    for (const Printed& u : units) {
        Unit(id, u.type);
        CDeviceNode* node = devices.FindNode(id);
        NodeGraphSettings g = node->GetGraphSettings();
        g.magnitudeRange = u.wide ? 1 : 0;
        node->SetGraphSettings(g);
        total += u.pages;
        ++id;
    }
    Expert(true);
    GetPrintOptions().pageCount = total;
    wxReportWriter* writer = NewWriter();
    for (const PdfPaper& paper : {kA4, kLetter}) {
        SCOPED_TRACE(paper.wMm);
        const std::string pdf = Pdf(*writer, "plots", paper);
        for (int p = 1; p <= total; ++p) EXPECT_EQ(PdfPageImageCount(pdf, p), 0) << "page " << p;
        int first = 1;
        for (const Printed& u : units) {
            SCOPED_TRACE(testing::Message() << "type " << u.type);
            const int page = first + u.graphicPage - 1;
            first += u.pages;
            const std::vector<PdfWord> words = PdfPageWords(pdf, page);
            const auto lines = Lines(words);
            // The plot's place: below the range boxes, above the legend, between the margins.
            const double margin = 10 * kPointsPerMm;
            // The header stands above the top margin, as the footer below the bottom one.
            const Frame page_{margin, 0, paper.w - margin, double(paper.h)};
            const Frame plot{margin, 140, paper.w - margin, 470};
            for (const PdfWord& w : words) EXPECT_TRUE(page_.Holds(w)) << w.text << " at " << w.xMin << "," << w.yMin;
            for (const char* label : u.wide ? kWideDb : kNarrowDb)
                EXPECT_TRUE(LabelInFrame(lines, plot, label)) << label;
            for (const char* label : kHz) EXPECT_TRUE(LabelInFrame(lines, plot, label)) << label;
            wxString text;
            for (const PdfWord& w : words) text << w.text << ' ';
            for (const char* t : u.tables) EXPECT_TRUE(text.Contains(t)) << t << "\n" << text;
        }
        // For a reviewer to look at.
        wxFileName::Mkdir(wxString(ZENDAL_BINARY_DIR) + "/test-output", 0755, wxPATH_MKDIR_FULL);
        wxCopyFile(pdf, wxString::Format("%s/test-output/printed-plots-%d.pdf", ZENDAL_BINARY_DIR, paper.wMm));
    }
}

TEST_F(HeldRunTest, LandscapeChosenInThePrintDialogStillPrintsEveryPagePortraitAndWhole) {
    Unit(1, 64);
    Unit(2, 71);
    Unit(3, 0);
    Unit(4, 1);
    Expert(true);
    wxReportWriter* writer = NewWriter();
    const int pages = writer->GetPageCount();
    ASSERT_GT(pages, 10);
    const auto openPreview = [] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<ReportPreviewFrame*>(w); f && !f->IsBeingDeleted()) return f;
        return static_cast<ReportPreviewFrame*>(nullptr);
    };
    // Straight from the report's Print, and from the preview's print button.
    const struct {
        const char* name;
        std::function<void()> print;
    } ways[] = {
        {"print", [writer] { writer->Print(); }},
        {"preview",
         [writer, openPreview] {
             writer->Preview();
             ReportPreviewFrame* frame = openPreview();
             ASSERT_NE(frame, nullptr);
             frame->GetPreview()->Print(true);
             frame->Destroy();
         }},
    };
    wxRegEx date("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} +[0-9]{2}:[0-9]{2}");
    const auto texts = [&](const std::string& pdf) {
        std::vector<wxString> out;
        for (int p = 1; p <= pages; ++p) {
            wxString t = PdfPageText(pdf, p);
            date.Replace(&t, "DATE");
            out.push_back(t);
        }
        return out;
    };
    const std::string upright = dir + "/portrait.pdf";
    ASSERT_EQ(PrintThroughDialog(GetPrintOptions().GetPrintData(), upright, false, ways[0].print), "");
    const std::vector<wxString> expected = texts(upright);
    const std::vector<std::pair<int, int>> expectedSizes = PdfPageSizes(upright);
    ASSERT_EQ(expectedSizes.size(), size_t(pages));
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string pdf = dir + "/" + way.name + ".pdf";
        ASSERT_EQ(PrintThroughDialog(GetPrintOptions().GetPrintData(), pdf, true, way.print), "");
        EXPECT_EQ(PdfPageSizes(pdf), expectedSizes);
        for (const auto& s : PdfPageSizes(pdf)) EXPECT_EQ(s, std::make_pair(kPdfW, kPdfH));
        const std::vector<wxString> got = texts(pdf);
        for (int p = 1; p <= pages; ++p) {
            SCOPED_TRACE(p);
            EXPECT_TRUE(got[size_t(p - 1)].Contains(wxString::Format("Page %d/%d", p, pages))) << got[size_t(p - 1)];
            EXPECT_EQ(got[size_t(p - 1)].utf8_string(), expected[size_t(p - 1)].utf8_string());
        }
    }
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
}

// Pages typed into the Pages field of GTK's print dialog, printed straight from the report's Print
// and from its preview's: exactly those sheets come out, each page with its own number in its
// footer, and nothing tells of a cancelled run.
TEST_F(HeldRunTest, PagesTypedInThePrintDialogPrintExactlyThoseByTheirOwnNumbers) {
    // Nine processors of 6 pages and a loudspeaker of 3.
    for (int id = 1; id <= 9; ++id) Unit(id, 64);
    Unit(10, 0);
    wxReportWriter* writer = NewWriter();
    ASSERT_EQ(writer->GetPageCount(), 57);
    const auto openPreview = [] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<ReportPreviewFrame*>(w); f && !f->IsBeingDeleted()) return f;
        return static_cast<ReportPreviewFrame*>(nullptr);
    };
    const std::function<void()> print = [writer] { writer->Print(); };
    const std::function<void()> fromPreview = [writer, openPreview] {
        writer->Preview();
        ReportPreviewFrame* frame = openPreview();
        ASSERT_NE(frame, nullptr);
        frame->GetPreview()->Print(true);
        frame->Destroy();
    };
    const auto from = [](int first, int last) {
        std::vector<int> pages;
        for (int p = first; p <= last; ++p) pages.push_back(p);
        return pages;
    };
    const struct {
        const char* typed;
        const std::function<void()>& run;
        std::vector<int> pages;
    } cases[] = {
        {"10-20", print, from(10, 20)},
        {"29", print, {29}},
        {"56-57", print, {56, 57}},
        {"1,29", print, {1, 29}},
        {"2-3,10", print, {2, 3, 10}},
        {"50-", print, from(50, 57)},
        {"55-70", print, {55, 56, 57}},
        // Each range as typed, one after the other; GTK's dialog reads "9-7" as page 9.
        {"1-3,2-4", print, {1, 2, 3, 2, 3, 4}},
        {"9-7", print, {9}},
        {"10-20", fromPreview, from(10, 20)},
        {"29", fromPreview, {29}},
        {"1,29", fromPreview, {1, 29}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (&c.run == &print ? " printed" : " printed from the preview"));
        const std::string pdf = dir + "/pages-" + std::to_string(++n) + ".pdf";
        ASSERT_EQ(PrintThroughDialog(GetPrintOptions().GetPrintData(), pdf, false, c.run, c.typed), "");
        const size_t sheets = PdfPageSizes(pdf).size();
        EXPECT_EQ(sheets, c.pages.size());
        for (size_t i = 0; i < std::min(sheets, c.pages.size()); ++i) {
            wxString text;
            for (const PdfWord& w : PdfPageWords(pdf, int(i + 1))) text << w.text << ' ';
            EXPECT_TRUE(text.Contains(wxString::Format("Page %d/57", c.pages[i]))) << "sheet " << i + 1 << ": " << text;
        }
        EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
        services.messages.clear();
    }
}

// Pages typed that the report does not have: nothing is printed, and the user is told so, not
// that the run was cancelled; that is said when the user pressed Cancel.
TEST_F(HeldRunTest, PagesTypedThatTheReportDoesNotHaveSaySoAndOnlyCancelSaysCancelled) {
    Unit(1, 64);
    wxReportWriter* writer = NewWriter();
    ASSERT_EQ(writer->GetPageCount(), 6);
    const struct {
        const char* typed;
        bool cancel;
        wxString said;
    } cases[] = {
        {"7-9", false, NoChosenPageText(6)},
        {"7,12", false, NoChosenPageText(6)},
        {"2-3", true, "Printing was canceled."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string pdf = dir + "/none-" + std::to_string(++n) + ".pdf";
        {
            PrintDialogUser user(GetPrintOptions().GetPrintData(), pdf, false);
            user.ChoosePages(c.typed);
            if (c.cancel) user.CancelInstead();
            writer->Print();
            EXPECT_TRUE(user.Answered());
        }
        EXPECT_TRUE(PdfPageSizes(pdf).empty());
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].text, c.said);
        EXPECT_EQ(services.messages[0].caption, "Print");
        services.messages.clear();
    }
}
