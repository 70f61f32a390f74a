// SPDX-License-Identifier: MIT
// A probe is the real program driven from within: stages that each wait for their condition on
// the program's own timer, one after the other. A stage that does not come about in time is said
// ("stuck: …") and ends the probe's part. What a probe says goes to its standard output, where
// the test that runs it reads it.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <wx/timer.h>
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "model/node/devicenode.h"

namespace probe {

inline void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class StagedProbe : public ZendalApp {
protected:
    struct Stage {
        std::string what;  // said when it does not come about
        double seconds;
        std::function<bool()> done;  // runs each tick until true
    };

    // The stages run from the next tick on, every 50 ms.
    void StartStages() {
        m_tick.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_tick.Start(50);
    }
    void StopStages() { m_tick.Stop(); }
    // Said after a stuck stage: where things were.
    virtual std::string StuckDetail() const { return {}; }

    MainFrame* Frame() const { return dynamic_cast<MainFrame*>(GetTopWindow()); }
    CDeviceNode* Node(int id) const { return Frame() ? Frame()->Devices().FindNode(id) : nullptr; }
    wxWindow* FrameWindow(int id) const {
        CDeviceNode* n = Node(id);
        return n ? dynamic_cast<wxWindow*>(n->GetControlFrame()) : nullptr;
    }

    std::vector<Stage> m_stages;

private:
    void Step() {
        if (m_at >= m_stages.size()) {
            m_tick.Stop();
            return;
        }
        Stage& s = m_stages[m_at];
        if (m_startedAt == 0) m_startedAt = wxGetLocalTimeMillis().GetValue();
        if (s.done()) {
            ++m_at;
            m_startedAt = 0;
            return;
        }
        // A stage may have ended the probe's part itself.
        if (m_tick.IsRunning() && double(wxGetLocalTimeMillis().GetValue() - m_startedAt) > 1000 * s.seconds) {
            Say("stuck: " + s.what + StuckDetail());
            m_tick.Stop();
        }
    }

    size_t m_at = 0;
    long long m_startedAt = 0;
    wxTimer m_tick;
};

}  // namespace probe
