// Opens the block panels' preset menu at the mouse and runs the chosen command.
#pragma once
#include "panels/core/blockmenu.h"

class wxWindow;

void PopupBlockMenu(wxWindow* panel, const panelcore::BlockMenuTexts& texts, const panelcore::BlockMenuCalls& calls);
