// SPDX-License-Identifier: MIT
// Fields of names a device keeps in 8-bit strings: a character the device cannot hold, typed or
// pasted, is refused with a message naming it, and the field keeps the name it had; nothing is
// ever sent garbled into another character.
#pragma once

class wxTextCtrl;

void KeepDeviceCharacters(wxTextCtrl* field);
