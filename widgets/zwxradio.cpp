#include "widgets/zwxradio.h"
#include "widgets/drawn_faces.h"
#include "widgets/toolkit.h"

#include <map>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/renderer.h>

namespace {

#ifdef __WXGTK3__
struct Border {
    short left, right, top, bottom;
};

struct Toolkit {
    using TypeFn = unsigned long (*)();
    using PathNewFn = void* (*)();
    using AppendFn = int (*)(void*, unsigned long);
    using NameFn = void (*)(void*, int, const char*);
    using PathFreeFn = void (*)(void*);
    using ContextNewFn = void* (*)();
    using SetPathFn = void (*)(void*, void*);
    using SetParentFn = void (*)(void*, void*);
    using SetStateFn = void (*)(void*, unsigned);
    using GetFn = void (*)(void*, unsigned, const char*, ...);
    using BoxFn = void (*)(void*, unsigned, Border*);
    using RenderFn = void (*)(void*, void*, double, double, double, double);
    TypeFn windowType = ToolkitCall<TypeFn>("gtk_window_get_type");
    TypeFn radioType = ToolkitCall<TypeFn>("gtk_radio_button_get_type");
    PathNewFn pathNew = ToolkitCall<PathNewFn>("gtk_widget_path_new");
    AppendFn append = ToolkitCall<AppendFn>("gtk_widget_path_append_type");
    NameFn objectName = ToolkitCall<NameFn>("gtk_widget_path_iter_set_object_name");
    NameFn addClass = ToolkitCall<NameFn>("gtk_widget_path_iter_add_class");
    PathFreeFn pathFree = ToolkitCall<PathFreeFn>("gtk_widget_path_unref");
    ContextNewFn contextNew = ToolkitCall<ContextNewFn>("gtk_style_context_new");
    SetPathFn setPath = ToolkitCall<SetPathFn>("gtk_style_context_set_path");
    SetParentFn setParent = ToolkitCall<SetParentFn>("gtk_style_context_set_parent");
    SetStateFn setState = ToolkitCall<SetStateFn>("gtk_style_context_set_state");
    GetFn get = ToolkitCall<GetFn>("gtk_style_context_get");
    BoxFn border = ToolkitCall<BoxFn>("gtk_style_context_get_border");
    BoxFn padding = ToolkitCall<BoxFn>("gtk_style_context_get_padding");
    BoxFn margin = ToolkitCall<BoxFn>("gtk_style_context_get_margin");
    RenderFn background = ToolkitCall<RenderFn>("gtk_render_background");
    RenderFn frame = ToolkitCall<RenderFn>("gtk_render_frame");
    RenderFn option = ToolkitCall<RenderFn>("gtk_render_option");
    using ProviderNewFn = void* (*)();
    using LoadFn = int (*)(void*, const char*, long, void**);
    using AddFn = void (*)(void*, void*, unsigned);
    ProviderNewFn providerNew = ToolkitCall<ProviderNewFn>("gtk_css_provider_new");
    LoadFn load = ToolkitCall<LoadFn>("gtk_css_provider_load_from_data");
    AddFn addProvider = ToolkitCall<AddFn>("gtk_style_context_add_provider");
    bool Usable() const {
        return windowType && radioType && pathNew && append && objectName && addClass && pathFree && contextNew &&
               setPath && setParent && setState && get && border && padding && margin && background && frame && option &&
               providerNew && load && addProvider;
    }
};

const Toolkit& Gtk() {
    static const Toolkit toolkit;
    return toolkit;
}

// The style nodes a native radio draws with: window > radiobutton > radio, each its parent's
// child, so what the theme gives by inheritance comes through; with the text colour the native
// radio takes from its window (its bullet is drawn in it). Made once per colour; the theme does
// not change while the program runs.
struct RadioStyle {
    void* nodes[3] = {};
    // The radio's box: its left margin, its border box, and the content box inside it.
    int margin = 4, width = 16, height = 16, insetX = 1, insetY = 1, contentWidth = 14, contentHeight = 14;
    explicit RadioStyle(const wxColour& ink) {
        const Toolkit& gtk = Gtk();
        if (!gtk.Usable()) return;
        void* path = gtk.pathNew();
        const unsigned long types[3] = {gtk.windowType(), gtk.radioType(), 4 /* G_TYPE_NONE */};
        const char* names[3] = {"window", "radiobutton", "radio"};
        void* parent = nullptr;
        for (int i = 0; i < 3; ++i) {
            const int at = gtk.append(path, types[i]);
            gtk.objectName(path, at, names[i]);
            if (i == 0) gtk.addClass(path, at, "background");
            nodes[i] = gtk.contextNew();
            gtk.setPath(nodes[i], path);
            if (parent) gtk.setParent(nodes[i], parent);
            parent = nodes[i];
        }
        gtk.pathFree(path);
        if (ink.IsOk()) {
            // As the toolkit library styles a native radio given a colour.
            void* provider = gtk.providerNew();
            const wxString css = wxString::Format("* { color: rgba(%d,%d,%d,%g); }", ink.Red(), ink.Green(), ink.Blue(),
                                                  ink.Alpha() / 255.0);
            gtk.load(provider, css.utf8_str(), -1, nullptr);
            constexpr unsigned kApplicationPriority = 600;  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
            for (int i = 1; i < 3; ++i) gtk.addProvider(nodes[i], provider, kApplicationPriority);
        }
        Border m{}, b{}, p{};
        gtk.margin(Radio(), 0, &m);
        gtk.border(Radio(), 0, &b);
        gtk.padding(Radio(), 0, &p);
        gtk.get(Radio(), 0, "min-width", &contentWidth, "min-height", &contentHeight, nullptr);
        margin = m.left;
        insetX = b.left + p.left;
        insetY = b.top + p.top;
        width = contentWidth + insetX + b.right + p.right;
        height = contentHeight + insetY + b.bottom + p.bottom;
    }
    void* Radio() const { return nodes[2]; }
    void SetState(unsigned state) const {
        for (void* n : nodes)
            if (n) Gtk().setState(n, state);
    }
};

const RadioStyle& Style(const wxColour& ink = wxNullColour) {
    static std::map<wxUint32, RadioStyle> styles;
    const wxUint32 key = ink.IsOk() ? ink.GetRGBA() : 0;
    auto found = styles.find(key);
    if (found == styles.end()) found = styles.emplace(key, RadioStyle(ink)).first;
    return found->second;
}

enum : unsigned {
    kActive = 1u << 0,
    kPrelight = 1u << 1,
    kInsensitive = 1u << 3,
    kBackdrop = 1u << 6,
    kChecked = 1u << 11,
};
#endif

// What a native radio with no label of this font measures.
wxSize NativeSize(wxWindow* parent, const wxFont& font) {
    static std::map<wxString, wxSize> sizes;
    const wxString key = font.GetNativeFontInfoDesc();
    auto found = sizes.find(key);
    if (found != sizes.end()) return found->second;
    auto* native = new wxRadioButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    native->Hide();
    native->SetFont(font);
    const wxSize size = native->GetBestSize();
    native->Destroy();
    return sizes[key] = size;
}

}  // namespace

zwxRadio::zwxRadio(wxWindow* parent, wxWindowID id, long style) : m_groupStart(style & wxRB_GROUP) {
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &zwxRadio::OnPaint, this);
    zwxfaces::ForgetOnLookChange(*this);
    for (const wxEventTypeTag<wxMouseEvent>& t :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(t, &zwxRadio::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = false;
        Refresh();
    });
    Bind(wxEVT_KEY_DOWN, &zwxRadio::OnKey, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    SetInitialSize();
}

wxSize zwxRadio::DoGetBestSize() const {
    return NativeSize(GetParent(), GetFont());
}

void zwxRadio::DoEnable(bool enable) {
    OwnLook<wxWindow>::DoEnable(enable);
    m_pressed = false;
    Refresh();
}

std::vector<zwxRadio*> zwxRadio::Group() const {
    // As the toolkit groups them: a radio without wxRB_GROUP joins the radios before it.
    std::vector<zwxRadio*> radios;
    const wxWindowList& siblings = GetParent()->GetChildren();
    bool mine = false;
    for (wxWindow* w : siblings) {
        auto* r = dynamic_cast<zwxRadio*>(w);
        if (!r) continue;
        if (r->m_groupStart || radios.empty()) {
            if (mine) break;
            radios.clear();
        }
        radios.push_back(r);
        if (r == this) mine = true;
    }
    return radios;
}

void zwxRadio::SetValue(bool on) {
    if (on)
        for (zwxRadio* r : Group())
            if (r != this && r->m_value) {
                r->m_value = false;
                r->Refresh();
            }
    if (m_value != on) {
        m_value = on;
        Refresh();
    }
}

bool zwxRadio::AcceptsFocusFromKeyboard() const {
    if (!AcceptsFocus()) return false;
    if (m_value) return true;
    // With none selected, the group is entered at its first button.
    const std::vector<zwxRadio*> group = Group();
    for (zwxRadio* r : group)
        if (r->m_value) return false;
    for (zwxRadio* r : group)
        if (r->AcceptsFocus()) return r == this;
    return false;
}

void zwxRadio::Choose() {
    if (m_value) return;
    SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, GetId());
    e.SetEventObject(this);
    e.SetInt(1);
    ProcessWindowEvent(e);
}

void zwxRadio::Step(int step) {
    const std::vector<zwxRadio*> group = Group();
    const int n = int(group.size());
    int at = 0;
    while (at < n && group[size_t(at)] != this) ++at;
    for (int k = 1; k < n; ++k) {
        zwxRadio* r = group[size_t(((at + step * k) % n + n) % n)];
        if (!r->AcceptsFocus()) continue;
        r->SetFocus();
        r->Choose();
        return;
    }
}

void zwxRadio::OnMouse(wxMouseEvent& e) {
    const wxEventType t = e.GetEventType();
    if (t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW) {
        m_hover = t == wxEVT_ENTER_WINDOW;
    } else if (IsEnabled() && (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK)) {
        SetFocus();
        m_pressed = true;
        if (!HasCapture()) CaptureMouse();
    } else if (t == wxEVT_LEFT_UP && m_pressed) {
        m_pressed = false;
        if (HasCapture()) ReleaseMouse();
        if (wxRect(GetClientSize()).Contains(e.GetPosition())) Choose();
    }
    Refresh();
    e.Skip(t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW);
}

void zwxRadio::OnKey(wxKeyEvent& e) {
    if (!IsEnabled() || e.HasAnyModifiers()) {
        e.Skip();
        return;
    }
    switch (e.GetKeyCode()) {
        case WXK_SPACE: Choose(); break;
        case WXK_LEFT:
        case WXK_UP: Step(-1); break;
        case WXK_RIGHT:
        case WXK_DOWN: Step(1); break;
        default: e.Skip();
    }
}

void zwxRadio::DrawIndicator(wxWindow* win, wxDC& dc, const wxPoint& at, bool on, bool hover, bool pressed,
                             bool enabled, bool backdrop, const wxColour& ink) {
#ifdef __WXGTK3__
    void* cr = dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr;
    const RadioStyle& style = Style(ink);
    if (cr && style.Radio()) {
        const Toolkit& gtk = Gtk();
        unsigned state = 0;
        if (on) state |= kChecked;
        if (!enabled) state |= kInsensitive;
        else if (pressed) state |= kActive | kPrelight;
        else if (hover) state |= kPrelight;
        if (backdrop) state |= kBackdrop;
        // The theme's bullet is a picture it decodes at every draw: drawn once per state and look.
        // What the radio's paint clears its window with.
        const wxColour under = (win->GetParent() ? win->GetParent() : win)->GetBackgroundColour();
        // With the window's room around the box: the theme draws shadows past it.
        const wxRect box = wxRect(at, wxSize(style.width, style.height)).Inflate(4).Intersect(wxRect(win->GetClientSize()));
        const wxString key = wxString::Format("radio %u %d %d %d %d ", state, at.x - box.x, at.y - box.y,
                                              box.GetRight() - at.x, box.GetBottom() - at.y) + zwxfaces::KeyOf(ink);
        zwxfaces::PaintPart(*win, dc, key, box, under, [&](wxDC& face, const wxRect& r) {
            void* fcr = face.GetGraphicsContext() ? face.GetGraphicsContext()->GetNativeContext() : nullptr;
            if (!fcr) return;
            const wxPoint o = r.GetPosition() + (at - box.GetPosition());
            style.SetState(state);
            void* radio = style.Radio();
            gtk.background(radio, fcr, o.x, o.y, style.width, style.height);
            gtk.frame(radio, fcr, o.x, o.y, style.width, style.height);
            gtk.option(radio, fcr, o.x + style.insetX, o.y + style.insetY, style.contentWidth, style.contentHeight);
        });
        return;
    }
#else
    (void)backdrop;
    (void)ink;
#endif
    int flags = on ? int(wxCONTROL_CHECKED) : 0;
    if (!enabled) flags |= wxCONTROL_DISABLED;
    if (pressed) flags |= wxCONTROL_PRESSED;
    if (hover) flags |= wxCONTROL_CURRENT;
    wxRendererNative::Get().DrawRadioBitmap(win, dc, wxRect(at, wxSize(16, 16)), flags);
}

void zwxRadio::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(GetParent()->GetBackgroundColour());
    dc.Clear();
    // Where a native radio with no label puts it: after its margin, centred in its height.
    int marginLeft = 4, side = 16;
#ifdef __WXGTK3__
    const RadioStyle& style = Style();
    marginLeft = style.margin;
    side = style.height;
#endif
    bool backdrop = false;
#ifdef __WXGTK3__
    // As the toolkit draws its own radios in a window that is not the active one.
    using StateFn = unsigned (*)(void*);
    static const auto stateOf = ToolkitCall<StateFn>("gtk_widget_get_state_flags");
    if (wxWindow* top = wxGetTopLevelParent(this); top && stateOf && top->GetHandle())
        backdrop = (stateOf(top->GetHandle()) & unsigned(kBackdrop)) != 0;
#endif
    const wxPoint at(marginLeft, (GetClientSize().y - side) / 2);
    // The colour a native radio would be given: its own, or the one its window passes on.
    wxColour ink;
    if (UseForegroundColour())
        ink = GetForegroundColour();
    else if (GetParent()->InheritsForegroundColour())
        ink = GetParent()->GetForegroundColour();
    DrawIndicator(this, dc, at, m_value, m_hover, m_pressed, IsEnabled(), backdrop, ink);
    if (HasFocus())
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(at, wxSize(side, side)).Inflate(2));
}
