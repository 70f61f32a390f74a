// SPDX-License-Identifier: MIT
// Filter design values indexed by register steps, for the two device rates 48 and 96 kHz.
// Each table is built once, on first use, from its rule. The indexes come from devices and
// files: every lookup is bounds-checked and gives 0 outside its table or at any other rate.
//
// K = 2 tan(pi f / fs) with f = 15.625 * 2^(F/20) Hz is the prewarped frequency of step F.
#pragma once
#include <cstdint>

enum class zwxTable {
    Gain,          // G 0..151 x 5: A, 10^(g/40), 10^(g/80), g, bandwidth factor
    Prewarp,       // F: K
    BandwidthQ,    // F x q 0..59: Q of (q+1)/20 octave at step F
    ShelfSlope,    // v 0..12
    ResonanceQ,    // q 0..59
    LevelGain,     // i 0..225: -30 .. +15 dB
    GeqGain,       // G 0..151 x 4: A, 10^(g/40), g, bandwidth factor
    GeqPrewarp,    // band 0..30
    GeqBandQ,      // band 0..30 x 3: Q of 2/3, 2/7, 1/5 octave
    Allpass,       // q 0..59
    Butterworth1,  // F: a1
    Butterworth2,  // F x 2: a1, a2
    Butterworth3,  // F x 7
    Butterworth4,  // F x 8
    Butterworth8,  // F x 16
    Bessel2,       // F x 10
    Bessel3,       // F x 16
    Bessel4,       // F x 20
    Bessel8,       // F x 40
};

// One row of a table, or null when the index or the rate has none; `columns` tells its width.
const double* TableRow(zwxTable table, int32_t index, int32_t fs, int32_t* columns = nullptr);
// Highest frequency step with a table at the rate (-1 for a rate without tables).
int32_t MaxFrequencyStep(int32_t fs);

double GainLookup(int32_t g, int32_t column, int32_t fs);
double PrewarpLookup(int32_t f, int32_t fs);
double BandwidthQLookup(int32_t f, int32_t q, int32_t fs);
double ShelfSlopeLookup(int32_t v, int32_t fs);
double ResonanceQLookup(int32_t q, int32_t fs);
double LevelGainLookup(int32_t i, int32_t fs);
double GeqGainLookup(int32_t g, int32_t column, int32_t fs);
double GeqPrewarpLookup(int32_t band, int32_t fs);
double GeqBandQLookup(int32_t band, int32_t column, int32_t fs);
double AllpassLookup(int32_t q, int32_t fs);
double Butterworth1Lookup(int32_t f, int32_t fs);
double Butterworth2Lookup(int32_t f, int32_t column, int32_t fs);
double Butterworth3Lookup(int32_t f, int32_t column, int32_t fs);
double Butterworth4Lookup(int32_t f, int32_t column, int32_t fs);
double Butterworth8Lookup(int32_t f, int32_t column, int32_t fs);
double Bessel2Lookup(int32_t f, int32_t column, int32_t fs);
double Bessel3Lookup(int32_t f, int32_t column, int32_t fs);
double Bessel4Lookup(int32_t f, int32_t column, int32_t fs);
double Bessel8Lookup(int32_t f, int32_t column, int32_t fs);
