// The program: the main frame installs itself into the application object, the device families
// register their windows, and the application object does the rest.
#include <wx/app.h>
#include "app/zendalapp.h"
#include "zendal/families.h"

wxIMPLEMENT_APP_NO_MAIN(ZendalApp);

int main(int argc, char** argv) {
    RegisterZendalFamilies();
    return wxEntry(argc, argv);
}
