// SPDX-License-Identifier: MIT
#include "panels/fwr_update_dialog.h"
#include "panels/fwr_launcher.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/gbsizer.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "widgets/access.h"

// Runs the firmware update dialog and, at the end, the owner's side that opens it. The dialog only
// builds and refreshes controls; the file, the descriptor, the progress and the state live in
// m_update, which is asked before an action and read again after it. FwrUpdateLauncher marks the
// node, opens its channel, blocks in ShowModal and meanwhile passes progress and results to the
// dialog from the nested event loop. A result ends the modal run with its own code, after which
// the launcher undoes its steps.
wxIMPLEMENT_CLASS(FwrUpdateDialog, wxDialog);

namespace {

const char* const kNoFile = "*.fwr";
constexpr int kValueWidth = 80;
constexpr int kCentred = wxALIGN_CENTER_HORIZONTAL | wxALL;

// Starts empty; the minimum width keeps room for a text that is set later.
wxStaticText* ValueText(wxWindow* parent) {
    auto* t = new wxStaticText(parent, wxID_ANY, wxString());
    t->SetMinSize(wxSize(kValueWidth, -1));
    return t;
}

}  // namespace

// m_update is made in the initialiser list because CreateControls takes the gauge's range from it.
// The window is created in two steps so that the extra style is set before Create. Device texts
// come last, when the labels exist.
FwrUpdateDialog::FwrUpdateDialog(wxWindow* parent, CDeviceNode& node, const panelcore::FwrTraits& traits)
    : m_update(std::make_unique<panelcore::FwrUpdate>(node, traits)) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, traits.dialogId, _("Firmware Update"), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    FitScreenHeight();
    // A parent not on screen has no place to centre on (wx can only complain).
    if (parent && parent->IsShownOnScreen()) CentreOnParent();
    else CentreOnScreen();
    ShowDeviceInfo();
}

void FwrUpdateDialog::FitScreenHeight() {
    // The help page scrolls: on a short screen it gives up height so the dialog stays whole.
    // The window manager's frame is not known before the first show: 48 px are reckoned for it.
    constexpr int kFrame = 48, kLeastHelp = 80;
    const int n = GetParent() && GetParent()->IsShownOnScreen() ? wxDisplay::GetFromWindow(GetParent()) : wxNOT_FOUND;
    const wxRect area = wxDisplay(n == wxNOT_FOUND ? 0u : unsigned(n)).GetClientArea();
    // With a dialog 760 high on an area of 720, the excess is 760 + 48 - 720 = 88, and a help page
    // with a minimum of 250 shrinks to 162. It never goes below 80, so on a very short screen the
    // dialog can still be taller than the area.
    const int excess = GetSize().y + kFrame - area.height;
    if (excess <= 0 || !m_help) return;
    m_help->SetMinSize(wxSize(-1, std::max(kLeastHelp, m_help->GetMinSize().y - excess)));
    GetSizer()->SetSizeHints(this);
}

FwrUpdateDialog::~FwrUpdateDialog() = default;

// The family's traits decide which boxes exist. Without deviceInfo the two device labels stay
// null, and without a memoryResetId so does the reset button; code that uses them has to test for
// that.
void FwrUpdateDialog::CreateControls() {
    const panelcore::FwrTraits& t = Traits();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(5, 5, 0, kCentred, 5);

    m_help = new wxHtmlWindow(this, t.pageId, wxDefaultPosition, wxSize(450, t.deviceInfo ? 200 : 250),
                              wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN, "htmlWindow");
    m_help->SetPage(t.page());
    // Read whole, by its heading.
    zwxaccess::ReadWhole(m_help);
    top->Add(m_help, 0, wxGROW | wxALL, 5);

    if (t.deviceInfo) AddDeviceInfo(top);
    if (t.memoryResetId) AddMemoryReset(top);
    AddFileAndDescriptor(top);

    top->Add(5, 5, 0, kCentred, 5);
    m_start = new wxButton(this, t.updateId, "Update Device Firmware!");
    top->Add(m_start, 0, kCentred, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, "Firmware Update Progress Control:"), 0, kCentred, 5);
    m_gauge = new wxGauge(this, t.gaugeId, m_update->GaugeRange(), wxDefaultPosition, wxSize(300, -1),
                          wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    m_gauge->SetValue(1);
    top->Add(m_gauge, 0, t.deviceInfo ? wxGROW | wxALL : kCentred, 5);
    top->Add(5, 5, 0, kCentred, 5);
    m_close = new wxButton(this, wxID_CANCEL, "Close");
    top->Add(m_close, 0, t.deviceInfo ? wxALIGN_RIGHT | wxALL : kCentred, 5);

    Bind(wxEVT_BUTTON, &FwrUpdateDialog::OnBrowse, this, t.browseId);
    Bind(wxEVT_TEXT_ENTER, &FwrUpdateDialog::OnFileEnter, this, t.fileId);
    Bind(wxEVT_BUTTON, &FwrUpdateDialog::OnStartUpdate, this, t.updateId);
    if (m_memoryReset) Bind(wxEVT_BUTTON, &FwrUpdateDialog::OnMemoryReset, this, t.memoryResetId);
    Bind(wxEVT_BUTTON, &FwrUpdateDialog::OnCloseButton, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &FwrUpdateDialog::OnCloseWindow, this);
}

// The texts are children of the static box and not of the dialog, as wx expects for controls
// placed inside a wxStaticBoxSizer. The other two boxes are built the same way.
void FwrUpdateDialog::AddDeviceInfo(wxSizer* top) {
    auto* info = new wxStaticBoxSizer(wxHORIZONTAL, this, "Device Informations");
    wxWindow* box = info->GetStaticBox();
    info->Add(new wxStaticText(box, wxID_STATIC, "Device:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_device = ValueText(box);
    info->Add(m_device, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    info->Add(new wxStaticText(box, wxID_STATIC, "Firmware Release:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_release = ValueText(box);
    info->Add(m_release, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(info, 0, wxGROW | wxALL, 5);
}

void FwrUpdateDialog::AddMemoryReset(wxSizer* top) {
    auto* reset = new wxStaticBoxSizer(wxVERTICAL, this, "Memory Reset");
    wxWindow* box = reset->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_memoryReset = new wxButton(box, Traits().memoryResetId, "Memory Reset");
    row->Add(m_memoryReset, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(box, wxID_STATIC,
                              "Reset the preset memory. \n Switch off and restart the device to complete the reset "
                              "procedure."),
             1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    reset->Add(row, 0, wxGROW | wxALL, 0);
    top->Add(reset, 0, wxGROW | wxALL, 5);
}

void FwrUpdateDialog::AddFileAndDescriptor(wxSizer* top) {
    const panelcore::FwrTraits& t = Traits();
    // Loudspeakers keep each box on one row; the other families stack the browse button under
    // the field and the descriptor's words in a grid.
    const bool rows = t.deviceInfo;
    auto* file = new wxStaticBoxSizer(rows ? wxHORIZONTAL : wxVERTICAL, this, "Update Firmware File");
    wxWindow* fileBox = file->GetStaticBox();
    m_file = new wxTextCtrl(fileBox, t.fileId, kNoFile, wxDefaultPosition, wxSize(300, -1),
                            wxTE_RIGHT | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    zwxaccess::Name(m_file, fileBox->GetLabel());  // its box's title is its only caption
    file->Add(m_file, rows ? 1 : 0, rows ? wxALIGN_CENTER_VERTICAL | wxALL : kCentred, 5);
    m_browse = new wxButton(fileBox, t.browseId, "Browse...");
    file->Add(m_browse, 0, rows ? wxALIGN_CENTER_VERTICAL | wxALL : wxALIGN_RIGHT | wxALL, 5);
    top->Add(file, 0, wxGROW | wxALL, 5);

    auto* fw = new wxStaticBoxSizer(rows ? wxHORIZONTAL : wxVERTICAL, this, "Firmware Update");
    wxWindow* fwBox = fw->GetStaticBox();
    // Pairs each caption with the address of the member that is to hold its value label, so one
    // loop creates all three. RefreshDescriptorTexts relies on these members being set.
    const struct { const char* label; wxStaticText** value; } words[] = {
        {t.deviceLabel, &m_fwDevice}, {t.releaseLabel, &m_fwRelease}, {"Date:", &m_fwDate}};
    // Stays null in the one-row layout, and the loop uses that to choose. In the grid, captions go
    // in column 0 and values in column 1, with the date in row 2.
    wxGridBagSizer* grid = rows ? nullptr : new wxGridBagSizer(0, 0);
    if (grid) grid->SetEmptyCellSize(wxSize(10, 20));
    int row = 0;
    for (const auto& w : words) {
        auto* label = new wxStaticText(fwBox, wxID_STATIC, w.label);
        *w.value = ValueText(fwBox);
        if (grid) {
            grid->Add(label, wxGBPosition(row, 0), wxGBSpan(1, 1), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
            grid->Add(*w.value, wxGBPosition(row, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
            ++row;
        } else {
            fw->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            fw->Add(*w.value, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        }
    }
    if (grid) fw->Add(grid, 0, kCentred, 5);
    top->Add(fw, 0, wxGROW | wxALL, 5);
}

// Offers the file remembered from before and reads its descriptor straight away; with none, the
// field shows the file pattern instead. ChangeValue sets the text without sending a text event.
void FwrUpdateDialog::ShowDeviceInfo() {
    if (m_device) m_device->SetLabel(m_update->DeviceText());
    if (m_release) m_release->SetLabel(m_update->ReleaseText());
    const wxString& path = m_update->Remembered().path;
    if (path.empty()) {
        m_file->ChangeValue(kNoFile);
    } else {
        m_file->ChangeValue(path);
        ShowDescriptorInfo(path);
    }
    Layout();
}

void FwrUpdateDialog::ShowDescriptorInfo(const wxString& path) {
    m_update->ShowDescriptor(path);
    RefreshDescriptorTexts();
}

void FwrUpdateDialog::RefreshDescriptorTexts() {
    // With no descriptor to show, the labels keep what they had.
    if (!m_update->HasShown()) return;
    const zfw::DescriptorInfo& info = m_update->Shown();
    m_fwDevice->SetLabel(info.device);
    m_fwRelease->SetLabel(info.release);
    m_fwDate->SetLabel(info.date);
    Layout();
}

// Brings every control in line with m_update's state. It is called when a transfer has started and
// again when it has finished, so the same code both locks and releases the dialog.
void FwrUpdateDialog::ApplyState() {
    const bool enable = m_update->ControlsEnabled();
    for (wxWindow* w : {static_cast<wxWindow*>(m_close), static_cast<wxWindow*>(m_file),
                        static_cast<wxWindow*>(m_browse), static_cast<wxWindow*>(m_start)})
        w->Enable(enable);
    if (m_memoryReset) m_memoryReset->Enable(m_update->MemoryResetEnabled());
    // The range is set before the value, which has to lie within it. A range of 0 is raised to 1
    // so that the gauge always has a length.
    m_gauge->SetRange(std::max(1, m_update->GaugeRange()));
    m_gauge->SetValue(m_update->Progress());
}

int FwrUpdateDialog::GetState() const { return m_update->GetState(); }

// A cancelled file dialog gives an empty path and changes nothing. The path is stored in m_update
// before the field and the descriptor are refreshed.
void FwrUpdateDialog::OnBrowse(wxCommandEvent&) {
    const wxString path = PanelEnv().AskOpenFile("Open file", kNoFile, m_update->Remembered().folder);
    if (path.empty()) return;
    m_update->Browsed(path);
    m_file->ChangeValue(path);
    ShowDescriptorInfo(path);
}

// Runs on Enter only, which the field reports because it has wxTE_PROCESS_ENTER. Typing alone does
// not read a descriptor.
void FwrUpdateDialog::OnFileEnter(wxCommandEvent&) {
    const wxString path = m_file->GetValue();
    if (path.empty()) return;
    m_update->Typed(path);
    ShowDescriptorInfo(path);
}

void FwrUpdateDialog::OnStartUpdate(wxCommandEvent&) {
    if (!m_update->ControlsEnabled()) return;
    // Takes the path from the field itself, so one typed without Enter is used too. The descriptor
    // labels are refreshed afterwards, whether or not the start was accepted.
    m_update->Start(m_file->GetValue());
    RefreshDescriptorTexts();
    // A refused start leaves the controls and the gauge as they were.
    if (m_update->GetState() == panelcore::FwrUpdate::Updating) ApplyState();
}

void FwrUpdateDialog::OnMemoryReset(wxCommandEvent&) { m_update->ResetMemory(); }

// Steps are counted by m_update whatever the state, but the gauge moves only during a transfer.
void FwrUpdateDialog::OnFirmwareProgress(int value) {
    m_update->AddProgress(value);
    if (m_update->GetState() == panelcore::FwrUpdate::Updating) m_gauge->SetValue(m_update->Progress());
    Refresh();
}

void FwrUpdateDialog::OnFirmwareResult(int result) {
    // A result that arrives when no transfer is running is dropped, so it cannot end the dialog.
    if (m_update->GetState() != panelcore::FwrUpdate::Updating) return;
    // Full while the outcome is shown.
    m_gauge->SetValue(m_gauge->GetRange());
    m_update->Finish(result);
    ApplyState();
    // The code is chosen from the state after Finish, not from `result` itself. EndModal is valid
    // only in a modal run, hence the test.
    if (IsModal()) EndModal(m_update->GetState() == panelcore::FwrUpdate::Done ? kResultDone : kResultFailed);
}

// While m_update forbids closing, the button does nothing. The dialog is never destroyed here: a
// modal run ends with Cancel and leaves that to the launcher, and a modeless one is only hidden.
void FwrUpdateDialog::OnCloseButton(wxCommandEvent&) {
    if (!m_update->MayClose()) return;
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
}

void FwrUpdateDialog::OnCloseWindow(wxCloseEvent& event) {
    // A close that cannot be vetoed goes through even during a transfer; any other is refused
    // until m_update allows it.
    if (!m_update->MayClose() && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
}

// ---------------------------------------------------------------- the owner's side

int FwrUpdateLauncher::Run(wxWindow* parent, CDeviceNode* node, const panelcore::FwrTraits& traits) {
    // ShowModal runs its own event loop, so this can be called again while a dialog is up. m_open
    // is set before anything else and cleared last, so a second call returns 0 until the tidying
    // is complete.
    if (m_open || !node) return 0;
    m_open = true;
    node->SetUpdating(true);
    node->StartFirmwareUpdateChannel();
    m_dialog = new FwrUpdateDialog(parent, *node, traits);
    // A result ends the run with its own code; only Close gives Cancel.
    const int code = m_dialog->ShowModal();
    m_dialog->Destroy();
    // Cleared at once, because OnProgress and OnResult test this pointer and must not reach a
    // dialog that is being destroyed.
    m_dialog = nullptr;
    // Undone in the reverse order of the start: the channel closes while the node still counts as
    // updating, and only then is the mark removed.
    node->StopFirmwareUpdateChannel();
    node->SetUpdating(false);
    // After a transfer the device restarts: it is connected again when it is heard again.
    if (code != wxID_CANCEL) node->SetConnected(false);
    m_open = false;
    return code;
}

// Each notice counts as one step on the gauge. Notices that come before the dialog exists or after
// it has gone are dropped.
void FwrUpdateLauncher::OnProgress() {
    if (m_open && m_dialog) m_dialog->OnFirmwareProgress(1);
}

void FwrUpdateLauncher::OnResult(int result) {
    if (m_open && m_dialog) m_dialog->OnFirmwareResult(result);
}
