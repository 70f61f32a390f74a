// SPDX-License-Identifier: MIT
// Writing one value to every processor channel ganged with a panel's own.
#pragma once
#include <cstdint>
#include <functional>

class CBaseData;
class CComp;
class CCompbig;
class CDelay;
class CDeviceData;
class CDeviceNode;
class CGanging;
class CLevel;

namespace panelcore {

// One direction of a processor's channels as the panels see them: the device data's own
// ganging block (not the utility copies), the channel count and each channel's blocks.
class IGangedChannels {
public:
    virtual ~IGangedChannels() = default;
    virtual const CGanging* Ganging(bool outputs) const = 0;
    virtual int Count(bool outputs) const = 0;
    // Null for a channel the data does not have.
    virtual CDelay* DelayOf(bool outputs, int channel) = 0;
    virtual CLevel* LevelOf(bool outputs, int channel) = 0;
    // An input's big compressor; null where the data has none.
    virtual CCompbig* CompbigOf(int) { return nullptr; }
    // An output's limiter; null where the data has none.
    virtual CComp* CompOf(int) { return nullptr; }
};

// How the panels see a node's device data; null for data that is not a processor's.
using GangedChannelsResolver = IGangedChannels* (*)(CDeviceData* data);
// The processors' own view, used unless another resolver is set (nullptr restores it).
IGangedChannels* ProcessorChannelsOf(CDeviceData* data);
void SetGangedChannelsResolver(GangedChannelsResolver resolver);
IGangedChannels* GangedChannelsOf(const CDeviceNode* node);

// The ganged write over its parts. With ganging on, channels 0 .. count-1 are written in rising
// order: the own channel always (the mask need not hold it), every other channel whose bit is
// in the own mask; `written`(i) follows each write. With ganging off (or no ganging block)
// only the own parameter is written and `written` is not called.
void GangedWrite(const CGanging* ganging, int count, int own, CBaseData& ownParam,
                 const std::function<CBaseData*(int)>& paramOf, CDeviceNode* node, int32_t value,
                 const std::function<void(int)>& written);

// The write of a panel's block: the block's channel picks inputs (0, 1) or outputs (128..133)
// of the node's processor data. A block on another channel writes nothing; a node without
// processor data writes the own block without an event.
void WriteGangedDelay(CDeviceNode* node, CDelay& block, CBaseData CDelay::*param, int32_t value,
                      const std::function<void(int)>& written);
void WriteGangedLevel(CDeviceNode* node, CLevel& block, CBaseData CLevel::*param, int32_t value,
                      const std::function<void(int)>& written);
void WriteGangedComp(CDeviceNode* node, CComp& block, CBaseData CComp::*param, int32_t value,
                     const std::function<void(int)>& written);

// ---- the amplifiers' pairs: channels 1-2 and 3-4 of each side, ganged or bridged together

// Channels 0/1 and 128/129 are pair 0, 2/3 and 130/131 pair 1; index counts from 0 within the
// side. Any other channel has pair -1.
struct AmpChannel {
    int pair = -1;
    bool outputs = false;
    int index = -1;
};
AmpChannel AmpChannelOf(int channel);

// Which setting joins the pair for a write: its side's gang or bridge mode, or bridge alone
// (the outputs' mutes).
enum class PairJoin { GangOrBridge, BridgeOnly };

// The amplifier's pair write. With the pair joined the same parameter of its first and then its
// second channel is written, `written`(index) after each; else only the own parameter, without
// `written`. True when the pair was written. A node without amplifier data, or a channel in no
// pair, writes the own parameter. `link` goes with every send.
bool PairWrite(CDeviceNode* node, int channel, PairJoin join, CBaseData& ownParam,
               const std::function<CBaseData*(int index)>& paramOf, int32_t value,
               const std::function<void(int)>& written, int link = 1);
bool WritePairLevel(CDeviceNode* node, CLevel& block, CBaseData CLevel::*param, int32_t value, PairJoin join,
                    const std::function<void(int)>& written);
// The outputs' compressors are sent unlinked, the inputs' linked.
bool WritePairComp(CDeviceNode* node, CComp& block, CBaseData CComp::*param, int32_t value, int link,
                   const std::function<void(int)>& written);
bool WritePairDelay(CDeviceNode* node, CDelay& block, CBaseData CDelay::*param, int32_t value,
                    const std::function<void(int)>& written);

}  // namespace panelcore
