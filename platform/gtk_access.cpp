// SPDX-License-Identifier: MIT
// What assistive technology reads of the controls the program draws, and the names of native
// controls, all per widget: no class of GTK or wx is changed.
//
// A drawn control's wx widget is a plain container whose accessible object GTK makes after the
// container's class. It takes one child of a widget class of ours, never shown, whose class
// declares our accessible type: that object carries the control's name, role, value, range and
// states, and stands on the screen where the control does. The container's own object is marked
// redundant, so a screen reader passes over it to ours; ours follows the container's focus.
// GTK makes, owns and drops both objects with their widgets.
#include "platform/native.h"

#ifdef __WXGTK3__
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace native {

namespace {

constexpr char kProxy[] = "zendal-access-proxy";  // on a control's widget: its proxy widget
constexpr char kSaid[] = "zendal-access";         // on a control's widget: what its proxy says

struct PartsSaid;

// What a proxy says for its control. Lives as long as the control's widget.
struct Said {
    GtkWidget* control = nullptr;  // the proxy's parent
    GtkWidget* handle = nullptr;   // the window's outer widget (a scrolled window around `control`)
    DescribeFn describe;
    wxString caption;  // given where the control is made; before what `describe` names
    double minimum = 0, maximum = 0;
    bool ranged = false;
    std::function<AccessValue()> shown;
    std::string name;  // kept: ATK hands the text out without a copy
    std::unique_ptr<PartsSaid> parts;
    ~Said();
};

Said* SaidOf(GtkWidget* control) {
    return control ? static_cast<Said*>(g_object_get_data(G_OBJECT(control), kSaid)) : nullptr;
}

// Null once the proxy is gone or taken from its control: its object is then defunct.
Said* SaidOf(AtkObject* object) {
    GtkWidget* proxy = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    return proxy ? SaidOf(gtk_widget_get_parent(proxy)) : nullptr;
}

GtkWidget* ProxyOf(GtkWidget* control) {
    return control ? static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(control), kProxy)) : nullptr;
}

// The widget a wx window draws into (a window with scroll bars puts it inside its handle).
GtkWidget* ControlWidget(wxWindow* window) {
    if (!window) return nullptr;
    return window->m_wxwindow ? window->m_wxwindow : window->GetHandle();
}

AccessState StateOf(Said* said) {
    AccessState s = said && said->describe ? said->describe() : AccessState{};
    if (said && !said->caption.empty()) s.name = said->caption;
    if (said && said->ranged) {
        s.minimum = said->minimum;
        s.maximum = said->maximum;
    }
    if (said && said->shown) {
        const AccessValue v = said->shown();
        s.value = v.value;
        s.minimum = v.minimum;
        s.maximum = v.maximum;
        s.valueText = v.text;
    }
    return s;
}

AtkRole AtkRoleOf(AccessRole role) {
    switch (role) {
        case AccessRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
        case AccessRole::SpinButton: return ATK_ROLE_SPIN_BUTTON;
        case AccessRole::Field: return ATK_ROLE_ENTRY;
        case AccessRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
        case AccessRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
        case AccessRole::Slider: return ATK_ROLE_SLIDER;
        case AccessRole::Dial: return ATK_ROLE_DIAL;
        case AccessRole::List: return ATK_ROLE_COMBO_BOX;
        case AccessRole::Group: return ATK_ROLE_PANEL;
        case AccessRole::Filler: return ATK_ROLE_FILLER;
        case AccessRole::Chart: return ATK_ROLE_CHART;
        case AccessRole::PageTabList: return ATK_ROLE_PAGE_TAB_LIST;
        case AccessRole::PageTab: return ATK_ROLE_PAGE_TAB;
        case AccessRole::StatusBar: return ATK_ROLE_STATUSBAR;
        case AccessRole::Label: return ATK_ROLE_LABEL;
        case AccessRole::ToolBar: return ATK_ROLE_TOOL_BAR;
        case AccessRole::Tree: return ATK_ROLE_TREE;
        case AccessRole::TreeItem: return ATK_ROLE_TREE_ITEM;
        case AccessRole::Indicator: return ATK_ROLE_IMAGE;
        case AccessRole::Frame: return ATK_ROLE_INTERNAL_FRAME;
        case AccessRole::CheckBox: return ATK_ROLE_CHECK_BOX;
    }
    return ATK_ROLE_UNKNOWN;
}

bool Valued(AccessRole role) {
    return role == AccessRole::Slider || role == AccessRole::Dial || role == AccessRole::SpinButton ||
           role == AccessRole::Field || role == AccessRole::List;
}

GType Register(GType parent, const char* name, guint16 classSize, GClassInitFunc init, guint16 instanceSize,
               GInstanceInitFunc instanceInit = nullptr) {
    GTypeInfo info{};
    info.class_size = classSize;
    info.class_init = init;
    info.instance_size = instanceSize;
    info.instance_init = instanceInit;
    return g_type_register_static(parent, name, &info, GTypeFlags(0));
}

// The states a control's widget gives what stands for it.
void AddControlStates(AtkStateSet* set, GtkWidget* control) {
    if (!control) return;
    if (gtk_widget_get_visible(control)) atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    if (gtk_widget_get_mapped(control)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
    if (gtk_widget_is_sensitive(control)) {
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
        atk_state_set_add_state(set, ATK_STATE_ENABLED);
    }
}

void ExtentsOf(GtkWidget* control, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    *x = *y = *width = *height = 0;
    if (control) atk_component_get_extents(ATK_COMPONENT(gtk_widget_get_accessible(control)), x, y, width, height, type);
}

// ---- the controls a window draws several of: plain objects, children of the proxy's
struct PartAccessible {
    AtkObject parent;
    GtkWidget* control;  // not held: null once the control is gone
    int part;
};
struct PartAccessibleClass {
    AtkObjectClass parent;
};

PartAccessible* AsPart(gpointer object) { return reinterpret_cast<PartAccessible*>(object); }

struct PartsSaid {
    AccessParts parts;
    std::vector<AtkObject*> objects;  // made when first asked for
    // A part that assistive technology still holds outlives its window as a defunct object.
    ~PartsSaid() {
        for (AtkObject* o : objects) {
            AsPart(o)->control = nullptr;
            g_object_unref(o);
        }
    }
};

Said::~Said() = default;

PartsSaid* PartsOf(GtkWidget* control) {
    Said* said = SaidOf(control);
    return said ? said->parts.get() : nullptr;
}

AccessState PartState(AtkObject* object) {
    const PartAccessible* p = AsPart(object);
    const PartsSaid* parts = PartsOf(p->control);
    return parts && parts->parts.describe ? parts->parts.describe(p->part) : AccessState{};
}

const gchar* PartName(AtkObject* object) {
    const wxString name = PartState(object).name;
    g_object_set_data_full(G_OBJECT(object), "zendal-name", g_strdup(name.utf8_str()), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), "zendal-name"));
}

gint PartIndex(AtkObject* object) { return AsPart(object)->part; }

AtkStateSet* PartStates(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    const PartAccessible* p = AsPart(object);
    const PartsSaid* parts = PartsOf(p->control);
    if (!parts) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const AccessState s = PartState(object);
    if (s.role == AccessRole::PageTab || s.role == AccessRole::TreeItem) {
        atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
        if (s.checked) atk_state_set_add_state(set, ATK_STATE_SELECTED);
    } else {
        if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
        if (s.checked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
    }
    GtkWidget* control = p->control;
    AddControlStates(set, control);
    if (gtk_widget_is_sensitive(control) && s.role != AccessRole::Label) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    if (parts->parts.focused && parts->parts.focused(p->part)) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    return set;
}

void PartExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    const PartAccessible* p = AsPart(component);
    const PartsSaid* parts = PartsOf(p->control);
    wxRect r = parts && parts->parts.place ? parts->parts.place(p->part) : wxRect();
    if (type == ATK_XY_WINDOW && parts) {
        GtkWidget* top = gtk_widget_get_toplevel(p->control);
        gint tx = 0, ty = 0;
        if (GdkWindow* w = top ? gtk_widget_get_window(top) : nullptr) gdk_window_get_origin(w, &tx, &ty);
        r.Offset(-tx, -ty);
    }
    if (x) *x = r.x;
    if (y) *y = r.y;
    if (width) *width = r.width;
    if (height) *height = r.height;
}

void InitPartComponent(gpointer interfaceData, gpointer) {
    static_cast<AtkComponentIface*>(interfaceData)->get_extents = PartExtents;
}

void InitPartClass(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = PartName;
    atk->get_index_in_parent = PartIndex;
    atk->ref_state_set = PartStates;
}

GType PartType() {
    static const GType type = [] {
        const GType t = Register(ATK_TYPE_OBJECT, "ZendalPartAccessible", sizeof(PartAccessibleClass), InitPartClass,
                                 sizeof(PartAccessible));
        const GInterfaceInfo component{InitPartComponent, nullptr, nullptr};
        g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
        return t;
    }();
    return type;
}

AtkObject* PartObject(AtkObject* owner, GtkWidget* control, PartsSaid& parts, int part) {
    if (parts.objects.empty()) {
        for (int n = 0; n < parts.parts.count; ++n) {
            auto* o = ATK_OBJECT(g_object_new(PartType(), nullptr));
            AsPart(o)->control = control;
            AsPart(o)->part = n;
            atk_object_set_parent(o, owner);
            atk_object_set_role(o, AtkRoleOf(parts.parts.describe(n).role));
            parts.objects.push_back(o);
        }
    }
    return parts.objects[size_t(part)];
}

// ---- the object that stands for a drawn control
struct ProxyAccessible {
    GtkWidgetAccessible parent;
};
struct ProxyAccessibleClass {
    GtkWidgetAccessibleClass parent;
};

const gchar* ProxyName(AtkObject* object) {
    Said* said = SaidOf(object);
    if (!said) return "";
    said->name = StateOf(said).name.utf8_str().data();
    return said->name.c_str();
}

AtkRole ProxyRole(AtkObject* object) {
    Said* said = SaidOf(object);
    return said ? AtkRoleOf(StateOf(said).role) : ATK_ROLE_UNKNOWN;
}

AtkStateSet* ProxyStates(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    Said* said = SaidOf(object);
    if (!said) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const AccessState s = StateOf(said);
    AddControlStates(set, said->control);
    if (gtk_widget_get_can_focus(said->control)) atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    if (gtk_widget_has_focus(said->control)) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    if (s.checked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
    if (s.role == AccessRole::Field || s.role == AccessRole::SpinButton) {
        atk_state_set_add_state(set, ATK_STATE_EDITABLE);
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    }
    return set;
}

gint ProxyChildren(AtkObject* object) {
    Said* said = SaidOf(object);
    return said && said->parts ? said->parts->parts.count : 0;
}

AtkObject* ProxyChild(AtkObject* object, gint i) {
    Said* said = SaidOf(object);
    PartsSaid* parts = said ? said->parts.get() : nullptr;
    if (!parts || i < 0 || i >= parts->parts.count) return nullptr;
    return ATK_OBJECT(g_object_ref(PartObject(object, said->control, *parts, i)));
}

void ProxyExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    gint ox, oy, ow, oh;
    Said* said = SaidOf(ATK_OBJECT(component));
    ExtentsOf(said ? said->control : nullptr, &ox, &oy, &ow, &oh, type);
    if (x) *x = ox;
    if (y) *y = oy;
    if (width) *width = ow;
    if (height) *height = oh;
}

gboolean ProxyGrabFocus(AtkComponent* component) {
    Said* said = SaidOf(ATK_OBJECT(component));
    if (!said || !gtk_widget_get_can_focus(said->control)) return FALSE;
    gtk_widget_grab_focus(said->control);
    return TRUE;
}

void InitProxyComponent(gpointer interfaceData, gpointer) {
    auto* iface = static_cast<AtkComponentIface*>(interfaceData);
    iface->get_extents = ProxyExtents;
    iface->grab_focus = ProxyGrabFocus;
}

void InitProxyAccessibleClass(gpointer klass, gpointer) {
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = ProxyName;
    atk->get_role = ProxyRole;
    atk->ref_state_set = ProxyStates;
    atk->get_n_children = ProxyChildren;
    atk->ref_child = ProxyChild;
}

void GetValueAndText(AtkValue* value, gdouble* current, gchar** text) {
    const AccessState s = StateOf(SaidOf(ATK_OBJECT(value)));
    if (current) *current = s.value;
    if (text) *text = g_strdup(s.valueText.utf8_str());
}

AtkRange* GetRange(AtkValue* value) {
    const AccessState s = StateOf(SaidOf(ATK_OBJECT(value)));
    return atk_range_new(s.minimum, s.maximum, nullptr);
}

void GetNumber(AtkValue* value, GValue* out, double AccessState::*which) {
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, StateOf(SaidOf(ATK_OBJECT(value))).*which);
}

void InitValue(gpointer interfaceData, gpointer) {
    auto* iface = static_cast<AtkValueIface*>(interfaceData);
    iface->get_value_and_text = GetValueAndText;
    iface->get_range = GetRange;
    iface->get_current_value = [](AtkValue* v, GValue* out) { GetNumber(v, out, &AccessState::value); };
    iface->get_minimum_value = [](AtkValue* v, GValue* out) { GetNumber(v, out, &AccessState::minimum); };
    iface->get_maximum_value = [](AtkValue* v, GValue* out) { GetNumber(v, out, &AccessState::maximum); };
}

GType PlainAccessibleType() {
    static const GType type = [] {
        const GType t = Register(GTK_TYPE_WIDGET_ACCESSIBLE, "ZendalProxyAccessible", sizeof(ProxyAccessibleClass),
                                 InitProxyAccessibleClass, sizeof(ProxyAccessible));
        const GInterfaceInfo component{InitProxyComponent, nullptr, nullptr};
        g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
        return t;
    }();
    return type;
}

GType ValueAccessibleType() {
    static const GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(ProxyAccessibleClass);
        info.instance_size = sizeof(ProxyAccessible);
        const GType t = g_type_register_static(PlainAccessibleType(), "ZendalValueAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo value{InitValue, nullptr, nullptr};
        g_type_add_interface_static(t, ATK_TYPE_VALUE, &value);
        return t;
    }();
    return type;
}

// ---- the proxy widget: ours, never shown, its class declaring the object above
struct Proxy {
    GtkWidget parent;
};
struct ProxyClass {
    GtkWidgetClass parent;
};

void InitProxy(GTypeInstance* instance, gpointer) {
    gtk_widget_set_has_window(GTK_WIDGET(instance), FALSE);
    gtk_widget_set_can_focus(GTK_WIDGET(instance), FALSE);
}

GType ProxyType(bool valued) {
    static const GType plain = Register(
        GTK_TYPE_WIDGET, "ZendalAccessProxy", sizeof(ProxyClass),
        [](gpointer klass, gpointer) {
            gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), PlainAccessibleType());
        },
        sizeof(Proxy), InitProxy);
    static const GType withValue = Register(
        GTK_TYPE_WIDGET, "ZendalValueProxy", sizeof(ProxyClass),
        [](gpointer klass, gpointer) {
            gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), ValueAccessibleType());
        },
        sizeof(Proxy), InitProxy);
    return valued ? withValue : plain;
}

// The proxy's object says focused while its control holds the focus.
void OnControlFocus(GtkWidget* control, GParamSpec*, gpointer) {
    if (GtkWidget* proxy = ProxyOf(control))
        atk_object_notify_state_change(gtk_widget_get_accessible(proxy), ATK_STATE_FOCUSED, gtk_widget_has_focus(control));
}

// Made when the control first shows: its description can then be asked whether it has a value.
void MakeProxy(GtkWidget* control) {
    Said* said = SaidOf(control);
    if (!said || ProxyOf(control)) return;
    const bool valued = said->describe && Valued(said->describe().role);
    GtkWidget* proxy = GTK_WIDGET(g_object_new(ProxyType(valued), nullptr));
    gtk_container_add(GTK_CONTAINER(control), proxy);  // the container holds it from here
    g_object_set_data(G_OBJECT(control), kProxy, proxy);
    // Gone with the control: a later look-up finds none.
    g_signal_connect(proxy, "destroy", G_CALLBACK(+[](GtkWidget* p, gpointer c) {
                         if (g_object_get_data(G_OBJECT(c), kProxy) == p) g_object_set_data(G_OBJECT(c), kProxy, nullptr);
                     }),
                     control);
    AtkObject* own = gtk_widget_get_accessible(control);
    atk_object_set_role(own, ATK_ROLE_REDUNDANT_OBJECT);
    // What stands around ours reads by its caption, a scroll pane around it by its name.
    if (!said->caption.empty()) atk_object_set_name(own, said->caption.utf8_str());
    if (said->handle && said->handle != control)
        atk_object_set_name(gtk_widget_get_accessible(said->handle), StateOf(said).name.utf8_str());
}

Said* SayFor(wxWindow* window) {
    GtkWidget* control = ControlWidget(window);
    if (!control || !GTK_IS_CONTAINER(control)) return nullptr;
    if (Said* said = SaidOf(control)) return said;
    auto* said = new Said;
    said->control = control;
    said->handle = window->GetHandle();
    g_object_set_data_full(G_OBJECT(control), kSaid, said, [](gpointer d) { delete static_cast<Said*>(d); });
    g_signal_connect(control, "notify::has-focus", G_CALLBACK(OnControlFocus), nullptr);
    g_signal_connect(control, "map", G_CALLBACK(MakeProxy), nullptr);
    return said;
}

}  // namespace

void DescribeForAccess(wxWindow* window, DescribeFn describe) {
    if (Said* said = SayFor(window)) {
        said->describe = std::move(describe);
        if (gtk_widget_get_mapped(said->control)) MakeProxy(said->control);
    }
}

void AccessChanged(wxWindow* window) {
    GtkWidget* proxy = ProxyOf(ControlWidget(window));
    Said* said = SaidOf(ControlWidget(window));
    if (!proxy || !said) return;  // nothing shown yet: nothing to tell
    AtkObject* own = gtk_widget_get_accessible(proxy);
    const AccessState s = StateOf(said);
    if (s.checkable) atk_object_notify_state_change(own, ATK_STATE_CHECKED, s.checked);
    g_object_notify(G_OBJECT(own), "accessible-value");
    g_object_notify(G_OBJECT(own), "accessible-name");
}

void DescribePartsForAccess(wxWindow* window, AccessParts parts) {
    Said* said = SayFor(window);
    if (!said) return;
    // What listens hears the old parts go and the new ones come.
    GtkWidget* proxy = ProxyOf(said->control);
    AtkObject* own = proxy ? gtk_widget_get_accessible(proxy) : nullptr;
    if (own && said->parts)
        for (size_t i = said->parts->objects.size(); i-- > 0;)
            g_signal_emit_by_name(own, "children-changed::remove", gint(i), said->parts->objects[i]);
    const bool told = own && said->parts;
    said->parts.reset(new PartsSaid{std::move(parts), {}});
    if (told)
        for (int i = 0; i < said->parts->parts.count; ++i)
            g_signal_emit_by_name(own, "children-changed::add", i, PartObject(own, said->control, *said->parts, i));
}

void AccessPartChanged(wxWindow* window, int part) {
    GtkWidget* proxy = ProxyOf(ControlWidget(window));
    Said* said = SaidOf(ControlWidget(window));
    PartsSaid* parts = said ? said->parts.get() : nullptr;
    if (!proxy || !parts || part < 0 || part >= parts->parts.count) return;
    AtkObject* own = gtk_widget_get_accessible(proxy);
    AtkObject* object = PartObject(own, said->control, *parts, part);
    const AccessState s = parts->parts.describe(part);
    if (s.checkable) atk_object_notify_state_change(object, ATK_STATE_CHECKED, s.checked);
    g_object_notify(G_OBJECT(object), "accessible-name");
    if (parts->parts.focused) {
        const bool focused = parts->parts.focused(part);
        atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
        if (focused) g_signal_emit_by_name(own, "active-descendant-changed", object);
    }
}

void NameForAccess(wxWindow* window, const wxString& caption) {
    if (!window) return;
    if (Said* said = SaidOf(ControlWidget(window))) {
        said->caption = caption;
        if (GtkWidget* proxy = ProxyOf(said->control)) {
            atk_object_set_name(gtk_widget_get_accessible(said->control), caption.utf8_str());
            if (said->handle && said->handle != said->control)
                atk_object_set_name(gtk_widget_get_accessible(said->handle), caption.utf8_str());
            g_object_notify(G_OBJECT(gtk_widget_get_accessible(proxy)), "accessible-name");
        }
        return;
    }
    // A native control: its own object, and the one that takes its focus when that is another
    // (a multi-line field's text inside its scrolled window).
    for (GtkWidget* w : {window->GetHandle(), window->GetConnectWidget()})
        if (w) atk_object_set_name(gtk_widget_get_accessible(w), caption.utf8_str());
}

namespace {

struct Caption {
    wxWindow* window;
    std::function<wxString()> caption;
    int tries = 0;
};

// True once the control reads a name (its own, or the caption's).
bool NameNow(GtkWidget* widget, Caption* c) {
    // Only in a window wx places (not in one a drawn list's model is kept in out of sight).
    wxWindow* top = wxGetTopLevelParent(c->window);
    GtkWidget* topWidget = top ? ControlWidget(top) : nullptr;
    if (!topWidget || !gtk_widget_get_realized(topWidget)) return false;
    wxString name;
    bool asked = false, named = true;
    for (GtkWidget* w : {widget, c->window->GetConnectWidget()}) {
        if (!w) continue;
        AtkObject* o = gtk_widget_get_accessible(w);
        // A list's object reads its shown entry as its name when it has none of its own.
        const gchar* own = GTK_IS_COMBO_BOX(w) ? o->name : atk_object_get_name(o);
        if (own && *own) continue;
        if (!asked) name = c->caption();
        asked = true;
        if (name.empty()) named = false;
        else atk_object_set_name(o, name.utf8_str());
    }
    return named;
}

// Each time it is placed until it reads a name: its caption is found only once both stand
// where the layout puts them; a control with none near is let be after a few placings.
void NameAtAllocate(GtkWidget* widget, GdkRectangle*, gpointer data) {
    auto* c = static_cast<Caption*>(data);
    if (NameNow(widget, c) || ++c->tries >= 4)
        g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(NameAtAllocate), data);  // frees `c`
}

}  // namespace

void NameWhenShown(wxWindow* window, std::function<wxString()> caption) {
    GtkWidget* handle = window ? window->GetHandle() : nullptr;
    if (!handle || SaidOf(ControlWidget(window))) return;
    g_signal_connect_data(handle, "size-allocate", G_CALLBACK(NameAtAllocate), new Caption{window, std::move(caption)},
                          [](gpointer d, GClosure*) { delete static_cast<Caption*>(d); }, GConnectFlags(G_CONNECT_AFTER));
}

void* AccessibleOf(wxWindow* window) {
    if (!window || !window->GetHandle()) return nullptr;
    if (GtkWidget* proxy = ProxyOf(ControlWidget(window))) return gtk_widget_get_accessible(proxy);
    return gtk_widget_get_accessible(window->GetHandle());
}

void RoleForAccess(wxWindow* window, AccessRole role) {
    if (!window || !window->GetHandle() || SaidOf(ControlWidget(window))) return;
    atk_object_set_role(gtk_widget_get_accessible(window->GetHandle()), AtkRoleOf(role));
}

void RangeForAccess(wxWindow* window, double minimum, double maximum) {
    if (Said* said = SayFor(window)) {
        said->minimum = minimum;
        said->maximum = maximum;
        said->ranged = true;
    }
}

void ValueForAccess(wxWindow* window, std::function<AccessValue()> shown) {
    if (Said* said = SayFor(window)) said->shown = std::move(shown);
}

}  // namespace native

#endif
