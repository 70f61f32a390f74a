// Builds the channels and device-wide blocks of a satellite template from the generated tables.
// Each function gives the common form; the differences of a template are applied afterwards by
// path (vorn_satellite.cpp).
#pragma once
#include "model/dynblocks.h"
#include "model/vornconfig.h"

namespace vorn_build {

CVorninputch BuildInput();
CVornoutputch BuildOutput(int output);  // 0 or 1
CVornconfig BuildConfig();
CPwrprotect BuildPwr();

}  // namespace vorn_build
