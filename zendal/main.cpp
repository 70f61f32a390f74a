// SPDX-License-Identifier: MIT
// The program: the main frame installs itself into the application object, the device families
// register their windows, and the application object does the rest.
#include <cstdio>
#include <wx/debug.h>
#include <wx/string.h>
#include "app/core/build_info.h"
#include "model/zlog.h"
#include "zendal/build_id.h"
#include "zendal/command_line.h"
#include "zendal/families.h"

namespace {

// A wx assertion is a line in the log and on stderr, never a modal box over a live show:
// the program goes on from where the check failed.
void LogAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    wxString text = wxString::Format("assertion %s failed in %s (%s:%d)", cond, func, file, line);
    if (!msg.empty()) text << ": " << msg;
    ZLogWriteText(text);
    std::fprintf(stderr, "zendal: %s\n", static_cast<const char*>(text.utf8_str()));
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramBuild(kBuildId);
    int code = 0;
    if (AnswerCommandLine(argc, argv, code)) return code;
    wxSetAssertHandler(LogAssertion);
    return RunProgram(argc, argv);
}
