// SPDX-License-Identifier: MIT
// What assistive technology reads of the controls the program draws, and the names of native
// controls, all per widget: no class of GTK or wx is changed.
//
// A drawn control's wx widget is a plain container. It takes one never-shown child of a widget
// class of ours whose accessible object, of our type, carries the control's name, role, value and
// states and stands where the control does; the container's own object is marked redundant, so a
// screen reader passes over it to ours. GTK makes, owns and drops both objects with their widgets.
//
// Objects cost heap, and only a reader uses them: while GTK's bridge to the accessibility bus is
// not up, nothing is made until the program asks for a window's object (AccessibleOf).
#include "platform/native.h"

#ifdef __WXGTK3__
#include <atk-bridge.h>
#include <cstdlib>
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <vector>
#include <wx/window.h>

namespace native {

namespace {

constexpr char kSaid[] = "zendal-access";    // on a drawn control's widget: what its proxy says
constexpr char kNamed[] = "zendal-caption";  // on a native control's widget: its name

// A reader outside the process can ask for objects at any time: GTK's bridge is up.
bool Bridged() {
    // GTK starts its bridge unless NO_AT_BRIDGE says not to; asking must not start it then.
    static const bool up = !getenv("NO_AT_BRIDGE") && atk_bridge_adaptor_init(nullptr, nullptr) == 0;  // 0 at once when up
    return up;
}

// What a proxy says for its control. Lives as long as the control's widget.
struct Said {
    GtkWidget* control = nullptr;  // the proxy's parent
    GtkWidget* handle = nullptr;   // the window's outer widget (a scrolled window around `control`)
    GtkWidget* proxy = nullptr;    // held: still there to ask once taken from its control
    AtkObject* told = nullptr;     // the proxy's object, once something asked for it
    DescribeFn describe;
    wxString caption;                         // given where the control is made; before what `describe` names
    std::function<void(AccessState&)> shown;  // its value or range as it shows them, given where it is made
    AccessParts parts;                        // the controls it draws several of
    std::vector<AtkObject*> partObjects;      // children of the proxy's object, made when first asked for
    ~Said();
};

Said* SaidOf(GtkWidget* control) {
    return control ? static_cast<Said*>(g_object_get_data(G_OBJECT(control), kSaid)) : nullptr;
}

// The widget a wx window draws into (a window with scroll bars puts it inside its handle).
GtkWidget* ControlWidget(wxWindow* window) {
    if (!window) return nullptr;
    return window->m_wxwindow ? window->m_wxwindow : window->GetHandle();
}

AtkObject* Own(GtkWidget* widget) { return gtk_widget_get_accessible(widget); }

AccessState StateOf(Said* said) {
    AccessState s = said->describe ? said->describe() : AccessState{};
    if (!said->caption.empty()) s.name = said->caption;
    if (said->shown) said->shown(s);
    return s;
}

// ATK hands a name out without a copy: it is kept on the object until asked for again.
const gchar* Kept(AtkObject* object, const wxString& name) {
    g_object_set_data_full(G_OBJECT(object), "zendal-name", g_strdup(name.utf8_str()), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), "zendal-name"));
}

AtkRole AtkRoleOf(AccessRole role) {
    static const AtkRole roles[] = {
        ATK_ROLE_RADIO_BUTTON, ATK_ROLE_SPIN_BUTTON,   ATK_ROLE_ENTRY,     ATK_ROLE_PUSH_BUTTON, ATK_ROLE_TOGGLE_BUTTON,
        ATK_ROLE_SLIDER,       ATK_ROLE_DIAL,          ATK_ROLE_COMBO_BOX, ATK_ROLE_PANEL,       ATK_ROLE_CHART,
        ATK_ROLE_PAGE_TAB_LIST, ATK_ROLE_PAGE_TAB,     ATK_ROLE_STATUSBAR, ATK_ROLE_LABEL,       ATK_ROLE_TOOL_BAR,
        ATK_ROLE_TREE,         ATK_ROLE_TREE_ITEM,     ATK_ROLE_IMAGE,     ATK_ROLE_INTERNAL_FRAME, ATK_ROLE_CHECK_BOX};
    static_assert(sizeof roles / sizeof *roles == size_t(AccessRole::CheckBox) + 1, "a role for each");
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
void DropParts(Said* said) {
    for (AtkObject* o : said->partObjects) {
        AsPart(o)->control = nullptr;
        g_object_unref(o);
    }
    said->partObjects.clear();
}

Said::~Said() {
    DropParts(this);
    if (proxy) g_object_unref(proxy);
}

// What one of our objects reads: its control's own (part -1) or a part's; no `said`: defunct.
struct Reading {
    Said* said;
    int part;
};

Reading ReadingOf(AtkObject* object) {
    if (!GTK_IS_ACCESSIBLE(object)) return {SaidOf(AsPart(object)->control), AsPart(object)->part};
    // Null once the proxy is taken from its control.
    GtkWidget* proxy = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    return {proxy ? SaidOf(gtk_widget_get_parent(proxy)) : nullptr, -1};
}

AccessState StateOf(const Reading& r) {
    if (!r.said) return {};
    return r.part < 0 ? StateOf(r.said) : r.said->parts.describe(r.part);
}

// The control's states as GTK reads them off its widget, then the object's own.
AtkStateSet* StatesOf(AtkObject* object) {
    const Reading r = ReadingOf(object);
    if (!r.said) {
        AtkStateSet* set = atk_state_set_new();
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const AccessState s = StateOf(r);
    AtkStateSet* set = atk_object_ref_state_set(Own(r.said->control));
    const bool selects = s.role == AccessRole::PageTab || s.role == AccessRole::TreeItem;
    if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    if (s.checked) atk_state_set_add_state(set, selects ? ATK_STATE_SELECTED : ATK_STATE_CHECKED);
    if (selects) atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
    if (s.role == AccessRole::Field || s.role == AccessRole::SpinButton) {
        atk_state_set_add_state(set, ATK_STATE_EDITABLE);
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    }
    if (r.part < 0) return set;
    // A part takes the keyboard as its control does (a caption never), by a focus of its own.
    const AccessParts& parts = r.said->parts;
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
    if (r.said) {
        AtkComponent* own = ATK_COMPONENT(Own(r.said->control));
        atk_component_get_extents(own, &place.x, &place.y, &place.width, &place.height, type);
        if (r.part >= 0) {
            // A part's place is on the screen: it moves by what lies between the screen's origin
            // and the one asked for.
            wxPoint screen = place.GetPosition();
            if (type != ATK_XY_SCREEN) atk_component_get_extents(own, &screen.x, &screen.y, nullptr, nullptr, ATK_XY_SCREEN);
            const wxPoint origin = place.GetPosition();
            place = r.said->parts.place(r.part);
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
    atk->get_name = [](AtkObject* o) { return Kept(o, StateOf(ReadingOf(o)).name); };
    atk->get_role = [](AtkObject* o) {
        const Reading r = ReadingOf(o);
        return r.said ? AtkRoleOf(StateOf(r).role) : ATK_ROLE_UNKNOWN;
    };
    atk->ref_state_set = StatesOf;
}

void InitComponent(gpointer iface, gpointer) { static_cast<AtkComponentIface*>(iface)->get_extents = Extents; }

// An object whose control holds a value (a drawn row's field, a fader) reads it and its range.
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

void InitPartClass(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    InitReading(atk);
    atk->get_index_in_parent = [](AtkObject* o) { return AsPart(o)->part; };
    atk->get_parent = [](AtkObject* o) {
        Said* said = SaidOf(AsPart(o)->control);
        return said ? said->told : nullptr;
    };
}

AtkObject* PartObject(Said& said, int part) {
    static const GType type = Register(ATK_TYPE_OBJECT, "ZendalPartAccessible", sizeof(AtkObjectClass), InitPartClass,
                                       sizeof(PartAccessible), InitComponent, ATK_TYPE_COMPONENT);
    static const GType valued = Register(type, "ZendalValuePartAccessible", sizeof(AtkObjectClass), nullptr,
                                         sizeof(PartAccessible), InitValue, ATK_TYPE_VALUE);
    for (int n = int(said.partObjects.size()); n < said.parts.count; ++n) {
        auto* o = ATK_OBJECT(g_object_new(Valued(said.parts.describe(n).role) ? valued : type, nullptr));
        AsPart(o)->control = said.control;
        AsPart(o)->part = n;
        said.partObjects.push_back(o);
    }
    return said.partObjects[size_t(part)];
}

void InitProxyAccessibleClass(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    InitReading(atk);
    static void (*initialize)(AtkObject*, gpointer) = atk->initialize;
    atk->initialize = [](AtkObject* o, gpointer proxy) {
        initialize(o, proxy);
        if (Said* said = SaidOf(gtk_widget_get_parent(GTK_WIDGET(proxy)))) said->told = o;
    };
    atk->get_n_children = [](AtkObject* o) {
        Said* said = ReadingOf(o).said;
        return said ? said->parts.count : 0;
    };
    atk->ref_child = [](AtkObject* o, gint i) -> AtkObject* {
        Said* said = ReadingOf(o).said;
        if (!said || i < 0 || i >= said->parts.count) return nullptr;
        return ATK_OBJECT(g_object_ref(PartObject(*said, i)));
    };
}

void InitProxyComponent(gpointer iface, gpointer) {
    InitComponent(iface, nullptr);
    static_cast<AtkComponentIface*>(iface)->grab_focus = [](AtkComponent* c) {
        Said* said = ReadingOf(ATK_OBJECT(c)).said;
        return said ? atk_component_grab_focus(ATK_COMPONENT(Own(said->control))) : FALSE;
    };
}

// The proxy widget's class, ours, declaring the object above (with a value or without).
GType ProxyType(bool valued) {
    static const GType plainObject =
        Register(GTK_TYPE_WIDGET_ACCESSIBLE, "ZendalProxyAccessible", sizeof(GtkWidgetAccessibleClass),
                 InitProxyAccessibleClass, sizeof(GtkWidgetAccessible), InitProxyComponent, ATK_TYPE_COMPONENT);
    static const GType valueObject = Register(plainObject, "ZendalValueAccessible", sizeof(GtkWidgetAccessibleClass),
                                              nullptr, sizeof(GtkWidgetAccessible), InitValue, ATK_TYPE_VALUE);
    auto widget = [](const char* name, GClassInitFunc init) {
        return Register(GTK_TYPE_WIDGET, name, sizeof(GtkWidgetClass), init, sizeof(GtkWidget));
    };
    static const GType plain = widget("ZendalAccessProxy", [](gpointer k, gpointer) {
        gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(k), plainObject);
    });
    static const GType withValue = widget("ZendalValueProxy", [](gpointer k, gpointer) {
        gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(k), valueObject);
    });
    return valued ? withValue : plain;
}

// What stands around the proxy's object reads by the caption given (a scroll pane around it by
// what the control names).
void NameAround(Said* said) {
    if (!said->caption.empty()) atk_object_set_name(Own(said->control), said->caption.utf8_str());
    if (said->handle != said->control) atk_object_set_name(Own(said->handle), StateOf(said).name.utf8_str());
}

// Made as the control is described. A control described before it shows never realizes it;
// one made on a shown page already is, and the proxy is realized with it.
void MakeProxy(Said* said) {
    said->proxy = GTK_WIDGET(g_object_new(ProxyType(Valued(said->describe().role)), nullptr));
    gtk_widget_set_has_window(said->proxy, FALSE);
    gtk_container_add(GTK_CONTAINER(said->control), said->proxy);
    g_object_ref(said->proxy);
    atk_object_set_role(Own(said->control), ATK_ROLE_REDUNDANT_OBJECT);
    NameAround(said);
    // The scroll pane's name is what the control names once it is all made.
    if (said->handle != said->control)
        g_signal_connect(said->handle, "map", G_CALLBACK(+[](GtkWidget*, gpointer d) { NameAround(static_cast<Said*>(d)); }),
                         said);
}

Said* SayFor(wxWindow* window) {
    GtkWidget* control = ControlWidget(window);
    if (!control || !GTK_IS_CONTAINER(control)) return nullptr;
    if (Said* said = SaidOf(control)) return said;
    auto* said = new Said;
    said->control = control;
    said->handle = window->GetHandle();
    g_object_set_data_full(G_OBJECT(control), kSaid, said, [](gpointer d) { delete static_cast<Said*>(d); });
    return said;
}

// What stands for `window` while its proxy's object exists (something asked for it) and the
// proxy is still on its control.
Said* Told(wxWindow* window) {
    Said* said = SaidOf(ControlWidget(window));
    return said && said->told && gtk_widget_get_parent(said->proxy) == said->control ? said : nullptr;
}

// What listens hears that what `object` reads changed, and a part where the focus went.
void TellChanged(AtkObject* object) {
    const Reading r = ReadingOf(object);
    const AccessState s = StateOf(r);
    if (s.checkable) atk_object_notify_state_change(object, ATK_STATE_CHECKED, s.checked);
    if (r.part < 0) g_object_notify(G_OBJECT(object), "accessible-value");
    g_object_notify(G_OBJECT(object), "accessible-name");
    if (r.part < 0 || !r.said->parts.focused) return;
    const bool focused = r.said->parts.focused(r.part);
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
    if (focused) g_signal_emit_by_name(r.said->told, "active-descendant-changed", object);
}

// A native control's own object, and the one that takes its focus when that is another (a
// multi-line field's text inside its scrolled window), read the name kept on its widget.
void NameNative(wxWindow* window) {
    const auto* name = static_cast<const wxString*>(g_object_get_data(G_OBJECT(window->GetHandle()), kNamed));
    if (name && !name->empty())
        for (GtkWidget* w : {window->GetHandle(), window->GetConnectWidget()})
            if (w) atk_object_set_name(Own(w), name->utf8_str());
}

}  // namespace

void DescribeForAccess(wxWindow* window, DescribeFn describe) {
    Said* said = SayFor(window);
    if (!said) return;
    said->describe = std::move(describe);
    if (!said->proxy && Bridged()) MakeProxy(said);
}

void AccessChanged(wxWindow* window) {
    if (Said* said = Told(window)) TellChanged(said->told);
}

void AccessFocusChanged(wxWindow* window, bool focused) {
    Said* said = SaidOf(ControlWidget(window));
    // The proxy's object is made here if nothing asked for it yet: what listens is told where
    // the focus went.
    if (said && said->proxy && gtk_widget_get_parent(said->proxy) == said->control)
        atk_object_notify_state_change(Own(said->proxy), ATK_STATE_FOCUSED, focused);
}

void DescribePartsForAccess(wxWindow* window, AccessParts parts) {
    Said* said = SayFor(window);
    if (!said) return;
    // What listens hears the old parts go and the new ones come.
    AtkObject* told = Told(window) && said->parts.describe ? said->told : nullptr;
    if (told)
        for (size_t i = said->partObjects.size(); i-- > 0;)
            g_signal_emit_by_name(told, "children-changed::remove", gint(i), said->partObjects[i]);
    DropParts(said);
    said->parts = std::move(parts);
    if (told)
        for (int i = 0; i < said->parts.count; ++i)
            g_signal_emit_by_name(told, "children-changed::add", i, PartObject(*said, i));
}

void AccessPartChanged(wxWindow* window, int part) {
    Said* said = Told(window);
    if (said && part >= 0 && part < said->parts.count) TellChanged(PartObject(*said, part));
}

void NameForAccess(wxWindow* window, const wxString& caption) {
    if (!window || !window->GetHandle()) return;
    if (Said* said = SaidOf(ControlWidget(window))) {
        said->caption = caption;
        if (said->proxy) NameAround(said);
        if (Told(window)) g_object_notify(G_OBJECT(said->told), "accessible-name");
        return;
    }
    g_object_set_data_full(G_OBJECT(window->GetHandle()), kNamed, new wxString(caption),
                           [](gpointer d) { delete static_cast<wxString*>(d); });
    if (Bridged()) NameNative(window);
}

wxString AccessNameOf(wxWindow* window) {
    Said* said = window ? SaidOf(ControlWidget(window)) : nullptr;
    return said ? StateOf(said).name : wxString();
}

void* AccessibleOf(wxWindow* window) {
    if (!window || !window->GetHandle()) return nullptr;
    if (Said* said = SaidOf(ControlWidget(window))) {
        if (!said->proxy) MakeProxy(said);
        return Own(said->proxy);
    }
    NameNative(window);
    return Own(window->GetHandle());
}

void RoleForAccess(wxWindow* window, AccessRole role) {
    if (!window || !window->GetHandle() || SaidOf(ControlWidget(window))) return;
    atk_object_set_role(Own(window->GetHandle()), AtkRoleOf(role));
}

void ShownForAccess(wxWindow* window, std::function<void(AccessState&)> shown) {
    if (Said* said = SayFor(window)) said->shown = std::move(shown);
}

}  // namespace native

#endif
