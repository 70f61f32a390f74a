// SPDX-License-Identifier: MIT
#include "model/labels.h"

// Plain arrays of literals: constant-initialised, so they are usable from any other
// global's constructor whatever the order of start-up.

const char* const VendorField = "ZENDAL******";
// Bare file name with spaces in it and no folder, unlike the splash paths below, so a caller has
// to add the directory and quote the result if it goes on a command line.
const char* const ManualFileName = "ZENDAL_manual rel23.pdf";
// Entries 2 and 3 name the same file, so access levels 2 and 3 show the same picture while each of
// the four levels still has an entry.
const char* const SplashFiles[4] = {
    "./Resources/splzndal.101", "./Resources/splzndal.102", "./Resources/splzndal.103",
    "./Resources/splzndal.103"};

// Page order is part of the meaning: "Out High" sits at 6 and pushes the R&D page to 7, whereas
// the Sub table below has the R&D page at 6.
const char* const VornSatPageTitles[8] = {"In/Out", "PEQ",     "DEQ",      "Setup",
                                          "Global", "Out Low", "Out High", "Development R&D"};
const char* const VornSubPageTitles[7] = {"In/Out", "PEQ",     "DEQ",            "Setup",
                                          "Global", "Out Low", "Development R&D"};
// Same titles as the Vorn table but in another order: "Setup" is at 2 instead of 3 and "DEQ" at 4
// instead of 2, so a page index must not be carried from one family to the other.
const char* const MerixSatPageTitles[8] = {"In/Out", "PEQ",     "Setup",    "Global",
                                           "DEQ",    "Out Low", "Out High", "Development R&D"};
const char* const MerixSubPageTitles[7] = {"In/Out", "PEQ",     "Setup",          "Global",
                                           "DEQ",    "Out Low", "Development R&D"};
// Titles repeat (2 and 3 are both "GEQ", 8 to 11 all "Out"), so a page can be told only by its
// index, not by searching for its title.
const char* const Tq51PageTitles[17] = {"In",  "Out", "GEQ", "GEQ",    "PEQ", "PEQ",
                                        "DEQ", "DEQ", "Out", "Out",    "Out", "Out",
                                        "Global", "RTA", "SPLM", "Setup", "R&D"};
// Two more "Out" pages than the Tq51 table: they fill 8 to 13, which moves "Global" from 12 to 14
// and the pages after it by two as well.
const char* const Tq53PageTitles[19] = {"In",  "Out", "GEQ", "GEQ", "PEQ",    "PEQ", "DEQ",
                                        "DEQ", "Out", "Out", "Out", "Out",    "Out", "Out",
                                        "Global", "RTA", "SPLM", "Setup", "R&D"};
const char* const KabPageTitles[8] = {"Input",   "Output", "In EQ", "Out EQ",
                                      "Out DEQ", "Global", "Setup", "R&D"};

const char* const InputLetters[8] = {"A", "B", "C", "D", "E", "F", "G", "H"};
const char* const OutputNumbers[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
const char* const RoutingSourceLabels[3] = {"A", "B", "A+B"};
// The two ends are open ranges, and their signs are not ASCII: the text must be stored as UTF-8,
// because LabelAt and ClampedLabelAt decode it that way.
const char* const SupplyVoltageLabels[16] = {"≤65", "75",  "87",  "100", "115", "132",
                                             "150", "167", "185", "205", "225", "240",
                                             "260", "280", "295", "≥310"};
// The steps are uneven (43 to 50 is 7, 50 to 54 is 4), so a value has to be looked up and cannot
// be computed from the index. StepAt gives 43 for index -1 and 125 for index 20.
const int SupplyVoltageSteps[16] = {43, 50, 54, 60, 65, 70, 76, 82, 87, 93, 100, 103, 110, 115, 120, 125};
// Rises by 4 up to 40, by 5 up to 60 and by 10 from there on: index 5 reads 40, index 6 reads 45,
// index 10 reads 70.
const int TemperatureSteps[16] = {20, 24, 28, 32, 36, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110, 120};
const char* const TemperatureUnitLabels[2] = {"°C", "°F"};

const char* const EqShapeLabels[2] = {"Q (Quality factor) bandwidth",
                                      "Bw-oct. Fractional octave bandwidth"};
// From 14 on the entries come in pairs, cell1 at the even index and cell2 at the odd one after it:
// 16 and 17 are the two cells of lpbut8.
const char* const EqFilterTypeLabels[26] = {
    "Param. Eq.",        "Notch",          "Low Sh.  6dB/oct", "Low Sh. 12dB/oct",
    "Low Sh. var.",      "High Sh.  6dB/oct", "High Sh. 12dB/oct", "High Sh. var.",
    "Res. Lowpass",      "Bandpass",       "Res. Highpass",    "Allpass 1st ord.",
    "Allpass 2nd ord.",  "Allpass var.",   "lpbut4 cell1",     "lpbut4 cell2",
    "lpbut8 cell1",      "lpbut8 cell2",   "lpbes8 cell1",     "lpbes8 cell2",
    "hpbut4 cell1",      "hpbut4 cell2",   "hpbut8 cell1",     "hpbut8 cell2",
    "hpbes8 cell1",      "hpbes8 cell2"};
// 1 to 12 are the low-pass types and 13 to 24 the high-pass types in the same order, so adding 12
// changes the side and keeps the slope: 4 is "LP Link. 12dB/oct", 16 is "HP Link. 12dB/oct".
const char* const XoverTypeLabels[26] = {
    "Flat (Not Active)",
    "LP Butt.  6dB/oct", "LP Butt. 12dB/oct", "LP Bess. 12dB/oct", "LP Link. 12dB/oct",
    "LP Butt. 18dB/oct", "LP Bess. 18dB/oct", "LP Butt. 24dB/oct", "LP Bess. 24dB/oct",
    "LP Link. 24dB/oct", "LP Butt. 48dB/oct", "LP Bess. 48dB/oct", "LP Link. 48dB/oct",
    "HP Butt.  6dB/oct", "HP Butt. 12dB/oct", "HP Bess. 12dB/oct", "HP Link. 12dB/oct",
    "HP Butt. 18dB/oct", "HP Bess. 18dB/oct", "HP Butt. 24dB/oct", "HP Bess. 24dB/oct",
    "HP Link. 24dB/oct", "HP Butt. 48dB/oct", "HP Bess. 48dB/oct", "HP Link. 48dB/oct",
    ""};
// Same index layout as XoverTypeLabels without the side, so each slope text occurs twice (2 and 14
// are both "Butt. 12dB/oct") and a search by text finds the low-pass one first.
const char* const XoverSlopeLabels[26] = {
    "Flat (Not Active)",
    "Butt.  6dB/oct", "Butt. 12dB/oct", "Bess. 12dB/oct", "Link. 12dB/oct",
    "Butt. 18dB/oct", "Bess. 18dB/oct", "Butt. 24dB/oct", "Bess. 24dB/oct",
    "Link. 24dB/oct", "Butt. 48dB/oct", "Bess. 48dB/oct", "Link. 48dB/oct",
    "Butt.  6dB/oct", "Butt. 12dB/oct", "Bess. 12dB/oct", "Link. 12dB/oct",
    "Butt. 18dB/oct", "Bess. 18dB/oct", "Butt. 24dB/oct", "Bess. 24dB/oct",
    "Link. 24dB/oct", "Butt. 48dB/oct", "Bess. 48dB/oct", "Link. 48dB/oct",
    ""};
// For a crossover type t from 1 to 24 the matching side is (t - 1) / 12: type 12 gives 0, type 13
// gives 1.
const char* const XoverSideLabels[2] = {"LP", "HP"};
// The doubled space brings "Low  Shelf" to the ten characters of the other two; a comparison by
// text has to keep it.
const char* const DynEqTypeLabels[3] = {"Parametric", "Low  Shelf", "High Shelf"};
const char* const DynEqSpeedLabels[7] = {"Fast 1",   "Fast 2", "Medium 1", "Medium 2",
                                         "Medium 3", "Slow 1", "Slow 2"};
// The last entry is a word, not a ratio, so these texts cannot all be parsed as numbers.
const char* const RatioLabels[16] = {"1.0:1", "1.1:1", "1.3:1", "1.5:1", "1.7:1",  "2.0:1",
                                     "2.5:1", "3.0:1", "3.5:1", "4.0:1", "5.0:1",  "6.0:1",
                                     "8.0:1", "10.0:1", "20.0:1", "limiter"};
const char* const KneeLabels[3] = {"Hard", "Soft1", "Soft2"};

// 0 and 1 are times, 2 to 5 are distances: going from one kind to the other needs the speed of
// sound, not just a change of scale.
const char* const DelayUnitLabels[6] = {"microsec.", "millisec.", "millimeters",
                                        "meters",    "inches",    "feet"};
// 0 and 1 carry the same caption, so the text alone does not tell these two delays apart.
const char* const DelayCaptions[4] = {"In Delay:", "In Delay:", "Out Low Delay:",
                                      "Out High Delay:"};
// Third-octave centres in hertz; the "k" also stands for the decimal point, so "1k25" is 1250.
// Three entries further is twice the frequency: 17 is "1k0", 20 is "2k0".
const char* const GeqBandLabels[31] = {
    "20",   "25",   "31.5", "40",   "50",   "63",   "80",  "100",  "125",  "160", "200",
    "250",  "315",  "400",  "500",  "630",  "800",  "1k0", "1k25", "1k6",  "2k0", "2k5",
    "3k15", "4k0",  "5k0",  "6k3",  "8k0",  "10k0", "12k5", "16k0", "20k0"};
const char* const GeqCurveTypeLabels[3] = {"Softarc", "Type 1", "Type 2"};
// 12 - 6 * index holds only for 0 to 4; the last step is 8 dB, from -12 to -20.
const char* const RtaGainLabels[6] = {"Gain +12dB", "Gain + 6dB", "Gain   0dB",
                                      "Gain - 6dB", "Gain -12dB", "Gain -20dB"};
// The week starts with Monday at 0, while C and wxWidgets count Sunday as 0: (day + 6) % 7
// converts, so Sunday 0 becomes 6. Index 7 is no day but all of them.
const char* const SceneDayLabels[8] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "All"};
// Output n stands at 3 + n, so "Out 6" is 9; 0 and 3 address a whole side.
const char* const SceneTargetLabels[11] = {"In All", "In A",  "In B",  "Out All",
                                           "Out 1",  "Out 2", "Out 3", "Out 4",
                                           "Out 5",  "Out 6", "Preset"};
const char* const SceneActionLabels[4] = {"Mute", "Level", "Thresh", "Number"};
// The gain is 2 * index - 24 dB: index 12 gives 0, index 15 gives +6.
const char* const TrimStepLabels[16] = {"-24dB", "-22dB", "-20dB", "-18dB", "-16dB", "-14dB",
                                        "-12dB", "-10dB", "-8dB",  "-6dB",  "-4dB",  "-2dB",
                                        " 0dB",  "+2dB",  "+4dB",  "+6dB"};
// Coarse and uneven up to index 15, then 0.2 dB a step: from 16 on the gain is (index - 61) / 5
// dB, so 16 is -9.0, 31 is -6.0 and 61 is 0. Index 0 is no number.
const char* const InputGainLabels[62] = {
    "-inf",   "-100dB", "-70dB",  "-50dB",  "-40dB",  "-35dB",  "-28dB",  "-24dB",
    "-20dB",  "-18dB",  "-16dB",  "-14dB",  "-13dB",  "-12dB",  "-11dB",  "-10dB",
    "-9.0dB", "-8.8dB", "-8.6dB", "-8.4dB", "-8.2dB", "-8.0dB", "-7.8dB", "-7.6dB",
    "-7.4dB", "-7.2dB", "-7.0dB", "-6.8dB", "-6.6dB", "-6.4dB", "-6.2dB", "-6.0dB",
    "-5.8dB", "-5.6dB", "-5.4dB", "-5.2dB", "-5.0dB", "-4.8dB", "-4.6dB", "-4.4dB",
    "-4.2dB", "-4.0dB", "-3.8dB", "-3.6dB", "-3.4dB", "-3.2dB", "-3.0dB", "-2.8dB",
    "-2.6dB", "-2.4dB", "-2.2dB", "-2.0dB", "-1.8dB", "-1.6dB", "-1.4dB", "-1.2dB",
    "-1.0dB", "-0.8dB", "-0.6dB", "-0.4dB", "-0.2dB", " 0.0dB"};

const RgbColour EqBandColours[7] = {{255, 0, 0},     {0, 255, 0},     {0, 255, 255},
                                    {255, 255, 0},   {250, 50, 200},  {150, 150, 150},
                                    {200, 150, 50}};
// Darker partners of EqBandColours, matched by index: a change of order in one table must be made
// in the other too.
const RgbColour EqBandShadowColours[7] = {{100, 0, 0},  {0, 100, 0},   {0, 100, 100},
                                          {100, 100, 0}, {100, 10, 70}, {50, 50, 50},
                                          {70, 50, 10}};
// The same as the first three equaliser band colours, and paired by index with the shadow table
// that follows.
const RgbColour DynEqBandColours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 255, 255}};
const RgbColour DynEqBandShadowColours[3] = {{100, 0, 0}, {0, 100, 0}, {0, 100, 100}};
// ColourAt gives null from index 12 on, which callers take as "no curve".
const RgbColour XoverCurveColours[12] = {
    {254, 192, 50}, {76, 186, 41},  {230, 121, 51}, {41, 186, 92},
    {200, 176, 19}, {41, 186, 159}, {192, 185, 50}, {41, 126, 186},
    {192, 50, 106}, {41, 80, 186},  {143, 50, 192}, {82, 41, 186}};
const RgbColour OutputCurveColours[8] = {{152, 0, 4},    {152, 136, 0},  {82, 118, 12},
                                         {15, 143, 124}, {0, 6, 234},    {143, 15, 120},
                                         {200, 150, 50}, {50, 150, 200}};

const RgbColour PlotBackgroundColour = {0, 0, 0};
const RgbColour PlotGridColour = {48, 112, 108};
const RgbColour CurveBlueColour = {82, 102, 173};
const RgbColour CurveTealColour = {4, 175, 167};
const RgbColour MagnitudeCurveColour = {118, 252, 245};
const RgbColour PhaseCurveColour = {192, 192, 192};
const RgbColour SceneRowColour = {215, 238, 237};
const RgbColour GraphFrameColour = {70, 70, 70};
