// SPDX-License-Identifier: MIT
// Little-endian field-by-field records over wx's streams.
// Writers never pad; readers return false on a short stream so loaders can refuse the file.
#pragma once
#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>
#include <wx/stream.h>

namespace zbin {

// An output stream into one growing byte buffer: records are written a few bytes at a time,
// and wx's memory stream reallocates its buffer for nearly every such write.
class ByteOutputStream : public wxOutputStream {
public:
    explicit ByteOutputStream(size_t reserve = 0) { m_bytes.reserve(reserve); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }
    wxFileOffset GetLength() const override { return wxFileOffset(m_bytes.size()); }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override {
        const uint8_t* p = static_cast<const uint8_t*>(buffer);
        m_bytes.insert(m_bytes.end(), p, p + size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return wxFileOffset(m_bytes.size()); }

private:
    std::vector<uint8_t> m_bytes;
};

// An input stream over bytes held elsewhere (which must outlive it), read the way
// wx's memory stream reads them, without its buffer's bookkeeping on every small read.
class ByteInputStream : public wxInputStream {
public:
    ByteInputStream(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    wxFileOffset GetLength() const override { return wxFileOffset(m_size); }

protected:
    size_t OnSysRead(void* buffer, size_t size) override {
        if (m_at == m_size) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        const size_t n = std::min(size, m_size - m_at);
        std::memcpy(buffer, m_data + m_at, n);
        m_at += n;
        m_lasterror = wxSTREAM_NO_ERROR;
        return n;
    }
    wxFileOffset OnSysTell() const override { return wxFileOffset(m_at); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

inline void PutBytes(wxOutputStream& s, const void* p, size_t n) { s.Write(p, n); }
inline void PutU8(wxOutputStream& s, uint8_t v) { s.Write(&v, 1); }
inline void PutU32(wxOutputStream& s, uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    s.Write(b, 4);
}
inline void PutI32(wxOutputStream& s, int32_t v) { PutU32(s, uint32_t(v)); }

inline bool GetBytes(wxInputStream& s, void* p, size_t n) {
    if (n == 0) return true;
    s.Read(p, n);
    return s.LastRead() == n;
}
inline bool GetU8(wxInputStream& s, uint8_t& v) { return GetBytes(s, &v, 1); }
inline bool GetU32(wxInputStream& s, uint32_t& v) {
    uint8_t b[4];
    if (!GetBytes(s, b, 4)) return false;
    v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
}
inline bool GetI32(wxInputStream& s, int32_t& v) {
    uint32_t u;
    if (!GetU32(s, u)) return false;
    v = int32_t(u);
    return true;
}

// Passes over a file form as its loader reads it, keeping nothing: the bytes that hold nothing
// to check are gathered and read at once, and a word that must be checked is read when it is
// reached. A stream too short for the form fails it as it fails the loader.
// With `kept`, every byte passed over is appended there, to be read again once checked.
class Skipper {
public:
    explicit Skipper(wxInputStream& is, std::vector<uint8_t>* kept = nullptr) : m_is(is), m_kept(kept) {}
    void Pass(size_t n) { m_pending += n; }
    // The next word, once everything before it has been read.
    bool GetI32(int32_t& v) {
        if (!Flush() || !zbin::GetI32(m_is, v)) return false;
        if (m_kept)
            for (int i = 0; i < 4; ++i) m_kept->push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return true;
    }
    // Reads (and drops or keeps) what has been gathered; false when the stream ran short.
    bool Flush() {
        const size_t n = m_pending;
        m_pending = 0;
        if (m_kept) {
            const size_t at = m_kept->size();
            m_kept->resize(at + n);
            return GetBytes(m_is, m_kept->data() + at, n);
        }
        uint8_t buf[1024];
        for (size_t left = n; left > 0;) {
            const size_t k = std::min(left, sizeof buf);
            if (!GetBytes(m_is, buf, k)) return false;
            left -= k;
        }
        return true;
    }

private:
    wxInputStream& m_is;
    std::vector<uint8_t>* m_kept;
    size_t m_pending = 0;
};

// Little-endian words of a device dump held in a byte buffer. A little-endian host copies them
// whole: the file forms pack thousands of them, a byte at a time cost more than the rest.
inline uint32_t WordAt(const uint8_t* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
#else
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
#endif
}
inline void SetWordAt(uint8_t* p, uint32_t v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(p, &v, 4);
#else
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
#endif
}

// A run of N such words, and back.
template <int N>
void ToWords(const uint8_t* p, uint32_t (&w)[N]) {
    for (int i = 0; i < N; ++i) w[i] = WordAt(p + 4 * i);
}
template <int N>
void FromWords(const uint32_t (&w)[N], uint8_t* p) {
    for (int i = 0; i < N; ++i) SetWordAt(p + 4 * i, w[i]);
}

// Bit fields of packed device words: pack replaces only the field's bits, unpack zero-extends.
inline void PackField(uint32_t& word, int32_t value, unsigned lowBit, unsigned width) {
    const uint32_t mask = (width >= 32) ? 0xFFFFFFFFu : ((1u << width) - 1u);
    word = (word & ~(mask << lowBit)) | ((uint32_t(value) & mask) << lowBit);
}
inline int32_t UnpackField(uint32_t word, unsigned lowBit, unsigned width) {
    const uint32_t mask = (width >= 32) ? 0xFFFFFFFFu : ((1u << width) - 1u);
    return int32_t((word >> lowBit) & mask);
}

}  // namespace zbin
