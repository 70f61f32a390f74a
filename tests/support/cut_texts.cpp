// SPDX-License-Identifier: MIT
#include "tests/support/cut_texts.h"

#include <algorithm>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <gtk/gtk.h>
#include "widgets/zwxlist.h"
#include "widgets/zwxvaluefield.h"

namespace {

// A pixel of rounding between GTK's measure and its drawing.
constexpr int kSlack = 1;

// The width GTK draws a field's text in (its entry's text area, inside padding and frame):
// wx's own size-from-text guess counts a right-aligned text's offset as margin. -1 when
// GTK cannot tell.
int TextAreaWidth(wxWindow* w, bool combo) {
    GtkWidget* entry = w->GetHandle();
    if (combo && entry && GTK_IS_BIN(entry)) entry = gtk_bin_get_child(GTK_BIN(entry));
    if (!entry || !GTK_IS_ENTRY(entry)) return -1;
    GdkRectangle a{0, 0, -1, 0};
    gtk_entry_get_text_area(GTK_ENTRY(entry), &a);
    return a.width;
}

std::string Name(wxWindow* w) {
    wxWindow* top = wxGetTopLevelParent(w);
    return std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " in \"" +
           std::string((top ? top->GetLabel() : wxString()).utf8_str()) + "\"";
}

int WidestLine(wxWindow* w, const wxString& text) {
    int widest = 0;
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) widest = std::max(widest, w->GetTextExtent(lines.GetNextToken()).x);
    return widest;
}

// The part of `w` its parents show, in screen co-ordinates; the whole of it inside a scrolled
// area (scrolled out of view is not cut).
wxRect Shown(wxWindow* w) {
    wxRect r = w->GetScreenRect();
    for (wxWindow* p = w->GetParent(); p; p = p->GetParent()) {
        if (dynamic_cast<wxScrollHelperBase*>(p)) return w->GetScreenRect();
        r.Intersect(wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()));
        if (p->IsTopLevel()) break;
    }
    return r;
}

// Whether GTK has put the window on the screen: a frame being built (a print preview's) is
// shown to wx before it is; a window GTK has not realized yet has no place to measure.
bool Placed(wxWindow* w) {
    if (!w->GetHandle()) return false;
    if (!gtk_widget_get_realized(w->GetHandle())) return false;
    return !w->IsTopLevel() || gtk_widget_get_mapped(w->GetHandle());
}

void Look(wxWindow* w, std::vector<std::string>& cut) {
    if (!w->IsShownOnScreen() || !Placed(w)) return;
    const int shown = Shown(w).width;
    if (auto* s = dynamic_cast<wxStaticText*>(w)) {
        const bool ellipsized = s->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END);
        const wxString text = s->GetLabelText();
        const int need = WidestLine(s, text);
        if (!text.empty() && !ellipsized && need > std::min(shown, s->GetClientSize().x) + kSlack)
            cut.push_back(Name(w) + ": \"" + std::string(text.utf8_str()) + "\" needs " + std::to_string(need) +
                          " px, shows " + std::to_string(std::min(shown, s->GetClientSize().x)));
    } else if (dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxComboBox*>(w)) {
        auto* t = dynamic_cast<wxTextCtrl*>(w);
        if (t && t->IsMultiLine()) return;
        const wxString text = t ? t->GetValue() : static_cast<wxComboBox*>(w)->GetValue();
        // A file's path may be longer than any field: it scrolls to show its end, the name.
        if (text.Find('/') != wxNOT_FOUND) return;
        const int need = w->GetTextExtent(text).x;
        const int room = TextAreaWidth(w, !t);
        // A field its parent cuts shows less of its text area.
        const int hidden = w->GetSize().x - std::min(shown, w->GetSize().x);
        if (!text.empty() && room >= 0 && need > room - hidden + kSlack)
            cut.push_back(Name(w) + ": field \"" + std::string(text.utf8_str()) + "\" needs " + std::to_string(need) +
                          " px, shows " + std::to_string(room - hidden));
    } else if (auto* l = dynamic_cast<zwxList*>(w)) {
        // A list that draws itself shows its entry in the room its face leaves beside the arrow.
        const wxString text = l->GetValue();
        const int need = w->GetTextExtent(text).x;
        const int room = l->ShownTextRect(wxRect(l->GetClientSize())).width;
        const int hidden = w->GetSize().x - std::min(shown, w->GetSize().x);
        if (!text.empty() && need > room - hidden + kSlack)
            cut.push_back(Name(w) + ": list \"" + std::string(text.utf8_str()) + "\" needs " + std::to_string(need) +
                          " px, shows " + std::to_string(room - hidden));
    } else if (auto* f = dynamic_cast<zwxValueField*>(w)) {
        // A field that draws itself cuts its text as a native one would.
        const wxString text = f->GetValue();
        const int need = w->GetTextExtent(text).x;
        const int hidden = w->GetSize().x - std::min(shown, w->GetSize().x);
        if (!f->Editor() && !text.empty() && need > f->TextRoom() - hidden + kSlack)
            cut.push_back(Name(w) + ": field \"" + std::string(text.utf8_str()) + "\" needs " + std::to_string(need) +
                          " px, shows " + std::to_string(f->TextRoom() - hidden));
    } else if (auto* tree = dynamic_cast<wxTreeCtrl*>(w)) {
        const int width = tree->GetClientSize().x;
        for (wxTreeItemId i = tree->GetFirstVisibleItem(); i.IsOk(); i = tree->GetNextVisible(i)) {
            wxRect r;
            if (tree->GetBoundingRect(i, r, true) && r.GetRight() >= width + kSlack)
                cut.push_back(Name(w) + ": item \"" + std::string(tree->GetItemText(i).utf8_str()) + "\" ends at " +
                              std::to_string(r.GetRight()) + " of " + std::to_string(width) + " px");
        }
    }
    for (wxWindow* child : w->GetChildren()) Look(child, cut);
}

}  // namespace

std::vector<std::string> CutTextsIn(wxWindow* top) {
    // A window on its way to or from the screen makes wx log that it has no place yet;
    // the look is not the program's complaint.
    wxLogNull quiet;
    std::vector<std::string> cut;
    Look(top, cut);
    return cut;
}

std::vector<std::string> Unfit(wxWindow* top) {
    std::vector<std::string> wrong = CutTextsIn(top);
    if (!top->IsShownOnScreen()) return {"the window is not shown"};
    const int at = wxDisplay::GetFromWindow(top);
    const wxRect screen = wxDisplay(at == wxNOT_FOUND ? 0u : unsigned(at)).GetGeometry();
    const wxRect r = top->GetScreenRect();
    if (!screen.Contains(r))
        wrong.push_back("the window [" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
                        "x" + std::to_string(r.height) + "] leaves the screen of " + std::to_string(screen.width) + "x" +
                        std::to_string(screen.height));
    return wrong;
}
