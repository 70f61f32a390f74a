// SPDX-License-Identifier: MIT
#include "widgets/access.h"

#include <algorithm>
#include <cctype>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <wx/aui/auibook.h>
#include <wx/ctrlsub.h>
#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/pickerbase.h>
#include <wx/window.h>

namespace zwxaccess {

namespace {

// A described control's focus is told as it moves, and a window going leaves what a reader holds
// of it readable (one filter, not a handler on each window).
class TellFocus : public wxEventFilter {
public:
    // Runs before the handlers of whatever event is being processed, so the type is compared first
    // and the cast is made only for the few types of interest. Returning Event_Skip lets the event
    // go on to its normal handlers.
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_SET_FOCUS || type == wxEVT_KILL_FOCUS)
            if (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject())) native::AccessFocusChanged(w, type == wxEVT_SET_FOCUS);
        if (type == wxEVT_DESTROY)
            if (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject())) native::AccessWindowGoing(w);
        return Event_Skip;
    }
};

}  // namespace

// The first call also installs the program-wide focus filter, so focus changes are reported from
// the first described control on.
void Describe(wxWindow* control, native::DescribeFn describe) {
    // wx keeps only a pointer to the filter, so it must outlive this call.
    static TellFocus focus;
    // The comma expression runs AddFilter once, while the static is initialised. Adding the filter
    // on each call would report one focus change several times.
    static const bool added = (wxEvtHandler::AddFilter(&focus), true);
    (void)added;
    native::DescribeForAccess(control, std::move(describe));
}

// The callbacks keep a bare pointer to the tab row found here, so they serve only that row. If
// several rows are shown, the last one among the children is described.
void DescribeTabs(wxAuiNotebook* book) {
    wxAuiTabCtrl* tabs = nullptr;
    for (wxWindow* child : book->GetChildren())
        if (auto* row = dynamic_cast<wxAuiTabCtrl*>(child); row && row->IsShown()) tabs = row;
    if (!tabs) return;
    Describe(tabs, [] {
        native::AccessState s;
        s.role = native::AccessRole::PageTabList;
        s.name = "Pages";
        return s;
    });
    native::AccessParts parts;
    // The count is fixed here while the callbacks look at the live pages, so an index can outlast
    // its page. Each callback checks for that, and the cast to size_t makes a negative index fail
    // the same test.
    parts.count = int(tabs->GetPageCount());
    parts.describe = [tabs](int i) {
        native::AccessState s;
        s.role = native::AccessRole::PageTab;
        if (size_t(i) < tabs->GetPageCount()) {
            s.name = tabs->GetPage(size_t(i)).caption;
            s.checked = tabs->GetPage(size_t(i)).active;
        }
        return s;
    };
    parts.place = [tabs](int i) {
        if (size_t(i) >= tabs->GetPageCount()) return wxRect();
        wxRect r = tabs->GetPage(size_t(i)).rect;
        // The page's rectangle is relative to the tab row, but places are given in screen
        // coordinates.
        r.SetPosition(tabs->ClientToScreen(r.GetPosition()));
        return r;
    };
    parts.focused = [tabs](int i) {
        // Keyboard focus belongs to the row as a whole, so the active page stands for it.
        return wxWindow::FindFocus() == tabs && size_t(i) < tabs->GetPageCount() && tabs->GetPage(size_t(i)).active;
    };
    native::DescribePartsForAccess(tabs, std::move(parts));
}

namespace {

// The rows' parts of `list`, drawn in `rows`, as the list holds them now.
native::AccessParts RowParts(wxListCtrl* list, wxWindow* rows) {
    native::AccessParts parts;
    // A snapshot like the tab count. DescribeRows builds the parts anew when rows come or go, and
    // the callbacks guard against the time between.
    parts.count = list->GetItemCount();
    parts.reachable = true;
    parts.describe = [list](int i) {
        native::AccessState s;
        s.role = native::AccessRole::Row;
        if (i >= list->GetItemCount()) return s;
        for (int c = 0; c < list->GetColumnCount(); ++c) {
            const wxString cell = list->GetItemText(i, c).Strip(wxString::both);  // a name's padding unread
            // Empty cells are skipped so that no stray commas are read: "1", "" and "Hall" give
            // "1, Hall".
            if (cell.empty()) continue;
            if (!s.name.empty()) s.name << ", ";
            s.name << cell;
        }
        s.checked = list->GetItemState(i, wxLIST_STATE_SELECTED) != 0;
        return s;
    };
    parts.place = [list](int i) {
        wxRect r;
        // A row that is gone, or one the list has no rectangle for, gets an empty place.
        if (i >= list->GetItemCount() || !list->GetItemRect(i, r)) return wxRect();
        r.SetPosition(list->ClientToScreen(r.GetPosition()));
        return r;
    };
    parts.focused = [list, rows](int i) {
        // Starting at -1 searches from the first row. With no focused row the result is -1, which
        // matches no row's index.
        return wxWindow::FindFocus() == rows && list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == i;
    };
    return parts;
}

}  // namespace

void DescribeRows(wxListCtrl* list, const wxString& name) {
    // The rows are drawn in the list's largest child (the other is its header), which takes the keys.
    wxWindow* rows = nullptr;
    for (wxWindow* child : list->GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y) rows = child;
    if (!rows) return;
    Describe(rows, [name] {
        native::AccessState s;
        s.role = native::AccessRole::Rows;
        s.name = name;
        return s;
    });
    // Describes the rows already in the list; the handlers bound below deal with later changes.
    native::DescribePartsForAccess(rows, RowParts(list, rows));
    // Rows put in one by one are read again once, after the last.
    auto pending = std::make_shared<bool>(false);
    // Bind stores a copy of this handler for each event type. The shared flag lets the copies act
    // as one, so 200 insertions in a row queue a single reading.
    const auto again = [list, rows, pending](wxListEvent& e) {
        e.Skip();
        if (*pending) return;
        *pending = true;
        // CallAfter waits until the current event is done, so the count is taken after the change.
        // The flag is cleared before reading, which lets a later change queue another.
        list->CallAfter([list, rows, pending] {
            *pending = false;
            native::DescribePartsForAccess(rows, RowParts(list, rows));
        });
    };
    for (const auto& type : {wxEVT_LIST_INSERT_ITEM, wxEVT_LIST_DELETE_ITEM, wxEVT_LIST_DELETE_ALL_ITEMS}) list->Bind(type, again);
    const auto told = [rows](wxListEvent& e) {
        e.Skip();
        native::AccessPartChanged(rows, int(e.GetIndex()));
    };
    // These events leave the number of rows alone, so telling of the one row is enough.
    for (const auto& type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED, wxEVT_LIST_ITEM_FOCUSED}) list->Bind(type, told);
}

// Drops one trailing colon, so "Gain:" is read as "Gain". For a picker the name goes to its inner
// control, not to the picker itself.
void Name(wxWindow* control, const wxString& caption) {
    // A picker is read by what takes the keys in it: its field, or its button without one.
    if (auto* picker = dynamic_cast<wxPickerBase*>(control))
        control = picker->HasTextCtrl() ? static_cast<wxWindow*>(picker->GetTextCtrl()) : picker->GetPickerCtrl();
    // Read without the colon it is shown with.
    native::NameForAccess(control, caption.EndsWith(":") ? caption.Left(caption.length() - 1) : caption);
}

void NameInGroup(wxWindow* radio, const wxString& group, const wxString& words) {
    // The group's colon is removed before joining, since Name strips a colon only at the end of
    // the whole caption.
    Name(radio, native::InGroupForAccess(group.EndsWith(":") ? group.Left(group.length() - 1) : group, words));
}

void ReadWhole(wxHtmlWindow* page) {
    Describe(page, [page] {
        native::AccessState s;
        s.role = native::AccessRole::Text;
        s.text = page->ToText();
        // Leading blanks go first, or an empty first line would become the name. BeforeFirst gives
        // the whole text when it has no line break.
        s.name = wxString(s.text).Trim(false).BeforeFirst('\n').Trim();
        return s;
    });
}

void DescribeList(wxOwnerDrawnComboBox* list) {
    Describe(list, [list] {
        native::AccessState s;
        s.role = native::AccessRole::List;
        // Set before ReadEntry, which looks the entry up by this text.
        s.valueText = list->GetValue();
        ReadEntry(s, *list);
        return s;
    });
}

void ReadEntry(native::AccessState& s, const wxItemContainerImmutable& entries) {
    s.minimum = 0;
    s.maximum = std::max(0, int(entries.GetCount()) - 1);
    // The search is case-sensitive and takes the first match. A text not among the entries gives
    // -1, raised to 0 to stay in range; five entries span 0 to 4.
    s.value = std::max(0, entries.FindString(s.valueText, true));
}

void Range(wxWindow* control, double minimum, double maximum) {
    native::ShownForAccess(control, [minimum, maximum](native::AccessState& s) {
        s.minimum = minimum;
        s.maximum = maximum;
    });
}

void Value(wxWindow* control, std::function<native::AccessValue()> shown) {
    native::ShownForAccess(control, [shown = std::move(shown)](native::AccessState& s) {
        // Asked anew each time the state is read, so the function and whatever it captures must
        // stay valid as long as the control is described.
        const native::AccessValue v = shown();
        s.value = v.value;
        s.minimum = v.minimum;
        s.maximum = v.maximum;
        s.valueText = v.text;
    });
}

double ShownNumber(const wxString& shown) {
    // UTF-8: in the C locale a text with "°C" would convert to nothing.
    std::string text(shown.utf8_str());
    // A comma counts as a decimal mark, not as a thousands separator: "1,25" reads as 1.25. The
    // classic locale below then expects the point whatever locale the program runs in.
    std::replace(text.begin(), text.end(), ',', '.');
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value)) return 0;
    // A field that goes from Hz to kHz reads in Hz throughout.
    in >> std::ws;
    // The k must be followed by a letter: "1.25 kHz" gives 1250, while "1.25 k" stays 1.25. At the
    // end of the text get returns EOF and nothing is scaled.
    if (in.get() == 'k' && std::isalpha(in.peek())) value *= 1000;
    return value;
}

std::pair<double, double> ShownRange(const wxString& one, const wxString& other) {
    const double a = ShownNumber(one), b = ShownNumber(other);
    // Sorted after conversion, so "20 kHz" and "20 Hz" give 20 to 20000 in either order.
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace zwxaccess
