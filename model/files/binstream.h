// Little-endian field-by-field records over the toolkit's streams.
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
// and the toolkit's memory stream reallocates its buffer for nearly every such write.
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

// An input stream over bytes held elsewhere (which must outlive it), read the way the
// toolkit's memory stream reads them, without its buffer's bookkeeping on every small read.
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
inline void PutU16(wxOutputStream& s, uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    s.Write(b, 2);
}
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
inline bool GetU16(wxInputStream& s, uint16_t& v) {
    uint8_t b[2];
    if (!GetBytes(s, b, 2)) return false;
    v = uint16_t(b[0] | (b[1] << 8));
    return true;
}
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
class Skipper {
public:
    explicit Skipper(wxInputStream& is) : m_is(is) {}
    void Pass(size_t n) { m_pending += n; }
    // The next word, once everything before it has been read.
    bool GetI32(int32_t& v) { return Flush() && zbin::GetI32(m_is, v); }
    // Reads and drops what has been gathered; false when the stream ran short.
    bool Flush() {
        uint8_t buf[1024];
        while (m_pending > 0) {
            const size_t n = std::min(m_pending, sizeof buf);
            if (!GetBytes(m_is, buf, n)) return false;
            m_pending -= n;
        }
        return true;
    }

private:
    wxInputStream& m_is;
    size_t m_pending = 0;
};

// Little-endian words of a device dump held in a byte buffer.
inline uint32_t WordAt(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void SetWordAt(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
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
