// SPDX-License-Identifier: MIT
#include "widgets/core/meter_logic.h"

namespace zwxcore {

namespace {

// Table of every meter; colours bottom first, labels top first.
const MeterKindInfo kMeters[] = {
    {"zwxInVumBar16",
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 4},
     {"Clip", "- 4", "- 6", "- 8", "-10", "-12", "-14", "-16", "-18", "-20", "-22", "-24", "-26", "-28", "-30", "sig"},
     60, 250},
    {"zwxInVumBar16clipped",
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 4},
     {"Clip", "- 3", "- 6", "- 8", "-10", "-12", "-14", "-16", "-18", "-20", "-22", "-24", "-26", "-28", "-30", "sig"},
     60, 250},
    {"zwxOutVumBar16",
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3},
     {"limit", "- 2", "- 4", "- 6", "- 8", "-10", "-12", "-14", "-16", "-18", "-20", "-22", "-24", "-26", "-28", "-30"},
     60, 250},
    {"zwxLevelVumdBuBar16",
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4},
     {"Clip", "+16", "+14", "+12", "+10", "+ 8", "+ 6", "+ 4", "+ 2", "  0", "- 2", "- 4", "- 6", "- 8", "-10", "sig"},
     50, 250},
    {"zwxVumReduct16",
     {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
     {"- 1", "- 2", "- 4", "- 6", "- 8", "-10", "-12", "-14", "-16", "-18", "-20", "-22", "-24", "-26", "-28", "-30"},
     50, 250},
    {"zwxDGainVumBar16",
     {4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2},
     {"+14", "+12", "+10", "+ 8", "+ 6", "+ 4", "+ 2", "+ 1", "- 1", "- 2", "- 4", "- 6", "- 8", "-10", "-12", "-14"},
     50, 250},
    {"zwxInVumBar32", {}, {}, 50, 250},
    {"zwxOutVumBar32", {}, {}, 50, 250},
    {"zwxInVumBar7", {}, {}, 46, 110},
    {"zwxOutVumBar7", {}, {}, 46, 110},
    {"zwxLevelVumBar16", {}, {}, 50, 250},
};

// Readings with an indicator on the top segment: up to `top` the column shows the reading; from
// there to 30 the top segment is lit over the level reading - offset; above 30 all is lit.
void ApplyTopIndicator(int reading, int top, int offset, BarLogic& column) {
    // The indicator is the column's last segment, taken from the column itself rather than from
    // kMeterSegments.
    const int topSegment = column.Segments() - 1;
    if (reading <= top) {
        // Puts out an indicator that an earlier, higher reading lit, before the level is set.
        column.SetSegmentLit(false, topSegment);
        column.SetLevel(reading);
    } else if (reading <= 30) {
        // The level starts again from 0 just above `top`: with top 16 and offset 17, a reading of
        // 17 gives level 0 and 30 gives 13. The top segment is lit after SetLevel, so it is the
        // last thing set.
        column.SetLevel(reading - offset);
        column.SetSegmentLit(true, topSegment);
    } else {
        column.SetLevel(kMeterFullScale);
    }
}

}  // namespace

// The enum value is the row number and is not checked, so the rows of kMeters must stay in the
// order of MeterKind. A new kind needs its row at the same place.
const MeterKindInfo& MeterInfo(MeterKind kind) { return kMeters[static_cast<int>(kind)]; }

bool ApplyMeterReading(MeterKind kind, int v, BarLogic& column) {
    switch (kind) {
    case MeterKind::In16:
    case MeterKind::In16Clipped: ApplyTopIndicator(v, 16, 17, column); break;
    case MeterKind::Out16: ApplyTopIndicator(v, 15, 16, column); break;
    case MeterKind::LevelDbu16:
    case MeterKind::Reduct16:
    case MeterKind::Level16: column.SetLevel(v); break;
    case MeterKind::DGain16: column.SetCentreLevel(v); break;
    case MeterKind::In32:
    case MeterKind::Out32:
    // Multiplying before dividing keeps the integer result from collapsing to 0: a reading of 31
    // gives 31 * 16 / 32 = 15, while 1 still gives 0.
    case MeterKind::In7: column.SetLevel(v * kMeterFullScale / 32); break;
    // The division comes before the doubling, so the level is an even number: a reading of 5 gives
    // 2 * 2 = 4, and 16 already reaches full scale.
    case MeterKind::Out7: column.SetLevel(2 * (v * kMeterFullScale / 32)); break;
    }
    return true;
}

int MeterLayout::LabelTextX(long style, int textWidth) const {
    // Left labels end 5 pixels short of the column, right labels start 5 pixels past it. With
    // labelX 10, labelWidth 30 and a text 20 wide, the left case gives 15, so the text ends at 35
    // and the column starts at 40.
    return (style & kMeterLabelsLeft) ? labelX + labelWidth - textWidth - 5 : labelX + 5;
}

MeterLayout ComputeMeterLayout(long style, int W, int H, int captionWidth, int captionHeight, bool labelsComplete,
                               int widestLabel, int tallestLabel, int columnWidth, int columnHeight) {
    MeterLayout m;
    m.columnWidth = columnWidth;
    m.columnHeight = columnHeight;
    // When labels are not shown, labelWidth stays 0 and the formulas below centre the column
    // alone.
    m.showLabels = (style & (kMeterLabelsLeft | kMeterLabelsRight)) && labelsComplete;
    if (m.showLabels) {
        m.labelWidth = widestLabel + 5;
        m.labelHeight = tallestLabel;
    }
    m.captionX = (W - captionWidth) / 2;
    m.captionY = H - captionHeight - 5;
    // Labels and column are centred as one block, and the left bit wins if both are set. With W
    // 50, labels 20 and column 10, the margin is 10, the labels start at 10 and the column at 30.
    if (style & kMeterLabelsLeft) {
        const int margin = (W - m.labelWidth - columnWidth) / 2;
        m.columnX = margin + m.labelWidth;
        m.labelX = margin;
    } else {
        m.columnX = (W - m.labelWidth - columnWidth) / 2;
        m.labelX = m.columnX + columnWidth;
    }
    // Centred in the height left above the caption; the labels share the column's top so that they
    // line up with its segments.
    m.columnY = m.labelTop = (H - captionHeight - columnHeight) / 2;
    return m;
}

}  // namespace zwxcore
