// SPDX-License-Identifier: MIT
// The program as it starts, offline, reporting its first idle event with the main frame shown.
// Wired by the program's own installation, every family registered.
#include "app/main_frame.h"
#include "app/zendalapp.h"
#include "bench/first_idle.h"
#include "zendal/families.h"

class ProbeApp : public ZendalApp {
public:
    ProbeApp() { onlineFlag = 0; }
    bool OnInit() override {
        if (!ZendalApp::OnInit()) return false;
        ReportFirstIdle(*this);
        return true;
    }
};

int main(int argc, char** argv) { return RunProgram(argc, argv, new ProbeApp); }
