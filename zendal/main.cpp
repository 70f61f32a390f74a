// The program: the main frame installs itself into the application object, which does the rest.
#include <wx/app.h>
#include "app/main_frame.h"
#include "app/zendalapp.h"

wxIMPLEMENT_APP_NO_MAIN(ZendalApp);

int main(int argc, char** argv) {
    MainFrame::InstallInApplication();
    return wxEntry(argc, argv);
}
