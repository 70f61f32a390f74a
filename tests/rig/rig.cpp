// SPDX-License-Identifier: MIT
#include "tests/rig/rig.h"
#include "tests/support/contrast.h"
#include "tests/support/cut_texts.h"
#include "tests/support/pointer.h"
#include "tests/support/toolkit_trap.h"
#include "tests/support/x_screen.h"
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <algorithm>
#include <utility>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <atomic>
#include <deque>
#include <set>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/log.h>
#include <wx/stackwalk.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>
#include "app/daemon_process.h"
#include "app/device_tree.h"
#include "widgets/zwxvaluefield.h"
#include "app/main_frame.h"
#include "model/files/options.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "app/zendalapp.h"
#include "comm/daemonauth.h"
#include "model/files/vendors.h"
#include "model/node/devicenode.h"
#include "presets/preset_panel.h"
#include "zendal/families.h"
// Last: its macros clash with the names above.
#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace rig {
namespace {

std::mutex complaintsLock;
std::vector<std::string> complaints;

// Said at the scenario's end: they come on the program's thread, not the scenario's.
void Complain(const std::string& what) {
    std::lock_guard<std::mutex> hold(complaintsLock);
    complaints.push_back(what);
}

// What the program paints, each paint by where it lands on the screen: a picture waits until
// painting has come to rest in the area it takes (lamps of live data elsewhere paint on).
// Main thread only.
struct Painted {
    long serial;
    wxRect area;   // screen coordinates
};
std::deque<Painted> painted;
long paints = 0;
constexpr size_t kPaintsKept = 4096;
class PaintCounter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_PAINT) return Event_Skip;
        auto* w = dynamic_cast<wxWindow*>(event.GetEventObject());
        // Where it lands is asked only of a window GTK has placed (else: anywhere).
        if (w && !(w->GetHandle() && gtk_widget_get_realized(w->GetHandle()))) w = nullptr;
        wxRect area = w ? w->GetUpdateRegion().GetBox() : wxRect();
        if (w && area.IsEmpty()) area = wxRect(w->GetClientSize());
        if (w) area.SetPosition(w->ClientToScreen(area.GetPosition()));
        painted.push_back({++paints, area});
        if (painted.size() > kPaintsKept) painted.pop_front();
        return Event_Skip;
    }
};

// Whether anything painted after paint `since` lands in `area` (empty: anywhere); where painting
// stands now in `now`.
bool PaintedSince(long since, const wxRect& area, long& now) {
    now = paints;
    if (painted.empty() || painted.front().serial > since + 1) return now != since;   // more than is kept
    for (auto p = painted.rbegin(); p != painted.rend() && p->serial > since; ++p)
        if (area.IsEmpty() || p->area.IsEmpty() || p->area.Intersects(area)) return true;
    return false;
}

// The modal dialogs running now. GTK's own dialogs (the file chooser) never join the
// list of top-level windows: the windows a scenario searches include these.
std::vector<wxDialog*> modalDialogs;   // main thread only
class ModalWatch : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        modalDialogs.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        modalDialogs.erase(std::remove(modalDialogs.begin(), modalDialogs.end(), dialog), modalDialogs.end());
    }
};

void CatchComplaints() {
    static ModalWatch modal;
    modal.Register();
    toolkit_trap::Install(Complain);
    static PaintCounter counter;
    wxEvtHandler::AddFilter(&counter);
}

std::string folder;        // the program's own folder for this run

// The scenarios' start files by name; the scenario whose files this run started with.
std::map<std::string, std::function<void()>>& StartFiles() {
    static std::map<std::string, std::function<void()>> files;
    return files;
}
std::string startedWithFilesOf;
std::string pictureDir;    // where this run's pictures go
int pictureCount = 0;

// Whether a window manager has said it manages the screen.
bool WindowManagerRuns(Display* d) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return found;
}

bool WaitForWindowManager(double seconds) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool runs = WindowManagerRuns(d);
    while (!runs && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        runs = WindowManagerRuns(d);
    }
    XCloseDisplay(d);
    return runs;
}

bool Copy(const std::string& from, const std::string& to) {
    std::error_code e;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, e);
    return !e;
}

// The program in a folder of its own, as a user's copy: its daemon beside it, its splash
// pictures, settings that go online at start without the many-devices warning, and a home and
// configuration folder of its own (single-instance lock, daemon log-in file).
bool PrepareFolder() {
    const std::string bin = std::string(ZENDAL_BINARY_DIR) + "/bin";
    folder = std::string(ZENDAL_BINARY_DIR) + "/tests/rig/run-" + std::to_string(getpid());
    std::error_code e;
    std::filesystem::remove_all(folder, e);
    std::filesystem::create_directories(folder + "/Resources", e);
    std::filesystem::create_directories(folder + "/config", e);
    if (e) return false;
    for (const char* f : {"vscpd", "Resources/splzndal.101", "Resources/splzndal.102", "Resources/splzndal.103"})
        if (!Copy(bin + "/" + f, folder + "/" + f)) return false;
    if (chdir(folder.c_str()) != 0) return false;
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("ZENDAL_VSCPD", (folder + "/vscpd").c_str(), 1);
    setenv("ZENDAL_VSCPD_PORT", "0", 1);
    CSettings start = CSettings::FactoryDefaults();
    start.startOffline = 0;
    start.deviceCountWarning = 0;
    if (!start.SaveFile(wxString(folder + "/" + CSettings::kFileName))) return false;
    const auto files = StartFiles().find(GTEST_FLAG_GET(filter));
    if (files != StartFiles().end()) {
        files->second();
        startedWithFilesOf = files->first;
    }
    return true;
}

// The daemon the program runs, as the last scenario's end saw it: the run's end does not ask the
// program again, whose event loop may be busy with the units that just went away.
std::atomic<long> daemonSeen{0};

// The program's end: its loop has left (OnExit runs), then its toolkit is gone and this is its
// exit code.
std::atomic<bool> loopEnded{false};
std::atomic<int> programReturned{-1};

int EndRun(int rc) {
    const long daemon = daemonSeen.load();
    if (daemon > 0) kill(pid_t(daemon), SIGTERM);
    std::error_code e;
    if (rc == 0) std::filesystem::remove_all(folder, e);
    std::fflush(stdout);
    std::fflush(stderr);
    return rc;
}

class RigApp : public ZendalApp {
public:
    bool OnInit() override {
        toolkit_trap::Install(Complain);   // wx's start dropped the first log target
        // The scenarios start as soon as the main window shows; the program ends with them.
        std::thread([] {
            const bool up = WaitUntil([] { return Frame() && Frame()->IsShownOnScreen(); }, 60);
            int rc = 1;
            if (up)
                rc = RUN_ALL_TESTS();
            else
                std::fprintf(stderr, "rig: the main window did not show\n");
            _exit(EndRun(rc));
        }).detach();
        const bool up = ZendalApp::OnInit();
        toolkit_trap::TrapAsserts();   // the program's own handler would only log them
        return up;
    }
    int OnExit() override {
        loopEnded = true;
        return ZendalApp::OnExit();
    }
};

// A top-level window is shown for wx before GTK has mapped it (on a loaded machine for
// a while): until then it has no place on the screen, and asking for one only logs a complaint.
// Mapped for GTK is not yet shown by the X server: the window manager frames, places
// and maps it afterwards, and a click sent before then lands on the window beneath.
bool Mapped(wxWindow* top) {
    if (!top->GetHandle() || !gtk_widget_get_mapped(top->GetHandle())) return false;
    GdkWindow* gdkWindow = gtk_widget_get_window(top->GetHandle());
    XWindowAttributes a;
    return gdkWindow && XGetWindowAttributes(gdk_x11_get_default_xdisplay(), gdk_x11_window_get_xid(gdkWindow), &a) &&
           a.map_state == IsViewable;
}

wxWindow* Search(wxWindow* w, const Match& match) {
    if (!w->IsShownOnScreen() || (w->IsTopLevel() && !Mapped(w))) return nullptr;
    if (match(w)) return w;
    for (wxWindow* child : w->GetChildren())
        if (wxWindow* f = Search(child, match)) return f;
    return nullptr;
}


}  // namespace

ButtonsSeen::ButtonsSeen() { wxEvtHandler::AddFilter(this); }
ButtonsSeen::~ButtonsSeen() { wxEvtHandler::RemoveFilter(this); }

int ButtonsSeen::FilterEvent(wxEvent& e) {
    if (e.GetEventType() == wxEVT_BUTTON) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_ids.push_back(e.GetId());
        m_last = e.GetId();
    }
    return Event_Skip;
}

int ButtonsSeen::Count(int id) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return int(std::count(m_ids.begin(), m_ids.end(), id));
}

int ButtonsSeen::Last() const { return m_last; }

bool BeforeStart(const std::string& scenario, std::function<void()> write) {
    StartFiles()[scenario] = std::move(write);
    return true;
}

bool StartedWithItsFiles() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test && startedWithFilesOf == std::string(test->test_suite_name()) + "." + test->name();
}

bool ProgramEnded() { return loopEnded.load(); }

int WaitForProgramEnd(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (programReturned.load() < 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    return programReturned.load();
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (OnUi(done)) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

void Input(std::function<void(wxUIActionSimulator&)> send) {
    // Done when the input was handled, or when it started a modal run of its own (which keeps
    // the call on the stack until that run ends). Inputs one after another never overlap: each
    // simulated key lets GTK handle what came before.
    struct State {
        std::atomic<bool> done{false};
        std::atomic<wxEventLoopBase*> loop{nullptr};
    };
    auto state = std::make_shared<State>();
    wxTheApp->CallAfter([send, state] {
        state->loop = wxEventLoopBase::GetActive();
        wxUIActionSimulator sim;
        send(sim);
        state->done = true;
    });
    const bool handled = WaitUntil(
        [state] { return state->done || (state->loop && wxEventLoopBase::GetActive() != state->loop); }, kUiAnswer);
    if (!handled) {
        ADD_FAILURE() << "the program did not take the input";
        std::abort();
    }
}

// Every top-level window, the running modal dialogs among them.
static std::vector<wxWindow*> TopWindows() {
    std::vector<wxWindow*> tops(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxDialog* d : modalDialogs)
        if (std::find(tops.begin(), tops.end(), d) == tops.end()) tops.push_back(d);
    return tops;
}

wxWindow* Find(const Match& match) {
    for (wxWindow* top : TopWindows())
        if (wxWindow* f = Search(top, match)) return f;
    return nullptr;
}

Match ById(int id) {
    return [id](wxWindow* w) { return w->GetId() == id; };
}

Match ByArrowsId(int spinId) {
    return [spinId](wxWindow* w) {
        auto* f = dynamic_cast<zwxValueField*>(w);
        return f && f->HasArrows() && f->ArrowsId() == spinId;
    };
}

Match ByLabel(const wxString& label) {
    return [label](wxWindow* w) { return wxStripMenuCodes(w->GetLabel()) == label; };
}

Match Inside(const Match& parent, const Match& child) {
    return [parent, child](wxWindow* w) {
        if (!child(w)) return false;
        for (wxWindow* p = w->GetParent(); p; p = p->GetParent())
            if (parent(p)) return true;
        return false;
    };
}

wxRect ScreenRect(const Match& match) {
    return OnUi([match] {
        wxWindow* w = Find(match);
        return w ? w->GetScreenRect() : wxRect();
    });
}

wxRect ArrowsScreenRect(const Match& field) {
    return OnUi([field] {
        auto* f = dynamic_cast<zwxValueField*>(Find(field));
        if (!f || !f->HasArrows()) return wxRect();
        wxRect r = f->ArrowsRect();
        r.Offset(f->ClientToScreen(wxPoint(0, 0)));
        return r;
    });
}

wxPoint CentreOf(const Match& match) {
    const wxRect r = ScreenRect(match);
    return r.IsEmpty() ? wxDefaultPosition : wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

bool Shown(const Match& match) {
    return OnUi([match] { return Find(match) != nullptr; });
}

void MoveTo(wxPoint at) {
    Input([at](wxUIActionSimulator& s) { s.MouseMove(at); });
}

void Click(wxPoint at) {
    Input([at](wxUIActionSimulator& s) {
        s.MouseMove(at);
        s.MouseClick();
    });
}

void Drag(wxPoint from, wxPoint to) {
    Input([from, to](wxUIActionSimulator& s) {
        s.MouseMove(from);
        s.MouseDown();
        s.MouseMove(from + wxPoint(10, 0));
        s.MouseMove(to);
        s.MouseUp();
    });
}

void DoubleClick(wxPoint at) {
    Input([at](wxUIActionSimulator& s) {
        s.MouseMove(at);
        s.MouseDblClick();
    });
}

using testpointer::Reaches;
using testpointer::WidgetAt;

static std::string Named(GtkWidget* widget) {
    wxWindow* w = nullptr;
    for (wxWindowList::compatibility_iterator n = wxTopLevelWindows.GetFirst(); n && !w; n = n->GetNext()) {
        std::function<wxWindow*(wxWindow*)> find = [&](wxWindow* in) -> wxWindow* {
            if (in->GetHandle() == widget) return in;
            for (wxWindow* c : in->GetChildren())
                if (wxWindow* f = find(c)) return f;
            return nullptr;
        };
        w = find(n->GetData());
    }
    if (!widget) return "nothing of the program";
    if (!w) return "a GTK part of the program";
    return std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " id=" + std::to_string(w->GetId()) +
           " \"" + std::string(w->GetLabel().utf8_str()) + "\"";
}

bool ClickAt(const Match& match, const std::function<wxPoint(wxWindow*)>& where) {
    // The pointer goes to the window first; the click follows once GTK has put the
    // window there (on a loaded machine some turns of its loop after wx has).
    wxPoint at = wxDefaultPosition;
    std::string under = "no window that matches";
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPlaced);
    for (;;) {
        const wxPoint now = OnUi([&] {
            wxWindow* w = Find(match);
            return w ? where(w) : wxDefaultPosition;
        });
        if (now != wxDefaultPosition) {
            if (now != at) MoveTo(now);
            at = now;
            const bool reached = OnUi([&] {
                wxWindow* w = Find(match);
                if (!w) return false;
                if (Reaches(w, at)) return true;
                under = Named(WidgetAt(at));
                return false;
            });
            if (reached) break;
        }
        if (std::chrono::steady_clock::now() >= end) {
            ADD_FAILURE() << "a click at " << at.x << "," << at.y << " would reach " << under << " among\n"
                          << DescribeWindows();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    Click(at);
    return true;
}

bool Click(const Match& match) {
    return ClickAt(match, [](wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    });
}

bool TakesFocus(const Match& match) {
    std::string focus;
    if (WaitUntil(
            [&] {
                wxWindow* f = wxWindow::FindFocus();
                // A list made when reached holds GTK's list that takes the focus.
                wxWindow* found = Find(match);
                if (f && found && (f == found || found->IsDescendant(f))) return true;
                focus = f ? std::string(wxString(f->GetClassInfo()->GetClassName()).utf8_str()) + " id=" +
                                std::to_string(f->GetId())
                          : "nothing";
                return false;
            },
            kPlaced))
        return true;
    ADD_FAILURE() << "the focus stayed in " << focus;
    return false;
}

void Key(int keycode, int modifiers) {
    Input([keycode, modifiers](wxUIActionSimulator& s) { s.Char(keycode, modifiers); });
}

void AltTab() {
    Input([](wxUIActionSimulator& s) {
        s.KeyDown(WXK_TAB, wxMOD_ALT);
        s.KeyUp(WXK_ALT);
        s.KeyUp(WXK_TAB);
    });
}

void CloseByWindowManager(wxTopLevelWindow* top) {
    Input([top](wxUIActionSimulator&) {
        GdkWindow* window = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
        if (!window) return;
        Display* d = gdk_x11_get_default_xdisplay();
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = gdk_x11_window_get_xid(window);
        e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2;   // from a pager or task bar: the user's own request
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(d);
    });
}

void Wheel(wxPoint at, int notches, bool sideways) {
    // wx's input simulator has no wheel: XTest sends the wheel's buttons (4 up, 5 down,
    // 6 left, 7 right).
    MoveTo(at);
    const unsigned button = sideways ? (notches > 0 ? 7 : 6) : (notches > 0 ? 5 : 4);
    for (int i = 0; i < std::abs(notches); ++i)
        Input([button](wxUIActionSimulator&) {
            Display* d = gdk_x11_get_default_xdisplay();
            XTestFakeButtonEvent(d, button, True, CurrentTime);
            XTestFakeButtonEvent(d, button, False, CurrentTime);
            XFlush(d);
        });
}

bool OnTopAt(const Match& match, wxPoint at) {
    return OnUi([match, at] {
        wxWindow* w = Find(match);
        wxWindow* top = w ? wxGetTopLevelParent(w) : nullptr;
        if (!top || !top->GetHandle()) return false;
        Display* d = gdk_x11_get_default_xdisplay();
        GdkWindow* gdkWindow = gtk_widget_get_window(top->GetHandle());
        if (!gdkWindow) return false;
        // The window's frame: its ancestor just below the root (the window manager reparents it).
        Window own = gdk_x11_window_get_xid(gdkWindow), root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        for (;;) {
            if (!XQueryTree(d, own, &root, &parent, &children, &count)) return false;
            if (children) XFree(children);
            if (parent == root) break;
            own = parent;
        }
        // The root's children run from the bottom of the stack to its top.
        if (!XQueryTree(d, root, &root, &parent, &children, &count)) return false;
        Window shown = 0;
        for (unsigned i = count; i-- > 0 && !shown;) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                wxRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width).Contains(at))
                shown = children[i];
        }
        if (children) XFree(children);
        return shown == own;
    });
}

std::vector<unsigned long> ShownOnRoot() {
    // A connection of its own: a GTK dialog may keep the program's loop from answering.
    std::vector<unsigned long> found;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) found.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return found;
}

bool WaitForNewWindow(const std::vector<unsigned long>& before, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    bool ready = false;
    while (!ready && std::chrono::steady_clock::now() < end) {
        // The keyboard's focus, followed up to the frame below the root that holds it.
        Window focus = 0, root = 0, parent = 0, *children = nullptr;
        int revert = 0;
        unsigned count = 0;
        XGetInputFocus(d, &focus, &revert);
        while (focus > PointerRoot && XQueryTree(d, focus, &root, &parent, &children, &count)) {
            if (children) XFree(children);
            if (parent == root) break;
            focus = parent;
        }
        const std::vector<unsigned long> now = ShownOnRoot();
        ready = std::find(before.begin(), before.end(), focus) == before.end() &&
                std::find(now.begin(), now.end(), focus) != now.end();
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    XCloseDisplay(d);
    return ready;
}

void OpenWindowMenu() {
    const std::vector<unsigned long> before = ShownOnRoot();
    const auto opened = [&before] {
        for (unsigned long w : ShownOnRoot())
            if (std::find(before.begin(), before.end(), w) == before.end()) return true;
        return false;
    };
    // A busy window manager can miss the first press while it is still framing the window.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Key(' ', wxMOD_ALT);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (opened()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }
    ADD_FAILURE() << "the window manager's menu did not open";
}

void Type(const wxString& text) {
    Input([text](wxUIActionSimulator& s) { s.Text(text.utf8_str()); });
}

std::vector<wxString> TabTitles(const std::function<wxAuiNotebook*()>& book) {
    return OnUi([&] {
        std::vector<wxString> titles;
        wxAuiNotebook* b = book();
        for (size_t i = 0; i < b->GetPageCount(); ++i) titles.push_back(b->GetPageText(i));
        return titles;
    });
}

void ClickEveryTab(const std::function<wxAuiNotebook*()>& book) {
    for (const wxString& t : TabTitles(book)) {
        SCOPED_TRACE(t.ToStdString());
        ASSERT_NO_FATAL_FAILURE(ClickTab(book, t));
        std::string name = "tab-" + t.ToStdString();
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '-';
        Picture(name);
    }
}

wxPoint TabCentre(wxWindow* w, const wxString& title) {
    auto* tabs = dynamic_cast<wxAuiTabCtrl*>(w);
    if (!tabs) return wxDefaultPosition;
    const wxAuiNotebookPageArray& pages = tabs->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i)
        if (const wxAuiNotebookPage& p = pages[i]; p.caption == title && !p.rect.IsEmpty())
            return tabs->ClientToScreen(wxPoint(p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2));
    return wxDefaultPosition;
}

void ClickTab(const std::function<wxAuiNotebook*()>& book, const wxString& title) {
    // A dialog can be running before its tabs are laid out (a loaded machine): the click waits
    // for the tab. The tests run on the program's thread.
    const auto tabAt = [&](wxWindow* w) { return TabCentre(w, title); };
    const Match tabs = [&](wxWindow* w) {
        return dynamic_cast<wxAuiTabCtrl*>(w) && w->GetParent() == book() && tabAt(w) != wxDefaultPosition;
    };
    ASSERT_TRUE(ClickAt(tabs, tabAt)) << "no tab " << title;
    ASSERT_TRUE(WaitUntil(
        [&] {
            wxAuiNotebook* b = book();
            return b->GetSelection() != wxNOT_FOUND && b->GetPageText(size_t(b->GetSelection())) == title;
        },
        kPlaced))
        << "the tab " << title << " did not take a click";
}

void TurnByKeysTo(const std::function<wxAuiNotebook*()>& book, const wxString& title) {
    const auto shown = [&book] {
        wxAuiNotebook* b = book();
        return b->GetSelection() == wxNOT_FOUND ? wxString() : b->GetPageText(size_t(b->GetSelection()));
    };
    const size_t pages = OnUi([&book] { return book()->GetPageCount(); });
    for (size_t turn = 0; turn <= pages; ++turn) {
        const wxString was = OnUi(shown);
        if (was == title) return;
        Key(WXK_PAGEDOWN, wxMOD_CONTROL);
        ASSERT_TRUE(WaitUntil([&] { return shown() != was; }, kPlaced))
            << "Ctrl+PgDn did not turn from " << was << "; the keys are on " << OnUi([] { return DescribeWindow(wxWindow::FindFocus()); });
    }
    ADD_FAILURE() << "Ctrl+PgDn went round without reaching " << title;
}

namespace {
void Describe(wxWindow* w, int depth, std::string& out) {
    if (!w->IsShownOnScreen()) return;
    const wxRect r = w->GetScreenRect();
    char line[160];
    std::snprintf(line, sizeof line, "%*s%s id=%d [%d,%d %dx%d] ", depth * 2, "",
                  static_cast<const char*>(wxString(w->GetClassInfo()->GetClassName()).utf8_str()), w->GetId(), r.x, r.y,
                  r.width, r.height);
    out += line + std::string(w->GetLabel().utf8_str()) + "\n";
    for (wxWindow* child : w->GetChildren()) Describe(child, depth + 1, out);
}
}  // namespace

std::string DescribeWindow(wxWindow* w) {
    if (!w) return "nothing";
    const wxRect r = w->GetScreenRect();
    wxWindow* top = wxGetTopLevelParent(w);
    return std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " id " + std::to_string(w->GetId()) +
           " at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + " in \"" + std::string((top ? top->GetLabel() : wxString()).utf8_str()) + "\"";
}

std::string DescribeWindows() {
    return OnUi([] {
        std::string out;
        for (wxWindow* top : TopWindows()) Describe(top, 0, out);
        return out;
    });
}

std::vector<std::string> CutTexts() {
    std::vector<std::string> cut;
    for (wxWindow* top : wxTopLevelWindows)
        for (std::string& c : CutTextsIn(top)) cut.push_back(std::move(c));
    return cut;
}

MainFrame* Frame() { return wxTheApp ? dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow()) : nullptr; }

wxWindow* ControlFrameOf(int node) {
    CDeviceNode* n = Frame() ? Frame()->Devices().FindNode(node) : nullptr;
    return n ? dynamic_cast<wxWindow*>(n->GetControlFrame()) : nullptr;
}

Match ControlFrame(int node) {
    return [node](wxWindow* w) { return w == ControlFrameOf(node); };
}

long RecallRow(const Match& dialog, int row) {
    const Match list = Inside(dialog, ById(RecallPresetDialog::ID_LIST));
    const wxRect r = ScreenRect(list);
    if (r.IsEmpty()) {
        ADD_FAILURE() << "no recall list among\n" << DescribeWindows();
        return -1;
    }
    // Rows are a text line and a few pixels of padding high.
    const int height = OnUi([list] { return Find(list)->GetCharHeight(); }) + 6;
    Click(wxPoint(r.x + r.width / 2, r.y + row * height + height / 2));
    if (!WaitUntil([list, row] { return static_cast<wxListBox*>(Find(list))->GetSelection() == row; }, 5)) {
        ADD_FAILURE() << "the list took no click";
        return -1;
    }
    const wxString chosen = OnUi([list] { return static_cast<wxListBox*>(Find(list))->GetStringSelection(); });
    Picture("recall-chosen");
    if (!Click(Inside(dialog, ById(RecallPresetDialog::ID_RECALL)))) return -1;
    const Match yes = ByLabel("Yes");
    if (!WaitUntil([yes] { return Find(yes) != nullptr; }, 10) || !Click(yes)) {
        ADD_FAILURE() << "no question before the recall";
        return -1;
    }
    long location = -1;
    wxString(chosen).AfterFirst(' ').Trim(false).BeforeFirst(' ').BeforeFirst('-').ToLong(&location);
    return location;
}

Match SettingsWindow() { return ById(SettingsDialog::kWindowId); }

void OpenSettingsByMenu() {
    ASSERT_NO_FATAL_FAILURE(MenuCommandByKeys(MainFrame::ID_SETTINGS));
    ASSERT_TRUE(WaitUntil([] { return Find(SettingsWindow()) != nullptr; }, 10)) << "no Settings\n" << DescribeWindows();
    Picture("settings");
}

bool ClickTool(int id) {
    const wxPoint at = OnUi([id] {
        wxAuiToolBar* bar = Frame()->GetToolBarPtr();
        const wxRect r = bar ? bar->GetToolRect(id) : wxRect();
        return r.IsEmpty() ? wxDefaultPosition : bar->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    });
    if (at == wxDefaultPosition) {
        ADD_FAILURE() << "no tool " << id;
        return false;
    }
    Click(at);
    return true;
}

void MenuCommandByKeys(int id) {
    // The menu opens with no item chosen; separators and items not enabled take no step.
    const std::pair<wxString, int> place = OnUi([id] {
        wxMenuBar* bar = Frame()->GetMenuBar();
        for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
            int steps = 0;
            for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
                if (item->IsSeparator() || !item->IsEnabled()) continue;
                ++steps;
                if (item->GetId() == id) return std::make_pair(bar->GetMenuLabelText(m), steps);
            }
        }
        return std::make_pair(wxString(), -1);
    });
    ASSERT_GT(place.second, 0) << "no enabled menu item " << id;
    MenuItemByKeys(place.first, place.second);
}

void MenuItemByKeys(const wxString& title, int item) {
    const int menu = OnUi([title] { return Frame()->GetMenuBar()->FindMenu(title); });
    ASSERT_GE(menu, 0) << "no menu " << title;
    Key(WXK_F10);
    for (int i = 0; i < menu; ++i) Key(WXK_RIGHT);
    for (int i = 0; i < item; ++i) Key(WXK_DOWN);
    Picture("menu");
    Key(WXK_RETURN);
}

void OpenAdvancedMode(int level) {
    OnUi([level] {
        COptions* o = Frame()->State().options;
        o->advanced = 1;
        o->advancedLevel = level;
        Frame()->UpdateMenus(Frame()->IsOnline());
        return 0;
    });
}

std::string CodeOfLevel(int level) {
    std::ifstream in(ZENDAL_RIG_CODES_FILE);
    std::string line;
    for (int n = 1; n <= level && std::getline(in, line); ++n)
        if (n == level) return line;
    return std::string();
}

void CloseSettingsByEscape() {
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Find(SettingsWindow()) == nullptr; }, 10)) << "Settings stays open";
}

bool ClickNotebookTab(const Match& book, const wxString& title) {
    // wx says which tab lies under a point; the tabs run along the top.
    const wxPoint at = OnUi([book, title] {
        auto* nb = dynamic_cast<wxNotebook*>(Find(book));
        if (!nb) return wxDefaultPosition;
        int page = wxNOT_FOUND;
        for (size_t i = 0; i < nb->GetPageCount(); ++i)
            if (nb->GetPageText(i) == title) page = int(i);
        if (page == wxNOT_FOUND) return wxDefaultPosition;
        wxRect hit;
        for (int y = 1; y < 48; y += 2)
            for (int x = 1; x < nb->GetSize().x; x += 3)
                if (nb->HitTest(wxPoint(x, y)) == page) hit.Union(wxRect(x, y, 1, 1));
        return hit.IsEmpty() ? wxDefaultPosition : nb->ClientToScreen(wxPoint(hit.x + hit.width / 2, hit.y + hit.height / 2));
    });
    if (at == wxDefaultPosition) {
        ADD_FAILURE() << "no tab " << title << " among\n" << DescribeWindows();
        return false;
    }
    Click(at);
    return WaitUntil(
        [book, title] {
            auto* nb = dynamic_cast<wxNotebook*>(Find(book));
            return nb && nb->GetSelection() != wxNOT_FOUND && nb->GetPageText(size_t(nb->GetSelection())) == title;
        },
        10);
}

Theme SwitchTheme(const Theme& to) {
    return OnUi([to] {
        GtkSettings* settings = gtk_settings_get_default();
        gchar* was = nullptr;
        gboolean dark = FALSE;
        g_object_get(settings, "gtk-theme-name", &was, "gtk-application-prefer-dark-theme", &dark, nullptr);
        Theme before{was ? was : "", dark != FALSE};
        g_free(was);
        g_object_set(settings, "gtk-theme-name", to.name.c_str(), "gtk-application-prefer-dark-theme",
                     gboolean(to.dark), nullptr);
        return before;
    });
}

void Picture(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = pictureDir + "/" + (test ? std::string(test->test_suite_name()) + "." + test->name() : "run");
    static std::string lastDir;
    if (dir != lastDir) {   // a scenario's pictures are those of its last run only
        std::error_code e;
        std::filesystem::remove_all(dir, e);
        lastDir = dir;
        pictureCount = 0;
    }
    char file[256];
    std::snprintf(file, sizeof file, "/%02d-%s.png", ++pictureCount, name.c_str());
    const std::string path = dir + file;
    wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL);
    wxImage shot = Screen();
    // Hundreds of pictures a run: the fastest compression, a little more disk.
    shot.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
    const bool saved = shot.SaveFile(path, wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(saved) << path;
    static std::set<std::string> told;
    if (pictureCount == 1) told.clear();
    for (const std::string& c : OnUi([] { return CutTexts(); }))
        if (told.insert(c).second) ADD_FAILURE() << "cut text in picture " << name << ": " << c;
}

double WeakestContrast(const std::function<std::vector<std::pair<wxRect, wxColour>>()>& shown) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPlaced);
    double least = 0;
    do {
        least = 21;  // black on white, WCAG's most
        for (const auto& [area, ground] : shown()) least = std::min(least, MostContrast(Screen(area), ground));
    } while (least < kControlContrast && std::chrono::steady_clock::now() < end);
    return least;
}

wxImage Screen(const wxRect& area) {
    // GTK paints in turns of its own: the picture is taken once three looks at the
    // program, a loop turn apart each, saw no new painting in the area.
    long seen = -1;
    int quiet = 0;
    WaitUntil(
        [&] {
            long now = 0;
            const bool moved = seen < 0 || PaintedSince(seen, area, now);
            quiet = moved ? 0 : quiet + 1;
            seen = now;
            return quiet >= 3;
        },
        5);
    return GrabServerScreen(area);
}

bool Differ(const wxImage& a, wxPoint p, const wxImage& b, wxPoint q) {
    return std::abs(a.GetRed(p.x, p.y) - b.GetRed(q.x, q.y)) > 2 ||
           std::abs(a.GetGreen(p.x, p.y) - b.GetGreen(q.x, q.y)) > 2 ||
           std::abs(a.GetBlue(p.x, p.y) - b.GetBlue(q.x, q.y)) > 2;
}

std::vector<std::string> Complaints() {
    std::lock_guard<std::mutex> hold(complaintsLock);
    return complaints;
}

Sim::Sim(const std::vector<std::string>& devices) {
    const std::string login = OnUi([] { return std::string(DefaultDaemonLoginPath().utf8_str()); });
    const int vendor = OnUi([] { return int(CurrentVendorId()); });
    const std::string log = std::string(wxFileName(wxString(login)).GetPathWithSep().utf8_str()) + "vscpd.log";
    int port = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (port <= 0 && std::chrono::steady_clock::now() < end) {
        std::ifstream in(log);
        port = DaemonProcess::ListeningPort(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        if (port <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (port <= 0) {
        ADD_FAILURE() << "the program's daemon did not say its port in " << log;
        return;
    }
    // Verbose: the devices report every write, recall and store they take.
    std::vector<std::string> args = DevsimProcess::Args(uint16_t(port), login, vendor, devices);
    args.insert(args.begin(), "-v");
    m_process = std::make_unique<DevsimProcess>(args);
}

void Sim::Watch() {
    if (m_process) m_cursor = m_process->Output().size();
}

std::string Sim::WaitReport(const std::string& text, double seconds) {
    if (!m_process) return {};
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const std::string all = m_process->Output();
        const size_t at = all.find(text, m_cursor);
        const size_t eol = at == std::string::npos ? at : all.find('\n', at);
        if (eol != std::string::npos) {
            const size_t bol = all.rfind('\n', at);
            const size_t from = bol == std::string::npos ? 0 : bol + 1;
            m_cursor = eol + 1;
            return all.substr(from, eol - from);
        }
        if (std::chrono::steady_clock::now() >= end) return {};
        m_process->Poll(20);
    }
}

int Sim::Count(const std::string& text, size_t from) {
    if (!m_process) return 0;
    const std::string all = m_process->Output();
    int n = 0;
    for (size_t at = all.find(text, from); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
    return n;
}

std::string Sim::Transcript() { return m_process ? m_process->Output() : std::string(); }

size_t Sim::Position() { return m_process ? m_process->Output().size() : 0; }

Sim::Write Sim::WaitWrite(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        const std::string line = WaitReport(": write page ", std::max(0.0, left));
        if (line.empty()) return Write();
        Write w;
        const size_t at = line.find("write page ");
        std::sscanf(line.c_str() + at, "write page %d register %d", &w.page, &w.reg);
        // Page 0 holds the unit's own switches (live data, identify), not a parameter.
        if (w.page > 0) return w;
    }
}

std::string Sim::Ask(const std::string& command, const std::string& last, double seconds) {
    if (!m_process) return {};
    m_process->Mark();   // what came before belongs to earlier questions
    if (!m_process->Command(command) || !m_process->WaitFor(last, seconds)) return {};
    return m_process->SinceMark();
}

long Sim::Get(int node, int page, int reg) {
    char head[64];
    std::snprintf(head, sizeof head, "node %d: page 0x%04X register %d holds ", node, page, reg);
    const std::string reply = Ask("get " + std::to_string(node) + " " + std::to_string(page) + " " +
                                  std::to_string(reg), ")\n");
    const size_t at = reply.find(head);
    return at == std::string::npos ? -1 : std::stol(reply.substr(at + std::strlen(head)));
}

void Scenario::StartDevices(const std::vector<std::string>& devices, int node) {
    sim = std::make_unique<Sim>(devices);
    ASSERT_TRUE(sim->Running());
    ASSERT_TRUE(WaitUntil(
        [node] {
            CDeviceNode* n = Frame()->Devices().FindNode(node);
            return n && n->IsConnected() && !n->GetDeviceName().empty() && !Frame()->IsProgressOpen();
        },
        60))
        << "node " << node << " was not found and named";
}

void Scenario::OpenControlFrame(int node) {
    const wxPoint at = OnUi([node] {
        TreeControl* tree = Frame()->GetTree();
        CDeviceNode* n = Frame()->Devices().FindNode(node);
        wxRect r;
        if (!tree || !n || !tree->GetBoundingRect(wxTreeItemId(n->GetTreeItem()), r, true)) return wxDefaultPosition;
        return tree->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    });
    ASSERT_NE(at, wxDefaultPosition) << "node " << node << " is not in the tree";
    DoubleClick(at);
    ASSERT_TRUE(WaitUntil(
        [node] {
            CDeviceNode* n = Frame()->Devices().FindNode(node);
            auto* w = n ? dynamic_cast<wxWindow*>(n->GetControlFrame()) : nullptr;
            return w && w->IsShownOnScreen();
        },
        20))
        << "no control frame for node " << node;
}

void Scenario::TearDown() {
    // A scenario that ended the program has nothing left to look at.
    if (ProgramEnded()) {
        for (const std::string& c : Complaints()) ADD_FAILURE() << c;
        sim.reset();
        return;
    }
    daemonSeen = OnUi([] { return long(wxGetApp().daemonPid); });
    Picture("end");
    for (const std::string& c : Complaints()) ADD_FAILURE() << c;
    sim.reset();
}

}  // namespace rig

// A crash of the program (it runs in this process) leaves its call stacks in the scenario's
// output: every thread's, with file and line, from gdb attached to the dying process, and this
// thread's from glibc should gdb not come. Under AddressSanitizer its own report says more.
namespace {

char crashPid[24];

void Say(const char* text) {
    for (size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

void OnCrash(int signal) {
    // Only what a signal handler may call, but for the flush: the scenario's messages so far
    // are worth the risk, as the process ends anyway.
    std::fflush(stdout);
    char head[96];
    std::snprintf(head, sizeof head, "\nrig: the program crashed with signal %d (%s); its call stacks:\n", signal,
                  strsignal(signal));
    Say(head);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    const pid_t child = fork();
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execlp("timeout", "timeout", "120", "gdb", "-nx", "-batch", "-p", crashPid, "-ex", "info threads", "-ex",
               "thread apply all bt", static_cast<char*>(nullptr));
        Say("rig: no gdb to read the call stacks of every thread\n");
        _exit(127);
    }
    if (child > 0) {
        prctl(PR_SET_PTRACER, child, 0, 0, 0);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void KeepCrashStacks() {
#if defined(__SANITIZE_ADDRESS__)
    return;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    std::snprintf(crashPid, sizeof crashPid, "%d", int(getpid()));
    void* warm[1];
    backtrace(warm, 1);   // glibc loads what backtrace needs now, not in the handler
    // The handler runs on a stack of its own: a stack overflow leaves none.
    static char altStack[1 << 16];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof altStack;
    sigaltstack(&stack, nullptr);
    for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        struct sigaction on {};
        on.sa_handler = OnCrash;
        on.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&on.sa_mask);
        sigaction(s, &on, nullptr);
    }
}

}  // namespace


int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A scenario's messages reach its output as they come, not only at its end, which a crash
    // never reaches.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KeepCrashStacks();
    // Listing the scenarios needs no program.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--gtest_list_tests", 0) == 0) return RUN_ALL_TESTS();
    // Copies of one scenario run side by side (to try it under load) each keep their own pictures.
    const char* pictures = std::getenv("ZENDAL_RIG_PICTURES");
    rig::pictureDir = pictures && *pictures ? pictures : std::string(ZENDAL_BINARY_DIR) + "/test-output/rig";
    if (!rig::PrepareFolder()) {
        std::fprintf(stderr, "rig: cannot prepare the program's folder\n");
        return 2;
    }
    if (!rig::WaitForWindowManager(20)) {
        std::fprintf(stderr, "rig: no window manager runs on the display (run under tools/rig-display.sh)\n");
        return 2;
    }
    rig::CatchComplaints();
    const int rc = RunProgram(argc, argv, new rig::RigApp);
    // Ended by a scenario (File > Exit): the scenario looks at the end and ends the run.
    rig::loopEnded = true;
    rig::programReturned = rc;
    for (;;) pause();
}
