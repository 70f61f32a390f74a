// The modal edit dialog of a loudspeaker unit: a notebook of pages over the preset bar. It edits
// nothing itself: it builds the pages its traits and the options allow, switches the unit's
// live data as pages are shown and left, routes the node's refreshes to the page that shows the
// parameter and relays the pages' change events. One class; the four named dialogs choose the
// traits.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "app/device_window.h"
#include "app/lazy_pages.h"
#include "app/paint_fold.h"
#include "loudspeaker/core/editcore.h"

class CVornDeviceData;
class wxAuiNotebook;
class wxScrolledWindow;

class LoudspeakerEditDialog : public DeviceEditDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

    LoudspeakerEditDialog() = default;
    // `data` is the node's loudspeaker data; the dialog owns neither.
    LoudspeakerEditDialog(wxWindow* parent, CDeviceNode& node, CVornDeviceData& data,
                          const lscore::EditTraits& traits, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(930, 670),
                          long style = kStyle);

    CDeviceNode* GetDeviceNode() const override { return m_node; }
    void SetBootMode(bool boot) override;
    void ApplyColours() override;
    // Live data: folded into one refresh of the shown page per paint interval.
    void RefreshPage(const wxString& tag) override;
    // The folded refreshes still pending, done now.
    void FlushLiveRefreshes() { if (m_fold) m_fold->Flush(); }
    void RefreshPresetPanel() override;
    void OnFirmwareProgress() override;
    void OnFirmwareResult(int result) override;
    void RefreshAll() override;
    void UpdateParameter(int id, int pageHigh, int pageLow, int reg) override;
    void EndEdit() override;

    const lscore::EditTraits& Traits() const { return *m_traits; }
    wxAuiNotebook* GetNotebook() const { return m_book; }
    // The page object, in the notebook or taken out by the options; null until built: a page is
    // built when first shown or asked for.
    wxWindow* GetPage(lscore::Page page) const { return m_pages[int(page)].window; }
    // Builds the page now if the dialog has it; null when it has not.
    wxWindow* BuildPage(lscore::Page page);
    int BuiltPageCount() const { return m_book ? m_lazy->BuiltCount() : 0; }
    wxWindow* GetPresetBar() const { return m_bar.window; }
    lscore::Page ShownPage() const;
    // Shows the page as a click on its tab would; false when it is not in the notebook.
    bool SelectPage(lscore::Page page);

    // What the dialog calls on a page or the preset bar; a page class offers what it has.
    struct Hosted {
        wxWindow* window = nullptr;
        std::function<void(int, int, int, int)> update;
        std::function<void()> meters, plot, colours, presetName, firmwareProgress;
        std::function<void(int)> firmwareResult;
    };

private:
    void CreateControls();
    void UpdateTitle();
    void RefreshLivePage(const std::string& tag);
    void CloseSubWindows(bool liveDataOff);
    void Apply(const std::vector<lscore::Step>& steps);
    void OnPageEvent(wxCommandEvent& e, lscore::PageEvent event);
    void OnPageBuilt(lscore::Page page);
    void OnPageShown(lscore::Page page);
    void OnClose(wxCloseEvent& e);
    void OnInitDialog(wxInitDialogEvent& e);
    lscore::Page PageOfSlot(int slot) const;
    int SlotOf(lscore::Page page) const;

    CDeviceNode* m_node = nullptr;
    CVornDeviceData* m_data = nullptr;
    const lscore::EditTraits* m_traits = nullptr;
    std::unique_ptr<lscore::LiveData> m_live;
    wxScrolledWindow* m_scroll = nullptr;
    wxAuiNotebook* m_book = nullptr;
    std::unique_ptr<LazyPageBook> m_lazy;
    std::unique_ptr<PaintFolder> m_fold;
    bool m_opened = false;  // the pages built from here on read the device data as they are built
    Hosted m_pages[lscore::kPageKinds];
    Hosted m_bar;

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
