// SPDX-License-Identifier: MIT
// The main frame's pictures as plain pixels, drawn by the build's picture tool (tools/art) and
// compiled into the program: the tool bar's at both of its sizes, the device tree's, the frame
// icon and the desktop's two built-in pictures.
#pragma once

namespace FramePictures {

constexpr int kToolPictures = 19;
constexpr int kTreePictures = 10;
constexpr int kDesktopWidth = 450;
constexpr int kDesktopHeight = 200;

// Colours not premultiplied, three bytes a pixel row by row; alpha apart, one byte a pixel.
struct Raw {
    int width, height;
    const unsigned char* rgb;
    const unsigned char* alpha;
};

// Tool pictures 0..18 in the roles of the main frame's tool table, 16 and 32 pixels square.
extern const Raw kTools16[kToolPictures];
extern const Raw kTools32[kToolPictures];
// Tree pictures 0..9 (9 is blank), 16 pixels square.
extern const Raw kTree16[kTreePictures];
extern const Raw kIcon32;
// The loudspeaker logo with the name; B adds the partner line. kDesktopWidth x kDesktopHeight.
extern const Raw kDesktopA;
extern const Raw kDesktopB;

}  // namespace FramePictures
