// Every device family's windows and dialogs registered with the main frame, which is installed as
// the application's main window: what the program runs, and what tests of the whole program run.
#pragma once

void RegisterZendalFamilies();
