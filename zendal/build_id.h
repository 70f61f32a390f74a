// SPDX-License-Identifier: MIT
// The name of this build (its source revision), written at build time.
#pragma once

extern const char* const kBuildId;
