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
// Panels always clamp to the parameter's own range: false for every options record.
bool HasUnrestrictedRange(const COptions& options);
// Preset kinds 3, 11 and 12; any kind for factory level and above when options are given.
bool IsEditablePresetKind(int32_t presetType, const COptions* options = nullptr);

bool IsSupportedDeviceType(int32_t type);
// Sample rate of curves, plots and delays: 96000 for the loudspeakers (0..9, 32..43, 56), else 48000.
double SampleRateOfType(int32_t type);
// Device-tree item kind: 2 loudspeaker, 3 processor or amplifier, 4 group controller, 1 other.
int32_t DeviceKindOfType(int32_t type);
// Devices whose groups link them: equal types, or both in 0..5, 6..9 or 70..72.
bool AreLinkCompatibleTypes(int32_t a, int32_t b);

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
// A copy without trailing blanks.
wxString TrailingSpacesTrimmed(wxString text);
// Every run of blanks becomes one blank.
wxString CollapseSpaces(const wxString& text);

// Equaliser scales: steps of a twentieth of an octave over a base frequency, and gain steps
// around step 76 (0 dB).
double ScaleByTwentiethOctaves(double base, int32_t steps);
// A frequency at or below 0 (or not a number) gives the lowest index.
int32_t TwentiethOctaveIndex(double base, double frequency);
double GainFromIndex(int32_t step, double stepSize);
// False for a non-finite gain or a step size of 0; index untouched then.
bool IndexFromGain(double gain, double stepSize, int32_t& index);

// The leading decimal number of a text as C's strtod reads it in the C locale, but decimal
// only (no hexadecimal, "inf" or "nan"): blanks, sign, digits, point, exponent; the rest is
// ignored and a text without a number reads 0. False for a value beyond the double range.
bool LeadingDecimal(const wxString& text, double& value);
