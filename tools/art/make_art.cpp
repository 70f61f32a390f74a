// SPDX-License-Identifier: MIT
// Draws the program's pictures at build time: the three splash pictures and the desktop icon
// (PNG sizes of the hicolor theme and a scalable SVG), from the geometry the windows draw the
// frame icon and the desktop logo with; and the block chains of the Setup pages, as C++ sources
// that embed their PNG bytes.
//   zendal_art splash DIR            DIR/splzndal.101 .102 .103
//   zendal_art icon DIR              DIR/<N>x<N>/apps/zendal.png, DIR/scalable/apps/zendal.svg
//   zendal_art chains FAMILY FILE    FILE: the chain pictures of loudspeaker, processor or amplifier
//   zendal_art frame FILE            FILE: the main frame's pictures (app/core/frame_pictures.h)
#include <cairo-svg.h>
#include <cairo.h>
#include <zlib.h>
#include <cmath>
#include <sys/stat.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "app/core/logo.h"
#include "tools/art/frame_art.h"

namespace {

// WriteSplash takes its right margin and centring from these, but the cone, the baselines and the
// ruled line stand at fixed pixel positions, so a new size means moving those by hand too.
constexpr int kSplashWidth = 480, kSplashHeight = 270;
// Each entry gives one folder and one PNG, drawn afresh at that size instead of being shrunk from
// a larger picture.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Channels run from 0 to 255 and cairo wants 0 to 1, so 51 becomes 0.2. The call replaces the
// context's current source, including a gradient set before.
void Colour(cairo_t* cr, Logo::Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha); }

// Leaves a closed path and paints nothing; the caller fills or strokes it. Only the four corner
// arcs are given, because cairo_arc joins the current point to the arc's start with a straight
// line, and that makes the sides. Cairo's y axis points down, so -M_PI / 2 is the top and the
// corners go clockwise from the top right.
void RoundedBox(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    // Without a fresh sub-path the first arc would be joined by a line to whatever point was
    // current before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace

// On the icon's 32-unit square; the windows' pens join and end round.
void DrawIcon(cairo_t* cr) {
    using namespace Logo;
    // These settings, the source colour and the line width stay changed in the context on return;
    // a caller that draws on afterwards must set its own or save and restore around the call.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    RoundedBox(cr, kIconBoxX, kIconBoxY, kIconBoxX + kIconBoxSide, kIconBoxY + kIconBoxSide, kIconBoxRadius);
    Colour(cr, kIconFill);
    // Keeps the path so that the same box can be outlined. The stroke comes after the fill because
    // half its width lies inside the box and would otherwise be painted over.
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

namespace {

// Draws at the coordinates of the Logo tables with no scaling of its own, so the caller places it
// through the context's transformation, as WriteSplash does with a shift.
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
        // The arcs share one centre and open to the right, spanning the same angle above and below
        // the horizontal; only the radius grows, by kArcStep each time.
        cairo_arc(cr, kArcCentre.x, kArcCentre.y, kArcRadius + kArcStep * i, -kArcHalfAngle, kArcHalfAngle);
        // Outer arcs fade: 0.85 for the first, 0.68 for the second, 0.51 for the third. A sixth
        // arc would come to zero and not be seen, which limits a useful kArcs to five.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85 - 0.17 * i);
        cairo_stroke(cr);
    }
}

// Measuring and drawing both depend on the font held in the context, so it must be set here before
// either, with the same size and weight for both.
void Font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Returns the width of the ink, without the side bearings, which matches Text placing the ink's
// left edge at x. It leaves the measured font selected in the context.
double TextWidth(cairo_t* cr, const char* text, double size, bool bold) {
    Font(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e.width;
}

// Text whose left edge is at x and whose capitals stand on the baseline y.
void Text(cairo_t* cr, const char* text, double size, bool bold, double x, double y, Logo::Rgb c) {
    Font(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // The bearing is the distance from the pen to the first ink, so subtracting it puts the ink
    // itself at x. Large and small text given the same x then line up on the left.
    cairo_move_to(cr, x - e.x_bearing, y);
    Colour(cr, c);
    cairo_show_text(cr, text);
}

// An RGB picture as a PNG file whose rows are stored unfiltered: the program decodes its splash
// as it starts, and undoing the filters cairo's writer chooses cost more than the whole file's
// inflating. The splash's rows are mostly of one colour and still pack well.
bool WriteUnfilteredPng(const std::string& path, cairo_surface_t* s) {
    // Cairo may hold back drawing; the flush brings the pixel memory up to date before it is read
    // directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> rows;
    // One filter byte and three colour bytes a pixel: for the 480 by 270 splash, 270 rows of 1441
    // bytes, 389070 in all.
    rows.reserve(size_t(h) * (1 + 3 * size_t(w)));
    for (int y = 0; y < h; ++y) {
        rows.push_back(0);   // filter: none
        for (int x = 0; x < w; ++x) {
            uint32_t v;
            // A pixel is a 32-bit number in the machine's own byte order with red in bits 16 to
            // 23, so it is read whole and taken apart by shifts, which gives R, G, B on any byte
            // order. Rows are found by the stride, since cairo may pad them. The top byte is
            // dropped, so this suits an RGB24 surface.
            std::memcpy(&v, data + y * stride + 4 * x, 4);
            for (int shift : {16, 8, 0}) rows.push_back(static_cast<unsigned char>(v >> shift));
        }
    }
    // The variable goes in as the buffer's capacity, the worst case for this input, and compress2
    // sets it to the bytes really used; hence the resize afterwards.
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION) != Z_OK) return false;
    packed.resize(packedSize);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // PNG stores its numbers with the highest byte first, so 480 is written as 0, 0, 1, 224.
    auto put32 = [](std::vector<unsigned char>& to, uint32_t v) {
        for (int shift : {24, 16, 8, 0}) to.push_back(static_cast<unsigned char>(v >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<unsigned char>& body) {
        std::vector<unsigned char> out;
        put32(out, uint32_t(body.size()));
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        // The check sum covers the type and the body but not the length, so it starts after the
        // first four bytes. The length field likewise counts the body alone.
        put32(out, uint32_t(crc32(0, out.data() + 4, uInt(out.size() - 4))));
        std::fwrite(out.data(), 1, out.size(), f);
    };
    static const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::fwrite(kSignature, 1, sizeof kSignature, f);
    std::vector<unsigned char> header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, no filter choice, no interlace
    // The order is fixed by the format: the signature, then the header chunk, the picture data and
    // the empty end chunk.
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return std::fclose(f) == 0;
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
    // The context keeps its own reference to its source, so the pattern can be released here.
    cairo_pattern_destroy(g);

    cairo_save(cr);
    // Lifts the cone by ten pixels; the restore keeps that shift, and the line settings of
    // DrawCone, from the text and line that follow.
    cairo_translate(cr, 0, -10);
    DrawCone(cr);
    cairo_restore(cr);
    // The name fills the room right of the sound's arcs.
    const double left = 200, right = kSplashWidth - 40;
    // Text width grows in step with the font size, so one measurement at 64 is enough. The room is
    // 440 - 200 = 240 pixels; a name measuring 320 at size 64 would be set at 48.
    const double nameSize = 64 * (right - left) / TextWidth(cr, Logo::kName, 64, true);
    Text(cr, Logo::kName, nameSize, true, left, 100, {230, 235, 245});
    const double tagSize = 17 * (right - left) / TextWidth(cr, Logo::kTagline, 17, false);
    // The tagline is shrunk to fit but never enlarged: measuring 300 at size 17 it is set at 13.6,
    // while one measuring 200 stays at 17.
    Text(cr, Logo::kTagline, tagSize < 17 ? tagSize : 17, false, left + 2, 128, {170, 190, 225});

    cairo_set_source_rgb(cr, 110 / 255.0, 130 / 255.0, 200 / 255.0);
    cairo_set_line_width(cr, 1);
    // A line one pixel wide centred on a half coordinate covers exactly the pixel row 180; at a
    // whole coordinate it would blur over two rows.
    cairo_move_to(cr, 40, 180.5);
    cairo_line_to(cr, kSplashWidth - 40, 180.5);
    cairo_stroke(cr);
    // A null mode leaves the picture with the logo alone, as for the first splash file.
    if (mode) {
        const double w = TextWidth(cr, mode, 22, true);
        Text(cr, mode, 22, true, (kSplashWidth - w) / 2, 224, {207, 207, 207});
    }
    cairo_destroy(cr);
    const bool ok = WriteUnfilteredPng(path, s);
    cairo_surface_destroy(s);
    return ok;
}

bool MakeFolders(const std::string& path) {
    for (size_t at = 1; at != std::string::npos;) {
        at = path.find('/', at + 1);
        // Each pass makes one longer prefix: out, out/16x16, then out/16x16/apps. On the last pass
        // find returns npos, substr then takes the whole path, and the loop ends.
        const std::string part = path.substr(0, at);
        // A name that already exists counts as success, so a repeated build can write into the
        // same folders.
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// Stops at the first failure and returns false; icons written before it stay on disk.
bool WriteIcons(const std::string& dir) {
    for (int size : kIconSizes) {
        const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!MakeFolders(folder)) return false;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        // DrawIcon works in icon units, so the context is scaled to let kIconUnits fill the
        // picture: at 64 pixels, one unit of the 32 is two pixels.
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
    // Makes the document's width and height count in pixels. The call came with cairo 1.16, hence
    // the version guard.
    cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
#endif
    cairo_t* cr = cairo_create(s);
    DrawIcon(cr);
    cairo_destroy(cr);
    // The SVG is completed only when the surface is finished, so the status is read after this;
    // asked earlier it could miss a failure to write the end of the file.
    cairo_surface_finish(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// ---------------------------------------------------------------- block chains

// A row of blocks in signal order: rounded blue boxes with their names in white capitals,
// joined by short wires. Sizes in pixels, the pictures' own.
const Logo::Rgb kBoxTop{74, 128, 206}, kBoxBottom{22, 62, 142}, kBoxRim{150, 196, 250}, kWire{190, 214, 240};

using Words = std::vector<const char*>;  // one box's name, a line each
using Chain = std::vector<Words>;

// Boxes run left to right, and the strings within one box are its lines from top to bottom.
// Satellite and Subwoofer put this chain in columns 0 to 4 and kOutputChain in columns 5 to 9, so
// both must keep five boxes. The processor picture uses kOutputChain as well.
const Chain kInputChain = {{"LEVEL"}, {"COMP", "LIMITER"}, {"PEQ"}, {"DEQ"}, {"MASTER", "DELAY"}};
const Chain kOutputChain = {{"CHANNEL", "DELAY"}, {"XOVER"}, {"PEQ"}, {"LEVEL"}, {"LIMITER"}};
const Chain kTqInputChain = {{"LEVEL"}, {"COMP", "LIMITER"}, {"GEQ"}, {"PEQ"}, {"DEQ"}, {"MASTER", "DELAY"}};
const Chain kKabInputChain = {{"LEVEL"}, {"PEQ"}, {"DELAY"}};
const Chain kKabOutputChain = {{"DELAY"}, {"XOVER"}, {"PEQ"}, {"DEQ"}, {"LEVEL", "LIMITER"}};

// The loudspeaker pictures: ten columns, the fork of the satellite's two outputs between the fifth
// and the sixth.
constexpr double kBoxWidth = 62, kGap = 6, kForkGap = 24, kMargin = 14;

// The largest font size up to `size` at which every word of the chain fits a box `width` wide.
double FittingSize(cairo_t* cr, const Chain& chain, double width, double size) {
    Font(cr, size, true);
    double widest = 0;
    for (const Words& box : chain)
        for (const char* w : box) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, w, &e);
            if (e.x_advance > widest) widest = e.x_advance;
        }
    // Width is taken as proportional to size: if the widest word takes 70 at size 11 and the room
    // is 56, the result is 8.8. An empty chain leaves widest at zero and returns size unchanged,
    // so there is no division by zero.
    return widest > width ? size * width / widest : size;
}

// The rim is not stroked: the whole box is filled in the rim colour, then a box 1.2 smaller on
// each side is filled over it with the gradient. The font size is used as given, so the caller
// must have fitted it to the box.
void Box(cairo_t* cr, double x, double y, double w, double h, const Words& words, double fontSize) {
    RoundedBox(cr, x, y, x + w, y + h, 7);
    Colour(cr, kBoxRim);
    cairo_fill(cr);
    RoundedBox(cr, x + 1.2, y + 1.2, x + w - 1.2, y + h - 1.2, 6);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, kBoxTop.r / 255.0, kBoxTop.g / 255.0, kBoxTop.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, kBoxBottom.r / 255.0, kBoxBottom.g / 255.0, kBoxBottom.b / 255.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    Font(cr, fontSize, true);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    const double line = fe.height * 1.05;
    const int n = int(words.size());
    // Capitals centred as a block: the first baseline so that the block's middle is the box's.
    const double first = y + h / 2 - (n - 1) * line / 2 - cap.y_bearing / 2;
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int i = 0; i < n; ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, words[i], &e);
        // Centres by the advance, the same measure FittingSize limits, so a fitted word stays
        // inside the box.
        cairo_move_to(cr, x + (w - e.x_advance) / 2, first + i * line);
        cairo_show_text(cr, words[i]);
    }
}

// A 2-pixel wire through the points, with an arrow head at the last one when asked.
void Wire(cairo_t* cr, std::initializer_list<Logo::Point> points, bool arrow) {
    bool first = true;
    for (const Logo::Point& p : points) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    Colour(cr, kWire);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    if (arrow) {
        // Needs at least one point. The head is drawn pointing right whatever way the last stretch
        // runs, so arrows belong on wires that end going rightwards. It takes the wire's colour,
        // which is still the source.
        const Logo::Point tip = *(points.end() - 1);
        cairo_move_to(cr, tip.x + 0.5, tip.y);
        cairo_line_to(cr, tip.x - 6, tip.y - 3.9);
        cairo_line_to(cr, tip.x - 6, tip.y + 3.9);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Left edge of column i. Columns are 68 apart, and from the sixth on the wider fork gap adds 18:
// column 4 starts at 286 and ends at 348, column 5 starts at 372. Column 9 ends at 706, which with
// the margin of 14 gives the 720 pixels WriteChains asks for.
double ColumnX(int i) { return kMargin + i * (kBoxWidth + kGap) + (i >= 5 ? kForkGap - kGap : 0); }

void Row(cairo_t* cr, int firstColumn, const Chain& chain, double y, double h, double fontSize) {
    for (size_t i = 0; i < chain.size(); ++i) {
        const int col = firstColumn + int(i);
        Box(cr, ColumnX(col), y, kBoxWidth, h, chain[i], fontSize);
        // The first box has no wire on its left; whatever feeds a row is drawn by the caller.
        if (i) Wire(cr, {{ColumnX(col - 1) + kBoxWidth + 0.5, y + h / 2}, {ColumnX(col) - 0.5, y + h / 2}}, true);
    }
}

// Takes the smaller of the two fitted sizes, so that input and output boxes, in both loudspeaker
// pictures, have lettering of one size. Three pixels are kept free on each side of a word.
double LoudspeakerFont(cairo_t* cr) {
    const double a = FittingSize(cr, kInputChain, kBoxWidth - 6, 11);
    const double b = FittingSize(cr, kOutputChain, kBoxWidth - 6, 11);
    return a < b ? a : b;
}

void Satellite(cairo_t* cr) {
    // The input row's middle, 82, lies halfway between those of the output rows, 26 and 138. The
    // lower row ends at 158 and leaves the same 6 below as above in the 164-pixel picture.
    const double h = 40, in = 62, high = 6, low = 118, font = LoudspeakerFont(cr);
    Row(cr, 0, kInputChain, in, h, font);
    Row(cr, 5, kOutputChain, high, h, font);
    Row(cr, 5, kOutputChain, low, h, font);
    // The gap runs from 348 to 372. The fork stands at 357.5, left of its middle, to leave room
    // for the arrow heads, which reach back 6 pixels from column 5.
    const double start = ColumnX(4) + kBoxWidth + 0.5, fork = start + (kForkGap - 6) / 2;
    Wire(cr, {{start, in + h / 2}, {fork, in + h / 2}}, false);
    Wire(cr, {{fork, high + h / 2}, {fork, low + h / 2}}, false);
    for (double y : {high + h / 2, low + h / 2}) Wire(cr, {{fork, y}, {ColumnX(5) - 0.5, y}}, true);
}

void Subwoofer(cairo_t* cr) {
    const double h = 44, y = 14, font = LoudspeakerFont(cr);
    Row(cr, 0, kInputChain, y, h, font);
    Row(cr, 5, kOutputChain, y, h, font);
    // The two rows are drawn separately, so the wire across the wider gap between columns 4 and 5
    // has to be added here.
    Wire(cr, {{ColumnX(4) + kBoxWidth + 0.5, y + h / 2}, {ColumnX(5) - 0.5, y + h / 2}}, true);
}

// The processor and amplifier pictures: one row of blocks on a transparent ground filling the
// width; the program draws the lines and buses around them.
void ChainRow(cairo_t* cr, const Chain& chain, double width, double height) {
    constexpr double kRowGap = 5;
    const int n = int(chain.size());
    // The gaps are taken off first and the rest is shared out, so the row fills the width exactly:
    // six boxes in 328 are 50.5 wide, start 55.5 apart, and the last ends at 277.5 + 50.5 = 328.
    const double box = (width - kRowGap * (n - 1)) / n;
    const double font = FittingSize(cr, chain, box - 6, 9.5);
    for (int i = 0; i < n; ++i) {
        const double x = i * (box + kRowGap);
        Box(cr, x + 0.5, 2.5, box - 1, height - 5, chain[i], font);
        if (i) Wire(cr, {{x - kRowGap + 0.5, height / 2}, {x - 0.5, height / 2}}, false);
    }
}

// The name becomes the array's identifier in the generated source, so it must be a valid C++ name.
// Render fills png from the drawing at the given size.
struct Picture {
    const char* name;
    int width, height;
    std::vector<unsigned char> png;
};

// Draws on a new ARGB32 surface, which starts fully transparent, so whatever the draw function
// leaves untouched stays see-through. The PNG bytes are appended to p.png, which must therefore be
// empty beforehand.
template <typename Draw>
bool Render(Picture& p, Draw draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    // Cairo takes a plain function pointer here, so the lambda captures nothing and receives the
    // byte vector through the closure argument. It may be called many times for one picture.
    auto append = [](void* to, const unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* bytes = static_cast<std::vector<unsigned char>*>(to);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    const bool ok = cairo_surface_write_to_png_stream(s, append, &p.png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// The generated file includes only the given header, which must therefore supply
// ZwxArt::EmbeddedPngPair. The order of the two pictures matters, as the pair holds both pointers
// and then both sizes in that order.
bool WriteSource(const std::string& path, const char* header, const char* space, const char* pair,
                 const Picture& first, const Picture& second) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f, "// Drawn at build time by tools/art; not kept in the sources.\n#include \"%s\"\n\nnamespace %s {\n\nnamespace {\n\n",
                 header, space);
    for (const Picture* p : {&first, &second}) {
        std::fprintf(f, "const unsigned char %s[] = {", p->name);
        // Twenty numbers go on a line: a break comes before bytes 0, 20, 40 and so on, a space
        // before the others.
        for (size_t i = 0; i < p->png.size(); ++i) std::fprintf(f, "%s%u,", i % 20 ? " " : "\n    ", p->png[i]);
        std::fprintf(f, "\n};\n\n");
    }
    // The arrays are in the same generated file, so sizeof gives their byte counts and no lengths
    // need writing out. Their unnamed namespace lets two generated files both use names such as
    // kInputChainPng.
    std::fprintf(f, "}  // namespace\n\nconst ZwxArt::EmbeddedPngPair %s = {{%s, %s}, {sizeof %s, sizeof %s}};\n\n}  // namespace %s\n",
                 pair, first.name, second.name, first.name, second.name, space);
    return std::fclose(f) == 0;
}

// The chain of && renders both pictures before WriteSource opens the file, so a failed drawing
// leaves an earlier output untouched.
bool WriteChains(const std::string& family, const std::string& path) {
    if (family == "loudspeaker") {
        Picture sat{"kSatPathPng", 720, 164, {}}, sub{"kSubPathPng", 720, 72, {}};
        return Render(sat, Satellite) && Render(sub, Subwoofer) &&
               WriteSource(path, "loudspeaker/signal_path_art.h", "LoudspeakerArt", "kSignalPathPictures", sat, sub);
    }
    if (family == "processor") {
        Picture in{"kInputChainPng", 328, 48, {}}, out{"kOutputChainPng", 271, 48, {}};
        // The size passed to ChainRow repeats the Picture's own; change both together, or the row
        // will be cut off or leave an empty strip.
        return Render(in, [](cairo_t* cr) { ChainRow(cr, kTqInputChain, 328, 48); }) &&
               Render(out, [](cairo_t* cr) { ChainRow(cr, kOutputChain, 271, 48); }) &&
               WriteSource(path, "processor/chain_art.h", "TqArt", "kChainPictures", in, out);
    }
    if (family == "amplifier") {
        Picture in{"kInputChainPng", 216, 48, {}}, out{"kOutputChainPng", 328, 49, {}};
        return Render(in, [](cairo_t* cr) { ChainRow(cr, kKabInputChain, 216, 48); }) &&
               Render(out, [](cairo_t* cr) { ChainRow(cr, kKabOutputChain, 328, 49); }) &&
               WriteSource(path, "amplifier/chain_art.h", "KabArt", "kChainPictures", in, out);
    }
    std::fprintf(stderr, "zendal_art: no chain pictures of %s\n", family.c_str());
    return false;
}

}  // namespace

// Exit codes are 0 for success, 1 when pictures could not be made and 2 for a wrong command line.
// An unknown chain family counts as 1, since WriteChains reports it by returning false.
int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "chains" && argc == 4) return WriteChains(argv[2], argv[3]) ? 0 : 1;
    if (what == "frame" && argc == 3) return WriteFramePictures(argv[2]) ? 0 : 1;
    // The chains and frame commands have returned by now if their argument counts were right; what
    // remains takes one folder.
    if (argc != 3) {
        std::fprintf(stderr, "usage: zendal_art splash|icon DIR, zendal_art chains FAMILY FILE, zendal_art frame FILE\n");
        return 2;
    }
    const std::string dir = argv[2];
    bool ok = false;
    if (what == "splash") {
        // The folder is made first, and the first picture that fails stops the rest.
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
