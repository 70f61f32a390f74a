// SPDX-License-Identifier: MIT
// Every member of every channel (and of the processor's utility block) reaches each operation
// that must carry it: with every parameter and name given a value of its own, a copy, an
// assignment and a save followed by a load give the same dump, and SetVirtual reaches every
// block record, parameter and name. The dump walks every member the golden dumps list, so a
// member an operation forgets shows here as a differing line.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <wx/mstream.h>
#include "maps/kab_templates.h"
#include "maps/kab_walk.h"
#include "maps/tq_templates.h"
#include "maps/tq_walk.h"
#include "maps/vorn_satellite.h"
#include "maps/vorn_walk.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "tests/maps/dump_util.h"

namespace {

// Gives every parameter and name in walk order a value of its own.
class Stamp : public tmpl::Visitor {
public:
    void Block(const std::string&, CGlobalInfo&, CGraphInfo&, int32_t) override {}
    void Param(const std::string&, CBaseData& p) override { p.value = next_++ % 100 + 1; }
    void Text(const std::string&, CVscpInfo&, CGlobalInfo&, uint8_t* chars, int32_t length, bool) override {
        for (int i = 0; i < length && i < 12; ++i) chars[i] = uint8_t('A' + (next_ + i) % 26);
        ++next_;
    }
    void Other(const std::string&, const std::string&) override {}

private:
    int32_t next_ = 0;
};

template <class C>
using WalkFn = void (*)(tmpl::Visitor&, C&, const std::string&);

template <class C>
std::string DumpOf(WalkFn<C> walk, const C& c) {
    tmpl::Dumper d;
    walk(d, const_cast<C&>(c), "ch");
    return d.out;
}

// Lines of `dump` whose virtual flag is not `flag`.
std::vector<std::string> NotVirtual(const std::string& dump, int flag) {
    std::vector<std::string> out;
    const std::string want = "virt=" + std::to_string(flag);
    for (const auto& l : dumptest::Lines(dump))
        if (l.find(" virt=") != std::string::npos && l.find(want) == std::string::npos) out.push_back(l);
    return out;
}

// `loaded` adjusts what a load is expected to take from the file.
template <class C>
void CheckMembers(const C& templ, WalkFn<C> walk, std::function<void(C& expected, const C& target)> loaded = {}) {
    C src(templ);
    Stamp stamp;
    walk(stamp, src, "ch");
    const std::string stamped = DumpOf(walk, src);
    ASSERT_NE(stamped, DumpOf(walk, templ));

    EXPECT_EQ(dumptest::Diff(stamped, DumpOf(walk, C(src))), std::vector<std::string>{}) << "copy";
    C assigned(templ);
    assigned.Assign(src);
    EXPECT_EQ(dumptest::Diff(stamped, DumpOf(walk, assigned)), std::vector<std::string>{}) << "Assign";

    wxMemoryOutputStream out;
    src.Save(out);
    wxMemoryInputStream in(out);
    C target(templ);
    ASSERT_TRUE(target.Load(in));
    C expected(src);
    if (loaded) loaded(expected, templ);
    EXPECT_EQ(dumptest::Diff(DumpOf(walk, expected), DumpOf(walk, target)), std::vector<std::string>{})
        << "Save then Load";
    EXPECT_TRUE(in.Eof() || in.GetLength() == in.TellI()) << "Load read all that Save wrote";

    for (int flag : {0, 1}) {
        src.SetVirtual(uint8_t(flag));
        EXPECT_EQ(NotVirtual(DumpOf(walk, src), flag), std::vector<std::string>{}) << "SetVirtual " << flag;
    }
}

TEST(MemberCoverage, AmplifierChannels) {
    const CKabdspDeviceData& d = kab_templates::Get(0);
    CheckMembers<CKabdspinputch>(d.inputs[0], kab_walk::Walk);
    CheckMembers<CKabdspoutputch>(d.outputs[0], kab_walk::Walk);
}

TEST(MemberCoverage, ProcessorChannelsAndUtility) {
    const CTqDeviceData& d = tq_templates::Get(0);
    CheckMembers<CTqinputch>(d.inputs[0], tq_walk::Walk);
    CheckMembers<CTqoutputch>(d.outputs[0], tq_walk::Walk);
    CheckMembers<CTqUtility>(d.utility, tq_walk::Walk);
}

TEST(MemberCoverage, LoudspeakerChannels) {
    const CVornDeviceData& d = vorn_satellite::Template(0);
    // A loaded input level keeps its own gain: the file's level, mute and polarity only.
    CheckMembers<CVorninputch>(d.inputs[0], vorn_walk::Walk, [](CVorninputch& e, const CVorninputch& t) {
        e.level.gain.value = t.level.gain.value;
    });
    CheckMembers<CVornoutputch>(d.outputs[0], vorn_walk::Walk);
}

}  // namespace
