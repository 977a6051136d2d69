/*
 * Implements bounds-checked field reads over borrowed bytes and the matching appends to a growing
 * buffer. A read asks Take for room, decodes at m_Offset and advances once the value is accepted,
 * so a refused field leaves the offset at its start. A non-empty m_Error is the whole failure
 * state, and later reads see it through Take.
 */
#include "engine/mesh/BonesMeshData/BonesFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/mesh/BonesMeshData/BonesSkeleton.h"
#include "platform/os/LittleEndian.h"

namespace Tamber::Mesh {

// The text starts with "offset", so m_Error becomes non-empty even for an empty description, which
// is what Ok() tests.
bool tbBonesFieldReader::Fail(std::size_t offset, std::string_view what) {
    if (m_Error.empty()) {
        m_Error = fmt::format("offset {}: {}", offset, what);
    }
    return false;
}

// Checks for room but does not advance; the calling read moves m_Offset. As that happens after
// this check, Remaining() cannot wrap below zero.
bool tbBonesFieldReader::Take(std::size_t size, std::string_view field) {
    if (!Ok()) {
        return false;
    }
    if (Remaining() < size) {
        return Fail(m_Offset, fmt::format("the file ends inside the {}", field));
    }
    return true;
}

bool tbBonesFieldReader::ReadI32(std::int32_t& value, std::string_view field) {
    if (!Take(4, field)) {
        return false;
    }
    value = static_cast<std::int32_t>(platform::os::GetU32(m_Bytes.data() + m_Offset));
    m_Offset += 4;
    return true;
}

bool tbBonesFieldReader::ReadU16(std::uint16_t& value, std::string_view field) {
    if (!Take(2, field)) {
        return false;
    }
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    value = static_cast<std::uint16_t>(m_Bytes[m_Offset] | (m_Bytes[m_Offset + 1] << 8));
    m_Offset += 2;
    return true;
}

bool tbBonesFieldReader::ReadFloat(float& value, std::string_view field) {
    if (!Take(4, field)) {
        return false;
    }
    // Decoded into a local so that a NaN or infinity does not reach the caller's variable.
    const float read = platform::os::GetFloat(m_Bytes.data() + m_Offset);
    if (!std::isfinite(read)) {
        return Fail(m_Offset, fmt::format("the {} is not a finite number", field));
    }
    value = read;
    m_Offset += 4;
    return true;
}

// Elements are written in place, row by row, so a failure at the third leaves the first two
// already overwritten.
bool tbBonesFieldReader::ReadMatrix(platform::math::Matrix& value, std::string_view field) {
    for (auto& row : value.m) {
        for (float& element : row) {
            if (!ReadFloat(element, field)) {
                return false;
            }
        }
    }
    return true;
}

bool tbBonesFieldReader::ReadName(std::string& name, std::string_view field) {
    if (!Take(kBonesNameSize, field)) {
        return false;
    }
    const auto* start = reinterpret_cast<const char*>(m_Bytes.data() + m_Offset);
    // The search stays inside the field that Take has checked. Bytes after the first zero are
    // ignored, yet the offset moves by the full field: "Hip" yields 3 characters and advances 256
    // bytes.
    const void* end = std::memchr(start, 0, kBonesNameSize);
    if (end == nullptr) {
        return Fail(m_Offset, fmt::format("the {} does not end within its 256 bytes", field));
    }
    name.assign(start, static_cast<const char*>(end));
    m_Offset += kBonesNameSize;
    return true;
}

bool tbBonesFieldReader::ReadCount(std::size_t& count, std::size_t itemSize, std::string_view field) {
    const std::size_t at = m_Offset;
    std::int32_t value = 0;
    if (!ReadI32(value, field)) {
        return false;
    }
    if (value < 0) {
        return Fail(at, fmt::format("negative {} {}", field, value));
    }
    const auto wanted = static_cast<std::size_t>(value);
    // Remaining() no longer includes the count itself. Dividing avoids overflow, and an itemSize
    // of 0 skips both the check and a division by zero.
    if (itemSize != 0 && wanted > Remaining() / itemSize) {
        return Fail(at, fmt::format("{} {} need {} bytes, {} are left", field, wanted, wanted * itemSize,
                                    Remaining()));
    }
    count = wanted;
    return true;
}

bool tbBonesFieldReader::ExpectEnd(std::string_view after) {
    if (!Ok()) {
        return false;
    }
    if (Remaining() != 0) {
        return Fail(m_Offset, fmt::format("{} bytes follow the {}", Remaining(), after));
    }
    return true;
}

// The new bytes are zero, which PutName relies on for its padding. The pointer is good until the
// next Grow, since resize may move the buffer.
std::uint8_t* tbBonesFieldWriter::Grow(std::size_t size) {
    const std::size_t at = m_Bytes.size();
    m_Bytes.resize(at + size);
    return m_Bytes.data() + at;
}

void tbBonesFieldWriter::PutI32(std::int32_t value) {
    platform::os::PutU32(Grow(4), static_cast<std::uint32_t>(value));
}

void tbBonesFieldWriter::PutU16(std::uint16_t value) {
    std::uint8_t* out = Grow(2);
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

void tbBonesFieldWriter::PutFloat(float value) {
    platform::os::PutFloat(Grow(4), value);
}

void tbBonesFieldWriter::PutMatrix(const platform::math::Matrix& value) {
    for (const auto& row : value.m) {
        for (float element : row) {
            PutFloat(element);
        }
    }
}

void tbBonesFieldWriter::PutName(std::string_view name) {
    std::uint8_t* out = Grow(kBonesNameSize);
    // Copying at most 255 bytes keeps the last one zero, so ReadName finds a terminator even for a
    // longer name.
    std::memcpy(out, name.data(), std::min(name.size(), kBonesNameSize - 1));
}

}  // namespace Tamber::Mesh
