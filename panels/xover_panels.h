// SPDX-License-Identifier: MIT
// The crossover editors: a filter row with one type list (XovEqPanel, loudspeakers) or with a
// direction and a slope list (XovEq2Panel, processors and amplifiers), and the two-filter
// panels over them (XoverPanel, Xover2Panel with ganging and the preset menu). One
// implementation each, the named classes are thin names over it.
#pragma once
#include <memory>
#include <wx/event.h>
#include "panels/dragrow.h"
#include "panels/drawn_row.h"
#include "panels/rowlook.h"
#include "panels/core/xovercore.h"
#include "widgets/zwxlist.h"

class CXovEq;
class CXover;
class wxDC;
class wxStaticText;

wxDECLARE_EVENT(EVT_XOVEQ_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(EVT_XOVEQ2_CHANGED, wxCommandEvent);
// Integer: the filter. Sent up at once when a plot drag's step has changed a filter's values and
// before they are written: the page draws the filter from them.
wxDECLARE_EVENT(EVT_XOVEQ_DRAGGED, wxCommandEvent);

// Control ids inside a filter row.
enum XovEqId { kXovLabel = 10420, kXovType, kXovDirection, kXovFreq, kXovFreqSpin };

struct XovRowTraits;
struct XoverPanelTraits;

class XovEqPanelBase : public DragRowPanel {
public:
    // Made by the default constructor: a row that draws itself as `model` (a made row of the
    // same panel) lays out its controls, and makes its own only when the user clicks or tabs into
    // it or they are asked for (Build).
    bool CreateDrawn(wxWindow* parent, CXovEq* cell, CDeviceNode* node, int32_t access, const XovEqPanelBase* model);
    bool IsBuilt() const { return m_label != nullptr; }
    // A press that made the drawn row: the row's control there takes it (DrawnRow::Calls::start).
    DrawnRow::Held StartingClick(wxMouseEvent& e);
    // The band's name the row shows (its controls made).
    wxString LabelText() const;
    void Build();
    bool AcceptsFocus() const override { return !IsBuilt() || DragRowPanel::AcceptsFocus(); }
    bool AcceptsFocusFromKeyboard() const override { return !IsBuilt() || DragRowPanel::AcceptsFocusFromKeyboard(); }

    void UpdateControls(int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);
    void ApplyAccessRights(const COptions& options, int32_t access);

    void HandlePlotSelect(int filter);
    // Only "FREQ" drags change the filter.
    void HandlePlotDrag(const wxString& keyword, long value);

    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_highlight; }
    int Filter() const { return m_row.Filter(); }
    CXovEq* GetCell() const { return m_row.Cell(); }
    // Label, type (one or two lists) and frequency cell widths, for the captions.
    std::vector<int> CellWidths() const;

protected:
    explicit XovEqPanelBase(const XovRowTraits& traits);
    int RowIndex() const override { return Filter(); }
    bool Build(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
               const wxPoint& pos, const wxSize& size, long style);
    void BindCell(CXovEq* cell);
    void Post(const wxString& keyword, int index);

    panelcore::XovEqRow m_row;

private:
    bool Begin(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access, const wxPoint& pos,
               const wxSize& size, long style);
    void CreateControls();
    void ShowRow();
    void DrawPicture(wxDC& dc) const;
    void ShowValues();
    void FocusGained();
    void FocusLeft();
    void OnType(wxCommandEvent& ev);
    void OnPaint(wxPaintEvent& ev);

    const XovRowTraits& m_traits;
    panelcore::TypeList m_types;
    int m_direction = panelcore::kLowPass;
    bool m_highlight = false;
    std::unique_ptr<rowlook::BandLabel> m_label;
    zwxChoice* m_directionList = nullptr;  // split rows only
    zwxChoice* m_type = nullptr;        // the type, or the slope in split rows
    Field* m_freq = nullptr;
    wxSizer* m_cells = nullptr;
    const XovEqPanelBase* m_model = nullptr;  // a drawn row's layout
    std::unique_ptr<DrawnRow> m_drawn;
};

class XovEqPanel : public XovEqPanelBase {
public:
    XovEqPanel();
    XovEqPanel(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(XovEqPanel);
};

class XovEq2Panel : public XovEqPanelBase {
public:
    XovEq2Panel();
    XovEq2Panel(wxWindow* parent, wxWindowID id, CXovEq* cell, CDeviceNode* node, int32_t access,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void SetFilter(CXovEq* cell);
    void CopyFilterFrom(const CXovEq& source);
    bool CopyParameterTo(CXovEq& target, const wxString& keyword) const;
    wxDECLARE_DYNAMIC_CLASS(XovEq2Panel);
};

class XoverPanelBase : public BlockPanel {
public:
    static constexpr int kRows = 2;

    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void SetActiveFilter(int filter);
    void ApplyAccessRights(const COptions& options, int32_t access);
    // Row i with its controls made.
    XovEqPanelBase* Row(int i) const;
    // Row i as it is, made or drawn (the plot's editors).
    XovEqPanelBase* RowWindow(int i) const { return i >= 0 && i < kRows ? m_rows[i] : nullptr; }
    CXover* GetBlock() const { return m_block; }

protected:
    explicit XoverPanelBase(const XoverPanelTraits& traits);
    bool Build(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos, const wxSize& size, long style);

    CXover* m_block = nullptr;
    XovEqPanelBase* m_rows[kRows] = {};

private:
    void OnRowChanged(wxCommandEvent& ev);

    const XoverPanelTraits& m_traits;
};

class XoverPanel : public XoverPanelBase {
public:
    XoverPanel();
    XoverPanel(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    wxDECLARE_DYNAMIC_CLASS(XoverPanel);
};

class Xover2Panel : public XoverPanelBase {
public:
    Xover2Panel();
    Xover2Panel(wxWindow* parent, wxWindowID id, CXover* block, CDeviceNode* node, int32_t access,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void SetXoverData(CXover* block);
    void CopyParameter(CXover& other, int filter, const wxString& keyword);
    // One command of the context menu (copy, paste, save, load).
    void RunMenuCommand(int id);

private:
    XovEq2Panel* Row2(int i) const { return static_cast<XovEq2Panel*>(m_rows[i]); }
    void OnContextMenu(wxContextMenuEvent& ev);
    wxDECLARE_DYNAMIC_CLASS(Xover2Panel);
};
