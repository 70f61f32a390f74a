// SPDX-License-Identifier: MIT
#include "report/core/tq_pages.h"

#include <algorithm>
#include "model/families/tqdata.h"
#include "model/labels.h"
#include "report/core/print_values.h"

namespace zreport {

// Builds the tables for a TQ device's pages: inputs, pairs of outputs, the global graphic and
// sound pressure. The table functions read CTqDeviceData, format its values as texts and attach
// the rules records that decide whether a cell is printed; the page functions give those tables
// fixed positions. The tables keep pointers to records inside the data, so the data must outlive
// the pages. Indexes count from 0 and printed numbers from 1.
const char* const TqInputKindLabels[3] = {"Analog input", "Digital input", "An+Dig input"};
const char* const TqOutputSourceLabels[3] = {"Input A", "Input B", "Input A+B"};
const char* const TqMicGainLabels[6] = {"+12 dB", "+6 dB", "+0 dB", "-6 dB", "-12 dB", "-20 dB"};
// Looked up by band index, so the order must follow geq.bands and there must be one text for each
// of CGeq28::kBands. Blanks pad the texts to one length.
const char* const TqGeqRowLabels[28] = {
    "Gain F=31.5", "Gain F=40  ", "Gain F=50  ", "Gain F=63  ", "Gain F=80  ", "Gain F=100 ", "Gain F=125 ",
    "Gain F=160 ", "Gain F=200 ", "Gain F=250 ", "Gain F=315 ", "Gain F=400 ", "Gain F=500 ", "Gain F=630 ",
    "Gain F=800 ", "Gain F=1k0 ", "Gain F=1k25", "Gain F=1k6 ", "Gain F=2k0 ", "Gain F=2k5 ", "Gain F=3k15",
    "Gain F=4k0 ", "Gain F=5k0 ", "Gain F=6k3 ", "Gain F=8k  ", "Gain F=10k0", "Gain F=12k5", "Gain F=16k0"};

namespace {

constexpr double kSampleRate = 48000.0;
// Indexed by input number, so every input that InputName is asked for needs its letter here.
const char kInputLetters[] = "AB";

// The count stored in the data is cut to 0..kOutputs, so a stray value can neither run a loop past
// that limit nor give a negative table size. Inputs does the same.
int Outputs(const CTqDeviceData& data) { return std::clamp(int(data.outputCount), 0, CTqDeviceData::kOutputs); }
int Inputs(const CTqDeviceData& data) { return std::clamp(int(data.inputCount), 0, CTqDeviceData::kInputs); }

// Square "GANGED" table of count channels, labelled by `label` (the channel's own name).
ReportTableData GangingTable(const CGanging& gang, int count, wxString (*label)(int)) {
    ReportTableData t = PrintTable(count, count, 60, 60);
    // The matrix stops at CGanging::kChannels while the loops below run to count, so count must
    // not be larger than that.
    const GangMatrix m = BuildGangMatrix(gang, count);
    for (int r = 0; r < count; ++r) {
        t.SetColLabel(r, label(r) + "\nGANGING");
        t.SetRowLabel(r, label(r));
        for (int c = 0; c < count; ++c) {
            // The diagonal stays blank, since a channel's gang with itself tells the reader
            // nothing.
            if (r != c && m[size_t(r)][size_t(c)] == 1) t.SetValue(r, c, "GANGED");
            // The properties dialog shows or hides the whole gang selector.
            t.AddCellRule(r, c, &gang.global);
        }
    }
    return t;
}

wxString InputName(int n) { return wxString("IN ") + kInputLetters[n]; }
wxString OutputName(int n) { return wxString::Format("OUT %d", n + 1); }

}  // namespace

ReportTableData TqGeqTable(const CTqDeviceData& data, int input) {
    // The input number is used unchecked here; TqInputPage tests it before calling.
    const CGeq28& geq = data.inputs[input].geq;
    // Thirty rows: the bands from row 0, then row 28 for the curve type and row 29 for the switch.
    // Another band count would have to move those two rows.
    ReportTableData t = PrintTable(30, 1, 100, 100);
    t.SetColLabel(0, "GRAPHIC EQ");
    for (int b = 0; b < CGeq28::kBands; ++b) {
        t.SetRowLabel(b, TqGeqRowLabels[b]);
        t.SetValue(b, 0, FormatGeqGain(geq.bands[b].gain.value));
        t.AddCellRule(b, 0, &geq.bands[b].global);
        // The band's record and its gain's record both apply, so hiding either one leaves the cell
        // out.
        t.AddCellRule(b, 0, &geq.bands[b].gain.global);
    }
    t.SetRowLabel(28, "Type");
    t.SetValue(28, 0, LabelAt(GeqCurveTypeLabels, geq.type.value));
    t.AddCellRule(28, 0, &geq.type.global);
    t.SetRowLabel(29, "On/Off");
    // The register holds a bypass, so its sense is turned round: 0 prints as "On".
    t.SetValue(29, 0, geq.bypass.value == 0 ? "On" : "Off");
    t.AddCellRule(29, 0, &geq.bypass.global);
    // Its page shows or hides the whole editor by the block's own record.
    for (int r = 0; r < t.Rows(); ++r) t.AddCellRule(r, 0, &geq.global);
    return t;
}

ReportTableData TqRoutingTable(const CTqDeviceData& data) {
    // Type 65 gets an extra first row for the input kind and up to six outputs; other types start
    // with the outputs and show at most four.
    const bool six = data.GetType() == 65;
    // The device's own count can shorten the table further: type 65 with four outputs gives 1 + 4
    // = 5 rows.
    const int outputs = std::min(six ? 6 : 4, Outputs(data));
    const int first = six ? 1 : 0;
    ReportTableData t = PrintTable(first + outputs, 1, 100, six ? 80 : 100);
    t.SetColLabelHeight(six ? 32 : 28);
    t.SetColLabel(0, "ROUTING\nCONFIGURATION");
    if (six) {
        t.SetRowLabel(0, "Input");
        t.SetValue(0, 0, LabelAt(TqInputKindLabels, data.config.Value(CTqconfig::kInputRouting)));
        t.AddCellRule(0, 0, &data.config.param[CTqconfig::kInputRouting].global);
    }
    for (int o = 0; o < outputs; ++o) {
        t.SetRowLabel(first + o, wxString::Format("Out %d", o + 1));
        // Output o stands in row first + o, so output 0 of type 65 is in row 1, below the input
        // row.
        t.SetValue(first + o, 0, LabelAt(TqOutputSourceLabels, data.outputs[o].routing.source.value));
        t.AddCellRule(first + o, 0, &data.outputs[o].routing.global);
    }
    return t;
}

GangMatrix BuildGangMatrix(const CGanging& gang, int count) {
    // Clamped so that IsGanged is asked only about channels below kChannels; a count of zero or
    // less gives an empty matrix.
    const int n = std::clamp(count, 0, CGanging::kChannels);
    GangMatrix m(size_t(n), std::vector<int>(size_t(n), 0));
    // Each ordered pair is asked separately, the diagonal included, so the result mirrors IsGanged
    // without assuming that it is symmetric.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) m[size_t(r)][size_t(c)] = gang.IsGanged(r, c) ? 1 : 0;
    return m;
}

ReportTableData TqInputGangingTable(const CTqDeviceData& data) {
    // The count and the naming function have to belong to the same side, as GangingTable calls the
    // name for each index below the count.
    return GangingTable(data.inputGanging, Inputs(data), InputName);
}

ReportTableData TqOutputGangingTable(const CTqDeviceData& data) {
    return GangingTable(data.outputGanging, Outputs(data), OutputName);
}

ReportTableData TqRtaTable(const CTqDeviceData& data) {
    ReportTableData t = PrintTable(1, 1, 100, 100);
    t.SetColLabel(0, "RTA");
    t.SetRowLabel(0, "Mic Gain");
    t.SetValue(0, 0, LabelAt(TqMicGainLabels, data.utility.rta.micGain.value));
    t.AddCellRule(0, 0, &data.utility.rta.micGain.global);
    // Added to the same cell as the gain's own record, so hiding the whole RTA block hides the
    // gain too.
    t.AddCellRule(0, 0, &data.utility.rta.global);
    return t;
}

ReportTableData TqProgramNameTable(const CTqDeviceData& data, int program) {
    ReportTableData t = PrintTable(1, 1, 294, 50);
    t.SetColLabel(0, wxString::Format("SPLM PROGRAM %d", program + 1));
    t.SetRowLabel(0, "NAME");
    // The program number is not checked and must lie in 0..CAse::kScenes - 1, the range
    // TqSoundPressurePage loops over. TqScheduleTable relies on the same.
    const CScene& scene = data.utility.schedule.scenes[program];
    t.SetValue(0, 0, scene.GetName());
    t.AddCellRule(0, 0, &scene.name.global);
    t.AddCellRule(0, 0, &scene.global);
    return t;
}

ReportTableData TqScheduleTable(const CTqDeviceData& data, int program) {
    const CScene& scene = data.utility.schedule.scenes[program];
    ReportTableData t = PrintTable(CScene::kEntries, 7, 42, 50);
    // The order is tied to the column numbers in the SetValue calls below; moving a heading means
    // moving its value.
    const char* const heads[] = {"ACTIVE", "DAY", "HOUR", "MIN", "CHN", "PAR", "VALUE"};
    for (int c = 0; c < 7; ++c) t.SetColLabel(c, heads[c]);
    for (int e = 0; e < CScene::kEntries; ++e) {
        const CSingleScene& s = scene.entries[e];
        t.SetRowLabel(e, wxString::Format("%d", e + 1));
        // Only 1 counts as active; any other register value prints "No".
        t.SetValue(e, 0, s.enable.value == 1 ? "Yes" : "No");
        t.SetValue(e, 1, LabelAt(SceneDayLabels, s.day.value));
        t.SetValue(e, 2, wxString::Format("%d", int(s.hour.value)));
        t.SetValue(e, 3, wxString::Format("%d", int(s.minute.value)));
        t.SetValue(e, 4, LabelAt(SceneTargetLabels, s.channel.value));
        t.SetValue(e, 5, LabelAt(SceneActionLabels, s.parameter.value));
        // The entry's parameter picks the scale and its channel is needed for the level kinds:
        // value 160 with parameter 1 on channel 2 prints 0.2 * 160 - 30 = "+2.0 dB".
        t.SetValue(e, 6, FormatSceneValue(s.value.value, s.parameter.value, s.channel.value));
        // The scene editor shows or hides each entry's row, and itself, as a whole.
        for (int c = 0; c < 7; ++c) {
            t.AddCellRule(e, c, &s.global);
            t.AddCellRule(e, c, &scene.global);
        }
    }
    return t;
}

std::vector<PlacedTable> TqInputPage(const CTqDeviceData& data, const PrintContext& ctx, int input) {
    // Tested before data.inputs is indexed; an input the device does not have gives a page without
    // tables.
    if (input < 0 || input >= Inputs(data)) return {};
    const CTqinputch& in = data.inputs[input];
    // Each entry is x, y and the table. The level, compressor and dynamic EQ tables share a row at
    // y = 110, and the others follow below at x = 40, so a table that grows needs the ones after
    // it moved.
    return {{40, 70, TitleTable(TitleWithName(InputName(input), in.GetName()), 670)},
            {40, 110, InputLevelTable(in.level, in.delay, kSampleRate, 70)},
            {190, 110, CompressorTable(CompressorOf(in.comp), "COMPRESSOR", FormatDbFromMinus23, 90, 90)},
            {380, 110, DynEqTable(in.dynEq, ctx.shapeDisplay, 80, 80, false)},
            {40, 302, EqTable(in.staticEq, ctx.shapeDisplay, 90, 90)},
            {40, 443, TqGeqTable(data, input)}};
}

namespace {
const OutputPlaces kTqOutputPlaces{{100, 450}, 40, 220, 418, 0, 0, 190};

std::vector<OutputBlocks> TqOutputPair(const CTqDeviceData& data, int pair) {
    std::vector<OutputBlocks> outputs;
    // Pair 1 covers outputs 2 and 3; with three outputs only output 2 is taken. A negative pair is
    // stopped by the condition before any output is indexed, and gives an empty list.
    for (int m = 2 * pair; pair >= 0 && m < 2 * pair + 2 && m < Outputs(data); ++m) {
        const CTqoutputch& out = data.outputs[m];
        // The title is a text of its own, but the blocks are passed as addresses within data and
        // not copied.
        outputs.push_back({TitleWithName(OutputName(m), out.GetName()), &out.level, &out.delay, &out.comp, &out.xover,
                           &out.staticEq, nullptr});
    }
    return outputs;
}
}  // namespace

std::vector<PlacedTable> TqOutputPage(const CTqDeviceData& data, const PrintContext& ctx, int pair) {
    return OutputPairPage(TqOutputPair(data, pair), kTqOutputPlaces, ctx);
}

std::vector<PlacedTable> TqGraphicTables(const CTqDeviceData& data, const PrintContext& ctx) {
    const CTqconfig& cfg = data.config;
    // Its three rows always: the TQ510's dialogs do not show its group, yet the unit has one.
    ReportTableData properties =
        PropertiesTable(cfg.GetDeviceName(), cfg.Value(CTqconfig::kGroup), cfg.Value(CTqconfig::kId), ctx, {}, 3);
    // The properties table is moved in because it is not used again. The gang tables stand side by
    // side at y = 864, the input one 190 units left of the output one.
    return {{40, 700, std::move(properties)},
            {40, 790,
             EnvironmentTable(cfg.Value(CTqconfig::kTemperature), cfg.Value(CTqconfig::kTemperatureUnit),
                              &cfg.param[CTqconfig::kTemperature].global,
                              &cfg.param[CTqconfig::kTemperatureUnit].global)},
            {310, 700, TqRoutingTable(data)},
            {40, 864, TqInputGangingTable(data)},
            {230, 864, TqOutputGangingTable(data)}};
}

std::vector<PlacedTable> TqSoundPressurePage(const CTqDeviceData& data) {
    std::vector<PlacedTable> page{{40, 100, TqRtaTable(data)}};
    // One origin per scene, in a grid of two by two; a higher CAse::kScenes would need more pairs
    // here.
    const int origins[CAse::kScenes][2] = {{40, 170}, {390, 170}, {40, 520}, {390, 520}};
    for (int n = 0; n < CAse::kScenes; ++n) {
        page.push_back({origins[n][0], origins[n][1], TqProgramNameTable(data, n)});
        // The schedule hangs 42 units below its name table: for n = 2 the name is at (40, 520) and
        // the schedule at (40, 562).
        page.push_back({origins[n][0], origins[n][1] + 42, TqScheduleTable(data, n)});
    }
    return page;
}

}  // namespace zreport
