#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber::Mesh {

// Reads the little-endian fields of the skinned mesh's binary files (clip and
// part files) from bytes it does not own, never past their end. The first
// failed read records what was wrong at which offset; every later read fails
// too, so a caller may chain reads and check once.
class tbBonesFieldReader {
public:
    explicit tbBonesFieldReader(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

    std::size_t Offset() const { return m_Offset; }
    std::size_t Remaining() const { return m_Bytes.size() - m_Offset; }
    bool Ok() const { return m_Error.empty(); }
    // "offset <n>: <what>".
    const std::string& Error() const { return m_Error; }
    // Records a failure at `offset` (the first one stays) and returns false.
    bool Fail(std::size_t offset, std::string_view what);

    // `field` names the value in the message when the bytes run out.
    bool ReadI32(std::int32_t& value, std::string_view field);
    bool ReadU16(std::uint16_t& value, std::string_view field);
    // Also refuses a number that is not finite.
    bool ReadFloat(float& value, std::string_view field);
    bool ReadMatrix(platform::math::Matrix& value, std::string_view field);
    // A 256-byte field holding zero-terminated 8-bit text.
    bool ReadName(std::string& name, std::string_view field);
    // A count that must not be negative and must leave room for that many
    // items of `itemSize` bytes.
    bool ReadCount(std::size_t& count, std::size_t itemSize, std::string_view field);
    // True when the bytes are used up; otherwise fails naming what is left.
    bool ExpectEnd(std::string_view after);

private:
    bool Take(std::size_t size, std::string_view field);

    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Offset = 0;
    std::string m_Error;
};

// The writer's half: appends the same fields.
class tbBonesFieldWriter {
public:
    void PutI32(std::int32_t value);
    void PutU16(std::uint16_t value);
    void PutFloat(float value);
    void PutMatrix(const platform::math::Matrix& value);
    // Cut to 255 bytes, zero-filled to 256.
    void PutName(std::string_view name);
    std::vector<std::uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::uint8_t* Grow(std::size_t size);

    std::vector<std::uint8_t> m_Bytes;
};

}  // namespace Tamber::Mesh
