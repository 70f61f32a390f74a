// SPDX-License-Identifier: MIT
// The main frame installed into the application object and every device family's windows
// registered: what the program does before wx starts. The program and the probes in
// bench/ and the rig in tests/ all start through here, so they cannot drift.
#pragma once

class wxApp;

void InstallProgram();
// Installs the program and runs wx with its application object, or with `probe` (an
// application object derived from it) in its place.
int RunProgram(int argc, char** argv, wxApp* probe = nullptr);
