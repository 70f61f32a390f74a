// The loudspeaker edit pages' own keys, drawn in code (46 x 24).
#pragma once
#include "widgets/art.h"

namespace LoudspeakerArt {

// The edit pages' keys: dark blue with white labels, lit light when pressed (dark labels).
ZwxArt::ButtonLooks PageButton();

}  // namespace LoudspeakerArt
