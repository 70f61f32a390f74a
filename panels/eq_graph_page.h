// SPDX-License-Identifier: MIT
// What the response pages of every family share: a graph of one channel's equalisers above
// their editors, in the edit-panel colours, with the editor areas framed. The graph drives the
// editors' rows; an editor's change redraws its curve alone and clears the other group's
// selection. The families' pages add their own editors, ganging and events.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>
#include <wx/panel.h>
#include "widgets/own_look.h"

class BlockPanel;
class CDeviceNode;
class CDynamicEq;
class CGlobalInfo;
class COptions;
class CStaticEq;
class DrawnCaptions;
class DynamicEqPanel;
class EqGraphPanel;
class StaticEqPanel;
class XoverPanelBase;
class wxSizer;
class wxStaticText;

class EqGraphPage : public OwnLook<wxPanel> {
public:
    void ApplyColours();
    CDeviceNode* GetNode() const { return m_node; }
    EqGraphPanel* GetGraph() const { return m_graph; }
    // The names of the page's sections (graph, bands, crossover, static EQ), in page order:
    // never shown, kept to tell the sections apart.
    const std::vector<wxString>& SectionNames() const { return m_sectionNames; }

protected:
    EqGraphPage(int framePen, bool revealGraph) : m_framePen(framePen), m_revealGraph(revealGraph) {}
    bool CreatePage(wxWindow* parent, CDeviceNode* node, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style);
    // Names the next section of the page; nothing is shown for it.
    void NameSection(const wxString& text) { m_sectionNames.push_back(text); }
    bool ForThisNode(int32_t nodeId) const;
    // An output's crossover column above its static EQ column, both framed: `xover` (a child of
    // the page) and a new static EQ editor of `eq`; hidden captions from `name` when given.
    wxSizer* BuildOutputColumns(XoverPanelBase* xover, CStaticEq* eq, int32_t access, const wxString& name);
    // The output's editors (crossover, static EQ and `more`) read after `title` ("Output 1 EQ 1
    // Freq"): which output the page shows, where pages or a channel choice show outputs alike.
    void ReadOutputAs(const wxString& title, std::initializer_list<BlockPanel*> more = {});
    // The graph's handles drive the rows of whichever editors the page has.
    void LinkEditors();
    // A band's change (its row's change event) drawn, unless the page drew it already.
    void ShowBandChange(const wxCommandEvent& e);
    // A crossover filter's change (its row's change event) drawn, unless the page drew it already.
    void ShowXoverChange(const wxCommandEvent& e);
    // One group of windows under one block's rights. With `withGraph` the graph is hidden with
    // the group and enabled with it; it is shown with it only on pages that reveal it again.
    void ApplyGroupRights(const CGlobalInfo& info, const std::vector<wxWindow*>& windows, bool withGraph,
                          const COptions& options, int32_t access, bool open, bool expert);
    void OnPaint(wxPaintEvent& e);
    // Captions the page draws over its background and recolours with it (kept by the caller).
    void DrawOnPage(DrawnCaptions* captions) { m_drawn.push_back(captions); }

    CDeviceNode* m_node = nullptr;
    EqGraphPanel* m_graph = nullptr;
    DynamicEqPanel* m_dynPanel = nullptr;
    StaticEqPanel* m_eqPanel = nullptr;
    XoverPanelBase* m_xoverPanel = nullptr;
    std::vector<wxSizer*> m_framed;  // areas drawn with a frame
    std::vector<wxString> m_sectionNames;
    bool m_framesShown = true;

private:
    void DrawBand(int band);
    void DrawXover(int filter);
    void OnBandDragged(wxCommandEvent& e);
    void OnXoverDragged(wxCommandEvent& e);

    int m_framePen;
    bool m_revealGraph;
    std::vector<DrawnCaptions*> m_drawn;
};

// One input's dynamic or static EQ: a band graph above the band editor.
class InputEqGraphPage : public EqGraphPage {
public:
    void UpdateParameter(int32_t nodeId, int32_t page, int32_t kind, int32_t reg);
    void ApplyAccessRights(const COptions& options, int32_t access);

    DynamicEqPanel* GetDynamicPanel() const { return m_dynPanel; }
    StaticEqPanel* GetStaticPanel() const { return m_eqPanel; }

protected:
    InputEqGraphPage(int framePen, bool revealGraph) : EqGraphPage(framePen, revealGraph) {}
    // After CreatePage: `graph` (a child of the page) over the editor of `dyn` or `eq`, with
    // `between` (the page's own row) between them when given; the editor area's caption only
    // when given.
    void BuildEq(EqGraphPanel* graph, CDynamicEq* dyn, CStaticEq* eq, int32_t access, const wxString& graphCaption,
                 const wxString& bandCaption, wxSizer* between = nullptr);
    // After the graph has shown the change of a band, with the editor's keyword.
    virtual void OnBandEdited(int, const wxString&) {}

private:
    void OnBandChanged(wxCommandEvent& e);
    const CGlobalInfo* m_info = nullptr;
};
