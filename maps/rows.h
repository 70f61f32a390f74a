// SPDX-License-Identifier: MIT
// Row types of the generated template tables of every family (maps/generated/*_tables.h).
#pragma once
#include <cstdint>

namespace tmpl {

// One parameter as its table lists it. Register and value are a * b + c for band b of a band
// kind (a is 0 elsewhere); level -1 takes the level of the block the row is built into.
// Min comes before max, as in the tables.
struct ParamRow {
    const char* key;
    int32_t page;
    int32_t regMul;
    int32_t regOff;
    int32_t size;
    uint8_t virt;
    uint8_t show;
    uint8_t edit;
    int32_t level;
    int32_t min;
    int32_t max;
    int32_t valMul;
    int32_t value;
    int32_t spare;
    const char* text;  // 12 characters for names, else null
};

// A block's own limits (max, min and spare 0) and its graph record (spare 0). Band -1: the
// band's own index.
struct BlockRow {
    const char* key;
    uint8_t virt;
    int32_t channel;
    int32_t stage;
    int32_t band;
    uint8_t show;
    uint8_t edit;
    int32_t level;
};

// Registers lo..hi and graph records of band b of an equaliser listed band by band.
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

// The fields a difference row may change: any field of a parameter's or text's address and
// limits and a parameter's value; of a block, its flags, level and graph record.
enum class Field : uint8_t { Page, Register, Size, Show, Edit, Level, Min, Max, Spare, Value, Stage, Channel, Band };

// One difference of a template from its parent (or from the common tables), keyed by the
// dump path of a parameter, text or block.
struct OverrideRow {
    const char* path;
    Field field;
    int32_t value;
};

struct TemplateRow {
    const char* name;
    int32_t parent;  // index of the template it starts from, -1 for the common tables
    int32_t deviceType;
    int32_t advanced;
    const OverrideRow* overrides;
    int32_t overrideCount;
};

}  // namespace tmpl
