/*
 * Models a schedule in three nested levels: CAse holds the date, the time and its scenes, a CScene
 * holds a name, a program and its entries, and a CSingleScene is one timed entry. An operation on
 * an outer level handles its own members and then passes down to the level below. A block has two
 * outside forms: the stream form of Save and Load, which goes through the members in a fixed
 * order, and the packed image of PackWords and UnpackWords, which puts values in bit fields at
 * fixed offsets. Entry numbers are in neither form.
 */
#include "model/scene.h"
#include "model/binstream.h"
#include "model/blockops.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSingleScene, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CScene, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CAse, wxObject);

using zbin::PackField;
using zbin::UnpackField;

namespace {
// A null source leaves the member at its default, so a constructor can be given just some parts of
// a block.
void AssignIf(CBaseData& d, const CBaseData* s) {
    if (s) d.Assign(*s);
}
void AssignHead(CGlobalInfo& g, CGraphInfo& gi, const CGlobalInfo* sg, const CGraphInfo* sgi) {
    if (sg) g.Assign(*sg);
    if (sgi) gi.Assign(*sgi);
}
}  // namespace

// ---------------------------------------------------------------- CSingleScene

CSingleScene::CSingleScene(const CGlobalInfo* g, const CGraphInfo* gi, int32_t idx, const CBaseData* d,
                           const CBaseData* h, const CBaseData* m, const CBaseData* ch, const CBaseData* par,
                           const CBaseData* val, const CBaseData* en)
    : index(idx) {
    AssignHead(global, graph, g, gi);
    AssignIf(day, d);
    AssignIf(hour, h);
    AssignIf(minute, m);
    AssignIf(channel, ch);
    AssignIf(parameter, par);
    AssignIf(value, val);
    AssignIf(enable, en);
}

// Unlike CScene::Assign, this takes over the source's entry number as well.
void CSingleScene::Assign(const CSingleScene& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    index = o.index;
    day.Assign(o.day);
    hour.Assign(o.hour);
    minute.Assign(o.minute);
    channel.Assign(o.channel);
    parameter.Assign(o.parameter);
    value.Assign(o.value);
    enable.Assign(o.enable);
}

void CSingleScene::SetVirtual(int32_t flag) {
    zblock::SetVirtual(uint8_t(flag), global, {&day, &hour, &minute, &channel, &parameter, &value, &enable});
}

void CSingleScene::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    zblock::SaveParams(os, {&day, &hour, &minute, &channel, &parameter, &value, &enable});
}

bool CSingleScene::Load(wxInputStream& is) {
    // Reading goes into a copy, so a stream that fails half way leaves this block as it was. The
    // copy also brings along index, which the stream does not hold, and Assign puts the same
    // number back.
    CSingleScene t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) ||
        !zblock::LoadParams(is, {&t.day, &t.hour, &t.minute, &t.channel, &t.parameter, &t.value, &t.enable}))
        return false;
    Assign(t);
    return true;
}

namespace {
// The numbers are word, first bit and width. In word 0 each field starts where the previous one
// ends, so day 2, hour 13 and minute 30 give 2 + 13 * 8 + 30 * 256 = 7786, and bits 30 and 31 stay
// free.
const zblock::Field<CSingleScene> kSingleSceneFields[] = {
    {&CSingleScene::day, 0, 0, 3},
    {&CSingleScene::hour, 0, 3, 5},
    {&CSingleScene::minute, 0, 8, 6},
    {&CSingleScene::channel, 0, 14, 8},
    {&CSingleScene::parameter, 0, 22, 8},
    {&CSingleScene::value, 1, 0, 8},
    {&CSingleScene::enable, 1, 8, 2},
};
}  // namespace

void CSingleScene::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kSingleSceneFields, w);
}

void CSingleScene::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kSingleSceneFields, w);
}

// ---------------------------------------------------------------- CScene

namespace {
constexpr int kSceneFlagsAt = 48;
constexpr int kSceneEntriesAt = 52;
}  // namespace

CScene::CScene(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* n, const CBaseData* prog,
               const CBaseData* act, const CSingleScene* src) {
    AssignHead(global, graph, g, gi);
    if (n) name.Assign(*n);
    AssignIf(program, prog);
    AssignIf(active, act);
    // src, if given, must point to kEntries entries. They keep the source's numbers here, since
    // the entry's own Assign copies index.
    if (src)
        for (int i = 0; i < kEntries; ++i) entries[i].Assign(src[i]);
}

void CScene::Assign(const CScene& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    name.Assign(o.name);
    program.Assign(o.program);
    active.Assign(o.active);
    for (int i = 0; i < kEntries; ++i) {
        entries[i].Assign(o.entries[i]);
        // The number follows the position: the entry copied into place 2 gets index 2, whatever
        // the source held.
        entries[i].index = i;
    }
}

void CScene::SetVirtual(int32_t flag) {
    zblock::SetVirtual(uint8_t(flag), global, {&program, &active});
    name.global.isVirtual = uint8_t(flag);
    for (auto& e : entries) e.SetVirtual(flag);
}

void CScene::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    name.Save(os);
    zblock::SaveParams(os, {&program, &active});
    for (const auto& e : entries) e.Save(os);
}

bool CScene::Load(wxInputStream& is) {
    CScene t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !t.name.Load(is) ||
        !zblock::LoadParams(is, {&t.program, &t.active}))
        return false;
    for (auto& e : t.entries)
        if (!e.Load(is)) return false;
    // The file has no entry numbers: the entries keep theirs.
    int32_t idx[kEntries];
    // The numbers are taken from this object, as those in t were already renumbered when it was
    // copied. They must be read before Assign, which renumbers again.
    for (int i = 0; i < kEntries; ++i) idx[i] = entries[i].index;
    Assign(t);
    name.AssignAll(t.name);
    for (int i = 0; i < kEntries; ++i) entries[i].index = idx[i];
    return true;
}

void CScene::PackWords(uint8_t* img) const {
    for (int i = 0; i < CBaseName::kChars; ++i) img[i] = name.text[i];
    // The flag word is read before it is changed so that bits 6 to 31 survive. Program 6 with
    // active 1 gives 6 + 32 = 38 in the low six bits.
    uint32_t flags = zbin::WordAt(img + kSceneFlagsAt);
    PackField(flags, program.value, 0, 5);
    PackField(flags, active.value, 5, 1);
    zbin::SetWordAt(img + kSceneFlagsAt, flags);
    for (int e = 0; e < kEntries; ++e) {
        uint8_t* p = img + kSceneEntriesAt + CSingleScene::kImageSize * e;
        // Both words start from the image, which carries over the bits no entry field covers.
        uint32_t w[2] = {zbin::WordAt(p), zbin::WordAt(p + 4)};
        entries[e].PackWords(w);
        zbin::SetWordAt(p, w[0]);
        zbin::SetWordAt(p + 4, w[1]);
    }
}

// Only the name and the values are set; global, graph and the entry numbers stay as they are.
void CScene::UnpackWords(const uint8_t* img) {
    name.SetText(reinterpret_cast<const char*>(img));
    const uint32_t flags = zbin::WordAt(img + kSceneFlagsAt);
    program.value = UnpackField(flags, 0, 5);
    active.value = UnpackField(flags, 5, 1);
    for (int e = 0; e < kEntries; ++e) {
        const uint8_t* p = img + kSceneEntriesAt + CSingleScene::kImageSize * e;
        const uint32_t w[2] = {zbin::WordAt(p), zbin::WordAt(p + 4)};
        entries[e].UnpackWords(w);
    }
}

// ---------------------------------------------------------------- CAse

CAse::CAse(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* o, const CBaseData* sel,
           const CBaseData* h, const CBaseData* mi, const CBaseData* d, const CBaseData* mo, const CBaseData* y,
           const CScene* src) {
    AssignHead(global, graph, g, gi);
    AssignIf(on, o);
    AssignIf(selectedScene, sel);
    AssignIf(hour, h);
    AssignIf(minute, mi);
    AssignIf(day, d);
    AssignIf(month, mo);
    AssignIf(year, y);
    if (src)
        for (int i = 0; i < kScenes; ++i) scenes[i].Assign(src[i]);
}

void CAse::Assign(const CAse& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    on.Assign(o.on);
    selectedScene.Assign(o.selectedScene);
    hour.Assign(o.hour);
    minute.Assign(o.minute);
    day.Assign(o.day);
    month.Assign(o.month);
    year.Assign(o.year);
    for (int i = 0; i < kScenes; ++i) scenes[i].Assign(o.scenes[i]);
}

void CAse::SetVirtual(int32_t flag) {
    zblock::SetVirtual(uint8_t(flag), global, {&on, &selectedScene, &hour, &minute, &day, &month, &year});
    for (auto& s : scenes) s.SetVirtual(flag);
}

void CAse::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    zblock::SaveParams(os, {&on, &selectedScene, &hour, &minute, &day, &month, &year});
    for (const auto& s : scenes) s.Save(os);
}

bool CAse::Load(wxInputStream& is) {
    CAse t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) ||
        !zblock::LoadParams(is, {&t.on, &t.selectedScene, &t.hour, &t.minute, &t.day, &t.month, &t.year}))
        return false;
    for (auto& s : t.scenes)
        if (!s.Load(is)) return false;
    // The entry numbers of all scenes are saved first, because Assign below resets them to their
    // positions.
    int32_t idx[kScenes][CScene::kEntries];
    for (int s = 0; s < kScenes; ++s)
        for (int i = 0; i < CScene::kEntries; ++i) idx[s][i] = scenes[s].entries[i].index;
    Assign(t);
    for (int s = 0; s < kScenes; ++s) {
        scenes[s].name.AssignAll(t.scenes[s].name);
        for (int i = 0; i < CScene::kEntries; ++i) scenes[s].entries[i].index = idx[s][i];
    }
    return true;
}

void CAse::PackWords(uint8_t* img) const {
    // The on flag takes bit 0 and the selected scene bits 1 to 3, so on 1 with scene 2 gives 1 + 2
    // * 2 = 5. The other bits of the word are kept, and the scenes follow it from byte 4.
    uint32_t w = zbin::WordAt(img);
    PackField(w, on.value, 0, 1);
    PackField(w, selectedScene.value, 1, 3);
    zbin::SetWordAt(img, w);
    for (int s = 0; s < kScenes; ++s) scenes[s].PackWords(img + 4 + CScene::kImageSize * s);
}

void CAse::UnpackWords(const uint8_t* img) {
    const uint32_t w = zbin::WordAt(img);
    on.value = UnpackField(w, 0, 1);
    selectedScene.value = UnpackField(w, 1, 3);
    for (int s = 0; s < kScenes; ++s) scenes[s].UnpackWords(img + 4 + CScene::kImageSize * s);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CSingleScene::CSingleScene() = default;
CSingleScene::~CSingleScene() = default;
// The base is built fresh rather than copied, so no wxObject reference data is shared, and Assign
// alone decides what a copy takes over.
CSingleScene::CSingleScene(const CSingleScene& o) : wxObject() { Assign(o); }
CScene::CScene() = default;
CScene::~CScene() = default;
CScene::CScene(const CScene& o) : wxObject() { Assign(o); }
CAse::CAse() = default;
CAse::~CAse() = default;
CAse::CAse(const CAse& o) : wxObject() { Assign(o); }
