// SPDX-License-Identifier: MIT
// A parent's paint that its children hide ends before it draws; any part left uncovered is drawn.
#include <wx/region.h>

#include "tests/widgets/widget_fixture.h"
#include "widgets/covered_paint.h"

class CoveredPaintTest : public WidgetTest {};

TEST_F(CoveredPaintTest, OnlyARegionWhollyUnderShownChildrenIsHidden) {
    // Two children side by side with a gap of 4 pixels between them, and one hidden.
    auto* left = new wxPanel(panel, wxID_ANY, wxPoint(10, 10), wxSize(100, 50));
    new wxPanel(panel, wxID_ANY, wxPoint(114, 10), wxSize(100, 50));
    auto* hidden = new wxPanel(panel, wxID_ANY, wxPoint(10, 100), wxSize(100, 50));
    hidden->Hide();
    Pump();
    ASSERT_EQ(left->GetRect(), wxRect(10, 10, 100, 50));
    const struct {
        const char* what;
        wxRegion update;
        bool hidden;
    } cases[] = {
        {"inside one child", wxRegion(20, 20, 30, 30), true},
        {"the child's whole rectangle", wxRegion(10, 10, 100, 50), true},
        {"across the gap", wxRegion(100, 20, 30, 10), false},
        {"one pixel past the child", wxRegion(10, 10, 101, 50), false},
        {"under a hidden child", wxRegion(20, 110, 10, 10), false},
        {"nothing to paint", wxRegion(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(UnderChildren(*panel, c.update), c.hidden) << c.what;
    wxRegion both(20, 20, 10, 10);
    both.Union(wxRect(150, 20, 10, 10));
    EXPECT_TRUE(UnderChildren(*panel, both)) << "parts under two children";
    both.Union(wxRect(300, 300, 5, 5));
    EXPECT_FALSE(UnderChildren(*panel, both)) << "one part under none";
}
