// Meters and faders of one look share the picture of their scale: what each draws on its paint
// must still be its own look, also after one of another look drew first or its state changed.
#include <cstring>
#include <functional>

#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxmeter.h"

class DrawnFacesTest : public WidgetTest {
protected:
    static constexpr long kFaceMeterStyle = 0x207210;  // as the pages' meters
    static constexpr long kFaceFaderStyle = 0x2005f0;  // as the strips' faders

    // What the window's paint draws, and what its own drawing operation draws.
    template <class W>
    static wxImage Shown(W* w) {
        const wxSize s = w->GetClientSize();
        wxBitmap bmp(s.x, s.y, 24);
        {
            wxMemoryDC dc(bmp);
            w->RenderShown(dc);
        }
        return bmp.ConvertToImage();
    }
    static bool Same(const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3) == 0;
    }
    zwxFader* Fader(int x) {
        auto* f = new zwxFader(panel, wxID_ANY, wxPoint(x, 10), wxSize(60, 300), kFaceFaderStyle, "fader",
                               ZwxArt::FaderThumb(ZwxArt::Thumb::Locked), ZwxArt::FaderThumb(ZwxArt::Thumb::Highlighted),
                               ZwxArt::FaderThumb(ZwxArt::Thumb::Normal));
        f->SetRange(10, -80);
        f->SetValue(-20);
        return f;
    }
};

TEST_F(DrawnFacesTest, AMeterShowsItsOwnLabelsCaptionAndColours) {
    const wxSize size(50, 230);
    auto input = [size](wxWindow* p, wxPoint at, const wxString& caption) -> zwxVumBar* {
        return new zwxInVumBar16(p, wxID_ANY, nullptr, at, size, kFaceMeterStyle, caption);
    };
    struct Case {
        const char* what;
        std::function<zwxVumBar*(wxWindow*, wxPoint)> other;
    };
    const Case cases[] = {
        {"another kind's labels",
         [size](wxWindow* p, wxPoint at) -> zwxVumBar* {
             return new zwxVumReduct16(p, wxID_ANY, nullptr, at, size, kFaceMeterStyle, "dBr");
         }},
        {"another caption", [&](wxWindow* p, wxPoint at) { return input(p, at, "dB"); }},
        {"another background",
         [&](wxWindow* p, wxPoint at) {
             zwxVumBar* m = input(p, at, "dBr");
             m->SetBackgroundColour(*wxBLACK);
             return m;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zwxVumBar* first = input(panel, wxPoint(10, 10), "dBr");
        zwxVumBar* other = c.other(panel, wxPoint(80, 10));
        zwxVumBar* again = input(panel, wxPoint(150, 10), "dBr");
        const wxImage firstShown = Shown(first), otherShown = Shown(other), againShown = Shown(again);
        EXPECT_TRUE(Same(firstShown, againShown)) << "meters of one look show alike";
        EXPECT_FALSE(Same(firstShown, otherShown)) << "a meter of another look shows its own";
        // The shared picture is the meter's own drawing.
        EXPECT_EQ(Pixel(otherShown, 2, size.y / 2), Pixel(Draw(other), 2, size.y / 2));
        for (zwxVumBar* m : {first, other, again}) m->Destroy();
    }
}

TEST_F(DrawnFacesTest, AFaderLockedShowsTheLockedScaleAndUnlockedItsOwnAgain) {
    zwxFader* open = Fader(10);
    zwxFader* locked = Fader(80);
    zwxFader* changing = Fader(150);
    locked->SetLocked(true);
    EXPECT_TRUE(Same(Shown(open), Shown(changing)));
    EXPECT_FALSE(Same(Shown(open), Shown(locked)));
    const zwxcore::FaderLogic& l = changing->Logic();
    const int tickY = l.Position(-80);
    EXPECT_EQ(Pixel(Shown(changing), l.ScaleX() + 1, tickY), panelFore);

    changing->SetLocked(true);
    EXPECT_TRUE(Same(Shown(locked), Shown(changing))) << "locked, it shows the locked look";
    EXPECT_EQ(Pixel(Shown(changing), l.ScaleX() + 1, tickY), wxTheColourDatabase->Find("LIGHT GREY"));

    changing->SetLocked(false);
    changing->SetRange(6, -30);
    changing->SetValue(-20);
    EXPECT_FALSE(Same(Shown(open), Shown(changing))) << "another scale shows";
}
