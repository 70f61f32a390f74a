// SPDX-License-Identifier: MIT
// The rig: the whole program as a user meets it, with the daemon it starts and the simulator on
// loopback, under a window manager, driven only by real input (XTest through
// wxUIActionSimulator). The program's event loop runs on the main thread; the scenarios run on a
// thread of their own and reach the windows only through OnUi, so a modal run the program starts
// keeps them going. Every wait is bounded and ends on a condition.
#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/uiaction.h>
#include <wx/window.h>
#include "tests/support/devsim_process.h"

class MainFrame;

class wxAuiNotebook;

namespace rig {

constexpr double kUiAnswer = 30;   // seconds the program's event loop may stay away
// Seconds a window may take, on a loaded two-core machine, to be placed, painted or focused
// after what the scenario did.
constexpr double kPlaced = 30;

// What a scenario's program is to find at its start (a damaged file, say): `write` runs in the
// program's folder, after the rig's own files and before the program starts, when the run is of
// that scenario alone, as ctest runs each. Registered at static initialisation; true.
bool BeforeStart(const std::string& scenario, std::function<void()> write);
// Whether this run started with the current scenario's files; a scenario that needs them skips
// itself otherwise.
bool StartedWithItsFiles();

// Whether the program's event loop has ended (File > Exit): nothing more runs on its thread.
bool ProgramEnded();
// Waits until the program has ended and its toolkit is gone; its exit code, -1 when it did not.
int WaitForProgramEnd(double seconds);

// Runs `f` on the main thread inside whatever event loop runs there and returns its result.
template <typename F>
auto OnUi(F f) -> decltype(f()) {
    using R = decltype(f());
    if (ProgramEnded()) {
        ADD_FAILURE() << "the program has ended: nothing answers on its thread";
        std::abort();
    }
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
    std::future<R> result = task->get_future();
    wxTheApp->CallAfter([task] { (*task)(); });
    if (result.wait_for(std::chrono::duration<double>(kUiAnswer)) != std::future_status::ready) {
        ADD_FAILURE() << "the program's event loop did not answer for " << kUiAnswer << " s";
        std::abort();  // the main thread is stuck: nothing further can be driven
    }
    return result.get();
}

// Polls `done` on the main thread until it holds or `seconds` pass.
bool WaitUntil(const std::function<bool()>& done, double seconds);

// Real input, sent from the main thread. The scenario goes on as soon as the input is sent: a
// click that starts a modal run does not return until that run ends.
void Input(std::function<void(wxUIActionSimulator&)> send);

// Windows shown on screen, searched through every top-level window.
using Match = std::function<bool(wxWindow*)>;
wxWindow* Find(const Match& match);   // main thread only
Match ById(int id);
Match ByLabel(const wxString& label);
// A value field whose arrows send spin events with `spinId`.
Match ByArrowsId(int spinId);
Match Inside(const Match& parent, const Match& child);   // a `child` below a window `parent`
// The screen centre of the first window that matches; wxDefaultPosition when none is shown.
wxPoint CentreOf(const Match& match);
wxRect ScreenRect(const Match& match);
// Where the arrows of the first value field that matches are on screen; empty when none is shown.
wxRect ArrowsScreenRect(const Match& field);
bool Shown(const Match& match);

void MoveTo(wxPoint at);
void Click(wxPoint at);
void DoubleClick(wxPoint at);
// A left-button drag from `from` to `to`, moved a little first so GTK sees a drag.
void Drag(wxPoint from, wxPoint to);
// Clicks the centre of the window that matches, once a click there reaches it; a failure when
// none is shown or another window stays in the way.
bool Click(const Match& match);
// Clicks the point `where` gives of the window that matches, once a click there reaches it.
bool ClickAt(const Match& match, const std::function<wxPoint(wxWindow*)>& where);
// Waits until the focus is in the window that matches; a failure naming where it stayed.
bool TakesFocus(const Match& match);
void Key(int keycode, int modifiers = wxMOD_NONE);
// Alt+Tab to the window manager, with Alt let go while Tab is still down: the window manager's
// grab of Alt+Tab then holds both keys for it however late it reads them. (Let go after Tab, a
// busy window manager starts cycling once Alt is already up, and waits for ever for it to go up.)
void AltTab();
// Asks the window manager to close `top`, as its close box or a task bar does. Alt+F4 would
// too, but it is also the program's own Exit key, which ends it without asking: a key the
// window manager's grab misses on a busy machine would reach that instead.
void CloseByWindowManager(wxTopLevelWindow* top);
// Wheel notches over `at`: down (or right with `sideways`) when positive, up (left) when negative.
void Wheel(wxPoint at, int notches, bool sideways = false);
// Whether the top-level window of the first window that matches is the one the X server shows
// on top at screen point `at` (what a click there reaches).
bool OnTopAt(const Match& match, wxPoint at);
void Type(const wxString& text);
// The windows the X server shows straight below the root (the managed windows' frames and what
// stands over them), read without the program's loop.
std::vector<unsigned long> ShownOnRoot();
// Waits until a window not among `before` shows and holds the keyboard's focus (a GTK
// dialog the rig does not see as a window of the program's).
bool WaitForNewWindow(const std::vector<unsigned long>& before, double seconds = kPlaced);
// Opens the window manager's menu of the active window (Alt+Space) and waits until it shows, so
// that the keys that follow reach the menu, not the window; a failure when it does not show.
void OpenWindowMenu();

// The screen point at the middle of the tab titled `title` of the tab row `tabs` (a notebook's
// wxAuiTabCtrl), once laid out; wxDefaultPosition otherwise. Main thread only.
wxPoint TabCentre(wxWindow* tabs, const wxString& title);
// Clicks the tab titled `title` of the notebook `book` returns (on the main thread) and waits
// until its page is the one shown; a failure otherwise.
void ClickTab(const std::function<wxAuiNotebook*()>& book, const wxString& title);
// Ctrl+PgDn pressed until the page titled `title` of `book` shows, each press waited for until
// its page turned (a press sent before would turn on past it); a failure otherwise.
void TurnByKeysTo(const std::function<wxAuiNotebook*()>& book, const wxString& title);
// The titles of its tabs, in order.
std::vector<wxString> TabTitles(const std::function<wxAuiNotebook*()>& book);
// Clicks every tab in turn, a picture "tab-<title>" of each; a failure at the first that fails.
void ClickEveryTab(const std::function<wxAuiNotebook*()>& book);

MainFrame* Frame();   // main thread only
// The control frame open for node `node`; null when none is (main thread only).
wxWindow* ControlFrameOf(int node);
Match ControlFrame(int node);
template <typename W>
Match OfClass() {
    return [](wxWindow* w) { return dynamic_cast<W*>(w) != nullptr; };
}
// In the shown recall dialog `dialog`: clicks row `row` of its list, then Recall, then Yes. The
// location the row names (as the list counts them, from 1); -1 after a failure.
long RecallRow(const Match& dialog, int row);
// Clicks the tab of the shown notebook `book` titled `title` and waits until its page is shown.
bool ClickNotebookTab(const Match& book, const wxString& title);
// Clicks the main window's tool `id` where the tool bar draws it; a failure when it shows none.
bool ClickTool(int id);
// Menu command `id` chosen by keyboard wherever it is in the menu bar; a failure when no enabled
// item has it.
void MenuCommandByKeys(int id);
// The settings dialog; File → Settings by keyboard, waiting until it shows; Escape, waiting until
// it has gone.
Match SettingsWindow();
// Menu `title`'s item `item` (from 1, as Down reaches it) chosen by keyboard: F10, Right to the
// menu, Down to the item, Return.
void MenuItemByKeys(const wxString& title, int item);
// The advanced mode switched on at `level` inside the program, its menus made again.
void OpenAdvancedMode(int level);
// The code of advanced level `level`: that line of the build's codes file; empty when there is none.
std::string CodeOfLevel(int level);
void OpenSettingsByMenu();
void CloseSettingsByEscape();
// The shown windows, one a line (class, id, label, screen rectangle): what a failed search saw.
std::string DescribeWindows();
// One window for a failure's message: its class, id, place and size, and its top-level's title.
std::string DescribeWindow(wxWindow* w);

// A whole-screen picture saved as <build>/test-output/rig/<test>/<NN>-<name>.png. Each text the
// screen then shows cut (CutTexts) is a failure of the scenario, once for each text.
void Picture(const std::string& name);

// GTK's theme as the desktop's settings daemon switches it: its name and its dark variant.
// Returns what it was.
struct Theme {
    std::string name;
    bool dark = false;
};
Theme SwitchTheme(const Theme& to);
// Every shown static text, field text (a text field's or a combo box's) and tree label wider than
// what shows it, one a line with its window; main thread only.
std::vector<std::string> CutTexts();
// What the screen shows once the program's painting has come to rest: the whole screen, or only
// `area` (screen coordinates) of it.
wxImage Screen(const wxRect& area = wxRect());
// The least, over the indicators `shown` gives (each a screen area and the ground around it), of
// the strongest contrast a pixel of the area has against its ground, asked again until every one
// reads as WCAG asks of a control's parts or kPlaced has passed: the theme fades in.
double WeakestContrast(const std::function<std::vector<std::pair<wxRect, wxColour>>()>& shown);

// The clicks the program takes (wxEVT_BUTTON, a key's or one a dialog emulates for Escape), by
// id as they come. Made and deleted on the main thread (OnUi); read from any.
class ButtonsSeen : public wxEventFilter {
public:
    ButtonsSeen();
    ~ButtonsSeen() override;
    int FilterEvent(wxEvent& e) override;
    int Count(int id) const;   // the clicks of `id` so far
    int Last() const;          // the last click's id; wxID_NONE before any

private:
    std::atomic<int> m_last{wxID_NONE};
    mutable std::mutex m_lock;
    std::vector<int> m_ids;
};

// Whether pixel `p` of `a` and pixel `q` of `b` differ by more than a rounding step.
bool Differ(const wxImage& a, wxPoint p, const wxImage& b, wxPoint q);

// The program's, wx's and GTK's complaints so far (GTK criticals and warnings, wx debug,
// warning and error messages, failed asserts), the display's D-Bus/dconf noise left out.
std::vector<std::string> Complaints();

// The simulator of the devices a scenario names ("ID:TYPE,name=…"), logged in to the program's
// daemon; started by the fixture once the program has said its daemon's port.
class Sim {
public:
    explicit Sim(const std::vector<std::string>& devices);
    bool Running() const { return m_process && m_process->Running(); }
    // One register write the device took, as it reports it.
    struct Write {
        int page = -1;
        int reg = -1;
    };
    // Forgets the device's reports so far.
    void Watch();
    // Waits for the next report holding `text` since Watch; its whole line.
    std::string WaitReport(const std::string& text, double seconds = 10);
    // Waits for the next register write since Watch.
    Write WaitWrite(double seconds = 10);
    // Where the device's reports stand now, and how often `text` came after `from`.
    size_t Position();
    std::string Transcript();   // everything the simulator said
    int Count(const std::string& text, size_t from);
    // The value node `node` holds at `page`/`reg`; -1 when it holds none or does not answer.
    long Get(int node, int page, int reg);
    // The whole reply of a console command, read until `last` is in it.
    std::string Ask(const std::string& command, const std::string& last, double seconds = 5);
    // A console command of no reply (a fault: "leave 5", "echo 5 drop").
    bool Command(const std::string& line) { return m_process && m_process->Command(line); }

private:
    std::unique_ptr<DevsimProcess> m_process;
    size_t m_cursor = 0;
};

// One scenario: the program is up with the simulator's devices found and named in its tree.
class Scenario : public ::testing::Test {
protected:
    void TearDown() override;
    // Starts the simulator with `devices` and waits until node `node` is found and named.
    void StartDevices(const std::vector<std::string>& devices, int node);
    // Double-clicks node `node` in the device tree and waits for its control frame.
    void OpenControlFrame(int node);
    std::unique_ptr<Sim> sim;
};

// A scenario that turns GTK's theme dark: the theme it found is put back however it ends.
class ThemeScenario : public Scenario {
protected:
    void TearDown() override {
        LightAgain();
        Scenario::TearDown();
    }
    void ToDark() { m_was = SwitchTheme({"Adwaita", true}); }
    void LightAgain() {
        if (!m_was.name.empty()) SwitchTheme(m_was);
        m_was = Theme();
    }

private:
    Theme m_was;
};

}  // namespace rig
