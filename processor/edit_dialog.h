// SPDX-License-Identifier: MIT
// The modal edit dialog of a processor: a notebook of pages over the preset bar. It edits
// nothing itself: it builds the pages, marks gang groups on the tabs, switches the device's live
// data as pages are shown and left, routes the node's refreshes and meter blocks to the pages
// and relays the pages' change events. One class; the two named dialogs choose the traits.
#pragma once
#include <memory>
#include <vector>
#include "app/family_edit_dialog.h"
#include "processor/core/editcore.h"
#include "processor/page_events.h"

class CTqDeviceData;

class ProcessorEditDialog : public FamilyEditDialog<tqcore::EditPage, tqcore::kEditPageKinds, tqcore::EditEvent> {
public:
    // A simple border on a GTK top-level window takes its decorations away, caption included.
    static constexpr long kStyle = EditDialogBase::kStyle | wxFULL_REPAINT_ON_RESIZE;

    ProcessorEditDialog() = default;
    ProcessorEditDialog(wxWindow* parent, CDeviceNode& node, CTqDeviceData& data, const tqcore::EditTraits& traits,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(930, 670),
                        long style = kStyle);

    void SetBootMode(bool boot) override;
    // Live data: folded into one refresh of the shown page per paint interval.
    void RefreshPage(const wxString& tag) override;
    void RefreshSplManager() override;
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;

    const tqcore::EditTraits& Traits() const { return *m_traits; }
    // A page that grew after it was built (its controls on the screen): the notebook and the
    // dialog follow.
    void FitGrownPage(wxWindow* page);
    // The tab's gang image (-1: none), by page.
    int TabImage(tqcore::EditPage page) const;

private:
    void CreateControls();
    void UpdatePageBitmaps();
    void FitTabs();
    void RefreshLive(const std::string& tag) override;
    Hosted* FirmwarePage() override;
    void CloseSubWindows(bool liveDataOff) override;
    void OnSlotBuilt(int slot) override;
    void OnSlotShown(int slot) override;
    void OnSlotLeaving(int slot) override;
    tqcore::EditPage PageOfSlot(int slot) const override { return tqcore::PageAt(*m_traits, slot); }
    int SlotOf(tqcore::EditPage page) const override { return tqcore::IndexOf(*m_traits, page); }
    Hosted* StepTarget(const Step& step) override;
    bool ApplyOwn(const Step& step) override;
    std::vector<Step> RouteEvent(tqcore::EditEvent event, const wxCommandEvent& e) const override;
    void OnInitDialog(wxInitDialogEvent& e);

    CTqDeviceData* m_data = nullptr;
    const tqcore::EditTraits* m_traits = nullptr;
    std::unique_ptr<tqcore::EditLiveData> m_live;
    int m_kept = 0;  // pages in the notebook, from the front
    int m_images[tqcore::kEditPageKinds];
    wxBitmap m_tabImages[tqcore::kTabImages];

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ProcessorEditDialog);
};

#define ZENDAL_TQ_EDIT_DIALOG(Name)                                                                        \
    class Name : public ProcessorEditDialog {                                                              \
    public:                                                                                                \
        Name() = default;                                                                                  \
        Name(wxWindow* parent, CDeviceNode& node, CTqDeviceData& data);                                    \
        wxDECLARE_DYNAMIC_CLASS_NO_COPY(Name);                                                             \
    }
ZENDAL_TQ_EDIT_DIALOG(Tq51EditDialog);
ZENDAL_TQ_EDIT_DIALOG(Tq53EditDialog);
#undef ZENDAL_TQ_EDIT_DIALOG

// The dialog a node opens (null for a type without one, or without device data).
DeviceEditDialog* BuildProcessorEditDialog(wxWindow* parent, CDeviceNode& node);
void RegisterProcessorEditDialogs();
