// SPDX-License-Identifier: MIT
#include "report/core/kab_pages.h"

#include "model/families/kabdata.h"
#include "model/labels.h"
#include "report/core/print_values.h"

namespace zreport {

namespace {

// Turns an amplifier's device data into placed tables for its printed report. The page functions
// choose the channels and positions, and shared builders make most of the tables from the blocks
// handed to them; nothing is drawn here. Input and output pages take a pair index that selects two
// channels, and they stop at the device's own channel count, so a smaller amplifier gives a
// shorter or empty page.
constexpr double kSampleRate = 48000.0;

// Channels count from 0 in the data and from 1 on paper: prefix "IN " with channel 2 gives "IN 3",
// to which the name is joined.
wxString ChannelTitle(const char* prefix, int channel, const wxString& name) {
    return TitleWithName(wxString::Format("%s%d", prefix, channel + 1), name);
}

}  // namespace

bool IsFourChannelKab(int type) { return type == 71 || type == 72; }

ReportTableData KabConfigurationTable(const CKabdspDeviceData& data, int pair) {
    ReportTableData t = PrintTable(3, 1, 115, 70);
    t.SetColLabel(0, "CONFIGURATION");
    t.SetRowLabel(0, "Mode     ");
    t.SetRowLabel(1, "Gange In ");
    t.SetRowLabel(2, "Gange Out");
    const int32_t mode = data.GetPairMode(pair);
    // A mode other than 1 or 2 prints as "Stereo".
    t.SetValue(0, 0, mode == 2 ? "Bridge" : mode == 1 ? "Parallel" : "Stereo");
    // Gang 0 fills the "Gange In" row and gang 1 the "Gange Out" row; a value other than 1 prints
    // as dashes.
    for (int which = 0; which < 2; ++which) t.SetValue(1 + which, 0, data.GetPairGang(pair, which) == 1 ? "Yes" : "---");
    // The setup dialog's mode and gang fields, each under its own record.
    if (const CBaseData* mode = data.GetPairModeParam(pair)) t.AddCellRule(0, 0, &mode->global);
    // A gang without a record gets no rule and keeps just its printed value.
    for (int which = 0; which < 2; ++which)
        if (const CBaseData* gang = data.GetPairGangParam(pair, which)) t.AddCellRule(1 + which, 0, &gang->global);
    return t;
}

ReportTableData KabPropertiesTable(const CKabdspDeviceData& data, const PrintContext& ctx) {
    const CKabdspconfig& cfg = data.config;
    const auto state = [](int32_t v, const char* on) { return v != 0 ? wxString(on) : wxString("Normal"); };
    // The degree sign and the "C" are separate literals because C is a hex digit and would
    // otherwise be read as part of the \xB0 escape.
    std::vector<PropertyRow> more{
        {"Voltage Supply(%)", StepText(SupplyVoltageSteps, cfg.Value(CKabdspconfig::kSupply))},
        {wxString::FromUTF8("Temperature(\xC2\xB0" "C)"),
         StepText(TemperatureSteps, cfg.Value(CKabdspconfig::kAmpTemperature))},
        {"Average Power Protection", state(cfg.Value(CKabdspconfig::kAvgProtection), "RMS PROT.")},
        {"Ch.1-2 Overload", state(cfg.Value(CKabdspconfig::kOverload12), "OVERLOAD")}};
    // A two-channel amplifier leaves the eighth row with its default label.
    if (IsFourChannelKab(data.GetType()))
        more.push_back({"Ch.3-4 Overload", state(cfg.Value(CKabdspconfig::kOverload34), "OVERLOAD")});
    ReportTableData t = PropertiesTable(cfg.GetDeviceName(), cfg.Value(CKabdspconfig::kGroup),
                                        cfg.Value(CKabdspconfig::kId), ctx, more, 8);
    // The name and the group get rules; the id is printed without one.
    AddIdentityRules(t, cfg.name.global, cfg.param[CKabdspconfig::kGroup].global);
    return t;
}

std::vector<PlacedTable> KabInputPage(const CKabdspDeviceData& data, const PrintContext& ctx, int pair) {
    std::vector<PlacedTable> page;
    // Pair 1 starts at channel 2, and another value starts at channel 0.
    const int first = pair == 1 ? 2 : 0;
    for (int k = 0; k < 2; ++k) {
        const int n = first + k;
        // Guards both the device's count and the array's size. With two inputs, pair 1 starts at n
        // = 2 and the page stays empty.
        if (n >= data.inputCount || n >= CKabdspDeviceData::kChannels) break;
        const CKabdspinputch& in = data.inputs[n];
        // The second channel repeats the first one's layout 350 lower, so its title, upper tables
        // and equaliser stand at 410, 450 and 600.
        const int y0 = k == 0 ? 60 : 410;
        page.push_back({40, y0, TitleTable(ChannelTitle("IN ", n, in.GetName()), 680)});
        page.push_back({40, y0 + 40, InputLevelTable(in.level, in.delay, kSampleRate, 70)});
        // The input compressor's threshold reads as the input strip shows it.
        page.push_back({220, y0 + 40, CompressorTable(CompressorOf(in.comp), "COMPRESSOR", FormatDbFromMinus23, 100, 100)});
        // Inputs 2 and 3 both give pair 1, so the two channels of a page print the same
        // configuration table.
        page.push_back({448, y0 + 40, KabConfigurationTable(data, n / 2)});
        page.push_back({40, y0 + 190, EqTable(in.staticEq, ctx.shapeDisplay, 90, 90)});
    }
    return page;
}

namespace {
const OutputPlaces kKabOutputPlaces{{60, 526}, 38, 213, 403, 403, 108, 296};

// The entries hold addresses inside the device data, so they are valid only as long as it is;
// KabOutputPage uses them at once. A pair beyond the output count gives an empty list.
std::vector<OutputBlocks> KabOutputPair(const CKabdspDeviceData& data, int pair) {
    std::vector<OutputBlocks> outputs;
    const int first = pair == 1 ? 2 : 0;
    for (int m = first; m < first + 2 && m < data.outputCount && m < CKabdspDeviceData::kChannels; ++m) {
        const CKabdspoutputch& out = data.outputs[m];
        outputs.push_back({ChannelTitle("OUT ", m, out.GetName()), &out.level, &out.delay, &out.comp, &out.xover,
                           &out.staticEq, &out.dynEq});
    }
    return outputs;
}
}  // namespace

std::vector<PlacedTable> KabOutputPage(const CKabdspDeviceData& data, const PrintContext& ctx, int pair) {
    return OutputPairPage(KabOutputPair(data, pair), kKabOutputPlaces, ctx);
}

std::vector<PlacedTable> KabGraphicTables(const CKabdspDeviceData& data, const PrintContext& ctx) {
    const CKabdspconfig& cfg = data.config;
    // Both tables start at the same height, side by side. The temperature given to the environment
    // table is a different parameter from the amplifier temperature among the properties.
    return {{60, 700, KabPropertiesTable(data, ctx)},
            {360, 700,
             EnvironmentTable(cfg.Value(CKabdspconfig::kTemperature), cfg.Value(CKabdspconfig::kTemperatureUnit),
                              &cfg.param[CKabdspconfig::kTemperature].global,
                              &cfg.param[CKabdspconfig::kTemperatureUnit].global)}};
}

}  // namespace zreport
