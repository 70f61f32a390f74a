// SPDX-License-Identifier: MIT
// What the block panels need of the application: the edit-panel colours, the bandwidth display
// mode, the drag flags, the access options, the online flag, asking for a file, and the block
// clipboard. The application installs its implementation at start; tests install a recording
// fake. Message boxes and the busy cursor stay with Services().
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "model/labels.h"

class COptions;

inline bool operator==(const RgbColour& a, const RgbColour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class IPanelEnv {
public:
    virtual ~IPanelEnv() = default;

    // The colour-scheme element "Edit Panel".
    virtual RgbColour EditPanelForeground() const { return {207, 207, 207}; }
    virtual RgbColour EditPanelBackground() const { return {24, 66, 122}; }
    // 0 shows filter widths as Q, 1 as bandwidth in octaves.
    virtual int FilterShapeMode() const { return 0; }
    virtual bool FrequencyDrag() const { return false; }
    virtual bool GainDrag() const { return false; }
    virtual const COptions& Options() const;
    virtual bool IsOnline() const { return false; }
    // The settings' ten graph colours (index 0..9) and the graph defaults: magnitude range
    // (0 +20/-20 dB, 1 +20/-60 dB) and phase plot (0 none, 1 selected cell, 2 all cells).
    virtual RgbColour GraphColour(int index) const;
    virtual int GraphMagnitudeRange() const { return 0; }
    virtual int GraphPhasePlot() const { return 0; }

    // A modal file dialog started in `folder`: the chosen path, or empty when cancelled.
    virtual wxString AskOpenFile(const wxString& /*message*/, const wxString& /*wildcard*/,
                                 const wxString& /*folder*/) {
        return wxString();
    }
    // The save dialog asks nothing about an existing file: pass its answer through
    // zfile::SavePathFor, which names the file that will be written.
    virtual wxString AskSaveFile(const wxString& /*message*/, const wxString& /*wildcard*/,
                                 const wxString& /*folder*/) {
        return wxString();
    }
    // A modal folder dialog started in `folder`: the chosen folder, or empty when cancelled.
    virtual wxString AskFolder(const wxString& /*message*/, const wxString& /*folder*/) { return wxString(); }

    // The text under the custom format `format` and as plain text; false when the clipboard
    // could not be taken.
    virtual bool PutBlock(const wxString& /*format*/, const wxString& /*text*/) { return false; }
    // The plain text, only when the clipboard offers `format`; false otherwise or when empty.
    virtual bool GetBlock(const wxString& /*format*/, wxString& /*text*/) { return false; }
};

// Never null: until an implementation is installed the silent default answers (default
// colours, options of a fresh start, offline, every dialog cancelled, no clipboard).
IPanelEnv& PanelEnv();
// Installs env (not owned); nullptr restores the silent default.
void SetPanelEnv(IPanelEnv* env);

// The folder the block presets are saved in and loaded from: "Processor Preset" of the working
// folder, the user's own (an installed program's folder is not the user's to write).
wxString ProcessorPresetFolder();
