// SPDX-License-Identifier: MIT
// What an edit dialog's sizing pages lay out, as bytes: two dialogs whose keys are equal open
// with the same room, so the room measured by the first serves the next (EditDialogBase).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class wxMemoryOutputStream;
class wxOutputStream;
class wxString;

class SizingKey {
public:
    SizingKey();
    ~SizingKey();
    SizingKey(const SizingKey&) = delete;
    SizingKey& operator=(const SizingKey&) = delete;

    SizingKey& Add(int32_t value);
    SizingKey& Add(std::initializer_list<int32_t> values);
    SizingKey& Add(const wxString& text);
    // A block as the pages lay it out: what each parameter may show, its value left out (a
    // field keeps its size whatever it holds).
    template <class Block>
    SizingKey& Shape(const Block& block) {
        Block shape(block);
        shape.CopyValues(Block());
        shape.Save(Stream());
        return *this;
    }
    // A block whose values the pages show as texts of their own (a gang's captions).
    template <class Block>
    SizingKey& Whole(const Block& block) {
        block.Save(Stream());
        return *this;
    }
    std::string Bytes() const;

private:
    wxOutputStream& Stream();
    std::unique_ptr<wxMemoryOutputStream> m_os;
};
