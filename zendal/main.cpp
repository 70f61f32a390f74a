// The program: the main frame installs itself into the application object, the device families
// register their windows, and the application object does the rest.
#include "app/core/build_info.h"
#include "zendal/build_id.h"
#include "zendal/command_line.h"
#include "zendal/families.h"

int main(int argc, char** argv) {
    SetProgramBuild(kBuildId);
    int code = 0;
    if (AnswerCommandLine(argc, argv, code)) return code;
    return RunProgram(argc, argv);
}
