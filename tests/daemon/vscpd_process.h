// Moved to tests/support so the communication tests can run the daemon too.
#pragma once
#include "tests/support/vscpd_process.h"
