// SPDX-License-Identifier: MIT
// The loudspeakers' limiter panels over a CComp block: threshold, attack, release, the limiter
// switch and the ratio under the gain-reduction meter. inLimiter and outLimiter are one
// implementation with a traits record; they write only their own block and send no event.
#pragma once
#include <utility>
#include <vector>
#include "panels/blockpanel.h"
#include "panels/core/limitercore.h"

class CComp;
class wxCheckBox;
class wxSizerItem;
class zwxVumBar;

struct LimiterTraits;

class LimiterPanelBase : public BlockPanel {
public:
    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ShowPendingWrites() override;
    void ApplyAccessRights(const COptions& options, int32_t access);
    void RefreshMeter();

    const panelcore::LimiterCore& Core() const { return m_core; }
    // The id of control `index` in the order: threshold field, its spin, trim field, its spin,
    // attack field, spin, release field, spin, limiter box, ratio field, ratio spin.
    wxWindowID IdOf(int index) const;
    wxWindowID MeterId() const;
    // The field captions the panel draws, in field order, the ratio's last.
    const DrawnCaptions& FieldCaptions() { return Captions(); }

protected:
    explicit LimiterPanelBase(const LimiterTraits& traits);
    bool Build(wxWindow* parent, wxWindowID id, CComp* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos, const wxSize& size, long style);

private:
    void ShowField(panelcore::LimField f);
    void ShowRatio();
    void OnLimiter(wxCommandEvent& ev);

    const LimiterTraits& m_traits;
    panelcore::LimiterCore m_core;
    Field* m_fields4[panelcore::kLimFields] = {};
    std::vector<std::pair<wxSizerItem*, Field*>> m_captionCells;  // each caption and its field
    Field* m_ratio = nullptr;
    wxCheckBox* m_limiter = nullptr;
    zwxVumBar* m_meter = nullptr;
};

class outLimiter : public LimiterPanelBase {
public:
    outLimiter();
    outLimiter(wxWindow* parent, wxWindowID id, CComp* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(outLimiter);
};

class inLimiter : public LimiterPanelBase {
public:
    inLimiter();
    inLimiter(wxWindow* parent, wxWindowID id, CComp* block, CDeviceNode* node, int32_t access,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(inLimiter);
};
