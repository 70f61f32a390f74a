// SPDX-License-Identifier: MIT
// Fills an edit dialog's record of a page from what the page class offers, found at compile
// time: each hook is set only when the class has the operation. Included by the families'
// dialog sources only.
#pragma once
#include <type_traits>
#include <utility>
#include "app/edit_dialog_base.h"

namespace edithooks {

// The specialisation matches only if the call compiles on a non-const T; otherwise substitution
// drops it and the false primary remains. Nothing is run, and the return type does not matter. A
// private method or a misspelt name counts as absent, with no compile error.
#define ZENDAL_HAS(Name, call)                                                        \
    template <class T, class = void>                                                  \
    struct Name : std::false_type {};                                                 \
    template <class T>                                                                \
    struct Name<T, std::void_t<decltype(std::declval<T&>().call)>> : std::true_type {}
// The zeros are there for overload matching only, so a method whose parameters merely convert from
// them, or that has further defaulted ones, matches too.
ZENDAL_HAS(HasUpdate, UpdateParameter(0, 0, 0, 0));
ZENDAL_HAS(HasUpdatePanel, UpdatePanel(0, 0, 0, 0));
ZENDAL_HAS(HasMeters, RefreshMeters());
ZENDAL_HAS(HasPlot, RefreshPlot());
ZENDAL_HAS(HasNames, RefreshNames());
ZENDAL_HAS(HasPageTitle, RefreshTitle());
ZENDAL_HAS(HasRefreshAll, RefreshAll());
ZENDAL_HAS(HasClock, RefreshClock());
ZENDAL_HAS(HasColours, ApplyColours());
ZENDAL_HAS(HasPresetName, UpdatePresetName());
ZENDAL_HAS(HasFirmwareProgress, OnFirmwareProgress());
ZENDAL_HAS(HasFirmwareResult, OnFirmwareResult(0));
#undef ZENDAL_HAS

// T is the pointer's static type: through a base pointer, methods declared only in the derived
// class are not found. The lambdas hold the bare pointer and own nothing, so no hook may be called
// once the page is destroyed.
template <class T>
EditDialogBase::Hosted HooksOf(T* p) {
    EditDialogBase::Hosted h;
    h.window = p;
    if constexpr (HasUpdate<T>::value) h.update = [p](int a, int b, int c, int d) { p->UpdateParameter(a, b, c, d); };
    // This comes second on purpose of order: in a class with both methods, UpdatePanel replaces
    // the UpdateParameter hook.
    if constexpr (HasUpdatePanel<T>::value) h.update = [p](int a, int b, int c, int d) { p->UpdatePanel(a, b, c, d); };
    if constexpr (HasMeters<T>::value) h.meters = [p] { p->RefreshMeters(); };
    if constexpr (HasPlot<T>::value) h.plot = [p] { p->RefreshPlot(); };
    if constexpr (HasNames<T>::value) h.names = [p] { p->RefreshNames(); };
    if constexpr (HasPageTitle<T>::value) h.pageTitle = [p] { p->RefreshTitle(); };
    if constexpr (HasRefreshAll<T>::value) h.refreshAll = [p] { p->RefreshAll(); };
    if constexpr (HasClock<T>::value) h.clock = [p] { p->RefreshClock(); };
    if constexpr (HasColours<T>::value) h.colours = [p] { p->ApplyColours(); };
    // Without this method the hook stays empty, and RefreshPresetPanel, which tests it first, does
    // nothing.
    if constexpr (HasPresetName<T>::value) h.presetName = [p] { p->UpdatePresetName(); };
    if constexpr (HasFirmwareProgress<T>::value) h.firmwareProgress = [p] { p->OnFirmwareProgress(); };
    if constexpr (HasFirmwareResult<T>::value) h.firmwareResult = [p](int r) { p->OnFirmwareResult(r); };
    return h;
}

}  // namespace edithooks
