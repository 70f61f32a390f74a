// SPDX-License-Identifier: MIT
// Loudspeaker print pages drawn through the report writer: pictures of every page and a whole
// run on paper.
#include <unistd.h>
#include <wx/filename.h>
#include "model/families/vorndata.h"
#include "report/vorn_print.h"
#include "tests/report/device_print_fixture.h"
#include "tests/report/pdf_run.h"

using namespace kreport;

namespace {

// Draws the print pages of three device types and judges them in two ways: page images by their
// share of ink, and a printed PDF by the texts on its pages. The fixture registers node rows and
// print objects in SetUp, and Add pairs the device data with its print class. Both tests set
// expert mode and page count before they make the writer.
class VornPrintTest : public DevicePrintTest {
protected:
    void SetUp() override { Start(RegisterLoudspeakerNodeRows, RegisterVornPrint); }
    CVornDeviceData& Add(int id, int type) { return DevicePrintTest::Add<CVornDeviceData, VornDataPrint>(id, type); }
};

TEST_F(VornPrintTest, EveryPageOfSatelliteSubwooferAndMerixWithAndWithoutExpertMode) {
    for (int type : {0, 7, 33}) {
        // Clears the previous type's device, so that id 5 belongs to the new type alone.
        devices.DeleteAll();
        Add(5, type);
        for (bool expert : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " expert " << expert);
            Expert(expert);
            GetPrintOptions().pageCount = 3;
            wxReportWriter* writer = NewWriter();
            ASSERT_EQ(GetPrintOptions().globalGraphic, true);
            EXPECT_EQ(devices.FindNode(5)->GetPrint()->GetPageCount(), 3);
            for (unsigned page = 1; page <= 3; ++page) {
                const wxImage img = DrawPage(*writer, page,
                                             wxString::Format("vorn-print-%d-%s-%u.png", type,
                                                              expert ? "expert" : "plain", page));
                // Header and tables leave ink on the upper half of every page.
                EXPECT_GT(InkShare(img, 0, kPageH / 2), 0.002) << page;
            }
            // The plot of the global graphic lies between y 200 and 600.
            const wxImage graphic = DrawPage(*writer, 3);
            // The band from 260 to 560 lies inside the plot, and 0.03 is fifteen times the share
            // asked of an ordinary page.
            EXPECT_GT(InkShare(graphic, 260, 560, 200), 0.03);
            writer->Destroy();
        }
    }
}

TEST_F(VornPrintTest, WholeRunOfASatelliteAndASubwooferOnPaper) {
    CVornDeviceData& sat = Add(2, 0);
    sat.inputs[0].level.pol.value = 1;
    Add(6, 7);
    Expert(true);
    GetPrintOptions().pageCount = 6;
    wxReportWriter* writer = NewWriter();
    char tmpl[] = "/tmp/zendal-vorn-print-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string pdf = dir + "/run.pdf";
    ASSERT_TRUE(WriteRunAsPdf(*writer, pdf));
    // Pages 1 to 3 belong to device 2 and 4 to 6 to device 6, so the ID text on page 4 shows that
    // the run has moved on.
    ExpectPagesHold(pdf, 6, {
        {1, {"INPUT", "COMPRESSOR", "DEQ EQ1", "180\xC2\xB0", "ENVIROMENTAL", "< ID:2 >"}},
        {2, {"OUT LOW", "OUT HIGH", "LIMITER", "XOVER2"}},
        {3, {"DEVICE", "PROPERTIES", "+20dB/-60dB", "Output High", "Include Ouput Gains", "Network Device ID"}},
        {4, {"INPUT", "< ID:6 >"}},
        {5, {"OUT LOW"}},
        {6, {"DEVICE", "Virtual Device"}},
    });
    // Device 6 prints one output where device 2 prints two.
    EXPECT_FALSE(PdfPageText(pdf, 5).Contains("OUT HIGH"));
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
