// The program: the main frame installs itself into the application object, the device families
// register their windows, and the application object does the rest.
#include <wx/app.h>
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "loudspeaker/ctrl_frame.h"
#include "presets/reset_dialogs.h"

wxIMPLEMENT_APP_NO_MAIN(ZendalApp);

int main(int argc, char** argv) {
    MainFrame::InstallInApplication();
    RegisterLoudspeakerWindows();
    RegisterPresetDialogs();
    return wxEntry(argc, argv);
}
