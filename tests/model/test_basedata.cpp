/*
 * Pins the stream of a default CBaseData: 24 zero bytes, three ones, then 20 zeros, 47 in all.
 */
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include "model/basedata.h"
#include "tests/support/bytes.h"

TEST(BaseData, DefaultSavesFortySevenBytes) {
    CBaseData p;
    wxMemoryOutputStream out;
    p.Save(out);
    Bytes expect(24, 0);
    expect.insert(expect.end(), {1, 1, 1});
    expect.insert(expect.end(), 20, 0);
    EXPECT_EQ(Hex(StreamBytes(out)), Hex(expect));
}
