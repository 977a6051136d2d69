/*
 * Turns clip bytes into a tbBonesClipData and back. Reads go through one tbBonesFieldReader whose
 * first error sticks, so the helpers chain reads and test the outcome once per block. The clip is
 * assembled in a local and moved to the caller after the end check passes. The writer emits the
 * same fields in the same order, so a change to the layout has to be made on both sides.
 */
#include "engine/mesh/BonesAnimation/BonesClip.h"

#include <fmt/format.h>

#include "engine/mesh/BonesMeshData/BonesFields.h"

namespace Tamber::Mesh {
namespace {

// Four bytes of time plus three floats make 16; the fourth float of a rotation makes 20. These
// must equal what the key loops consume, because the count check relies on them.
constexpr std::size_t kVectorKeySize = 16;
constexpr std::size_t kRotationKeySize = 20;

// A key count: below 1 means no keys, and nothing follows it in the file.
bool ReadKeyCount(tbBonesFieldReader& reader, std::size_t& count, std::size_t keySize, const char* kind) {
    // Taken before the read, so a refused count is reported at its own position and not at the
    // byte after it.
    const std::size_t at = reader.Offset();
    std::int32_t value = 0;
    if (!reader.ReadI32(value, fmt::format("{} key count", kind))) {
        return false;
    }
    count = value < 1 ? 0 : static_cast<std::size_t>(value);
    // Dividing avoids an overflowing product. With 40 bytes left and 16-byte keys, 40 / 16 gives
    // 2, so a count of 3 is refused before resize allocates anything.
    if (count > reader.Remaining() / keySize) {
        return reader.Fail(at, fmt::format("{} {} keys need {} bytes, {} are left", count, kind,
                                           count * keySize, reader.Remaining()));
    }
    return true;
}

bool ReadTime(tbBonesFieldReader& reader, std::uint32_t& time) {
    std::int32_t value = 0;
    const bool ok = reader.ReadI32(value, "key time");
    // A failed read leaves value at 0. The bits are kept as they are, so a stored -1 becomes
    // 4294967295.
    time = static_cast<std::uint32_t>(value);
    return ok;
}

bool ReadVectorKeys(tbBonesFieldReader& reader, std::vector<tbBonesVectorKey>& keys, const char* kind) {
    std::size_t count = 0;
    if (!ReadKeyCount(reader, count, kVectorKeySize, kind)) {
        return false;
    }
    keys.resize(count);
    for (tbBonesVectorKey& key : keys) {
        ReadTime(reader, key.time);
        reader.ReadFloat(key.value.x, "key value");
        reader.ReadFloat(key.value.y, "key value");
        reader.ReadFloat(key.value.z, "key value");
    }
    return reader.Ok();
}

bool ReadRotationKeys(tbBonesFieldReader& reader, std::vector<tbBonesRotationKey>& keys) {
    std::size_t count = 0;
    if (!ReadKeyCount(reader, count, kRotationKeySize, "rotation")) {
        return false;
    }
    keys.resize(count);
    for (tbBonesRotationKey& key : keys) {
        ReadTime(reader, key.time);
        reader.ReadFloat(key.value.x, "key value");
        reader.ReadFloat(key.value.y, "key value");
        reader.ReadFloat(key.value.z, "key value");
        reader.ReadFloat(key.value.w, "key value");
    }
    return reader.Ok();
}

void PutVectorKeys(tbBonesFieldWriter& writer, const std::vector<tbBonesVectorKey>& keys) {
    writer.PutI32(static_cast<std::int32_t>(keys.size()));
    for (const tbBonesVectorKey& key : keys) {
        writer.PutI32(static_cast<std::int32_t>(key.time));
        writer.PutFloat(key.value.x);
        writer.PutFloat(key.value.y);
        writer.PutFloat(key.value.z);
    }
}

}  // namespace

bool ReadClipFile(std::span<const std::uint8_t> bytes, tbBonesClipData& out, std::string& error) {
    tbBonesFieldReader reader(bytes);
    tbBonesClipData clip;
    reader.ReadI32(clip.headerValue, "header value");
    reader.ReadFloat(clip.length, "length");
    std::int32_t more = 1;
    // Starting at 1 makes the first record mandatory. After that each record sets the value
    // itself, and anything other than 1 ends the chain.
    while (reader.Ok() && more == 1) {
        tbBonesChannel channel;
        reader.ReadName(channel.boneName, "bone name");
        reader.ReadI32(more, "\"more\" field");
        // The calls follow the file's order of kinds and stop at the first failure, so an
        // incomplete channel is not added.
        if (ReadVectorKeys(reader, channel.scaleKeys, "scale") &&
            ReadRotationKeys(reader, channel.rotationKeys) &&
            ReadVectorKeys(reader, channel.positionKeys, "position")) {
            clip.channels.push_back(std::move(channel));
        }
    }
    // Also false after any earlier failed read, which covers the unchecked header, name and "more"
    // reads above.
    if (!reader.ExpectEnd("last bone record")) {
        error = reader.Error();
        return false;
    }
    out = std::move(clip);
    return true;
}

std::vector<std::uint8_t> WriteClipFile(const tbBonesClipData& clip) {
    tbBonesFieldWriter writer;
    writer.PutI32(clip.headerValue);
    writer.PutFloat(clip.length);
    for (std::size_t i = 0; i < clip.channels.size(); ++i) {
        const tbBonesChannel& channel = clip.channels[i];
        writer.PutName(channel.boneName);
        // Three channels write 1, 1, 0. With no channels just the 8 header bytes are written,
        // which ReadClipFile refuses for want of a first record.
        writer.PutI32(i + 1 < clip.channels.size() ? 1 : 0);
        PutVectorKeys(writer, channel.scaleKeys);
        writer.PutI32(static_cast<std::int32_t>(channel.rotationKeys.size()));
        for (const tbBonesRotationKey& key : channel.rotationKeys) {
            writer.PutI32(static_cast<std::int32_t>(key.time));
            writer.PutFloat(key.value.x);
            writer.PutFloat(key.value.y);
            writer.PutFloat(key.value.z);
            writer.PutFloat(key.value.w);
        }
        PutVectorKeys(writer, channel.positionKeys);
    }
    return writer.Take();
}

}  // namespace Tamber::Mesh
