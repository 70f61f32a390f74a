// SPDX-License-Identifier: MIT
// What is measured or drawn once from the theme (radio looks, field sizes, drawn faces, dialog
// rooms) is measured again when the theme, its colours or the screen's resolution change.
#pragma once
#include <functional>
#include <map>
#include <wx/string.h>

namespace zwxtheme {

// `forget` clears one such cache; it is called at each change, before the windows redraw.
// Registering watches the changes from then on.
void OnChange(std::function<void()> forget);

// Clears every registered cache now (what a change does).
void ForgetAll();

// What is measured from the theme per key (a font, a style): measured by `make` at the key's
// first use after each change. A value stays where it is until the next change.
template <class Value>
class PerLook {
public:
    PerLook() { OnChange([this] { m_values.clear(); }); }
    template <class Make>
    const Value& Get(const wxString& key, const Make& make) {
        auto found = m_values.find(key);
        if (found == m_values.end()) found = m_values.emplace(key, make()).first;
        return found->second;
    }

private:
    std::map<wxString, Value> m_values;
};

}  // namespace zwxtheme
