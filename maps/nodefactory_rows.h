// SPDX-License-Identifier: MIT
// Installs the rows of the node factory that the parameter maps provide: the application and
// the simulator call this once at start, before the first node is built.
#pragma once

// Every loudspeaker type with templates, the group controller, the loudspeaker processors
// (RegisterProcessorNodeRows) and the amplifiers (RegisterAmplifierNodeRows).
void RegisterLoudspeakerNodeRows();
// The processor types with templates (64 and 65) alone.
void RegisterProcessorNodeRows();
// The amplifier types with templates of both tiers (70, 71, 72) alone.
void RegisterAmplifierNodeRows();
