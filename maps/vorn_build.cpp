// SPDX-License-Identifier: MIT
#include "maps/vorn_build.h"
#include <utility>
#include "maps/block_build.h"
#include "maps/generated/vorn_tables.h"
#include "maps/overrides.h"
#include "maps/vorn_walk.h"
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/meter.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/presets.h"

namespace vorn_build {
using namespace vorn_tables;
#include "maps/speaker_build.inc"
}  // namespace vorn_build
