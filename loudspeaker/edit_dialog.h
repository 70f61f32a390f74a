// The modal edit dialog of a loudspeaker unit: a notebook of pages over the preset bar. It edits
// nothing itself: it builds the pages its traits and the options allow, switches the unit's
// live data as pages are shown and left, routes the node's refreshes to the page that shows the
// parameter and relays the pages' change events. One class; the four named dialogs choose the
// traits.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "app/edit_dialog_base.h"
#include "loudspeaker/core/editcore.h"

class CVornDeviceData;

class LoudspeakerEditDialog : public EditDialogBase {
public:
    LoudspeakerEditDialog() = default;
    // `data` is the node's loudspeaker data; the dialog owns neither.
    LoudspeakerEditDialog(wxWindow* parent, CDeviceNode& node, CVornDeviceData& data,
                          const lscore::EditTraits& traits, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(930, 670),
                          long style = kStyle);

    void SetBootMode(bool boot) override;
    void ApplyColours() override;
    // Live data: folded into one refresh of the shown page per paint interval.
    void RefreshPage(const wxString& tag) override;
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;

    const lscore::EditTraits& Traits() const { return *m_traits; }
    // The page object, in the notebook or taken out by the options; null until built: a page is
    // built when first shown or asked for.
    wxWindow* GetPage(lscore::Page page) const { return m_pages[int(page)].window; }
    // Builds the page now if the dialog has it; null when it has not.
    wxWindow* BuildPage(lscore::Page page);
    lscore::Page ShownPage() const;
    // Shows the page as a click on its tab would; false when it is not in the notebook.
    bool SelectPage(lscore::Page page);

private:
    void CreateControls();
    void RefreshLive(const std::string& tag) override;
    Hosted* FirmwarePage() override;
    void CloseSubWindows(bool liveDataOff) override;
    void OnSlotBuilt(int slot) override;
    void OnSlotShown(int slot) override;
    void OnSlotLeaving(int slot) override;
    void Apply(const std::vector<lscore::Step>& steps);
    void OnPageEvent(wxCommandEvent& e, lscore::PageEvent event);
    void OnInitDialog(wxInitDialogEvent& e);
    lscore::Page PageOfSlot(int slot) const;
    int SlotOf(lscore::Page page) const;

    CVornDeviceData* m_data = nullptr;
    const lscore::EditTraits* m_traits = nullptr;
    std::unique_ptr<lscore::LiveData> m_live;
    Hosted m_pages[lscore::kPageKinds];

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
