// SPDX-License-Identifier: MIT
// zdump: prints the parameter templates line by line, for comparing templates with diff.
#include <cstdio>
#include <cstring>
#include <string>
#include "maps/registry.h"

namespace {

// The line formats listed here are those that tmpl::Dump writes for Print, so a change to the
// dump's fields has to be carried into this text by hand.
const char kUsage[] =
    "usage: zdump NAME...    print the named templates\n"
    "       zdump --all      print every template, each after a line \"== NAME\"\n"
    "       zdump --list     print the template names\n"
    "\n"
    "One line per block record, parameter, text and count of the template, keyed by its path in\n"
    "the block tree (in[0].comp.vum.v1, out[1].xover.cell[0].Freq, config.Temp, pwr.Byp[1]; on\n"
    "processors in[1].name, in[1].comp.Thresh, in[0].geq.Type, in[0].geq.band[27].Gain,\n"
    "in[1].deq.band[2].vumB.v1); every member has its own line, also where several share an address:\n"
    "  PATH page=0xPPPP reg=R size=S virt=V show=H edit=E level=L min=N max=X spare=P value=W\n"
    "    (followed by vspare=A,B,C when the address record's three spare integers are not all 0)\n"
    "  PATH block virt=V show=H edit=E level=L min=N max=X spare=P graph=SPARE,CHANNEL,STAGE,BAND [count=N]\n"
    "  PATH page=.. reg=.. size=.. virt=.. show=.. edit=.. level=.. min=.. max=.. spare=.. text=\"12 chars\" length=N\n"
    "  device virt=V inputs=I outputs=O\n"
    "  presets factory=F user=U current=C\n"
    "  presets.entry[N] name=\"12 chars\" state=S type=T\n"
    "  util.ase.scene[K].entry[E].number value=N   (an event's number, not a parameter)\n"
    "Numbers are decimal except the page. A password prints as text=****. Texts escape '\"' and\n"
    "'\\' with a backslash and bytes outside 0x20..0x7e as \\xNN. Lines follow the member order\n"
    "of the blocks, which is not register order; unused slots and empty band slots are listed.\n"
    "Exit status: 0 done, 1 unknown name, 2 usage.\n";

// Uses fputs and not printf because the dump is data: a percent sign in a template's text would
// otherwise be taken as a format.
void Print(const tmpl::TemplateEntry& e) { std::fputs(tmpl::Dump(e).c_str(), stdout); }

}  // namespace

int main(int argc, char** argv) {
    // argc is tested first because argv[1] is a null pointer when no argument was given, and
    // strcmp must not see it.
    if (argc < 2 || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")) {
        // Help that was asked for is normal output with status 0. The same text for a missing
        // argument goes to stderr with status 2, so a redirected dump stays free of it.
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (!std::strcmp(argv[1], "--list")) {
        for (const tmpl::TemplateEntry& e : tmpl::Templates()) std::printf("%s\n", e.name.c_str());
        return 0;
    }
    // Options count only as the first argument: in "zdump A --all" the second word is looked up as
    // a template name.
    if (!std::strcmp(argv[1], "--all")) {
        for (const tmpl::TemplateEntry& e : tmpl::Templates()) {
            std::printf("== %s\n", e.name.c_str());
            Print(e);
        }
        return 0;
    }
    int rc = 0;
    for (int a = 1; a < argc; ++a) {
        const tmpl::TemplateEntry* e = tmpl::FindTemplate(argv[a]);
        if (!e) {
            std::fprintf(stderr, "zdump: no template named %s (see zdump --list)\n", argv[a]);
            // An unknown name does not end the run. The names after it are still printed, and
            // later successes leave the status at 1.
            rc = 1;
            continue;
        }
        Print(*e);
    }
    return rc;
}
