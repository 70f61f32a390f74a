// SPDX-License-Identifier: MIT
// The preset converters: a list of device data files turned into the C table of factory presets
// for a family's firmware. One conversion for every family; a family adds a traits row.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

class CDeviceData;
class wxTextOutputStream;

namespace zconvert {

struct ConverterTraits {
    const char* description;   // the dialog's text about the family
    // A fresh device data of the family for a file of this type, virtual and typed; null for a
    // type the family does not have.
    std::unique_ptr<CDeviceData> (*makeData)(int type);
    void (*writeRecord)(const CDeviceData& data, wxTextOutputStream& ts, const wxString& name,
                        const wxString& level);
};
extern const ConverterTraits kAmplifierConverter;
extern const ConverterTraits kProcessorConverter;   // TQ510 and TQ530 files

// One group of three fields of a list line, with the line's number (from 0).
struct ListEntry {
    wxString path, name, level;
    int line = 0;
    bool operator==(const ListEntry& o) const {
        return path == o.path && name == o.name && level == o.level && line == o.line;
    }
};
// Every line split at ";" (an empty field between two counts, a ";" at the end adds none),
// three fields at a time, a missing one empty; an empty line gives nothing.
std::vector<ListEntry> ParsePresetList(const std::vector<wxString>& lines);

// The whole C source with "\n" line ends; written(line) after each entry.
wxString PresetTableSource(const std::vector<ListEntry>& entries, const ConverterTraits& traits,
                           const std::function<void(int)>& written = {});

// The lines of a text, split at CR LF, LF or CR; a last line without an end counts.
std::vector<wxString> SplitLines(const wxString& text);

enum class ConvertResult { Done, NoList, ListUnreadable, ListUndecodable, ListEmpty, OutputUnwritable };
// Reads the list (encoding detected, UTF-8 by default), writes the table once, whole, UTF-8
// with CR LF; progress(line, lines) as the entries are converted. Nothing is written unless Done:
// not for a list that cannot be decoded nor for one that yields no entry.
ConvertResult ConvertPresetList(const wxString& listPath, const wxString& outputPath, const ConverterTraits& traits,
                                const std::function<void(int, int)>& progress);
// The message for a result other than Done and NoList, naming the file concerned.
wxString ConvertProblemText(ConvertResult r, const wxString& listPath, const wxString& outputPath);

}  // namespace zconvert
