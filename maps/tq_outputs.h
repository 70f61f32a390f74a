// SPDX-License-Identifier: MIT
// The six output channels of the processor templates, built from the generated tables.
#pragma once
#include "model/families/tqconfig.h"

namespace tq_outputs {

// Output m + 1 (m = 0..5) as the tables give it, before any template's differences.
CTqoutputch Build(int m);

}  // namespace tq_outputs
