// What this build of the program is: its version and the build's name (its source revision).
#pragma once

const char* ProgramVersion();   // "2.3.3"
// "unknown" until the program names its build: only the program's own executable carries the
// revision, so that a new revision relinks it alone.
const char* ProgramBuild();
void SetProgramBuild(const char* build);
