// SPDX-License-Identifier: MIT
// The segment column of a bar meter: which segments are lit and where each one is drawn.
#pragma once
#include <array>

namespace zwxcore {

constexpr int kMaxSegments = 16;
constexpr int kSegmentColours = 5;

// Orientation style bits; the first one set in this order decides.
enum BarOrientation { kBarUp = 0x10, kBarDown = 0x20, kBarRight = 0x40, kBarLeft = 0x80 };

struct BarGeometry {
    int orientation = kBarUp;
    int width = 0, height = 0;    // window size
    int originX = 0, originY = 0;  // segment 0
    int stepX = 0, stepY = 0;      // from one segment to the next
    int SegmentX(int i) const { return originX + i * stepX; }
    int SegmentY(int i) const { return originY + i * stepY; }
};

// Without any orientation bit the column stands upright from the bottom.
BarGeometry ComputeBarGeometry(long style, int segments, int segmentWidth, int segmentHeight);

class BarLogic {
public:
    // Counts outside 1..16 are brought into it.
    explicit BarLogic(int segments);

    int Segments() const { return count_; }
    int Mode() const { return mode_; }  // 0 dot, 1 or 2 bar
    int Level() const { return level_; }
    bool Lit(int i) const { return i >= 0 && i < count_ && lit_[i]; }
    int Colour(int i) const { return i >= 0 && i < count_ ? colour_[i] : 0; }
    // Bits of the lit segments, segment 0 in bit 0.
    unsigned LitMask() const;

    void SetMode(int mode) { mode_ = mode; }
    // Each returns whether the column has to redraw.
    bool SetColours(const int* codes, int count);
    bool SetSegmentLit(bool lit, int index);
    bool SetLevel(int level);
    bool SetCentreLevel(int level);

private:
    void LightRange(int from, int to, bool lit);  // from .. to - 1

    int count_;
    int mode_ = 0;
    int level_ = 0;
    std::array<bool, kMaxSegments> lit_{};
    std::array<int, kMaxSegments> colour_{};
};

}  // namespace zwxcore
