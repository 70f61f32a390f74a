// Builds the parts of a satellite template from the generated tables. Each function gives the
// common form; the differences of a template are applied afterwards by path (vorn_satellite.cpp).
#pragma once
#include <cstdint>
#include "maps/vorn_rows.h"
#include "model/basedata.h"
#include "model/vornconfig.h"
#include "model/dynblocks.h"

namespace vorn_build {

// The only place where the tables' min-before-max order turns into the record's max, min.
CGlobalInfo Limits(uint8_t virt, uint8_t show, uint8_t edit, int32_t level, int32_t min, int32_t max,
                   int32_t spare);
// A parameter of band b; blockLevel stands in for a row level of -1.
CBaseData Param(const vorn_tables::ParamRow& row, int32_t b = 0, int32_t blockLevel = 0);

CVorninputch BuildInput();
CVornoutputch BuildOutput(int output);  // 0 or 1
CVornconfig BuildConfig();
CPwrprotect BuildPwr();

}  // namespace vorn_build
