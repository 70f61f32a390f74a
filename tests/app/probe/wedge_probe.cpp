// SPDX-License-Identifier: MIT
// The program as a user at a show runs it, with input from outside as the X server passes it on
// (XTest, sent without waiting on the program's own event loop). Once the units of
// ZENDAL_PROBE_DEVICES are found and named it flips "Frequency Drag", says "found" and waits
// for a file "go" beside it (the test has made the units of ZENDAL_PROBE_SILENT drop their
// echoes by then). It opens the first two silent units' control frames, clicks their output 1
// MUTE keys in turn, then Edit on the first, and waits until each silent unit is taken offline
// and its edit dialog is gone. Says "at rest" once the main loop runs at its own level and no
// dialog is left hidden, then chooses File > Exit by keyboard. Each step that does not come
// about in time is said ("stuck: …") and ends the probe's part.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "tests/app/probe/staged_probe.h"
#include "tests/support/pointer.h"
#include "model/node/devicenode.h"
#include "processor/core/ctrlview.h"
#include "widgets/zwxbutton.h"
#include "zendal/families.h"
// Last: its macros (None, Status, ...) would rename the program's own words.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

std::vector<int> Numbers(const char* text) {
    std::vector<int> out;
    std::stringstream in(text ? text : "");
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(std::atoi(item.c_str()));
    return out;
}

using probe::Say;

// Real input through the X server; the program takes it in its own time.
class XInput {
public:
    XInput() : m_display(XOpenDisplay(nullptr)) {}
    ~XInput() {
        if (m_display) XCloseDisplay(m_display);
    }
    bool Ok() const { return m_display != nullptr; }
    void MoveTo(const wxPoint& at) {
        XTestFakeMotionEvent(m_display, -1, at.x, at.y, CurrentTime);
        XFlush(m_display);
    }
    void Click(const wxPoint& at) {
        XTestFakeMotionEvent(m_display, -1, at.x, at.y, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }
    void Key(KeySym key) {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display* m_display;
};

std::set<wxWindow*> HiddenDialogs() {
    std::set<wxWindow*> hidden;
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxDialog*>(w) && !w->IsShown() && !w->IsBeingDeleted()) hidden.insert(w);
    return hidden;
}

class WedgeProbe : public probe::StagedProbe {
public:
    bool OnInit() override {
        if (!ZendalApp::OnInit()) return false;
        const char* wanted = std::getenv("ZENDAL_PROBE_DEVICES");
        m_devices = wanted ? std::atoi(wanted) : 0;
        m_silent = Numbers(std::getenv("ZENDAL_PROBE_SILENT"));
        if (m_silent.size() < 2 || !m_input.Ok()) {
            Say("stuck: needs two silent units and the X server's input");
            return true;
        }
        Plan();
        StartStages();
        return true;
    }

private:
    const tqcore::PanelTraits& Traits(int id) const {
        return *tqcore::TraitsOf(Node(id)->GetType() == 65 ? FrameKind::Tq53 : FrameKind::Tq51);
    }
    wxWindow* KeyOf(int id, int key) const {
        wxWindow* frame = FrameWindow(id);
        return frame ? frame->FindWindow(key) : nullptr;
    }
    wxWindow* MuteKey(int id) const { return KeyOf(id, Traits(id).muteIds[2]); }
    static wxPoint Centre(wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    bool Found() const {
        MainFrame* frame = Frame();
        if (!frame || frame->IsProgressOpen() || int(frame->Devices().GetCount()) < m_devices) return false;
        for (size_t i = 0; i < frame->Devices().GetSize(); ++i) {
            CDeviceNode* n = frame->Devices().GetNodeAt(i);
            if (n->GetDeviceName().empty() || !n->IsConnected() || !n->IsEditable()) return false;
        }
        return true;
    }
    static bool MainLoopAtRest() {
        wxEventLoopBase* active = wxEventLoopBase::GetActive();
        return active && active == wxTheApp->GetMainLoop() && !active->IsYielding();
    }

    void Plan() {
        const int first = m_silent[0], second = m_silent[1];
        m_stages.push_back({"units found", 120, [this] {
                                if (!Found()) return false;
                                settings.frequencyDrag = settings.frequencyDrag ? 0 : 1;
                                Say("found");
                                return true;
                            }});
        m_stages.push_back({"go", 60, [this, first, second] {
                                if (!wxFileName::FileExists("go")) return false;
                                m_hiddenBefore = HiddenDialogs();
                                // The whole screen, as the user's window manager would make it
                                // (there is none), and the frames one above the other in it.
                                Frame()->SetSize(wxGetClientDisplayRect());
                                Node(first)->SetPanelPosition(0, 0);
                                Node(second)->SetPanelPosition(0, 380);
                                Node(first)->OpenControlFrame();
                                Node(second)->OpenControlFrame();
                                return true;
                            }});
        m_stages.push_back({"frames shown", 30, [this, first, second] {
                                for (int id : {first, second}) {
                                    wxWindow* key = MuteKey(id);
                                    if (!key || !key->IsShownOnScreen() || !key->IsEnabled()) return false;
                                }
                                return true;
                            }});
        for (int id : {first, second, first, second, first}) {
            auto clicked = std::make_shared<int>(-1);
            m_stages.push_back({"MUTE of " + std::to_string(id) + " taken", 20, [this, id, clicked] {
                                    auto* key = dynamic_cast<zwxButton*>(MuteKey(id));
                                    if (!key) return false;
                                    if (*clicked < 0) {
                                        // The pointer goes to the key first; the click follows
                                        // once GTK has put the key under it.
                                        const wxPoint at = Centre(key);
                                        if (!testpointer::Reaches(key, at)) {
                                            m_input.MoveTo(at);
                                            return false;
                                        }
                                        *clicked = key->GetValue();
                                        m_clickedAt = at;
                                        m_clickedKey = key->GetScreenRect();
                                        m_clickedMs = wxGetLocalTimeMillis().GetValue();
                                        m_input.Click(at);
                                        return false;
                                    }
                                    return int(key->GetValue()) != *clicked;
                                }});
        }
        m_stages.push_back({"the edit dialog of " + std::to_string(first), 30, [this, first, clicked = false]() mutable {
                                if (!clicked) {
                                    wxWindow* edit = KeyOf(first, Traits(first).editId);
                                    const wxPoint at = Centre(edit);
                                    if (!testpointer::Reaches(edit, at)) {
                                        m_input.MoveTo(at);
                                        return false;
                                    }
                                    m_input.Click(at);
                                    clicked = true;
                                }
                                auto* dialog = dynamic_cast<wxWindow*>(Node(first)->GetOpenEditDialog());
                                return dialog && dialog->IsShownOnScreen();
                            }});
        for (int id : {first, second})
            m_stages.push_back({std::to_string(id) + " taken offline", 40, [this, id] { return !Node(id)->IsConnected(); }});
        m_stages.push_back({"the edit dialog gone", 30, [this, first] { return Node(first)->GetOpenEditDialog() == nullptr; }});
        m_stages.push_back({"the main loop at its own level", 10, [] { return MainLoopAtRest(); }});
        m_stages.push_back({"no dialog left hidden", 10, [this] { return HiddenDialogs() == m_hiddenBefore; }});
        m_stages.push_back({"at rest", 1, [this] {
                                Say("at rest");
                                // There is no window manager to give the main window the keyboard
                                // as a click on it would.
                                Frame()->Raise();
                                return true;
                            }});
        m_stages.push_back({"the main window takes the keyboard", 10, [this] {
                                if (!Frame()->IsActive()) return false;
                                int steps = 0;
                                wxMenu* file = Frame()->GetMenuBar()->GetMenu(0);
                                for (wxMenuItem* item : file->GetMenuItems()) {
                                    if (item->IsSeparator() || !item->IsEnabled()) continue;
                                    ++steps;
                                    if (item->GetId() == MainFrame::ID_EXIT) break;
                                }
                                m_input.Key(XK_F10);
                                for (int i = 0; i < steps; ++i) m_input.Key(XK_Down);
                                m_input.Key(XK_Return);
                                return true;
                            }});
    }

    // Where the silent units' frames and keys are, to tell why a click went astray.
    std::string StuckDetail() const override {
        const wxRect m = Frame()->GetScreenRect();
        std::string text = wxString::Format("\n  main window %d,%d %dx%d", m.x, m.y, m.width, m.height).ToStdString();
        text += wxString::Format("\n  the last click at %d,%d on a key then at %d,%d %dx%d, %lld ms ago", m_clickedAt.x,
                                 m_clickedAt.y, m_clickedKey.x, m_clickedKey.y, m_clickedKey.width,
                                 m_clickedKey.height, wxGetLocalTimeMillis().GetValue() - m_clickedMs)
                    .ToStdString();
        for (int id : m_silent) {
            wxWindow* frame = FrameWindow(id);
            wxWindow* key = frame ? MuteKey(id) : nullptr;
            if (!frame || !key) continue;
            const wxRect f = frame->GetScreenRect(), k = key->GetScreenRect();
            text += wxString::Format("\n  %d: frame %d,%d %dx%d, MUTE %d,%d %dx%d shown %d enabled %d connected %d", id,
                                     f.x, f.y, f.width, f.height, k.x, k.y, k.width, k.height,
                                     int(key->IsShownOnScreen()), int(key->IsEnabled()), int(Node(id)->IsConnected()))
                        .ToStdString();
        }
        return text;
    }

    int m_devices = 0;
    std::vector<int> m_silent;
    XInput m_input;
    std::set<wxWindow*> m_hiddenBefore;
    wxPoint m_clickedAt;
    wxRect m_clickedKey;
    long long m_clickedMs = 0;
};

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, new WedgeProbe); }
