// What the loudspeaker scenarios share: one satellite found and named, its control frame, its
// edit dialog opened by real clicks and a tab of it clicked.
#pragma once
#include <string>
#include <vector>
#include <wx/aui/auibook.h>
#include "app/main_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/edit_dialog.h"
#include "model/devicenode.h"
#include "tests/rig/rig.h"

namespace rig {


constexpr int kUnit = 1;

inline wxWindow* ControlFrameOf(int node) {
    CDeviceNode* n = Frame() ? Frame()->Devices().FindNode(node) : nullptr;
    return n ? dynamic_cast<wxWindow*>(n->GetControlFrame()) : nullptr;
}

inline Match ControlFrame(int node) {
    return [node](wxWindow* w) { return w == ControlFrameOf(node); };
}

inline Match IsEditDialog() {
    return [](wxWindow* w) { return dynamic_cast<LoudspeakerEditDialog*>(w) != nullptr; };
}

inline LoudspeakerEditDialog* EditDialog() { return dynamic_cast<LoudspeakerEditDialog*>(Find(IsEditDialog())); }

class LoudspeakerScenario : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left"}, kUnit));
        Picture("found");
    }
    // Control frame, then its Edit button: the edit dialog runs.
    void OpenEdit() {
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(LoudspeakerCtrlPanel::ID_EDIT))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
        Picture("edit");
    }
    std::vector<wxString> Tabs() {
        return OnUi([] {
            std::vector<wxString> titles;
            wxAuiNotebook* book = EditDialog()->GetNotebook();
            for (size_t i = 0; i < book->GetPageCount(); ++i) titles.push_back(book->GetPageText(i));
            return titles;
        });
    }
    // Clicks the tab titled `title` and waits until its page is the one shown.
    void ClickTab(const wxString& title) {
        const wxPoint at = OnUi([title] {
            for (wxWindow* child : EditDialog()->GetNotebook()->GetChildren()) {
                auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
                if (!tabs) continue;
                const wxAuiNotebookPageArray& pages = tabs->GetPages();
                for (size_t i = 0; i < pages.GetCount(); ++i)
                    if (const wxAuiNotebookPage& p = pages[i]; p.caption == title && !p.rect.IsEmpty())
                        return tabs->ClientToScreen(wxPoint(p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2));
            }
            return wxDefaultPosition;
        });
        ASSERT_NE(at, wxDefaultPosition) << "no tab " << title;
        Click(at);
        ASSERT_TRUE(WaitUntil(
            [title] {
                wxAuiNotebook* book = EditDialog()->GetNotebook();
                return book->GetSelection() != wxNOT_FOUND && book->GetPageText(size_t(book->GetSelection())) == title;
            },
            10))
            << "the tab " << title << " did not take a click";
    }
};

}  // namespace rig
