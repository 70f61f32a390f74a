// SPDX-License-Identifier: MIT
#include "maps/merix_build.h"
#include <utility>
#include "maps/block_build.h"
#include "maps/generated/merix_tables.h"
#include "maps/overrides.h"
#include "maps/vorn_walk.h"
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/meter.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/presets.h"

namespace merix_build {
using namespace merix_tables;
#include "maps/speaker_build.inc"
}  // namespace merix_build
