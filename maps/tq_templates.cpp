#include "maps/tq_templates.h"
#include "maps/generated/tq_tables.h"
#include "maps/overrides.h"

namespace tq_templates {
namespace {

struct Shared {
    std::unique_ptr<Template> t[tq_tables::kTemplateCount];
    std::vector<std::string> problems;
    // Each template complete before the next, in table order.
    Shared() {
        for (int i = 0; i < tq_tables::kTemplateCount; ++i) t[i] = Build(i, &problems);
    }
};

const Shared& Reg() {
    static const Shared s;
    return s;
}

}  // namespace

std::unique_ptr<Template> Build(int index, std::vector<std::string>* problems) {
    auto t = std::make_unique<Template>();
    for (int ch = 0; ch < tq_tables::kInputChannels; ++ch) t->in[ch] = tq_inputs::Build(ch);
    Template& data = *t;
    tmpl::ApplyTemplate([&data](tmpl::Visitor& v) { Walk(v, data); }, tq_tables::kTemplates, index, problems);
    return t;
}

const Template& Get(int index) {
    if (index < 0 || index >= tq_tables::kTemplateCount) index = 0;
    return *Reg().t[index];
}

const std::vector<std::string>& BuildProblems() { return Reg().problems; }

void Walk(tmpl::Visitor& v, Template& t) {
    for (int ch = 0; ch < tq_tables::kInputChannels; ++ch) tq_walk::Walk(v, t.in[ch], tmpl::Idx("in", ch));
}

void AddTemplates(std::vector<tmpl::TemplateEntry>& out) {
    for (int i = 0; i < tq_tables::kTemplateCount; ++i) {
        const tmpl::TemplateRow& t = tq_tables::kTemplates[i];
        out.push_back({t.name, "tq", t.deviceType, t.advanced,
                       [i](tmpl::Visitor& v) { Walk(v, const_cast<Template&>(Get(i))); },
                       [i](std::vector<std::string>* problems) { Build(i, problems); }});
    }
}

}  // namespace tq_templates
