// SPDX-License-Identifier: MIT
#include "model/files/csource.h"
#include <wx/txtstrm.h>

namespace zcsource {

wxString CharText(wxUniChar c) {
    const unsigned v = c.GetValue();
    if (c == '\'' || c == '"' || c == '\\') return wxString("\\") + c;
    // Above 126 the source's own encoding would decide the byte: the device's byte (the low
    // eight bits, as names are stored) goes in as an octal escape.
    if (v < 0x20 || v > 0x7E) return wxString::Format("\\%03o", v & 0xFF);
    return wxString(c);
}

wxString CommentText(const wxString& text) {
    wxString out;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        out << ((*it == '\'') ? wxString(*it) : CharText(*it));
    if (out.EndsWith("\\")) out << ".";
    return out;
}

void WriteNameWords(wxTextOutputStream& ts, const wxString& name, const wxString& indent) {
    for (int line = 0; line < 3; ++line) {
        wxString s = indent;
        for (int k = 0; k < 4; ++k) {
            const size_t i = size_t(line * 4 + k);
            s << "((unsigned)'" << (i < name.length() ? CharText(name[i]) : wxString(" "));
            if (k == 0) s << "'|";
            else if (k < 3) s << "'<<" << (k * 8) << ")|";
            else s << (line < 2 ? "'<<24))," : "'<<24))");
        }
        ts << s << "\n";
    }
}

}  // namespace zcsource
