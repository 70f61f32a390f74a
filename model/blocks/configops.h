// What the families' page-1 configuration blocks share: the 40-byte dump (name, password and
// bit fields in words 24..36), the name and password arriving four characters per register,
// and matching a group record against the parameters in table order.
#pragma once
#include <cstdint>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/blockops.h"
#include "model/latin1.h"
#include "model/vscpevent.h"

namespace zconfig {

constexpr int kDumpSize = 40;
constexpr int kMaxGroup = 32;

// Where one parameter sits in the dump: byte offset of its word, low bit, width.
struct Field {
    int word;
    unsigned bit, width;
};

// Clears the record, then name, password and every field.
void Pack(const CBaseName& name, const CBasePwd& pwd, const CBaseData* params, const Field* fields, int count,
          uint8_t* out);
// Name, password and every field, each masked to its width.
void Unpack(CBaseName& name, CBasePwd& pwd, CBaseData* params, const Field* fields, int count, const uint8_t* in);
// Only the listed parameters.
void UnpackSome(CBaseData* params, const Field* fields, const int* which, int whichCount, const uint8_t* in);
// A group above 32 names no group.
inline int32_t BoundedGroup(int32_t group) { return group > kMaxGroup ? 0 : group; }

// Registers 0, 4, 8 (name) and 12, 16, 20 (password): each write brings four characters into
// `words`; the text changes when its last word arrives. False for any other register.
bool ApplyNameWrite(const VscpEvent* ev, uint32_t (&words)[6], CBaseName& name, CBasePwd& pwd);
// The current preset location from both value bytes (one-byte writes also), masked to the
// dump's 10-bit field. False when the event holds no value.
bool ApplyLocationWrite(const VscpEvent* ev, CBaseData& location);

// The first parameter that matches, in table order; the record's value is clamped into it.
bool Match(const CBaseData* params, int count, uint8_t* record);

}  // namespace zconfig

// What a family's configuration block holds alike: rules, placement, the device's name and
// password and N parameters in the family's table order.
template <int N>
class TConfigBlock {
public:
    static constexpr int kParams = N;
    static constexpr int kDumpSize = zconfig::kDumpSize;

    CGlobalInfo global;
    CGraphInfo graph;
    CBaseName name;
    CBasePwd pwd;
    CBaseData param[N];

    // Copies everything except the receive buffer.
    void AssignBlock(const TConfigBlock& o) { SetBlock(&o.global, &o.graph, &o.name, &o.pwd, o.param); }
    void SetVirtual(uint8_t flag) {
        global.isVirtual = flag;
        name.global.isVirtual = flag;
        pwd.global.isVirtual = flag;
        for (auto& p : param) p.global.isVirtual = flag;
    }
    wxString GetDeviceName() const { return zlatin1::FromBytes(name.text, CBaseName::kChars); }
    wxString GetPassword() const { return zlatin1::FromBytes(pwd.pwd, CBasePwd::kChars); }
    bool MatchRegister(uint8_t* record) const { return zconfig::Match(param, N, record); }

protected:
    // Any argument may be null; `params` holds N parameters.
    void SetBlock(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CBasePwd* pw,
                  const CBaseData* params) {
        if (g) global.Assign(*g);
        if (gi) graph.Assign(*gi);
        if (nm) name.Assign(*nm);
        if (pw) pwd.Assign(*pw);
        if (params)
            for (int i = 0; i < N; ++i) param[i].Assign(params[i]);
    }
    void SetParams(const CBaseData* const* params) {
        if (params)
            for (int i = 0; i < N; ++i)
                if (params[i]) param[i].Assign(*params[i]);
    }
    // The file form: the head, then the listed parameters in that order.
    void SaveBlock(wxOutputStream& os, const int* which, int count) const {
        zblock::SaveHead(os, global, graph);
        for (int k = 0; k < count; ++k) param[which[k]].Save(os);
    }
    // Takes head and values only when the whole form was read.
    bool LoadBlock(wxInputStream& is, const int* which, int count) {
        TConfigBlock t(*this);
        if (!zblock::LoadHead(is, t.global, t.graph)) return false;
        for (int k = 0; k < count; ++k)
            if (!t.param[which[k]].Load(is)) return false;
        global.Assign(t.global);
        graph.Assign(t.graph);
        for (int k = 0; k < count; ++k) param[which[k]].value = t.param[which[k]].value;
        return true;
    }
    void PackBlock(const zconfig::Field* fields, uint8_t* out) const { zconfig::Pack(name, pwd, param, fields, N, out); }
    // A group above 32 names no group.
    void UnpackBlock(const zconfig::Field* fields, int groupIndex, const uint8_t* in) {
        zconfig::Unpack(name, pwd, param, fields, N, in);
        param[groupIndex].value = zconfig::BoundedGroup(param[groupIndex].value);
    }
    bool ApplyNameWrite(const VscpEvent* ev) { return zconfig::ApplyNameWrite(ev, m_words, name, pwd); }

private:
    // Name and password words, four characters each, held until the last one arrives.
    uint32_t m_words[6] = {};
};

