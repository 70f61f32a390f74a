// SPDX-License-Identifier: MIT
#include "panels/core/ganging.h"

#include <algorithm>

#include "model/blocks/dynblocks.h"
#include "model/blocks/ganging.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "panels/core/valuecore.h"

namespace panelcore {

namespace {
// Spreads one parameter edit over the channels coupled with the edited one. On the processor path
// the block's channel number gives side and index, a resolver gives a view of the node's channels,
// and GangedWrite walks the ganging mask. On the amplifier path PairWrite reads bridge and gang
// settings straight from the device data. Both paths end in StoreAndSend, called once per channel
// written, and fall back to the edited block alone when nothing couples it. The resolver set here
// is shared by all panels; while it is null, ProcessorChannelsOf serves.
GangedChannelsResolver g_resolver = nullptr;

// Delay, level and compressor share this routine: param is a pointer to member, so the same field
// can be picked from the edited block and from a partner's block, and blockOf tells how to reach
// that partner.
template <class Block>
void WriteGangedBlock(CDeviceNode* node, Block& block, CBaseData Block::*param, int32_t value,
                      Block* (*blockOf)(IGangedChannels&, bool, int), const std::function<void(int)>& written) {
    IGangedChannels* channels = GangedChannelsOf(node);
    if (!channels) {
        StoreAndSend(node, block.*param, value);
        return;
    }
    const int c = block.graph.channel;
    bool outputs = false;
    int own = 0;
    // Channel 130 becomes output index 2. Channel 2 lies in neither range and returns before
    // anything is stored or sent.
    if (c == 0 || c == 1) {
        own = c;
    } else if (c >= 128 && c <= 133) {
        outputs = true;
        own = c - 128;
    } else {
        return;
    }
    // A partner may have no such block; the null is passed on and GangedWrite skips that channel.
    auto paramOf = [&](int i) -> CBaseData* {
        Block* b = blockOf(*channels, outputs, i);
        return b ? &(b->*param) : nullptr;
    };
    // The edited block's own field goes along by reference, so it is written even if blockOf would
    // find nothing for its index.
    GangedWrite(channels->Ganging(outputs), channels->Count(outputs), own, block.*param, paramOf, node, value,
                written);
}

CDelay* DelayOf(IGangedChannels& ch, bool outputs, int i) { return ch.DelayOf(outputs, i); }
CLevel* LevelOf(IGangedChannels& ch, bool outputs, int i) { return ch.LevelOf(outputs, i); }
// The view knows compressors of this type for outputs only. An input's compressor therefore finds
// no partners here, though its own parameter is still written.
CComp* CompOf(IGangedChannels& ch, bool outputs, int i) { return outputs ? ch.CompOf(i) : nullptr; }

}  // namespace

namespace {

// The processors' device data: its own input and output ganging, never the utility copies.
class ProcessorChannels : public IGangedChannels {
public:
    // Set by ProcessorChannelsOf before the view is handed out; the methods dereference it without
    // a test.
    CTqDeviceData* data = nullptr;

    const CGanging* Ganging(bool outputs) const override { return outputs ? &data->outputGanging : &data->inputGanging; }
    int Count(bool outputs) const override {
        const int n = outputs ? data->outputCount : data->inputCount;
        // The count is a value from the device data, so it is held to the array size: the
        // accessors below use it as their bound and could otherwise index past the arrays. A
        // negative count becomes 0, and that side's accessors then return null.
        return std::clamp(n, 0, outputs ? CTqDeviceData::kOutputs : CTqDeviceData::kInputs);
    }
    CDelay* DelayOf(bool outputs, int i) override {
        if (i < 0 || i >= Count(outputs)) return nullptr;
        return outputs ? &data->outputs[i].delay : &data->inputs[i].delay;
    }
    CLevel* LevelOf(bool outputs, int i) override {
        if (i < 0 || i >= Count(outputs)) return nullptr;
        return outputs ? &data->outputs[i].level : &data->inputs[i].level;
    }
    CCompbig* CompbigOf(int i) override { return i >= 0 && i < Count(false) ? &data->inputs[i].comp : nullptr; }
    CComp* CompOf(int i) override { return i >= 0 && i < Count(true) ? &data->outputs[i].comp : nullptr; }
};

}  // namespace

// The returned view belongs to this function and must not be deleted. A later call with other
// processor data redirects the pointer an earlier caller still holds, so finish with it before
// asking again. Data of another family returns null and leaves the view where it was.
IGangedChannels* ProcessorChannelsOf(CDeviceData* data) {
    // Panels run on the main thread only: one view, pointed at the data asked about.
    static ProcessorChannels view;
    auto* tq = dynamic_cast<CTqDeviceData*>(data);
    if (!tq) return nullptr;
    view.data = tq;
    return &view;
}

void SetGangedChannelsResolver(GangedChannelsResolver resolver) { g_resolver = resolver; }

IGangedChannels* GangedChannelsOf(const CDeviceNode* node) {
    if (!node || !node->GetData()) return nullptr;
    // The resolver is looked up at each call, so a change of resolver takes effect with the next
    // write.
    return (g_resolver ? g_resolver : &ProcessorChannelsOf)(node->GetData());
}

void GangedWrite(const CGanging* ganging, int count, int own, CBaseData& ownParam,
                 const std::function<CBaseData*(int)>& paramOf, CDeviceNode* node, int32_t value,
                 const std::function<void(int)>& written) {
    // Just the value 1 counts as enabled; a different stored value leads to the single write.
    if (!ganging || ganging->enable.value != 1) {
        StoreAndSend(node, ownParam, value);
        return;
    }
    // Reaching to own + 1 lets the edited channel be written even when the device reports fewer
    // channels. With count 2 and own 3 the loop visits index 3 too, while the i < count test below
    // keeps index 2 out.
    const int last = std::max(count, own + 1);
    for (int i = 0; i < last && i < CGanging::kChannels; ++i) {
        CBaseData* p = nullptr;
        if (i == own) p = &ownParam;
        else if (i < count && ganging->IsGanged(own, i)) p = paramOf(i);
        if (!p) continue;
        StoreAndSend(node, *p, value);
        if (written) written(i);
    }
}

void WriteGangedDelay(CDeviceNode* node, CDelay& block, CBaseData CDelay::*param, int32_t value,
                      const std::function<void(int)>& written) {
    WriteGangedBlock(node, block, param, value, &DelayOf, written);
}

void WriteGangedLevel(CDeviceNode* node, CLevel& block, CBaseData CLevel::*param, int32_t value,
                      const std::function<void(int)>& written) {
    WriteGangedBlock(node, block, param, value, &LevelOf, written);
}

void WriteGangedComp(CDeviceNode* node, CComp& block, CBaseData CComp::*param, int32_t value,
                     const std::function<void(int)>& written) {
    WriteGangedBlock(node, block, param, value, &CompOf, written);
}

// ---- amplifier pairs

AmpChannel AmpChannelOf(int channel) {
    AmpChannel c;
    if (channel >= 0 && channel <= 3) {
        c.index = channel;
    } else if (channel >= 128 && channel <= 131) {
        c.outputs = true;
        c.index = channel - 128;
    } else {
        // The defaults are returned untouched, and PairWrite reads the negative pair as not
        // joined.
        return c;
    }
    // Integer division puts indexes 2 and 3 in pair 1; PairWrite goes back with 2 * pair to find
    // the first of the two.
    c.pair = c.index / 2;
    return c;
}

bool PairWrite(CDeviceNode* node, int channel, PairJoin join, CBaseData& ownParam,
               const std::function<CBaseData*(int)>& paramOf, int32_t value, const std::function<void(int)>& written,
               int link) {
    const AmpChannel c = AmpChannelOf(channel);
    auto* data = node ? dynamic_cast<CKabdspDeviceData*>(node->GetData()) : nullptr;
    bool joined = false;
    if (data && c.pair >= 0) {
        // Mode 2 joins the pair on both sides and for either kind of join. The gang setting is
        // kept per side, 0 for inputs and 1 for outputs, and counts only with GangOrBridge.
        joined = data->GetPairMode(c.pair) == 2 ||
                 (join == PairJoin::GangOrBridge && data->GetPairGang(c.pair, c.outputs ? 1 : 0) == 1);
    }
    if (!joined) {
        StoreAndSend(node, ownParam, value, link);
        return false;
    }
    // Pair 1 runs over indexes 2 and 3. If paramOf has nothing for the partner, that channel is
    // skipped and the result is still true.
    for (int i = 2 * c.pair; i < 2 * c.pair + 2; ++i) {
        CBaseData* p = i == c.index ? &ownParam : paramOf(i);
        if (!p) continue;
        StoreAndSend(node, *p, value, link);
        if (written) written(i);
    }
    return true;
}

namespace {

// Two member pointers name the block within an input and within an output channel, so one template
// serves both sides. The side comes from the edited block's channel, which keeps the partner on
// the same side.
template <class Block>
bool WritePairBlock(CDeviceNode* node, Block& block, CBaseData Block::*param, int32_t value, PairJoin join,
                    Block CKabdspinputch::*inBlock, Block CKabdspoutputch::*outBlock,
                    const std::function<void(int)>& written, int link = 1) {
    const bool outputs = AmpChannelOf(block.graph.channel).outputs;
    auto paramOf = [&](int i) -> CBaseData* {
        // PairWrite calls this lambda only after its own cast of the same data has succeeded,
        // which is why the pointer is used without a test.
        auto* data = dynamic_cast<CKabdspDeviceData*>(node->GetData());
        if (i < 0 || i >= CKabdspDeviceData::kChannels) return nullptr;
        Block& b = outputs ? data->outputs[i].*outBlock : data->inputs[i].*inBlock;
        return &(b.*param);
    };
    return PairWrite(node, block.graph.channel, join, block.*param, paramOf, value, written, link);
}

}  // namespace

bool WritePairLevel(CDeviceNode* node, CLevel& block, CBaseData CLevel::*param, int32_t value, PairJoin join,
                    const std::function<void(int)>& written) {
    return WritePairBlock(node, block, param, value, join, &CKabdspinputch::level, &CKabdspoutputch::level, written);
}

bool WritePairComp(CDeviceNode* node, CComp& block, CBaseData CComp::*param, int32_t value, int link,
                   const std::function<void(int)>& written) {
    return WritePairBlock(node, block, param, value, PairJoin::GangOrBridge, &CKabdspinputch::comp,
                          &CKabdspoutputch::comp, written, link);
}

bool WritePairDelay(CDeviceNode* node, CDelay& block, CBaseData CDelay::*param, int32_t value,
                    const std::function<void(int)>& written) {
    return WritePairBlock(node, block, param, value, PairJoin::GangOrBridge, &CKabdspinputch::delay,
                          &CKabdspoutputch::delay, written);
}

}  // namespace panelcore
