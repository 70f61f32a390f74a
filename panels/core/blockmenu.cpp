// SPDX-License-Identifier: MIT
#include "panels/core/blockmenu.h"

#include <wx/filename.h>
#include <wx/xml/xml.h>
#include "model/files/atomicfile.h"
#include "model/files/savename.h"
#include "model/blocks/blockxml.h"
#include "model/services.h"
#include "panels/core/panel_env.h"

namespace panelcore {

namespace {

// Runs the copy, paste, load and store commands of a block's preset menu through callbacks that
// the panel supplies. Incoming data, from clipboard or file, is parsed into a document and offered
// to readIntoCopy; only when that accepts it does Apply bring the copy into the block, inside a
// busy section. Outgoing data is a document filled by write. The callbacks are called unchecked,
// so each one a command uses must be set.
void Apply(const BlockMenuCalls& calls) {
    Services().BeginBusy();
    calls.apply();
    Services().EndBusy();
}

void Copy(const BlockMenuTexts& t, const BlockMenuCalls& calls) {
    wxXmlDocument doc;
    // When the block cannot be written, the clipboard keeps its old content.
    if (calls.write(doc)) PanelEnv().PutBlock(t.clipboardFormat, zxml::DocumentText(doc));
}

void Paste(const BlockMenuTexts& t, const BlockMenuCalls& calls) {
    wxString text;
    wxXmlDocument doc;
    // Another kind's block, or text that is no document, is ignored without a word.
    if (!PanelEnv().GetBlock(t.clipboardFormat, text) || !zxml::ParseDocument(text, doc)) return;
    if (calls.readIntoCopy(doc)) Apply(calls);
    else Services().Message("Error! Can't paste processor Preset ", t.pasteCaption, IServices::IconError);
}

}  // namespace

bool LoadBlockFile(const BlockMenuTexts& t, const BlockMenuCalls& calls) {
    const wxString path = PanelEnv().AskOpenFile(t.loadMessage, t.wildcard, ProcessorPresetFolder());
    if (path.empty()) return false;
    wxXmlDocument doc;
    // A file that does not parse never reaches readIntoCopy; both failures end in the same
    // message.
    if (zxml::LoadDocument(path, doc) && calls.readIntoCopy(doc)) {
        Apply(calls);
        return true;
    }
    Services().Message("Error! Can't load the processor Preset ", t.loadMessage, IServices::IconError);
    return false;
}

bool StoreBlockFile(const BlockMenuTexts& t, const BlockMenuCalls& calls) {
    const wxString folder = ProcessorPresetFolder();
    // Made when first needed, so that the dialog opens in it; when it cannot be made the write
    // below says why.
    if (!wxFileName::DirExists(folder)) wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    const wxString path =
        zfile::SavePathFor(PanelEnv().AskSaveFile(t.storeMessage, t.wildcard, folder), t.wildcard, t.storeMessage);
    if (path.empty()) return false;
    wxXmlDocument doc;
    // The document is complete before the file is opened for writing, so a failure here leaves an
    // existing preset untouched.
    if (!calls.write(doc)) {
        Services().Message("Error! Can't store the processor Preset " + path, t.storeMessage, IServices::IconError);
        return false;
    }
    if (zxml::SaveDocument(doc, path)) return true;
    Services().Message("Error! Can't store the processor Preset " + zfile::WriteFailure(path), t.storeMessage,
                       IServices::IconError);
    return false;
}

// True means only that the id belongs to this menu: a cancelled or failed command returns it too.
bool RunBlockMenuCommand(int id, const BlockMenuTexts& texts, const BlockMenuCalls& calls) {
    switch (id) {
        case kMenuCopy: Copy(texts, calls); return true;
        case kMenuPaste: Paste(texts, calls); return true;
        case kMenuLoadFile: LoadBlockFile(texts, calls); return true;
        case kMenuSaveFile: StoreBlockFile(texts, calls); return true;
        default: return false;
    }
}

}  // namespace panelcore
