// Fields of names a device keeps in 8-bit strings: a character the device cannot hold is refused
// as it is typed and dropped from pasted text, never sent to be garbled into another one.
#pragma once

class wxTextCtrl;

void KeepDeviceCharacters(wxTextCtrl* field);
