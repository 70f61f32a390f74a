// The program: the main frame installs itself into the application object, the device families
// register their windows, and the application object does the rest.
#include "zendal/command_line.h"
#include "zendal/families.h"

int main(int argc, char** argv) {
    int code = 0;
    if (AnswerCommandLine(argc, argv, code)) return code;
    return RunProgram(argc, argv);
}
