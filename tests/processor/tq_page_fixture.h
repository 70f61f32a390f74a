// SPDX-License-Identifier: MIT
// The processor pages inside their edit dialog on units built from the templates: the family's
// edit-dialog fixture with the pages' own lookups and the parameter writes as "page reg value".
#pragma once
#include <cstdio>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "tests/processor/processor_edit_family.h"

// A virtual unit (as the templates make it), unlocked.
struct TqPages : ProcessorEdit {
    static void Prepare(CTqDeviceData& data) { data.SetLocked(false); }
};

class TqPageTest : public editfix::EditDialogTest<TqPages> {
protected:
    template <class Page>
    Page* PageOf(tqcore::EditPage page) {
        return dialog ? dynamic_cast<Page*>(dialog->BuildPage(page)) : nullptr;
    }
    // The parameter writes only, as "page reg value".
    std::vector<std::string> Params() const {
        std::vector<std::string> out;
        for (const std::string& c : host.comm.log.calls) {
            int id, page, reg, value, size, link;
            if (std::sscanf(c.c_str(), "WriteParameter %d %d %d %d %d %d", &id, &page, &reg, &value, &size, &link) == 6)
                out.push_back(nodefakes::Fmt("%04X %d %d", page, reg, value));
        }
        return out;
    }
    static std::string Reg(int page, int reg, int value) { return nodefakes::Fmt("%04X %d %d", page, reg, value); }
};
