// SPDX-License-Identifier: MIT
// The context menu of the block panels with presets: copy to and paste from the clipboard,
// save to and load from a preset file. The commands work on a copy of the block; the panel's
// apply step brings the copy's values into the block and to the device.
#pragma once
#include <functional>
#include <wx/string.h>

class wxXmlDocument;

namespace panelcore {

enum BlockMenuId { kMenuLoadFile = 5000, kMenuSaveFile = 5003, kMenuCopy = 5032, kMenuPaste = 5033 };

struct BlockMenuTexts {
    wxString clipboardFormat;  // "processor peq"
    wxString wildcard;         // "*.peq"
    wxString loadMessage;      // file dialog and message-box captions: "Load Eq. Preset"
    wxString storeMessage;     // "Store Eq. Preset"
    wxString pasteCaption;     // "Paste Eq. Preset"
};

struct BlockMenuCalls {
    std::function<bool(wxXmlDocument&)> write;               // the block as a document
    std::function<bool(const wxXmlDocument&)> readIntoCopy;  // false when the document is refused
    std::function<void()> apply;                             // the read copy reaches the block
};

// Load and store alone: true when a file was read and applied, or written.
bool LoadBlockFile(const BlockMenuTexts& texts, const BlockMenuCalls& calls);
bool StoreBlockFile(const BlockMenuTexts& texts, const BlockMenuCalls& calls);

// Runs one command of the menu; false when the id is none of them.
bool RunBlockMenuCommand(int id, const BlockMenuTexts& texts, const BlockMenuCalls& calls);

}  // namespace panelcore
