// SPDX-License-Identifier: MIT
// The arithmetic every block panel shares: level steps and their texts, the two clamp forms,
// parsing typed values, storing and sending a parameter, and the state of a value field.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <wx/string.h>

class CBaseData;
class CDeviceNode;
class COptions;

namespace panelcore {

struct Range {
    int32_t min = 0, max = 0;
};

// Level steps of 0.2 dB over -30 dB and over -6 dB.
double LevelDbFromIndex(int32_t i);
int32_t DbToStepsFromMinus30(double x);
double StepsToDbFromMinus6(int32_t i);
int32_t DbToStepsFromMinus6(double x);
// The dB value in single precision, "%+2.1f" then " dB" (always with a point).
wxString LevelText(double db);

// printf-style formatting of one number with a point as decimal separator whatever the locale.
wxString FormatNumber(const char* format, double value);

// A step computed in floating point brought to int32 without overflow: values beyond the full
// range land one step outside it, so the clamp still sees them as above or below it.
int32_t StepFromDouble(double step, const Range& full);

// Clamp twice: to the full range, then (unless the range is unrestricted) to the parameter's.
int32_t ClampTwice(int32_t step, const Range& full, const Range& param, const COptions& options);
// Out of the full range → the parameter's limit; then the parameter range.
int32_t ClampToLimit(int32_t step, const Range& full, const Range& param, const COptions& options);

// Typed text to a number: lower case, the first occurrence of each unit word removed in order,
// every blank removed; what remains must be a whole finite decimal number (C locale).
bool ParseTyped(const wxString& text, std::initializer_list<const char*> unitWords, double& value);

// Stores v as the parameter's value and sends it through the node (kind 0, linked unless `link`
// is 0). A placeholder parameter (page 0, register 0) is stored, never sent.
void StoreAndSend(CDeviceNode* node, CBaseData& param, int32_t value, int link = 1);

// What a value field does on the events it reads.
class ValueField {
public:
    enum class Action { None, Commit, Restore, Up, Down };

    // The panel set the text: it is no longer the user's edit.
    void TextSet() { m_modified = false; }
    // The user changed the text.
    void TextEdited() { m_modified = true; }

    Action Enter() { return Action::Commit; }
    // A field left without an edit shows its value again and sends nothing.
    Action FocusLost() const { return m_modified ? Action::Commit : Action::Restore; }
    // Arrow keys step the value; every other key goes on to the field.
    static Action Key(bool up, bool down) { return up ? Action::Up : down ? Action::Down : Action::None; }

private:
    bool m_modified = false;
};

}  // namespace panelcore
