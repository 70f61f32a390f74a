// SPDX-License-Identifier: MIT
// The modal edit dialog of a loudspeaker unit: a notebook of pages over the preset bar. It edits
// nothing itself: it builds the pages its traits and the options allow, switches the unit's
// live data as pages are shown and left, routes the node's refreshes to the page that shows the
// parameter and relays the pages' change events. One class; the four named dialogs choose the
// traits.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "app/family_edit_dialog.h"
#include "loudspeaker/core/editcore.h"

class CVornDeviceData;

class LoudspeakerEditDialog : public FamilyEditDialog<lscore::Page, lscore::kPageKinds, lscore::PageEvent> {
public:
    LoudspeakerEditDialog() = default;
    // `data` is the node's loudspeaker data; the dialog owns neither.
    LoudspeakerEditDialog(wxWindow* parent, CDeviceNode& node, CVornDeviceData& data,
                          const lscore::EditTraits& traits, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(930, 670),
                          long style = kStyle);

    void SetBootMode(bool boot) override;
    // Live data: folded into one refresh of the shown page per paint interval.
    void RefreshPage(const wxString& tag) override;
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;

    const lscore::EditTraits& Traits() const { return *m_traits; }

private:
    void CreateControls();
    void RefreshLive(const std::string& tag) override;
    Hosted* FirmwarePage() override;
    void CloseSubWindows(bool liveDataOff) override;
    void OnSlotBuilt(int slot) override;
    void OnSlotShown(int slot) override;
    void OnSlotLeaving(int slot) override;
    lscore::Page PageOfSlot(int slot) const override;
    int SlotOf(lscore::Page page) const override;
    Hosted* StepTarget(const Step& step) override;
    std::vector<Step> RouteEvent(lscore::PageEvent event, const wxCommandEvent& e) const override;
    void OnInitDialog(wxInitDialogEvent& e);

    CVornDeviceData* m_data = nullptr;
    const lscore::EditTraits* m_traits = nullptr;
    std::unique_ptr<lscore::LiveData> m_live;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(LoudspeakerEditDialog);
};

#define ZENDAL_LS_EDIT_DIALOG(Name)                                                                       \
    class Name : public LoudspeakerEditDialog {                                                            \
    public:                                                                                                \
        Name() = default;                                                                                  \
        Name(wxWindow* parent, CDeviceNode& node, CVornDeviceData& data);                                  \
        wxDECLARE_DYNAMIC_CLASS_NO_COPY(Name);                                                             \
    }
ZENDAL_LS_EDIT_DIALOG(VornSatEditDialog);
ZENDAL_LS_EDIT_DIALOG(MerixSatEditDialog);
ZENDAL_LS_EDIT_DIALOG(VornSubEditDialog);
ZENDAL_LS_EDIT_DIALOG(MerixSubEditDialog);
#undef ZENDAL_LS_EDIT_DIALOG

// The dialog a node opens (null for a type without one, or without device data), for the main
// frame's edit-dialog registry.
DeviceEditDialog* BuildLoudspeakerEditDialog(wxWindow* parent, CDeviceNode& node);
void RegisterLoudspeakerEditDialogs();
