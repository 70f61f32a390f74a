#include "model/blocks/blockops.h"
#include "model/files/binstream.h"

namespace zblock {

void SaveHead(wxOutputStream& os, const CGlobalInfo& g, const CGraphInfo& gi) {
    g.Save(os);
    gi.Save(os);
}
void SaveHead(wxOutputStream& os, const CGlobalInfo& g, const CGraphInfo& gi, int32_t count) {
    SaveHead(os, g, gi);
    zbin::PutI32(os, count);
}
bool LoadHead(wxInputStream& is, CGlobalInfo& g, CGraphInfo& gi) {
    CGlobalInfo tg;
    CGraphInfo tgi;
    if (!tg.Load(is) || !tgi.Load(is)) return false;
    g.Assign(tg);
    gi.Assign(tgi);
    return true;
}
bool LoadHead(wxInputStream& is, CGlobalInfo& g, CGraphInfo& gi, int32_t& count) {
    CGlobalInfo tg;
    CGraphInfo tgi;
    int32_t c;
    if (!tg.Load(is) || !tgi.Load(is) || !zbin::GetI32(is, c)) return false;
    g.Assign(tg);
    gi.Assign(tgi);
    count = c;
    return true;
}

int WriteRegister(const VscpEvent* ev) {
    if (!ev || !ev->pdata || ev->sizeData < 4) return -1;
    return ev->pdata[3];
}
bool WriteValue(const VscpEvent* ev, int size, int32_t& value) {
    if (size < 1) size = 1;
    if (size > 4) size = 4;
    if (!ev || !ev->pdata || ev->sizeData < 4 + size) return false;
    uint32_t u = 0;
    for (int i = 0; i < size; ++i) u = (u << 8) | ev->pdata[4 + i];
    value = int32_t(u);
    return true;
}
bool NameWord(const VscpEvent* ev, uint32_t& word) {
    int32_t v;
    if (!WriteValue(ev, 4, v)) return false;
    word = uint32_t(v);
    return true;
}
void WordsToText(const uint32_t* words, uint8_t* text) {
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) text[i * 4 + k] = uint8_t(words[i] >> (8 * k));
}
void NameToWords(const CBaseName& name, uint32_t* w) {
    for (int i = 0; i < 3; ++i) {
        w[i] = 0;
        for (int k = 0; k < 4; ++k) w[i] |= uint32_t(name.text[i * 4 + k]) << (8 * k);
    }
}
void WordsToName(const uint32_t* w, CBaseName& name) {
    uint8_t t[CBaseName::kChars];
    WordsToText(w, t);
    name.SetText(reinterpret_cast<const char*>(t));
}
void ApplyValue(const VscpEvent* ev, CBaseData& p, int size) {
    int32_t v;
    if (WriteValue(ev, size, v)) p.value = v;
}

}  // namespace zblock
