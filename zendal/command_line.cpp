// SPDX-License-Identifier: MIT
#include "zendal/command_line.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>
#include "app/core/build_info.h"

namespace {

// The parser's own complaints go to the given stream; without an application object it would
// have nowhere to write them.
class StreamOutput : public wxMessageOutput {
public:
    // The stream is borrowed: it is not closed here and must stay open while this object is in
    // use.
    explicit StreamOutput(std::FILE* to) : m_to(to) {}
    void Output(const wxString& text) override { std::fputs(text.utf8_str(), m_to); }

private:
    std::FILE* m_to;
};

}  // namespace

bool AnswerCommandLine(int argc, char** argv, int& exitCode, std::FILE* out, std::FILE* err) {
    // Started without arguments, the program skips the parser and `exitCode` stays as the caller
    // set it.
    if (argc <= 1) return false;
    static const wxCmdLineEntryDesc kOptions[] = {
        {wxCMD_LINE_SWITCH, "h", "help", "show this help and exit", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_SWITCH, "V", "version", "show the version, build and licence and exit", wxCMD_LINE_VAL_NONE, 0},
        wxCMD_LINE_DESC_END};
    wxCmdLineParser parser(kOptions, argc, argv);
    parser.SetLogo(
        "Zendal sets up, monitors and controls networked audio devices (processors, amplifiers, active\n"
        "loudspeakers, group controllers) through a VSCP daemon. It keeps its settings, options, block\n"
        "presets and log in its working folder: the folder it is started in, which the installed\n"
        "zendal command makes $XDG_DATA_HOME/zendal (~/.local/share/zendal). Data files, desktops\n"
        "and libraries go where their file dialogs are pointed.\n");
    StreamOutput complaints(err);
    // The previous target is put back right after the parse: `complaints` lives in this call's
    // stack frame, and wx would otherwise keep a dangling pointer to it.
    wxMessageOutput* const before = wxMessageOutput::Set(&complaints);
    // Parse gives -1 for help, 0 for a good line and a positive value for a bad one. With false it
    // leaves the usage text to the branches below, which choose the stream: `--help` writes it to
    // `out` and ends with 0, an unknown option to `err` and ends with 2.
    const int parsed = parser.Parse(false);
    wxMessageOutput::Set(before);
    if (parsed == -1) {
        std::fputs(parser.GetUsageString().utf8_str(), out);
        exitCode = 0;
    } else if (parsed != 0) {
        std::fputs(parser.GetUsageString().utf8_str(), err);
        exitCode = 2;
    } else if (parser.Found("version")) {
        std::fprintf(out, "Zendal %s (build %s)\n%s\nLicence: %s (see the LICENSE file)\n", ProgramVersion(),
                     ProgramBuild(), ProgramCopyright(), ProgramLicence());
        exitCode = 0;
    } else {
        return false;
    }
    std::fflush(out);
    return true;
}
