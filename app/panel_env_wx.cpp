// SPDX-License-Identifier: MIT
#include "app/panel_env_wx.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/stdpaths.h>
#include "app/block_clipboard.h"
#include "app/main_frame.h"
#include "app/zendalapp.h"

namespace {

// Drops the alpha channel. Callers test IsOk() first, because an invalid wxColour has no usable
// components.
RgbColour Rgb(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }

// A window with no folder of its own yet opens where the main window's file dialogs do, never
// in the folder the program happened to start from.
wxString StartFolder(const wxString& folder) {
    if (!folder.empty()) return folder;
    // The cast gives null when there is no application, no top window or a top window of another
    // class, and the documents folder is used instead.
    if (auto* frame = dynamic_cast<MainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
        return frame->FileDialogFolder();
    return wxStandardPaths::Get().GetDocumentsDir();
}

// Shared by the open and save questions, which differ only in style. A cancelled dialog gives an
// empty string.
wxString AskFile(const wxString& message, const wxString& wildcard, const wxString& folder, long style) {
    wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, message, StartFolder(folder), wxString(),
                        wildcard, style);
    if (dialog.ShowModal() != wxID_OK) return wxString();
    return dialog.GetPath();
}

// The block kind whose clipboard format this is; false for a format no block kind uses.
bool KindOfFormat(const wxString& format, zxml::BlockKind& kind) {
    // A block kind missing from this list can be neither copied nor pasted through PutBlock and
    // GetBlock.
    for (zxml::BlockKind k : {zxml::BlockKind::StaticEq, zxml::BlockKind::DynamicEq, zxml::BlockKind::GraphicEq,
                              zxml::BlockKind::Crossover, zxml::BlockKind::SplManager}) {
        if (format == zxml::KindInfo(k).clipboardFormat) {
            kind = k;
            return true;
        }
    }
    // Here kind has not been set, so callers must not read it after false.
    return false;
}

}  // namespace

// Finds the entry by name on each call, not by a fixed index, and returns null if there is none.
// The pointer leads into the application's settings, not to a copy.
const CElement_colour* WxPanelEnv::EditPanel() const {
    const CSettings& s = m_app.settings;
    for (int i = 0; i < CSettings::kColourElements; ++i)
        if (s.colours[i].name == "Edit Panel") return &s.colours[i];
    return nullptr;
}

// A missing entry and an invalid colour both fall back to the base class's colour. The background
// is decided separately, so one may come from the settings and the other from the base.
RgbColour WxPanelEnv::EditPanelForeground() const {
    const CElement_colour* e = EditPanel();
    return e && e->foreground.IsOk() ? Rgb(e->foreground) : IPanelEnv::EditPanelForeground();
}

RgbColour WxPanelEnv::EditPanelBackground() const {
    const CElement_colour* e = EditPanel();
    return e && e->background.IsOk() ? Rgb(e->background) : IPanelEnv::EditPanelBackground();
}

// These getters read the application's state on each call, so a changed setting shows at the next
// call.
int WxPanelEnv::FilterShapeMode() const { return m_app.settings.filterShapeMode; }
// Any nonzero value counts as on.
bool WxPanelEnv::FrequencyDrag() const { return m_app.settings.frequencyDrag != 0; }
bool WxPanelEnv::GainDrag() const { return m_app.settings.gainDrag != 0; }
const COptions& WxPanelEnv::Options() const { return m_app.options; }
bool WxPanelEnv::IsOnline() const { return m_app.onlineFlag != 0; }

RgbColour WxPanelEnv::GraphColour(int index) const {
    // The range tests must come first, as they guard the array access: -1 or kPlotColours itself
    // goes to the base class without touching the array.
    if (index < 0 || index >= CSettings::kPlotColours || !m_app.settings.plotColours[index].IsOk())
        return IPanelEnv::GraphColour(index);
    return Rgb(m_app.settings.plotColours[index]);
}
int WxPanelEnv::GraphMagnitudeRange() const { return m_app.settings.magnitudeRange; }
int WxPanelEnv::GraphPhasePlot() const { return m_app.settings.phasePlot; }

wxString WxPanelEnv::AskOpenFile(const wxString& message, const wxString& wildcard, const wxString& folder) {
    return AskFile(message, wildcard, folder, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxString WxPanelEnv::AskSaveFile(const wxString& message, const wxString& wildcard, const wxString& folder) {
    // The caller asks about replacing the file it will write (zfile::SavePathFor): GTK would ask
    // about the name as typed.
    return AskFile(message, wildcard, folder, wxFD_SAVE);
}

// Starts in the same folder as the file dialogs when the caller names none, and also returns an
// empty string on cancel.
wxString WxPanelEnv::AskFolder(const wxString& message, const wxString& folder) {
    wxDirDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, message, StartFolder(folder),
                       wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK) return wxString();
    return dialog.GetPath();
}

bool WxPanelEnv::PutBlock(const wxString& format, const wxString& text) {
    zxml::BlockKind kind;
    // The order matters: kind has no value until KindOfFormat succeeds, and an unknown format
    // returns false without reaching the clipboard.
    return KindOfFormat(format, kind) && zclip::CopyBlock(kind, text);
}

bool WxPanelEnv::GetBlock(const wxString& format, wxString& text) {
    zxml::BlockKind kind;
    // For an unknown format, text is left as the caller passed it.
    return KindOfFormat(format, kind) && zclip::PasteBlock(kind, text);
}
