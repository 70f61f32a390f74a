// SPDX-License-Identifier: MIT
// The bar meters without a window: their colours, labels and sizes, how a reading becomes lit
// segments, and where column, labels and caption go.
#pragma once
#include "widgets/core/bar_logic.h"

namespace zwxcore {

// Style bits of a meter besides the column's orientation.
enum MeterStyle {
    kMeterLabelsLeft = 0x100,
    kMeterLabelsRight = 0x200,
    kMeterCaption = 0x1000,
    kMeterOutline = 0x2000,
    kMeterFrame = 0x4000,
    kMeterFrameAlt = 0x8000,
};

enum class MeterKind {
    In16,
    In16Clipped,
    Out16,
    LevelDbu16,
    Reduct16,
    DGain16,
    // Known to the class factory only; the reading maps linearly onto the column.
    In32,
    Out32,
    In7,
    Out7,
    Level16,
};

struct MeterKindInfo {
    const char* className;
    int colours[kMaxSegments];  // bottom first
    const char* labels[kMaxSegments];  // top first; empty for the factory-only meters
    int bestWidth, bestHeight;
};

const MeterKindInfo& MeterInfo(MeterKind kind);
constexpr int kMeterSegments = 16;
constexpr int kMeterFullScale = 16;

// Feeds a reading from the meter block into the column as the meter of that kind does.
// Returns whether the meter redraws (every meter redraws after a reading).
bool ApplyMeterReading(MeterKind kind, int reading, BarLogic& column);

// Where the parts of a meter go, from the client size and the measured texts.
struct MeterLayout {
    int columnX = 0, columnY = 0, columnWidth = 0, columnHeight = 0;
    int captionX = 0, captionY = 0;
    int labelX = 0, labelTop = 0;  // reference x of the label column and its top
    int labelWidth = 0, labelHeight = 0;
    bool showLabels = false;
    // Left end of label i's text of the measured width.
    int LabelTextX(long style, int textWidth) const;
};

// labelsComplete: one label per segment. The caption is measured only with the caption bit,
// else its extent is the one passed (0 after construction).
MeterLayout ComputeMeterLayout(long style, int width, int height, int captionWidth, int captionHeight,
                               bool labelsComplete, int widestLabel, int tallestLabel, int columnWidth,
                               int columnHeight);

}  // namespace zwxcore
