// SPDX-License-Identifier: MIT
// The two window bases of every device family: the control frame on the main frame's desktop
// and the modal edit dialog. The node and the main frame reach a family's windows only through
// these operations; each does nothing here and the families override what they show.
#pragma once
#include <functional>
#include <wx/dialog.h>
#include "app/desktop_area.h"
#include "model/node/nodesinks.h"

class CDeviceNode;

class DeviceChildFrame : public DesktopChild, public INodeFrame {
public:
    DeviceChildFrame() = default;
    // A stored position of -1, -1 lets the desktop place the frame.
    bool Create(DesktopArea* area, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& contentSize);
    // Every family frame is built through here: id and content size from the layout, placed
    // where the node's frame was last (its stored position) or, without one, where the desktop
    // puts a new window. The frame keeps the node's stored position up to date from then on, so
    // it reopens exactly where it was closed. The frame is made hidden: ShowFrame shows it.
    bool CreateForNode(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title);

    virtual CDeviceNode* GetDeviceNode() const { return nullptr; }

    // The node's notifications keep the do-nothing defaults of INodeFrame.
    void CloseFrame() override { Close(false); }
    void ShowFrame() override;
    void Activate() override;
    void MoveToPanelPosition(int x, int y) override;
    // How far below the frame's top its stored y lies (the desktop files' convention);
    // group-controller frames store their top.
    static constexpr int kStoredYOffset = 53;
    static int StoredYOffsetOf(int type);
    int StoredYOffset() const;
    bool AskDestroy() override;
    void DestroyNow() override;
    // A window of a device that went away: it takes no input and its keys, lamps and meters are
    // drawn dark; and live again when the device is back.
    static void ShowDeviceOnline(wxWindow* window, bool online);

protected:
    // The common last step of every family destructor: the node learns that its frame is gone.
    void ReleaseDeviceFrame(CDeviceNode* node);
    // The content takes the colours of a colour-scheme element (each family frame has its own).
    void TakeSchemeColours(int element);
    // Every family frame's EnableControls(false): the window with `recallWindowId` (the first
    // found, whoever opened it) is asked to close, and the panel is disabled.
    // A recall window id of 0: the family has none.
    void DisableForLostDevice(wxWindow* panel, int recallWindowId);
    void OnMoved() override;

private:
    CDeviceNode* PositionNode() const;

    CDeviceNode* m_placedFor = nullptr;   // the node whose stored position this frame keeps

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
    // Every block panel of the dialog shows its keys' writes on their way afresh.
    void OnWritePending(int pageHigh, int pageLow, int reg) override;

    wxDECLARE_CLASS(DeviceEditDialog);
};

// Builds the family frame of one kind for a node; registered by each family at start.
using DeviceFrameBuilder =
    std::function<DeviceChildFrame*(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title)>;

void RegisterDeviceFrameBuilder(FrameKind kind, DeviceFrameBuilder builder);
void ClearDeviceFrameBuilders();
// The family's frame, or the plain base frame for a kind no family has registered yet; null
// only for the kind None.
DeviceChildFrame* BuildDeviceFrame(DesktopArea* area, CDeviceNode& node, const FrameLayout& layout, const wxString& title);

// The node's window exists and is not being closed.
bool HasOpenDeviceFrame(const CDeviceNode& node);

// A family's modal dialogs of one device, parented to the main frame; the caller runs and
// destroys them. The edit dialog's title (type 72: "KAB5530 Edit") is the family's business.
using EditDialogBuilder = std::function<DeviceEditDialog*(wxWindow* parent, CDeviceNode& node)>;
using DeviceDialogBuilder = std::function<wxDialog*(wxWindow* parent, CDeviceNode& node)>;

void RegisterEditDialogBuilder(FrameKind kind, EditDialogBuilder builder);
void RegisterPropertiesDialogBuilder(FrameKind kind, DeviceDialogBuilder builder);
void RegisterResetDialogBuilder(FrameKind kind, DeviceDialogBuilder builder);
void ClearDeviceDialogBuilders();
// Null when no family has registered a dialog for the kind.
DeviceEditDialog* BuildEditDialog(FrameKind kind, wxWindow* parent, CDeviceNode& node);
wxDialog* BuildPropertiesDialog(FrameKind kind, wxWindow* parent, CDeviceNode& node);
wxDialog* BuildResetDialog(FrameKind kind, wxWindow* parent, CDeviceNode& node);

// The question the load-data command asks before a data file goes into the selected device:
// OK loads it. Registered by the presets' windows; null while none is.
using LoadPromptBuilder = std::function<wxDialog*(wxWindow* parent)>;
void RegisterLoadPromptBuilder(LoadPromptBuilder builder);
wxDialog* BuildLoadPrompt(wxWindow* parent);
