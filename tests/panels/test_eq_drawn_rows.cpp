// SPDX-License-Identifier: MIT
// A panel's band rows are one table that draws them, with one editor of real controls over the
// row the user works in: a click, Tab or the plot on a drawn row does what it would on the
// editor's.
#include "tests/panels/eq_fixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/sizer.h>
#include <wx/image.h>
#include "app/settle_styles.h"
#include "app/zendalapp.h"
#include "panels/dyneq_panels.h"
#include "model/labels.h"
#include "panels/rowlook.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/access_object.h"
#include "tests/support/x_screen.h"
#include "widgets/access.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxcheckbox.h"
#include "widgets/zwxmeter.h"

namespace {

using Lines = std::vector<std::string>;

int WindowsIn(const wxWindow* w) {
    int n = 1;
    for (const wxWindow* c : w->GetChildren()) n += WindowsIn(c);
    return n;
}

// A press of the left button at `at` in `w` and its release, both sent to `w` as wx
// sends them to the window pressed.
void PressAt(wxWindow* w, wxPoint at) {
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.m_leftDown = type == wxEVT_LEFT_DOWN;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
}

// The focus in control `id` of `row`, or in the native field a value field makes in itself.
bool FocusIn(wxWindow* row, int id) {
    const wxWindow* focus = wxWindow::FindFocus();
    const wxWindow* control = row->FindWindow(id);
    // An open list has the keys in its popup.
    if (auto* list = dynamic_cast<const wxComboCtrl*>(control); list && list->IsPopupShown())
        return focus == const_cast<wxComboCtrl*>(list)->GetPopupControl()->GetControl();
    return focus && control && (focus == control || focus->GetParent() == control);
}

// Pixels of two pictures of one size that differ past GTK's anti-aliasing.
int FarPixels(const wxImage& one, const wxImage& other) {
    int far = 0;
    const unsigned char* a = one.GetData();
    const unsigned char* b = other.GetData();
    for (int i = 0; i < one.GetWidth() * one.GetHeight(); ++i)
        if (std::abs(a[3 * i] - b[3 * i]) + std::abs(a[3 * i + 1] - b[3 * i + 1]) + std::abs(a[3 * i + 2] - b[3 * i + 2]) >
            96)
            ++far;
    return far;
}

class EqDrawnRowTest : public EqPanelTest {
protected:
    void SetUp() override {
        EqPanelTest::SetUp();
        // As the program shows its pages: every control in its final look at once.
        ZendalApp::KeepFontsStill();
        SettleStyles(frame);
    }
    CStaticEq& Eq() { return Sat().outputs[0].staticEq; }

    StaticEqPanel* Shown(int32_t access = 9) {
        auto* p = new StaticEqPanel(frame, wxID_ANY, &Eq(), vsat.get(), access);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(p);
        frame->SetSizer(sizer);
        frame->Layout();
        HideOtherTopWindows(frame);
        frame->Raise();
        EXPECT_TRUE(PumpUntilPainted({p}));
        return p;
    }
    // Where control `id` of the editor sits in its row; drawn rows draw it at the same place.
    // Of a control, or of a field's arrows by their id.
    static wxPoint CentreOf(wxWindow* editor, int id, double down = 0.5) {
        const zwxValueField* arrows = ArrowsField(editor, id);
        const wxRect r = arrows ? rowlook::ArrowsRect(arrows) : editor->FindWindow(id)->GetRect();
        return wxPoint(r.x + r.width / 2, r.y + int(r.height * down));
    }
    // ... in row `row` of the table.
    static wxPoint CentreIn(RowTable* table, int row, int id, double down = 0.5) {
        return table->RowRect(row).GetPosition() + CentreOf(table->Editor(), id, down);
    }
    // The window as the screen shows it, painted after what came before (a change only asks for
    // a paint: two grabs alike before it comes show the old picture), once the theme's fades
    // have ended.
    static wxImage Picture(wxWindow* w, const wxRect& part = wxRect()) {
        EXPECT_TRUE(PumpUntilPainted({w}));
        const wxRect r = part.IsEmpty() ? wxRect(w->GetScreenPosition(), w->GetSize())
                                        : wxRect(w->ClientToScreen(part.GetPosition()), part.GetSize());
        wxImage last = GrabServerScreen(r);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            Pump();
            wxMilliSleep(20);
            wxImage now = GrabServerScreen(r);
            if (now.GetSize() == last.GetSize() &&
                memcmp(now.GetData(), last.GetData(), size_t(now.GetWidth() * now.GetHeight() * 3)) == 0)
                return now;
            last = now;
        }
        return last;
    }
};

TEST_F(EqDrawnRowTest, TheRowsAreOneTableWithOneEditorMovedToTheRowAskedFor) {
    for (int i : {0, 2}) {
        Eq().bands[i].type.value = 0;
        Eq().bands[i].gain.value = 70;
    }
    StaticEqPanel* p = Shown();
    RowTable* table = p->Table();
    ASSERT_EQ(table->EditedRow(), 0);
    const int made = WindowsIn(p->Editor());
    EXPECT_GE(made, 8) << "the row (which draws its label), four fields with their arrows, the list, the box and the button";
    EXPECT_EQ(WindowsIn(table), 1 + made) << "one editor for the table's rows";
    for (int i = 1; i < StaticEqPanel::kRows; ++i) EXPECT_EQ(table->RowRect(i).GetSize(), p->Editor()->GetSize()) << i;
    // Asked for, the editor moves to the row with its band's values.
    const wxString first = Text(p->Editor(), kParEqGain);
    ParEqPanel* third = p->Row(2);
    EXPECT_EQ(third, p->Editor());
    EXPECT_EQ(table->EditedRow(), 2);
    EXPECT_EQ(third->GetRect(), table->RowRect(2));
    EXPECT_EQ(third->LabelText(), "EQ 3");
    EXPECT_EQ(Text(third, kParEqGain), first);
    EXPECT_EQ(WindowsIn(table), 1 + made);
}

// Each value field of the editor shows a write of its own band parameter on its way; a drawn row
// draws the field so, and the editor moved there keeps the look.
TEST_F(EqDrawnRowTest, ARowsFieldsShowTheirWritesOnTheirWayEditedOrDrawn) {
    StaticEqPanel* p = Shown();
    const std::vector<int> ids{kParEqFreq, kParEqGain, kParEqBand, kParEqSlope};
    const struct {
        CBaseData CParEq::*param;
        int control;
    } cases[] = {{&CParEq::frequency, kParEqFreq},
                 {&CParEq::gain, kParEqGain},
                 {&CParEq::bandwidth, kParEqBand},
                 {&CParEq::slope, kParEqSlope}};
    for (const auto& c : cases)
        EXPECT_EQ(UnconfirmedWhileWritten(p->Editor(), *vsat, Eq().bands[0].*c.param, ids), std::vector<int>{c.control})
            << c.control;

    RowTable* table = p->Table();
    const wxRect second = table->RowRect(1);
    const wxImage clear = Picture(table, second);
    const CBaseData& gain = Eq().bands[1].gain;
    vsat->BeginRegisterWrite(gain.vscp.page >> 8, gain.vscp.page & 0xFF, gain.vscp.reg);
    p->ShowPendingWrites();
    const wxImage striped = Picture(table, second);
    EXPECT_GT(FarPixels(clear, striped), 20) << "the drawn gain field shows its write on its way";
    // Only inside the gain field: the editor's field stands where the drawn one is drawn.
    const wxRect field = rowlook::TextRect(Child<zwxValueField>(p->Editor(), kParEqGain));
    wxImage outside = striped.Copy();
    for (int y = field.y; y <= field.GetBottom() && y < clear.GetHeight(); ++y)
        for (int x = field.x; x <= field.GetRight() && x < clear.GetWidth(); ++x)
            outside.SetRGB(x, y, clear.GetRed(x, y), clear.GetGreen(x, y), clear.GetBlue(x, y));
    EXPECT_EQ(FarPixels(clear, outside), 0);
    ParEqPanel* row = p->Row(1);
    EXPECT_TRUE(Child<zwxValueField>(row, kParEqGain)->IsUnconfirmed());
    EXPECT_FALSE(Child<zwxValueField>(row, kParEqFreq)->IsUnconfirmed());
    vsat->EndRegisterWrite(gain.vscp.page >> 8, gain.vscp.page & 0xFF, gain.vscp.reg);
    row->ShowPendingWrites();
    EXPECT_FALSE(Child<zwxValueField>(row, kParEqGain)->IsUnconfirmed());
}

// While the plot drags a row, what changes the row (its values, its writes' marks) is drawn inside
// the drag's steps, the values at most once a paint interval, or once the pointer rests: a paint
// asked for between two motions (an echo's mark, a timer's values) has GTK paint the dialog's
// frame before it hands over the motion held for it, and the handle follows a frame late.
TEST_F(EqDrawnRowTest, ADraggedRowDrawsItsChangesInsideTheStepsOrAtRest) {
    using namespace std::chrono_literals;
    StaticEqPanel* p = Shown();
    ParEqPanel* row = p->Row(0);
    auto now = std::chrono::steady_clock::now();
    p->SetDragClock([&now] { return now; });
    const CBaseData& freq = Eq().bands[0].frequency;
    const auto* field = Child<zwxValueField>(row, kParEqFreq);
    // The dialog tells the row of each write's start and end.
    auto written = [&](bool begins) {
        const int high = freq.vscp.page >> 8, low = freq.vscp.page & 0xFF;
        if (begins) vsat->BeginRegisterWrite(high, low, freq.vscp.reg);
        else vsat->EndRegisterWrite(high, low, freq.vscp.reg);
        p->ShowPendingWrites();
    };

    Plot(p, true, 0, "FREQ", 1000);
    EXPECT_EQ(Text(row, kParEqFreq), "1000 Hz") << "the first step's values at once";
    written(true);
    EXPECT_FALSE(field->IsUnconfirmed()) << "between two steps the mark waits";
    now += 10ms;
    Plot(p, true, 0, "FREQ", 2000);
    EXPECT_TRUE(field->IsUnconfirmed()) << "drawn inside the next step";
    EXPECT_EQ(Text(row, kParEqFreq), "1000 Hz") << "the values wait for the paint interval";
    now += 10ms;
    written(false);  // the echo
    EXPECT_TRUE(field->IsUnconfirmed());
    now += 20ms;
    Plot(p, true, 0, "FREQ", 2000);  // a motion that changes nothing
    EXPECT_FALSE(field->IsUnconfirmed());
    const wxString shown = Text(row, kParEqFreq);
    EXPECT_NE(shown, "1000 Hz") << "a paint interval after the last values shown";

    // The pointer rests: the step's values and its write's mark are drawn without a further step.
    Plot(p, true, 0, "FREQ", 4000);
    written(true);
    EXPECT_EQ(Text(row, kParEqFreq), shown);
    EXPECT_FALSE(field->IsUnconfirmed());
    now += 60ms;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while ((Text(row, kParEqFreq) == shown || !field->IsUnconfirmed()) && std::chrono::steady_clock::now() < end) {
        Pump();
        wxMilliSleep(5);
    }
    EXPECT_TRUE(field->IsUnconfirmed());
    EXPECT_NE(Text(row, kParEqFreq), shown);
    written(false);
    EXPECT_FALSE(field->IsUnconfirmed()) << "at rest at once";
    p->SetDragClock({});  // the panel outlives `now`
}

// A click on a drawn control does what the same click does on the editor's.
TEST_F(EqDrawnRowTest, AClickOnADrawnControlGoesToTheEditorsControlUnderIt) {
    struct Case {
        const char* what;
        int id;
        double down;  // where in the control's height (the arrows: upper half up)
        std::function<void(ParEqPanel*, CParEq&)> check;
    };
    const Case cases[] = {
        {"the frequency field takes the focus and writes nothing", kParEqFreq, 0.5,
         [this](ParEqPanel* row, CParEq&) {
             EXPECT_TRUE(FocusIn(row, kParEqFreq));
             EXPECT_TRUE(vsatWrites().empty());
             EXPECT_TRUE(row->IsHighlighted()) << "the edited row is highlighted";
         }},
        {"the upper gain arrow steps the gain up", kParEqGainSpin, 0.25,
         [this](ParEqPanel* row, CParEq& b) {
             EXPECT_EQ(vsatWrites(), (Lines{W(12, b.gain, 61)}));
             EXPECT_EQ(Text(row, kParEqGain), "-3.0 dB");
             EXPECT_TRUE(FocusIn(row, kParEqGain));
         }},
        {"the box switches the bypass", kParEqFlat, 0.5,
         [this](ParEqPanel* row, CParEq& b) {
             EXPECT_EQ(vsatWrites(), (Lines{W(12, b.flat, 0)}));
             EXPECT_FALSE(Child<zwxCheckBox>(row, kParEqFlat)->GetValue());
             EXPECT_EQ(posted.back().keyword, "FLAT");
         }},
        {"the d button sets the band's defaults", kParEqDefault, 0.5,
         [this](ParEqPanel* row, CParEq& b) {
             EXPECT_FALSE(vsatWrites().empty());
             EXPECT_EQ(b.gain.value, 76);
             EXPECT_EQ(Text(row, kParEqGain), "+0.0 dB");
             EXPECT_EQ(posted.back().keyword, "SETDEFAULT");
         }},
        {"the type list takes the focus", kParEqType, 0.5,
         [this](ParEqPanel* row, CParEq&) {
             EXPECT_TRUE(FocusIn(row, kParEqType));
             EXPECT_TRUE(vsatWrites().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CParEq& b = Eq().bands[3];
        b.type.value = 0;
        b.flat.value = 1;
        b.gain.value = c.id == kParEqDefault ? 70 : 60;
        StaticEqPanel* p = Shown();
        RowTable* table = p->Table();
        vsatWrites().clear();
        posted.clear();
        PressAt(table, CentreIn(table, 3, c.id, c.down));
        ASSERT_EQ(table->EditedRow(), 3);
        Pump();
        c.check(p->Editor(), b);
        EXPECT_EQ(table->GetChildren().size(), 1u) << "the editor moved, no other made";
        frame->SetSizer(nullptr);
        p->Destroy();
        Pump();
    }
}

// A wheel turn over a drawn row's arrows steps that band as over the editor's; elsewhere over
// the table it is the page's.
TEST_F(EqDrawnRowTest, AWheelTurnOverADrawnRowsArrowsStepsItsBand) {
    CParEq& b = Eq().bands[3];
    b.type.value = 0;
    b.gain.value = 60;
    StaticEqPanel* p = Shown();
    RowTable* table = p->Table();
    bool pageTurned = false;
    p->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { pageTurned = true; });
    auto turn = [table](const wxPoint& at) {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.SetPosition(at);
        e.m_wheelRotation = 120;
        e.m_wheelDelta = 120;
        e.SetEventObject(table);
        table->GetEventHandler()->ProcessEvent(e);
    };
    vsatWrites().clear();
    turn(CentreIn(table, 3, kParEqGainSpin));
    EXPECT_EQ(table->EditedRow(), 3);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.gain, 61)}));
    EXPECT_FALSE(pageTurned);
    vsatWrites().clear();
    turn(table->RowRect(1).GetPosition() + wxPoint(4, 4));
    EXPECT_TRUE(pageTurned) << "over the band's label the turn is the page's";
    EXPECT_TRUE(vsatWrites().empty());
    EXPECT_EQ(table->EditedRow(), 3);
}

TEST_F(EqDrawnRowTest, TabAndShiftTabWalkTheRowsThroughTheEditor) {
    StaticEqPanel* p = Shown();
    RowTable* table = p->Table();
    // Tab from the first row's last control lands on the next row's first field.
    p->Row(0)->FindWindow(kParEqDefault)->SetFocus();
    Pump();
    wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsForward);
    Pump();
    EXPECT_EQ(table->EditedRow(), 1);
    EXPECT_TRUE(FocusIn(p->Editor(), kParEqFreq));

    // Shift+Tab from a row's first field lands on the last control of the row above it.
    p->Row(4)->FindWindow(kParEqFreq)->SetFocus();
    Pump();
    wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsBackward);
    Pump();
    EXPECT_EQ(table->EditedRow(), 3);
    EXPECT_TRUE(FocusIn(p->Editor(), kParEqDefault));
}

// The plot selects and drags a drawn row's band by its index: written as from the editor,
// highlighted and drawn again with the new value, the editor left where it is.
TEST_F(EqDrawnRowTest, APlotDragOnADrawnRowWritesAndRepaints) {
    CParEq& b = Eq().bands[2];
    b.type.value = 0;
    StaticEqPanel* p = Shown();
    RowTable* table = p->Table();
    const wxRect third = table->RowRect(2);
    const wxImage before = Picture(table, third);
    vsatWrites().clear();
    Plot(p, false, 2);
    EXPECT_TRUE(p->IsHighlighted(2));
    Plot(p, true, 2, "FREQ", 500);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.frequency, b.frequency.value)}));
    EXPECT_EQ(posted, (std::vector<Posted>{{2, "SETFOCUS"}, {2, "FREQ"}}));
    EXPECT_EQ(table->EditedRow(), 0);
    const wxImage after = Picture(table, third);
    ASSERT_EQ(before.GetSize(), after.GetSize());
    EXPECT_NE(0, memcmp(before.GetData(), after.GetData(), size_t(before.GetWidth() * before.GetHeight() * 3)))
        << "the new value and the highlight are drawn";
    // The editor moved there shows what was dragged, in the highlight's ink.
    ParEqPanel* row = p->Row(2);
    EXPECT_EQ(Text(row, kParEqFreq), "500 Hz");
    EXPECT_EQ(Child(row, kParEqFreq)->GetForegroundColour(), wxColour(200, 0, 0));
}

// A drawn row looks as the editor over it: its values, its band's colour, what the rights and
// the band's type grey out or hide, and the highlight.
TEST_F(EqDrawnRowTest, ADrawnRowLooksAsTheEditorOverIt) {
    struct Case {
        const char* what;
        int32_t access;
        std::function<void(CParEq&)> setup;
        bool highlight;
    };
    const Case cases[] = {
        {"full rights, a peak band", 9, [](CParEq& b) { b.type.value = 0; }, false},
        {"a notch has no gain; highlighted", 9, [](CParEq& b) { b.type.value = 1; }, true},
        {"read-only, bypassed", 0,
         [](CParEq& b) {
             b.type.value = 4;
             b.flat.value = 0;
         },
         false},
        {"the box hidden, the gain read-only", 5,
         [](CParEq& b) {
             b.type.value = 0;
             b.flat.global.show = 0;
             b.gain.global.level = 9;
         },
         false},
    };
    const CParEq kept = Eq().bands[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CParEq& b = Eq().bands[1];
        b = kept;
        c.setup(b);
        StaticEqPanel* p = Shown(c.access);
        RowTable* table = p->Table();
        const wxRect second = table->RowRect(1);
        if (c.highlight) p->SetHighlight(1, true);
        const wxImage drawn = Picture(table, second);
        p->Row(1);
        const wxImage made = Picture(table, second);
        SaveTestPicture(wxBitmap(drawn), wxString::Format("eq-drawn-row-%d-drawn.png", int(&c - cases)));
        SaveTestPicture(wxBitmap(made), wxString::Format("eq-drawn-row-%d-made.png", int(&c - cases)));
        ASSERT_EQ(drawn.GetSize(), made.GetSize());
        const int far = FarPixels(drawn, made), pixels = drawn.GetWidth() * drawn.GetHeight();
        EXPECT_LT(far, pixels / 100) << far << " of " << pixels << " pixels differ";
        frame->SetSizer(nullptr);
        p->Destroy();
        Pump();
    }
}

// What a screen reader reads of the rows the table draws: each band's controls by their own
// names, a field with the band's value, and nothing of a control the band's rights hide.
TEST_F(EqDrawnRowTest, EveryDrawnRowReadsItsControlsByTheirOwnNames) {
    Eq().bands[3].flat.global.show = 0;
    StaticEqPanel* p = Shown();
    RowTable* table = p->Table();
    ASSERT_EQ(table->EditedRow(), 0);
    ParEqPanel* editor = p->Editor();
    const struct {
        int id;
        const char* caption;
        native::AccessRole role;
    } controls[] = {{kParEqFreq, "Freq", native::AccessRole::SpinButton},
                    {kParEqGain, "Gain", native::AccessRole::SpinButton},
                    {kParEqBand, "Shape", native::AccessRole::SpinButton},
                    {kParEqType, "Type", native::AccessRole::List},
                    {kParEqFlat, "Bypass", native::AccessRole::CheckBox}};
    const wxString gain = Text(p->Row(2), kParEqGain);
    p->Row(0);
    for (int row = 1; row < StaticEqPanel::kRows; ++row)
        for (const auto& c : controls) {
            SCOPED_TRACE(wxString::Format("row %d, %s", row, c.caption).ToStdString());
            native::AccessState s;
            const bool read = editor->Read(row, editor->FindWindow(c.id), s);
            if (row == 3 && c.id == kParEqFlat) {
                EXPECT_FALSE(read) << "the band's rights hide its box";
                continue;
            }
            ASSERT_TRUE(read);
            EXPECT_EQ(s.name, wxString::Format("EQ %d %s", row + 1, c.caption));
            EXPECT_EQ(s.role, c.role);
            if (c.role == native::AccessRole::SpinButton) {
                EXPECT_LT(s.minimum, s.maximum);
            }
        }
    native::AccessState s;
    ASSERT_TRUE(editor->Read(2, editor->FindWindow(kParEqGain), s));
    EXPECT_EQ(s.valueText, gain) << "the band's own value";
    EXPECT_EQ(s.value, zwxaccess::ShownNumber(gain));
}

// A drawn row tells a reader that listens when the unit changes what it shows.
TEST_F(EqDrawnRowTest, ADrawnRowTellsAChangeTheUnitMade) {
    Eq().bands[2].type.value = 0;
    Eq().bands[2].gain.value = 70;
    StaticEqPanel* p = Shown();
    RowTable* table = p->Table();
    // Each row made once, as Tab makes it, then drawn again with the editor back on the first.
    for (int i = StaticEqPanel::kRows - 1; i >= 0; --i) p->Row(i);
    ASSERT_EQ(table->EditedRow(), 0);
    AtkObject* object = AccessibleOf(table);
    ASSERT_NE(object, nullptr);
    AtkObject* gain = nullptr;
    for (int i = 0; i < atk_object_get_n_accessible_children(object) && !gain; ++i) {
        AtkObject* child = atk_object_ref_accessible_child(object, i);
        if (std::string(atk_object_get_name(child)) == "EQ 3 Gain") gain = child;
        else g_object_unref(child);
    }
    ASSERT_NE(gain, nullptr) << "no drawn row reads EQ 3 Gain";
    ASSERT_TRUE(ATK_IS_VALUE(gain));
    const auto read = [gain] {
        gchar* text = nullptr;
        atk_value_get_value_and_text(ATK_VALUE(gain), nullptr, &text);
        const std::string r = text ? text : "";
        g_free(text);
        return r;
    };
    const std::string was = read();
    int told = 0;
    const gulong id = g_signal_connect_swapped(gain, "value-changed", G_CALLBACK(+[](int* n) { ++*n; }), &told);
    Eq().bands[2].gain.value = 90;
    p->UpdateParameter(256, 0, 256, 256);
    Pump();
    EXPECT_GT(told, 0) << "the change is not told";
    const std::string now = read();
    EXPECT_NE(now, was);
    EXPECT_EQ(now, std::string(Text(p->Row(2), kParEqGain).utf8_str())) << "reads what the row shows";
    g_signal_handler_disconnect(gain, id);
    g_object_unref(gain);
}

// A crossover's filters are rows of one table, drawn as its editor over the first row shows its
// own, on a loudspeaker's one-list rows and a processor's direction and slope rows alike: a plot
// drag draws the second row again, the editor moved there looks as it was drawn, and a click on
// its drawn arrows steps it.
TEST_F(EqDrawnRowTest, ACrossoversSecondRowIsDrawnAsMadeAndTakesArrowsAndDrags) {
    CXover processor = rig::MakeXover(128, 0, 60, 19, 160);
    struct Case {
        const char* what;
        std::function<XoverPanelBase*()> make;
        CXover* block;
        std::function<std::vector<std::string>&()> writes;
        int node;
    };
    const Case cases[] = {
        {"loudspeaker", [this] { return new XoverPanel(frame, wxID_ANY, &Sat().outputs[0].xover, vsat.get(), 9); },
         &Sat().outputs[0].xover, [this]() -> std::vector<std::string>& { return vsatWrites(); }, 12},
        {"processor", [this, &processor] { return new Xover2Panel(frame, wxID_ANY, &processor, &tq.node, 3); },
         &processor, [this]() -> std::vector<std::string>& { return tq.writes(); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXovEq& cell = c.block->cells[1];
        XoverPanelBase* p = c.make();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(p);
        frame->SetSizer(sizer);
        frame->Layout();
        HideOtherTopWindows(frame);
        frame->Raise();
        RowTable* table = p->Table();
        ASSERT_TRUE(PumpUntilPainted({p}));
        ASSERT_EQ(table->EditedRow(), 0);
        EXPECT_EQ(WindowsIn(table), 1 + WindowsIn(p->Editor())) << "one editor for the table's rows";
        const wxRect second = table->RowRect(1);
        EXPECT_EQ(second.GetSize(), p->Editor()->GetSize());

        // A plot drag of the second filter: written, drawn again, the editor stays.
        c.writes().clear();
        posted.clear();
        const wxImage before = Picture(table, second);
        Plot(p, true, 1, "FREQ", 500);
        EXPECT_EQ(c.writes(), (Lines{W(c.node, cell.frequency, cell.frequency.value)}));
        EXPECT_EQ(posted.size(), 1u);
        EXPECT_EQ(table->EditedRow(), 0);
        const wxImage drawn = Picture(table, second);
        EXPECT_GT(FarPixels(before, drawn), 0) << "the new frequency is drawn";

        // The editor moved there looks as the row was drawn.
        XovEqPanelBase* row = p->Row(1);
        ASSERT_EQ(row->GetRect(), second);
        const wxImage made = Picture(table, second);
        SaveTestPicture(wxBitmap(drawn), wxString::Format("xover-drawn-row-%s-drawn.png", c.what));
        SaveTestPicture(wxBitmap(made), wxString::Format("xover-drawn-row-%s-made.png", c.what));
        // A narrow list's arrow may sit a pixel or two aside of GTK's.
        const int far = FarPixels(drawn, made), pixels = drawn.GetWidth() * drawn.GetHeight();
        EXPECT_LT(far, pixels / 50) << far << " of " << pixels << " pixels differ";
        EXPECT_EQ(Text(row, kXovFreq), "500 Hz") << "the dragged frequency, in the editor";
        frame->SetSizer(nullptr);
        p->Destroy();
        Pump();

        // A click on the drawn upper arrow of a new panel's second row steps the frequency.
        p = c.make();
        sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(p);
        frame->SetSizer(sizer);
        frame->Layout();
        ASSERT_TRUE(PumpUntilPainted({p}));
        table = p->Table();
        const int32_t frequency = cell.frequency.value;
        c.writes().clear();
        const wxRect arrows = rowlook::ArrowsRect(ArrowsField(p->Editor(), kXovFreqSpin));
        PressAt(table, table->RowRect(1).GetPosition() + wxPoint(arrows.x + arrows.width / 2, arrows.y + arrows.height / 4));
        EXPECT_EQ(table->EditedRow(), 1);
        EXPECT_EQ(c.writes(), (Lines{W(c.node, cell.frequency, frequency + 1)}));
        Pump();
        EXPECT_TRUE(FocusIn(p->Editor(), kXovFreq));
        frame->SetSizer(nullptr);
        p->Destroy();
        Pump();
    }
}

// The dynamic equaliser's rows side by side, drawn by their table, meters and toggles included.
class DeqDrawnRowTest : public EqDrawnRowTest {
protected:
    void SetUp() override {
        EqDrawnRowTest::SetUp();
        frame->Bind(EVT_DYNEQ_CHANGED,
                    [this](wxCommandEvent& e) { posted.push_back({e.GetInt(), e.GetString().ToStdString()}); });
    }
    void TearDown() override {
        if (panel) {
            frame->SetSizer(nullptr);
            panel->Destroy();
            Pump();
        }
        EqDrawnRowTest::TearDown();
    }
    CDynamicEq& Deq() { return Sat().inputs[0].dynEq; }

    // A new panel in place of the last one, painted.
    DynamicEqPanel* Shown(int32_t access = 9) {
        if (panel) {
            frame->SetSizer(nullptr);
            panel->Destroy();
            Pump();
        }
        panel = new DynamicEqPanel(frame, wxID_ANY, &Deq(), vsat.get(), access);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel);
        frame->SetSizer(sizer);
        frame->SetClientSize(panel->GetSize());  // the rows side by side, none squeezed
        frame->Layout();
        HideOtherTopWindows(frame);
        frame->Raise();
        EXPECT_TRUE(PumpUntilPainted({panel}));
        return panel;
    }

    static bool Pressed(wxWindow* row, int id) { return Child<zwxCheckButton>(row, id)->GetValue(); }

    DynamicEqPanel* panel = nullptr;
};

TEST_F(DeqDrawnRowTest, TheRowsAreOneTableWithOneEditorShowingEachBandsValues) {
    CDynEq& b = Deq().bands[2];
    b.type.value = 0;
    b.inverse.value = 1;
    b.bypass.value = 1;
    b.meter1.value0.value = 9;
    DynamicEqPanel* p = Shown();
    RowTable* table = p->Table();
    ASSERT_EQ(table->EditedRow(), 0);
    const int made = WindowsIn(p->Editor());
    EXPECT_GE(made, 16) << "the row (which draws its label), two meters with their columns, fields with their arrows, lists "
                           "and toggles";
    EXPECT_EQ(WindowsIn(table), 1 + made) << "one editor for the table's rows";
    for (int i = 1; i < DynamicEqPanel::kBands; ++i) {
        EXPECT_EQ(table->RowRect(i).GetSize(), p->Editor()->GetSize()) << i;
        EXPECT_GT(table->RowRect(i).x, table->RowRect(i - 1).GetRight()) << "side by side";
    }
    // Asked for, the editor moves to the band with its values, meters and toggles.
    DynEqPanel* third = p->Editor(2);
    EXPECT_EQ(third, p->Editor());
    EXPECT_EQ(third->LabelText(), "DEQ 3");
    EXPECT_TRUE(Pressed(third, kDynAbove));
    EXPECT_FALSE(Pressed(third, kDynBelow));
    EXPECT_TRUE(Pressed(third, kDynOn));
    auto* level = Child<zwxVumBar>(third, kDynLevelMeter);
    EXPECT_EQ(level->GetSource(), &b.meter1);
    EXPECT_EQ(level->GetColumn()->Logic().Level(), 9);
    EXPECT_EQ(WindowsIn(table), 1 + made);

    // A band whose rights hide a control the editor shows is drawn without it, and the editor
    // over it hides it in its place.
    b.bypass.global.show = 0;
    p = Shown();
    EXPECT_EQ(p->Table()->EditedRow(), 0);
    const wxPoint above = Child(p->Editor(), kDynAbove)->GetPosition();
    DynEqPanel* editor = p->Editor(2);
    EXPECT_FALSE(Child(editor, kDynOn)->IsShown());
    EXPECT_EQ(Child(editor, kDynAbove)->GetPosition(), above) << "laid out as every row";
}

// A drawn row's meters show the band's readings as they come.
TEST_F(DeqDrawnRowTest, ADrawnRowsMetersFollowTheirReadings) {
    CDynEq& b = Deq().bands[1];
    b.meter1.value0.value = 2;
    b.meter2.value0.value = 8;
    DynamicEqPanel* p = Shown();
    RowTable* table = p->Table();
    const wxRect second = table->RowRect(1);
    const wxImage quiet = Picture(table, second);
    b.meter1.value0.value = 14;
    b.meter2.value0.value = 3;
    p->RefreshMeters();
    const wxImage loud = Picture(table, second);
    EXPECT_EQ(table->EditedRow(), 0);
    EXPECT_GT(FarPixels(quiet, loud), 50) << "the lit segments changed";
    // The editor over it, its meters show what was drawn.
    DynEqPanel* row = p->Editor(1);
    EXPECT_LT(FarPixels(loud, Picture(table, second)), loud.GetWidth() * loud.GetHeight() / 100);
    EXPECT_EQ(Child<zwxVumBar>(row, kDynLevelMeter)->GetColumn()->Logic().Level(), 14);
}

// A click on a drawn control does what the same click does on the editor's.
TEST_F(DeqDrawnRowTest, AClickOnADrawnControlGoesToTheEditorsControlUnderIt) {
    struct Case {
        const char* what;
        int id;
        double down;  // where in the control's height (the arrows: upper half up)
        std::function<void(DynEqPanel*, CDynEq&)> check;
    };
    const Case cases[] = {
        {"the frequency field takes the focus and writes nothing", kDynFreq, 0.5,
         [this](DynEqPanel* row, CDynEq&) {
             EXPECT_TRUE(FocusIn(row, kDynFreq));
             EXPECT_TRUE(vsatWrites().empty());
             EXPECT_TRUE(row->IsHighlighted());
         }},
        {"the upper threshold arrow steps the threshold up", kDynThreshSpin, 0.25,
         [this](DynEqPanel* row, CDynEq& b) {
             EXPECT_EQ(vsatWrites(), (Lines{W(12, b.threshold, 101)}));
             EXPECT_TRUE(FocusIn(row, kDynThresh));
         }},
        {"the time list takes the focus", kDynTime, 0.5,
         [this](DynEqPanel* row, CDynEq&) {
             EXPECT_TRUE(FocusIn(row, kDynTime));
             EXPECT_TRUE(vsatWrites().empty());
         }},
        {"the Above toggle sets the band to act above its threshold", kDynAbove, 0.5,
         [this](DynEqPanel* row, CDynEq& b) {
             EXPECT_EQ(vsatWrites(), (Lines{W(12, b.inverse, 1)}));
             EXPECT_TRUE(Pressed(row, kDynAbove));
             EXPECT_FALSE(Pressed(row, kDynBelow));
         }},
        {"the On toggle switches the band", kDynOn, 0.5,
         [this](DynEqPanel* row, CDynEq& b) {
             EXPECT_EQ(vsatWrites(), (Lines{W(12, b.bypass, 1)}));
             EXPECT_TRUE(Pressed(row, kDynOn));
             EXPECT_EQ(posted.back().keyword, "BYPASS");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDynEq& b = Deq().bands[1];
        b.type.value = 0;
        b.inverse.value = 0;
        b.bypass.value = 0;
        b.threshold.value = 100;
        DynamicEqPanel* p = Shown();
        RowTable* table = p->Table();
        vsatWrites().clear();
        posted.clear();
        PressAt(table, CentreIn(table, 1, c.id, c.down));
        ASSERT_EQ(table->EditedRow(), 1);
        Pump();
        c.check(p->Editor(), b);
        EXPECT_EQ(table->GetChildren().size(), 1u) << "the editor moved, no other made";
    }
}

// Tab and Shift+Tab land in the second band's row: Tab from the first row's last toggle on its
// first control, Shift+Tab from the third row's first control on its last.
TEST_F(DeqDrawnRowTest, TabAndShiftTabWalkTheRowsThroughTheEditor) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        DynamicEqPanel* p = Shown();
        DynEqPanel* from = p->Editor(forward ? 0 : 2);
        std::vector<wxWindow*> order;
        for (wxWindow* c : from->GetChildren())
            if (c->CanAcceptFocusFromKeyboard()) order.push_back(c);
        ASSERT_FALSE(order.empty());
        (forward ? from->FindWindow(kDynOn) : order.front())->SetFocus();
        Pump();
        wxWindow::FindFocus()->Navigate(forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
        Pump();
        EXPECT_EQ(p->Table()->EditedRow(), 1);
        const wxWindow* f = wxWindow::FindFocus();
        // A window a control makes in itself counts as the control.
        if (f && f->GetParent() != p->Editor()) f = f->GetParent();
        EXPECT_EQ(f, forward ? order.front() : order.back());
    }
}

// The plot selects and drags a drawn row's band by its index: written, highlighted and drawn
// again, the editor left where it is.
TEST_F(DeqDrawnRowTest, APlotDragOnADrawnRowWritesAndRepaints) {
    CDynEq& b = Deq().bands[2];
    b.type.value = 0;
    DynamicEqPanel* p = Shown();
    RowTable* table = p->Table();
    const wxRect third = table->RowRect(2);
    const wxImage before = Picture(table, third);
    vsatWrites().clear();
    posted.clear();
    Plot(p, false, 2);
    EXPECT_TRUE(p->IsHighlighted(2));
    Plot(p, true, 2, "FREQ", 500);
    EXPECT_EQ(vsatWrites(), (Lines{W(12, b.frequency, b.frequency.value)}));
    EXPECT_EQ(posted, (std::vector<Posted>{{2, "SETFOCUS"}, {2, "FREQ"}}));
    EXPECT_EQ(table->EditedRow(), 0);
    EXPECT_GT(FarPixels(before, Picture(table, third)), 0) << "the new value and the highlight are drawn";
    DynEqPanel* row = p->Editor(2);
    EXPECT_EQ(Text(row, kDynFreq), "500 Hz");
    EXPECT_EQ(Child(row, kDynFreq)->GetForegroundColour(), wxColour(200, 0, 0));
}

// A drawn row looks as the editor over it: values, colour, meters, toggles, what the rights and
// the band's type grey out or hide, and the highlight.
TEST_F(DeqDrawnRowTest, ADrawnRowLooksAsTheEditorOverIt) {
    struct Case {
        const char* what;
        int32_t access;
        std::function<void(CDynEq&)> setup;
        bool highlight;
    };
    const Case cases[] = {
        {"full rights, a peak band below, on, meters lit", 9,
         [](CDynEq& b) {
             b.type.value = 0;
             b.bypass.value = 1;
             b.meter1.value0.value = 11;
             b.meter2.value0.value = 4;
         },
         false},
        {"a shelf, above, side chain; highlighted", 9,
         [](CDynEq& b) {
             b.type.value = 1;
             b.inverse.value = 1;
             b.sideChain.value = 1;
         },
         true},
        {"read-only", 0, [](CDynEq& b) { b.meter1.value0.value = 6; }, false},
        {"the toggles hidden, the threshold read-only", 5,
         [](CDynEq& b) {
             b.inverse.global.show = 0;
             b.bypass.global.show = 0;
             b.threshold.global.level = 9;
         },
         false},
    };
    // Every band alike: the rights of a band's parameters are the same in each band.
    const CDynamicEq kept = Deq();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < DynamicEqPanel::kBands; ++i) {
            Deq().bands[i] = kept.bands[i];
            c.setup(Deq().bands[i]);
        }
        DynamicEqPanel* p = Shown(c.access);
        RowTable* table = p->Table();
        const wxRect second = table->RowRect(1);
        if (c.highlight) p->SetHighlight(1, true);
        const wxImage drawn = Picture(table, second);
        p->Editor(1);
        const wxImage made = Picture(table, second);
        SaveTestPicture(wxBitmap(drawn), wxString::Format("deq-drawn-row-%d-drawn.png", int(&c - cases)));
        SaveTestPicture(wxBitmap(made), wxString::Format("deq-drawn-row-%d-made.png", int(&c - cases)));
        ASSERT_EQ(drawn.GetSize(), made.GetSize());
        const int far = FarPixels(drawn, made), pixels = drawn.GetWidth() * drawn.GetHeight();
        EXPECT_LT(far, pixels / 100) << far << " of " << pixels << " pixels differ";
    }
}

}  // namespace
