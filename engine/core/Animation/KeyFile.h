#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Animation/AnimationKey.h"

namespace Tamber {

// The key file: a little-endian 32-bit signed count, then that many records
// of six 32-bit floats (position x, y, z, yaw, pitch, roll in radians). Each
// record becomes a key with scale (1, 1, 1) and the further values 1.0.

// The keys of the file image `bytes`, appended to `keys`: a negative count
// counts as 0, and a file shorter than its count says gives the records it
// holds in full. Returns the number of keys appended; `complete` (when given)
// is set to whether the file held all the records its count announced (a file
// too short for the count is incomplete).
int DecodeKeyFile(std::span<const std::uint8_t> bytes, std::vector<tbAnimationKey>& keys,
                  bool* complete = nullptr);

// Reads the key file `path` (a data name) through the file manager and
// appends its keys to `keys`. A file that cannot be opened gives none; a
// short one gives its complete records. Either is logged once per name.
// Returns the number of keys appended.
int ReadKeyFile(std::wstring_view path, std::vector<tbAnimationKey>& keys);

}  // namespace Tamber
