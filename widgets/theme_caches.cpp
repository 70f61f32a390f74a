// SPDX-License-Identifier: MIT
#include "widgets/theme_caches.h"

#include <vector>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/eventfilter.h>

namespace zwxtheme {

namespace {

std::vector<std::function<void()>>& Caches() {
    static std::vector<std::function<void()>> caches;
    return caches;
}

// wx tells every window of a change, one after the other: the caches are cleared at the
// first, once per change.
class ChangeFilter : public wxEventFilter {
public:
    ChangeFilter() { wxEvtHandler::AddFilter(this); }
    int FilterEvent(wxEvent& e) override {
        const wxEventType t = e.GetEventType();
        if ((t == wxEVT_SYS_COLOUR_CHANGED || t == wxEVT_DPI_CHANGED) && !m_cleared) {
            m_cleared = true;
            ForgetAll();
            if (wxTheApp) wxTheApp->CallAfter([this] { m_cleared = false; });
        }
        return Event_Skip;
    }

private:
    bool m_cleared = false;
};

}  // namespace

void OnChange(std::function<void()> forget) {
    // Lives as long as the process: the caches it clears do too.
    static ChangeFilter* filter = new ChangeFilter;
    (void)filter;
    Caches().push_back(std::move(forget));
}

void ForgetAll() {
    for (const auto& forget : Caches()) forget();
}

}  // namespace zwxtheme
