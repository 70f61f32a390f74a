// SPDX-License-Identifier: MIT
#include "tests/support/fake_services.h"
