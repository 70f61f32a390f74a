// SPDX-License-Identifier: MIT
#include "tests/widgets/widget_fixture.h"

#include <cstdlib>
#include <memory>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "widgets/drawn_captions.h"

namespace {

// The smallest rectangle holding every pixel the test counts as ink.
wxRect InkBox(const wxImage& img, const std::function<bool(const wxColour&)>& ink) {
    wxRect box;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (ink(wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)))) box.Union(wxRect(x, y, 1, 1));
    return box;
}

}  // namespace

class DrawnCaptionsTest : public WidgetTest {
protected:
    wxImage Render() {
        const wxSize s = panel->GetClientSize();
        wxBitmap bmp(s.x, s.y, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(wxBrush(panelBack));
            dc.Clear();
            captions().Paint(dc);
        }
        return bmp.ConvertToImage();
    }
    void Lay(wxSizer* sizer) {
        panel->SetSizer(sizer);
        panel->SetSize(400, 60);
        panel->Layout();
    }

    void SetUp() override {
        WidgetTest::SetUp();
        drawn = std::make_unique<DrawnCaptions>(panel);
    }

    std::unique_ptr<DrawnCaptions> drawn;
    DrawnCaptions& captions() { return *drawn; }
    const wxColour red{255, 40, 40}, green{40, 255, 40};
};

// Laid out as the labels they replace, each caption's text drawn in its own cell and colour:
// at the cell's left, or centred in a wider cell; an empty or hidden caption draws nothing.
TEST_F(DrawnCaptionsTest, EachCaptionIsDrawnInItsCellAsALabelWouldBe) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxSizerItem* left = captions().Add(row, "Freq.", red, wxALIGN_CENTRE_VERTICAL | wxLEFT, 10);
    wxSizerItem* centred = captions().Add(row, "Gain", green, wxALIGN_CENTRE_VERTICAL | wxLEFT, 20, 90, true);
    wxSizerItem* empty = captions().Add(row, "", red, wxALIGN_CENTRE_VERTICAL | wxLEFT, 20, 30);
    wxSizerItem* hidden = captions().Add(row, "Time", red, wxALIGN_CENTRE_VERTICAL | wxLEFT, 20);
    Lay(row);

    // The cells take what a label of the same text asks for.
    for (const char* text : {"Freq.", "Time", "Magnitude Range:"}) {
        auto* label = new wxStaticText(panel, wxID_ANY, text);
        EXPECT_EQ(captions().Extent(text), label->GetBestSize()) << text;
        label->Destroy();
    }
    EXPECT_EQ(left->GetRect().GetSize(), captions().Extent("Freq."));
    EXPECT_EQ(centred->GetRect().width, 90);
    EXPECT_EQ(empty->GetRect().width, 30);

    const wxImage shown = Render();
    const wxRect redInk = InkBox(shown, [](const wxColour& c) { return c.Red() > 120 && c.Red() > c.Green() + 60; });
    const wxRect greenInk = InkBox(shown, [](const wxColour& c) { return c.Green() > 120 && c.Green() > c.Red() + 60; });
    // Red ink: "Freq." and "Time" only, each in its cell; none in the empty cell.
    ASSERT_FALSE(redInk.IsEmpty());
    EXPECT_TRUE(wxRect(left->GetRect()).Union(hidden->GetRect()).Contains(redInk));
    EXPECT_LE(redInk.x - left->GetRect().x, 2);
    ASSERT_FALSE(greenInk.IsEmpty());
    const wxRect g = centred->GetRect();
    EXPECT_TRUE(g.Contains(greenInk));
    const int leftRoom = greenInk.x - g.x, rightRoom = g.GetRight() - greenInk.GetRight();
    EXPECT_LE(std::abs(leftRoom - rightRoom), 3) << leftRoom << " " << rightRoom;
    EXPECT_GT(leftRoom, 10);

    hidden->Show(false);
    panel->Layout();
    const wxRect afterHiding =
        InkBox(Render(), [](const wxColour& c) { return c.Red() > 120 && c.Red() > c.Green() + 60; });
    EXPECT_TRUE(wxRect(left->GetRect()).Contains(afterHiding));
    EXPECT_EQ(captions().Captions().size(), 4u);
}

// Captions in a font of their own are measured and drawn in it, and follow the owner's new
// colours when told.
TEST_F(DrawnCaptionsTest, AFontOfTheirOwnAndNewColours) {
    captions().SetFont(wxFontInfo(20).Bold());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxSizerItem* cell = captions().Add(row, "Output Low", red, wxALIGN_CENTRE_VERTICAL | wxLEFT, 10);
    Lay(row);
    const wxSize plain = DrawnCaptions(panel).Extent("Output Low");
    EXPECT_GT(cell->GetRect().width, plain.x * 3 / 2);
    EXPECT_GT(cell->GetRect().height, plain.y * 3 / 2);

    const auto isRed = [](const wxColour& c) { return c.Red() > 120 && c.Red() > c.Green() + 60; };
    const auto isGreen = [](const wxColour& c) { return c.Green() > 120 && c.Green() > c.Red() + 60; };
    const wxRect ink = InkBox(Render(), isRed);
    EXPECT_TRUE(wxRect(cell->GetRect()).Contains(ink));
    EXPECT_GT(ink.width, plain.x * 3 / 2) << "drawn in the caption's font";
    captions().Recolour(green);
    const wxImage after = Render();
    EXPECT_TRUE(InkBox(after, isRed).IsEmpty());
    EXPECT_EQ(InkBox(after, isGreen), ink);
}

// A caption whose text changes draws the new text only, in a cell of the new text's size that
// moves what follows it, as a label's change would once the owner lays out again; the same
// text again leaves the cell as it is.
TEST_F(DrawnCaptionsTest, ANewTextIsDrawnInACellOfItsSize) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxSizerItem* changing = captions().Add(row, "1k00", red, wxALIGN_CENTRE_VERTICAL | wxLEFT, 10);
    wxSizerItem* after = captions().Add(row, "dB", green, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
    Lay(row);
    const auto isRed = [](const wxColour& c) { return c.Red() > 120 && c.Red() > c.Green() + 60; };
    const wxRect before = InkBox(Render(), isRed);
    const int followerBefore = after->GetRect().x;

    captions().SetText(changing, "12k500 wide");
    panel->Layout();
    EXPECT_EQ(changing->GetRect().GetSize(), captions().Extent("12k500 wide"));
    EXPECT_EQ(captions().Captions().front().text, "12k500 wide");
    EXPECT_EQ(after->GetRect().x, changing->GetRect().GetRight() + 1 + 4) << "the next caption moved on";
    EXPECT_GT(after->GetRect().x, followerBefore);
    const wxRect wider = InkBox(Render(), isRed);
    EXPECT_TRUE(wxRect(changing->GetRect()).Contains(wider));
    EXPECT_GT(wider.width, before.width * 2) << "the new text is drawn, not the old one";

    captions().SetText(changing, "");
    panel->Layout();
    EXPECT_TRUE(InkBox(Render(), isRed).IsEmpty());
    EXPECT_EQ(changing->GetRect().height, captions().Extent("").y) << "an empty caption keeps a line's height";
}
