// What assistive technology reads of the controls the program draws (and of native ones nothing
// names): the toolkit's own accessible objects, with the name, role and state the program gives.
#include "platform/native.h"

#ifdef __WXGTK3__
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <vector>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace native {

namespace {

constexpr char kDescribed[] = "zendal-described";
constexpr char kOwnAccessible[] = "zendal-accessible";
constexpr char kParts[] = "zendal-parts";

struct Described {
    DescribeFn describe;
};

GType Register(GType parent, const char* name, guint16 classSize, GClassInitFunc init, guint16 instanceSize) {
    GTypeInfo info{};
    info.class_size = classSize;
    info.class_init = init;
    info.instance_size = instanceSize;
    return g_type_register_static(parent, name, &info, GTypeFlags(0));
}

Described* DescribedOf(GtkWidget* widget) {
    return widget ? static_cast<Described*>(g_object_get_data(G_OBJECT(widget), kDescribed)) : nullptr;
}

AccessState StateOf(AtkObject* object) {
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    const Described* d = DescribedOf(widget);
    return d && d->describe ? d->describe() : AccessState{};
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
    }
    return ATK_ROLE_UNKNOWN;
}

// ---- the controls a window draws several of: plain objects, children of the window's one
struct PartAccessible {
    AtkObject parent;
    GtkWidget* widget;  // not held: null once the window is gone
    int part;
};
struct PartAccessibleClass {
    AtkObjectClass parent;
};

struct Parts {
    AccessParts parts;
    std::vector<AtkObject*> objects;  // made when first asked for
    ~Parts();
};

Parts* PartsOf(GtkWidget* widget) {
    return widget ? static_cast<Parts*>(g_object_get_data(G_OBJECT(widget), kParts)) : nullptr;
}

PartAccessible* AsPart(gpointer object) { return reinterpret_cast<PartAccessible*>(object); }

// A part that assistive technology still holds outlives its window as a defunct object.
Parts::~Parts() {
    for (AtkObject* o : objects) {
        AsPart(o)->widget = nullptr;
        g_object_unref(o);
    }
}

AccessState PartState(AtkObject* object) {
    const PartAccessible* p = AsPart(object);
    const Parts* parts = PartsOf(p->widget);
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
    const Parts* parts = PartsOf(p->widget);
    if (!parts) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const AccessState s = PartState(object);
    if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    if (s.checked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
    if (gtk_widget_get_visible(p->widget)) atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    if (gtk_widget_get_mapped(p->widget)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
    if (gtk_widget_is_sensitive(p->widget)) {
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
        atk_state_set_add_state(set, ATK_STATE_ENABLED);
        atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    }
    if (parts->parts.focused && parts->parts.focused(p->part)) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    return set;
}

void PartExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type) {
    const PartAccessible* p = AsPart(component);
    const Parts* parts = PartsOf(p->widget);
    wxRect r = parts && parts->parts.place ? parts->parts.place(p->part) : wxRect();
    if (type == ATK_XY_WINDOW && p->widget) {
        GtkWidget* top = gtk_widget_get_toplevel(p->widget);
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

AtkObject* PartObject(AtkObject* owner, GtkWidget* widget, Parts& parts, int part) {
    if (parts.objects.empty()) {
        for (int n = 0; n < parts.parts.count; ++n) {
            auto* o = ATK_OBJECT(g_object_new(PartType(), nullptr));
            AsPart(o)->widget = widget;
            AsPart(o)->part = n;
            atk_object_set_parent(o, owner);
            atk_object_set_role(o, AtkRoleOf(parts.parts.describe(n).role));
            parts.objects.push_back(o);
        }
    }
    return parts.objects[size_t(part)];
}

// ---- the accessible object of a drawn control: a container's, with what the program says
struct DrawnAccessible {
    GtkContainerAccessible parent;
};
struct DrawnAccessibleClass {
    GtkContainerAccessibleClass parent;
};

gpointer g_drawnParent = nullptr;

const gchar* DrawnName(AtkObject* object) {
    if (const gchar* own = ATK_OBJECT_CLASS(g_drawnParent)->get_name(object); own && *own) return own;
    // Kept with the object: ATK hands the text out without a copy.
    const wxString name = StateOf(object).name;
    g_object_set_data_full(G_OBJECT(object), "zendal-name", g_strdup(name.utf8_str()), g_free);
    return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), "zendal-name"));
}

AtkStateSet* DrawnStates(AtkObject* object) {
    AtkStateSet* set = ATK_OBJECT_CLASS(g_drawnParent)->ref_state_set(object);
    const AccessState s = StateOf(object);
    if (s.checkable) atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
    if (s.checked) atk_state_set_add_state(set, ATK_STATE_CHECKED);
    return set;
}

void GetValueAndText(AtkValue* value, gdouble* current, gchar** text) {
    const AccessState s = StateOf(ATK_OBJECT(value));
    if (current) *current = s.value;
    if (text) *text = g_strdup(s.valueText.utf8_str());
}

AtkRange* GetRange(AtkValue* value) {
    const AccessState s = StateOf(ATK_OBJECT(value));
    return atk_range_new(s.minimum, s.maximum, nullptr);
}

void GetCurrent(AtkValue* value, GValue* out) {
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, StateOf(ATK_OBJECT(value)).value);
}

void GetMinimum(AtkValue* value, GValue* out) {
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, StateOf(ATK_OBJECT(value)).minimum);
}

void GetMaximum(AtkValue* value, GValue* out) {
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, StateOf(ATK_OBJECT(value)).maximum);
}

void InitValue(gpointer interfaceData, gpointer) {
    auto* iface = static_cast<AtkValueIface*>(interfaceData);
    iface->get_value_and_text = GetValueAndText;
    iface->get_range = GetRange;
    iface->get_current_value = GetCurrent;
    iface->get_minimum_value = GetMinimum;
    iface->get_maximum_value = GetMaximum;
}

gint DrawnChildren(AtkObject* object) {
    if (const Parts* parts = PartsOf(gtk_accessible_get_widget(GTK_ACCESSIBLE(object)))) return parts->parts.count;
    return ATK_OBJECT_CLASS(g_drawnParent)->get_n_children(object);
}

AtkObject* DrawnChild(AtkObject* object, gint i);

void InitDrawnClass(gpointer klass, gpointer) {
    g_drawnParent = g_type_class_peek_parent(klass);
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = DrawnName;
    atk->ref_state_set = DrawnStates;
    atk->get_n_children = DrawnChildren;
    atk->ref_child = DrawnChild;
}

GType DrawnType() {
    static const GType type = Register(GTK_TYPE_CONTAINER_ACCESSIBLE, "ZendalDrawnAccessible",
                                       sizeof(DrawnAccessibleClass), InitDrawnClass, sizeof(DrawnAccessible));
    return type;
}

// A drawn control with a value: the same, with the value interface.
GType ValueType() {
    static const GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(DrawnAccessibleClass);
        info.instance_size = sizeof(DrawnAccessible);
        const GType t = g_type_register_static(DrawnType(), "ZendalValueAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo value{InitValue, nullptr, nullptr};
        g_type_add_interface_static(t, ATK_TYPE_VALUE, &value);
        return t;
    }();
    return type;
}

AtkObject* DrawnChild(AtkObject* object, gint i) {
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    if (Parts* parts = PartsOf(widget)) {
        if (i < 0 || i >= parts->parts.count) return nullptr;
        return ATK_OBJECT(g_object_ref(PartObject(object, widget, *parts, i)));
    }
    return ATK_OBJECT_CLASS(g_drawnParent)->ref_child(object, i);
}

// ---- the toolkit asks a widget's class for the widget's accessible object
using GetAccessibleFn = AtkObject* (*)(GtkWidget*);
std::map<GType, GetAccessibleFn>& Originals() {
    static std::map<GType, GetAccessibleFn> originals;
    return originals;
}

NameFinder& Finder() {
    static NameFinder finder;
    return finder;
}

wxWindow* WindowOf(wxWindow* in, GtkWidget* widget) {
    if (in->GetHandle() == widget) return in;
    for (wxWindow* child : in->GetChildren())
        if (wxWindow* found = WindowOf(child, widget)) return found;
    return nullptr;
}

wxWindow* WindowOf(GtkWidget* widget) {
    for (wxWindow* top : wxTopLevelWindows)
        if (wxWindow* found = WindowOf(top, widget)) return found;
    return nullptr;
}

// A list's object gives the name it was given before the entry it shows.
void ReadOwnNameFirst(AtkObject* object) {
    using NameFn = const gchar* (*)(AtkObject*);
    static std::map<GType, NameFn> originals;
    auto* klass = ATK_OBJECT_GET_CLASS(object);
    const GType type = G_OBJECT_TYPE(object);
    if (originals.count(type)) return;
    originals[type] = klass->get_name;
    klass->get_name = [](AtkObject* o) -> const gchar* {
        if (o->name && *o->name) return o->name;
        for (GType t = G_OBJECT_TYPE(o); t; t = g_type_parent(t))
            if (const auto found = originals.find(t); found != originals.end()) return found->second(o);
        return nullptr;
    };
}

AtkObject* GetAccessible(GtkWidget* widget) {
    if (const Described* d = DescribedOf(widget)) {
        auto* own = static_cast<AtkObject*>(g_object_get_data(G_OBJECT(widget), kOwnAccessible));
        if (!own) {
            const AccessRole role = d->describe().role;
            const bool valued = role == AccessRole::Slider || role == AccessRole::Dial ||
                                role == AccessRole::SpinButton || role == AccessRole::Field ||
                                role == AccessRole::List;  // its shown entry
            own = ATK_OBJECT(g_object_new(valued ? ValueType() : DrawnType(), "widget", widget, nullptr));
            atk_object_initialize(own, widget);
            atk_object_set_role(own, AtkRoleOf(role));
            g_object_set_data_full(G_OBJECT(widget), kOwnAccessible, own, g_object_unref);
        }
        return own;
    }
    // The class the override was put on, or the nearest ancestor class that has one.
    GetAccessibleFn original = nullptr;
    for (GType t = G_OBJECT_TYPE(widget); t && !original; t = g_type_parent(t)) {
        const auto found = Originals().find(t);
        if (found != Originals().end()) original = found->second;
    }
    AtkObject* object = original ? original(widget) : nullptr;
    // A native control nothing names (a field, a list) takes the name of its caption.
    if (object && Finder() && !g_object_get_data(G_OBJECT(object), "zendal-named")) {
        g_object_set_data(G_OBJECT(object), "zendal-named", GINT_TO_POINTER(1));
        // The toolkit reads a list's shown entry as its name when it has none, and even when it has.
        if (GTK_IS_COMBO_BOX(widget)) ReadOwnNameFirst(object);
        const gchar* own = GTK_IS_COMBO_BOX(widget) ? object->name : atk_object_get_name(object);
        if (!own || !*own)
            if (wxWindow* window = WindowOf(widget))
                if (const wxString name = Finder()(window); !name.empty()) atk_object_set_name(object, name.utf8_str());
    }
    return object;
}

void Override(GType type) {
    if (Originals().count(type)) return;
    auto* klass = static_cast<GtkWidgetClass*>(g_type_class_ref(type));  // kept: the override stays
    // A class made after its parent's override took the override with it: the parent's original
    // serves it.
    if (klass->get_accessible == GetAccessible) return;
    Originals()[type] = klass->get_accessible;
    klass->get_accessible = GetAccessible;
}

}  // namespace

void DescribeForAccess(wxWindow* window, DescribeFn describe) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget) return;
    Override(G_OBJECT_TYPE(widget));
    g_object_set_data_full(G_OBJECT(widget), kDescribed, new Described{std::move(describe)},
                           [](gpointer d) { delete static_cast<Described*>(d); });
}

void AccessChanged(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    auto* own = widget ? static_cast<AtkObject*>(g_object_get_data(G_OBJECT(widget), kOwnAccessible)) : nullptr;
    if (!own) return;  // nothing has asked yet: nothing to tell
    const AccessState s = StateOf(own);
    if (atk_object_get_role(own) != AtkRoleOf(s.role)) atk_object_set_role(own, AtkRoleOf(s.role));
    if (s.checkable) atk_object_notify_state_change(own, ATK_STATE_CHECKED, s.checked);
    g_object_notify(G_OBJECT(own), "accessible-value");
}

void DescribePartsForAccess(wxWindow* window, AccessParts parts) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget) return;
    auto* kept = new Parts{std::move(parts), {}};
    g_object_set_data_full(G_OBJECT(widget), kParts, kept, [](gpointer d) { delete static_cast<Parts*>(d); });
}

void AccessPartChanged(wxWindow* window, int part) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    auto* own = widget ? static_cast<AtkObject*>(g_object_get_data(G_OBJECT(widget), kOwnAccessible)) : nullptr;
    Parts* parts = PartsOf(widget);
    if (!own || !parts || part < 0 || part >= parts->parts.count) return;  // nothing has asked yet
    AtkObject* object = PartObject(own, widget, *parts, part);
    const AccessState s = parts->parts.describe(part);
    if (s.checkable) atk_object_notify_state_change(object, ATK_STATE_CHECKED, s.checked);
    if (parts->parts.focused) {
        const bool focused = parts->parts.focused(part);
        atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
        if (focused) g_signal_emit_by_name(own, "active-descendant-changed", object);
    }
}

void NameNativeControls(NameFinder finder) {
    Finder() = std::move(finder);
    for (GType type : {GTK_TYPE_ENTRY, GTK_TYPE_SPIN_BUTTON, GTK_TYPE_COMBO_BOX, GTK_TYPE_COMBO_BOX_TEXT,
                       GTK_TYPE_CHECK_BUTTON, GTK_TYPE_TOGGLE_BUTTON, GTK_TYPE_RADIO_BUTTON, GTK_TYPE_BUTTON})
        Override(type);
}

}  // namespace native

#endif
