// SPDX-License-Identifier: MIT
// Blocks on the clipboard: one composite entry of the block kind's own format (the document
// as UTF-16 units) and plain text of the same document. A paste takes only what carries the
// kind's own format, so plain text that happens to be a document is not pasted.
#pragma once
#include <wx/string.h>
#include "model/blocks/blockxml.h"

namespace zclip {

// False when the clipboard could not be opened (nothing is said to the user).
bool CopyBlock(zxml::BlockKind kind, const wxString& documentText);
// The plain text of a clipboard that offers the kind's own format; false when it does not,
// when it cannot be opened, or when the text is empty.
bool PasteBlock(zxml::BlockKind kind, wxString& documentText);

}  // namespace zclip
