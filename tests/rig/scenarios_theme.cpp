// A theme switched while the program runs (as the desktop's settings daemon switches it): every
// window follows it, and nothing else changes: the page an edit dialog shows stays.
#include <gtk/gtk.h>
#include <wx/aui/auibook.h>
#include "app/edit_dialog_base.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kNode = 4;

const Match kDialog = OfClass<EditDialogBase>();
EditDialogBase* Dialog() { return dynamic_cast<EditDialogBase*>(Find(kDialog)); }

// The theme GTK follows, set as the settings daemon sets it; the one it had before.
std::string SwitchTheme(const std::string& name) {
    return OnUi([name] {
        GtkSettings* settings = gtk_settings_get_default();
        gchar* was = nullptr;
        g_object_get(settings, "gtk-theme-name", &was, nullptr);
        std::string before = was ? was : "";
        g_free(was);
        g_object_set(settings, "gtk-theme-name", name.c_str(), nullptr);
        return before;
    });
}

class ThemeSwitch : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":VORN-P04,name=Sub"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
    }
    void TearDown() override {
        if (!m_was.empty()) SwitchTheme(m_was);
        Scenario::TearDown();
    }
    std::string m_was;
};

TEST_F(ThemeSwitch, ToDarkAndBackKeepsTheShownPage) {
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
    ASSERT_TRUE(WaitUntil([] { return Dialog()->GetNotebook()->GetSelection() == 0; }, 10));
    // The focus in the page, as the user left it.
    Key(WXK_TAB);
    Key(WXK_TAB);
    Picture("light");
    m_was = SwitchTheme("Adwaita-dark");
    Picture("dark");
    EXPECT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), 0) << "the theme change turned the page";
    SwitchTheme(m_was);
    m_was.clear();
    Picture("light-again");
    EXPECT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), 0) << "the theme change turned the page";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10));
}

}  // namespace
