// SPDX-License-Identifier: MIT
// A theme switched while the program runs (as the desktop's settings daemon switches it): every
// window follows it, and nothing else changes: the page an edit dialog shows stays.
#include <wx/aui/auibook.h>
#include <wx/aui/auibar.h>
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "tests/rig/rig.h"
#include "widgets/zwxvaluefield.h"
#include <algorithm>
#include <cmath>
#include <map>

using namespace rig;

namespace {

constexpr int kNode = 4;

const Match kDialog = OfClass<EditDialogBase>();
EditDialogBase* Dialog() { return dynamic_cast<EditDialogBase*>(Find(kDialog)); }

// The tool bar's row shows one colour: beside its last tool as under its tools.
std::string ToolRowTwoTone() {
    const wxRect bar = OnUi([] { return Frame()->GetToolBarPtr()->GetScreenRect(); });
    const wxRect frame = ScreenRect([](wxWindow* w) { return w == Frame(); });
    const wxImage row = Screen(wxRect(frame.x, bar.y, frame.width, bar.height));
    const wxPoint under(bar.GetRight() - frame.x - 2, 2), beside(bar.GetRight() - frame.x + 20, 2);
    if (beside.x >= row.GetWidth()) return "";
    if (!Differ(row, under, row, beside)) return "";
    return wxString::Format("under the tools %d,%d,%d, beside them %d,%d,%d", row.GetRed(under.x, under.y),
                            row.GetGreen(under.x, under.y), row.GetBlue(under.x, under.y), row.GetRed(beside.x, beside.y),
                            row.GetGreen(beside.x, beside.y), row.GetBlue(beside.x, beside.y))
        .ToStdString();
}

// The relative luminance of a screen colour and the contrast of two, as WCAG has them.
double Luminance(unsigned char r, unsigned char g, unsigned char b) {
    const auto lin = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// How a field's arrows read: their face (the colour most of them shows) against the field's own
// paper, and the arrows' ink (what differs most from the face) against the face.
struct ArrowsLook {
    double faceOnPaper = 0;
    double inkOnFace = 0;
    std::string Describe() const {
        return "face on the field's paper " + std::to_string(faceOnPaper) + ":1, ink on the face " +
               std::to_string(inkOnFace) + ":1";
    }
};
ArrowsLook LookOfArrows(const Match& field) {
    const wxRect arrows = ArrowsScreenRect(field);
    const wxColour paper = OnUi([field] { return Find(field)->GetBackgroundColour(); });
    const wxImage img = Screen(arrows);
    std::map<unsigned long, int> count;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            ++count[(unsigned long)img.GetRed(x, y) << 16 | (unsigned long)img.GetGreen(x, y) << 8 | img.GetBlue(x, y)];
    const unsigned long face =
        std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    const double faceLum = Luminance(face >> 16 & 0xFF, face >> 8 & 0xFF, face & 0xFF);
    ArrowsLook look;
    look.faceOnPaper = Contrast(faceLum, Luminance(paper.Red(), paper.Green(), paper.Blue()));
    for (const auto& [colour, n] : count)
        look.inkOnFace = std::max(look.inkOnFace, Contrast(faceLum, Luminance(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF)));
    return look;
}

class ThemeSwitch : public ThemeScenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":VORN-P04,name=Sub"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
    }
};

TEST_F(ThemeSwitch, ToDarkAndBackKeepsTheShownPage) {
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
    ASSERT_TRUE(WaitUntil([] { return Dialog()->GetNotebook()->GetSelection() == 0; }, 10));
    // The focus in the page, as the user left it.
    Key(WXK_TAB);
    Key(WXK_TAB);
    Picture("light");
    EXPECT_EQ(ToolRowTwoTone(), "") << "as the program started";
    ToDark();
    Picture("dark");
    EXPECT_EQ(ToolRowTwoTone(), "") << "in the dark theme";
    EXPECT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), 0) << "the theme change turned the page";
    LightAgain();
    Picture("light-again");
    EXPECT_EQ(ToolRowTwoTone(), "") << "back in the light theme";
    EXPECT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), 0) << "the theme change turned the page";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10));
}

// The value fields keep the program's light paper in the dark theme: their arrows are drawn in
// shades of it, with an ink that reads on them, in either theme.
TEST_F(ThemeSwitch, TheValueFieldsArrowsReadOnTheFieldInBothThemes) {
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
    const Match field = Inside(kDialog, [](wxWindow* w) {
        auto* f = dynamic_cast<zwxValueField*>(w);
        return f && f->HasArrows() && f->IsEnabled();
    });
    ASSERT_TRUE(WaitUntil([field] { return Find(field) != nullptr; }, 10)) << "no value field with arrows\n" << DescribeWindows();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (dark) ToDark();
        Picture(dark ? "arrows-dark" : "arrows-light");
        const ArrowsLook look = LookOfArrows(field);
        // The arrows sit on the field as part of it, and their ink reads as a graphic must.
        EXPECT_LT(look.faceOnPaper, 1.4) << look.Describe();
        EXPECT_GE(look.inkOnFace, 4.5) << look.Describe();
    }
    LightAgain();
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10));
}

}  // namespace
