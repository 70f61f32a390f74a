// SPDX-License-Identifier: MIT
#include "app/block_clipboard.h"

#include <vector>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace zclip {

// Offers a document on the clipboard in two formats and takes it back from one. CopyBlock fills
// both the kind's format and plain text; PasteBlock uses the kind's format as a test and reads the
// document from the text. Each holds the clipboard open through a locker that closes it on return.
bool CopyBlock(zxml::BlockKind kind, const wxString& documentText) {
    wxClipboardLocker open;
    if (!open) return false;
    auto* own = new wxCustomDataObject(wxDataFormat(zxml::KindInfo(kind).clipboardFormat));
    const std::vector<uint8_t> units = zxml::Utf16Bytes(documentText);
    own->SetData(units.size(), units.data());
    auto* both = new wxDataObjectComposite;
    both->Add(own, true);
    both->Add(new wxTextDataObject(documentText));
    // The clipboard takes over the composite, which owns both parts, so nothing is deleted here.
    return wxTheClipboard->SetData(both);
}

bool PasteBlock(zxml::BlockKind kind, wxString& documentText) {
    wxClipboardLocker open;
    if (!open) return false;
    if (!wxTheClipboard->IsSupported(wxDataFormat(zxml::KindInfo(kind).clipboardFormat))) return false;
    wxTextDataObject text;
    if (!wxTheClipboard->GetData(text) || text.GetText().empty()) return false;
    documentText = text.GetText();
    return true;
}

}  // namespace zclip
