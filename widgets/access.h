// SPDX-License-Identifier: MIT
// What assistive technology reads of the controls the program draws: a role, a name (the
// caption the user reads beside or above the control), a state.
#pragma once
#include <utility>
#include <wx/string.h>

#include "platform/native.h"

class wxAuiNotebook;
class wxHtmlWindow;
class wxOwnerDrawnComboBox;
class wxItemContainerImmutable;
class wxListCtrl;
class wxWindow;

namespace zwxaccess {

// `control` tells its role, name and state as `describe` gives them.
void Describe(wxWindow* control, native::DescribeFn describe);

// The caption `control` is read by (without a colon it is shown with), given where it is made:
// a drawn control's before the name its description guesses, a native control's own (a
// picker's field's, or its button's where it has no field).
void Name(wxWindow* control, const wxString& caption);
// The tab row of `book` reads as a list of page tabs, each by its title, the shown one
// selected. Called again once the tab row is remade.
void DescribeTabs(wxAuiNotebook* book);

// One radio of a group the program draws (or lays out of its own radios) reads by the group's
// caption and its own words ("Magnitude Range +20dB/-20dB"), as a named radio group of wx's
// reads each of its buttons.
void NameInGroup(wxWindow* radio, const wxString& group, const wxString& words);

// A page of words (wx's HTML window) reads as text, whole, by its first line.
void ReadWhole(wxHtmlWindow* page);

// A read-only list wx draws reads as a list: the chosen entry's text, and its place among the
// entries as its value. A change is told by native::AccessChanged.
void DescribeList(wxOwnerDrawnComboBox* list);

// A list's state, whose text names its chosen entry among `entries`, reads that entry's place
// as its value, in the range of the entries' places.
void ReadEntry(native::AccessState& s, const wxItemContainerImmutable& entries);

// The rows of `list` (wx's own drawn list) read as a list named `name`, each row by its cells'
// texts as shown (without the spaces they are padded with), the selected one selected, the one with the keyboard focused; rows put in or
// taken out are read from then on.
void DescribeRows(wxListCtrl* list, const wxString& name);

// The range a described control's value is read in, in the units it shows.
void Range(wxWindow* control, double minimum, double maximum);

// Its value, range and text as the user reads them, where the control holds another number.
void Value(wxWindow* control, std::function<native::AccessValue()> shown);

// The number a shown value starts with, a kilo unit read in its base ("1.25 kHz" → 1250,
// "-3.0 dB" → -3); 0 when it starts with none.
double ShownNumber(const wxString& shown);

// The range, lowest first, a field reads in whose ends it shows as `one` and `other` (either
// way round: a slope or a time can fall as its steps rise).
std::pair<double, double> ShownRange(const wxString& one, const wxString& other);

}  // namespace zwxaccess
