// SPDX-License-Identifier: MIT
// A tree about to be destroyed: its text fields skip the relayout they would make for the screen
// they leave.
#include <gtk/gtk.h>

#include <functional>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "tests/widgets/widget_fixture.h"
#include "widgets/teardown.h"

namespace {

int g_relayouts = 0;

// Runs after the field's own screen handler: only when that one ran.
void AfterFieldsOwn(GtkWidget*, GdkScreen*, gpointer) { ++g_relayouts; }

GtkWidget* FieldOf(wxWindow* w) {
    return dynamic_cast<wxComboBox*>(w) ? gtk_bin_get_child(GTK_BIN(w->GetHandle())) : w->GetHandle();
}

void WatchField(wxWindow* w) { g_signal_connect_after(FieldOf(w), "screen-changed", G_CALLBACK(AfterFieldsOwn), nullptr); }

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
