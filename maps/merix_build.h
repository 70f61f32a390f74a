// SPDX-License-Identifier: MIT
// Builds the channels, device-wide blocks and templates of the Merix loudspeakers of types 33
// to 42 from the generated tables.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "model/blocks/dynblocks.h"
#include "model/families/vornconfig.h"
#include "model/families/vorndata.h"

namespace merix_build {
#include "maps/speaker_build_decl.inc"
}  // namespace merix_build
