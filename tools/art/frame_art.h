// SPDX-License-Identifier: MIT
#pragma once
#include <cairo.h>
#include <string>

// The frame icon on its 32-unit square (also the installed icon's drawing).
void DrawIcon(cairo_t* cr);
// Writes the C++ source of app/core/frame_pictures.h's pictures.
bool WriteFramePictures(const std::string& path);
