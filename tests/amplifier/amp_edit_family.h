// SPDX-License-Identifier: MIT
// The amplifier family for the edit-dialog window tests: its template rows, its data and its
// dialog, units unlocked, online, editable and with both pairs in stereo.
#pragma once
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "tests/app/edit_dialog_fixture.h"

struct AmplifierEdit {
    using Dialog = AmpEditDialog;
    using DataT = CKabdspDeviceData;
    static constexpr int kId = 6;
    static constexpr const char* kName = "Side Left";
    static void RegisterRows() { RegisterAmplifierNodeRows(); }
    static CKabdspDeviceData* DataOf(CDeviceNode& node) { return kabcore::AmplifierData(node); }
    static wxWindow* Build(CDeviceNode& node) { return BuildAmplifierEditDialog(nullptr, node); }
    static void Prepare(CKabdspDeviceData& data) {
        data.SetLocked(false);
        data.isVirtual = 0;
        data.SetPresetType(3);
        for (int pair : {0, 1}) data.SetPairMode(pair, 0);
    }
};
