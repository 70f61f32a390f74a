// SPDX-License-Identifier: MIT
#include "zendal/families.h"

#include <wx/app.h>
#include "app/colours.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "app/zendalapp.h"
#include "loudspeaker/ctrl_frame.h"
#include "loudspeaker/edit_dialog.h"
#include "amplifier/ctrl_frame.h"
#include "amplifier/edit_dialog.h"
#include "processor/ctrl_frame.h"
#include "processor/edit_dialog.h"
#include "presets/reset_dialogs.h"
#include "presets/group_dialogs.h"
#include "presets/grpctrl_env.h"
#include "presets/library_dialogs.h"
#include "presets/preset_converter_dialog.h"
#include "report/report_run.h"
#include "report/kab_print.h"
#include "report/tq_print.h"
#include "report/vorn_print.h"

// Tells wx how to make a ZendalApp but defines no main: the program has its own, so it can answer
// options before wxEntry runs.
wxIMPLEMENT_APP_NO_MAIN(ZendalApp);

namespace {

// The group controller's window reads the main frame's devices, group link and colours.
class MainFrameGroupEnv : public IGroupControlEnv {
public:
    bool IsGroupLinkOn() const override { return Frame() && Frame()->IsGroupLinkOn(); }
    DeviceNodeTable* Devices() override { return Frame() ? &Frame()->Devices() : nullptr; }
    wxColour Foreground() const override {
        const CElement_colour* e = Element();
        return e ? e->foreground : IGroupControlEnv::Foreground();
    }
    wxColour Background() const override {
        const CElement_colour* e = Element();
        return e ? e->background : IGroupControlEnv::Background();
    }

private:
    // Looked up afresh on each call, so it gives null while there is no main frame or the top
    // window is of another kind; the methods above then answer link off, no devices or the base
    // class's colours.
    static MainFrame* Frame() { return wxTheApp ? dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow()) : nullptr; }
    // "Group Control Panel", the eighth colour element.
    static const CElement_colour* Element() {
        MainFrame* f = Frame();
        const CSettings* s = f ? f->State().settings : nullptr;
        // Index 7 needs at least eight entries: with a colourCount of 7 this gives null and the
        // base class's colour is used.
        return s && s->colourCount > 7 ? &s->colours[7] : nullptr;
    }
};

}  // namespace

void InstallProgram() {
    // Static because its address is handed on and has to stay valid after this function returns.
    static MainFrameGroupEnv groupEnv;
    SetGroupControlEnv(&groupEnv);
    RegisterGroupControlFrame();
    RegisterGroupDialogBuilder(GroupDialogKind::Settings, [](MainFrame& f) -> wxDialog* {
        CSettings* s = f.State().settings;
        // Gives null when the frame has no settings. The callback holds the frame by reference, so
        // the frame must outlive it.
        return s ? new GroupDialog(&f, s->groups, f.Devices(), [&f] { f.RefreshDeviceTree(); }) : nullptr;
    });
    RegisterGroupDialogBuilder(GroupDialogKind::ControllerChooser,
                               [](MainFrame& f) -> wxDialog* { return new GroupControllerChooser(&f); });
    MainFrame::InstallInApplication();
    RegisterLoudspeakerWindows();
    RegisterProcessorWindows();
    RegisterAmplifierWindows();
    RegisterLoudspeakerEditDialogs();
    RegisterProcessorEditDialogs();
    RegisterAmplifierEditDialogs();
    RegisterPresetDialogs();
    RegisterLibraryDialogs();
    RegisterPresetConverters();
    RegisterReportWindows();
    RegisterVornPrint();
    RegisterKabdspPrint();
    RegisterTqPrint();
}

int RunProgram(int argc, char** argv, wxApp* probe) {
    InstallProgram();
    // Taken by wx's start in place of the plain application object.
    if (probe) wxApp::SetInstance(probe);
    // wx deletes the application object as it shuts down, so `probe` must be allocated with new
    // and not be used once this returns.
    return wxEntry(argc, argv);
}
