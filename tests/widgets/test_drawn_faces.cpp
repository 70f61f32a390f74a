// SPDX-License-Identifier: MIT
// Meters and faders of one look share the picture of their scale: what each draws on its paint
// must still be its own look, also after one of another look drew first or its state changed.
#include <cstdlib>
#include <cstring>
#include <functional>

#include <wx/dcclient.h>
#include <wx/renderer.h>

#include "tests/support/x_screen.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/art.h"
#include "widgets/drawn_faces.h"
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

// A check box drawn from the copy made once per look shows what the theme draws, in each state;
// a look change draws it afresh.
class DrawnCheckBoxTest : public WidgetTest {
protected:
    // Paints the theme's check box in its cell, counting each time the theme itself is asked.
    struct Cell : wxWindow {
        int flags = 0;
        int themeDraws = 0, paints = 0;
        bool direct = false;  // the theme asked at every paint, as before the copy
        Cell(wxWindow* parent, const wxPoint& at, const wxSize& size) : wxWindow(parent, wxID_ANY, at, size) {
            SetBackgroundStyle(wxBG_STYLE_PAINT);
            Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
                wxPaintDC dc(this);
                dc.SetBackground(GetParent()->GetBackgroundColour());
                dc.Clear();
                if (direct) {
                    const wxSize check = wxRendererNative::Get().GetCheckBoxSize(this);
                    const wxSize room = GetClientSize();
                    wxRendererNative::Get().DrawCheckBox(
                        this, dc, wxRect(wxPoint((room.x - check.x) / 2, (room.y - check.y) / 2), check), flags);
                } else {
                    zwxfaces::PaintCheckBox(*this, dc, wxRect(GetClientSize()), GetParent()->GetBackgroundColour(), flags);
                }
                ++paints;
            });
        }
        // The theme asked again: a key the copy has not seen, drawn through PaintPart.
        void PaintCounted() {
            wxClientDC dc(this);
            zwxfaces::PaintPart(*this, dc, wxString::Format("counted %d", flags), wxRect(GetClientSize()), *wxWHITE,
                                [this](wxDC& face, const wxRect& r) {
                                    ++themeDraws;
                                    wxRendererNative::Get().DrawCheckBox(this, face, r, flags);
                                });
        }
    };
    bool PaintedAgain(Cell* cell) {
        const int before = cell->paints;
        cell->Refresh();
        return PumpUntil([&] { return cell->paints > before; });
    }
};

// The copy is a bitmap: where the theme's drawing blends its edges, the bitmap's blending rounds
// a colour one step otherwise than the X server's does.
constexpr int kBlendSlack = 1;
bool SameBut(const wxImage& a, const wxImage& b, int slack) {
    if (!a.IsOk() || a.GetSize() != b.GetSize()) return false;
    for (int i = 0; i < 3 * a.GetWidth() * a.GetHeight(); ++i)
        if (std::abs(int(a.GetData()[i]) - int(b.GetData()[i])) > slack) return false;
    return true;
}

TEST_F(DrawnCheckBoxTest, TheCopyShowsWhatTheThemeDrawsInEachState) {
    struct Case {
        const char* what;
        int flags;
    };
    const Case cases[] = {{"checked", wxCONTROL_CHECKED},
                          {"not checked", 0},
                          {"disabled", wxCONTROL_CHECKED | wxCONTROL_DISABLED},
                          {"disabled, not checked", wxCONTROL_DISABLED}};
    const wxSize size(16, 20);  // a native check box's, without a label
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* theme = new Cell(panel, wxPoint(20, 20), size);
        auto* copy = new Cell(panel, wxPoint(120, 20), size);
        theme->direct = true;
        theme->flags = copy->flags = c.flags;
        Pump();
        // Twice: the first paint makes the copy, the second shows it.
        for (int paint = 0; paint < 2; ++paint) {
            ASSERT_TRUE(PaintedAgain(theme));
            ASSERT_TRUE(PaintedAgain(copy));
            EXPECT_TRUE(PumpUntil([&] {
                return SameBut(GrabServerScreen(wxRect(theme->GetScreenPosition(), size)),
                               GrabServerScreen(wxRect(copy->GetScreenPosition(), size)), kBlendSlack);
            })) << "paint " << paint << " shows otherwise than the theme draws";
        }
        theme->Destroy();
        copy->Destroy();
    }
}

TEST_F(DrawnCheckBoxTest, TheThemeDrawsEachStateOnceUntilTheLookChanges) {
    auto* cell = new Cell(panel, wxPoint(120, 20), wxSize(24, 24));
    Pump();
    for (int flags : {0, int(wxCONTROL_CHECKED), 0, int(wxCONTROL_CHECKED)}) {
        cell->flags = flags;
        cell->PaintCounted();
    }
    EXPECT_EQ(cell->themeDraws, 2) << "each state drawn by the theme once";
    // As wx tells every window, from its top-level window down.
    wxSysColourChangedEvent changed;
    changed.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(changed);
    cell->PaintCounted();
    EXPECT_EQ(cell->themeDraws, 3) << "the look changed: drawn afresh";
    cell->PaintCounted();
    EXPECT_EQ(cell->themeDraws, 3);
}
