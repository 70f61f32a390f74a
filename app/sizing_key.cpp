// SPDX-License-Identifier: MIT
#include "app/sizing_key.h"

#include <wx/mstream.h>
#include <wx/string.h>

// Appends the raw bytes of what is added to one memory stream, which Bytes copies out as the key.
// Order counts: the same values added in another order give another key.
SizingKey::SizingKey() : m_os(std::make_unique<wxMemoryOutputStream>()) {}
SizingKey::~SizingKey() = default;

SizingKey& SizingKey::Add(int32_t value) {
    m_os->Write(&value, sizeof value);
    return *this;
}

SizingKey& SizingKey::Add(std::initializer_list<int32_t> values) {
    for (int32_t v : values) Add(v);
    return *this;
}

SizingKey& SizingKey::Add(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    // The terminating zero goes in too, so "ab", "c" and "a", "bc" give different bytes.
    m_os->Write(bytes.data(), bytes.length() + 1);
    return *this;
}

std::string SizingKey::Bytes() const {
    std::string key(size_t(m_os->GetLength()), '\0');
    m_os->CopyTo(key.data(), key.size());
    return key;
}

wxOutputStream& SizingKey::Stream() { return *m_os; }
