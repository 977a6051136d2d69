#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/project/SceneFile/SceneRecords.h"

namespace Tamber::Project {

// The fields of one record's image, one reader and one writer per record.
// A reader parses the named fields out of `record.image` (which holds the
// record's bytes) and returns false with `what` saying which field is bad; a
// writer copies `record.image` into `out` and writes the named fields over
// it, false with `what` when a field does not fit.

// Field sizes of the wide names, in bytes.
inline constexpr std::size_t kNameField = 100;
inline constexpr std::size_t kModelNameField = 200;

// The UTF-16LE name in `fieldBytes` bytes at `offset`; false when no
// terminator lies within the field.
bool GetWideName(const tbImage& image, std::size_t offset, std::size_t fieldBytes, std::wstring& name);
// Writes `name` there, zero-padded; false (nothing written) when it leaves
// no room for the terminator.
bool PutWideName(tbImage& image, std::size_t offset, std::size_t fieldBytes, std::wstring_view name);

std::int32_t GetI32(const tbImage& image, std::size_t offset);
void PutI32(tbImage& image, std::size_t offset, std::int32_t value);

bool ReadTerrainRecord(tbTerrainRecord& record, std::string& what);
bool WriteTerrainRecord(const tbTerrainRecord& record, tbImage& out, std::string& what);

void ReadEnvironmentRecord(tbEnvironmentRecord& record);
void WriteEnvironmentRecord(const tbEnvironmentRecord& record, tbImage& out);

bool ReadWaterRecord(tbWaterRecord& record, std::string& what);
void WriteWaterRecord(const tbWaterRecord& record, tbImage& out);

bool ReadTextureRecord(tbTextureRecord& record, std::string& what);
bool WriteTextureRecord(const tbTextureRecord& record, tbImage& out, std::string& what);

bool ReadPlacementRecord(tbPlacementRecord& record, std::string& what);
bool WritePlacementRecord(const tbPlacementRecord& record, tbImage& out, std::string& what);

// The radar's textures; its three item counts (at 220, 600 and 828) are read
// by the file's reader, which needs them before the lists.
void ReadRadarRecord(tbRadarRecord& record);
void WriteRadarRecord(const tbRadarRecord& record, tbImage& out);
inline constexpr std::size_t kRadarCountA = 220;
inline constexpr std::size_t kRadarCountB = 600;
inline constexpr std::size_t kRadarCountC = 828;

// The type word, and the size of the extra block that type brings (0: none).
void ReadTypedBlock(tbTypedBlock& block);
void WriteTypedBlock(const tbTypedBlock& block, tbImage& out);
std::size_t TypedExtraSize(std::int32_t type);
// The type whose extra block carries items.
inline constexpr std::int32_t kTypedBlockWithItems = 100;

// Fields of a model's image that the file's checks read.
inline constexpr std::size_t kModelKind = 204;
inline constexpr std::size_t kModelTreeIndex = 416;
inline constexpr std::size_t kModelChildIndices = 624;
inline constexpr std::size_t kModelChildCount = 704;
inline constexpr std::int32_t kModelKindTree = 4;
// The count slots of a model's and a mesh's image, which the writer fills
// with the lists' sizes (the reader takes the counts from the stream).
inline constexpr std::size_t kModelMeshCount = 408;
inline constexpr std::size_t kModelLayerCount = 496;
inline constexpr std::size_t kModelValueCount = 608;
inline constexpr std::size_t kMeshFragmentCount = 316;
inline constexpr std::size_t kMeshValueCount = 404;
inline constexpr std::size_t kMeshLightCount = 460;
inline constexpr std::size_t kMeshSoundCount = 704;
// A material layer's texture indices, -1 ending the list.
inline constexpr std::size_t kLayerTextures = 16;
inline constexpr int kLayerTextureCount = 4;

}  // namespace Tamber::Project
