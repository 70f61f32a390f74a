// SPDX-License-Identifier: MIT
#include "model/services.h"

namespace {
class SilentServices : public IServices {
public:
    void Message(const wxString&, const wxString&, Icon) override {}
    bool AskYesNo(const wxString&, const wxString&, Icon) override { return false; }
    void ProgressBegin(const wxString&, const wxString&, int) override {}
    // True, so that a long operation is not taken for cancelled.
    bool ProgressUpdate(int, const wxString&) override { return true; }
    void ProgressEnd() override {}
    // Runs fn before returning, not later, so the caller's state must already be fit for it.
    void CallAfter(std::function<void()> fn) override { fn(); }
};
SilentServices g_silent;
IServices* g_services = &g_silent;
}  // namespace

IServices& Services() { return *g_services; }
// Only the pointer is kept, so s must outlive its installation.
void SetServices(IServices* s) { g_services = s ? s : &g_silent; }
