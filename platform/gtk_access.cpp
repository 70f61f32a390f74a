// SPDX-License-Identifier: MIT
// What assistive technology reads of the controls the program draws, and the names of native
// controls, all per widget: no class of GTK or wx is changed.
//
// Why ATK itself: wx 3.2 on GTK is built without wxUSE_ACCESSIBILITY, so there is no
// wxAccessible to derive from. A native control already has GTK's own object (only its name is
// set here); a drawn control's widget is a plain container, whose object reads as an empty panel.
//
// A drawn control's object, from start to end:
// - made: DescribeForAccess keeps a Description on the control's widget and adds to it one
//   never-shown child widget of a class of ours (the proxy), whose accessible object, of our
//   type, reads the control's name, role, value, text and states from the Description and stands
//   where the control does. The container's own object is marked redundant, so a screen reader
//   passes over it to ours. The parts a control draws several of (a tab row's tabs, a table's
//   drawn rows) are objects of ours below the proxy's, made when first asked for.
// - told: AccessChanged and AccessPartChanged tell what listens that an object reads otherwise
//   (value, name, checked or selected state, the focused part), once something has asked for
//   the object: before that, nothing listens to it. A focus change is told always (the object
//   is made for it), so a reader follows the keyboard into a control it never asked about.
// - dropped: GTK drops the proxy and its object with the control's widget, and the Description
//   with it. A part that assistive technology still holds outlives its control as a defunct
//   object.
//
// Objects cost heap, and only a reader uses them: while GTK's bridge to the accessibility bus is
// not up, nothing is made until the program asks for a window's object (AccessibleOf).
#include "platform/native.h"

#ifdef __WXGTK3__
#include <atk-bridge.h>
#include <cstdlib>
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <wx/radiobox.h>
#include <wx/window.h>

namespace native {

namespace {

constexpr char kDescriptionKey[] = "zendal-access";  // on a drawn control's widget: its Description
constexpr char kCaptionKey[] = "zendal-caption";     // on a native control's widget: its name
constexpr char kRoleKey[] = "zendal-role";           // on a window's widget: the role it reads in, plus 1
constexpr char kKeptKey[] = "zendal-kept";           // on a label: watched as it goes; on its object: the label

// A reader outside the process can ask for objects at any time: GTK's bridge is up.
bool BridgeUp() {
    // GTK starts its bridge unless NO_AT_BRIDGE says not to; asking must not start it then.
    static const bool up = !getenv("NO_AT_BRIDGE") && atk_bridge_adaptor_init(nullptr, nullptr) == 0;  // 0 at once when up
    return up;
}

// What a drawn control's proxy reads. Lives as long as the control's widget.
struct Description {
    GtkWidget* control = nullptr;          // the proxy's parent
    GtkWidget* handle = nullptr;           // the window's outer widget (a scrolled window around `control`)
    GtkWidget* proxy = nullptr;            // held: still there to ask once taken from its control
    AtkObject* proxyObject = nullptr;      // the proxy's object, once something asked for it
    DescribeFn describe;
    wxString caption;                         // given where the control is made; before what `describe` names
    std::function<void(AccessState&)> shown;  // its value or range as it shows them, given where it is made
    AccessParts parts;                        // the controls it draws several of
    std::vector<AtkObject*> partObjects;      // children of the proxy's object, made when first asked for
    ~Description();
};

Description* DescriptionOf(GtkWidget* control) {
    return control ? static_cast<Description*>(g_object_get_data(G_OBJECT(control), kDescriptionKey)) : nullptr;
}

// The widget a wx window draws into (a window with scroll bars puts it inside its handle).
GtkWidget* ControlWidget(wxWindow* window) {
    if (!window) return nullptr;
    return window->m_wxwindow ? window->m_wxwindow : window->GetHandle();
}

// GTK's own object for a widget (made by GTK when first asked for).
AtkObject* GtkObjectOf(GtkWidget* widget) { return gtk_widget_get_accessible(widget); }

AccessState StateOf(const Description* d) {
    AccessState s = d->describe ? d->describe() : AccessState{};
    if (!d->caption.empty()) s.name = d->caption;
    if (d->shown) d->shown(s);
    return s;
}

// ATK hands a text out without a copy: it is kept on the object (under `key`) until asked for again.
const gchar* KeepOnObject(AtkObject* object, const char* key, const wxString& text) {
    g_object_set_data_full(G_OBJECT(object), key, g_strdup(text.utf8_str()), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), key));
}

AtkRole AtkRoleOf(AccessRole role) {
    static const AtkRole roles[] = {
        ATK_ROLE_RADIO_BUTTON,  ATK_ROLE_SPIN_BUTTON, ATK_ROLE_ENTRY,     ATK_ROLE_PUSH_BUTTON,    ATK_ROLE_TOGGLE_BUTTON,
        ATK_ROLE_SLIDER,        ATK_ROLE_DIAL,        ATK_ROLE_COMBO_BOX, ATK_ROLE_PANEL,          ATK_ROLE_CHART,
        ATK_ROLE_PAGE_TAB_LIST, ATK_ROLE_PAGE_TAB,    ATK_ROLE_STATUSBAR, ATK_ROLE_LABEL,          ATK_ROLE_TOOL_BAR,
        ATK_ROLE_TREE,          ATK_ROLE_TREE_ITEM,   ATK_ROLE_IMAGE,     ATK_ROLE_INTERNAL_FRAME, ATK_ROLE_CHECK_BOX,
        ATK_ROLE_LIST,          ATK_ROLE_LIST_ITEM,   ATK_ROLE_TEXT,      ATK_ROLE_ALERT,
        ATK_ROLE_DIALOG};
    static_assert(sizeof roles / sizeof *roles == size_t(AccessRole::Dialog) + 1, "a role for each");
    return roles[int(role)];
}

bool Valued(AccessRole role) {
    return role == AccessRole::Slider || role == AccessRole::Dial || role == AccessRole::SpinButton ||
           role == AccessRole::Field || role == AccessRole::List;
}

GType Register(GType parent, const char* name, guint16 classSize, GClassInitFunc init, guint16 instanceSize,
               GInterfaceInitFunc iface = nullptr, GType ifaceType = 0) {
    GTypeInfo info{};
    info.class_size = classSize;
    info.class_init = init;
    info.instance_size = instanceSize;
    const GType type = g_type_register_static(parent, name, &info, GTypeFlags(0));
    const GInterfaceInfo implements{iface, nullptr, nullptr};
    if (iface) g_type_add_interface_static(type, ifaceType, &implements);
    return type;
}

// ---- the objects: one stands for the drawn control, one for each of its parts
struct PartAccessible {
    AtkObject parent;
    GtkWidget* control;  // not held: null once the control is gone
    int part;
};

PartAccessible* AsPart(gpointer object) { return reinterpret_cast<PartAccessible*>(object); }

// A part that assistive technology still holds outlives its window, or its parts described
// again, as a defunct object.
void DropParts(Description* d) {
    for (AtkObject* o : d->partObjects) {
        AsPart(o)->control = nullptr;
        g_object_unref(o);
    }
    d->partObjects.clear();
}

Description::~Description() {
    DropParts(this);
    if (proxy) g_object_unref(proxy);
}

// What one of our objects reads: its control's own (part -1) or a part's; no `description`: defunct.
struct Reading {
    Description* description;
    int part;
};

Reading ReadingOf(AtkObject* object) {
    if (!GTK_IS_ACCESSIBLE(object)) return {DescriptionOf(AsPart(object)->control), AsPart(object)->part};
    // Null once the proxy is taken from its control.
    GtkWidget* proxy = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    return {proxy ? DescriptionOf(gtk_widget_get_parent(proxy)) : nullptr, -1};
}

AccessState StateOf(const Reading& r) {
    if (!r.description) return {};
    return r.part < 0 ? StateOf(r.description) : r.description->parts.describe(r.part);
}

// The control's states as GTK reads them off its widget, then the object's own.
AtkStateSet* StatesOf(AtkObject* object) {
    const Reading r = ReadingOf(object);
    if (!r.description) {
        AtkStateSet* set = atk_state_set_new();
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const AccessState s = StateOf(r);
    AtkStateSet* set = atk_object_ref_state_set(GtkObjectOf(r.description->control));
    const bool selects = s.role == AccessRole::PageTab || s.role == AccessRole::TreeItem || s.role == AccessRole::Row;
    if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    if (s.checked) atk_state_set_add_state(set, selects ? ATK_STATE_SELECTED : ATK_STATE_CHECKED);
    if (selects) atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
    if (s.role == AccessRole::Field || s.role == AccessRole::SpinButton) {
        atk_state_set_add_state(set, s.readOnly ? ATK_STATE_READ_ONLY : ATK_STATE_EDITABLE);
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    }
    if (s.role == AccessRole::Text) {
        atk_state_set_add_state(set, ATK_STATE_MULTI_LINE);
        atk_state_set_add_state(set, ATK_STATE_READ_ONLY);
    }
    if (r.part < 0) return set;
    // A part takes the keyboard as its control does (a caption never), by a focus of its own.
    const AccessParts& parts = r.description->parts;
    if (s.role == AccessRole::Label) atk_state_set_remove_state(set, ATK_STATE_FOCUSABLE);
    else if (parts.reachable && atk_state_set_contains_state(set, ATK_STATE_SENSITIVE))
        atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    if (!parts.focused || !parts.focused(r.part)) atk_state_set_remove_state(set, ATK_STATE_FOCUSED);
    return set;
}

// Where the control stands, or a part's place, in the coordinates asked for.
void Extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    const Reading r = ReadingOf(ATK_OBJECT(component));
    wxRect place;
    if (r.description) {
        AtkComponent* own = ATK_COMPONENT(GtkObjectOf(r.description->control));
        atk_component_get_extents(own, &place.x, &place.y, &place.width, &place.height, type);
        if (r.part >= 0) {
            // A part's place is on the screen: it moves by what lies between the screen's origin
            // and the one asked for.
            wxPoint screen = place.GetPosition();
            if (type != ATK_XY_SCREEN) atk_component_get_extents(own, &screen.x, &screen.y, nullptr, nullptr, ATK_XY_SCREEN);
            const wxPoint origin = place.GetPosition();
            place = r.description->parts.place(r.part);
            place.Offset(origin - screen);
        }
    }
    if (x) *x = place.x;
    if (y) *y = place.y;
    if (width) *width = place.width;
    if (height) *height = place.height;
}

// What both kinds of object read alike.
void InitReading(AtkObjectClass* atk) {
    atk->get_name = [](AtkObject* o) { return KeepOnObject(o, "zendal-name", StateOf(ReadingOf(o)).name); };
    atk->get_role = [](AtkObject* o) {
        const Reading r = ReadingOf(o);
        return r.description ? AtkRoleOf(StateOf(r).role) : ATK_ROLE_UNKNOWN;
    };
    atk->ref_state_set = StatesOf;
}

void InitComponent(gpointer iface, gpointer) { static_cast<AtkComponentIface*>(iface)->get_extents = Extents; }

// An object whose control holds a value (a drawn row's field, a fader, a list's chosen entry)
// reads it and its range.
void InitValue(gpointer iface, gpointer) {
    auto* value = static_cast<AtkValueIface*>(iface);
    value->get_value_and_text = [](AtkValue* v, gdouble* current, gchar** text) {
        const AccessState s = StateOf(ReadingOf(ATK_OBJECT(v)));
        if (current) *current = s.value;
        if (text) *text = g_strdup(s.valueText.utf8_str());
    };
    value->get_range = [](AtkValue* v) {
        const AccessState s = StateOf(ReadingOf(ATK_OBJECT(v)));
        return atk_range_new(s.minimum, s.maximum, nullptr);
    };
}

// ---- a Text's words, as a reader walks them
wxString TextOf(AtkText* t) { return StateOf(ReadingOf(ATK_OBJECT(t))).text; }

// The stretch of `text` of `granularity` that holds `offset`: a character, a word with the
// spaces after it, or a line (a sentence and a paragraph read as their line).
void StretchAt(const wxString& text, int offset, AtkTextGranularity granularity, int& start, int& end) {
    const int n = int(text.length());
    offset = std::max(0, std::min(offset, n));
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        start = offset;
        end = std::min(n, offset + 1);
        return;
    }
    const auto breaks = [&](int i) {
        const wxUniChar c = text[size_t(i)];
        return granularity == ATK_TEXT_GRANULARITY_WORD ? c == ' ' || c == '\n' || c == '\t' : c == '\n';
    };
    start = offset;
    while (start > 0 && !breaks(start - 1)) --start;
    end = offset;
    while (end < n && !breaks(end)) ++end;
    if (granularity == ATK_TEXT_GRANULARITY_WORD)
        while (end < n && breaks(end)) ++end;
    else if (end < n)
        ++end;  // the line's own break
}

void InitText(gpointer iface, gpointer) {
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = [](AtkText* t, gint start, gint end) {
        const wxString all = TextOf(t);
        const size_t from = size_t(std::max(0, std::min(start, int(all.length()))));
        const size_t to = end < 0 ? all.length() : size_t(std::max(int(from), std::min(end, int(all.length()))));
        return g_strdup(all.substr(from, to - from).utf8_str());
    };
    text->get_character_count = [](AtkText* t) { return gint(TextOf(t).length()); };
    text->get_caret_offset = [](AtkText*) { return gint(0); };
    text->get_character_at_offset = [](AtkText* t, gint offset) {
        const wxString all = TextOf(t);
        return offset >= 0 && size_t(offset) < all.length() ? gunichar(all[size_t(offset)].GetValue()) : gunichar(0);
    };
    text->get_string_at_offset = [](AtkText* t, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
        const wxString all = TextOf(t);
        int from = 0, to = 0;
        StretchAt(all, offset, granularity, from, to);
        if (start) *start = from;
        if (end) *end = to;
        return g_strdup(all.substr(size_t(from), size_t(to - from)).utf8_str());
    };
}

void InitPartClass(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    InitReading(atk);
    atk->get_index_in_parent = [](AtkObject* o) { return AsPart(o)->part; };
    atk->get_parent = [](AtkObject* o) {
        Description* d = DescriptionOf(AsPart(o)->control);
        return d ? d->proxyObject : nullptr;
    };
}

AtkObject* PartObject(Description& d, int part) {
    static const GType type = Register(ATK_TYPE_OBJECT, "ZendalPartAccessible", sizeof(AtkObjectClass), InitPartClass,
                                       sizeof(PartAccessible), InitComponent, ATK_TYPE_COMPONENT);
    static const GType valued = Register(type, "ZendalValuePartAccessible", sizeof(AtkObjectClass), nullptr,
                                         sizeof(PartAccessible), InitValue, ATK_TYPE_VALUE);
    for (int n = int(d.partObjects.size()); n < d.parts.count; ++n) {
        auto* o = ATK_OBJECT(g_object_new(Valued(d.parts.describe(n).role) ? valued : type, nullptr));
        AsPart(o)->control = d.control;
        AsPart(o)->part = n;
        d.partObjects.push_back(o);
    }
    return d.partObjects[size_t(part)];
}

void InitProxyAccessibleClass(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    InitReading(atk);
    static void (*initialize)(AtkObject*, gpointer) = atk->initialize;
    atk->initialize = [](AtkObject* o, gpointer proxy) {
        initialize(o, proxy);
        if (Description* d = DescriptionOf(gtk_widget_get_parent(GTK_WIDGET(proxy)))) d->proxyObject = o;
    };
    atk->get_n_children = [](AtkObject* o) {
        Description* d = ReadingOf(o).description;
        return d ? d->parts.count : 0;
    };
    atk->ref_child = [](AtkObject* o, gint i) -> AtkObject* {
        Description* d = ReadingOf(o).description;
        if (!d || i < 0 || i >= d->parts.count) return nullptr;
        return ATK_OBJECT(g_object_ref(PartObject(*d, i)));
    };
}

void InitProxyComponent(gpointer iface, gpointer) {
    InitComponent(iface, nullptr);
    static_cast<AtkComponentIface*>(iface)->grab_focus = [](AtkComponent* c) {
        Description* d = ReadingOf(ATK_OBJECT(c)).description;
        return d ? atk_component_grab_focus(ATK_COMPONENT(GtkObjectOf(d->control))) : FALSE;
    };
}

// The proxy widget's class, ours, declaring the object above for a control of `role`: with a
// value, with a text, or plain.
GType ProxyType(AccessRole role) {
    static const GType plainObject =
        Register(GTK_TYPE_WIDGET_ACCESSIBLE, "ZendalProxyAccessible", sizeof(GtkWidgetAccessibleClass),
                 InitProxyAccessibleClass, sizeof(GtkWidgetAccessible), InitProxyComponent, ATK_TYPE_COMPONENT);
    static const GType valueObject = Register(plainObject, "ZendalValueAccessible", sizeof(GtkWidgetAccessibleClass),
                                              nullptr, sizeof(GtkWidgetAccessible), InitValue, ATK_TYPE_VALUE);
    static const GType textObject = Register(plainObject, "ZendalTextAccessible", sizeof(GtkWidgetAccessibleClass),
                                             nullptr, sizeof(GtkWidgetAccessible), InitText, ATK_TYPE_TEXT);
    auto widget = [](const char* name, GClassInitFunc init) {
        return Register(GTK_TYPE_WIDGET, name, sizeof(GtkWidgetClass), init, sizeof(GtkWidget));
    };
    static const GType plain = widget("ZendalAccessProxy", [](gpointer k, gpointer) {
        gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(k), plainObject);
    });
    static const GType withValue = widget("ZendalValueProxy", [](gpointer k, gpointer) {
        gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(k), valueObject);
    });
    static const GType withText = widget("ZendalTextProxy", [](gpointer k, gpointer) {
        gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(k), textObject);
    });
    return Valued(role) ? withValue : role == AccessRole::Text ? withText : plain;
}

// What stands around the proxy's object reads by the caption given (a scroll pane around it by
// what the control names).
void NameAround(Description* d) {
    if (!d->caption.empty()) atk_object_set_name(GtkObjectOf(d->control), d->caption.utf8_str());
    if (d->handle != d->control) atk_object_set_name(GtkObjectOf(d->handle), StateOf(d).name.utf8_str());
}

// Made as the control is described. A control described before it shows never realizes it;
// one made on a shown page already is, and the proxy is realized with it.
void MakeProxy(Description* d) {
    d->proxy = GTK_WIDGET(g_object_new(ProxyType(d->describe().role), nullptr));
    gtk_widget_set_has_window(d->proxy, FALSE);
    gtk_container_add(GTK_CONTAINER(d->control), d->proxy);
    g_object_ref(d->proxy);
    atk_object_set_role(GtkObjectOf(d->control), ATK_ROLE_REDUNDANT_OBJECT);
    NameAround(d);
    // The scroll pane's name is what the control names once it is all made.
    if (d->handle != d->control)
        g_signal_connect(d->handle, "map",
                         G_CALLBACK(+[](GtkWidget*, gpointer data) { NameAround(static_cast<Description*>(data)); }), d);
}

// The Description kept on `window`'s widget, made now when it has none; null for a widget that
// can hold no proxy.
Description* DescriptionFor(wxWindow* window) {
    GtkWidget* control = ControlWidget(window);
    if (!control || !GTK_IS_CONTAINER(control)) return nullptr;
    if (Description* d = DescriptionOf(control)) return d;
    auto* d = new Description;
    d->control = control;
    d->handle = window->GetHandle();
    g_object_set_data_full(G_OBJECT(control), kDescriptionKey, d, [](gpointer p) { delete static_cast<Description*>(p); });
    return d;
}

// The Description of `window` while something reads it: its proxy's object was asked for and
// the proxy is still on its control. Null otherwise: nothing to tell.
Description* ReadDescription(wxWindow* window) {
    Description* d = DescriptionOf(ControlWidget(window));
    return d && d->proxyObject && gtk_widget_get_parent(d->proxy) == d->control ? d : nullptr;
}

// What listens hears that what `object` reads changed, and a part where the focus went.
void TellChanged(AtkObject* object) {
    const Reading r = ReadingOf(object);
    const AccessState s = StateOf(r);
    if (s.checkable) atk_object_notify_state_change(object, ATK_STATE_CHECKED, s.checked);
    if (s.role == AccessRole::Row) atk_object_notify_state_change(object, ATK_STATE_SELECTED, s.checked);
    if (ATK_IS_VALUE(object)) {
        g_object_notify(G_OBJECT(object), "accessible-value");
        g_signal_emit_by_name(object, "value-changed", s.value, static_cast<const gchar*>(s.valueText.utf8_str()));
    }
    g_object_notify(G_OBJECT(object), "accessible-name");
    if (r.part < 0 || !r.description->parts.focused) return;
    const bool focused = r.description->parts.focused(r.part);
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
    if (focused) g_signal_emit_by_name(r.description->proxyObject, "active-descendant-changed", object);
}

// Calls `f` with each widget below `w`, GTK's own inner ones too.
void ForEachInside(GtkWidget* w, const std::function<void(GtkWidget*)>& f) {
    if (!GTK_IS_CONTAINER(w)) return;
    struct Walk {
        const std::function<void(GtkWidget*)>* f;
        static void Each(GtkWidget* child, gpointer data) {
            auto* walk = static_cast<Walk*>(data);
            (*walk->f)(child);
            if (GTK_IS_CONTAINER(child)) gtk_container_forall(GTK_CONTAINER(child), &Walk::Each, data);
        }
    } walk{&f};
    gtk_container_forall(GTK_CONTAINER(w), &Walk::Each, &walk);
}

// GTK's grid lists its children last attached first, and its object gives them to a reader in
// that order: a radio group wx lays out in one reads its choices from the last. Attached again
// from the last in reading order (row by row), the grid lists them as the screen shows them.
void ListInReadingOrder(GtkGrid* grid) {
    struct Cell {
        GtkWidget* widget;
        int left, top, width, height;
    };
    std::vector<Cell> cells;
    GList* children = gtk_container_get_children(GTK_CONTAINER(grid));
    for (GList* l = children; l; l = l->next) {
        Cell c{GTK_WIDGET(l->data), 0, 0, 1, 1};
        gtk_container_child_get(GTK_CONTAINER(grid), c.widget, "left-attach", &c.left, "top-attach", &c.top, "width",
                                &c.width, "height", &c.height, nullptr);
        cells.push_back(c);
    }
    g_list_free(children);
    const auto before = [](const Cell& a, const Cell& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; };
    if (std::is_sorted(cells.begin(), cells.end(), before)) return;
    std::stable_sort(cells.begin(), cells.end(), before);
    GtkWidget* focused = nullptr;
    for (const Cell& c : cells) {
        if (gtk_widget_has_focus(c.widget)) focused = c.widget;
        g_object_ref(c.widget);
        gtk_container_remove(GTK_CONTAINER(grid), c.widget);
    }
    for (auto c = cells.rbegin(); c != cells.rend(); ++c) {
        gtk_grid_attach(grid, c->widget, c->left, c->top, c->width, c->height);
        g_object_unref(c->widget);
    }
    if (focused) gtk_widget_grab_focus(focused);
}

// A native control's own object, and the one that takes its focus when that is another (a
// multi-line field's text inside its scrolled window), read the name kept on its widget. The
// parts of a control that Tab stops at on their own read it too: a combo box's button by the
// combo box's name, a radio group's buttons each by the group's name and its own words.
void NameNative(wxWindow* window) {
    const auto* name = static_cast<const wxString*>(g_object_get_data(G_OBJECT(window->GetHandle()), kCaptionKey));
    if (!name || name->empty()) return;
    for (GtkWidget* w : {window->GetHandle(), window->GetConnectWidget()})
        if (w) atk_object_set_name(GtkObjectOf(w), name->utf8_str());
    GtkWidget* handle = window->GetHandle();
    const bool combo = GTK_IS_COMBO_BOX(handle), group = dynamic_cast<wxRadioBox*>(window) != nullptr;
    if (!combo && !group) return;
    if (group) {
        GtkGrid* grid = nullptr;
        ForEachInside(handle, [&grid](GtkWidget* part) {
            if (!grid && GTK_IS_GRID(part)) grid = GTK_GRID(part);
        });
        if (grid) ListInReadingOrder(grid);
    }
    ForEachInside(handle, [name, combo](GtkWidget* part) {
        if (combo && GTK_IS_TOGGLE_BUTTON(part)) {
            atk_object_set_name(GtkObjectOf(part), name->utf8_str());
        } else if (!combo && GTK_IS_RADIO_BUTTON(part)) {
            // The words as shown: without the underscore of a mnemonic.
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(part));
            const gchar* label = child && GTK_IS_LABEL(child) ? gtk_label_get_text(GTK_LABEL(child))
                                                              : gtk_button_get_label(GTK_BUTTON(part));
            atk_object_set_name(GtkObjectOf(part), InGroupForAccess(*name, wxString::FromUTF8(label ? label : "")).utf8_str());
        }
    });
}

// GTK's object of a label reads no states at all once its label is destroyed, and GTK's bridge
// complains at each look a reader takes at it; a reader may look for a while after the window
// closed, since the bridge holds what it told of for a while. So a label going is given back to
// its object (GTK takes it away as the label is destroyed), and kept, gone, as long as the object
// lives: the object reads a gone label's states.
void KeepLabelForItsObject(GtkWidget* label, gpointer) {
    auto* object = GTK_ACCESSIBLE(g_object_ref(gtk_widget_get_accessible(label)));
    g_object_ref(label);
    // Before anything else of the main loop's: a reader's question waits behind it.
    g_idle_add_full(G_PRIORITY_HIGH, [](gpointer data) -> gboolean {
        auto* object = static_cast<GtkAccessible*>(data);
        GtkWidget* gone = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(object), kKeptKey));
        if (!gtk_accessible_get_widget(object)) gtk_accessible_set_widget(object, gone);
        g_object_weak_ref(G_OBJECT(object), [](gpointer kept, GObject*) { g_object_unref(kept); }, gone);
        g_object_unref(object);
        return G_SOURCE_REMOVE;
    }, object, nullptr);
    g_object_set_data(G_OBJECT(object), kKeptKey, label);
}

void KeepLabelsForTheirObjects(GtkWidget* widget, gpointer) {
    if (GTK_IS_LABEL(widget) && !g_object_get_data(G_OBJECT(widget), kKeptKey)) {
        g_object_set_data(G_OBJECT(widget), kKeptKey, GINT_TO_POINTER(1));
        g_signal_connect(widget, "destroy", G_CALLBACK(KeepLabelForItsObject), nullptr);
    }
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), KeepLabelsForTheirObjects, nullptr);
}

// A window given a role reads in it (GTK reads every top-level window as a frame).
void ReadInRole(wxWindow* window) {
    if (const int role = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window->GetHandle()), kRoleKey)))
        atk_object_set_role(GtkObjectOf(window->GetHandle()), AtkRoleOf(AccessRole(role - 1)));
}

}  // namespace

void DescribeForAccess(wxWindow* window, DescribeFn describe) {
    Description* d = DescriptionFor(window);
    if (!d) return;
    d->describe = std::move(describe);
    if (!d->proxy && BridgeUp()) MakeProxy(d);
}

void AccessChanged(wxWindow* window) {
    if (Description* d = ReadDescription(window)) TellChanged(d->proxyObject);
}

void AccessFocusChanged(wxWindow* window, bool focused) {
    Description* d = DescriptionOf(ControlWidget(window));
    // The proxy's object is made here if nothing asked for it yet: what listens is told where
    // the focus went.
    if (d && d->proxy && gtk_widget_get_parent(d->proxy) == d->control)
        atk_object_notify_state_change(GtkObjectOf(d->proxy), ATK_STATE_FOCUSED, focused);
}

void DescribePartsForAccess(wxWindow* window, AccessParts parts) {
    Description* d = DescriptionFor(window);
    if (!d) return;
    // What listens hears the old parts go and the new ones come.
    AtkObject* read = ReadDescription(window) && d->parts.describe ? d->proxyObject : nullptr;
    if (read)
        for (size_t i = d->partObjects.size(); i-- > 0;)
            g_signal_emit_by_name(read, "children-changed::remove", gint(i), d->partObjects[i]);
    DropParts(d);
    d->parts = std::move(parts);
    if (read)
        for (int i = 0; i < d->parts.count; ++i) g_signal_emit_by_name(read, "children-changed::add", i, PartObject(*d, i));
}

void AccessPartChanged(wxWindow* window, int part) {
    Description* d = ReadDescription(window);
    if (d && part >= 0 && part < d->parts.count) TellChanged(PartObject(*d, part));
}

void NameForAccess(wxWindow* window, const wxString& caption) {
    if (!window || !window->GetHandle()) return;
    if (Description* d = DescriptionOf(ControlWidget(window))) {
        d->caption = caption;
        if (d->proxy) NameAround(d);
        if (ReadDescription(window)) g_object_notify(G_OBJECT(d->proxyObject), "accessible-name");
        return;
    }
    g_object_set_data_full(G_OBJECT(window->GetHandle()), kCaptionKey, new wxString(caption),
                           [](gpointer p) { delete static_cast<wxString*>(p); });
    if (BridgeUp()) NameNative(window);
}

wxString AccessNameOf(wxWindow* window) {
    Description* d = window ? DescriptionOf(ControlWidget(window)) : nullptr;
    return d ? StateOf(d).name : wxString();
}

void* AccessibleOf(wxWindow* window) {
    if (!window || !window->GetHandle()) return nullptr;
    if (Description* d = DescriptionOf(ControlWidget(window))) {
        if (!d->proxy) MakeProxy(d);
        return GtkObjectOf(d->proxy);
    }
    NameNative(window);
    ReadInRole(window);
    return GtkObjectOf(window->GetHandle());
}

void RoleForAccess(wxWindow* window, AccessRole role) {
    if (!window || !window->GetHandle() || DescriptionOf(ControlWidget(window))) return;
    g_object_set_data(G_OBJECT(window->GetHandle()), kRoleKey, GINT_TO_POINTER(int(role) + 1));
    if (BridgeUp()) ReadInRole(window);
}

void AccessWindowGoing(wxWindow* window) {
    if (!BridgeUp() || !window || !window->GetHandle()) return;
    // Its labels were taken with the window it lies in.
    if (window->GetParent() && window->GetParent()->IsBeingDeleted()) return;
    KeepLabelsForTheirObjects(window->GetHandle(), nullptr);
}

void AnnounceForAccess(wxWindow* window, const wxString& text) {
    if (!BridgeUp() || text.empty()) return;
    if (auto* object = static_cast<AtkObject*>(AccessibleOf(window)))
        g_signal_emit_by_name(object, "announcement", static_cast<const gchar*>(text.utf8_str()));
}

void ShownForAccess(wxWindow* window, std::function<void(AccessState&)> shown) {
    if (Description* d = DescriptionFor(window)) d->shown = std::move(shown);
}

}  // namespace native

#endif
