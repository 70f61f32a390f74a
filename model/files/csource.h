// SPDX-License-Identifier: MIT
// Fragments of the C source that the preset converters write.
#pragma once
#include <wx/string.h>

class wxTextOutputStream;

namespace zcsource {

// A character as it may stand between single or double quotes: quotes, backslash and control
// characters escaped, so that no name can end the literal or the line; a character above 126 as
// the octal escape of its low byte.
wxString CharText(wxUniChar c);
// A text for a // comment: escaped as above, and never ending in a backslash (which would
// join the next line to the comment).
wxString CommentText(const wxString& text);
// The three words of a 12-character name, one line each after `indent`, first character of
// each group in the least significant byte; the first two lines end with a comma.
void WriteNameWords(wxTextOutputStream& ts, const wxString& name12, const wxString& indent);

}  // namespace zcsource
