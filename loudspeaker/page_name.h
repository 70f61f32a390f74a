// SPDX-License-Identifier: MIT
// The thin name of a loudspeaker edit-dialog page over its shared implementation.
#pragma once
#include "app/page_name.h"

class CVornDeviceData;

#define ZENDAL_LS_PAGE_NAME(Name, Base) ZENDAL_PAGE_NAME(Name, Base, CVornDeviceData)
