// A tree about to be destroyed: its text fields skip the relayout they would make for the screen
// they leave.
#include <dlfcn.h>

#include <functional>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "tests/widgets/widget_fixture.h"
#include "widgets/teardown.h"

namespace {

int g_relayouts = 0;

// Runs after the field's own screen handler: only when that one ran.
void AfterFieldsOwn(void*, void*, void*) { ++g_relayouts; }

void* FieldOf(wxWindow* w) {
    using ChildFn = void* (*)(void*);
    static const auto child = reinterpret_cast<ChildFn>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    return dynamic_cast<wxComboBox*>(w) ? child(w->GetHandle()) : w->GetHandle();
}

void WatchField(wxWindow* w) {
    using ConnectFn = unsigned long (*)(void*, const char*, void (*)(void*, void*, void*), void*, void*, int);
    static const auto connect = reinterpret_cast<ConnectFn>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    constexpr int kAfter = 1;  // G_CONNECT_AFTER
    connect(FieldOf(w), "screen-changed", AfterFieldsOwn, nullptr, nullptr, kAfter);
}

}  // namespace

class TeardownTest : public WidgetTest {};

TEST_F(TeardownTest, FieldsOfATreeToBeDestroyedSkipTheirRelayout) {
    const std::pair<const char*, std::function<wxWindow*(wxWindow*)>> kinds[] = {
        {"a text field", [](wxWindow* p) { return new wxTextCtrl(p, wxID_ANY, "1.0"); }},
        {"a read-only combo box", [](wxWindow* p) {
             const wxString items[] = {"metres", "feet"};
             return new wxComboBox(p, wxID_ANY, "metres", wxDefaultPosition, wxDefaultSize, 2, items, wxCB_READONLY);
         }},
    };
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        for (bool quiet : {false, true}) {
            auto* holder = new wxPanel(panel);
            wxWindow* field = make(holder);
            Pump();
            WatchField(field);
            g_relayouts = 0;
            if (quiet) QuietTeardown(panel);
            delete holder;
            EXPECT_EQ(g_relayouts, quiet ? 0 : 1) << (quiet ? "the field laid its text out again" : "the control case");
        }
    }
}
