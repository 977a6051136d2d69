#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber::Mesh {

struct tbBonesFrame;

// A scale or position key: time in ticks, then x, y, z.
struct tbBonesVectorKey {
    std::uint32_t time = 0;
    platform::math::Vec3 value;
};

// A rotation key: time in ticks, then the quaternion x, y, z, w as stored.
struct tbBonesRotationKey {
    std::uint32_t time = 0;
    platform::math::Quat value;
};

// One animated bone of a clip. A kind without keys has an empty list. Within
// a kind the keys are expected in ascending time; the last key's time is the
// kind's loop period.
struct tbBonesChannel {
    // Matched byte for byte against the skeleton's frame names.
    std::string boneName;
    std::vector<tbBonesVectorKey> scaleKeys;
    std::vector<tbBonesRotationKey> rotationKeys;
    std::vector<tbBonesVectorKey> positionKeys;
    // The frame the channel drives; set by the rig just before it samples.
    tbBonesFrame* bone = nullptr;

    bool HasKeys() const { return !scaleKeys.empty() || !rotationKeys.empty() || !positionKeys.empty(); }
};

// The contents of a clip file.
struct tbBonesClipData {
    // Stored, not interpreted.
    std::int32_t headerValue = 0;
    float length = 0.0f;
    // File order; a clip has at least one.
    std::vector<tbBonesChannel> channels;
};

// The clip file, little-endian: int32 header value, float length, then
// channel records while the previous record's "more" field is 1 (the first is
// always there): the bone name (256 bytes, zero-terminated within them),
// int32 more, then for scale, rotation and position in turn an int32 count
// and that many keys (uint32 time and three floats; four for rotations); a
// count below 1 has no keys after it.
//
// The file is untrusted: every count is checked against the bytes left,
// every name must end within its field, every number must be finite, and the
// file must end right after its last record. On failure returns false,
// leaves `out` untouched and sets `error` to what is wrong and at which
// offset.
bool ReadClipFile(std::span<const std::uint8_t> bytes, tbBonesClipData& out, std::string& error);

// The bytes of a clip file holding `clip` (the "more" fields chain every
// channel); the inverse of ReadClipFile for the tool and the tests. Names are
// cut to 255 bytes.
std::vector<std::uint8_t> WriteClipFile(const tbBonesClipData& clip);

}  // namespace Tamber::Mesh
