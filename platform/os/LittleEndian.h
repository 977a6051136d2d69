#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::os {

// Little-endian fields, byte by byte, whatever the host's order. Every binary
// file of the game stores its numbers this way.

inline std::uint16_t GetU16(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

inline void PutU16(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint32_t GetU32(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

inline void PutU32(std::uint8_t* out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out[2] = static_cast<std::uint8_t>(value >> 16);
    out[3] = static_cast<std::uint8_t>(value >> 24);
}

inline float GetFloat(const std::uint8_t* in) {
    return std::bit_cast<float>(GetU32(in));
}

inline void PutFloat(std::uint8_t* out, float value) {
    PutU32(out, std::bit_cast<std::uint32_t>(value));
}

// Fields at fixed offsets of a whole record image, for formats whose size
// the caller has checked before it reads or writes.
inline std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(GetU32(bytes.data() + offset));
}

inline float GetF32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return GetFloat(bytes.data() + offset);
}

inline void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    PutU32(bytes.data() + offset, static_cast<std::uint32_t>(value));
}

inline void PutF32(std::span<std::uint8_t> bytes, std::size_t offset, float value) {
    PutFloat(bytes.data() + offset, value);
}

// Reads fields from a buffer it does not own, never past its end: every read
// says whether the bytes were there, and a failed read consumes nothing.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

    std::size_t Offset() const { return m_Offset; }
    std::size_t Remaining() const { return m_Bytes.size() - m_Offset; }

    bool ReadI32(std::int32_t& value) {
        if (Remaining() < 4) {
            return false;
        }
        value = static_cast<std::int32_t>(GetU32(m_Bytes.data() + m_Offset));
        m_Offset += 4;
        return true;
    }

    bool ReadFloat(float& value) {
        if (Remaining() < 4) {
            return false;
        }
        value = GetFloat(m_Bytes.data() + m_Offset);
        m_Offset += 4;
        return true;
    }

    // The next `size` bytes, as a view into the buffer.
    bool ReadBytes(std::size_t size, std::span<const std::uint8_t>& bytes) {
        if (Remaining() < size) {
            return false;
        }
        bytes = m_Bytes.subspan(m_Offset, size);
        m_Offset += size;
        return true;
    }

private:
    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Offset = 0;
};

}  // namespace platform::os
