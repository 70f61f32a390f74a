// SPDX-License-Identifier: MIT
#include "panels/core/fwrupdate.h"

#include <algorithm>
#include <wx/filename.h>
#include "model/families/devicedata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/services.h"
#include "model/texts.h"

namespace panelcore {

namespace {
// Takes a firmware update from the choice of a descriptor file to the final message. FwrTraits
// holds what differs between families, including the help page and the place where the last choice
// is remembered. Start makes its checks first, then enters Updating and hands both images to the
// node. After that AddProgress and Finish follow the transfer, and outside Updating they do
// nothing. Lengths are counted in blocks of kBlock bytes, both for the progress range and for the
// shortest image accepted.
constexpr int kBlock = 512;

void Tell(const wxString& text, IServices::Icon icon) { Services().Message(text, zfw::kCaption, icon); }

// The warnings every family's page gives.
const char* const kCopyPresets =
    "- Make a copy of user presets because the firmware update process erase the User Preset memory;";
const char* const kKeepConnected = "- Don't switch off or disconnect the remote device while the update process is running;";
const char* const kCorrupted =
    "- WARNING: if the update procedure accidentally stops or terminates with errors, the remote device's firmware "
    "will be corrupted and the device will be inactive;";
const char* const kRestartable =
    "- If the update firmware procedure accidentally stops you can restart it. The remote device remains  in "
    "\"firmware update mode\" until a new complete firmware will be downloaded";
const char* const kPatience = "- The Update Process of one device will take several minutes;  please,  take a cup of tea and be patient!";
const char* const kCloseOthers =
    "- Please, to avoid errors and conflicts during the firmware update process, close all the other applications "
    "running and disable the screen saver/sleep mode/standby options;";

// The separator depends on the page having text, not on the position. An empty line in the middle
// gives a blank line and an empty last one a final newline, but empty lines at the very start
// leave no trace.
wxString JoinLines(std::initializer_list<wxString> lines) {
    wxString page;
    for (const wxString& line : lines) {
        if (!page.empty()) page << "\n";
        page << line;
    }
    return page;
}

// Amplifiers and processors: thirteen lines, the second, fourth and last empty.
wxString DevicePage() {
    // A wxString, because the warnings are plain char pointers and two of those cannot be joined
    // with +.
    const wxString br = "<BR>";
    return JoinLines({"<FONT SIZE=4><B>Firmware Update</B></FONT><BR>", "",
                      "<FONT SIZE=3><B>Be careful when you update the firmware on a remote device: </B></FONT><BR>", "",
                      kCopyPresets + br, kKeepConnected + br,
                      "- Wait the end of entire programming process, at the end you have to switch off and manually "
                      "restart the device;<BR>",
                      kCorrupted + br, kRestartable + br, kPatience + br, kCloseOthers + br,
                      "- Rescan the network if the device doesn't appear online at the end of the update process;<BR>",
                      ""});
}

// Separate from DevicePage because the instructions differ: this device restarts by itself and its
// memory is reset, while the others must be switched off and on by hand.
wxString LoudspeakerPage() {
    const wxString br = "<br>";
    return JoinLines({"<html><body><font size=\"4\"><b>Firmware Update and Memory Reset</b></font><p>",
                      "<font size=\"3\"><b>Memory Reset: </b></font><br>",
                      "- You can reset the memory of a connected device, after the Memory Reset Command to complete "
                      "the reset procedure you must switch off the device;<br><br>",
                      "<font size=\"3\"><b>Firmware Update: be careful when you update the firmware on a remote "
                      "device! </b></font><br>",
                      kCopyPresets + br, kKeepConnected + br,
                      "- Wait the end of entire programming process, the remote device will restart automatically "
                      "with preset factory nr.1;<br>",
                      "- The Update Process reset the memory after the firmware update;<br>",
                      wxString(kPatience) + ";" + br, kCorrupted + br, kRestartable + br, kCloseOthers + br,
                      "</body></html>"});
}

// These outlive any single FwrUpdate, so each family keeps its own last choice for the life of the
// program. The traits are const but point here, which leaves the choice itself writable.
FwrDescriptorChoice amplifierChoice, processorChoice, loudspeakerChoice;

}  // namespace

const FwrTraits kAmplifierFwr = {10517, 10518, 10520, 10521, 10522, 10572, 10519, true,  false,
                                 "Device:", "Release:", DevicePage, &amplifierChoice};
const FwrTraits kProcessorFwr = {10177, 10178, 10179, 10180, 10181, 10182, 0, false, false,
                                 "Device:", "Release:", DevicePage, &processorChoice};
const FwrTraits kLoudspeakerFwr = {10045, 10046, 10047, 10048, 10049, 10050, 10286, false, true,
                                   "device:", "release:", LoudspeakerPage, &loudspeakerChoice};

// The buffer is set up for the type the node has at this moment, whereas Start asks the node for
// its type again.
FwrUpdate::FwrUpdate(CDeviceNode& node, const FwrTraits& traits)
    : m_node(node), m_traits(traits), m_buffer(zfw::TraitsOfType(node.GetType())) {}

bool FwrUpdate::MemoryResetEnabled() const {
    // A memoryResetId of 0 means the family offers no reset. Otherwise a running transfer blocks
    // it, unless the traits allow both at once.
    return m_traits.memoryResetId != 0 && (m_traits.resetDuringTransfer || m_state != Updating);
}

wxString FwrUpdate::DeviceText() const {
    wxString name = DeviceTypeTable::GetName(m_node.GetType());
    RemoveSpaces(name);
    return name;
}

wxString FwrUpdate::ReleaseText() const {
    const CDeviceData* data = m_node.GetData();
    // Missing data is treated like an unknown release and gives an empty text. The release is held
    // in tenths: 35 becomes " 3.5", with a point in every locale.
    const int release = data ? data->GetFirmwareRelease() : -1;
    if (release < 0) return wxString();
    return " " + wxString::FromCDouble(release / 10.0, 1);
}

bool FwrUpdate::ShowDescriptor(const wxString& path) {
    // Read into a local first, so a failed read leaves the descriptor shown before in place.
    zfw::DescriptorInfo info;
    if (!zfw::ReadDescriptorInfo(path, info)) return false;
    m_shown = info;
    m_hasShown = true;
    return true;
}

void FwrUpdate::Browsed(const wxString& path) {
    FwrDescriptorChoice& c = Remembered();
    const wxFileName f(path);
    c.folder = f.GetPath();
    c.path = path;
    c.name = f.GetFullName();
}

// Changes only the path; the folder and name stay those of the last browsed file.
void FwrUpdate::Typed(const wxString& path) { Remembered().path = path; }

bool FwrUpdate::Start(const wxString& fieldText) {
    // A second start during a transfer is refused without a message, and before the remembered
    // path or the buffer is touched.
    if (m_state == Updating) return false;
    // One message for each refusal, saying what is wrong; nothing is sent after any of them.
    if (fieldText.empty() || fieldText.find_first_of("*?") != wxString::npos) {
        Tell("Insert a valid firmware file name!", IServices::IconError);
        return false;
    }
    // Remembered before the file is checked, so a mistyped path is still there to be corrected.
    Typed(fieldText);
    if (!wxFileName::IsFileReadable(fieldText)) {
        Tell(wxString::Format("Cannot open the firmware file %s!", fieldText), IServices::IconError);
        return false;
    }
    // Shown first, so that a descriptor for another model is seen before it is refused; a
    // descriptor that is not ours has been refused by showing it.
    if (!ShowDescriptor(fieldText)) return false;
    wxString image1, image2;
    if (!zfw::ReadDescriptor(fieldText, m_node.GetType(), image1, image2)) return false;
    if (!m_buffer.LoadImages(fieldText, image1, image2)) return false;
    const uint32_t start = zfw::TraitsOfType(m_node.GetType()).image1Start;
    // At least one whole block must lie beyond the start offset: a start of 1024 would need 1536
    // bytes.
    if (uint32_t(m_buffer.length1) < start + kBlock) {
        Tell(wxString::Format("Firmware file n.1 (%s) is too short for this device: the device programs it from "
                              "byte %u on, and it holds nothing past that.\nNothing was sent.",
                              image1, unsigned(start)),
             IServices::IconError);
        return false;
    }

    // Set before the node is called, because AddProgress and Finish drop reports that arrive in
    // any other state.
    m_state = Updating;
    m_progress = 0;
    // The lengths are added before the division and a remainder is dropped: 1000 and 1100 bytes
    // give 2100 / 512 = 4.
    m_range = (m_buffer.length1 + m_buffer.length2) / kBlock;
    if (!m_node.StartFirmwareUpdate(m_node.GetId(), m_buffer.Image1(), m_buffer.length1, m_buffer.Image2(),
                                    m_buffer.length2)) {
        // Offline or not connected: nothing will ever report on a transfer that never began.
        m_state = Idle;
        Tell("Remote Firmware update not started: the device cannot be reached!\nNothing was sent.",
             IServices::IconError);
        return false;
    }
    return true;
}

void FwrUpdate::AddProgress(int blocks) {
    if (m_state != Updating || blocks <= 0) return;
    // Capped at the range, so surplus block reports cannot push the progress past its end.
    m_progress = std::min(m_range, m_progress + blocks);
}

void FwrUpdate::Finish(int result) {
    // Only the first result counts; a repeated one would otherwise show a second message.
    if (m_state != Updating) return;
    // The progress is filled on failure too, so the outcome has to be read from m_state. That
    // state is set before the message, and code running while it is shown no longer sees Updating.
    m_progress = m_range;
    if (result != 0) {
        m_state = Failed;
        Tell("Remote Firmware updated ERROR!", IServices::IconError);
    } else {
        m_state = Done;
        Tell("Remote Firmware updated!", IServices::IconInfo);
    }
}

void FwrUpdate::ResetMemory() {
    // Asks again here, so a call made while the reset is disabled sends nothing.
    if (MemoryResetEnabled()) m_node.ResetPresetMemory();
}

}  // namespace panelcore
