// Row types of the generated satellite tables (maps/generated/vorn_tables.h).
#pragma once
#include <cstdint>

namespace vorn_tables {

// One parameter as its table lists it. The register is regMul * b + regOff for band b of a
// band kind, regOff elsewhere; level -1 takes the level of the block the row is built into.
// Min comes before max, as in the tables.
struct ParamRow {
    const char* key;
    int32_t page;
    int32_t regMul;
    int32_t regOff;
    int32_t size;
    uint8_t show;
    uint8_t edit;
    int32_t level;
    int32_t min;
    int32_t max;
    int32_t value;
    int32_t spare;
    const char* text;  // 12 characters for names, else null
};

// A block's own limits (max, min and spare 0) and its graph record (spare 0).
struct BlockRow {
    const char* key;
    int32_t channel;
    int32_t stage;
    int32_t band;  // bands take their own from BandRow
    uint8_t show;
    uint8_t edit;
    int32_t level;
};

// Registers lo..hi and graph records of band b of an input equaliser.
struct BandRow {
    int32_t b;
    int32_t lo;
    int32_t hi;
    int32_t graph[4];       // spare, channel, stage, band
    int32_t meterGraph[4];  // of the band's two meters
};

// Limits record (virt, shown, editable, level, max, min, spare) and graph record of a channel
// or device-wide block: the order of the constructors.
struct HeadRow {
    int32_t limits[7];
    int32_t graph[4];
};

struct PresetRow {
    int32_t first;
    int32_t last;
    const char* name;  // 12 characters
    int32_t state;
    int32_t type;
};

enum class Field : uint8_t { Value, Min, Max };

// One difference of a template from the common tables, keyed by the parameter's dump path.
struct OverrideRow {
    const char* path;
    Field field;
    int32_t value;
};

struct TemplateRow {
    const char* name;
    int32_t deviceType;
    int32_t advanced;
    const OverrideRow* overrides;
    int32_t overrideCount;
};

}  // namespace vorn_tables
