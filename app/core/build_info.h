// SPDX-License-Identifier: MIT
// What this build of the program is: its version and the build's name (its source revision).
#pragma once

const char* ProgramVersion();   // "2.3.3"
// "unknown" until the program names its build: only the program's own executable carries the
// revision, so that a new revision relinks it alone.
const char* ProgramBuild();
void SetProgramBuild(const char* build);
// The licence the program is given under and its holder, as LICENSE states them.
const char* ProgramLicence();     // "MIT"
const char* ProgramCopyright();   // "Copyright (c) 2026 The Zendal developers"
