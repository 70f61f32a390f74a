// SPDX-License-Identifier: MIT
// The program with GTK's accessibility bridge up and a screen reader reading it: once the units
// of ZENDAL_PROBE_DEVICES (a TQ530 at 6, a WM6.2 at 5) are found it opens the TQ530's control
// frame, its edit dialog, then the WM6.2's frame and edit dialog; each window is read whole by
// the reader (ZENDAL_PROBE_READER, tests/rig/atspi_tree.py) while the program runs on, then the
// dialogs are closed and File > Exit is chosen. Says "read: <what> <objects>" for each window
// read and "exit chosen" at the end; a step that does not come about in time is said
// ("stuck: …") and ends the probe's part.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/process.h>
#include <wx/timer.h>
#include "amplifier/core/ctrlview.h"
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "tests/app/probe/staged_probe.h"
#include "model/node/devicenode.h"
#include "processor/core/ctrlview.h"
#include "zendal/families.h"

namespace {

constexpr int kTq = 6, kAmp = 5;

using probe::Say;

// One reading of a window by the reader, in a process of its own: the program's loop answers it.
class Reading : public wxProcess {
public:
    void OnTerminate(int, int status) override {
        rc = status;
        ended = true;
    }
    bool ended = false;
    int rc = -1;
};

class AccessProbe : public probe::StagedProbe {
public:
    bool OnInit() override {
        if (!ZendalApp::OnInit()) return false;
        const char* reader = std::getenv("ZENDAL_PROBE_READER");
        m_reader = reader ? reader : "";
        if (m_reader.empty() || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            Say("stuck: needs a reader and a session bus");
            return true;
        }
        Plan();
        StartStages();
        return true;
    }

private:
    wxWindow* Dialog(int id) const {
        CDeviceNode* n = Node(id);
        return n ? dynamic_cast<wxWindow*>(n->GetOpenEditDialog()) : nullptr;
    }
    int EditId(int id) const {
        return id == kTq ? tqcore::TraitsOf(FrameKind::Tq53)->editId : kabcore::TraitsOf(FrameKind::Kab7730)->editId;
    }
    bool Found() const {
        MainFrame* frame = Frame();
        if (!frame || frame->IsProgressOpen()) return false;
        for (int id : {kTq, kAmp}) {
            CDeviceNode* n = Node(id);
            if (!n || n->GetDeviceName().empty() || !n->IsConnected() || !n->IsEditable()) return false;
        }
        return true;
    }

    // The reader started on the window titled as `title()` gives, then its end waited for; the
    // reading must hold objects with `role`.
    void Read(const std::string& what, std::function<wxString()> title, const std::string& role) {
        auto reading = std::make_shared<Reading*>(nullptr);
        const std::string file = "read-" + std::to_string(m_stages.size()) + ".txt";
        m_stages.push_back({"the reading of " + what, 120, [this, what, title, role, reading, file] {
                                if (!*reading) {
                                    const std::string command = m_reader + " " + std::to_string(getpid()) + " '" +
                                                                std::string(title().utf8_str()) + "' > " + file;
                                    *reading = new Reading;
                                    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
                                    if (wxExecute(argv, wxEXEC_ASYNC, *reading) <= 0) {
                                        Say("stuck: the reader does not start");
                                        StopStages();
                                    }
                                    return false;
                                }
                                if (!(*reading)->ended) return false;
                                const int rc = (*reading)->rc;
                                delete *reading;
                                *reading = nullptr;
                                int objects = 0, ofRole = 0;
                                std::ifstream in(file);
                                for (std::string line; std::getline(in, line);) {
                                    ++objects;
                                    if (line.find("\t" + role + "\t") != std::string::npos) ++ofRole;
                                }
                                if (rc != 0 || ofRole == 0) {
                                    Say("stuck: the reader ended with " + std::to_string(rc) + " and read " +
                                        std::to_string(ofRole) + " " + role + " of " + what);
                                    StopStages();
                                    return false;
                                }
                                Say("read: " + what + " " + std::to_string(objects));
                                return true;
                            }});
    }

    void OpenFrameAndEdit(int id, const std::string& name) {
        m_stages.push_back({"the frame of " + name, 30, [this, id, opened = false]() mutable {
                                if (!opened) Node(id)->OpenControlFrame();
                                opened = true;
                                wxWindow* key = FrameWindow(id) ? FrameWindow(id)->FindWindow(EditId(id)) : nullptr;
                                return key && key->IsShownOnScreen() && key->IsEnabled();
                            }});
        Read("the main window with the frame of " + name, [this] { return Frame()->GetTitle(); }, "internal frame");
        // Edit pressed as a click on it sends it.
        m_stages.push_back({"the edit dialog of " + name, 60, [this, id, pressed = false]() mutable {
                                if (!pressed) {
                                    wxWindow* key = FrameWindow(id)->FindWindow(EditId(id));
                                    auto* press = new wxCommandEvent(wxEVT_BUTTON, EditId(id));
                                    press->SetEventObject(key);
                                    key->GetEventHandler()->QueueEvent(press);
                                    pressed = true;
                                }
                                return Dialog(id) && Dialog(id)->IsShownOnScreen();
                            }});
        Read("the edit dialog of " + name, [this, id] { return Dialog(id)->GetLabel(); }, "page tab");
        m_stages.push_back({"the edit dialog of " + name + " closed", 30, [this, id, closed = false]() mutable {
                                if (!closed && Dialog(id)) Dialog(id)->Close();
                                closed = true;
                                return Dialog(id) == nullptr;
                            }});
    }

    void Plan() {
        m_stages.push_back({"units found", 120, [this] { return Found(); }});
        OpenFrameAndEdit(kTq, "TQ530");
        OpenFrameAndEdit(kAmp, "WM6.2");
        m_stages.push_back({"exit chosen", 1, [this] {
                                Say("exit chosen");
                                wxQueueEvent(Frame(), new wxCommandEvent(wxEVT_MENU, MainFrame::ID_EXIT));
                                return true;
                            }});
    }

    std::string m_reader;
};

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, new AccessProbe); }
