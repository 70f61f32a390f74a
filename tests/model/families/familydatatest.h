// What the tests of the three families' device data check alike.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

namespace familytest {

// A linked-parameter record: node id 5, page, register, value bytes.
inline std::vector<uint8_t> Linked(int page, int reg, std::vector<uint8_t> value) {
    std::vector<uint8_t> r = {5, uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
    r.insert(r.end(), value.begin(), value.end());
    r.resize(8, 0);
    return r;
}

// The current preset's page-2 writes: the name changes with its third word only, then the
// state and the type. apply(page, register, value bytes) hands one record to the data.
template <class Data, class Apply>
void ExpectPresetPageWrites(const Data& d, Apply apply, uint8_t type) {
    apply(0x0002, 0, {'D', 'C', 'B', 'A'});
    apply(0x0002, 4, {' ', ' ', 'F', 'E'});
    EXPECT_EQ(d.GetPresetName(), "------------");
    apply(0x0002, 8, {' ', ' ', ' ', ' '});
    EXPECT_EQ(d.GetPresetName(), "ABCDEF      ");
    apply(0x0002, 12, {1});
    apply(0x0002, 13, {type});
    EXPECT_EQ(d.GetPresetState(), 1);
    EXPECT_EQ(d.GetPresetType(), type);
}

}  // namespace familytest
