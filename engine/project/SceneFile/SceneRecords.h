#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Mesh/SceneRecord.h"
#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"
#include "engine/renderstate/RenderStateManager/EnvironmentRecord.h"
#include "engine/water/WaterRecord/WaterRecord.h"
#include "platform/math/Types.h"

namespace Tamber::Project {

// The records of a scene project file (".ttl"). Each keeps its fixed image as
// read, so that the bytes nothing interprets survive a rewrite; the named
// fields are parsed from the image and written back over it. Pointer and
// count slots of an image are never trusted: the lists hang off the records
// as members, and the writer stores their counts.
using tbImage = std::vector<std::uint8_t>;

// The fixed sizes of the records and blocks, in bytes.
namespace RecordSize {
inline constexpr std::size_t kScene = 27720;
inline constexpr std::size_t kRadar = 996;
inline constexpr std::size_t kRadarItemA = 200;
inline constexpr std::size_t kRadarItemB = 200;
inline constexpr std::size_t kRadarItemC = 192;
inline constexpr std::size_t kTypedBlock = 192;
inline constexpr std::size_t kTypedItem = 188;
inline constexpr std::size_t kItemBlock = 1180;
inline constexpr std::size_t kItemBlockFirstItem = 204;
inline constexpr std::size_t kItemBlockSecondItem = 208;
inline constexpr std::size_t kObject = 488;
inline constexpr std::size_t kBlock204 = 204;
inline constexpr std::size_t kBlock1808 = 1808;
inline constexpr std::size_t kTexture = 208;
inline constexpr std::size_t kModel = 912;
inline constexpr std::size_t kMaterialLayer = 136;
inline constexpr std::size_t kMesh = 792;
inline constexpr std::size_t kFragment = 212;
inline constexpr std::size_t kLight = 260;
inline constexpr std::size_t kSoundAttachment = 228;
inline constexpr std::size_t kPlacement = 324;
inline constexpr std::size_t kSound = 288;
inline constexpr std::size_t kEnvironment = 644;
inline constexpr std::size_t kBlock584 = 584;
inline constexpr std::size_t kWater = 3372;
inline constexpr std::size_t kTerrain = 2080;
inline constexpr std::size_t kBlock284 = 284;
inline constexpr std::size_t kProjectBlock = 144;
inline constexpr std::size_t kTailBlock = 356;
}  // namespace RecordSize

// How many of each list a file may hold.
namespace Capacity {
inline constexpr int kScenes = 20;
inline constexpr int kRadarItems = 50;
inline constexpr int kTypedBlocks = 100;
inline constexpr int kTypedItems = 50;
inline constexpr int kItemBlocks = 50;
inline constexpr int kItemBlockItems = 100;
inline constexpr int kObjects = 100;
inline constexpr int kBlocks204 = 300;
inline constexpr int kBlocks1808 = 100;
inline constexpr int kTextures = 500;
inline constexpr int kModels = 300;
inline constexpr int kValues = 20;
inline constexpr int kMaterialLayers = 10;
inline constexpr int kMeshes = 50;
inline constexpr int kFragments = 50;
inline constexpr int kLights = 10;
inline constexpr int kSoundAttachments = 50;
inline constexpr int kChildModels = 20;
inline constexpr int kPlacements = 5000;
inline constexpr int kTrees = 100;
inline constexpr int kSounds = 100;
inline constexpr int kBlocks284 = 100;
inline constexpr int kTailBlocks = 100;
}  // namespace Capacity

// The names of the terrain's three maps and twelve textures.
struct tbTerrainRecord {
    tbImage image = tbImage(RecordSize::kTerrain);
    // The height map, the colour map and the mask map.
    std::array<std::wstring, 3> maps;
    // The textures 1 to 12.
    std::array<std::wstring, 12> textures;
};

// Light and fog of a scene, which the render-state manager loads every frame.
struct tbEnvironmentRecord {
    tbEnvironmentRecord();

    tbImage image = tbImage(RecordSize::kEnvironment);
    RenderState::tbEnvironmentRecord values;
};

// A scene's water, whose values the water keeps and reads every frame.
struct tbWaterRecord {
    tbWaterRecord();

    tbImage image = tbImage(RecordSize::kWater);
    Water::tbWaterRecord values;
};

struct tbTextureRecord {
    tbImage image = tbImage(RecordSize::kTexture);
    std::wstring fileName;
    // 1: the "Anim Snap" billboard shaders, the texture listed twice.
    std::int32_t animated = 0;
};

// One placed instance of a scene model.
struct tbPlacementRecord {
    tbImage image = tbImage(RecordSize::kPlacement);
    platform::math::Vec3 position;
    platform::math::Vec3 scale;
    // Yaw, pitch, roll, radians.
    platform::math::Vec3 rotation;
    // 1: shown on the radar; 2: may carry a hover-tank controller.
    std::int32_t tag = 0;
    std::wstring name;
    // Into the scene's models.
    std::int32_t modelIndex = 0;
    std::vector<std::uint32_t> values;
};

// The radar's two textures and three item lists, whose counts stand in the
// radar's own image.
struct tbRadarRecord {
    tbImage image = tbImage(RecordSize::kRadar);
    // Into the scene's textures; -1 on either: no radar.
    std::int32_t radarTexture = -1;
    std::int32_t blipTexture = -1;
    std::vector<tbImage> itemsA;
    std::vector<tbImage> itemsB;
    std::vector<tbImage> itemsC;
};

// A block whose type word chooses the extra block that follows it; type 100
// adds a list of items to its extra block.
struct tbTypedBlock {
    tbImage image = tbImage(RecordSize::kTypedBlock);
    std::int32_t type = 0;
    // Empty for a type without one.
    tbImage extra;
    std::vector<tbImage> items;
};

// A block followed by two lists of items.
struct tbItemBlock {
    tbImage image = tbImage(RecordSize::kItemBlock);
    std::vector<tbImage> firstItems;
    std::vector<tbImage> secondItems;
};

// A mesh record of a model with its dependent lists, kept as stored.
struct tbMeshImages {
    tbImage image = tbImage(RecordSize::kMesh);
    std::vector<tbImage> fragments;
    std::vector<std::uint32_t> values;
    std::vector<tbImage> lights;
    std::vector<tbImage> soundAttachments;
};

// A model record with its dependent lists, kept as stored.
struct tbModelImages {
    tbImage image = tbImage(RecordSize::kModel);
    std::vector<std::uint32_t> values;
    std::vector<tbImage> layers;
    std::vector<tbMeshImages> meshes;
};

// One scene of the file: every record in file order as stored, and the
// objects, models and sounds parsed into `record`, whose environment is
// this scene's. The writer stores the images.
struct tbScene {
    tbScene() { record.environment = &environment.values; }
    tbScene(const tbScene&) = delete;
    tbScene& operator=(const tbScene&) = delete;

    tbSceneRecord record;
    tbImage image = tbImage(RecordSize::kScene);
    tbRadarRecord radar;
    std::vector<tbTypedBlock> typedBlocks;
    std::vector<tbItemBlock> itemBlocks;
    std::vector<tbImage> objects;
    std::vector<tbImage> blocks204;
    std::vector<tbImage> blocks1808;
    std::vector<tbTextureRecord> textures;
    std::vector<tbModelImages> models;
    std::vector<tbPlacementRecord> placements;
    std::vector<std::unique_ptr<ProceduralGardens::tbTreeRecord>> trees;
    std::vector<tbImage> sounds;
    tbEnvironmentRecord environment;
    tbImage block584 = tbImage(RecordSize::kBlock584);
    tbWaterRecord water;
    tbTerrainRecord terrain;
    std::vector<tbImage> blocks284;
};

// A whole file: the scenes, then the blocks the engine keeps for the file.
struct tbSceneFile {
    std::int32_t header = 0;
    std::vector<std::unique_ptr<tbScene>> scenes;
    tbImage projectBlock = tbImage(RecordSize::kProjectBlock);
    // One per scene.
    std::vector<tbImage> sceneBlocks;
    std::vector<tbImage> tailBlocks;
};

}  // namespace Tamber::Project
