// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include "widgets/fonts.h"

TEST(ZwxFontTest, NamedSansFacesAreTheDefaultSansFont) {
    const wxFont sans = ZwxFont(8);
    ASSERT_TRUE(sans.IsOk());
    EXPECT_EQ(sans.GetPointSize(), 8);
    for (const char* face : {"Tahoma", "Arial", "arial"}) {
        SCOPED_TRACE(face);
        const wxFont f = ZwxFont(8, face);
        EXPECT_EQ(f.GetFaceName(), sans.GetFaceName());
        EXPECT_EQ(f.GetPointSize(), 8);
    }
    const wxFont bold = ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold.GetPointSize(), 10);
}

// A label given its font as it is made reads, measures and sizes as one whose font is set after
// it was made, in a panel of another font, bold or not, aligned or not. (An empty one differs:
// GTK measured the late one in the panel's font, this one has its own font's line.)
TEST(ZwxFontTest, ALabelMadeInItsFontIsTheLabelWhoseFontIsSetAfterwards) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "labels");
    auto* panel = new wxPanel(frame);
    panel->SetFont(ZwxFont(13, "Tahoma"));
    struct Case {
        const char* text;
        wxFont font;
        long style;
    } cases[] = {{"Ch1", ZwxFont(9, "Verdana", wxFONTWEIGHT_BOLD), 0},
                 {"Protected Preset: this section is not available!", ZwxFont(10, "Tahoma"), 0},
                 {"In: Stage Left", ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD), wxALIGN_CENTRE_HORIZONTAL},
                 {"Two\nlines", ZwxFont(11), wxALIGN_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* after = new wxStaticText(panel, wxID_ANY, c.text, wxDefaultPosition, wxDefaultSize, c.style);
        after->SetFont(c.font);
        wxStaticText* made = NewLabel(panel, wxID_ANY, c.text, c.font, c.style);
        EXPECT_EQ(made->GetFont(), c.font);
        EXPECT_EQ(made->GetLabel(), after->GetLabel());
        EXPECT_EQ(made->GetBestSize(), after->GetBestSize());
        EXPECT_EQ(made->GetSize(), after->GetSize());
        EXPECT_EQ(made->GetTextExtent(c.text), after->GetTextExtent(c.text));
        EXPECT_EQ(made->GetWindowStyleFlag(), after->GetWindowStyleFlag());
    }
    frame->Destroy();
}
