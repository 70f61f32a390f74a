// What this build of the program is: its version and the source revision it was built from.
#pragma once

const char* ProgramVersion();   // "2.3.3"
const char* ProgramBuild();     // the revision, "unknown" outside a checkout
