// SPDX-License-Identifier: MIT
// The program's own pictures, drawn alike by its windows (wx) and by the build's picture tool
// (cairo, for the splash and the installed icon): one geometry, so the desktop menu's icon is the
// frame's icon and the splash carries the desktop's logo.
#pragma once

namespace Logo {

struct Rgb {
    unsigned char r, g, b;
};
struct Point {
    double x, y;
};

// The icon on a 32-unit square: a blue rounded square with a white Z.
constexpr double kIconUnits = 32;
constexpr double kIconBoxX = 1, kIconBoxY = 1, kIconBoxSide = 30, kIconBoxRadius = 6;
constexpr double kIconOutlineWidth = 1.5;
constexpr Rgb kIconOutline{40, 40, 48};
constexpr Rgb kIconFill{40, 100, 200};
constexpr double kIconZWidth = 4;
constexpr Point kIconZ[4] = {{8, 9}, {24, 9}, {8, 23}, {24, 23}};

// The logo: a loudspeaker cone seen from the side with its sound spreading in arcs, and the
// name beside it.
constexpr Point kCone[6] = {{40, 78}, {58, 78}, {86, 52}, {86, 148}, {58, 122}, {40, 122}};
constexpr Point kArcCentre{86, 100};
constexpr int kArcs = 4;
constexpr double kArcRadius = 28, kArcStep = 22, kArcWidth = 5;
constexpr double kArcHalfAngle = 0.7853981633974483;  // pi / 4
constexpr const char* kName = "ZENDAL";
constexpr const char* kTagline = "networked audio systems";

}  // namespace Logo
