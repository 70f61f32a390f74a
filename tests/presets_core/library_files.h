// SPDX-License-Identifier: MIT
// Preset files for library tests: a scratch folder and template data saved as preset files.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <wx/filename.h>
#include "model/families/devicedata.h"
#include "model/files/datafile.h"
#include "model/node/nodefactory.h"

namespace libtest {

// A fresh folder under the temporary folder, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string t = (wxFileName::GetTempDir() + "/zlibXXXXXX").ToStdString();
        path = mkdtemp(t.data()) ? wxString(t) : wxString();
    }
    ~TempFolder() {
        if (!path.empty()) wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    wxString operator/(const wxString& name) const { return path + "/" + name; }
    wxString path;
};

// The normal template's data of `type` under a preset name and kind, saved as `path`.
inline wxString SavePreset(const wxString& path, int type, const wxString& name, int kind) {
    std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(type, false));
    EXPECT_TRUE(data) << type;
    if (!data) return path;
    data->SetPresetName(name);
    data->SetPresetType(kind);
    EXPECT_TRUE(CDeviceFileNode(type).Save(path, data.get())) << path;
    return path;
}

// "type name kind" as the file holds them, the name without trailing blanks.
inline std::string PresetInfo(const wxString& path) {
    int32_t type = -1, kind = -1;
    wxString name;
    if (!ReadDataFileInfo(path, type, name, kind)) return "unreadable";
    return std::to_string(type) + " " + name.Trim().ToStdString() + " " + std::to_string(kind);
}

}  // namespace libtest
