// SPDX-License-Identifier: MIT
#include "presets/core/preset_converter.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>
#include "maps/kab_templates.h"
#include "maps/tq_templates.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/files/atomicfile.h"
#include "model/files/datafile.h"

namespace zconvert {

namespace {

// Turns a text list of device data files into C source for a firmware's factory preset table.
// ConvertPresetList drives it: the list is read whole, decoded, split by SplitLines and grouped
// into entries by ParsePresetList, then PresetTableSource loads each listed file and renders the
// table in memory. The output file is touched only at the very end, so a list that fails earlier
// leaves an existing output as it was. What differs between families sits in the ConverterTraits
// rows, whose makeData and writeRecord must agree on the data class.
const wxString kRule(92, '/');
// Stands in the braces of an entry whose file could not be loaded. It is not valid C, so a table
// with such an entry cannot be compiled unnoticed.
const wxString kPresetError = "\t\tPreset Error!";

// A fresh, virtual copy of a family's template, typed.
template <class Data>
std::unique_ptr<CDeviceData> Typed(const Data& base, int type) {
    auto data = std::make_unique<Data>(base);
    data->SetVirtual(true);
    data->SetType(type);
    return data;
}

template <class Data>
void WriteRecord(const CDeviceData& data, wxTextOutputStream& ts, const wxString& name, const wxString& level) {
    // The cast is unchecked: data must have been built by the makeData of the same traits row.
    static_cast<const Data&>(data).WritePresetSource(ts, name, level);
}

std::unique_ptr<CDeviceData> MakeAmplifier(int type) {
    if (type != 70 && type != 71 && type != 72) return nullptr;
    // 71 and 72 share the four-channel template.
    return Typed(type == 70 ? DeviceTemplate70() : DeviceTemplate71(), type);
}

std::unique_ptr<CDeviceData> MakeProcessor(int type) {
    if (type != 64 && type != 65) return nullptr;
    return Typed(type == 64 ? DeviceTemplate64() : DeviceTemplate65(), type);
}

// The data of a listed file, or null for a file that is missing, too short, of another family
// or refused by the loader.
std::unique_ptr<CDeviceData> LoadListed(const wxString& path, const ConverterTraits& traits) {
    // The header is read first because the type in it picks both the template to copy and the
    // loader. A type outside the family ends here, before the full load.
    int32_t magic = 0, type = 0;
    if (path.empty() || !CDeviceFileNode::ReadHeader(path, magic, type)) return nullptr;
    std::unique_ptr<CDeviceData> data = traits.makeData(type);
    if (!data) return nullptr;
    CDeviceFileNode file(type);
    if (!file.Load(path, data.get())) return nullptr;
    return data;
}

}  // namespace

const ConverterTraits kAmplifierConverter{
    "This tool convert the WM serie amplifier presets files defined in the input  \n"
    "source .txt file to a standard ansi C default array structure. \n"
    "The result will be in a .c file to be included in the WM serie amplifier firmware \n"
    "project.",
    MakeAmplifier, WriteRecord<CKabdspDeviceData>};

const ConverterTraits kProcessorConverter{
    "This tool convert the TQ serie presets files defined in the input  \n"
    "source .txt file to a standard ansi C default array structure. \n"
    "The result will be in a .c file to be included in the TQ serie firmware \n"
    "project.",
    MakeProcessor, WriteRecord<CTqDeviceData>};

// Fields are taken in threes as path, name and level, so one line can hold several presets:
// "a;b;c;d" gives (a, b, c) and (d, empty, empty), both with the same line number.
std::vector<ListEntry> ParsePresetList(const std::vector<wxString>& lines) {
    std::vector<ListEntry> out;
    for (size_t n = 0; n < lines.size(); ++n) {
        const wxString& line = lines[n];
        if (line.empty()) continue;
        std::vector<wxString> fields;
        size_t start = 0;
        for (;;) {
            const size_t sep = line.find(';', start);
            if (sep == wxString::npos) {
                // Text after the last ";" is a field only if there is some: "a;" gives one field,
                // while "a;;b" gives three with an empty middle one.
                if (start < line.length()) fields.push_back(line.substr(start));
                break;
            }
            fields.push_back(line.substr(start, sep - start));
            start = sep + 1;
        }
        if (fields.empty()) fields.push_back(wxString());   // a line of ";" alone
        for (size_t f = 0; f < fields.size(); f += 3) {
            ListEntry e;
            e.path = fields[f];
            if (f + 1 < fields.size()) e.name = fields[f + 1];
            if (f + 2 < fields.size()) e.level = fields[f + 2];
            // The index counts empty lines too, so the numbers in the table point back to the list
            // but may have gaps or repeat.
            e.line = int(n);
            out.push_back(e);
        }
    }
    return out;
}

// A file that cannot be loaded does not stop the table: its entry gets the error text and the rest
// follow, so the conversion can still end as Done.
wxString PresetTableSource(const std::vector<ListEntry>& entries, const ConverterTraits& traits,
                           const std::function<void(int)>& written) {
    wxMemoryOutputStream mem;
    {
        // Plain "\n" on every platform matters here: ConvertPresetList later turns each "\n" into
        // CR LF, and a CR already present would be doubled.
        wxTextOutputStream ts(mem, wxEOL_UNIX, wxConvUTF8);
        ts << kRule << "\n// FACTORY  PRESET LIST\n" << kRule << "\n";
        ts << "CONSTPRESET FactoryPreset[NPRESET_FACTORY+1] =\n{\n";
        for (const ListEntry& e : entries) {
            ts << "\t{// PRESET" << e.line << " " << wxString(71, '-') << "\n";
            const std::unique_ptr<CDeviceData> data = LoadListed(e.path, traits);
            if (data)
                traits.writeRecord(*data, ts, e.name, e.level);
            else
                ts << kPresetError << "\n";
            ts << "\t},\n";
            if (written) written(e.line);
        }
        ts << "};\n" << kRule << "\n// END FACTORY  PRESET LIST\n" << kRule << "\n";
        // The text must have reached the memory stream before its size is taken below.
        ts.Flush();
    }
    const size_t size = mem.GetSize();
    std::string bytes(size, '\0');
    mem.CopyTo(bytes.data(), size);
    return wxString::FromUTF8(bytes.data(), size);
}

std::vector<wxString> SplitLines(const wxString& text) {
    std::vector<wxString> lines;
    wxString line;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair so that it counts as one line end; "a\r\n\r\nb" gives
            // "a", an empty line and "b".
            if (c == '\r' && it + 1 != text.end() && *(it + 1) == '\n') ++it;
        } else {
            line.append(1, c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

ConvertResult ConvertPresetList(const wxString& listPath, const wxString& outputPath, const ConverterTraits& traits,
                                const std::function<void(int, int)>& progress) {
    if (listPath.empty()) return ConvertResult::NoList;
    std::vector<char> bytes;
    {
        const wxLogNull quiet;   // reported by the caller, once
        wxFile file;
        if (!wxFileExists(listPath) || !file.Open(listPath)) return ConvertResult::ListUnreadable;
        const wxFileOffset size = file.Length();
        if (size < 0) return ConvertResult::ListUnreadable;
        bytes.resize(size_t(size));
        // A short read counts as unreadable, so a partial list is never converted. An empty file
        // passes and ends as ListEmpty further down.
        if (size > 0 && file.Read(bytes.data(), bytes.size()) != ssize_t(size)) return ConvertResult::ListUnreadable;
    }
    const wxString text = bytes.empty() ? wxString() : wxString(bytes.data(), wxConvAuto(), bytes.size());
    size_t bom = 0;
    const wxBOM kind = wxConvAuto::DetectBOM(bytes.data(), bytes.size());
    // Only a real mark has bytes to measure; otherwise bom stays 0. A file holding just the
    // three-byte UTF-8 mark has size 3 and bom 3, so it is reported as an empty list, not as
    // undecodable.
    if (kind != wxBOM_None && kind != wxBOM_Unknown) wxConvAuto::GetBOMChars(kind, &bom);
    // Nothing came of more than a byte-order mark: the text could not be decoded.
    if (text.empty() && bytes.size() > bom) return ConvertResult::ListUndecodable;
    const std::vector<wxString> lines = SplitLines(text);
    const std::vector<ListEntry> entries = ParsePresetList(lines);
    if (entries.empty()) return ConvertResult::ListEmpty;
    // Progress is measured in list lines, not entries. Entry lines run from 0 to count - 1 at
    // most, so the call after the table is what brings the display to its end.
    const int count = int(lines.size());
    wxString table = PresetTableSource(entries, traits, [&](int line) {
        if (progress) progress(line, count);
    });
    if (progress) progress(count, count);
    table.Replace("\n", "\r\n");
    const wxScopedCharBuffer utf8 = table.utf8_str();
    // The length is that of the encoded bytes, not of the characters, which differ as soon as a
    // name is not plain ASCII.
    if (!zfile::WriteAtomically(outputPath, utf8.data(), utf8.length(), 0644)) return ConvertResult::OutputUnwritable;
    return ConvertResult::Done;
}

wxString ConvertProblemText(ConvertResult r, const wxString& listPath, const wxString& outputPath) {
    switch (r) {
        case ConvertResult::ListUnreadable: return "Cannot read the preset list file\n" + listPath;
        case ConvertResult::ListUndecodable:
            return "The preset list file\n" + listPath + "\nis not text in a known encoding. Nothing was written.";
        case ConvertResult::ListEmpty:
            return "The preset list file\n" + listPath + "\nlists no preset file. Nothing was written.";
        case ConvertResult::OutputUnwritable: return "Cannot write the output file\n" + outputPath;
        default: return wxString();
    }
}

}  // namespace zconvert
