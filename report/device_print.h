// SPDX-License-Identifier: MIT
// A device's part of the printed report: how many pages it adds and how each is drawn. The node
// keeps it as its print object; the writer asks for this interface, so the model stays free of
// drawing.
#pragma once
#include <memory>
#include <string>
#include <wx/dc.h>
#include "model/node/nodesinks.h"

class DeviceDataPrint : public INodePrint {
public:
    ~DeviceDataPrint() override = default;
    virtual void InitLayout() {}
    int GetPageCount() override { return 0; }
    // `page` is the device's own 0-based page; one it does not have draws nothing.
    virtual void DrawPage(wxDC& dc, int page) {
        (void)page;
        dc.Clear();
    }
    // A print object that owns a copy of the device's data, identity and print choice as they
    // are now, and no longer depends on the node: what a print or preview run draws from, so
    // that a device changing or going away while the run lasts changes none of its pages.
    // Null: nothing to print.
    virtual std::unique_ptr<DeviceDataPrint> Snapshot() const { return nullptr; }
    // Everything its pages are drawn from, as bytes: equal for equal pages.
    virtual std::string Fingerprint() const { return std::string(); }
    // A run's copy whose device has left the list: its pages say the unit is offline.
    virtual void MarkGone() {}
};
