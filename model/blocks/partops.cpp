// SPDX-License-Identifier: MIT
#include "model/blocks/partops.h"
#include "model/blocks/composites.h"
#include "model/blocks/scene.h"

namespace zparts {

// Supplies the member-kind overloads for CAse and CXover, which partops.h only forward-declares,
// plus PageKind; scene names are taken again with AssignAll after Assign, so a loaded schedule
// keeps all their characters.
void TakeOne(CAse& dst, const CAse& src) {
    dst.Assign(src);
    for (int s = 0; s < CAse::kScenes; ++s) dst.scenes[s].name.AssignAll(src.scenes[s].name);
}

void PackOne(const CXover& x, uint32_t* w) {
    x.PackCell(w, 0);
    x.PackCell(w + 1, 1);
}

void UnpackOne(CXover& x, const uint32_t* w) {
    x.UnpackCell(w, 0);
    x.UnpackCell(w + 1, 1);
}

void SourceLines(const CBaseName& n, wxTextOutputStream& ts) { n.WriteCSource(ts); }
void SourceLines(const CXover& x, wxTextOutputStream& ts) { x.WriteCellsCSource(ts); }

// The -1 makes ApplyWrite return early; compared with the rows, it would equal the page of those
// that take no writes.
int PageKind(const VscpEvent* ev) {
    if (!ev || !ev->pdata || ev->sizeData < 4) return -1;
    return ev->pdata[2];
}

}  // namespace zparts
