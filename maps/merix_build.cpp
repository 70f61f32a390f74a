#include "maps/merix_build.h"
#include <utility>
#include "maps/block_build.h"
#include "maps/generated/merix_tables.h"
#include "maps/overrides.h"
#include "maps/vorn_walk.h"
#include "model/bands.h"
#include "model/composites.h"
#include "model/presets.h"
#include "model/simpleblocks.h"
#include "model/vum.h"

namespace merix_build {
using namespace merix_tables;
#include "maps/speaker_build.inc"
}  // namespace merix_build
