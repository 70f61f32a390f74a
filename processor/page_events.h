// SPDX-License-Identifier: MIT
// The command events of the processor edit dialogs and their pages, in one place.
#pragma once
#include <wx/event.h>

// Sent by nobody; the control panels refresh on it (with the edit dialog's id).
wxDECLARE_EVENT(EVT_TQ51_CTRL_REFRESH, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_CTRL_REFRESH, wxCommandEvent);

wxDECLARE_EVENT(EVT_TQ51_LEVEL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_LEVEL_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_LIMITER_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_LIMITER_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_OUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_OUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_LAYOUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_LAYOUT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_DYNEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_DYNEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_ASE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_ASE_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_INEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_INEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_GEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_GEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ_ENVIRONMENT_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ_CHANNEL_NAME_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ51_ROUTING_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_TQ53_ROUTING_CHANGED, wxCommandEvent);
