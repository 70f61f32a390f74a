/*
 * Runs the firmware update window of one loudspeaker unit and keeps its controls in step with an
 * lscore::FwrUpdate object, which holds the state, the progress count and the descriptor on show.
 * Handlers pass the user's choice to that object first and then redraw from what it reports, so
 * the dialog keeps no state of its own. Starting an update locks the controls. From then on the
 * caller feeds in progress and finally one result, which unlocks or relabels nothing by itself but
 * ends the modal run. Closing by button or by title bar goes through the same MayClose test.
 */
#include "loudspeaker/fwr_update_dialog.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/core/fwrupdate.h"
#include "model/devicenode.h"
#include "panels/core/panel_env.h"

// The class has no default constructor, since it needs a node reference, so the non-dynamic form
// of the macro is used and wxWidgets cannot create it by name.
wxIMPLEMENT_CLASS(VornFwrUpdateDialog, wxDialog);

namespace {

// Serves both as the filter of the file dialog and as the text of the file field while no
// descriptor is remembered.
const char* const kNoFile = "*.fwr";
constexpr int kValueWidth = 80;

// Commas separate the entries; adjacent literals without a comma join into one entry. HelpPage
// inserts each entry as raw HTML, so a literal < or & would have to be written as an entity.
const char* const kHelpLines[] = {
    "- Make a copy of user presets because the firmware update process erase the User Preset memory;",
    "- Don't switch off or disconnect the remote device while the update process is running;",
    "- Wait the end of entire programming process, the remote device will restart automatically with preset "
    "factory nr.1;",
    "- The Update Process reset the memory after the firmware update;",
    "- The Update Process of one device will take several minutes;  please,  take a cup of tea and be patient!;",
    "- WARNING: if the update procedure accidentally stops or terminates with errors, the remote device's "
    "firmware will be corrupted and the device will be inactive;",
    "- If the update firmware procedure accidentally stops you can restart it. The remote device remains  in "
    "\"firmware update mode\" until a new complete firmware will be downloaded",
    "- Please, to avoid errors and conflicts during the firmware update process, close all the other "
    "applications running and disable the screen saver/sleep mode/standby options;",
};

wxString HelpPage() {
    wxString html = "<html><body><font size=\"4\"><b>Firmware Update and Memory Reset</b></font><p>"
                    "<font size=\"3\"><b>Memory Reset: </b></font><br>"
                    "- You can reset the memory of a connected device, after the Memory Reset Command to complete "
                    "the reset procedure you must switch off the device;<br><br>"
                    "<font size=\"3\"><b>Firmware Update: be careful when you update the firmware on a remote "
                    "device! </b></font><br>";
    for (const char* line : kHelpLines) html << line << "<br>";
    return html + "</body></html>";
}

// The text starts empty and the window is fitted before any value is filled in, so the minimum
// width reserves the room. The height of -1 leaves that to the font.
wxStaticText* ValueText(wxWindow* parent) {
    auto* t = new wxStaticText(parent, wxID_ANY, wxString());
    t->SetMinSize(wxSize(kValueWidth, -1));
    return t;
}

}  // namespace

// The order matters: m_update exists before CreateControls because the gauge asks it for its
// range, and the window is fitted to its sizer before it is centred. ShowDeviceInfo comes last
// because it writes into the finished controls.
VornFwrUpdateDialog::VornFwrUpdateDialog(wxWindow* parent, CDeviceNode& node, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_update(std::make_unique<lscore::FwrUpdate>(node)) {
    // Keeps command events that nothing here handles from climbing on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    ShowDeviceInfo();
}

// Defined here, where FwrUpdate is a complete type; the header only forward-declares it, and
// unique_ptr could not delete it there.
VornFwrUpdateDialog::~VornFwrUpdateDialog() = default;

void VornFwrUpdateDialog::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(5, 5);

    auto* help = new wxHtmlWindow(this, ID_HELP, wxDefaultPosition, wxSize(450, 200), wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN);
    help->SetPage(HelpPage());
    top->Add(help, 0, wxGROW | wxALL, 5);

    auto* info = new wxStaticBoxSizer(wxHORIZONTAL, this, "Device Informations");
    wxWindow* infoBox = info->GetStaticBox();
    info->Add(new wxStaticText(infoBox, wxID_ANY, "Device:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_device = ValueText(infoBox);
    info->Add(m_device, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    info->Add(new wxStaticText(infoBox, wxID_ANY, "Firmware Release:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_release = ValueText(infoBox);
    info->Add(m_release, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(info, 0, wxGROW | wxALL, 5);

    auto* reset = new wxStaticBoxSizer(wxHORIZONTAL, this, "Memory Reset");
    wxWindow* resetBox = reset->GetStaticBox();
    m_memoryReset = new wxButton(resetBox, ID_MEMORY_RESET, "Memory Reset");
    reset->Add(m_memoryReset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    reset->Add(new wxStaticText(resetBox, wxID_ANY,
                                "Reset the preset memory. \n Switch off and restart the device to complete the reset "
                                "procedure."),
               1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(reset, 0, wxGROW | wxALL, 5);

    auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, "Update Firmware File");
    wxWindow* fileBox = file->GetStaticBox();
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and OnFileEnter would
    // not run.
    m_file = new wxTextCtrl(fileBox, ID_FILE, wxString(), wxDefaultPosition, wxSize(300, -1),
                            wxTE_RIGHT | wxTE_PROCESS_ENTER);
    file->Add(m_file, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_browse = new wxButton(fileBox, ID_BROWSE, "Browse...");
    file->Add(m_browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(file, 0, wxGROW | wxALL, 5);

    auto* fw = new wxStaticBoxSizer(wxHORIZONTAL, this, "Firmware Update");
    wxWindow* fwBox = fw->GetStaticBox();
    // Each row pairs a caption with the address of the member that receives its value control, so
    // the loop both lays out the row and fills m_fwDevice, m_fwRelease and m_fwDate.
    const struct { const char* label; wxStaticText** value; } rows[] = {
        {"device:", &m_fwDevice}, {"release:", &m_fwRelease}, {"Date:", &m_fwDate}};
    for (const auto& r : rows) {
        fw->Add(new wxStaticText(fwBox, wxID_ANY, r.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *r.value = ValueText(fwBox);
        fw->Add(*r.value, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    top->Add(fw, 0, wxGROW | wxALL, 5);

    m_start = new wxButton(this, ID_UPDATE, "Update Device Firmware!");
    top->Add(m_start, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_ANY, "Firmware Update Progress Control:"), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_gauge = new wxGauge(this, ID_GAUGE, m_update->GaugeRange(), wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    top->Add(m_gauge, 0, wxGROW | wxALL, 5);
    top->Add(5, 5);
    m_close = new wxButton(this, wxID_CANCEL, "Close");
    top->Add(m_close, 0, wxALIGN_RIGHT | wxALL, 5);

    Bind(wxEVT_BUTTON, &VornFwrUpdateDialog::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_TEXT_ENTER, &VornFwrUpdateDialog::OnFileEnter, this, ID_FILE);
    Bind(wxEVT_BUTTON, &VornFwrUpdateDialog::OnStartUpdate, this, ID_UPDATE);
    Bind(wxEVT_BUTTON, &VornFwrUpdateDialog::OnMemoryReset, this, ID_MEMORY_RESET);
    // The standard cancel id also brings the Escape key to this handler, so Escape obeys MayClose
    // as well.
    Bind(wxEVT_BUTTON, &VornFwrUpdateDialog::OnCloseButton, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &VornFwrUpdateDialog::OnCloseWindow, this);
}

void VornFwrUpdateDialog::ShowDeviceInfo() {
    m_device->SetLabel(m_update->DeviceText());
    m_release->SetLabel(m_update->ReleaseText());
    // The remembered descriptor lives outside the dialog, so a path chosen earlier is offered
    // again when a new dialog opens.
    const wxString& path = lscore::RememberedFwrDescriptor().path;
    if (path.empty()) {
        m_file->ChangeValue(kNoFile);
    } else {
        m_file->ChangeValue(path);
        ShowDescriptorInfo(path);
    }
    Layout();
}

void VornFwrUpdateDialog::ShowDescriptorInfo(const wxString& path) {
    m_update->ShowDescriptor(path);
    RefreshDescriptorTexts();
}

void VornFwrUpdateDialog::RefreshDescriptorTexts() {
    // With no descriptor on show the labels keep their previous text.
    if (!m_update->HasShown()) return;
    const zfw::DescriptorInfo& info = m_update->Shown();
    m_fwDevice->SetLabel(info.device);
    m_fwRelease->SetLabel(info.release);
    m_fwDate->SetLabel(info.date);
    Layout();
}

// Reads everything from m_update, so it can be called after any change of state, whether a start
// worked or not.
void VornFwrUpdateDialog::ApplyState() {
    const bool enable = m_update->ControlsEnabled();
    for (wxWindow* w : {static_cast<wxWindow*>(m_close), static_cast<wxWindow*>(m_file),
                        static_cast<wxWindow*>(m_browse), static_cast<wxWindow*>(m_start),
                        static_cast<wxWindow*>(m_memoryReset)})
        w->Enable(enable);
    // The range is set before the value so that the value is judged against the new range. A range
    // of 0 becomes 1, which keeps the gauge valid when there are no blocks to count.
    m_gauge->SetRange(std::max(1, m_update->GaugeRange()));
    m_gauge->SetValue(m_update->Progress());
}

int VornFwrUpdateDialog::GetState() const { return m_update->GetState(); }

void VornFwrUpdateDialog::OnBrowse(wxCommandEvent&) {
    const wxString path = PanelEnv().AskOpenFile("Open file", kNoFile, lscore::RememberedFwrDescriptor().folder);
    // An empty path means the user cancelled; field, descriptor and remembered folder stay as they
    // were.
    if (path.empty()) return;
    m_update->Browsed(path);
    m_file->ChangeValue(path);
    ShowDescriptorInfo(path);
}

void VornFwrUpdateDialog::OnFileEnter(wxCommandEvent&) {
    const wxString path = m_file->GetValue();
    if (path.empty()) return;
    m_update->Typed(path);
    ShowDescriptorInfo(path);
}

void VornFwrUpdateDialog::OnStartUpdate(wxCommandEvent&) {
    if (!m_update->ControlsEnabled()) return;
    // Takes the text now in the field, so a path typed without pressing Enter counts too. The
    // descriptor labels are then reread, because Start may have changed what is on show.
    m_update->Start(m_file->GetValue());
    RefreshDescriptorTexts();
    ApplyState();
}

void VornFwrUpdateDialog::OnMemoryReset(wxCommandEvent&) {
    if (m_update->ControlsEnabled()) m_update->ResetMemory();
}

void VornFwrUpdateDialog::OnFirmwareProgress(int value) {
    m_update->AddProgress(value);
    m_gauge->SetValue(m_update->Progress());
}

void VornFwrUpdateDialog::OnFirmwareResult(int result) {
    // A result that arrives when no update is running is dropped, so it can neither change the
    // outcome nor end the dialog.
    if (m_update->GetState() != lscore::FwrUpdate::Updating) return;
    m_update->Finish(result);
    ApplyState();
    // EndModal is only valid inside a modal run. Any state other than Done after Finish is
    // returned as kResultFailed.
    if (IsModal()) EndModal(m_update->GetState() == lscore::FwrUpdate::Done ? kResultDone : kResultFailed);
}

void VornFwrUpdateDialog::OnCloseButton(wxCommandEvent&) {
    if (!m_update->MayClose()) return;
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
}

void VornFwrUpdateDialog::OnCloseWindow(wxCloseEvent& event) {
    // A close that cannot be vetoed, such as Close(true), goes through even while MayClose says
    // no.
    if (!m_update->MayClose() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // The dialog is only ended or hidden, not destroyed; that remains with whoever created it.
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
}
