// SPDX-License-Identifier: MIT
// Opens the block panels' preset menu at the mouse and runs the chosen command.
#pragma once
#include <functional>
#include <memory>
#include "model/blocks/blockxml.h"
#include "panels/core/blockmenu.h"

class wxWindow;

void PopupBlockMenu(wxWindow* panel, const panelcore::BlockMenuTexts& texts, const panelcore::BlockMenuCalls& calls);
// The menu alone: the chosen command's id, wxID_NONE when the user chose none.
int PopupBlockMenuChoice(wxWindow* panel);

// The menu's calls over a block of the XML kinds: the document of `block`, a copy read from a
// document, and `apply` bringing the copy's values into the block and to the device.
template <class Block>
panelcore::BlockMenuCalls BlockCopyCalls(Block* block, std::function<void(const Block&)> apply) {
    auto copy = std::make_shared<Block>();
    return {[block](wxXmlDocument& doc) { return zxml::WriteXml(doc, *block); },
            [block, copy](const wxXmlDocument& doc) {
                *copy = *block;
                return zxml::ReadXml(doc, *copy);
            },
            [copy, apply] { apply(*copy); }};
}
