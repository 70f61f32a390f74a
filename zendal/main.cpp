// The program: the application object does the work.
#include "app/main_frame.h"
#include "app/zendalapp.h"

// The main window is plugged into the application before it starts.
static const bool kMainFrameInstalled = (MainFrame::InstallInApplication(), true);

wxIMPLEMENT_APP(ZendalApp);
