/*
 * Keeps three small values with the global and graph records of their block and moves them between
 * their stored forms. Save and Load use the same order, head first and then the values. Packing
 * and unpacking share one field table, so both agree on where each value sits. Single register
 * writes arrive as events and set one value at a time.
 */
#include "model/vum.h"
#include <wx/txtstrm.h>
#include "model/binstream.h"
#include "model/blockops.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVum, wxObject);

using zbin::PackField;
using zbin::UnpackField;

CVum::CVum(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* v0, const CBaseData* v1,
           const CBaseData* v2) {
    if (g) global.Assign(*g);
    if (gi) graph.Assign(*gi);
    if (v0) value0.Assign(*v0);
    if (v1) value1.Assign(*v1);
    if (v2) value2.Assign(*v2);
}

void CVum::Assign(const CVum& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    value0.Assign(o.value0);
    value1.Assign(o.value1);
    value2.Assign(o.value2);
}

void CVum::CopyValues(const CVum& o) {
    zblock::CopyValues({&value0, &value1, &value2}, {&o.value0, &o.value1, &o.value2});
}

void CVum::SetVirtual(uint8_t flag) { zblock::SetVirtual(flag, global, {&value0, &value1, &value2}); }

void CVum::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    zblock::SaveParams(os, {&value0, &value1, &value2});
}

// Reads into a copy and assigns it only when head and values have both loaded, so a failed read
// leaves this block as it was.
bool CVum::Load(wxInputStream& is) {
    CVum t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !zblock::LoadParams(is, {&t.value0, &t.value1, &t.value2}))
        return false;
    Assign(t);
    return true;
}

namespace {
// The last two numbers of each row join up without a gap: 0 + 5 = 5, then 5 + 2 = 7.
const zblock::Field<CVum> kVumFields[] = {
    {&CVum::value0, 0, 0, 5},
    {&CVum::value1, 0, 5, 2},
    {&CVum::value2, 0, 7, 2},
};
}  // namespace

void CVum::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kVumFields, w);
}

void CVum::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kVumFields, w);
}

// Registers 0 to 2 each set one value; other writes change nothing here.
void CVum::ApplyWrite(const VscpEvent* ev) {
    switch (zblock::WriteRegister(ev)) {
        case 0: zblock::ApplyValue(ev, value0, 1); break;
        case 1: zblock::ApplyValue(ev, value1, 1); break;
        case 2: zblock::ApplyValue(ev, value2, 1); break;
        default: break;
    }
}

// Values 5, 1 and 2 come out as "{5,1,2 }".
void CVum::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << value0.value << "," << value1.value << "," << value2.value << " }";
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CVum::CVum() = default;
CVum::~CVum() = default;
CVum::CVum(const CVum& o) : wxObject() { Assign(o); }
