// SPDX-License-Identifier: MIT
#include "model/blocks/blockxml.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include "model/blocks/blockparts.h"
#include "model/blocks/composites.h"
#include "model/blocks/scene.h"
#include "model/files/atomicfile.h"
#include "model/texts.h"

namespace zxml {
namespace {

// Turns single blocks into small XML documents and back, and moves those documents to and from
// files, text and UTF-16 bytes. Describe builds a tree of Level objects whose pointers lead
// straight into the block, with most element names taken from the tables of blockparts.h.
// WriteLevel and ReadLevel walk that same tree, so both directions agree on names and nesting.
// Saving runs from Write through DocumentText to the file; loading runs from LoadDocument or
// ParseDocument to Read. The tree holds no values itself, so the block has to outlive it.
const BlockKindInfo kKinds[] = {
    {".peq", "peq", "processor peq"},
    {".deq", "deq", "processor deq"},
    {".geq", "geq", "processor geq"},
    {".xov", "xov", "processor xov"},
    {".spm", "splm", "processor splm"},
};

// ---------------------------------------------------------------- the tables
// The element names are a column of the blocks' descriptions (model/blocks/blockparts.h).

// A level of the document over one block: its name element (scenes only), its values, and
// at most one repeated element whose instances are levels again.
struct Level;
// An instance's position in items is its number in the document. A null element means that the
// level has nothing repeated. The vector may hold the still incomplete Level because std::vector
// allows that since C++17.
struct Repeated {
    const char* element = nullptr;
    bool numberRequired = false;  // a scene or event without "number" is refused
    std::vector<Level> items;
};
// The pointers are borrowed from the block, and reading writes through them at once. A null name
// means that the level has no scenename element.
struct Level {
    CBaseName* name = nullptr;  // "scenename"
    std::vector<std::pair<const char*, CBaseData*>> values;
    Repeated repeated;
};

// The parameters a block's description names for the XML files.
template <class T, class Parts>
void AddValues(Level& level, T& item, const Parts& parts) {
    zparts::ForEach(parts, [&](const auto& r) {
        // Rows over sub-blocks, such as bands or a scene's name, have another Block type and are
        // dropped at compile time; for them the pointer would not convert to CBaseData. A
        // parameter without an XML name is skipped at run time.
        if constexpr (std::is_same<typename std::decay_t<decltype(r)>::Block, CBaseData>::value)
            if (r.xml) level.values.emplace_back(r.xml, &(item.*r.member));
    });
}

// The kind's repeated "cell", one per band of the block.
template <class Band, size_t Count, class Table>
Level AddCells(Level root, Band (&bands)[Count], const Table& table) {
    // The items are made from the whole array, whatever the block's count says, so all bands are
    // written and each index within the array can be read.
    root.repeated.element = "cell";
    for (Band& band : bands) {
        Level cell;
        AddValues(cell, band, table);
        root.repeated.items.push_back(std::move(cell));
    }
    return root;
}

Level Describe(CStaticEq& b) { return AddCells(Level(), b.bands, zparts::kParEq); }
Level Describe(CDynamicEq& b) { return AddCells(Level(), b.bands, zparts::kDynEq); }
Level Describe(CXover& b) { return AddCells(Level(), b.cells, zparts::kXovEq); }
// This is the one equaliser with values at the root: type and bypass stand there beside the cells.
Level Describe(CGeq28& b) {
    Level root;
    AddValues(root, b, zparts::kGeq28);
    return AddCells(std::move(root), b.bands, zparts::kGeqln);
}
Level Describe(CAse& b) {
    Level root;
    AddValues(root, b, zparts::kAse);
    root.repeated.element = "scene";
    // Scenes and events must say which slot they fill. A cell without a number is taken as number
    // 0 instead.
    root.repeated.numberRequired = true;
    for (CScene& s : b.scenes) {
        Level scene;
        scene.name = &s.name;
        AddValues(scene, s, zparts::kScene);
        scene.repeated.element = "event";
        scene.repeated.numberRequired = true;
        for (CSingleScene& e : s.entries) {
            Level event;
            AddValues(event, e, zparts::kSingleScene);
            scene.repeated.items.push_back(std::move(event));
        }
        root.repeated.items.push_back(std::move(scene));
    }
    return root;
}

// The argument serves only to choose the overload, so the kind is settled by the block's type at
// compile time.
BlockKind KindOf(const CStaticEq&) { return BlockKind::StaticEq; }
BlockKind KindOf(const CDynamicEq&) { return BlockKind::DynamicEq; }
BlockKind KindOf(const CGeq28&) { return BlockKind::GraphicEq; }
BlockKind KindOf(const CXover&) { return BlockKind::Crossover; }
BlockKind KindOf(const CAse&) { return BlockKind::SplManager; }

// ---------------------------------------------------------------- writing

wxXmlNode* TextElement(wxXmlNode* parent, const wxString& name, const wxString& text) {
    // Each node passes to its parent through AddChild, and the document frees the whole tree, so
    // nothing is deleted here. The text node is added even for an empty text.
    wxXmlNode* e = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    e->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    parent->AddChild(e);
    return e;
}

// A name byte XML cannot hold (a control character; a device may pad with zeros) is written
// as the blank that pads names anyway, so the document stays readable.
wxString NameText(const CBaseName& name) {
    wxString s = name.GetName();
    // Tabs and line breaks fall under this rule too. A name of A, B and two zero bytes is written
    // as AB and two blanks, so its length stays the same.
    for (auto it = s.begin(); it != s.end(); ++it)
        if ((*it).GetValue() < 0x20) *it = ' ';
    return s;
}

wxString Decimal(int32_t v) { return wxString::Format("%d", int(v)); }

// The order is fixed: name, values in row order, then the repeated elements, numbered from 0 by
// their index. ReadLevel uses that number to find the slot again.
void WriteLevel(wxXmlNode* node, const Level& level) {
    if (level.name) TextElement(node, "scenename", NameText(*level.name));
    for (const auto& v : level.values) TextElement(node, v.first, Decimal(v.second->value));
    for (size_t i = 0; i < level.repeated.items.size(); ++i) {
        wxXmlNode* e = new wxXmlNode(wxXML_ELEMENT_NODE, level.repeated.element);
        e->AddAttribute("number", Decimal(int32_t(i)));
        node->AddChild(e);
        WriteLevel(e, level.repeated.items[i]);
    }
}

template <class Block>
bool Write(wxXmlDocument& doc, const Block& b) {
    // Describe hands out pointers for both directions; writing only reads through them.
    const Level root = Describe(const_cast<Block&>(b));
    wxXmlNode* top = new wxXmlNode(wxXML_ELEMENT_NODE, "processor");
    TextElement(top, "proctype", KindInfo(KindOf(b)).proctype);
    // ReadLevel compares this text exactly, so the two places must change together. The system
    // attribute is written but not looked at when reading.
    wxXmlNode* release = TextElement(top, "release", "001");
    release->AddAttribute("system", "CORE");
    WriteLevel(top, root);
    doc.SetVersion("1.0");
    doc.SetFileEncoding("utf-8");
    doc.SetRoot(top);
    return true;
}

// One pass over the characters, so the ampersand of an inserted entity is not escaped a second
// time. Quotes matter only in attributes, which WriteNode encloses in double quotes.
wxString Escaped(const wxString& s, bool attribute) {
    wxString out;
    for (wxUniChar c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (attribute && c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

void WriteNode(wxString& out, const wxXmlNode* node, int depth) {
    const wxString indent(' ', size_t(2 * depth));
    out << indent << '<' << node->GetName();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        out << ' ' << a->GetName() << "=\"" << Escaped(a->GetValue(), true) << '"';
    const wxXmlNode* first = node->GetChildren();
    if (!first) {
        out << "/>\n";
        return;
    }
    // A lone text stays on the line of its tags, because added blanks or line breaks would become
    // part of the value. A scene name keeps its padding this way.
    if (!first->GetNext() && (first->GetType() == wxXML_TEXT_NODE || first->GetType() == wxXML_CDATA_SECTION_NODE)) {
        out << '>' << Escaped(first->GetContent(), false) << "</" << node->GetName() << ">\n";
        return;
    }
    out << ">\n";
    // Among several children only elements are written; text between them is dropped, and the
    // indent is made afresh.
    for (const wxXmlNode* c = first; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE) WriteNode(out, c, depth + 1);
    out << indent << "</" << node->GetName() << ">\n";
}

// ---------------------------------------------------------------- reading

wxString Text(const wxXmlNode* e) {
    // Only the first text or CDATA child counts. An element without one gives an empty text, which
    // ReadNumber turns into 0.
    for (const wxXmlNode* c = e->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_TEXT_NODE || c->GetType() == wxXML_CDATA_SECTION_NODE) return c->GetContent();
    return wxString();
}

// `word`: the kind's "proctype" at the root, null below it.
bool ReadLevel(const wxXmlNode* node, Level& level, const char* word) {
    // Elements may come in any order, and unknown ones are skipped. A false return stops the walk
    // at once, and what was read before it stays in the block.
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext()) {
        if (c->GetType() != wxXML_ELEMENT_NODE) continue;
        const wxString& name = c->GetName();
        if (word && name == "proctype") {
            if (Text(c) != word) return false;
            continue;
        }
        if (word && name == "release") {
            if (Text(c) != "001") return false;
            continue;
        }
        // The number attribute and not the position picks the slot: number 3 fills items[3] even
        // if it comes first. If a number occurs twice, the later values overwrite the earlier
        // ones.
        if (level.repeated.element && name == level.repeated.element) {
            wxString number;
            int32_t index = 0;
            if (c->GetAttribute("number", &number)) {
                if (!ReadNumber(number, index)) return false;
            } else if (level.repeated.numberRequired) {
                return false;
            }
            // The sign is tested before the cast, since -1 as size_t would be a huge index.
            // Fractions are already cut off: 2.7 means slot 2.
            if (index < 0 || size_t(index) >= level.repeated.items.size()) return false;
            // The null word makes proctype and release ordinary names below the root.
            if (!ReadLevel(c, level.repeated.items[size_t(index)], nullptr)) return false;
            continue;
        }
        if (level.name && name == "scenename") {
            level.name->SetName(Text(c));
            continue;
        }
        for (auto& v : level.values) {
            if (name != v.first) continue;
            if (!ReadNumber(Text(c), v.second->value)) return false;
            break;
        }
    }
    return true;
}

template <class Block>
bool Read(const wxXmlDocument& doc, Block& b) {
    const wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetName() != "processor") return false;
    Level level = Describe(b);
    return ReadLevel(root, level, KindInfo(KindOf(b)).proctype);
}

}  // namespace

// The kind is used directly as an index, so the rows of kKinds must stand in the order of the
// BlockKind enumerators.
const BlockKindInfo& KindInfo(BlockKind kind) { return kKinds[int(kind)]; }

bool ReadNumber(const wxString& text, int32_t& value) {
    double d = 0;
    if (!LeadingDecimal(text, d)) return false;
    // The limits are applied before the cast, because converting a double outside the int32_t
    // range is undefined. So 3e9 gives 2147483647, and -7.9 gives -7.
    if (d >= 2147483647.0) d = 2147483647.0;
    if (d <= -2147483648.0) d = -2147483648.0;
    value = int32_t(std::trunc(d));
    return true;
}

wxString DocumentText(const wxXmlDocument& doc) {
    wxString out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (doc.GetRoot()) WriteNode(out, doc.GetRoot(), 0);
    return out;
}

bool ParseDocument(const wxString& text, wxXmlDocument& doc) {
    if (text.empty()) return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The stream reads from the buffer without copying it, so utf8 has to live until Load is done.
    wxMemoryInputStream in(utf8.data(), utf8.length());
    wxLogNull quiet;
    wxXmlDocument parsed;
    if (!parsed.Load(in, "UTF-8") || !parsed.GetRoot()) return false;
    // The result is handed over only after a successful parse; on failure the caller's document is
    // untouched.
    doc = parsed;
    return true;
}

std::vector<uint8_t> Utf16Bytes(const wxString& text) {
    std::vector<uint8_t> out;
    for (wxUniChar ch : text) {
        uint32_t c = ch.GetValue();
        auto unit = [&out](uint32_t u) {
            out.push_back(uint8_t(u));
            out.push_back(uint8_t(u >> 8));
        };
        // Characters above the 16-bit range become a surrogate pair. For 0x1F600 the rest is
        // 0xF600, which gives the units 0xD83D and 0xDE00 and so the bytes 3D D8 00 DE.
        if (c >= 0x10000) {
            c -= 0x10000;
            unit(0xD800 | (c >> 10));
            unit(0xDC00 | (c & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

bool SaveDocument(const wxXmlDocument& doc, const wxString& path) {
    const wxString text = DocumentText(doc);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return zfile::WriteAtomically(path, utf8.data(), utf8.length(), 0644);
}

bool LoadDocument(const wxString& path, wxXmlDocument& doc) {
    wxLogNull quiet;
    wxXmlDocument parsed;
    if (!wxFileExists(path) || !parsed.Load(path, "UTF-8") || !parsed.GetRoot()) return false;
    doc = parsed;
    return true;
}

// These overloads give the templates above a fixed set of types, so the header needs only forward
// declarations of the blocks.
bool WriteXml(wxXmlDocument& doc, const CStaticEq& b) { return Write(doc, b); }
bool WriteXml(wxXmlDocument& doc, const CDynamicEq& b) { return Write(doc, b); }
bool WriteXml(wxXmlDocument& doc, const CGeq28& b) { return Write(doc, b); }
bool WriteXml(wxXmlDocument& doc, const CXover& b) { return Write(doc, b); }
bool WriteXml(wxXmlDocument& doc, const CAse& b) { return Write(doc, b); }
bool ReadXml(const wxXmlDocument& doc, CStaticEq& b) { return Read(doc, b); }
bool ReadXml(const wxXmlDocument& doc, CDynamicEq& b) { return Read(doc, b); }
bool ReadXml(const wxXmlDocument& doc, CGeq28& b) { return Read(doc, b); }
bool ReadXml(const wxXmlDocument& doc, CXover& b) { return Read(doc, b); }
bool ReadXml(const wxXmlDocument& doc, CAse& b) { return Read(doc, b); }

}  // namespace zxml

// ---------------------------------------------------------------- the blocks' members

namespace {
template <class Block>
bool SaveBlockFile(const Block& b, const wxString& path) {
    wxXmlDocument doc;
    zxml::WriteXml(doc, b);
    return zxml::SaveDocument(doc, path);
}
template <class Block>
bool LoadBlockFile(Block& b, const wxString& path) {
    wxXmlDocument doc;
    // ReadXml runs only if the file was loaded, so an unreadable file leaves the block unchanged.
    return zxml::LoadDocument(path, doc) && zxml::ReadXml(doc, b);
}
}  // namespace

template <class C>
bool TXmlBlock<C>::WriteXml(wxXmlDocument& doc) const {
    // The cast is valid because C itself derives from TXmlBlock<C>. The zxml qualifier is needed:
    // a plain WriteXml would find this member first.
    return zxml::WriteXml(doc, static_cast<const C&>(*this));
}
template <class C>
bool TXmlBlock<C>::SaveXmlFile(const wxString& path) const {
    return SaveBlockFile(static_cast<const C&>(*this), path);
}
template <class C>
bool TXmlBlock<C>::ReadXml(const wxXmlDocument& doc) {
    return zxml::ReadXml(doc, static_cast<C&>(*this));
}
template <class C>
bool TXmlBlock<C>::LoadXmlFile(const wxString& path) {
    return LoadBlockFile(static_cast<C&>(*this), path);
}
// The member bodies exist only in this source file, so each block type has to be instantiated
// here. A further kind also needs its enumerator, kKinds row, Describe, KindOf and the two
// overloads.
template class TXmlBlock<CStaticEq>;
template class TXmlBlock<CDynamicEq>;
template class TXmlBlock<CGeq28>;
template class TXmlBlock<CXover>;
template class TXmlBlock<CAse>;
