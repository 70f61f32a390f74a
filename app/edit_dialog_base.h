// SPDX-License-Identifier: MIT
// What every family's modal edit dialog shares: a notebook of pages built when first shown, each
// scrolling inside its tab when the screen cannot hold it, over the preset bar; the record of what the dialog may call on a page;
// the steps of a refresh or a page event carried out on those records; the close box, the guarded
// end when the device goes away, and live-data refreshes folded per paint interval. A family
// dialog gives its page table, its routing tables and its live-data rows.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "app/core/editcore.h"
#include "app/device_window.h"

class LazyPageBook;
class PaintFolder;
class wxAuiNotebook;
class wxBoxSizer;
class wxScrolledWindow;

class EditDialogBase : public DeviceEditDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

    // What the dialog calls on a page or the preset bar; a page class offers what it has
    // (app/edit_hooks.h fills the record from the class).
    struct Hosted {
        wxWindow* window = nullptr;
        std::function<void(int, int, int, int)> update;
        std::function<void()> meters, plot, names, pageTitle, refreshAll, clock, colours, presetName,
            firmwareProgress;
        std::function<void(int)> firmwareResult;
    };

    ~EditDialogBase() override;

    CDeviceNode* GetDeviceNode() const override { return m_node; }
    // The title, then every page as a refresh of everything asks.
    void RefreshAll() override;
    // Firmware transfer news, for the page that shows the transfer.
    void OnFirmwareProgress() override;
    void OnFirmwareResult(int result) override;
    void RefreshPresetPanel() override;
    // Pages dark and taking no input while the unit misses its heartbeats; the bar says so.
    void ShowAnswering(bool answering) override;
    void EndEdit() override;
    // The folded refreshes still pending, done now.
    void FlushLiveRefreshes();

    wxAuiNotebook* GetNotebook() const { return m_book; }
    int BuiltPageCount() const;
    wxWindow* GetPresetBar() const { return m_bar.window; }

protected:
    EditDialogBase();
    explicit EditDialogBase(CDeviceNode& node);

    // The wx dialog, blocking the events of its children from the main frame.
    bool CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style);
    // The area with its notebook (900 × 580, tabs on top); the slots' page events go to the
    // hooks below once `Listen` runs.
    void BuildArea(wxWindowID areaId, wxWindowID bookId);
    LazyPageBook& Pages() const { return *m_lazy; }
    // The preset bar under the notebook.
    void FinishArea(Hosted bar);
    // The notebook at least `width` wide (its tabs).
    void HoldWidth(int width);
    // The notebook at least as large as `room` (what pages not built yet are known to need).
    void HoldRoom(const wxSize& room);
    // The pages that decide the dialog's size (`slots`, in the notebook): built now, unless a
    // dialog whose sizing pages lay out alike (`key`) measured them earlier in the process; then
    // the room they took is held and they are built on their first visit. A page that turns out
    // to need more than the room held has the next dialog of its key measure again.
    void SizeByPages(std::vector<int> slots, std::string key);
    // The dialog takes its final size, from the pages built so far and the room held, and the
    // tabs' changes reach the hooks: the pages that decide the size are built (or held) before.
    void Listen();
    // A page that needs another size than it had: laid out again in its tab, scrolled there when
    // the tab cannot hold it; the dialog keeps its size.
    void FollowGrownPage(int slot);
    // Every holder but `keep` disabled (so that a page built later comes disabled too), and the bar.
    void DisableForBootMode(int keepSlot);
    void ApplyDialogColours();
    void UpdateTitle();
    // Live data: folded into one `RefreshLive` per paint interval.
    void PostLive(const std::string& tag);
    void DropLive();

    // Carries out one step on a page's record (null: the page is absent, the step is skipped).
    void Perform(editcore::Act act, Hosted* page, const int args[4], const wxString& tag);
    // A close request (not forced) to each window, and an init-dialog event.
    static void RequestClose(std::initializer_list<wxWindow*> windows);
    static void SendInit(std::initializer_list<wxWindow*> windows);
    // The modal run ends with OK.
    void EndRun();

    // The page record that shows a firmware transfer (the Setup page's); null: none.
    virtual Hosted* FirmwarePage() { return nullptr; }
    virtual void OnSlotBuilt(int /*slot*/) {}
    virtual void OnSlotShown(int /*slot*/) {}
    virtual void OnSlotLeaving(int /*slot*/) {}
    virtual void RefreshLive(const std::string& /*tag*/) {}
    // The close requests of the pages and the bar; with `liveDataOff` every stream off first.
    virtual void CloseSubWindows(bool /*liveDataOff*/) {}

    CDeviceNode* m_node = nullptr;
    wxWindow* m_area = nullptr;   // the notebook and the preset bar
    wxAuiNotebook* m_book = nullptr;
    Hosted m_bar;
    bool m_opened = false;  // the pages built from here on read the device data as they are built

private:
    void OnClose(wxCloseEvent& e);

    // A sizing page built after the dialog took a known room: the room forgotten if it is short.
    void CheckKnownRoom(int slot);
    // The focused control scrolled into view in each scrolled window that holds it, once the
    // events in hand are handled.
    void AskReveal();
    void RevealFocus();
    static void ScrollIntoView(wxScrolledWindow* scrolled, wxWindow* w);

    wxBoxSizer* m_inner = nullptr;
    bool m_revealPending = false;
    int m_leastWidth = 0;
    wxSize m_heldRoom;
    std::vector<int> m_sizingSlots;
    std::string m_sizingKey;
    wxSize m_knownRoom;  // empty: the sizing pages were built as the dialog opened
    std::unique_ptr<LazyPageBook> m_lazy;
    std::unique_ptr<PaintFolder> m_fold;

    wxDECLARE_ABSTRACT_CLASS(EditDialogBase);
};
