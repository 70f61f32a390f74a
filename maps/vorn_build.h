// Builds the channels and device-wide blocks of a satellite template from the generated tables.
// Each function gives the common form; the differences of a template are applied afterwards by
// path (vorn_satellite.cpp).
#pragma once
#include "model/dynblocks.h"
#include "model/vornconfig.h"

namespace vorn_build {

// `meterStage`: the input meter's graph stage; `levelCell`: the crossover cell of output 1 that
// takes that output's cell-of-level-3 record (the shape's two points).
CVorninputch BuildInput(int32_t meterStage);
CVornoutputch BuildOutput(int output, int32_t levelCell);  // output 0 or 1
CVornconfig BuildConfig();
CPwrprotect BuildPwr();

}  // namespace vorn_build
