// SPDX-License-Identifier: MIT
// The desktop's background: the user's picture placed on the desktop colour, the vendor's
// built-in picture tiled, and what a missing picture file or another vendor shows.
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>
#include "app/desktop_art.h"
#include "frame_fixture.h"
#include "model/files/vendors.h"
#include "tests/model/files/scratchdir.h"

using namespace kframe;

namespace {

// The two colours share their blue value of 30 but differ in red and green, so an exact comparison
// of one pixel is enough to tell picture from desktop.
const wxColour kDesk(10, 20, 30);
const wxColour kRed(220, 30, 30);

// The image has no alpha channel, so the desktop colour cannot show through it and each of its
// pixels must come back as exactly this colour.
wxImage Solid(int w, int h, const wxColour& c) {
    wxImage img(w, h);
    img.SetRGB(wxRect(0, 0, w, h), c.Red(), c.Green(), c.Blue());
    return img;
}

wxImage Painted(DesktopArea* area, const wxSize& size) {
    wxBitmap bmp(size);
    {
        // The inner block ends the DC's life before the bitmap is converted: a bitmap should not
        // be read while it is still selected into a memory DC.
        wxMemoryDC dc(bmp);
        area->PaintBackground(dc, size);
    }
    return bmp.ConvertToImage();
}

wxColour At(const wxImage& img, int x, int y) { return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)); }

// Keeps a picture for people to look at; no expectation depends on it. The folder is created with
// its parents if needed, and the PNG handler, which wxImage then owns, is added once.
void Save(const wxImage& img, const char* name) {
    const wxString outDir = wxString(ZENDAL_BINARY_DIR) + "/test-output";
    wxFileName::Mkdir(outDir, 0755, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    img.SaveFile(outDir + "/" + name, wxBITMAP_TYPE_PNG);
}

class BackgroundTest : public FrameTest {
protected:
    // Call it after Build(), since it reaches through the frame. The known colour replaces the one
    // from the settings, so tests can compare against kDesk.
    DesktopArea* Desk() {
        DesktopArea* area = frame->GetDesktop();
        area->SetDesktopColour(kDesk);
        return area;
    }
};

TEST_F(BackgroundTest, UserPicturePlacedOnTheDesktopColour) {
    Build();
    DesktopArea* area = Desk();
    const wxSize size(400, 300);
    // Each pair of points straddles one edge of the placed picture. For 100 x 50 in 400 x 300 the
    // corner is at ((400-100)/2, (300-50)/2) = (150,125), so (149,124) is just outside. A height
    // of 500 would centre at -100 and is held at 0 instead. The 600 x 100 picture fills rows 0 to
    // 99, so row 100 is desktop.
    const struct { const char* what; int w, h; wxPoint inside, outside; } rows[] = {
        {"narrower: centred", 100, 50, wxPoint(150, 125), wxPoint(149, 124)},
        {"taller but narrower: at the top", 100, 500, wxPoint(150, 0), wxPoint(149, 0)},
        {"wider: from the top left, cut", 600, 100, wxPoint(0, 0), wxPoint(0, 100)},
    };
    for (const auto& r : rows) {
        area->SetUserPicture(Solid(r.w, r.h, kRed));
        const wxImage img = Painted(area, size);
        EXPECT_EQ(At(img, r.inside.x, r.inside.y), kRed) << r.what;
        EXPECT_EQ(At(img, r.outside.x, r.outside.y), kDesk) << r.what;
        // The last column tells the cut picture from the centred ones: 600 pixels reach past x
        // 399, while a picture 100 wide ends at 150+99 = 249.
        EXPECT_EQ(At(img, 399, 50), r.w >= 400 ? kRed : kDesk) << r.what;
    }
}

TEST_F(BackgroundTest, BuiltInPicturesTileOverTheColour) {
    Build();
    DesktopArea* area = Desk();
    for (auto which : {zbg::BuiltinPicture::A, zbg::BuiltinPicture::B}) {
        const wxBitmap pic = DesktopArt::Picture(which);
        ASSERT_TRUE(pic.IsOk());
        EXPECT_EQ(pic.GetSize(), wxSize(450, 200));
        EXPECT_TRUE(pic.ConvertToImage().HasAlpha());
        area->SetTiledPicture(pic);
        // The area must hold the first tile and its diagonal neighbour whole: 2 x 450 = 900 and 2
        // x 200 = 400 both fit, so the offset lookups below stay inside the image.
        const wxImage img = Painted(area, wxSize(1000, 500));
        int drawn = 0, repeated = 0;
        for (int y = 0; y < 200; y += 3)
            for (int x = 0; x < 450; x += 3) {
                if (At(img, x, y) != kDesk) ++drawn;
                if (At(img, x, y) == At(img, x + 450, y + 200)) ++repeated;
            }
        EXPECT_GT(drawn, 200) << "the picture shows";
        // Steps of 3 give x 0 to 447, which is 150 columns, and y 0 to 198, which is 67 rows; each
        // of these samples has to match.
        EXPECT_EQ(repeated, 150 * 67) << "the next tile repeats it";
        EXPECT_EQ(At(img, 449, 199), kDesk) << "transparent corners show the colour";
        Save(img, which == zbg::BuiltinPicture::A ? "desktop_picture_a.png" : "desktop_picture_b.png");
    }
    EXPECT_FALSE(DesktopArt::Picture(zbg::BuiltinPicture::None).IsOk());
}

TEST_F(BackgroundTest, LoadBackgroundFollowsTheSettingsAndTheVendor) {
    wxImage::AddHandler(new wxPNGHandler);
    const std::string picture = scratch + "/stage.png";
    ASSERT_TRUE(Solid(120, 80, kRed).SaveFile(picture, wxBITMAP_TYPE_PNG));
    // The settings are filled in before Build(), because the test calls no LoadBackground() of its
    // own until later and expects the picture to be there at once.
    settings.colours[1].background = kDesk;
    settings.desktopPicture = 1;
    settings.desktopPicturePath = picture;
    Build();
    DesktopArea* area = frame->GetDesktop();
    EXPECT_TRUE(area->HasUserPicture());
    wxImage img = Painted(area, wxSize(320, 280));
    EXPECT_EQ(At(img, 160, 140), kRed);
    // The 120 x 80 picture in 320 x 280 starts at (100,100), so x 99 is the last desktop column to
    // its left.
    EXPECT_EQ(At(img, 99, 100), kDesk);
    Save(Painted(area, wxSize(900, 600)), "desktop_user_picture.png");

    // A missing file: said in the log, and the built-in picture of the vendor instead.
    const_cast<FrameState&>(frame->State()).vendorId = BuiltInVendorId();
    settings.desktopPicturePath = scratch + "/gone.png";
    {
        LogCapture log;
        frame->LoadBackground();
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], "Couldn't load image from '" + scratch + "/gone.png'.");
    }
    EXPECT_FALSE(area->HasUserPicture());
    EXPECT_TRUE(area->GetTiledPicture().IsOk());

    // Another vendor without a user picture: the colour alone, nothing left from before.
    settings.desktopPicture = 0;
    // The id is searched for, not fixed, so the case still holds when further vendors get a
    // built-in picture.
    int other = 1;
    while (zbg::BuiltinPictureFor(other) != zbg::BuiltinPicture::None) ++other;
    const_cast<FrameState&>(frame->State()).vendorId = other;
    frame->LoadBackground();
    EXPECT_FALSE(area->HasUserPicture());
    EXPECT_FALSE(area->GetTiledPicture().IsOk());
    img = Painted(area, wxSize(300, 200));
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(150, 100), wxPoint(299, 199)}) EXPECT_EQ(At(img, p.x, p.y), kDesk);
}

}  // namespace
