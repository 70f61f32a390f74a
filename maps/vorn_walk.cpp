#include "maps/vorn_walk.h"
#include <cstdio>
#include "model/bands.h"
#include "model/composites.h"
#include "model/dynblocks.h"
#include "model/simpleblocks.h"
#include "model/vornconfig.h"
#include "model/vorndata.h"
#include "model/vum.h"

namespace vorn_walk {
namespace {

std::string Idx(const std::string& base, int i) { return base + "[" + std::to_string(i) + "]"; }

void WalkVum(Visitor& v, CVum& m, const std::string& p) {
    v.Block(p, m.global, m.graph, -1);
    v.Param(p + ".v1", m.value0);
    v.Param(p + ".v2", m.value1);
    v.Param(p + ".v3", m.value2);
}

void WalkLevel(Visitor& v, CLevel& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    v.Param(p + ".Gain", b.gain);
    v.Param(p + ".Level", b.level);
    v.Param(p + ".Mute", b.mute);
    v.Param(p + ".Pol", b.pol);
}

void WalkRouting(Visitor& v, CRouting& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    v.Param(p + ".Routing", b.source);
}

void WalkComp(Visitor& v, CComp& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    v.Param(p + ".Atk", b.attack);
    v.Param(p + ".Rel", b.release);
    v.Param(p + ".Ratio", b.ratio);
    v.Param(p + ".MaxThresh", b.maxThreshold);
    v.Param(p + ".Thresh", b.threshold);
    v.Param(p + ".Limiter", b.limiter);
    v.Param(p + ".ThreshUnit", b.thresholdUnit);
    WalkVum(v, b.meter, p + ".vum");
}

void WalkParEq(Visitor& v, CParEq& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    v.Param(p + ".Type", b.type);
    v.Param(p + ".Freq", b.frequency);
    v.Param(p + ".Band", b.bandwidth);
    v.Param(p + ".Gain", b.gain);
    v.Param(p + ".Flat", b.flat);
    v.Param(p + ".Slope", b.slope);
}

void WalkStaticEq(Visitor& v, CStaticEq& b, const std::string& p) {
    v.Block(p, b.global, b.graph, b.count);
    v.Param(p + ".own1", b.param1);
    v.Param(p + ".own2", b.param2);
    for (int i = 0; i < CStaticEq::kBands; ++i) WalkParEq(v, b.bands[i], Idx(p + ".band", i));
}

void WalkDynEq(Visitor& v, CDynEq& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    v.Param(p + ".Type", b.type);
    v.Param(p + ".Freq", b.frequency);
    v.Param(p + ".Band", b.bandwidth);
    v.Param(p + ".Gain", b.gain);
    v.Param(p + ".Atk", b.attack);
    v.Param(p + ".Rel", b.release);
    v.Param(p + ".Thr", b.threshold);
    v.Param(p + ".Inv", b.inverse);
    v.Param(p + ".Side", b.sideChain);
    v.Param(p + ".Byp", b.bypass);
    WalkVum(v, b.meter1, p + ".vumA");
    WalkVum(v, b.meter2, p + ".vumB");
}

void WalkDynamicEq(Visitor& v, CDynamicEq& b, const std::string& p) {
    v.Block(p, b.global, b.graph, b.count);
    v.Param(p + ".own1", b.param1);
    v.Param(p + ".own2", b.param2);
    for (int i = 0; i < CDynamicEq::kBands; ++i) WalkDynEq(v, b.bands[i], Idx(p + ".band", i));
}

void WalkDelay(Visitor& v, CDelay& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    v.Param(p + ".Dly", b.delay);
    v.Param(p + ".DUnit", b.delayUnit);
    v.Param(p + ".Temp", b.temp);
    v.Param(p + ".TUnit", b.tempUnit);
    v.Param(p + ".Hum", b.humidity);
    v.Param(p + ".MaxDly", b.maxDelay);
}

void WalkXovEq(Visitor& v, CXovEq& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    v.Param(p + ".Type", b.type);
    v.Param(p + ".Freq", b.frequency);
    v.Param(p + ".Bypass", b.bypass);
}

void WalkXover(Visitor& v, CXover& b, const std::string& p) {
    v.Block(p, b.global, b.graph, b.count);
    v.Param(p + ".own1", b.param1);
    v.Param(p + ".own2", b.param2);
    for (int i = 0; i < CXover::kCells; ++i) WalkXovEq(v, b.cells[i], Idx(p + ".cell", i));
}

// Keys of the configuration parameters, in constructor order.
const char* const kConfigKeys[CVornconfig::kParams] = {
    "DevType", "Release", "Group", "Zone", "Lock", "Access", "Set30", "Set31", "Set32", "Set33", "AvgPower",
    "AmpTemp", "TempOverload", "Supply", "Set39", "Set40", "Temp", "TempUnit", "Set43", "Set44", "Preset",
    "UserPreset", "NodeId"};

}  // namespace

// 12 characters between quotes; '"' and '\\' escaped, bytes outside 0x20..0x7e as \xNN.
std::string QuoteText(const uint8_t* chars) {
    std::string out = "\"";
    for (int i = 0; i < 12; ++i) {
        const uint8_t c = chars[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + '"';
}

namespace {

// Dump lines; the visitor only reads.
class Dumper : public Visitor {
public:
    std::string out;

    void Block(const std::string& path, CGlobalInfo& g, CGraphInfo& gi, int32_t count) override {
        char buf[256];
        std::snprintf(buf, sizeof buf, " block virt=%d show=%d edit=%d level=%d min=%d max=%d spare=%d graph=%d,%d,%d,%d",
                      g.isVirtual, g.show, g.edit, g.level, g.min, g.max, g.spare, gi.spare, gi.channel, gi.stage,
                      gi.band);
        out += path;
        out += buf;
        if (count >= 0) out += " count=" + std::to_string(count);
        out += '\n';
    }
    void Param(const std::string& path, CBaseData& p) override {
        out += path;
        Address(p.vscp, p.global);
        out += " value=" + std::to_string(p.value) + '\n';
    }
    void Text(const std::string& path, CVscpInfo& v, CGlobalInfo& g, uint8_t* chars, int32_t length,
              bool secret) override {
        out += path;
        Address(v, g);
        if (secret) {
            out += " text=****";
        } else {
            out += " text=" + QuoteText(chars);
        }
        out += " length=" + std::to_string(length) + '\n';
    }
    void Other(const std::string& path, const std::string& fields) override {
        out += path + ' ' + fields + '\n';
    }

private:
    void Address(const CVscpInfo& v, const CGlobalInfo& g) {
        char buf[200];
        std::snprintf(buf, sizeof buf, " page=0x%04x reg=%d size=%d virt=%d show=%d edit=%d level=%d min=%d max=%d spare=%d",
                      unsigned(v.page), v.reg, v.size, g.isVirtual, g.show, g.edit, g.level, g.min, g.max, g.spare);
        out += buf;
        if (v.spare1 || v.spare2 || v.spare3)
            out += " vspare=" + std::to_string(v.spare1) + "," + std::to_string(v.spare2) + "," +
                   std::to_string(v.spare3);
    }
};

}  // namespace

void Walk(Visitor& v, CVorninputch& ch, const std::string& p) {
    v.Block(p, ch.global, ch.graph, -1);
    WalkLevel(v, ch.level, p + ".level");
    WalkRouting(v, ch.routing, p + ".routing");
    WalkVum(v, ch.meter, p + ".vum");
    WalkComp(v, ch.comp, p + ".comp");
    WalkStaticEq(v, ch.staticEq, p + ".seq");
    WalkDynamicEq(v, ch.dynEq, p + ".deq");
    WalkDelay(v, ch.delay, p + ".delay");
}

void Walk(Visitor& v, CVornoutputch& ch, const std::string& p) {
    v.Block(p, ch.global, ch.graph, -1);
    WalkRouting(v, ch.routing, p + ".routing");
    WalkDelay(v, ch.delay, p + ".delay");
    WalkXover(v, ch.xover, p + ".xover");
    WalkStaticEq(v, ch.staticEq, p + ".seq");
    WalkLevel(v, ch.level, p + ".level");
    WalkVum(v, ch.meter, p + ".vum");
    WalkComp(v, ch.comp, p + ".comp");
}

void Walk(Visitor& v, CVornconfig& c, const std::string& p) {
    v.Block(p, c.global, c.graph, -1);
    v.Text(p + ".name", c.name.vscp, c.name.global, c.name.text, c.name.length, false);
    v.Text(p + ".pwd", c.pwd.vscp, c.pwd.global, c.pwd.pwd, c.pwd.length, true);
    for (int i = 0; i < CVornconfig::kParams; ++i) v.Param(p + "." + kConfigKeys[i], c.param[i]);
}

void Walk(Visitor& v, CPwrprotect& b, const std::string& p) {
    v.Block(p, b.global, b.graph, -1);
    for (int i = 0; i < 2; ++i) v.Param(Idx(p + ".ReductThresh", i), b.reductThresh[i]);
    for (int i = 0; i < 2; ++i) v.Param(Idx(p + ".Reduction", i), b.reduction[i]);
    for (int i = 0; i < 2; ++i) v.Param(Idx(p + ".MaxCntr", i), b.maxCounter[i]);
    for (int i = 0; i < 2; ++i) v.Param(Idx(p + ".Byp", i), b.bypass[i]);
}

std::string Dump(const CVorninputch& ch, const std::string& path) {
    Dumper d;
    Walk(d, const_cast<CVorninputch&>(ch), path);
    return d.out;
}

std::string Dump(const CVornoutputch& ch, const std::string& path) {
    Dumper d;
    Walk(d, const_cast<CVornoutputch&>(ch), path);
    return d.out;
}

void Walk(Visitor& v, CVornDeviceData& d) {
    v.Other("device", "virt=" + std::to_string(d.isVirtual) + " inputs=" + std::to_string(d.inputCount) +
                          " outputs=" + std::to_string(d.outputCount));
    Walk(v, d.config, "config");
    CVornprst& t = d.presets;
    v.Other("presets", "factory=" + std::to_string(t.factoryCount) + " user=" + std::to_string(t.userCount) +
                           " current=" + std::to_string(t.currentIndex));
    for (int i = 0; i < CVornprst::kEntries; ++i) {
        const CSinglePrst& e = t.entries[i];
        v.Other("presets.entry[" + std::to_string(i) + "]", "name=" + QuoteText(e.name) +
                                                               " state=" + std::to_string(e.protection) +
                                                               " type=" + std::to_string(e.type));
    }
    v.Text("preset.name", d.presetName.vscp, d.presetName.global, d.presetName.text, d.presetName.length, false);
    v.Param("preset.state", d.presetState);
    v.Param("preset.type", d.presetType);
    for (int i = 0; i < CVornDeviceData::kMaxChannels; ++i) Walk(v, d.inputs[i], "in[" + std::to_string(i) + "]");
    for (int i = 0; i < CVornDeviceData::kMaxChannels; ++i) Walk(v, d.outputs[i], "out[" + std::to_string(i) + "]");
    Walk(v, d.pwrProtect, "pwr");
}

std::string Dump(const CVornDeviceData& d) {
    Dumper du;
    Walk(du, const_cast<CVornDeviceData&>(d));
    return du.out;
}

}  // namespace vorn_walk
