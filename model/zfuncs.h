// Small shared functions: control access, device-type tests, heartbeat bytes, release
// numbers and name texts. No state; each reads only its arguments.
#pragma once
#include <cstdint>
#include <wx/string.h>

class COptions;
class CGlobalInfo;

// Whether the control of a parameter or block is shown and editable for the current access state.
void GetControlAccess(bool& shown, bool& editable, const COptions& options, int32_t accessLevel,
                      const CGlobalInfo* info);
bool IsFactoryLevelOrAbove(const COptions& options);

bool IsSupportedDeviceType(int32_t type);
// Device-tree item kind: 2 loudspeaker, 3 processor or amplifier, 4 group controller, 1 other.
int32_t DeviceKindOfType(int32_t type);

// Heartbeat data: byte 0 the device type, byte 1 the flags.
int32_t HeartbeatTypeByte(const uint8_t* data);
bool HeartbeatBit0(const uint8_t* data);  // boot mode
bool HeartbeatBit1(const uint8_t* data);  // state data present
int32_t HeartbeatVendorId(const uint8_t* data);

int GetDataFileRelease();
wxString FormatReleaseText();

wxString PadName12(const wxString& text);
void RemoveSpaces(wxString& text);
void TrimTrailingSpaces(wxString& text);

// Register-step scales: a frequency step s is base * 2^(s/20) (base 15.625 Hz for the
// equalisers); a gain step g is (g - 76) * stepSize (0.2 dB), so step 76 is 0 dB.
double ScaleByTwentiethOctaves(double base, int32_t steps);
double GainFromIndex(int32_t step, double stepSize);

// The leading decimal number of a text as C's strtod reads it in the C locale, but decimal
// only (no hexadecimal, "inf" or "nan"): blanks, sign, digits, point, exponent; the rest is
// ignored and a text without a number reads 0. False for a value beyond the double range.
bool LeadingDecimal(const wxString& text, double& value);
