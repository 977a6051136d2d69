/*
 * Translates between the fixed byte image of a scene-file record and its named fields. Readers
 * pull names, numbers and vectors out at fixed offsets. Writers begin from the stored image and
 * lay the fields over it, so the bytes no field covers come through a read and rewrite unchanged.
 * The small helpers do the byte work and turn a name failure into a message. Offsets are not
 * checked against the image's length here, so an image must already have its record's full size
 * when it arrives.
 */
#include "engine/project/SceneFile/SceneRecordImages.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/os/LittleEndian.h"

namespace Tamber::Project {
namespace {

namespace os = platform::os;

float GetF32(const tbImage& image, std::size_t offset) {
    return os::GetFloat(image.data() + offset);
}

void PutF32(tbImage& image, std::size_t offset, float value) {
    os::PutFloat(image.data() + offset, value);
}

platform::math::Vec3 GetVec3(const tbImage& image, std::size_t offset) {
    return {GetF32(image, offset), GetF32(image, offset + 4), GetF32(image, offset + 8)};
}

void PutVec3(tbImage& image, std::size_t offset, const platform::math::Vec3& value) {
    PutF32(image, offset, value.x);
    PutF32(image, offset + 4, value.y);
    PutF32(image, offset + 8, value.z);
}

// Taking the array by reference keeps its length in the type, so a bare pointer or an array of
// another length does not compile.
void GetFloats(const tbImage& image, std::size_t offset, float (&values)[3]) {
    for (std::size_t i = 0; i < 3; ++i) {
        values[i] = GetF32(image, offset + 4 * i);
    }
}

void PutFloats(tbImage& image, std::size_t offset, const float (&values)[3]) {
    for (std::size_t i = 0; i < 3; ++i) {
        PutF32(image, offset + 4 * i, values[i]);
    }
}

// Adds the message that GetWideName does not give. On failure `name` keeps its old value and
// `what` tells the field and its offset; on success `what` is left alone.
bool GetName(const tbImage& image, std::size_t offset, std::size_t field, std::wstring& name,
             std::string_view label, std::string& what) {
    if (GetWideName(image, offset, field, name)) {
        return true;
    }
    what =
        fmt::format("the {} at record offset {} has no terminator within its {} bytes", label, offset, field);
    return false;
}

bool PutName(tbImage& image, std::size_t offset, std::size_t field, std::wstring_view name,
             std::string_view label, std::string& what) {
    if (PutWideName(image, offset, field, name)) {
        return true;
    }
    what = fmt::format("the {} is {} characters long, more than its {}-byte field holds", label, name.size(),
                       field);
    return false;
}

// The maps are not evenly spaced: the 100 bytes from 100 to 199 belong to no named field and
// survive only through the image copy. The twelve texture names follow from 400 in steps of 100,
// so the last one starts at 1500 and ends before 1600.
constexpr std::size_t kTerrainMapOffsets[3] = {0, 200, 300};
constexpr std::size_t kTerrainTextures = 400;

// These fields lie back to back from 216 to 295: a three-float group takes 12 bytes, so 216 + 12 =
// 228, and the two fog distances share the 8 bytes at 256.
constexpr std::size_t kEnvironmentLight = 216;
constexpr std::size_t kEnvironmentLightColour = 228;
constexpr std::size_t kEnvironmentAmbient = 240;
constexpr std::size_t kEnvironmentUnusedA = 252;
constexpr std::size_t kEnvironmentFog = 256;
constexpr std::size_t kEnvironmentFogColour = 264;
constexpr std::size_t kEnvironmentUnusedB = 276;
constexpr std::size_t kEnvironmentExtra = 284;

constexpr std::size_t kTextureAnimated = 108;

// The three vectors fill 4 to 39. The bytes before them and those from 44 to 51 have no named
// field here.
constexpr std::size_t kPlacementPosition = 4;
constexpr std::size_t kPlacementScale = 16;
constexpr std::size_t kPlacementRotation = 28;
constexpr std::size_t kPlacementTag = 40;
constexpr std::size_t kPlacementName = 52;
constexpr std::size_t kPlacementModel = 152;

constexpr std::size_t kRadarTexture = 0;
constexpr std::size_t kRadarBlipTexture = 16;

constexpr std::size_t kTypedBlockType = 104;

}  // namespace

// Collects into a local string and moves it out only at a terminator, so a failed read leaves
// `name` as it was. A 100-byte field gives 50 units, hence at most 49 characters. Bytes after the
// terminator are ignored, and each 16-bit unit becomes one wchar_t without joining surrogate
// pairs.
bool GetWideName(const tbImage& image, std::size_t offset, std::size_t fieldBytes, std::wstring& name) {
    std::wstring read;
    for (std::size_t at = offset; at + 2 <= offset + fieldBytes; at += 2) {
        const std::uint16_t unit = os::GetU16(image.data() + at);
        if (unit == 0) {
            name = std::move(read);
            return true;
        }
        read.push_back(static_cast<wchar_t>(unit));
    }
    return false;
}

bool PutWideName(tbImage& image, std::size_t offset, std::size_t fieldBytes, std::wstring_view name) {
    // The added 1 is the terminator: 49 characters need 2 x 50 = 100 bytes and fit a 100-byte
    // field, while 50 need 102 and are refused before anything is changed.
    if (2 * (name.size() + 1) > fieldBytes) {
        return false;
    }
    // Clearing the whole field supplies the terminator and removes the tail of a longer earlier
    // name. Leftover bytes behind the old terminator are therefore not preserved, unlike those
    // outside the field.
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(offset), fieldBytes, std::uint8_t{0});
    for (std::size_t i = 0; i < name.size(); ++i) {
        os::PutU16(image.data() + offset + 2 * i, static_cast<std::uint16_t>(name[i]));
    }
    return true;
}

std::int32_t GetI32(const tbImage& image, std::size_t offset) {
    // Goes through the unsigned word and keeps its bits, so FF FF FF FF reads as -1, the value
    // that stands for no texture in the radar record.
    return static_cast<std::int32_t>(os::GetU32(image.data() + offset));
}

void PutI32(tbImage& image, std::size_t offset, std::int32_t value) {
    os::PutU32(image.data() + offset, static_cast<std::uint32_t>(value));
}

// Stops at the first bad name. The names before it have already been replaced by then, so a record
// that failed is partly updated.
bool ReadTerrainRecord(tbTerrainRecord& record, std::string& what) {
    for (std::size_t i = 0; i < record.maps.size(); ++i) {
        if (!GetName(record.image, kTerrainMapOffsets[i], kNameField, record.maps[i], "terrain map name",
                     what)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < record.textures.size(); ++i) {
        if (!GetName(record.image, kTerrainTextures + kNameField * i, kNameField, record.textures[i],
                     "terrain texture name", what)) {
            return false;
        }
    }
    return true;
}

bool WriteTerrainRecord(const tbTerrainRecord& record, tbImage& out, std::string& what) {
    // The copy must come first, since it replaces the whole of `out`. When a name then fails to
    // fit, `out` is left holding the image with just the earlier names written.
    out = record.image;
    for (std::size_t i = 0; i < record.maps.size(); ++i) {
        if (!PutName(out, kTerrainMapOffsets[i], kNameField, record.maps[i], "terrain map name", what)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < record.textures.size(); ++i) {
        if (!PutName(out, kTerrainTextures + kNameField * i, kNameField, record.textures[i],
                     "terrain texture name", what)) {
            return false;
        }
    }
    return true;
}

// The image starts as 644 zero bytes from its member initializer. The colours are set to 1, 1, 1
// and then written into it, so a new record's image and values agree before anything is read.
tbEnvironmentRecord::tbEnvironmentRecord() {
    RenderState::tbEnvironmentRecord& v = values;
    for (float* colour : {v.lightColor, v.ambientColor, v.fogColor, v.extraColor}) {
        std::fill_n(colour, 3, 1.0f);
    }
    WriteEnvironmentRecord(*this, image);
}

// Cannot fail: any four bytes are taken as a float, with no range check on the result.
void ReadEnvironmentRecord(tbEnvironmentRecord& record) {
    const tbImage& image = record.image;
    RenderState::tbEnvironmentRecord& v = record.values;
    GetFloats(image, kEnvironmentLight, v.lightDirection);
    GetFloats(image, kEnvironmentLightColour, v.lightColor);
    GetFloats(image, kEnvironmentAmbient, v.ambientColor);
    v.unusedA = GetF32(image, kEnvironmentUnusedA);
    v.fogStart = GetF32(image, kEnvironmentFog);
    v.fogEnd = GetF32(image, kEnvironmentFog + 4);
    GetFloats(image, kEnvironmentFogColour, v.fogColor);
    v.unusedB[0] = GetF32(image, kEnvironmentUnusedB);
    v.unusedB[1] = GetF32(image, kEnvironmentUnusedB + 4);
    GetFloats(image, kEnvironmentExtra, v.extraColor);
}

void WriteEnvironmentRecord(const tbEnvironmentRecord& record, tbImage& out) {
    // The constructor passes the record's own image as `out`; the bytes are then already in place
    // and need no copy.
    if (&out != &record.image) {
        out = record.image;
    }
    const RenderState::tbEnvironmentRecord& v = record.values;
    PutFloats(out, kEnvironmentLight, v.lightDirection);
    PutFloats(out, kEnvironmentLightColour, v.lightColor);
    PutFloats(out, kEnvironmentAmbient, v.ambientColor);
    PutF32(out, kEnvironmentUnusedA, v.unusedA);
    PutF32(out, kEnvironmentFog, v.fogStart);
    PutF32(out, kEnvironmentFog + 4, v.fogEnd);
    PutFloats(out, kEnvironmentFogColour, v.fogColor);
    PutF32(out, kEnvironmentUnusedB, v.unusedB[0]);
    PutF32(out, kEnvironmentUnusedB + 4, v.unusedB[1]);
    PutFloats(out, kEnvironmentExtra, v.extraColor);
}

tbWaterRecord::tbWaterRecord() {
    WriteWaterRecord(*this, image);
}

// The layout of the water block is kept by the Water module; this supplies the stored bytes and
// passes its verdict and message on.
bool ReadWaterRecord(tbWaterRecord& record, std::string& what) {
    return Water::ReadWaterRecord(record.image, "the image", record.values, what);
}

void WriteWaterRecord(const tbWaterRecord& record, tbImage& out) {
    if (&out != &record.image) {
        out = record.image;
    }
    Water::WriteWaterRecord(record.values, out);
}

bool ReadTextureRecord(tbTextureRecord& record, std::string& what) {
    // Read before the name, so `animated` is already updated even when the name turns out bad and
    // `fileName` keeps its old value.
    record.animated = GetI32(record.image, kTextureAnimated);
    return GetName(record.image, 0, kNameField, record.fileName, "texture file name", what);
}

bool WriteTextureRecord(const tbTextureRecord& record, tbImage& out, std::string& what) {
    out = record.image;
    PutI32(out, kTextureAnimated, record.animated);
    return PutName(out, 0, kNameField, record.fileName, "texture file name", what);
}

// The numbers are taken as they stand; `modelIndex` is not compared with the scene's models here.
// The name goes last because it alone can be refused, and its result is the result of the whole
// read.
bool ReadPlacementRecord(tbPlacementRecord& record, std::string& what) {
    const tbImage& image = record.image;
    record.position = GetVec3(image, kPlacementPosition);
    record.scale = GetVec3(image, kPlacementScale);
    record.rotation = GetVec3(image, kPlacementRotation);
    record.tag = GetI32(image, kPlacementTag);
    record.modelIndex = GetI32(image, kPlacementModel);
    return GetName(image, kPlacementName, kNameField, record.name, "placement name", what);
}

bool WritePlacementRecord(const tbPlacementRecord& record, tbImage& out, std::string& what) {
    out = record.image;
    PutVec3(out, kPlacementPosition, record.position);
    PutVec3(out, kPlacementScale, record.scale);
    PutVec3(out, kPlacementRotation, record.rotation);
    PutI32(out, kPlacementTag, record.tag);
    PutI32(out, kPlacementModel, record.modelIndex);
    return PutName(out, kPlacementName, kNameField, record.name, "placement name", what);
}

void ReadRadarRecord(tbRadarRecord& record) {
    record.radarTexture = GetI32(record.image, kRadarTexture);
    record.blipTexture = GetI32(record.image, kRadarBlipTexture);
}

void WriteRadarRecord(const tbRadarRecord& record, tbImage& out) {
    out = record.image;
    PutI32(out, kRadarTexture, record.radarTexture);
    PutI32(out, kRadarBlipTexture, record.blipTexture);
    // The counts come from the lists, not from the copied image: with two entries in itemsA the
    // word at 220 becomes 2, whatever was stored there. ReadRadarRecord leaves these slots alone,
    // so reader and writer are not mirror images.
    PutI32(out, kRadarCountA, static_cast<std::int32_t>(record.itemsA.size()));
    PutI32(out, kRadarCountB, static_cast<std::int32_t>(record.itemsB.size()));
    PutI32(out, kRadarCountC, static_cast<std::int32_t>(record.itemsC.size()));
}

void ReadTypedBlock(tbTypedBlock& block) {
    block.type = GetI32(block.image, kTypedBlockType);
}

void WriteTypedBlock(const tbTypedBlock& block, tbImage& out) {
    out = block.image;
    PutI32(out, kTypedBlockType, block.type);
}

// Gives the size in bytes, without the items that type 100 adds after its 364. An unknown type
// such as 99 yields 0, the same answer as a type with no extra block, so a caller cannot tell the
// two apart by the size.
std::size_t TypedExtraSize(std::int32_t type) {
    switch (type) {
        case 100:
            return 364;
        case 101:
        case 103:
            return 140;
        case 102:
            return 100;
        case 104:
            return 292;
        case 105:
            return 88;
        default:
            return 0;
    }
}

}  // namespace Tamber::Project
