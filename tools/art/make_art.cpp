// Draws the pictures the build installs beside the program: the three splash pictures and the
// desktop icon (PNG sizes of the hicolor theme and a scalable SVG), from the geometry the windows
// draw the frame icon and the desktop logo with.
//   zendal_art splash DIR    DIR/splzndal.101 .102 .103
//   zendal_art icon DIR      DIR/<N>x<N>/apps/zendal.png, DIR/scalable/apps/zendal.svg
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include "app/core/logo.h"

namespace {

constexpr int kSplashWidth = 480, kSplashHeight = 270;
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

void Colour(cairo_t* cr, Logo::Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha); }

void RoundedBox(cairo_t* cr, double x, double y, double side, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + side - r, y + side - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + side - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// On the icon's 32-unit square; the windows' pens join and end round.
void DrawIcon(cairo_t* cr) {
    using namespace Logo;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    RoundedBox(cr, kIconBoxX, kIconBoxY, kIconBoxSide, kIconBoxRadius);
    Colour(cr, kIconFill);
    cairo_fill_preserve(cr);
    Colour(cr, kIconOutline);
    cairo_set_line_width(cr, kIconOutlineWidth);
    cairo_stroke(cr);
    cairo_move_to(cr, kIconZ[0].x, kIconZ[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, kIconZ[i].x, kIconZ[i].y);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, kIconZWidth);
    cairo_stroke(cr);
}

void DrawCone(cairo_t* cr) {
    using namespace Logo;
    cairo_move_to(cr, kCone[0].x, kCone[0].y);
    for (int i = 1; i < 6; ++i) cairo_line_to(cr, kCone[i].x, kCone[i].y);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_set_line_width(cr, kArcWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < kArcs; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, kArcCentre.x, kArcCentre.y, kArcRadius + kArcStep * i, -kArcHalfAngle, kArcHalfAngle);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85 - 0.17 * i);
        cairo_stroke(cr);
    }
}

// Text whose left edge is at x and whose capitals stand on the baseline y.
void Text(cairo_t* cr, const char* text, double size, bool bold, double x, double y, Logo::Rgb c) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, x - e.x_bearing, y);
    Colour(cr, c);
    cairo_show_text(cr, text);
}

double TextWidth(cairo_t* cr, const char* text, double size, bool bold) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e.width;
}

// The logo on a dark blue gradient; the supervisor and factory pictures name their mode below.
bool WriteSplash(const std::string& path, const char* mode) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSplashWidth, kSplashHeight);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kSplashHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, 10 / 255.0, 20 / 255.0, 40 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 10 / 255.0, 80 / 255.0, 130 / 255.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    cairo_save(cr);
    cairo_translate(cr, 0, -10);
    DrawCone(cr);
    cairo_restore(cr);
    // The name fills the room right of the sound's arcs.
    const double left = 200, right = kSplashWidth - 40;
    const double nameSize = 64 * (right - left) / TextWidth(cr, Logo::kName, 64, true);
    Text(cr, Logo::kName, nameSize, true, left, 100, {230, 235, 245});
    const double tagSize = 17 * (right - left) / TextWidth(cr, Logo::kTagline, 17, false);
    Text(cr, Logo::kTagline, tagSize < 17 ? tagSize : 17, false, left + 2, 128, {170, 190, 225});

    cairo_set_source_rgb(cr, 110 / 255.0, 130 / 255.0, 200 / 255.0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 40, 180.5);
    cairo_line_to(cr, kSplashWidth - 40, 180.5);
    cairo_stroke(cr);
    if (mode) {
        const double w = TextWidth(cr, mode, 22, true);
        Text(cr, mode, 22, true, (kSplashWidth - w) / 2, 224, {207, 207, 207});
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool MakeFolders(const std::string& path) {
    for (size_t at = 1; at != std::string::npos;) {
        at = path.find('/', at + 1);
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool WriteIcons(const std::string& dir) {
    for (int size : kIconSizes) {
        const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!MakeFolders(folder)) return false;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, size / Logo::kIconUnits, size / Logo::kIconUnits);
        DrawIcon(cr);
        cairo_destroy(cr);
        const bool ok = cairo_surface_write_to_png(s, (folder + "/zendal.png").c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        if (!ok) return false;
    }
    const std::string folder = dir + "/scalable/apps";
    if (!MakeFolders(folder)) return false;
    cairo_surface_t* s = cairo_svg_surface_create((folder + "/zendal.svg").c_str(), Logo::kIconUnits, Logo::kIconUnits);
#if CAIRO_VERSION >= CAIRO_VERSION_ENCODE(1, 16, 0)
    cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
#endif
    cairo_t* cr = cairo_create(s);
    DrawIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zendal_art splash|icon DIR\n");
        return 2;
    }
    const std::string what = argv[1], dir = argv[2];
    bool ok = false;
    if (what == "splash") {
        ok = MakeFolders(dir) && WriteSplash(dir + "/splzndal.101", nullptr) &&
             WriteSplash(dir + "/splzndal.102", "SUPERVISOR") && WriteSplash(dir + "/splzndal.103", "FACTORY");
    } else if (what == "icon") {
        ok = WriteIcons(dir);
    } else {
        std::fprintf(stderr, "zendal_art: unknown picture set %s\n", what.c_str());
        return 2;
    }
    if (!ok) std::fprintf(stderr, "zendal_art: cannot write the %s pictures into %s\n", what.c_str(), dir.c_str());
    return ok ? 0 : 1;
}
