#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {

struct tbSceneRecord;

// A child effect of a model variant: a particle emitter made for each
// particle (or at a contact) from one of the scene's object records.
struct tbProjectAttachment {
    static constexpr int kMaxPerVariant = 50;
    // 2: never made; 1: made at a contact; any other value: made at set-up.
    static constexpr int kNever = 2;
    static constexpr int kAtContact = 1;

    std::wstring name;
    // -1 for the attachments a contact makes.
    int value = 0;
    // The scene's object record that defines the child effect.
    int objectIndex = 0;
    // Handed to the child emitter.
    int hideHostWhenDone = 0;
    int trigger = 0;
    int kind = 0;
};

// A 3D sound that follows each particle of a model variant.
struct tbProjectSoundLink {
    static constexpr int kMaxPerVariant = 50;

    // The scene's sound record.
    int soundIndex = 0;
    // From the followed particle.
    platform::math::Vec3 offset;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    int ambient = 0;
    int looping = 0;
    // 0: the sound plays at every spawn of its particle.
    int manual = 0;
};

// One mesh record of a scene project's model (a variant, for the particle
// emitters): a part file, its offset (the static mesh turns its element by
// it, in degrees), a value whose meaning is fixed by the mesh kinds, the
// variant's flags and its attachments and sound links.
struct tbProjectModelMesh {
    // Flag bits.
    // The particles of this variant are tested for contacts by picking.
    static constexpr int kPickedForContacts = 4;
    // The particles of this variant land on the terrain.
    static constexpr int kFollowsTerrain = 0x20;

    std::wstring fileName;
    platform::math::Vec3 offset;
    // 105: static mesh data keeps the part's vertex copy after the build;
    // 1000 in the first record: the group is not drawn in the main pass.
    float value = 0.0f;
    int flags = 0;
    std::vector<tbProjectAttachment> attachments = {};
    std::vector<tbProjectSoundLink> soundLinks = {};
};

// The first integers of a model's material layer.
struct tbProjectMaterialLayer {
    int shaderType = 0;
    int alphaBlendEnable = 0;
    int srcBlend = 0;
    int destBlend = 0;
    int alphaTestEnable = 0;
    int alphaRef = 0;
};

// The model record of a loaded scene project, as the mesh kinds read it
// (the scene-project reader fills it; meshes keep a pointer and copy values
// out). The defaults are those of a model that asks for nothing.
struct tbProjectModel {
    static constexpr int kMaxParts = 50;

    std::wstring name;
    int groupValueA = 0;
    int groupValueB = 0;
    int groupValueC = 0;
    // 2 static mesh from part files, 3 billboard.
    int modelKind = 2;
    // The mesh records, at most kMaxParts; a level of detail takes record
    // (level mod count), a particle slot i variant (i mod count).
    std::vector<tbProjectModelMesh> parts;
    // Non-zero: particle speeds by cross-section and a ground offset of 0.5.
    int crossSection = 0;
    // The scene record whose tables the model's indices refer to (not
    // owned), or null.
    const tbSceneRecord* scene = nullptr;
    std::vector<tbProjectMaterialLayer> layers;
    int batchCopies = 1;
    int gridFlag = 0;
    int gridColumns = 1;
    int gridRows = 1;
    int cellColumns = 1;
    int cellRows = 1;
    std::array<std::uint32_t, 12> block = {};
    platform::math::Vec4 vector{1.0f, 1.0f, 0.0f, 0.0f};
    int imposterFlag = 0;
    int settingA = 2;
    int settingB = 0;
    int settingC = 5;
    int settingE = 0;
    // 1: the instances of meshes whose first group has this model start disabled.
    int startDisabled = 0;
    // Copied into every part record's first value.
    int partValue = 0;
    // 2: instance slots modulo 14; the engine uses 14 whatever this says.
    int slotModulusKind = 2;

    // The ground-cover scatter draws each copy's scale from these ranges (a
    // billboard's quad takes x and y as its width and height) and its yaw,
    // pitch and roll from the rotation ranges (radians).
    platform::math::Vec3 scatterScaleMin{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 scatterScaleMax{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 scatterRotationMin;
    platform::math::Vec3 scatterRotationMax;

    // Billboards.
    // 1: the quads stand upright (world up) instead of facing the camera's up.
    int billboardUpright = 0;
    // The two scale factors the billboard shaders apply to every quad.
    float billboardScaleA = 1.0f;
    float billboardScaleB = 1.0f;
    // 2.0 selects the corner texture coordinates of parameter block 3.
    float billboardFrame = 0.0f;
    // 1: the scatter takes colour and mask from the terrain's maps.
    int terrainMapFlag = 0;
    // The mask's key colour, stored blue, green, red (0 to 255 each).
    std::array<int, 3> keyColour = {};

    // Trees.
    // 1: the tree moves in the wind.
    int windFlag = 0;
    // 1: the tree draws its leaves and no wood.
    int hideWood = 0;
    // The weights of the sway and the bend wind on the whole tree.
    float swayScale = 1.0f;
    float bendScale = 1.0f;
};

}  // namespace Tamber
