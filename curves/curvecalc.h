// SPDX-License-Identifier: MIT
// The curve calculators: one block's register steps -> biquads -> a magnitude and a phase
// curve of 233 points. The owner points a calculator at its block before computing. A step
// outside its table (values come from devices and files) gives no curve: both lists empty.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include "curves/curvedata.h"

class CParEq;
class CDynEq;
class CGeq28;
class CLevel;
class CXovEq;

// One band of a parametric or static equaliser.
class zwxGraphicEq : public wxObject {
public:
    CParEq* block = nullptr;

    // Returns the band's flat flag; force draws a bypassed band (the band being edited).
    int32_t Sections(zwxSections& sections, int32_t fs, bool force);
    int32_t Compute(zwxPointList& magnitude, zwxPointList& phase, double upper, double lower, int32_t fs,
                    bool force);

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicEq);
};

// One band of a dynamic equaliser.
class zwxGraphicDynEq : public wxObject {
public:
    CDynEq* block = nullptr;

    // Returns the band's on flag.
    int32_t Sections(zwxSections& sections, int32_t fs, bool force);
    int32_t Compute(zwxPointList& magnitude, zwxPointList& phase, double upper, double lower, int32_t fs,
                    bool force);

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicDynEq);
};

// The whole 28-band graphic equaliser.
class zwxGraphicGeq28 : public wxObject {
public:
    CGeq28* block = nullptr;

    // Returns the bypass value; the sum of the bands that have a curve.
    int32_t Compute(zwxPointList& magnitude, zwxPointList& phase, double upper, double lower, int32_t fs,
                    bool force);
    // Returns that band's on flag.
    int32_t ComputeBand(int32_t band, zwxPointList& magnitude, zwxPointList& phase, double upper, double lower,
                        int32_t fs, bool force);

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicGeq28);
};

// A level block: gain and level as a flat line, polarity as the phase, mute as -100 dB.
class zwxGraphicLevel : public wxObject {
public:
    CLevel* block = nullptr;

    void Sections(zwxSections& sections, int32_t fs, bool useGain, bool useLevel);
    void Compute(zwxPointList& magnitude, zwxPointList& phase, double upper, double lower, int32_t fs,
                 bool useGain, bool useLevel);

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicLevel);
};

// One crossover cell: up to two sets of two biquads in series.
class zwxGraphicXover : public wxObject {
public:
    CXovEq* block = nullptr;
    zwxBiquad sections[2][2];  // of the last computation

    void Sections(zwxSections& sections, int32_t fs);
    void Compute(zwxPointList& magnitude, zwxPointList& phase, double upper, double lower, int32_t fs);
    // The two biquads of section type 0..30 (LP or HP by the flag); false when F has no table
    // row at the rate (a and b are then unity).
    static bool ComputeSections(int32_t sectionType, int32_t f, bool highPass, int32_t fs, zwxBiquad& a,
                                zwxBiquad& b);

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicXover);
};
