// SPDX-License-Identifier: MIT
// The command events the amplifier edit dialog answers that its pages and panels to come post.
#pragma once
#include <wx/event.h>

wxDECLARE_EVENT(EVT_KAB7710_LAYOUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB7730_LAYOUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_KAB_CHANNEL_NAME_CHANGED, wxCommandEvent);
