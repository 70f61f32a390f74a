#include "app/device_window.h"
#include <map>
#include "model/devicenode.h"

wxIMPLEMENT_CLASS(DeviceChildFrame, wxWindow);
wxIMPLEMENT_CLASS(DeviceEditDialog, wxDialog);

bool DeviceChildFrame::Create(DesktopArea* area, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& contentSize) {
    return DesktopChild::Create(area, id, title, pos, contentSize);
}

void DeviceChildFrame::ShowFrame() {
    Show(true);
    MakeActive();
}

void DeviceChildFrame::Activate() {
    if (!IsShown()) Show(true);
    MakeActive();
}

int DeviceChildFrame::StoredYOffset() const {
    const CDeviceNode* node = GetDeviceNode();
    return node && node->GetType() == 260 ? 0 : kStoredYOffset;
}

void DeviceChildFrame::MoveToPanelPosition(int x, int y) { Move(x, y - StoredYOffset()); }

bool DeviceChildFrame::AskDestroy() { return IsClosing() || Close(false); }

void DeviceChildFrame::DestroyNow() {
    // A pending destruction scheduled by the close goes away with the window.
    Destroy();
}

void DeviceChildFrame::ReleaseDeviceFrame(CDeviceNode* node) {
    if (node) node->MarkFrameOpen(false);
}

namespace {
std::map<FrameKind, DeviceFrameBuilder>& Builders() {
    static std::map<FrameKind, DeviceFrameBuilder> builders;
    return builders;
}
}  // namespace

void RegisterDeviceFrameBuilder(FrameKind kind, DeviceFrameBuilder builder) { Builders()[kind] = std::move(builder); }

void ClearDeviceFrameBuilders() { Builders().clear(); }

DeviceChildFrame* BuildDeviceFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title) {
    auto it = Builders().find(layout.kind);
    if (it == Builders().end() || !it->second) return nullptr;
    return it->second(area, node, layout, title);
}
