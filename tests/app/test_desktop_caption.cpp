// SPDX-License-Identifier: MIT
// A desktop window's caption fits its title once and keeps that fit only while the title and the
// room for it stay: a new title or width shows as a window made with them shows.
#include <cstring>
#include "app/desktop_area.h"
#include "frame_fixture.h"
#include "tests/support/x_screen.h"

using namespace kframe;

namespace {

wxImage Caption(DesktopChild* child) {
    return GrabServerScreen(wxRect(child->GetScreenPosition(),
                                   wxSize(child->GetSize().x, DesktopChild::kCaptionHeight + DesktopChild::kBorder)));
}

bool Same(const wxImage& a, const wxImage& b) {
    return a.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3) == 0;
}

bool Until(const std::function<bool()>& done) {
    const wxLongLong end = wxGetLocalTimeMillis() + 5000;
    while (!done()) {
        if (wxGetLocalTimeMillis() > end) return false;
        wxTheApp->Yield(true);
    }
    return true;
}

}  // namespace

TEST_F(FrameTest, ACaptionFollowsANewTitleAndANewWidth) {
    Build();
    frame->Show();
    DesktopArea* area = frame->GetDesktop();
    const wxString longTitle = "A title far too long for so narrow a window, cut after a smaller font";
    auto* changed = new DesktopChild(area, wxID_ANY, longTitle, wxPoint(10, 10), wxSize(160, 60));
    auto* made = new DesktopChild(area, wxID_ANY, "Short", wxPoint(10, 120), wxSize(160, 60));
    auto* active = new DesktopChild(area, wxID_ANY, "Active", wxPoint(10, 230), wxSize(160, 60));
    active->MakeActive();
    // Measured first with the long title, then shown with the short one.
    wxImage cut;
    ASSERT_TRUE(Until([&] {
        cut = Caption(changed);
        return !Same(cut, Caption(made)) && !Same(cut, wxImage(cut.GetSize(), true));
    })) << "the screen shows no captions";
    changed->SetTitle("Short");
    EXPECT_TRUE(Until([&] { return Same(Caption(changed), Caption(made)); })) << "the new title is fitted afresh";
    EXPECT_FALSE(Same(Caption(changed), cut));

    // Wider: the long title takes a larger font than it had.
    changed->SetTitle(longTitle);
    made->SetTitle(longTitle);
    EXPECT_TRUE(Until([&] { return Same(Caption(changed), Caption(made)); }));
    changed->SetContentSize(wxSize(520, 60));
    made->SetContentSize(wxSize(520, 60));
    EXPECT_TRUE(Until([&] { return Same(Caption(changed), Caption(made)); })) << "the wider room is fitted afresh";
}
