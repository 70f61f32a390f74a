// SPDX-License-Identifier: MIT
// Windows that stay light: idle and update-UI events only where a window asks for them, live
// refreshes folded into one per paint interval, the pages of a notebook built when first shown.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/scrolwin.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif
#include "app/lazy_pages.h"
#include "app/main_frame.h"
#include "app/paint_fold.h"
#include "app/zendalapp.h"

namespace {

// The event loop run on screen for `ms`, or until `done` (bounded by `ms`).
template <class Done>
void RunFor(int ms, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
}
void RunFor(int ms) {
    RunFor(ms, [] { return false; });
}

// What `probe` reads while the loop runs for `ms`, about every 5 ms.
template <class Probe>
auto SampleFor(int ms, Probe probe) {
    std::vector<decltype(probe())> seen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        seen.push_back(probe());
        wxMilliSleep(5);
    }
    return seen;
}

TEST(LightWindows, IdleAndUpdateUiEventsReachOnlyTheWindowsThatAskForThem) {
    const wxIdleMode idleBefore = wxIdleEvent::GetMode();
    const wxUpdateUIMode uiBefore = wxUpdateUIEvent::GetMode();
    ZendalApp::LimitIdleEvents();
    auto* plain = new wxFrame(nullptr, wxID_ANY, "plain");
    auto* asking = new wxFrame(nullptr, wxID_ANY, "asking");
    asking->SetExtraStyle(asking->GetExtraStyle() | wxWS_EX_PROCESS_IDLE | wxWS_EX_PROCESS_UI_UPDATES);
    int idle[2] = {0, 0}, ui[2] = {0, 0};
    wxFrame* frames[2] = {plain, asking};
    for (int i = 0; i < 2; ++i) {
        frames[i]->Bind(wxEVT_IDLE, [&idle, i](wxIdleEvent& e) { ++idle[i]; e.Skip(); });
        frames[i]->Bind(wxEVT_UPDATE_UI, [&ui, i](wxUpdateUIEvent& e) { ++ui[i]; e.Skip(); }, 4711);
        new wxStaticText(frames[i], 4711, "x");
        frames[i]->Show();
    }
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        plain->UpdateWindowUI();
        asking->UpdateWindowUI();
    }
    EXPECT_EQ(idle[0], 0);
    EXPECT_GT(idle[1], 0);
    EXPECT_EQ(ui[0], 0);
    wxIdleEvent::SetMode(idleBefore);
    wxUpdateUIEvent::SetMode(uiBefore);
    plain->Destroy();
    asking->Destroy();
    wxTheApp->ProcessPendingEvents();
}

TEST(LightWindows, LiveRefreshesAreFoldedIntoOnePerPaintInterval) {
    std::vector<std::string> done;
    PaintFolder fold([&done](const std::string& kind) { done.push_back(kind); }, 40);
    // A burst: nothing is drawn inside the burst, then each kind once.
    for (int i = 0; i < 200; ++i) fold.Post(i % 3 ? "MAIN" : "DYNEQ");
    EXPECT_TRUE(done.empty());
    const auto until = [&](size_t n) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (done.size() < n && std::chrono::steady_clock::now() < end) {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
    };
    until(2);
    EXPECT_EQ(done, (std::vector<std::string>{"DYNEQ", "MAIN"}));
    // A second burst right after waits for the interval's end.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) fold.Post("MAIN");
    until(3);
    EXPECT_EQ(done.size(), 3u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
    // Closing drops what is pending.
    fold.Post("MAIN");
    fold.Drop();
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_EQ(done.size(), 3u);
}

TEST(LightWindows, ANotebookBuildsEachPageOnItsFirstShowOnly) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "book");
    auto* book = new wxAuiNotebook(frame, wxID_ANY);
    std::vector<int> built, shown, left;
    LazyPageBook::Hooks hooks;
    hooks.built = [&](int slot, wxWindow*) { built.push_back(slot); };
    hooks.shown = [&](int slot) { shown.push_back(slot); };
    hooks.leaving = [&](int slot) { left.push_back(slot); };
    LazyPageBook pages(book, hooks);
    auto text = [](const char* t) {
        return [t](wxWindow* holder) -> wxWindow* { return new wxStaticText(holder, wxID_ANY, t, wxDefaultPosition, wxSize(300, 200)); };
    };
    const int a = pages.Add("A", text("a"), true), b = pages.Add("B", text("b"), true), c = pages.Add("C", text("c"), false);
    pages.Listen();
    // The first tab at once, quietly; the others not.
    EXPECT_EQ(built, (std::vector<int>{a}));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(pages.Page(b), nullptr);
    EXPECT_EQ(book->GetPageCount(), 2u);
    EXPECT_FALSE(pages.Select(c)) << "kept out of the notebook";
    ASSERT_TRUE(pages.Select(b));
    EXPECT_EQ(built, (std::vector<int>{a, b}));
    EXPECT_EQ(shown, (std::vector<int>{b}));
    EXPECT_EQ(left, (std::vector<int>{a}));
    EXPECT_EQ(pages.ShownSlot(), b);
    // What the pages need is measured.
    EXPECT_GE(pages.Room().x, 300);
    EXPECT_GE(pages.Room().y, 200);
    wxWindow* page = pages.Page(b);
    ASSERT_TRUE(pages.Select(a));
    ASSERT_TRUE(pages.Select(b));
    EXPECT_EQ(pages.Page(b), page);
    EXPECT_EQ(built.size(), 2u);
    // A page kept out is built only when asked for.
    EXPECT_EQ(pages.Page(c), nullptr);
    ASSERT_NE(pages.Ensure(c), nullptr);
    EXPECT_EQ(pages.Ensure(c), pages.Page(c));
    EXPECT_EQ(pages.BuiltCount(), 3);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

#ifdef __WXGTK3__
// The window GTK scrolls `w` in, if any: `w` itself or a scrolled window it holds.
bool HasScrollArea(wxWindow* w) {
    if (GTK_IS_SCROLLED_WINDOW(w->GetHandle())) return true;
    for (wxWindow* child : w->GetChildren())
        if (GTK_IS_SCROLLED_WINDOW(child->GetHandle())) return true;
    return false;
}

// A tab whose page fits pays for no scroll area. One that cannot hold its page once its book has
// its size (the screen too small, the window made smaller) gets one then, with the page, its
// focus and its place in the tab order, and keeps it.
TEST(LightWindows, APageItsTabCannotHoldScrollsInAnAreaMadeThenAndKept) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "scroll", wxPoint(10, 10), wxSize(700, 560));
    auto* book = new wxAuiNotebook(frame, wxID_ANY, wxDefaultPosition, wxSize(640, 480));
    wxTextCtrl* field = nullptr;
    LazyPageBook pages(book, {});
    const auto panel = [&field](bool withField) {
        return [&field, withField](wxWindow* holder) -> wxWindow* {
            auto* p = new wxPanel(holder, wxID_ANY);
            p->SetMinSize(wxSize(300, 200));
            if (withField) field = new wxTextCtrl(p, wxID_ANY, "1.0", wxPoint(250, 170), wxSize(48, -1));
            return p;
        };
    };
    // One page too large for its tab from the start, built before the book takes its size.
    const int a = pages.Add("A", panel(false), true), b = pages.Add("B", panel(true), true);
    const int large = pages.Add("L", [](wxWindow* holder) -> wxWindow* {
        auto* p = new wxPanel(holder, wxID_ANY);
        p->SetMinSize(wxSize(900, 700));
        return p;
    }, true);
    pages.Ensure(large);
    pages.Listen();
    ASSERT_TRUE(pages.Select(b));
    frame->Show();
    RunFor(5000, [&] { return field->IsShownOnScreen(); });
    ASSERT_TRUE(field->IsShownOnScreen());
    for (int slot : {a, b}) EXPECT_FALSE(HasScrollArea(pages.Holder(slot))) << slot;
    EXPECT_EQ(pages.Page(b)->GetParent(), pages.Holder(b));
    auto* big = dynamic_cast<wxScrolledWindow*>(pages.Page(large)->GetParent());
    ASSERT_NE(big, nullptr) << "a page larger than its tab at the start cannot scroll";
    EXPECT_EQ(big->GetParent(), pages.Holder(large));
    EXPECT_GE(big->GetVirtualSize().x, 900);
    EXPECT_GE(big->GetVirtualSize().y, 700);

    field->SetFocus();
    RunFor(5000, [&] { return wxWindow::FindFocus() == field; });
    ASSERT_EQ(wxWindow::FindFocus(), field);
    // The window made smaller than the page.
    book->SetSize(wxSize(200, 150));
    RunFor(5000, [&] { return dynamic_cast<wxScrolledWindow*>(pages.Page(b)->GetParent()) != nullptr; });
    auto* area = dynamic_cast<wxScrolledWindow*>(pages.Page(b)->GetParent());
    ASSERT_NE(area, nullptr) << "the page cannot scroll";
    EXPECT_EQ(area->GetParent(), pages.Holder(b));
    EXPECT_TRUE(HasScrollArea(pages.Holder(b)));
    EXPECT_GE(area->GetVirtualSize().x, 300);
    EXPECT_GE(area->GetVirtualSize().y, 200);
    EXPECT_LT(area->GetClientSize().y, 200);
    RunFor(5000, [&] { return pages.Page(b)->IsShownOnScreen() && wxWindow::FindFocus() == field; });
    EXPECT_TRUE(pages.Page(b)->IsShownOnScreen());
    EXPECT_EQ(wxWindow::FindFocus(), field) << "the focus was lost with the move";
    EXPECT_TRUE(gtk_widget_has_focus(field->GetHandle()));
    // Scrolled to the field, it lies where it lay in the page.
    area->Scroll(area->GetVirtualSize().x, area->GetVirtualSize().y);
    EXPECT_EQ(field->GetScreenPosition() - pages.Page(b)->GetScreenPosition(), wxPoint(250, 170));
    // Room again: the area stays, and the page fills it.
    book->SetSize(wxSize(640, 480));
    RunFor(5000, [&] { return area->GetClientSize().y >= 200; });
    EXPECT_EQ(pages.Page(b)->GetParent(), area);
    EXPECT_GE(area->GetClientSize().y, 200);
    EXPECT_EQ(pages.Page(b)->GetSize(), area->GetClientSize());
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
#endif

TEST(LightWindows, AResizedNotebookIsDrawnWithTheNextFrameNotAtOnce) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "resize", wxPoint(10, 10), wxSize(400, 300));
    auto* book = new wxAuiNotebook(frame, wxID_ANY);
    wxWindow* page = nullptr;
    int paints = 0;
    {
        LazyPageBook pages(book, {});
        pages.Add("A", [&](wxWindow* holder) -> wxWindow* {
            page = new wxPanel(holder, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
            page->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
                ++paints;
                e.Skip();
            });
            return page;
        }, true);
        frame->Show();
        RunFor(2000, [&paints] { return paints > 0; });
        ASSERT_GT(paints, 0) << "on screen";
        // The notebook's own handler repaints it inside the resize; held, the page is drawn later.
        paints = 0;
        book->SetSize(book->GetSize() + wxSize(40, 30));
        EXPECT_EQ(paints, 0);
        RunFor(2000, [&paints] { return paints > 0; });
        EXPECT_GT(paints, 0);
        // The notebook outlives the book of pages here; a dialog's notebook goes first (below).
    }
    book->SetSize(book->GetSize() - wxSize(20, 20));
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

#ifdef __WXGTK3__
// GTK's own measure of a field: its height follows the font the theme shows right now.
int ToolkitHeight(wxWindow* w) {
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(w->GetHandle(), &minimum, &natural);
    return natural;
}

TEST(LightWindows, AFieldGivenItsFontAfterItWasMadeTakesItAtOnce) {
    ASSERT_TRUE(ZendalApp::KeepFontsStill());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fonts", wxPoint(10, 10), wxSize(400, 200));
    auto* panel = new wxPanel(frame);
    auto* text = new wxTextCtrl(panel, wxID_ANY, "+3.0 dB", wxPoint(10, 10));
    frame->Show();
    RunFor(300);  // on screen, the theme's fades over
    const int before = ToolkitHeight(text);
    ASSERT_GT(before, 0);
    // On screen, a field's new font used to pass through the theme's fade (a new font lookup and
    // layout each frame): every height seen on the way must already be the final one.
    text->SetFont(wxFontInfo(24).Bold());
    const std::vector<int> seen = SampleFor(250, [text] { return ToolkitHeight(text); });
    RunFor(300);
    const int after = ToolkitHeight(text);
    EXPECT_GT(after, before);
    for (int h : seen) EXPECT_EQ(h, after) << "before " << before;
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

// GTK's own colour of a field's text, as the theme shows it right now.
wxColour ToolkitInk(wxWindow* w) {
    GtkStyleContext* style = gtk_widget_get_style_context(w->GetHandle());
    GdkRGBA c{};
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &c);
    return wxColour(static_cast<unsigned char>(c.red * 255 + 0.5), static_cast<unsigned char>(c.green * 255 + 0.5),
                    static_cast<unsigned char>(c.blue * 255 + 0.5));
}

TEST(LightWindows, APageBuiltOnScreenComesUpInItsOwnColours) {
    ASSERT_TRUE(ZendalApp::KeepFontsStill());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "colours", wxPoint(10, 10), wxSize(400, 200));
    auto* book = new wxAuiNotebook(frame, wxID_ANY);
    LazyPageBook pages(book, {});
    wxTextCtrl* field = nullptr;
    const wxColour ink(200, 0, 0);
    pages.Add("A", [](wxWindow* holder) -> wxWindow* { return new wxPanel(holder); }, true);
    // As the pages do: the field takes its colour after it is made.
    const int b = pages.Add("B", [&](wxWindow* holder) -> wxWindow* {
        auto* page = new wxPanel(holder);
        field = new wxTextCtrl(page, wxID_ANY, "+3.0 dB", wxPoint(10, 10));
        field->SetForegroundColour(ink);
        return page;
    }, true);
    pages.Listen();
    frame->Show();
    RunFor(300);  // on screen, the theme's fades over
    ASSERT_TRUE(pages.Select(b));
    ASSERT_NE(field, nullptr);
    // Every colour seen on the way must already be the field's own: the theme's fade would pass
    // from its own ink to the field's over several frames.
    const std::vector<wxColour> seen = SampleFor(250, [field] { return ToolkitInk(field); });
    ASSERT_FALSE(seen.empty());
    for (const wxColour& c : seen) EXPECT_EQ(c.GetAsString(wxC2S_HTML_SYNTAX), ink.GetAsString(wxC2S_HTML_SYNTAX));
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
#endif

}  // namespace
