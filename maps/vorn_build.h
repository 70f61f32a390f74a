// SPDX-License-Identifier: MIT
// Builds the channels, device-wide blocks and templates of the Vorn loudspeakers from the
// generated tables.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "model/blocks/dynblocks.h"
#include "model/families/vornconfig.h"
#include "model/families/vorndata.h"

namespace vorn_build {
#include "maps/speaker_build_decl.inc"
}  // namespace vorn_build
