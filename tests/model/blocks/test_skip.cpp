// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/bands.h"
#include "model/blocks/scene.h"
#include "tests/model/blocks/skiptest.h"

// The analyser files its count of lines; a scene its name and sixteen entries.
TEST(SkipFileForm, AgreesWithLoad) {
    CRta rta;
    rta.count = 31;
    ExpectSkipAgreesWithLoad(rta);

    CVscpInfo at(0, 0, 4);
    const CBaseName shortName(&at, nullptr, "Eve  ", 5);
    CScene scene;
    scene.name.AssignAll(shortName);
    ExpectSkipAgreesWithLoad(scene);
}
