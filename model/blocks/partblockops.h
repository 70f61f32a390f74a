// SPDX-License-Identifier: MIT
// The bodies of the bases in model/blocks/partblock.h. Included only by the source file of a
// class with such a base, which instantiates them once (ZPARTS_..._OPS below) beside the
// specialisation of zparts::PartsOf naming its table; everyone else links to that.
#pragma once
#include <algorithm>
#include <cstdint>
#include "model/blocks/partblock.h"
#include "model/blocks/partops.h"


template <class C>
void TPartBlock<C>::Assign(const C& o) {
    zparts::Assign(static_cast<C&>(*this), o, zparts::PartsOf<C>::rows);
}
template <class C>
void TPartBlock<C>::SetVirtual(uint8_t flag) {
    zparts::SetVirtual(static_cast<C&>(*this), flag, zparts::PartsOf<C>::rows);
}
template <class C>
void TPartBlock<C>::Save(wxOutputStream& os) const {
    zparts::Save(static_cast<const C&>(*this), os, zparts::PartsOf<C>::rows);
}
template <class C>
bool TPartBlock<C>::Load(wxInputStream& is) {
    return zparts::Load(static_cast<C&>(*this), is, zparts::PartsOf<C>::rows);
}
template <class C>
bool TPartBlock<C>::ReadInPlace(wxInputStream& is) {
    return zparts::Read(static_cast<C&>(*this), is, zparts::PartsOf<C>::rows);
}
template <class C>
bool TPartBlock<C>::Skip(zbin::Skipper& s) {
    return zparts::Skip<C>(s, zparts::PartsOf<C>::rows);
}
template <class C>
bool TMatchBlock<C>::MatchRegister(uint8_t* record) const {
    return zparts::MatchRegister(static_cast<const C&>(*this), record, zparts::PartsOf<C>::rows);
}
template <class C>
void TValueBlock<C>::CopyValues(const C& o) {
    zparts::CopyValues(static_cast<C&>(*this), o, zparts::PartsOf<C>::rows);
}
template <class C>
void TChannelBlock<C>::PackWords(uint32_t* w) const {
    zparts::PackWords(static_cast<const C&>(*this), w, zparts::PartsOf<C>::rows);
}
template <class C>
void TChannelBlock<C>::UnpackWords(const uint32_t* w) {
    zparts::UnpackWords(static_cast<C&>(*this), w, zparts::PartsOf<C>::rows);
}
template <class C>
void TChannelBlock<C>::ApplyWrite(const VscpEvent* ev) {
    zparts::ApplyWrite(static_cast<C&>(*this), ev, zparts::PartsOf<C>::rows);
}
template <class C>
void TChannelBlock<C>::WriteCSource(wxTextOutputStream& ts) const {
    zparts::WriteCSource(static_cast<const C&>(*this), ts, zparts::PartsOf<C>::rows);
}

// Every operation of a class with such a base, in its own source file.
#define ZPARTS_BLOCK_OPS(C) template class TPartBlock<C>
#define ZPARTS_MATCH_OPS(C) ZPARTS_BLOCK_OPS(C); template class TMatchBlock<C>
#define ZPARTS_VALUE_OPS(C) ZPARTS_MATCH_OPS(C); template class TValueBlock<C>
#define ZPARTS_CHANNEL_OPS(C) ZPARTS_VALUE_OPS(C); template class TChannelBlock<C>
