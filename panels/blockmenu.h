// Opens the block panels' preset menu at the mouse and runs the chosen command.
#pragma once
#include "panels/core/blockmenu.h"

class wxWindow;

void PopupBlockMenu(wxWindow* panel, const panelcore::BlockMenuTexts& texts, const panelcore::BlockMenuCalls& calls);
// The menu alone: the chosen command's id, wxID_NONE when the user chose none.
int PopupBlockMenuChoice(wxWindow* panel);
