// SPDX-License-Identifier: MIT
// The main frame's desktop: its files and its background.
#include <wx/mstream.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include "app/desktop_area.h"
#include "app/desktop_art.h"
#include "app/desktop_file.h"
#include "app/device_tree.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "model/files/atomicfile.h"
#include "model/files/savename.h"
#include "model/services.h"

namespace {
// Stands for every way a desktop file can fail to load: missing, unreadable, too large or not
// parsed.
const char* const kWrongFileType =
    "Wrong file type! The file could be corrupted or created by a release not compatible.";
const char* const kLoadCaption = "Load Desktop";
const char* const kSaveCaption = "Save Desktop";
// Far above any desktop; a wrongly chosen huge file is not read into memory.
constexpr wxFileOffset kMaxDesktopBytes = 16 * 1024 * 1024;
// An index into CSettings::colours, so it has to keep matching the order of that array.
constexpr int kDesktopColourElement = 1;  // "Desktop Window"

// Gives the whole file or false. A file of exactly 16,777,216 bytes still passes, one byte more
// does not. An empty file counts as read and leaves the verdict to the parser.
bool ReadWhole(const wxString& path, std::vector<uint8_t>& bytes) {
    // Silences wx's own log for the whole function, so the caller's message is the only one shown.
    wxLogNull quiet;
    wxFile f;
    if (!wxFileName::FileExists(path) || !f.Open(path, wxFile::read)) return false;
    const wxFileOffset size = f.Length();
    // A failed Length() is negative and must be caught before the cast to size_t, which would turn
    // it into a huge size.
    if (size < 0 || size > kMaxDesktopBytes) return false;
    bytes.resize(size_t(size));
    // The empty case is settled first, because data() of an empty vector may be null. A short read
    // counts as a failure.
    return bytes.empty() || f.Read(bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

// Moves only a frame that is open now. Callers store the position in the node first, so a closed
// frame is not forgotten.
void MoveOpenFrame(CDeviceNode& node, const zdesktop::NodeRecord& r) {
    if (node.IsFrameOpen())
        if (INodeFrame* frame = node.GetControlFrame()) frame->MoveToPanelPosition(r.x, r.y);
}
}  // namespace

wxString MainFrame::FileDialogFolder() const {
    return m_fileDirectory.empty() ? wxStandardPaths::Get().GetDocumentsDir() : m_fileDirectory;
}

// An empty result means that nothing was chosen, and callers stop on it. A set m_askFile replaces
// the dialog and is not given the folder, but its save paths still go through SavePathFor.
wxString MainFrame::AskFile(bool save, const wxString& title, const wxString& defaultFile, const wxString& wildcard,
                           const wxString& folder) {
    wxString path;
    if (m_askFile) {
        path = m_askFile(save, title, defaultFile, wildcard);
    } else {
        // The folder stays where it is: only Load Data moves it. GTK would ask about replacing the
        // name as typed, not the one written: the replace question comes after (SavePathFor).
        wxFileDialog dialog(this, title, folder.empty() ? FileDialogFolder() : folder, defaultFile, wildcard,
                            save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        dialog.Centre(wxBOTH);
        if (dialog.ShowModal() == wxID_OK) path = dialog.GetPath();
    }
    return save ? zfile::SavePathFor(path, wildcard, title) : path;
}

void MainFrame::SaveDesktop(wxCommandEvent&) {
    const wxString path = AskFile(true, "Save Current Desktop", "mydesktop.dkt", "*.dkt");
    if (!path.empty()) SaveDesktopFile(path);
}

void MainFrame::LoadDesktop(wxCommandEvent&) {
    const wxString path = AskFile(false, "Load saved Desktop", wxString(), "*.dkt");
    if (!path.empty()) LoadDesktopFile(path);
}

bool MainFrame::SaveDesktopFile(const wxString& path) {
    Services().BeginBusy();
    const std::vector<uint8_t> bytes = zdesktop::Build(*m_state.settings, m_devices, m_groupControls);
    const bool ok = zfile::WriteAtomically(path, bytes.data(), bytes.size(), 0644);
    // The busy state ends before the message, which waits for the user.
    Services().EndBusy();
    if (!ok) Services().Message("The desktop file could not be written: " + zfile::WriteFailure(path), kSaveCaption, IServices::IconError);
    return ok;
}

// Reading and parsing finish before anything is changed, so a refused file leaves the desktop as
// it was. Devices are matched by id and never created here, while the group controllers are all
// replaced by those in the file.
bool MainFrame::LoadDesktopFile(const wxString& path) {
    std::vector<uint8_t> bytes;
    zdesktop::Desktop desktop;
    if (!ReadWhole(path, bytes) || !zdesktop::Parse(bytes, desktop)) {
        Services().Message(kWrongFileType, kLoadCaption, IServices::IconError);
        return false;
    }
    // No return may come between here and the matching EnableToolBar(true) and EndBusy(), or the
    // window would stay busy with its tool bar off.
    Services().BeginBusy();
    EnableToolBar(false);
    while (CDeviceNode* last = m_groupControls.GetLastNode()) RemoveDeviceNode(last->GetId());

    for (const zdesktop::NodeRecord& r : desktop.devices) {
        CDeviceNode* node = m_devices.FindNode(r.id);
        // A device of the file that is not in the list now is skipped without being counted. A
        // listed device that the file does not name keeps its place.
        if (!node) continue;
        node->SetPanelPosition(r.x, r.y);
        if (r.frameWasOpen) node->OpenControlFrame();
        else node->CloseControlFrame();
        // Comes after the opening or closing, so that it acts on the frame's new state.
        MoveOpenFrame(*node, r);
    }

    int dropped = 0;
    for (const zdesktop::GroupControlEntry& e : desktop.groupControls) {
        // The node has to exist before its data can be read into it, so a failed load takes it out
        // again.
        CDeviceNode* node = m_groupControls.AddNode(this, true, DeviceNodeTable::kGroupControlType);
        wxMemoryInputStream in(e.dataBytes.data(), e.dataBytes.size());
        if (!node || !node->GetData() || node->GetData()->Load(in, 0, 0) < 0) {
            if (node) m_groupControls.RemoveNode(node->GetId());
            ++dropped;
            continue;
        }
        node->SetPanelPosition(e.record.x, e.record.y);
        if (e.record.frameWasOpen) node->CreateControlFrame();
        MoveOpenFrame(*node, e.record);
        // The tree item is added last, so a dropped controller never has one.
        if (m_tree) m_tree->AddDeviceItem(node);
    }
    EnableToolBar(true);
    Services().EndBusy();
    // Entries that fail do not stop the load: with five in the file and two failing, three remain,
    // the message says 2 and the result is still true.
    if (dropped)
        Services().Message(wxString::Format("%d group controllers of the desktop file could not be added.", dropped),
                           kLoadCaption, IServices::IconError);
    return true;
}

void MainFrame::LoadBackground() {
    if (!m_desktop || !m_state.settings) return;
    const CSettings& s = *m_state.settings;
    m_desktop->SetDesktopColour(s.colours[kDesktopColourElement].background);
    if (s.desktopPicture) {
        wxImage picture;
        bool loaded = false;
        {
            wxLogNull quiet;  // wx's own words would come on top of ours
            // A missing file and one that cannot be decoded both end in the built-in picture
            // below.
            loaded = wxFileName::FileExists(s.desktopPicturePath) && picture.LoadFile(s.desktopPicturePath);
        }
        if (loaded) {
            m_desktop->SetUserPicture(picture);
            return;
        }
        // Must stay outside the wxLogNull block, which would swallow this message too.
        wxLogError("Couldn't load image from '%s'.", s.desktopPicturePath);
    }
    // No picture of our own for other vendors: a switched-off user picture never stays.
    m_desktop->SetTiledPicture(DesktopArt::Picture(zbg::BuiltinPictureFor(m_state.vendorId)));
}
