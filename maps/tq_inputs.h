// SPDX-License-Identifier: MIT
// The two input channels of the processor templates, built from the generated tables.
#pragma once
#include "model/families/tqconfig.h"

namespace tq_inputs {

// Input 0 (A) or 1 (B) as the tables give it, before any template's differences.
CTqinputch Build(int input);

}  // namespace tq_inputs
