// SPDX-License-Identifier: MIT
#include "app/core/build_info.h"

namespace {
// Reports fixed texts about the program, except the build name, which SetProgramBuild can replace
// at run time.
const char* g_build = "unknown";
}

const char* ProgramVersion() { return ZENDAL_VERSION; }

const char* ProgramBuild() { return g_build; }

void SetProgramBuild(const char* build) {
    // Just the pointer is kept, so the text must outlive later ProgramBuild calls.
    if (build && *build) g_build = build;
}

const char* ProgramLicence() { return "MIT"; }

const char* ProgramCopyright() { return "Copyright (c) 2026 The Zendal developers"; }
