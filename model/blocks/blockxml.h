// SPDX-License-Identifier: MIT
// Single blocks as small XML documents, in files and on the clipboard. One reader and one
// writer serve the five kinds; each kind is a table of element names over its parameters.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>

class wxXmlDocument;
class CStaticEq;
class CDynamicEq;
class CGeq28;
class CXover;
class CAse;

namespace zxml {

enum class BlockKind { StaticEq, DynamicEq, GraphicEq, Crossover, SplManager };

struct BlockKindInfo {
    const char* extension;        // ".peq"
    const char* proctype;         // "peq"
    const char* clipboardFormat;  // "processor peq"
};
const BlockKindInfo& KindInfo(BlockKind kind);

// The document as a file holds it: declaration, one element a line, two blanks of indent per level.
wxString DocumentText(const wxXmlDocument& doc);
// False when the text is empty or not well-formed; nothing is logged.
bool ParseDocument(const wxString& text, wxXmlDocument& doc);

// The clipboard entry of a kind's own format: the text as UTF-16 code units, least
// significant byte first, no terminator.
std::vector<uint8_t> Utf16Bytes(const wxString& text);

// The document's number grammar: blanks, sign, digits, point, exponent; the rest of the text
// is ignored and text without a number reads 0. False for a value beyond the double range;
// anything else is clamped to 32 bits and truncated toward zero.
bool ReadNumber(const wxString& text, int32_t& value);

// The operations behind the blocks' members, one set for every kind.
bool WriteXml(wxXmlDocument& doc, const CStaticEq& b);
bool WriteXml(wxXmlDocument& doc, const CDynamicEq& b);
bool WriteXml(wxXmlDocument& doc, const CGeq28& b);
bool WriteXml(wxXmlDocument& doc, const CXover& b);
bool WriteXml(wxXmlDocument& doc, const CAse& b);
bool ReadXml(const wxXmlDocument& doc, CStaticEq& b);
bool ReadXml(const wxXmlDocument& doc, CDynamicEq& b);
bool ReadXml(const wxXmlDocument& doc, CGeq28& b);
bool ReadXml(const wxXmlDocument& doc, CXover& b);
bool ReadXml(const wxXmlDocument& doc, CAse& b);

// Writes the document's text to `path` (replaced whole); false when it cannot be written.
bool SaveDocument(const wxXmlDocument& doc, const wxString& path);
// False when the file cannot be read or is not well-formed.
bool LoadDocument(const wxString& path, wxXmlDocument& doc);

}  // namespace zxml
