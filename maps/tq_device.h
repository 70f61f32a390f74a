// SPDX-License-Identifier: MIT
// The device-wide blocks of the processor templates, built from the generated tables: the
// configuration, the preset list of a model, the analyser, the schedule, the mutes, the
// gangings and the utility that holds copies of them.
#pragma once
#include <string>
#include "model/families/tqconfig.h"

namespace tq_device {

CTqconfig Config();
// The preset table with the entry list of `model` ("TQ530"); an unknown model gets an empty list.
CTqprst Presets(const std::string& model);
CRta Analyser();
CAse Schedule();
// Mute block 1 or 2 (index 0, 1).
CMute Mute(int index);
// 0 input, 1 output, 2 reference ganging.
CGanging Ganging(int index);
CTqUtility Utility(const CRta& rta, const CAse& schedule, const CMute& mute1, const CMute& mute2,
                   const CGanging& inGang, const CGanging& outGang);

}  // namespace tq_device
