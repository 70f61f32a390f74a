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
    if (v0) Value0.Assign(*v0);
    if (v1) Value1.Assign(*v1);
    if (v2) Value2.Assign(*v2);
}

void CVum::Assign(const CVum& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    Value0.Assign(o.Value0);
    Value1.Assign(o.Value1);
    Value2.Assign(o.Value2);
}

void CVum::CopyValues(const CVum& o) {
    zblock::CopyValues({&Value0, &Value1, &Value2}, {&o.Value0, &o.Value1, &o.Value2});
}

void CVum::SetVirtual(uint8_t flag) { zblock::SetVirtual(flag, global, {&Value0, &Value1, &Value2}); }

void CVum::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    zblock::SaveParams(os, {&Value0, &Value1, &Value2});
}

bool CVum::Load(wxInputStream& is) {
    CVum t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !zblock::LoadParams(is, {&t.Value0, &t.Value1, &t.Value2}))
        return false;
    Assign(t);
    return true;
}

void CVum::PackWords(uint32_t* w) const {
    PackField(w[0], Value0.value, 0, 5);
    PackField(w[0], Value1.value, 5, 2);
    PackField(w[0], Value2.value, 7, 2);
}

void CVum::UnpackWords(const uint32_t* w) {
    Value0.value = UnpackField(w[0], 0, 5);
    Value1.value = UnpackField(w[0], 5, 2);
    Value2.value = UnpackField(w[0], 7, 2);
}

void CVum::ApplyWrite(const VscpEvent* ev) {
    switch (zblock::WriteRegister(ev)) {
        case 0: zblock::ApplyValue(ev, Value0); break;
        case 1: zblock::ApplyValue(ev, Value1); break;
        case 2: zblock::ApplyValue(ev, Value2); break;
        default: break;
    }
}

void CVum::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << Value0.value << "," << Value1.value << "," << Value2.value << " }";
}
