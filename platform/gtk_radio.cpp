// SPDX-License-Identifier: MIT
#include "platform/native.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <wx/renderer.h>
#include <wx/string.h>

namespace native {

namespace {

// Kept because wx's drawing is visibly wrong beside a GTK radio (wx 3.2, Adwaita):
// wxRendererNative::DrawRadioBitmap draws the "radio" node's frame at its content size, without
// its border, so the circle is 2 pixels smaller (14 for 16); its nodes have no window above
// them, so the bullet is white where a GTK radio draws it in the text colour its window passes
// on (the pages' light grey); and it knows neither pressed nor backdrop. A mean difference of 7
// to 13 per colour channel, all of it in the 16 by 16 box.
// The style nodes a GTK radio draws with: window > radiobutton > radio, each its parent's
// child, so what the theme gives by inheritance comes through; with the text colour the GTK
// radio takes from its window (its bullet is drawn in it). Made once per colour and theme.
struct RadioStyle {
    GtkStyleContext* nodes[3] = {};
    RadioBox box;

    explicit RadioStyle(const wxColour& ink) {
        GtkWidgetPath* path = gtk_widget_path_new();
        const GType types[3] = {GTK_TYPE_WINDOW, GTK_TYPE_RADIO_BUTTON, G_TYPE_NONE};
        const char* names[3] = {"window", "radiobutton", "radio"};
        GtkStyleContext* parent = nullptr;
        for (int i = 0; i < 3; ++i) {
            const gint at = gtk_widget_path_append_type(path, types[i]);
            gtk_widget_path_iter_set_object_name(path, at, names[i]);
            if (i == 0) gtk_widget_path_iter_add_class(path, at, "background");
            nodes[i] = gtk_style_context_new();
            gtk_style_context_set_path(nodes[i], path);
            if (parent) gtk_style_context_set_parent(nodes[i], parent);
            parent = nodes[i];
        }
        gtk_widget_path_unref(path);
        if (ink.IsOk()) {
            // As GTK styles a radio given a colour.
            GtkCssProvider* provider = gtk_css_provider_new();
            const wxString css = wxString::Format("* { color: rgba(%d,%d,%d,%g); }", ink.Red(), ink.Green(), ink.Blue(),
                                                  ink.Alpha() / 255.0);
            gtk_css_provider_load_from_data(provider, css.utf8_str(), -1, nullptr);
            for (int i = 1; i < 3; ++i)
                gtk_style_context_add_provider(nodes[i], GTK_STYLE_PROVIDER(provider),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
            g_object_unref(provider);
        }
        GtkBorder m{}, b{}, p{};
        gtk_style_context_get_margin(Radio(), GTK_STATE_FLAG_NORMAL, &m);
        gtk_style_context_get_border(Radio(), GTK_STATE_FLAG_NORMAL, &b);
        gtk_style_context_get_padding(Radio(), GTK_STATE_FLAG_NORMAL, &p);
        gint width = 0, height = 0;
        gtk_style_context_get(Radio(), GTK_STATE_FLAG_NORMAL, "min-width", &width, "min-height", &height, nullptr);
        box.contentWidth = width;
        box.contentHeight = height;
        box.margin = m.left;
        box.insetX = b.left + p.left;
        box.insetY = b.top + p.top;
        box.width = width + box.insetX + b.right + p.right;
        box.height = height + box.insetY + b.bottom + p.bottom;
    }
    ~RadioStyle() {
        // A child first: each holds its parent.
        for (int i = 2; i >= 0; --i)
            if (nodes[i]) g_object_unref(nodes[i]);
    }
    RadioStyle(const RadioStyle&) = delete;
    RadioStyle& operator=(const RadioStyle&) = delete;

    GtkStyleContext* Radio() const { return nodes[2]; }
    void SetState(GtkStateFlags state) const {
        for (GtkStyleContext* n : nodes) gtk_style_context_set_state(n, state);
    }
};

std::map<wxUint32, std::unique_ptr<RadioStyle>>& Styles() {
    static std::map<wxUint32, std::unique_ptr<RadioStyle>> styles;
    return styles;
}

const RadioStyle& Style(const wxColour& ink) {
    auto& styles = Styles();
    const wxUint32 key = ink.IsOk() ? ink.GetRGBA() : 0;
    auto found = styles.find(key);
    if (found == styles.end()) found = styles.emplace(key, std::make_unique<RadioStyle>(ink)).first;
    return *found->second;
}

}  // namespace

RadioBox RadioMetrics() { return Style(wxNullColour).box; }

bool DrawRadio(cairo_t* cr, const wxPoint& at, int flags, bool backdrop, const wxColour& ink) {
    if (!cr) return false;
    const RadioStyle& style = Style(ink);
    unsigned state = GTK_STATE_FLAG_NORMAL;
    if (flags & wxCONTROL_CHECKED) state |= GTK_STATE_FLAG_CHECKED;
    if (flags & wxCONTROL_DISABLED)
        state |= GTK_STATE_FLAG_INSENSITIVE;
    else if (flags & wxCONTROL_PRESSED)
        state |= GTK_STATE_FLAG_ACTIVE | GTK_STATE_FLAG_PRELIGHT;
    else if (flags & wxCONTROL_CURRENT)
        state |= GTK_STATE_FLAG_PRELIGHT;
    if (backdrop) state |= GTK_STATE_FLAG_BACKDROP;
    style.SetState(GtkStateFlags(state));
    GtkStyleContext* radio = style.Radio();
    const RadioBox& b = style.box;
    gtk_render_background(radio, cr, at.x, at.y, b.width, b.height);
    gtk_render_frame(radio, cr, at.x, at.y, b.width, b.height);
    gtk_render_option(radio, cr, at.x + b.insetX, at.y + b.insetY, b.contentWidth, b.contentHeight);
    return true;
}

void ForgetThemeLooks() { Styles().clear(); }

}  // namespace native

#endif
