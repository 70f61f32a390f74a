// SPDX-License-Identifier: MIT
#include "model/blocks/scene.h"
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partblockops.h"
#include "model/files/binstream.h"

// Converts a timed schedule between its member blocks, its file form and the device's packed
// image. Packing and unpacking follow the nesting: CAse handles one leading word and gives each
// scene a 180-byte slice, the scene handles its name and flag word, and each entry places its
// fields in two words. The loads read into a copy and take it over only once the read has
// succeeded. Entry indexes are in neither the files nor the image, so the code here carries or
// renumbers them itself.
wxIMPLEMENT_DYNAMIC_CLASS(CSingleScene, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CScene, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CAse, wxObject);

using zbin::PackField;
using zbin::UnpackField;

// ---------------------------------------------------------------- CSingleScene

CSingleScene::CSingleScene(const CGlobalInfo* g, const CGraphInfo* gi, int32_t idx, const CBaseData* d,
                           const CBaseData* h, const CBaseData* m, const CBaseData* ch, const CBaseData* par,
                           const CBaseData* val, const CBaseData* en)
    : index(idx) {
    zparts::Construct(*this, zparts::kSingleScene, g, gi, d, h, m, ch, par, val, en);
}

ZPARTS_BLOCK_OPS(CSingleScene);

void CSingleScene::Assign(const CSingleScene& o) {
    zparts::Assign(*this, o, zparts::kSingleScene);
    // The index is a plain number, not one of the member blocks, so it is copied separately.
    index = o.index;
}

namespace {
// Each row gives the member, its word, its lowest bit and its width. Day 2, hour 5 and minute 30
// give 2 + (5 << 3) + (30 << 8) = 7722 in word 0. Bits 30 and 31 of that word belong to no field.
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
// Byte offsets within one scene's image. The entries follow the flag word directly, and 52 + 16 *
// 8 gives the 180 bytes of kImageSize.
constexpr int kSceneFlagsAt = 48;
constexpr int kSceneEntriesAt = 52;
}  // namespace

CScene::CScene(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* n, const CBaseData* prog,
               const CBaseData* act, const CSingleScene* src) {
    zparts::Construct(*this, zparts::kScene, g, gi, n, prog, act, src);
}

ZPARTS_BLOCK_OPS(CScene);

void CScene::Assign(const CScene& o) {
    zparts::Assign(*this, o, zparts::kScene);
    // An entry's index is its place in this scene, so numbers that came along from the source
    // entries are replaced.
    for (int i = 0; i < kEntries; ++i) entries[i].index = i;
}

bool CScene::Load(wxInputStream& is) {
    // A read that fails halfway has changed only the copy, and this scene stays as it was.
    CScene t(*this);
    if (!zparts::Read(t, is, zparts::kScene)) return false;
    // The file has no entry numbers: the entries keep theirs.
    int32_t idx[kEntries];
    // Copying numbered t's entries 0..15, so these numbers must be saved before Take and put back
    // after it.
    for (int i = 0; i < kEntries; ++i) idx[i] = entries[i].index;
    zparts::Take(*this, t, zparts::kScene);
    for (int i = 0; i < kEntries; ++i) entries[i].index = idx[i];
    return true;
}

void CScene::PackWords(uint8_t* img) const {
    for (int i = 0; i < CBaseName::kChars; ++i) img[i] = name.text[i];
    // The word is read first because only bits 0..5 are set here; the others go back as the image
    // held them.
    uint32_t flags = zbin::WordAt(img + kSceneFlagsAt);
    PackField(flags, program.value, 0, 5);
    PackField(flags, active.value, 5, 1);
    zbin::SetWordAt(img + kSceneFlagsAt, flags);
    for (int e = 0; e < kEntries; ++e) {
        // Entry 3, for example, starts at 52 + 8 * 3 = byte 76 of the scene.
        uint8_t* p = img + kSceneEntriesAt + CSingleScene::kImageSize * e;
        uint32_t w[2] = {zbin::WordAt(p), zbin::WordAt(p + 4)};
        entries[e].PackWords(w);
        zbin::SetWordAt(p, w[0]);
        zbin::SetWordAt(p + 4, w[1]);
    }
}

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
    zparts::Construct(*this, zparts::kAse, g, gi, o, sel, h, mi, d, mo, y, src);
}

ZPARTS_BLOCK_OPS(CAse);

bool CAse::Load(wxInputStream& is) {
    CAse t(*this);
    if (!zparts::Read(t, is, zparts::kAse)) return false;
    // All 64 indexes are saved, since t's scenes may be numbered differently from the ones they
    // replace.
    int32_t idx[kScenes][CScene::kEntries];
    for (int s = 0; s < kScenes; ++s)
        for (int i = 0; i < CScene::kEntries; ++i) idx[s][i] = scenes[s].entries[i].index;
    zparts::TakeOne(*this, t);
    for (int s = 0; s < kScenes; ++s)
        for (int i = 0; i < CScene::kEntries; ++i) scenes[s].entries[i].index = idx[s][i];
    return true;
}

void CAse::PackWords(uint8_t* img) const {
    uint32_t w = zbin::WordAt(img);
    PackField(w, on.value, 0, 1);
    PackField(w, selectedScene.value, 1, 3);
    zbin::SetWordAt(img, w);
    // The scenes start at bytes 4, 184, 364 and 544, and the last one ends at 724.
    for (int s = 0; s < kScenes; ++s) scenes[s].PackWords(img + 4 + CScene::kImageSize * s);
}

void CAse::UnpackWords(const uint8_t* img) {
    const uint32_t w = zbin::WordAt(img);
    on.value = UnpackField(w, 0, 1);
    // Three bits can carry 0..7 although there are four scenes, and the number is stored
    // unchecked.
    selectedScene.value = UnpackField(w, 1, 3);
    for (int s = 0; s < kScenes; ++s) scenes[s].UnpackWords(img + 4 + CScene::kImageSize * s);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CSingleScene::CSingleScene() = default;
CSingleScene::~CSingleScene() = default;
CSingleScene::CSingleScene(const CSingleScene& o) : wxObject() { Assign(o); }
CScene::CScene() = default;
CScene::~CScene() = default;
// The members start out default-constructed and Assign fills them, so a copied scene has its
// entries numbered by position.
CScene::CScene(const CScene& o) : wxObject() { Assign(o); }
CAse::CAse() = default;
CAse::~CAse() = default;
CAse::CAse(const CAse& o) : wxObject() { Assign(o); }
