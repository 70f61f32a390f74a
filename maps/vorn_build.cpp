#include "maps/vorn_build.h"
#include <utility>
#include "maps/block_build.h"
#include "maps/generated/vorn_tables.h"
#include "maps/overrides.h"
#include "maps/vorn_walk.h"
#include "model/bands.h"
#include "model/composites.h"
#include "model/presets.h"
#include "model/simpleblocks.h"
#include "model/vum.h"

namespace vorn_build {
using namespace vorn_tables;
#include "maps/speaker_build.inc"
}  // namespace vorn_build
