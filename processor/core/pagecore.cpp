// SPDX-License-Identifier: MIT
#include "processor/core/pagecore.h"
#include "model/labels.h"
#include "model/texts.h"

namespace tqcore {

namespace {

// Maps the page numbers of a refresh to the editors of the input and output pages, and builds the
// channel labels. Both mappers start from a result that reaches nothing and switch on only what
// the numbers name, so an unknown page leaves the editors alone.
constexpr int kAny = 256;
constexpr int kFirstOutput = 17;

wxString Label(const char* head, const wxString& name) {
    wxString label = wxString(head) + ": " + name;
    // Trimming the joined label also drops the blank after the colon when the name is empty.
    TrimTrailingSpaces(label);
    return label;
}

}  // namespace

InRefresh InPageRefresh(int pageHigh, int pageLow) {
    InRefresh r;
    if (pageHigh == kAny) {
        r.levels = r.compressors = r.delays = true;
        r.names = kAny;
        return r;
    }
    // Only the names keep the input apart; the other flags cover both.
    if (pageHigh != 1 && pageHigh != 2) return r;
    switch (pageLow) {
        case 0: r.levels = true; break;
        case 6: case 11: r.compressors = true; break;
        case 2: r.delays = true; break;
        case 1: r.names = pageHigh; break;
        default: break;
    }
    return r;
}

OutRefresh OutPageRefresh(int outputs, int ownId, int id, int pageHigh, int pageLow) {
    OutRefresh r;
    if (id != kAny && id != ownId) return r;
    if (pageHigh == kAny) {
        r.strip = r.delay = r.names = kAny;
        r.relayout = true;
        return r;
    }
    // Page 19 is column 2; with four outputs, page 21 gives 4 and is dropped.
    const int m = pageHigh - kFirstOutput;
    if (m < 0 || m >= outputs) return r;
    switch (pageLow) {
        case 0: case 6: r.strip = m; break;
        case 2: r.delay = m; break;
        case 1: r.names = m; break;
        default: break;
    }
    return r;
}

wxString InputLabel(int input, const wxString& name) {
    return Label(input >= 0 && input < 8 ? InputLetters[input] : "", name);
}

wxString OutputLabel(int output, const wxString& name) {
    return Label(output >= 0 && output < 8 ? OutputNumbers[output] : "", name);
}

}  // namespace tqcore
