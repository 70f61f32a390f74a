// The two window bases of every device family: the control frame on the main frame's desktop
// and the modal edit dialog. The node and the main frame reach a family's windows only through
// these operations; each does nothing here and the families override what they show.
#pragma once
#include <functional>
#include <wx/dialog.h>
#include "app/desktop_area.h"
#include "model/nodesinks.h"

class CDeviceNode;

class DeviceChildFrame : public DesktopChild, public INodeFrame {
public:
    DeviceChildFrame() = default;
    // A stored position of -1, -1 lets the desktop place the frame.
    bool Create(DesktopArea* area, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& contentSize);

    virtual CDeviceNode* GetDeviceNode() const { return nullptr; }

    // The node's notifications keep the do-nothing defaults of INodeFrame.
    void ShowFrame() override;
    void Activate() override;
    void MoveToPanelPosition(int x, int y) override;
    // How far below the frame's top its stored y lies; group-controller frames store their top.
    static constexpr int kStoredYOffset = 53;
    virtual int StoredYOffset() const;
    bool AskDestroy() override;
    void DestroyNow() override;

protected:
    // The common last step of every family destructor: the node learns that its frame is gone.
    void ReleaseDeviceFrame(CDeviceNode* node);

    wxDECLARE_CLASS(DeviceChildFrame);
};

class DeviceEditDialog : public wxDialog, public INodeEditDialog {
public:
    DeviceEditDialog() = default;

    CDeviceNode* GetDeviceNode() const override { return nullptr; }
    virtual void SetBootMode(bool /*boot*/) {}
    virtual void ApplyColours() {}
    virtual void RefreshAll() {}
    // Ends the modal run as the family dialog's own close would, leaving live data as it is.
    virtual void EndEdit() {}

    wxDECLARE_CLASS(DeviceEditDialog);
};

// Builds the family frame of one kind for a node; registered by each family at start.
using DeviceFrameBuilder =
    std::function<DeviceChildFrame*(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title)>;

void RegisterDeviceFrameBuilder(FrameKind kind, DeviceFrameBuilder builder);
void ClearDeviceFrameBuilders();
// Null when no family has registered the kind yet.
DeviceChildFrame* BuildDeviceFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title);
