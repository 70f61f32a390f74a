// SPDX-License-Identifier: MIT
// The modal edit dialog of an amplifier: a notebook of pages over the preset bar. It edits
// nothing itself: it builds the pages, switches the device's live data as pages are shown and
// left, routes the node's refreshes and meter blocks to the pages and relays the pages' change
// events. One class; the two named dialogs differ only by their channel count and ids.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "amplifier/core/editcore.h"
#include "amplifier/page_events.h"
#include "app/family_edit_dialog.h"
#include "app/page_name.h"
#include "widgets/own_look.h"

class CKabdspDeviceData;

class AmpEditDialog : public FamilyEditDialog<kabcore::EditPage, kabcore::kEditPages, kabcore::EditEvent> {
public:
    static constexpr long kStyle = EditDialogBase::kStyle | wxFULL_REPAINT_ON_RESIZE;

    AmpEditDialog() = default;
    AmpEditDialog(wxWindow* parent, CDeviceNode& node, CKabdspDeviceData& data, const kabcore::EditTraits& traits,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(930, 670), long style = kStyle);

    void SetBootMode(bool boot) override;
    // Live data: folded into one refresh of the shown page per paint interval.
    void RefreshPage(const wxString& tag) override;
    void RefreshSplManager() override {}
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;

    const kabcore::EditTraits& Traits() const { return *m_traits; }

private:
    void CreateControls();
    void RefreshLive(const std::string& tag) override;
    Hosted* FirmwarePage() override;
    void CloseSubWindows(bool liveDataOff) override;
    void OnSlotBuilt(int slot) override;
    void OnSlotShown(int slot) override;
    void OnSlotLeaving(int slot) override;
    kabcore::EditPage PageOfSlot(int slot) const override { return kabcore::PageAt(slot); }
    int SlotOf(kabcore::EditPage page) const override { return int(page); }
    Hosted* StepTarget(const Step& step) override;
    std::vector<Step> RouteEvent(kabcore::EditEvent event, const wxCommandEvent& e) const override;
    void OnInitDialog(wxInitDialogEvent& e);

    CKabdspDeviceData* m_data = nullptr;
    const kabcore::EditTraits* m_traits = nullptr;
    std::unique_ptr<kabcore::EditLiveData> m_live;
    int m_kept = 0;  // pages in the notebook, from the front

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(AmpEditDialog);
};

#define ZENDAL_KAB_EDIT_DIALOG(Name)                                                                       \
    class Name : public AmpEditDialog {                                                                    \
    public:                                                                                                \
        Name() = default;                                                                                  \
        Name(wxWindow* parent, CDeviceNode& node, CKabdspDeviceData& data);                                \
        wxDECLARE_DYNAMIC_CLASS_NO_COPY(Name);                                                             \
    }
ZENDAL_KAB_EDIT_DIALOG(Kab7710EditDialog);
ZENDAL_KAB_EDIT_DIALOG(Kab7730EditDialog);
#undef ZENDAL_KAB_EDIT_DIALOG

// An empty area in the pages' colours: the "R&D" page, and the tab of a page still to come.
class AmpBlankPage : public OwnLook<wxPanel> {
public:
    void ApplyColours();

protected:
    AmpBlankPage() = default;
    void Build(wxWindow* parent, CDeviceNode* node, CKabdspDeviceData* data, wxWindowID id, const wxPoint& pos,
               const wxSize& size, long style);
};

// The "R&D" page: nothing there takes a key, so it is no Tab stop a reader lands on.
class AmpDevelopmentPage : public ShownOnlyLook<AmpBlankPage> {
protected:
    AmpDevelopmentPage() = default;
};

ZENDAL_PAGE_NAME(Kab7710Developmentpanel, AmpDevelopmentPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(Kab7730Developmentpanel, AmpDevelopmentPage, CKabdspDeviceData);
ZENDAL_PAGE_NAME(KabPendingPage, AmpBlankPage, CKabdspDeviceData);

// The dialog a node opens (null for a type without one, or without device data).
DeviceEditDialog* BuildAmplifierEditDialog(wxWindow* parent, CDeviceNode& node);
void RegisterAmplifierEditDialogs();
