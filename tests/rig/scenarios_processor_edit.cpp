// SPDX-License-Identifier: MIT
// The processor edit dialog as a user meets it: Edit on a TQ530's frame, every tab clicked, a
// level typed into an output strip and held by the device.
#include <algorithm>
#include <chrono>
#include <utility>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "panels/ase_panels.h"
#include "panels/output_strips.h"
#include "panels/row_table.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "tests/rig/rig.h"
#include "tests/support/contrast.h"
#include "widgets/zwxcheckbox.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxmeter.h"
#include "widgets/zwxvaluefield.h"

using namespace rig;

namespace {

constexpr int kUnit = 6;

Match IsEditDialog() {
    return [](wxWindow* w) { return dynamic_cast<ProcessorEditDialog*>(w) != nullptr; };
}

ProcessorEditDialog* EditDialog() { return dynamic_cast<ProcessorEditDialog*>(Find(IsEditDialog())); }

// The strip of output `output` (from 0) on the dialog's "Out" page.
Match Strip(int output) {
    return [output](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqLimiterPage*>(d->GetPage(tqcore::EditPage::Out)) : nullptr;
        return page && output < page->Outputs() && w == page->GetStrip(output);
    };
}

class ProcessorEdit : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        const int edit = tqcore::TraitsOf(FrameKind::Tq53)->editId;
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(edit))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
        Picture("edit");
    }
    void ClickTab(const wxString& title) {
        rig::ClickTab([] { return EditDialog()->GetNotebook(); }, title);
    }
};

TEST_F(ProcessorEdit, EveryTabTakesAClickAndATypedLevelReachesTheUnit) {
    ASSERT_EQ(TabTitles([] { return EditDialog()->GetNotebook(); }).size(), 18u);
    ASSERT_NO_FATAL_FAILURE(ClickEveryTab([] { return EditDialog()->GetNotebook(); }));

    // "-3" typed into output 2's level field, as the user types it.
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out"));
    const Match field = Inside(Strip(1), ById(10096));
    ASSERT_TRUE(Click(field)) << DescribeWindows();
    ASSERT_TRUE(TakesFocus(field)) << "the field took no focus";
    Key('A', wxMOD_CONTROL);
    Type("-3");
    Key(WXK_RETURN);
    long held = -1;
    EXPECT_TRUE(WaitUntil([&] { return (held = sim->Get(kUnit, 0x1200, 0)) == 135; }, 10)) << held;
    EXPECT_EQ(OnUi([field] { return static_cast<wxTextCtrl*>(Find(field))->GetValue(); }), "-3.0 dB");
    Picture("typed-level");
}

// The outputs' Limit boxes, one turned off by a click, in the dark theme, where GTK's box is as
// dark as the page's blue: each still stands out from the page around it, as in the light theme.
TEST_F(ProcessorEdit, TheLimitBoxesReadInTheDarkTheme) {
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out"));
    auto limit = [](int output) { return Inside(Strip(output), OfClass<zwxCheckBox>()); };
    ASSERT_TRUE(Shown(limit(0)) && Shown(limit(1))) << DescribeWindows();
    auto on = [&](int output) { return static_cast<zwxCheckBox*>(Find(limit(output)))->GetValue(); };  // main thread
    ASSERT_TRUE(OnUi([&] { return on(0) && on(1); })) << "the simulated unit's limiters are on";
    ASSERT_TRUE(Click(limit(0)));
    ASSERT_TRUE(WaitUntil([&] { return !on(0); }, 10)) << "the click left the limiter on";
    MoveTo(wxPoint(5, 5));  // over none of them
    auto box = [&](int output) {
        return OnUi([&] {
            auto* b = static_cast<zwxCheckBox*>(Find(limit(output)));
            return std::make_pair(wxRect(b->ClientToScreen(b->BoxRect().GetPosition()), b->BoxRect().GetSize()),
                                  b->GetParent()->GetBackgroundColour());
        });
    };
    // Both boxes, the one turned off and the one still checked.
    auto weakest = [&] { return WeakestContrast([&] { return std::vector{box(0), box(1)}; }); };
    // What the middle of the box turned off shows: the theme's face, white in the light theme.
    auto middle = [&] {
        const wxImage shown = Screen(box(0).first);
        const wxPoint m(shown.GetWidth() / 2, shown.GetHeight() / 2);
        return wxColour(shown.GetRed(m.x, m.y), shown.GetGreen(m.x, m.y), shown.GetBlue(m.x, m.y));
    };
    EXPECT_GE(weakest(), kControlContrast) << "in the light theme";
    Picture("limit-off-light");
    const wxColour light = middle();
    const Theme was = SwitchTheme({"Adwaita", true});
    // Measured once the dark face has come: the light one read already.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPlaced);
    while (middle() == light && std::chrono::steady_clock::now() < end) {}
    EXPECT_NE(middle(), light) << "the box shows the light theme's face still";
    EXPECT_GE(weakest(), kControlContrast) << "in the dark theme";
    Picture("limit-off-dark");
    SwitchTheme(was);
}

// The strips' value fields draw themselves until used: a click makes the native field under the
// pointer, typing and Tab commit, Shift+Tab comes back into the field, and its arrow key steps.
TEST_F(ProcessorEdit, DrawnFieldsTakeTypingTabAndTheArrowKeys) {
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out"));
    const Match level = Inside(Strip(2), ById(10096));
    const auto native = [level] { return dynamic_cast<wxTextCtrl*>(Find(level)) != nullptr; };
    ASSERT_TRUE(WaitUntil([level] { return Find(level) != nullptr; }, 5)) << DescribeWindows();
    ASSERT_FALSE(OnUi(native)) << "the field is drawn until used";
    ASSERT_TRUE(Click(level));
    ASSERT_TRUE(TakesFocus(level)) << "the field took no focus";
    EXPECT_TRUE(OnUi(native));
    Key('A', wxMOD_CONTROL);
    Type("-6");
    Key(WXK_TAB);
    long held = -1;
    EXPECT_TRUE(WaitUntil([&] { return (held = sim->Get(kUnit, 0x1300, 0)) == 120; }, 10)) << held;
    ASSERT_TRUE(WaitUntil([level] { return wxWindow::FindFocus() != Find(level); }, 5)) << "Tab left the focus there";
    EXPECT_TRUE(WaitUntil([&] { return !native(); }, 5)) << "the native field stayed after the focus left";
    Picture("drawn-field-tabbed");

    Key(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(TakesFocus(level)) << "Shift+Tab did not come back";
    EXPECT_EQ(OnUi([level] { return static_cast<wxTextCtrl*>(Find(level))->GetValue(); }), "-6.0 dB");
    Key(WXK_UP);
    EXPECT_TRUE(WaitUntil([&] { return (held = sim->Get(kUnit, 0x1300, 0)) == 121; }, 10)) << held;
    EXPECT_TRUE(WaitUntil([level] { return static_cast<wxTextCtrl*>(Find(level))->GetValue() == "-5.8 dB"; }, 5))
        << OnUi([level] { return static_cast<wxTextCtrl*>(Find(level))->GetValue(); });
    Picture("drawn-field-stepped");
}

// Shift+Tab from a strip's field walks back onto its fader: the fader shows the focus (the
// theme's ring along its edge) before an arrow key moves it, and the ring goes with the focus.
TEST_F(ProcessorEdit, AFaderReachedByShiftTabShowsTheFocusItsArrowKeyMoves) {
    ASSERT_NO_FATAL_FAILURE(ClickTab("Out"));
    const Match level = Inside(Strip(2), ById(10096));
    const Match fader = [](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqLimiterPage*>(d->GetPage(tqcore::EditPage::Out)) : nullptr;
        return page && page->Outputs() > 2 && w == page->GetStrip(2)->Fader();
    };
    ASSERT_TRUE(WaitUntil([level] { return Find(level) != nullptr; }, 5)) << DescribeWindows();
    const wxRect at = ScreenRect(fader);
    ASSERT_FALSE(at.IsEmpty());
    // The fader's left edge, away from its thumb and track: where the ring runs.
    const wxRect edge(at.x, at.y, 6, at.height);
    const wxImage without = Screen(edge);
    const auto marked = [&] {
        const wxImage now = Screen(edge);
        for (int y = 0; y < edge.height; ++y)
            for (int x = 0; x < edge.width; ++x)
                if (Differ(now, wxPoint(x, y), without, wxPoint(x, y))) return true;
        return false;
    };
    // Screen() waits for the program itself: asked from here, not from the program's thread.
    const auto becomes = [&](bool want) {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             std::chrono::steady_clock::now() < end;)
            if (marked() == want) return true;
        return false;
    };
    ASSERT_FALSE(marked());
    ASSERT_TRUE(Click(level));
    ASSERT_TRUE(WaitUntil([level] { return wxWindow::FindFocus() == Find(level); }, 5)) << "the field took no focus";
    // Each press waits for its own step: a key is handled some turns of the loop after it is sent.
    // A drawn field's native field is the field.
    const auto focused = [] {
        wxWindow* f = wxWindow::FindFocus();
        return f && dynamic_cast<zwxValueField*>(f->GetParent()) ? f->GetParent() : f;
    };
    for (int presses = 0; presses < 8 && !OnUi([fader] { return wxWindow::FindFocus() == Find(fader); }); ++presses) {
        wxWindow* const from = OnUi(focused);
        Key(WXK_TAB, wxMOD_SHIFT);
        ASSERT_TRUE(WaitUntil([&] { return focused() && focused() != from; }, kPlaced)) << "Shift+Tab left the focus";
        EXPECT_FALSE(OnUi([&] { return dynamic_cast<zwxVumBar*>(focused()) != nullptr; })) << "a meter took the focus";
    }
    ASSERT_TRUE(OnUi([fader] { return wxWindow::FindFocus() == Find(fader); })) << "Shift+Tab never reached the fader";
    EXPECT_TRUE(becomes(true)) << "the fader has the focus and shows none";
    Picture("fader-focused");
    const float before = OnUi([fader] { return static_cast<zwxFader*>(Find(fader))->GetValue(); });
    Key(WXK_UP);
    EXPECT_TRUE(WaitUntil([&] { return static_cast<zwxFader*>(Find(fader))->GetValue() > before; }, 5))
        << "the arrow key did not move the fader";
    // The key moved the value, and only that: GTK took a passed-on arrow as a move of the focus.
    EXPECT_TRUE(OnUi([fader] { return wxWindow::FindFocus() == Find(fader); })) << "the arrow key moved the focus";
    Key(WXK_TAB);
    ASSERT_TRUE(WaitUntil([fader] { return wxWindow::FindFocus() != Find(fader); }, 5));
    EXPECT_TRUE(becomes(false)) << "the ring stayed after the focus left";
}

// The SPLM page's program list: a wheel notch moves it by rows, not by a few pixels; a click on
// a row's hour arrows leaves the focus in the hour field, so Enter then keeps the row enabled.
TEST_F(ProcessorEdit, SplmListScrollsByRowsAndItsArrowsTakeTheFocus) {
    ASSERT_NO_FATAL_FAILURE(ClickTab("SPLM"));
    const Match entries = Inside(IsEditDialog(), ById(ScenePanel::ID_ENTRIES));
    ASSERT_TRUE(WaitUntil([entries] { return Find(entries) != nullptr; }, 10)) << DescribeWindows();
    const Match firstRow = Inside(entries, OfClass<SingleScenePanel>());
    const int rowHeight = ScreenRect(firstRow).height;
    ASSERT_GT(rowHeight, 0);
    // How far the list is scrolled, in pixels; main thread only.
    const auto top = [entries] {
        auto* list = static_cast<wxScrolledWindow*>(Find(entries));
        int x = 0, y = 0, ux = 0, uy = 0;
        list->GetViewStart(&x, &y);
        list->GetScrollPixelsPerUnit(&ux, &uy);
        return y * uy;
    };
    ASSERT_EQ(OnUi(top), 0);
    Wheel(CentreOf(entries), 1);
    EXPECT_TRUE(WaitUntil([&] { return top() >= rowHeight; }, 5)) << "one notch moved the list " << OnUi(top) << " px";
    Picture("splm-wheeled");
    Wheel(CentreOf(entries), -1);
    EXPECT_TRUE(WaitUntil([&] { return top() == 0; }, 5)) << OnUi(top);

    const Match enable = Inside(firstRow, ById(SingleScenePanel::ID_ENABLE));
    const Match hour = Inside(firstRow, ById(SingleScenePanel::ID_HOUR));
    const bool enabled = OnUi([enable] { return static_cast<wxCheckBox*>(Find(enable))->GetValue(); });
    ASSERT_TRUE(Click(enable));
    ASSERT_TRUE(WaitUntil([&] { return static_cast<wxCheckBox*>(Find(enable))->GetValue() != enabled; }, 5));
    const wxRect arrows = ArrowsScreenRect(Inside(firstRow, ByArrowsId(SingleScenePanel::ID_HOUR_SPIN)));
    ASSERT_FALSE(arrows.IsEmpty());
    Click(wxPoint(arrows.x + arrows.width / 2, arrows.y + arrows.height / 4));
    EXPECT_TRUE(TakesFocus(hour))
        << "the focus stayed on the Enable box";
    Key(WXK_RETURN);
    Key(WXK_SHIFT);   // handled only once GTK has handled Enter
    EXPECT_NE(OnUi([enable] { return static_cast<wxCheckBox*>(Find(enable))->GetValue(); }), enabled)
        << "Enter changed the Enable box";
    Picture("splm-arrow-clicked");
}

// Past the first, the rows are drawn by their table: a click on a drawn row's day list moves
// the table's editor there and opens its list there and then, the keys choose in it; a click on
// a drawn enable box moves it on and switches the box.
TEST_F(ProcessorEdit, SplmDrawnRowsTakeClicksAsTheirControls) {
    ASSERT_NO_FATAL_FAILURE(ClickTab("SPLM"));
    const Match entries = Inside(IsEditDialog(), ById(ScenePanel::ID_ENTRIES));
    ASSERT_TRUE(WaitUntil([entries] { return Find(entries) != nullptr; }, 10)) << DescribeWindows();
    const Match table = Inside(entries, OfClass<RowTable>());
    const Match editor = Inside(table, OfClass<SingleScenePanel>());
    // The row the table's editor shows; main thread only.
    const auto edited = [table] { return static_cast<RowTable*>(Find(table))->EditedRow(); };
    ASSERT_EQ(OnUi(edited), 0);
    // Where the editor has a control, a drawn row draws it.
    const auto at = [&](int i, int id) {
        const wxRect cell = ScreenRect(Inside(editor, ById(id)));
        const wxRect r = OnUi([table, i] {
            auto* t = static_cast<RowTable*>(Find(table));
            wxRect rect = t->RowRect(i);
            rect.SetPosition(t->ClientToScreen(rect.GetPosition()));
            return rect;
        });
        return wxPoint(cell.x + cell.width / 2, r.y + r.height / 2);
    };

    const Match days = Inside(editor, ById(SingleScenePanel::ID_DAY));
    Click(at(1, SingleScenePanel::ID_DAY));
    ASSERT_TRUE(WaitUntil([&] {
        auto* l = dynamic_cast<wxOwnerDrawnComboBox*>(Find(days));
        return edited() == 1 && l && l->IsPopupShown();
    }, 5)) << "the list did not open";
    const int day = OnUi([days] { return static_cast<wxOwnerDrawnComboBox*>(Find(days))->GetSelection(); });
    Picture("splm-drawn-list-opened");
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    EXPECT_TRUE(WaitUntil([days, day] {
        auto* l = static_cast<wxOwnerDrawnComboBox*>(Find(days));
        return !l->IsPopupShown() && l->GetSelection() == day + 1;
    }, 5)) << OnUi([days] { return static_cast<wxOwnerDrawnComboBox*>(Find(days))->GetSelection(); });

    const Match enable = Inside(editor, ById(SingleScenePanel::ID_ENABLE));
    Click(at(2, SingleScenePanel::ID_ENABLE));
    EXPECT_TRUE(WaitUntil([&] {
        auto* box = dynamic_cast<wxCheckBox*>(Find(enable));
        return edited() == 2 && box && box->GetValue();
    }, 5)) << "the drawn enable box did not switch";
    Picture("splm-drawn-enabled");
}

}  // namespace
