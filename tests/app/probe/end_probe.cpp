// SPDX-License-Identifier: MIT
// The program as a user runs it, who, once the units of ZENDAL_PROBE_DEVICES are found (none:
// at once), flips "Frequency Drag" and, unless the lock is on already, sets the user lock on the
// "Secure Lock" page with the password "probe-lock". "accepted" on stdout says the program has
// come to rest after that; from then on it is left to itself, to be ended by whatever the test
// sends it. Before that, it says how its windows are drawn ("drawn in own memory" or "drawn in X")
// and what GDK_RENDERING it leaves to programs it starts.
#include <cstdio>
#include <cstdlib>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include "app/access_dialogs.h"
#include "app/main_frame.h"
#include "app/settings_dialog.h"
#include "app/zendalapp.h"
#include "model/node/devicenode.h"
#include "platform/native.h"
#include "zendal/families.h"

namespace {

// The password dialog the lock box opens, answered as the user types it; the note that follows
// it, closed with OK.
class TypePassword : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        auto* p = dynamic_cast<NewUserPassword*>(dialog);
        if (!p) return wxID_OK;   // what it tells about the units, read and closed
        p->Field()->SetValue("probe-lock");
        p->CheckAndStore();
        return p->GetReturnCode();
    }
    void Exit(wxDialog*) override {}
};

class ProbeApp : public ZendalApp {
public:
    bool OnInit() override {
        if (!ZendalApp::OnInit()) return false;
        const char* wanted = std::getenv("ZENDAL_PROBE_DEVICES");
        m_devices = wanted ? std::atoi(wanted) : 0;
        m_poll.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ActWhenFound(); });
        m_poll.Start(50);
        Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
            e.Skip();
            // Told once the program's own pause handling has run after the change.
            if (m_acted && !m_told) {
                m_told = true;
                CallAfter([this] {
                    // How its windows are drawn, and what it leaves to the programs it starts.
                    const char* rendering = std::getenv("GDK_RENDERING");
                    std::printf("drawn in %s\nGDK_RENDERING %s\n",
                                native::DrawsInOwnMemory(GetTopWindow()) ? "own memory" : "X",
                                rendering ? rendering : "unset");
                    std::printf("accepted\n");
                    std::fflush(stdout);
                });
            }
        });
        return true;
    }

private:
    void ActWhenFound() {
        auto* frame = dynamic_cast<MainFrame*>(GetTopWindow());
        if (!frame || frame->IsProgressOpen() || int(frame->Devices().GetCount()) < m_devices) return;
        for (size_t i = 0; i < frame->Devices().GetSize(); ++i)
            if (frame->Devices().GetNodeAt(i)->GetDeviceName().empty()) return;
        m_poll.Stop();
        settings.frequencyDrag = settings.frequencyDrag ? 0 : 1;
        m_acted = true;
        if (options.lock) return;
        TypePassword typing;
        typing.Register();
        SettingsDialog dialog(*frame, SettingsDialog::kSecurePage);
        auto* box = wxDynamicCast(dialog.FindWindow(SettingsDialog::ID_LOCK), wxCheckBox);
        box->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, SettingsDialog::ID_LOCK);
        click.SetInt(1);
        click.SetEventObject(box);
        dialog.GetEventHandler()->ProcessEvent(click);
        typing.Unregister();
        m_acted = options.lock == 1;
        if (!m_acted) std::printf("the lock was refused\n");
        std::fflush(stdout);
    }

    int m_devices = 0;
    wxTimer m_poll;
    bool m_acted = false, m_told = false;
};

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, new ProbeApp); }
