// SPDX-License-Identifier: MIT
#include "model/blocks/ganging.h"
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partblockops.h"
#include "model/files/binstream.h"

// Holds the gang masks of eight channels behind two leading values, and edits, packs and prints
// them. The bit methods work through GetGangMask and SetGangMask on the stored masks, which
// PackWords and WriteCSource then read directly. Assigning, saving and loading come from
// TPartBlock, instantiated here over this class's rows.
wxIMPLEMENT_DYNAMIC_CLASS(CGanging, wxObject);

ZPARTS_BLOCK_OPS(CGanging);

CGanging::CGanging(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* c, const CBaseData* e,
                   const CBaseData* m0, const CBaseData* m1, const CBaseData* m2, const CBaseData* m3,
                   const CBaseData* m4, const CBaseData* m5, const CBaseData* m6, const CBaseData* m7) {
    if (g) global.Assign(*g);
    if (gi) graph.Assign(*gi);
    if (c) carried.Assign(*c);
    if (e) enable.Assign(*e);
    const CBaseData* const m[kChannels] = {m0, m1, m2, m3, m4, m5, m6, m7};
    for (int i = 0; i < kChannels; ++i)
        if (m[i]) masks[i].Assign(*m[i]);
}

int32_t CGanging::GetGangMask(int n) const { return (n >= 1 && n < kChannels) ? masks[n].value : masks[0].value; }

void CGanging::SetGangMask(int n, int32_t mask) {
    if (n >= 0 && n < kChannels) masks[n].value = mask;
}

bool CGanging::IsGanged(int n, int j) const {
    if (j < 0 || j >= kChannels) return false;
    return (GetGangMask(n) >> j) & 1;
}

// Reads the mask, changes one bit and writes it back: with mask 4 on channel 2, turning j = 5 on
// gives 4 | 32 = 36. For n outside 0..7 the read falls back to channel 0, but SetGangMask drops
// the write, so nothing changes.
void CGanging::SetGanged(int n, int j, bool on) {
    if (j < 0 || j > 31) return;
    int32_t mask = GetGangMask(n);
    // Unsigned because j may be 31, where a signed 1 would be shifted into the sign bit.
    const uint32_t bit = uint32_t(1) << j;
    mask = int32_t(on ? (uint32_t(mask) | bit) : (uint32_t(mask) & ~bit));
    SetGangMask(n, mask);
}

void CGanging::ResetGangMask(int n) {
    // Leaves only the channel's own bit: n = 3 gives 8.
    if (n >= 0 && n < kChannels) masks[n].value = int32_t(1) << n;
}

void CGanging::PackWords(uint8_t* out) const {
    zbin::SetWordAt(out, uint32_t(carried.value));
    zbin::SetWordAt(out + 4, uint32_t(enable.value));
    // One byte per mask keeps bits 0..7, one for each channel, and ends at byte 15.
    for (int i = 0; i < kChannels; ++i) out[8 + i] = uint8_t(masks[i].value);
}

void CGanging::UnpackWords(const uint8_t* in) {
    carried.value = int32_t(zbin::WordAt(in));
    enable.value = int32_t(zbin::WordAt(in + 4));
    for (int i = 0; i < kChannels; ++i) masks[i].value = in[8 + i];
}

wxTextOutputStream& CGanging::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << carried.value << "," << enable.value << ",";
    for (int i = 0; i < kChannels; ++i) ts << masks[i].value << (i + 1 < kChannels ? "," : " ");
    ts << "}";
    return ts;
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CGanging::CGanging() = default;
CGanging::~CGanging() = default;
CGanging::CGanging(const CGanging& o) : wxObject() { Assign(o); }
