// The main frame installed into the application object and every device family's windows
// registered: what the program does before the toolkit starts. The program and the start-up
// probe both call it, so the two cannot drift.
#pragma once

void InstallProgram();
