#include "widgets/zwxlist.h"
#include "widgets/toolkit.h"

namespace {

#ifdef __WXGTK3__
struct Toolkit {
    using EventFn = int (*)(void*, const int*, void*);
    using ForallFn = void (*)(void*, void (*)(void*, void*), void*);
    using ConnectFn = unsigned long (*)(void*, const char*, EventFn, void*, void*, int);
    using DisconnectFn = unsigned (*)(void*, int, unsigned, unsigned, void*, void*, void*);
    using TypeFn = unsigned long (*)();
    using IsAFn = int (*)(void*, unsigned long);
    ForallFn forall = ToolkitCall<ForallFn>("gtk_container_forall");
    ConnectFn connect = ToolkitCall<ConnectFn>("g_signal_connect_data");
    DisconnectFn disconnect = ToolkitCall<DisconnectFn>("g_signal_handlers_disconnect_matched");
    TypeFn containerType = ToolkitCall<TypeFn>("gtk_container_get_type");
    IsAFn isA = ToolkitCall<IsAFn>("g_type_check_instance_is_a");
    bool Usable() const { return forall && connect && disconnect && containerType && isA; }
};

const Toolkit& Gtk() {
    static const Toolkit toolkit;
    return toolkit;
}

// What the user does first when reaching a list: the pointer comes over it, a press, a key, the
// focus, the wheel. Whatever the toolkit does with the event then sees every entry.
bool Reaches(int type) {
    enum { kMotion = 3, kPress = 4, kKey = 8, kEnter = 10, kFocus = 12, kScroll = 31, kTouch = 37 };
    return type == kMotion || type == kPress || type == kKey || type == kEnter || type == kFocus ||
           type == kScroll || type == kTouch;
}

int OnEvent(void* widget, const int* event, void* list) {
    if (!event || !Reaches(*event)) return 0;
    auto* deferred = static_cast<DeferredList*>(list);
    if (deferred->Filled()) return 0;
    deferred->FillNow();
    // Filled as its button takes the focus (Tab), the list leaves its window without one: the
    // focus is given back to the button, or Tab would end there.
    using WidgetFn = void* (*)(void*);
    using GrabFn = void (*)(void*);
    static const auto toplevel = ToolkitCall<WidgetFn>("gtk_widget_get_toplevel");
    static const auto focusOf = ToolkitCall<WidgetFn>("gtk_window_get_focus");
    static const auto grab = ToolkitCall<GrabFn>("gtk_widget_grab_focus");
    enum { kFocus = 12 };
    struct FocusEvent {
        int type;
        void* window;
        signed char sendEvent;
        short in;
    };
    if (*event == kFocus && reinterpret_cast<const FocusEvent*>(event)->in && toplevel && focusOf && grab)
        if (void* top = toplevel(widget); top && !focusOf(top)) grab(widget);
    return 0;  // the toolkit goes on handling the event
}

struct Walk {
    DeferredList* list;
    bool on;
};

void Hook(void* widget, void* data) {
    const Walk& walk = *static_cast<Walk*>(data);
    const Toolkit& gtk = Gtk();
    constexpr int kMatchData = 1 << 4;  // G_SIGNAL_MATCH_DATA
    if (walk.on)
        gtk.connect(widget, "event", OnEvent, walk.list, nullptr, 0);
    else
        gtk.disconnect(widget, kMatchData, 0, 0, nullptr, nullptr, walk.list);
    // Internal children too: the events reach the list's own button and entry.
    if (gtk.isA(widget, gtk.containerType())) gtk.forall(widget, Hook, data);
}
#endif

}  // namespace

void FillList(wxWindow* list) {
    if (auto* deferred = dynamic_cast<DeferredList*>(list)) deferred->FillNow();
}

template <class Base>
DeferredItems<Base>::~DeferredItems() {
    // The toolkit's list outlives this part of the object by the base destructors.
    if (!m_filled) Watch(false);
}

template <class Base>
void DeferredItems<Base>::Watch(bool on) {
#ifdef __WXGTK3__
    if (!this->m_widget || !Gtk().Usable()) return;
    Walk walk{this, on};
    Hook(this->m_widget, &walk);
#else
    (void)on;
#endif
}

template <class Base>
void DeferredItems<Base>::SetDeferred(bool deferred) {
    m_filled = !deferred;
}

template <class Base>
void DeferredItems<Base>::Defer() {
    if (m_filled) return;
#ifdef __WXGTK3__
    if (Gtk().Usable()) {
        Watch(true);
        return;
    }
#endif
    FillNow();  // nothing would tell when the user reaches it
}

template <class Base>
void DeferredItems<Base>::FillNow() {
    if (m_filled) return;
    Sync();
    Watch(false);
    m_filled = true;
    Base::DoClear();
    if (!m_items.empty()) {
        wxArrayString items;
        items.reserve(m_items.size());
        for (const wxString& item : m_items) items.push_back(item);
        Base::DoInsertItems(items, 0, nullptr, wxClientData_None);
        for (size_t n = 0; n < m_data.size(); ++n)
            if (m_data[n]) Base::DoSetItemClientData(unsigned(n), m_data[n]);
    }
    if (m_selection != wxNOT_FOUND) Base::SetSelection(m_selection);
    m_items.clear();
    m_data.clear();
}

template <class Base>
int DeferredItems<Base>::Shown() const {
    // The toolkit may drop its selection itself: a combo box's text set by the program does.
    return Base::GetSelection() == wxNOT_FOUND ? wxNOT_FOUND : m_selection;
}

template <class Base>
void DeferredItems<Base>::Sync() {
    m_selection = Shown();
}

template <class Base>
void DeferredItems<Base>::ShowSelected() {
    // The toolkit holds just the shown entry, selected; its events are off meanwhile.
    Base::DoClear();
    if (m_selection == wxNOT_FOUND) {
        Base::SetSelection(wxNOT_FOUND);
        return;
    }
    Base::DoInsertItems(wxArrayStringsAdapter(m_items[size_t(m_selection)]), 0, nullptr, wxClientData_None);
    Base::SetSelection(0);
}

template <class Base>
unsigned int DeferredItems<Base>::GetCount() const {
    return m_filled ? Base::GetCount() : unsigned(m_items.size());
}

template <class Base>
wxString DeferredItems<Base>::GetString(unsigned int n) const {
    if (m_filled) return Base::GetString(n);
    wxCHECK_MSG(n < m_items.size(), wxString(), "invalid index in GetString");
    return m_items[n];
}

template <class Base>
void DeferredItems<Base>::SetString(unsigned int n, const wxString& text) {
    if (m_filled) return Base::SetString(n, text);
    Sync();
    wxCHECK_RET(n < m_items.size(), "invalid index in SetString");
    m_items[n] = text;
    if (int(n) == m_selection) ShowSelected();
    this->InvalidateBestSize();
}

template <class Base>
int DeferredItems<Base>::FindString(const wxString& text, bool caseSensitive) const {
    if (m_filled) return Base::FindString(text, caseSensitive);
    for (size_t n = 0; n < m_items.size(); ++n)
        if (m_items[n].IsSameAs(text, caseSensitive)) return int(n);
    return wxNOT_FOUND;
}

template <class Base>
int DeferredItems<Base>::GetSelection() const {
    return m_filled ? Base::GetSelection() : Shown();
}

template <class Base>
void DeferredItems<Base>::SetSelection(int n) {
    if (m_filled) return Base::SetSelection(n);
    Sync();
    wxCHECK_RET(n == wxNOT_FOUND || (n >= 0 && size_t(n) < m_items.size()), "invalid index in SetSelection");
    if (n == m_selection) return;
    m_selection = n;
    ShowSelected();
}

template <class Base>
int DeferredItems<Base>::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                                       wxClientDataType type) {
    if (m_filled) return Base::DoInsertItems(items, pos, clientData, type);
    Sync();
    wxCHECK_MSG(pos <= m_items.size(), wxNOT_FOUND, "invalid index in Insert");
    const unsigned int count = unsigned(items.GetCount());
    for (unsigned int i = 0; i < count; ++i) {
        m_items.insert(m_items.begin() + pos + i, items[i]);
        m_data.insert(m_data.begin() + pos + i, nullptr);
        this->AssignNewItemClientData(pos + i, clientData, i, type);
    }
    // The shown entry stays the one shown, as the toolkit's own selection follows its row.
    if (m_selection != wxNOT_FOUND && unsigned(m_selection) >= pos) m_selection += int(count);
    this->InvalidateBestSize();
    return count ? int(pos + count - 1) : wxNOT_FOUND;
}

template <class Base>
void DeferredItems<Base>::DoSetItemClientData(unsigned int n, void* clientData) {
    if (m_filled) return Base::DoSetItemClientData(n, clientData);
    m_data[n] = clientData;
}

template <class Base>
void* DeferredItems<Base>::DoGetItemClientData(unsigned int n) const {
    return m_filled ? Base::DoGetItemClientData(n) : m_data[n];
}

template <class Base>
void DeferredItems<Base>::DoClear() {
    if (m_filled) return Base::DoClear();
    m_items.clear();
    m_data.clear();
    m_selection = wxNOT_FOUND;
    Base::DoClear();
    this->InvalidateBestSize();
}

template <class Base>
void DeferredItems<Base>::DoDeleteOneItem(unsigned int n) {
    if (m_filled) return Base::DoDeleteOneItem(n);
    Sync();
    wxCHECK_RET(n < m_items.size(), "invalid index in Delete");
    m_items.erase(m_items.begin() + n);
    m_data.erase(m_data.begin() + n);
    if (int(n) == m_selection) {
        m_selection = wxNOT_FOUND;
        ShowSelected();
    } else if (int(n) < m_selection) {
        --m_selection;
    }
    this->InvalidateBestSize();
}

template class DeferredItems<wxChoice>;
template class DeferredItems<wxComboBox>;

bool zwxChoice::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       const wxArrayString& items, long style) {
    SetDeferred(!(style & wxCB_SORT));
    if (!wxChoice::Create(parent, id, pos, size, items, style)) return false;
    Defer();
    return true;
}

bool zwxComboBox::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, const wxArrayString& items, long style,
                         const wxValidator& validator, const wxString& name) {
    // An editable list's text is the user's, not one of its entries.
    SetDeferred((style & wxCB_READONLY) && !(style & wxCB_SORT));
    if (!wxComboBox::Create(parent, id, value, pos, size, items, style, validator, name)) return false;
    Defer();
    return true;
}

void zwxComboBox::Popup() {
    FillNow();
    wxComboBox::Popup();
}
