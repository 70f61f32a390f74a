// SPDX-License-Identifier: MIT
#include "maps/walk.h"
#include <cstdio>
#include "model/blocks/bands.h"
#include "model/blocks/basename.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/composites.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/ganging.h"
#include "model/blocks/meter.h"
#include "model/blocks/scene.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/presets.h"

namespace tmpl {

// Flattens a block tree into a sequence of visitor calls, and provides the visitor that prints
// them. Most block overloads pass their row table to WalkParts, which reports the block record and
// then calls Walk on each member under the path plus its key. Overload choice by member type
// carries the descent on until it reaches a parameter or a name. Dumper appends one line per call
// to `out`, so the text follows the walk order.
std::string Idx(const std::string& base, int i) { return base + "[" + std::to_string(i) + "]"; }

void Walk(Visitor& v, CBaseData& p, const std::string& path) { v.Param(path, p); }

void Walk(Visitor& v, CBaseName& n, const std::string& p) {
    // The final false lets the name be shown; WalkConfig passes true there for the password.
    v.Text(p, n.vscp, n.global, n.text, n.length, false);
}

void Walk(Visitor& v, CVum& m, const std::string& p) { WalkParts(v, m, zparts::kVum, p); }

void Walk(Visitor& v, CLevel& b, const std::string& p) { WalkParts(v, b, zparts::kLevel, p); }

void Walk(Visitor& v, CRouting& b, const std::string& p) { WalkParts(v, b, zparts::kRouting, p); }

void Walk(Visitor& v, CDelay& b, const std::string& p) { WalkParts(v, b, zparts::kDelay, p); }

// With p = "in[0].comp" this reports the block itself, then in[0].comp.Atk to
// in[0].comp.ThreshUnit, and last descends into in[0].comp.vum through the meter's own overload.
void Walk(Visitor& v, CComp& b, const std::string& p) { WalkParts(v, b, zparts::kComp, p); }

void Walk(Visitor& v, CCompbig& b, const std::string& p) { WalkParts(v, b, zparts::kCompbig, p); }

void Walk(Visitor& v, CParEq& b, const std::string& p) { WalkParts(v, b, zparts::kParEq, p); }

void Walk(Visitor& v, CStaticEq& b, const std::string& p) { WalkParts(v, b, zparts::kStaticEq, p); }

void Walk(Visitor& v, CDynEq& b, const std::string& p) { WalkParts(v, b, zparts::kDynEq, p); }

void Walk(Visitor& v, CDynamicEq& b, const std::string& p) { WalkParts(v, b, zparts::kDynamicEq, p); }

void Walk(Visitor& v, CXovEq& b, const std::string& p) { WalkParts(v, b, zparts::kXovEq, p); }

void Walk(Visitor& v, CXover& b, const std::string& p) { WalkParts(v, b, zparts::kXover, p); }

void Walk(Visitor& v, CGeqln& b, const std::string& p) { WalkParts(v, b, zparts::kGeqln, p); }

void Walk(Visitor& v, CGeq28& b, const std::string& p) { WalkParts(v, b, zparts::kGeq28, p); }

void Walk(Visitor& v, CRtaln& b, const std::string& p) { WalkParts(v, b, zparts::kRtaln, p); }

void Walk(Visitor& v, CRta& b, const std::string& p) { WalkParts(v, b, zparts::kRta, p); }

void Walk(Visitor& v, CMute& b, const std::string& p) { WalkParts(v, b, zparts::kMute, p); }

void Walk(Visitor& v, CGanging& b, const std::string& p) { WalkParts(v, b, zparts::kGanging, p); }

void Walk(Visitor& v, CSingleScene& b, const std::string& p) {
    // WalkParts is spelled out here so that the number line comes between the block record and the
    // members.
    v.Block(p, b.global, b.graph, -1);
    v.Other(p + ".number", "value=" + std::to_string(b.index));
    WalkMembers(v, b, zparts::kSingleScene, p);
}

void Walk(Visitor& v, CScene& b, const std::string& p) { WalkParts(v, b, zparts::kScene, p); }

void Walk(Visitor& v, CAse& b, const std::string& p) { WalkParts(v, b, zparts::kAse, p); }

void WalkPresets(Visitor& v, const std::string& p, int32_t factory, int32_t user, int32_t current,
                 const CSinglePrst* entries, int count) {
    v.Other(p, "factory=" + std::to_string(factory) + " user=" + std::to_string(user) +
                   " current=" + std::to_string(current));
    // `count` is Table::kEntries in the template overload, not factory plus user, so entries
    // beyond those two counts are listed as well.
    for (int i = 0; i < count; ++i) {
        const CSinglePrst& e = entries[i];
        v.Other(Idx(p + ".entry", i), "name=" + QuoteText(e.name) + " state=" + std::to_string(e.protection) +
                                          " type=" + std::to_string(e.type));
    }
}

// 12 characters between quotes; '"' and '\\' escaped, bytes outside 0x20..0x7e as \xNN.
std::string QuoteText(const uint8_t* chars) {
    std::string out = "\"";
    // Reads all 12 bytes and does not stop at a zero: "AB" padded with zeros gives AB followed by
    // ten \x00.
    for (int i = 0; i < 12; ++i) {
        const uint8_t c = chars[i];
        // Tested before the printable range, which contains both characters; otherwise a quote
        // inside the text would look like the closing one.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char hex[8];
            // c is unsigned, so this gives exactly two digits: 0x07 becomes \x07, four characters
            // plus the terminator in hex[8].
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + '"';
}

void Dumper::Block(const std::string& path, CGlobalInfo& g, CGraphInfo& gi, int32_t count) {
    char buf[256];
    std::snprintf(buf, sizeof buf, " block virt=%d show=%d edit=%d level=%d min=%d max=%d spare=%d graph=%d,%d,%d,%d",
                  g.isVirtual, g.show, g.edit, g.level, g.min, g.max, g.spare, gi.spare, gi.channel, gi.stage,
                  gi.band);
    out += path;
    out += buf;
    // -1 means the block has no count and prints nothing, while a count of 0 is printed.
    if (count >= 0) out += " count=" + std::to_string(count);
    out += '\n';
}

void Dumper::Param(const std::string& path, CBaseData& p) {
    out += path;
    Address(p.vscp, p.global);
    out += " value=" + std::to_string(p.value) + '\n';
}

void Dumper::Text(const std::string& path, CVscpInfo& v, CGlobalInfo& g, uint8_t* chars, int32_t length,
                  bool secret) {
    out += path;
    Address(v, g);
    // The secret branch does not call QuoteText, so the characters never reach the output; the
    // length is printed in both cases.
    out += secret ? std::string(" text=****") : " text=" + QuoteText(chars);
    out += " length=" + std::to_string(length) + '\n';
}

void Dumper::Other(const std::string& path, const std::string& fields) { out += path + ' ' + fields + '\n'; }

void Dumper::Address(const CVscpInfo& v, const CGlobalInfo& g) {
    char buf[200];
    std::snprintf(buf, sizeof buf, " page=0x%04x reg=%d size=%d virt=%d show=%d edit=%d level=%d min=%d max=%d spare=%d",
                  unsigned(v.page), v.reg, v.size, g.isVirtual, g.show, g.edit, g.level, g.min, g.max, g.spare);
    out += buf;
    // Written when at least one of the three is non-zero, and then with all three, so the position
    // stays clear: 0, 4 and 0 give vspare=0,4,0.
    if (v.spare1 || v.spare2 || v.spare3)
        out += " vspare=" + std::to_string(v.spare1) + "," + std::to_string(v.spare2) + "," + std::to_string(v.spare3);
}

}  // namespace tmpl
