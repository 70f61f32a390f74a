// The program: the main frame installs itself into the application object, the device families
// register their windows, and the application object does the rest.
#include "zendal/families.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
