// SPDX-License-Identifier: MIT
#include "app/settings.h"
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include "model/files/atomicfile.h"
#include "model/files/binstream.h"
#include "model/files/bytestring.h"
#include "model/labels.h"

// Holds the program settings and moves them to and from a binary file. Save and Load go through
// the fields in one fixed order with nothing in the stream to name them, so that order is the file
// format and both must change together. Load reads into a copy, which leaves the object untouched
// when a read fails. Bytes after the known fields are kept in `tail` and written back by SaveFile.
// LoadOrCreate joins these steps and falls back to the factory defaults.
wxIMPLEMENT_DYNAMIC_CLASS(CSettings, wxObject);

const char* const CSettings::kFileName = "Zendalapp.set";

namespace {
wxColour Rgb(const RgbColour& c) { return wxColour(c.red, c.green, c.blue, 255); }

void DefaultPlotColours(wxColour* out) {
    // The position here is the index in plotColours, and a colour may serve several curves. The
    // table needs kPlotColours entries: a missing one would be a null pointer, dereferenced below.
    const RgbColour* src[CSettings::kPlotColours] = {
        &PlotBackgroundColour, &PlotGridColour,   &CurveBlueColour, &CurveTealColour,
        &CurveBlueColour,      &CurveTealColour,  &PhaseCurveColour, &PhaseCurveColour,
        &MagnitudeCurveColour, &PhaseCurveColour};
    for (int i = 0; i < CSettings::kPlotColours; ++i) out[i] = Rgb(*src[i]);
}
}  // namespace

CSettings::CSettings() { Reset(); }

CSettings::CSettings(uint8_t startOffline_, uint8_t groupLink_, uint8_t reservedByte_, int32_t reservedInt_,
                     int32_t filterShapeMode_, int32_t colourCount_, const CElement_colour* colours_,
                     int32_t magnitudeRange_, int32_t phasePlot_, uint8_t graphInputEqs_,
                     uint8_t graphOutputEqs_, uint8_t graphOutputGains_, const wxColour* plotColours_,
                     uint8_t frequencyDrag_, uint8_t gainDrag_, uint8_t desktopPicture_,
                     const wxString& desktopPicturePath_, int32_t bigToolBar_, int32_t toolBarText_,
                     int32_t deviceCountWarning_) {
    // Gives a value to what the arguments do not cover: the groups, the tail and any colour
    // elements beyond the given count.
    Reset();
    startOffline = startOffline_;
    groupLink = groupLink_;
    reservedByte = reservedByte_;
    reservedInt = reservedInt_;
    filterShapeMode = filterShapeMode_;
    // Clamped to the array: -1 becomes 0, and kColourElements + 5 becomes kColourElements. The
    // loop below relies on it.
    colourCount = colourCount_ < 0 ? 0 : (colourCount_ > kColourElements ? kColourElements : colourCount_);
    for (int i = 0; colours_ && i < colourCount; ++i) colours[i].Assign(colours_[i]);
    magnitudeRange = magnitudeRange_;
    phasePlot = phasePlot_;
    graphInputEqs = graphInputEqs_;
    graphOutputEqs = graphOutputEqs_;
    graphOutputGains = graphOutputGains_;
    for (int i = 0; plotColours_ && i < kPlotColours; ++i) plotColours[i] = plotColours_[i];
    frequencyDrag = frequencyDrag_;
    gainDrag = gainDrag_;
    desktopPicture = desktopPicture_;
    desktopPicturePath = desktopPicturePath_;
    bigToolBar = bigToolBar_;
    toolBarText = toolBarText_;
    deviceCountWarning = deviceCountWarning_;
}

CSettings::CSettings(const CSettings& o) : wxObject() {
    // Assign copies only as many colour elements as the source counts valid, so the others need
    // their blank state first.
    Reset();
    Assign(o);
}

// The blank state, not the factory one: the switches are all 0 here, while FactoryDefaults turns
// several on.
void CSettings::Reset() {
    groups.SetDefaultNames();
    startOffline = groupLink = reservedByte = 0;
    reservedInt = filterShapeMode = 0;
    colourCount = kColourElements;
    for (int i = 0; i < kColourElements; ++i) colours[i].Assign(CElement_colour());
    magnitudeRange = phasePlot = 0;
    graphInputEqs = graphOutputEqs = graphOutputGains = 0;
    DefaultPlotColours(plotColours);
    frequencyDrag = gainDrag = desktopPicture = 0;
    desktopPicturePath.clear();
    bigToolBar = toolBarText = deviceCountWarning = 0;
    tail.clear();
}

void CSettings::Assign(const CSettings& o) {
    groups.Assign(o.groups);
    startOffline = o.startOffline;
    groupLink = o.groupLink;
    reservedByte = o.reservedByte;
    reservedInt = o.reservedInt;
    filterShapeMode = o.filterShapeMode;
    colourCount = o.colourCount;
    // Elements past the source's count keep their present values; the second test holds the loop
    // inside the array whatever the count says.
    for (int i = 0; i < colourCount && i < kColourElements; ++i) colours[i].Assign(o.colours[i]);
    magnitudeRange = o.magnitudeRange;
    phasePlot = o.phasePlot;
    graphInputEqs = o.graphInputEqs;
    graphOutputEqs = o.graphOutputEqs;
    graphOutputGains = o.graphOutputGains;
    for (int i = 0; i < kPlotColours; ++i) plotColours[i] = o.plotColours[i];
    frequencyDrag = o.frequencyDrag;
    gainDrag = o.gainDrag;
    desktopPicture = o.desktopPicture;
    desktopPicturePath = o.desktopPicturePath;
    bigToolBar = o.bigToolBar;
    toolBarText = o.toolBarText;
    deviceCountWarning = o.deviceCountWarning;
    tail = o.tail;
}

void CSettings::Save(wxOutputStream& os) const {
    groups.Write(os);
    zbin::PutU8(os, startOffline);
    zbin::PutU8(os, groupLink);
    zbin::PutU8(os, reservedByte);
    zbin::PutI32(os, reservedInt);
    zbin::PutI32(os, filterShapeMode);
    // Every element is written whatever colourCount says, and the count itself is not stored. Load
    // expects exactly this many.
    for (int i = 0; i < kColourElements; ++i) colours[i].Save(os);
    zbin::PutI32(os, magnitudeRange);
    zbin::PutI32(os, phasePlot);
    zbin::PutU8(os, graphInputEqs);
    zbin::PutU8(os, graphOutputEqs);
    zbin::PutU8(os, graphOutputGains);
    for (int i = 0; i < kPlotColours; ++i) WriteColour(plotColours[i], os);
    zbin::PutU8(os, frequencyDrag);
    zbin::PutU8(os, gainDrag);
    zbin::PutU8(os, desktopPicture);
    zbin::WriteByteString(os, desktopPicturePath);
    zbin::PutI32(os, bigToolBar);
    zbin::PutI32(os, toolBarText);
    zbin::PutI32(os, deviceCountWarning);
}

bool CSettings::Load(wxInputStream& is) {
    // Starts as a copy of this object, so the tail, which Load does not read, comes through the
    // Assign below unchanged. The && chains stop at the first failed read.
    CSettings r(*this);
    bool ok = r.groups.Read(is) && zbin::GetU8(is, r.startOffline) && zbin::GetU8(is, r.groupLink) &&
              zbin::GetU8(is, r.reservedByte) && zbin::GetI32(is, r.reservedInt) &&
              zbin::GetI32(is, r.filterShapeMode);
    for (int i = 0; ok && i < kColourElements; ++i) ok = r.colours[i].Load(is);
    ok = ok && zbin::GetI32(is, r.magnitudeRange) && zbin::GetI32(is, r.phasePlot) &&
         zbin::GetU8(is, r.graphInputEqs) && zbin::GetU8(is, r.graphOutputEqs) &&
         zbin::GetU8(is, r.graphOutputGains);
    for (int i = 0; ok && i < kPlotColours; ++i) ok = ReadColour(r.plotColours[i], is);
    ok = ok && zbin::GetU8(is, r.frequencyDrag) && zbin::GetU8(is, r.gainDrag) &&
         zbin::GetU8(is, r.desktopPicture) && zbin::ReadByteString(is, r.desktopPicturePath) &&
         zbin::GetI32(is, r.bigToolBar) && zbin::GetI32(is, r.toolBarText) &&
         zbin::GetI32(is, r.deviceCountWarning);
    if (!ok) return false;
    // A file always supplies all elements; the valid count is the object's own.
    const int32_t count = colourCount;
    // Raised so that Assign copies every element read. If this object's count is 4, all
    // kColourElements colours are still taken over, and then the 4 is put back.
    r.colourCount = kColourElements;
    Assign(r);
    colourCount = count;
    return true;
}

bool CSettings::LoadFile(const wxString& name) {
    if (!wxFileName::FileExists(name)) return false;
    wxLogNull quiet;  // the start tells of a file it could not use in words of its own
    wxFileInputStream in(name);
    if (!in.IsOk() || !Load(in)) return false;
    std::vector<uint8_t> rest;
    uint8_t chunk[4096];
    for (;;) {
        in.Read(chunk, sizeof chunk);
        const size_t got = in.LastRead();
        // Stored before the end is tested, because the last read can bring bytes and hit the end
        // at once: with 5000 bytes left, the reads give 4096 and then 904, and the loop ends with
        // both kept.
        rest.insert(rest.end(), chunk, chunk + got);
        if (got == 0 || in.GetLastError() != wxSTREAM_NO_ERROR) break;
    }
    // Replaces the old tail even when nothing followed the fields, so bytes from an earlier file
    // are not carried into this one.
    tail = std::move(rest);
    return true;
}

// The whole content is put together in memory and handed over in one call. The tail follows the
// known fields, just where LoadFile picks it up.
bool CSettings::SaveFile(const wxString& name) const {
    wxMemoryOutputStream out;
    Save(out);
    if (!tail.empty()) out.Write(tail.data(), tail.size());
    return zfile::WriteAtomically(name, out.GetOutputStreamBuffer()->GetBufferStart(), out.GetSize(), 0644);
}

// The result is dropped on purpose: a failed save is not reported to the caller.
void CSettings::SaveToDefaultFile() const { (void)SaveFile(kFileName); }

// Returns true in every case, as the object ends up with either the file's settings or the
// defaults. What became of a file that could not be loaded is told only through `kept`, which is
// cleared first and may be null.
bool CSettings::LoadOrCreate(zfile::KeptAside* kept) {
    if (kept) *kept = zfile::KeptAside();
    // The name has no folder, so the file is looked for in the current working directory.
    if (LoadFile(kFileName)) return true;
    Assign(FactoryDefaults());
    zfile::KeptAside aside;
    if (wxFileName::FileExists(kFileName)) aside = zfile::KeepAside(kFileName);
    // The defaults are saved when `aside` is unset, as when there was no file, or when it names
    // the kept copy. If it is set with an empty keptAs, the save is skipped so that the file
    // already there is not overwritten.
    if (!aside || !aside.keptAs.empty()) SaveToDefaultFile();
    if (kept) *kept = aside;
    return true;
}

wxString CSettings::GetGroupName(int n) const { return groups.GetName(n); }

CSettings CSettings::FactoryDefaults() {
    // Elements are picked by position, as SchemeElement does. The names cannot serve as keys,
    // since two of them occur twice.
    const CElement_colour elements[kColourElements] = {
        {"Devices Tree Window", wxColour(255, 255, 255), wxColour(0, 0, 0)},
        {"Desktop Window", wxColour(255, 255, 255), wxColour(0, 0, 0)},
        {"Edit Panel", wxColour(207, 207, 207), wxColour(24, 66, 122)},
        {"Control Sat Panel", wxColour(207, 207, 207), wxColour(0, 0, 120)},
        {"Control Sub Panel", wxColour(200, 200, 200), wxColour(0, 40, 50)},
        {"Control TQ51 Panel", wxColour(110, 130, 200), wxColour(0, 0, 110)},
        {"Control TQ53 Panel", wxColour(110, 130, 200), wxColour(0, 0, 110)},
        {"Group Control Panel", wxColour(110, 130, 200), wxColour(0, 0, 110)},
        {"Control Sat Panel", wxColour(207, 207, 207), wxColour(0, 0, 40)},
        {"Control Sub Panel", wxColour(200, 200, 200), wxColour(10, 10, 20)},
    };
    wxColour plot[kPlotColours];
    DefaultPlotColours(plot);
    // The arguments go by position and many are plain integers, so a swapped pair would still
    // compile. These start offline, show equalisers and output gains in the graph, allow both
    // kinds of dragging, use no desktop picture, and turn on the big toolbar, its text and the
    // device count warning.
    return CSettings(1, 0, 0, 0, 0, kColourElements, elements, 0, 0, 1, 1, 1, plot, 1, 1, 0, wxString(), 1, 1, 1);
}
