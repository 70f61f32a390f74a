// SPDX-License-Identifier: MIT
#include "report/family_print.h"

#include <wx/mstream.h>

#include "app/print_options.h"
#include "model/families/devicedata.h"
#include "model/node/devicenode.h"
#include "report/print_page_parts.h"

// Holds the behaviour that the families' print objects share, for two kinds of object. A live one
// reads the node and the print options afresh whenever Subject is called, through plain pointers
// it does not own. A run's copy owns its data and answers from a subject frozen when it was made.
// Page count, drawing and fingerprint all go through Subject, so the same code serves both.
FamilyDataPrint::FamilyDataPrint(CDeviceNode& node, CDeviceData* data, PrintKind family)
    : m_node(&node), m_anyData(data), m_family(family) {
    InitLayout();
}

// m_anyData must be declared before m_owned in the class: members are initialised in that order,
// and once copy has been moved from, copy.get() would give null.
FamilyDataPrint::FamilyDataPrint(const FamilyDataPrint& live, std::unique_ptr<CDeviceData> copy)
    : m_node(nullptr), m_anyData(copy.get()), m_owned(std::move(copy)), m_family(live.m_family) {
    m_frozen = std::make_unique<PrintSubject>(live.Subject());
    // The frozen context still points at the host's group names. They are copied and the pointer
    // turned to the copy, so later renaming does not reach the run.
    if (m_frozen->ctx.groups) {
        m_groups = *m_frozen->ctx.groups;
        m_frozen->ctx.groups = &m_groups;
    }
}

PrintSubject FamilyDataPrint::Subject() const {
    // Has to come first, since a run's copy has no node to ask.
    if (m_frozen) return *m_frozen;
    const PrintOptions& o = GetPrintOptions();
    PrintSubject s;
    s.id = m_node->GetId();
    s.type = m_node->GetType();
    s.typeName = m_node->GetTypeName();
    s.offline = !m_node->IsVirtual() && !m_node->IsConnected();
    s.graph = m_node->GetGraphSettings();
    s.ctx = printparts::FamilyContext(*m_node, m_anyData ? m_anyData->GetPresetType() : 0);
    s.selection = o.dataSelection;
    s.globalGraphic = o.globalGraphic;
    return s;
}

std::string FamilyDataPrint::Fingerprint() const {
    wxMemoryOutputStream out;
    if (m_anyData) m_anyData->Save(out);
    const PrintSubject s = Subject();
    const auto& g = s.graph;
    const auto& c = s.ctx;
    wxString more = wxString::Format("|%d|%d|%s|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|", s.id, s.type, s.typeName,
                                     int(s.offline), g.magnitudeRange, g.phasePlot, g.inputEqs, g.outputEqs,
                                     g.outputGains, int(c.expert), int(c.processing), c.shapeDisplay, c.advanced,
                                     c.advancedLevel, c.accessLevel, s.selection, int(s.globalGraphic));
    if (m_anyData) more << m_anyData->GetDeviceName() << '|' << PresetText();
    if (c.groups)
        for (int i = 0; i < CGroupArray::kEntries; ++i) more << '|' << c.groups->GetLabel(i);
    std::string bytes(out.GetLength(), '\0');
    if (!bytes.empty()) out.CopyTo(&bytes[0], bytes.size());
    return bytes + std::string(more.utf8_str());
}

void FamilyDataPrint::MarkGone() {
    // A virtual device is never marked offline, just as in Subject.
    if (m_frozen && !m_frozen->ctx.isVirtual) m_frozen->offline = true;
}

int FamilyDataPrint::GetPageCount() {
    const PrintSubject s = Subject();
    return zreport::PrintPageCount(m_family, s.type, s.selection, s.globalGraphic);
}

void FamilyDataPrint::DrawPage(wxDC& dc, int page) {
    const PrintSubject s = Subject();
    // Built from the same four values as GetPageCount, so that page indexes and the count agree.
    const auto pages = zreport::PrintPages(m_family, s.type, s.selection, s.globalGraphic);
    if (!m_anyData || page < 0 || size_t(page) >= pages.size()) return;
    DrawSection(dc, pages[size_t(page)], s);
}

void FamilyDataPrint::DrawPageHeader(wxDC& dc, const PrintSubject& s) {
    printparts::DrawPageHeader(dc, s.id, s.typeName, m_anyData->GetDeviceName(), PresetText(), s.offline);
}
