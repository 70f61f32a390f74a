// Walks the block tree of loudspeaker device data: every block record and every parameter,
// each under its path ("out[0].xover.cell[0].Freq"). The dump and the template differences
// both go through it, so a path means the same member everywhere.
#pragma once
#include <cstdint>
#include <string>
#include "model/basedata.h"

class CVornDeviceData;
class CVorninputch;
class CVornoutputch;
class CVornconfig;
class CPwrprotect;

namespace vorn_walk {

class Visitor {
public:
    virtual ~Visitor() = default;
    // count: the block's band or cell count, -1 when it has none.
    virtual void Block(const std::string& path, CGlobalInfo& g, CGraphInfo& gi, int32_t count) = 0;
    virtual void Param(const std::string& path, CBaseData& p) = 0;
    // Names and passwords; secret ones are never shown.
    virtual void Text(const std::string& path, CVscpInfo& v, CGlobalInfo& g, uint8_t* chars, int32_t length,
                      bool secret) = 0;
    // Lines that are neither (counts of the device data, preset entries).
    virtual void Other(const std::string& path, const std::string& fields) = 0;
};

// The walkers never write; the visitor may.
void Walk(Visitor& v, CVornDeviceData& d);
void Walk(Visitor& v, CVorninputch& ch, const std::string& path);
void Walk(Visitor& v, CVornoutputch& ch, const std::string& path);
void Walk(Visitor& v, CVornconfig& c, const std::string& path);
void Walk(Visitor& v, CPwrprotect& p, const std::string& path);

// Dump lines, one per block record, parameter, text and count line, in walk order:
//   <path> page=0xPPPP reg=R size=S virt=V show=S edit=E level=L min=N max=X spare=P[ vspare=A,B,C] value=W
//   <path> block virt=V show=S edit=E level=L min=N max=X spare=P graph=S,C,T,B[ count=N]
//   <path> page=.. reg=.. size=.. virt=.. show=.. edit=.. level=.. min=.. max=.. spare=.. text="..."|text=**** length=N
//   <path> <other fields>
std::string Dump(const CVornDeviceData& d);
// 12 characters in quotes as the dump writes them.
std::string QuoteText(const uint8_t* chars12);
std::string Dump(const CVorninputch& ch, const std::string& path);
std::string Dump(const CVornoutputch& ch, const std::string& path);

}  // namespace vorn_walk
