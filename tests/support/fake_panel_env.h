// SPDX-License-Identifier: MIT
// A recording stand-in for the application side of the block panels: answers as the test sets
// it, logs the file questions and keeps the block clipboard in memory. Installs itself while it
// lives and puts the silent default back afterwards.
#pragma once
#include <map>
#include <string>
#include <vector>
#include <wx/string.h>
#include "model/files/options.h"
#include "panels/core/panel_env.h"

class FakePanelEnv : public IPanelEnv {
public:
    RgbColour foreground{207, 207, 207};
    RgbColour background{24, 66, 122};
    int filterShapeMode = 0;
    bool frequencyDrag = true, gainDrag = true, online = false;
    int magnitudeRange = 0, phasePlot = 0;  // the settings' graph defaults
    COptions options;
    wxString openAnswer, saveAnswer, folderAnswer;  // empty: the user cancels
    std::vector<std::string> asked;           // "open|message|wildcard|folder"
    std::map<wxString, wxString> clipboard;   // format -> text
    bool clipboardBusy = false;

    FakePanelEnv() { SetPanelEnv(this); }
    ~FakePanelEnv() override { SetPanelEnv(nullptr); }
    FakePanelEnv(const FakePanelEnv&) = delete;
    FakePanelEnv& operator=(const FakePanelEnv&) = delete;

    RgbColour EditPanelForeground() const override { return foreground; }
    RgbColour EditPanelBackground() const override { return background; }
    int FilterShapeMode() const override { return filterShapeMode; }
    bool FrequencyDrag() const override { return frequencyDrag; }
    bool GainDrag() const override { return gainDrag; }
    const COptions& Options() const override { return options; }
    bool IsOnline() const override { return online; }
    int GraphMagnitudeRange() const override { return magnitudeRange; }
    int GraphPhasePlot() const override { return phasePlot; }
    wxString AskOpenFile(const wxString& message, const wxString& wildcard, const wxString& folder) override {
        asked.push_back(("open|" + message + "|" + wildcard + "|" + folder).ToStdString());
        return openAnswer;
    }
    wxString AskSaveFile(const wxString& message, const wxString& wildcard, const wxString& folder) override {
        asked.push_back(("save|" + message + "|" + wildcard + "|" + folder).ToStdString());
        return saveAnswer;
    }
    wxString AskFolder(const wxString& message, const wxString& folder) override {
        asked.push_back(("folder|" + message + "|" + folder).ToStdString());
        return folderAnswer;
    }
    bool PutBlock(const wxString& format, const wxString& text) override {
        if (clipboardBusy) return false;
        clipboard.clear();
        clipboard[format] = text;
        return true;
    }
    bool GetBlock(const wxString& format, wxString& text) override {
        auto it = clipboard.find(format);
        if (clipboardBusy || it == clipboard.end() || it->second.empty()) return false;
        text = it->second;
        return true;
    }
};
