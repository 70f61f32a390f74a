// SPDX-License-Identifier: MIT
// The processor family for the edit-dialog window tests: its template rows, its data and its
// dialog, units unlocked and online.
#pragma once
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "tests/app/edit_dialog_fixture.h"

struct ProcessorEdit {
    using Dialog = ProcessorEditDialog;
    using DataT = CTqDeviceData;
    static constexpr int kId = 7;
    static constexpr const char* kName = "Front Fill";
    static void RegisterRows() { RegisterProcessorNodeRows(); }
    static CTqDeviceData* DataOf(CDeviceNode& node) { return tqcore::ProcessorData(node); }
    static wxWindow* Build(CDeviceNode& node) { return BuildProcessorEditDialog(nullptr, node); }
    static void Prepare(CTqDeviceData& data) {
        data.SetLocked(false);
        data.isVirtual = 0;
    }
};
