/*
 * Runs one unit's firmware update as a small state machine. Start reads the descriptor, loads both
 * images into the buffer and hands them to the node; AddProgress then counts blocks until Finish
 * settles the outcome. The Updating state is the gate: Start refuses while it is set, and progress
 * or results arriving in any other state are dropped. The chosen descriptor lives outside the
 * object, so a later update finds the last path again.
 */
#include "loudspeaker/core/fwrupdate.h"

#include <algorithm>
#include <wx/filename.h>
#include "model/devicenode.h"
#include "model/devicetypes.h"
#include "model/services.h"
#include "model/vorndata.h"
#include "model/zfuncs.h"

namespace lscore {

namespace {
constexpr int kBlock = 512;

void Tell(const wxString& text, IServices::Icon icon) { Services().Message(text, zfw::kCaption, icon); }
}  // namespace

FwrDescriptorChoice& RememberedFwrDescriptor() {
    static FwrDescriptorChoice choice;
    return choice;
}

FwrUpdate::FwrUpdate(CDeviceNode& node) : m_node(node), m_buffer(zfw::TraitsOfType(node.GetType())) {}

wxString FwrUpdate::DeviceText() const {
    wxString name = DeviceTypeTable::GetName(m_node.GetType());
    RemoveSpaces(name);
    return name;
}

wxString FwrUpdate::ReleaseText() const {
    const auto* data = dynamic_cast<const CVornDeviceData*>(m_node.GetData());
    if (!data) return wxString();
    // The register holds tenths, so 23 becomes " 2.3"; FromCDouble keeps the decimal point
    // whatever the user's locale.
    return " " + wxString::FromCDouble(data->config.Value(CVornconfig::kRelease) / 10.0, 1);
}

bool FwrUpdate::ShowDescriptor(const wxString& path) {
    // Read into a local first, so a failed read leaves the descriptor already shown untouched.
    zfw::DescriptorInfo info;
    if (!zfw::ReadDescriptorInfo(path, info)) return false;
    m_shown = info;
    m_hasShown = true;
    return true;
}

void FwrUpdate::Browsed(const wxString& path) {
    FwrDescriptorChoice& c = RememberedFwrDescriptor();
    const wxFileName f(path);
    c.folder = f.GetPath();
    c.path = path;
    c.name = f.GetFullName();
}

void FwrUpdate::Typed(const wxString& path) { RememberedFwrDescriptor().path = path; }

bool FwrUpdate::Start(const wxString& fieldText) {
    if (m_state == Updating) return false;
    if (fieldText.empty()) {
        Tell("Insert a valid firmware file name!", IServices::IconError);
        return false;
    }
    // Remembered before any check, so a path that is then rejected is still kept.
    Typed(fieldText);
    // A descriptor that is not ours has said so once already; a second box would repeat it.
    if (!ShowDescriptor(fieldText)) return false;
    wxString image1, image2;
    if (!zfw::ReadDescriptor(fieldText, m_node.GetType(), image1, image2)) return false;
    if (!m_buffer.LoadImages(fieldText, image1, image2)) return false;

    // The state must be set before the node is called, since AddProgress and Finish ignore reports
    // in any other state.
    m_state = Updating;
    m_progress = 0;
    // Integer division drops a partial block: lengths 1000 and 600 give a range of 3. AddProgress
    // caps at this range and Finish fills it, so the gauge ends full either way.
    m_range = (m_buffer.length1 + m_buffer.length2) / kBlock;
    if (!m_node.StartFirmwareUpdate(m_node.GetId(), m_buffer.Image1(), m_buffer.length1, m_buffer.Image2(),
                                    m_buffer.length2)) {
        // Nothing will ever report on a transfer that never began.
        m_state = Idle;
        Tell("Remote Firmware updated ERROR!", IServices::IconError);
        return false;
    }
    return true;
}

void FwrUpdate::AddProgress(int blocks) {
    if (m_state != Updating || blocks <= 0) return;
    m_progress = std::min(m_range, m_progress + blocks);
}

void FwrUpdate::Finish(int result) {
    if (m_state != Updating) return;
    m_progress = m_range;
    if (result != 0) {
        // MayClose is false from here on, yet Start accepts another attempt because it refuses
        // only Updating.
        m_state = Failed;
        Tell("Remote Firmware updated ERROR!", IServices::IconError);
    } else {
        m_state = Done;
        Tell("Remote Firmware updated!", IServices::IconInfo);
    }
}

void FwrUpdate::ResetMemory() { m_node.ResetPresetMemory(); }

}  // namespace lscore
