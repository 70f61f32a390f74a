// SPDX-License-Identifier: MIT
// The user's preferences: group names, start and link behaviour, colour scheme, plot look,
// desktop picture and tool bar. Kept in "Zendalapp.set" and inside desktop files.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/colour.h>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "app/colours.h"
#include "model/files/atomicfile.h"
#include "model/node/grouparray.h"

class CSettings : public wxObject {
public:
    static constexpr int kColourElements = 10;
    static constexpr int kPlotColours = 10;
    static const char* const kFileName;  // "Zendalapp.set"

    CGroupArray groups;
    uint8_t startOffline;
    uint8_t groupLink;
    uint8_t reservedByte;
    int32_t reservedInt;
    int32_t filterShapeMode;      // 0 Q, 1 bandwidth in octaves
    int32_t colourCount;          // valid colour elements; not saved
    CElement_colour colours[kColourElements];
    int32_t magnitudeRange;       // 0: +20..-20 dB, 1: +20..-60 dB
    int32_t phasePlot;            // 0 none, 1 active cell, 2 all cells
    uint8_t graphInputEqs;
    uint8_t graphOutputEqs;
    uint8_t graphOutputGains;
    wxColour plotColours[kPlotColours];
    uint8_t frequencyDrag;
    uint8_t gainDrag;
    uint8_t desktopPicture;
    wxString desktopPicturePath;
    int32_t bigToolBar;
    int32_t toolBarText;
    int32_t deviceCountWarning;
    // What the settings file held after the record (a newer release's fields): written back
    // after it, so that release finds them again. Not part of the record a desktop holds.
    std::vector<uint8_t> tail;

    CSettings();
    CSettings(uint8_t startOffline, uint8_t groupLink, uint8_t reservedByte, int32_t reservedInt,
              int32_t filterShapeMode, int32_t colourCount, const CElement_colour* colours,
              int32_t magnitudeRange, int32_t phasePlot, uint8_t graphInputEqs, uint8_t graphOutputEqs,
              uint8_t graphOutputGains, const wxColour* plotColours, uint8_t frequencyDrag,
              uint8_t gainDrag, uint8_t desktopPicture, const wxString& desktopPicturePath,
              int32_t bigToolBar, int32_t toolBarText, int32_t deviceCountWarning);
    CSettings(const CSettings& o);
    CSettings& operator=(const CSettings& o) { Assign(o); return *this; }

    void Assign(const CSettings& o);
    void Reset();
    void Save(wxOutputStream& os) const;
    // False on a short stream or a bad count; the object is left unchanged then.
    bool Load(wxInputStream& is);
    // The record, and what follows it into `tail`.
    bool LoadFile(const wxString& name);
    // The record and the tail.
    bool SaveFile(const wxString& name) const;
    void SaveToDefaultFile() const;
    // Installs and writes the factory defaults when the file is missing, short, bad or unreadable.
    // A file that is there is first kept aside, said in `kept`; when it cannot be moved, no
    // defaults are written over it.
    bool LoadOrCreate(zfile::KeptAside* kept = nullptr);
    wxString GetGroupName(int n) const;

    static CSettings FactoryDefaults();

    wxDECLARE_DYNAMIC_CLASS(CSettings);
};
