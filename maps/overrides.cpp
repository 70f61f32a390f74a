// SPDX-License-Identifier: MIT
#include "maps/overrides.h"
#include <unordered_map>
#include <unordered_set>

namespace tmpl {
namespace {

// Path -> the records of one member, for the paths the rows name.
class Index : public Visitor {
public:
    // Pointers into the walked tree, null where the member lacks that record. Block, Param and
    // Text all set global, which is why Target uses it untested. The tree must stay alive and in
    // place until the rows are applied.
    struct Member {
        CVscpInfo* vscp = nullptr;   // parameters and texts
        CGlobalInfo* global = nullptr;
        CGraphInfo* graph = nullptr;  // blocks
        int32_t* value = nullptr;     // parameters
    };
    std::unordered_map<std::string, Member> members;

    void Want(const OverrideRow* rows, int count) {
        for (int i = 0; i < count; ++i) wanted.insert(rows[i].path);
    }
    void Block(const std::string& path, CGlobalInfo& g, CGraphInfo& gi, int32_t) override {
        Put(path, Member{nullptr, &g, &gi, nullptr});
    }
    void Param(const std::string& path, CBaseData& p) override {
        Put(path, Member{&p.vscp, &p.global, nullptr, &p.value});
    }
    void Text(const std::string& path, CVscpInfo& v, CGlobalInfo& g, uint8_t*, int32_t, bool) override {
        Put(path, Member{&v, &g, nullptr, nullptr});
    }
    void Other(const std::string&, const std::string&) override {}

private:
    std::unordered_set<std::string> wanted;
    void Put(const std::string& path, const Member& m) {
        // Only paths named by some row are stored, so Want must run before the walk.
        if (wanted.count(path)) members[path] = m;
    }
};

// The field of the member a row changes, or null when the member has no such field.
int32_t* Target(Index::Member& m, Field f, uint8_t*& byteField) {
    byteField = nullptr;
    switch (f) {
        case Field::Page: return m.vscp ? &m.vscp->page : nullptr;
        case Field::Register: return m.vscp ? &m.vscp->reg : nullptr;
        case Field::Size: return m.vscp ? &m.vscp->size : nullptr;
        // Show and Edit are single bytes and cannot be returned as an int32_t pointer, so they go
        // out through byteField; only when both results are null does the member lack the field.
        case Field::Show: byteField = &m.global->show; return nullptr;
        case Field::Edit: byteField = &m.global->edit; return nullptr;
        case Field::Level: return &m.global->level;
        case Field::Min: return &m.global->min;
        case Field::Max: return &m.global->max;
        case Field::Spare: return &m.global->spare;
        // Null for texts and blocks, so a value row aimed at one is reported instead of written.
        case Field::Value: return m.value;
        case Field::Stage: return m.graph ? &m.graph->stage : nullptr;
        case Field::Channel: return m.graph ? &m.graph->channel : nullptr;
        case Field::Band: return m.graph ? &m.graph->band : nullptr;
    }
    return nullptr;
}

}  // namespace

namespace {

// Rows are written in order, so of two that set the same field the later one stays. A row that
// fails does not stop those after it.
void Apply(Index& index, const char* name, const OverrideRow* rows, int count, std::vector<std::string>* problems) {
    for (int i = 0; i < count; ++i) {
        const OverrideRow& o = rows[i];
        auto it = index.members.find(o.path);
        if (it == index.members.end()) {
            if (problems) problems->push_back(std::string(name) + ": no parameter or block " + o.path);
            continue;
        }
        uint8_t* byteField = nullptr;
        int32_t* field = Target(it->second, o.field, byteField);
        if (byteField) {
            *byteField = uint8_t(o.value);
        } else if (field) {
            *field = o.value;
        } else if (problems) {
            problems->push_back(std::string(name) + ": " + o.path + " has no field " + std::to_string(int(o.field)));
        }
    }
}

}  // namespace

void ApplyOverrides(const WalkFn& walk, const char* name, const OverrideRow* rows, int count,
                    std::vector<std::string>* problems) {
    if (count <= 0) return;
    Index index;
    index.Want(rows, count);
    walk(index);
    Apply(index, name, rows, count, problems);
}

void ApplyTemplate(const WalkFn& walk, const TemplateRow* templates, int index, std::vector<std::string>* problems) {
    // The chain from the first ancestor down; one index of the tree serves every layer.
    std::vector<const TemplateRow*> chain;
    // A parent counts only if its index is lower than the child's, so the loop must end. Template
    // 3 with parent 2, whose parent is 0, gives the chain 3, 2, 0.
    for (int i = index; i >= 0; i = templates[i].parent < i ? templates[i].parent : -1) chain.push_back(&templates[i]);
    Index members;
    int rows = 0;
    for (const TemplateRow* t : chain)
        if (t->overrideCount > 0) {
            members.Want(t->overrides, t->overrideCount);
            rows += t->overrideCount;
        }
    // Without rows in any layer the tree is not walked at all.
    if (rows == 0) return;
    walk(members);
    // Read backwards, so the chain 3, 2, 0 is applied as 0, 2, 3 and a template's own rows replace
    // what its ancestors set.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->overrideCount > 0) Apply(members, (*it)->name, (*it)->overrides, (*it)->overrideCount, problems);
}

}  // namespace tmpl
