// SPDX-License-Identifier: MIT
#include "app/dialog_parts.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include "app/core/placement.h"
#include "app/window_placement.h"

void CreateOwnDialog(wxDialog* dialog, wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style) {
    dialog->SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    dialog->Create(parent, id, title, pos, size, style, "dialog");
}

wxStdDialogButtonSizer* OkCancelRow(wxDialog* dialog, const wxString& ok, const wxString& cancel) {
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(dialog, wxID_OK, ok));
    buttons->AddButton(new wxButton(dialog, wxID_CANCEL, cancel));
    buttons->Realize();
    return buttons;
}

void FitAtLeast(wxDialog* dialog, const wxSize& size) {
    dialog->GetSizer()->SetSizeHints(dialog);
    // The size asked is an outer one: it is reckoned with the same frame allowance every time,
    // not with whatever frame wx has learnt so far, and held as the least, so that every
    // opening of the dialog is alike.
    const wxSize content = dialog->GetSizer()->GetMinSize();
    const wxSize client(std::max(content.x, size.x - zplace::kFrameAllowance.w),
                        std::max(content.y, size.y - zplace::kFrameAllowance.h));
    dialog->SetMinClientSize(client);
    dialog->SetClientSize(client);
    CentreOnOwner(dialog);
}

int CaptionWidth(wxWindow* dialog) {
    // The frame's own font is the window manager's; a bold one of the dialog's size stands in,
    // and the icon and three buttons take about as much again as a short title.
    constexpr int kFrameButtons = 120;
    const wxFont bold = dialog->GetFont().Bold();
    int width = 0, height = 0;
    dialog->GetTextExtent(dialog->GetLabel(), &width, &height, nullptr, nullptr, &bold);
    return width + dialog->FromDIP(kFrameButtons);
}

int PageStep(const wxKeyEvent& e) {
    if (!e.ControlDown() || e.AltDown() || e.MetaDown()) return 0;
    switch (e.GetKeyCode()) {
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN: return e.ShiftDown() ? 0 : 1;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP: return e.ShiftDown() ? 0 : -1;
        case WXK_TAB: return e.ShiftDown() ? -1 : 1;
        default: return 0;
    }
}
