/*
 * Builds the scene files that the tests write, read back and damage. MakeEmptyFile gives the
 * smallest well-formed file, and MakeFullFile starts from it and fills the lists with records
 * whose bytes come from Pattern, with names, indices and counts written over them where the reader
 * interprets them. Bytes then runs the writer on either. Tests depend on the exact list sizes,
 * seeds and indices used here, so a change to one of them has to be matched in their expectations.
 */
#include "engine/project/tests/SceneFileTestSupport.h"

#include <gtest/gtest.h>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"

namespace project_test {

namespace P = Tamber::Project;
namespace PG = Tamber::ProceduralGardens;

P::tbImage Pattern(std::size_t size, std::uint8_t seed) {
    P::tbImage image(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The sum wraps at 256, so with seed 9 byte 246 is 255 and byte 247 is 0. Neighbouring
        // bytes differ, so two zeros never stand together and a wide name left as pattern has no
        // terminator.
        image[i] = static_cast<std::uint8_t>(seed + i);
    }
    return image;
}

std::unique_ptr<P::tbSceneFile> MakeEmptyFile(int scenes) {
    auto file = std::make_unique<P::tbSceneFile>();
    file->header = 7;
    for (int s = 0; s < scenes; ++s) {
        file->scenes.push_back(std::make_unique<P::tbScene>());
        // The file keeps one project block for each scene, so both lists must grow together.
        file->sceneBlocks.emplace_back(P::RecordSize::kProjectBlock);
    }
    return file;
}

namespace {

P::tbMeshImages MakeMesh(std::uint8_t seed) {
    P::tbMeshImages mesh;
    mesh.image = Pattern(P::RecordSize::kMesh, seed);
    // Replaces the pattern in the name field, because the reader refuses a mesh whose name has no
    // terminator.
    P::PutWideName(mesh.image, 0, P::kNameField, L"Models\\Part.x");
    // Each list item takes its own offset from the seed. Seeds 20 and 40 therefore use 20 to 24
    // and 40 to 44, and a record read into the wrong mesh or slot shows up as different bytes.
    mesh.fragments = {Pattern(P::RecordSize::kFragment, seed + 1),
                      Pattern(P::RecordSize::kFragment, seed + 2)};
    mesh.values = {seed, 2u};
    mesh.lights = {Pattern(P::RecordSize::kLight, seed + 3)};
    mesh.soundAttachments = {Pattern(P::RecordSize::kSoundAttachment, seed + 4)};
    return mesh;
}

// The child count and the child indices are separate slots, and both are set from the same vector
// so that they agree. Indices are four bytes apart: the second child would go to
// kModelChildIndices + 4.
P::tbModelImages MakeModel(std::int32_t kind, std::int32_t tree, std::vector<std::int32_t> children) {
    P::tbModelImages model;
    P::PutWideName(model.image, 0, P::kModelNameField, L"Model");
    P::PutI32(model.image, P::kModelKind, kind);
    P::PutI32(model.image, P::kModelTreeIndex, tree);
    P::PutI32(model.image, P::kModelChildCount, static_cast<std::int32_t>(children.size()));
    for (std::size_t c = 0; c < children.size(); ++c) {
        P::PutI32(model.image, P::kModelChildIndices + 4 * c, children[c]);
    }
    return model;
}

// The root gets a child, a sibling and a leaf, so reading the tree back has to follow each kind of
// link. The lengths 12 and 3 tell the root from its child.
std::unique_ptr<PG::tbTreeRecord> MakeTree(const wchar_t* name) {
    auto tree = std::make_unique<PG::tbTreeRecord>();
    PG::SetRecordName(tree->image, name);
    tree->root = std::make_unique<PG::tbBranchRecord>();
    tree->root->Length = 12.0f;
    tree->root->child = std::make_unique<PG::tbBranchRecord>();
    tree->root->child->Length = 3.0f;
    tree->root->next = std::make_unique<PG::tbBranchRecord>();
    tree->root->leaf = std::make_unique<PG::tbLeafRecord>();
    tree->root->leaf->SizeMax = 2.5f;
    return tree;
}

}  // namespace

// The order of the steps matters at the end: the counts are stored in the model and mesh images
// only after their lists are complete. Records of equal size get different seeds, so two that
// change places do not compare equal.
std::unique_ptr<P::tbSceneFile> MakeFullFile() {
    auto file = MakeEmptyFile(1);
    P::tbScene& scene = *file->scenes.front();
    scene.image = Pattern(P::RecordSize::kScene, 9);
    scene.radar.radarTexture = 0;
    scene.radar.blipTexture = 1;
    scene.radar.itemsA = {Pattern(P::RecordSize::kRadarItemA, 1), Pattern(P::RecordSize::kRadarItemA, 2)};
    scene.radar.itemsC = {Pattern(P::RecordSize::kRadarItemC, 3)};
    for (std::int32_t type : {99, 100, 101, 102, 103, 104, 105}) {
        P::tbTypedBlock& block = scene.typedBlocks.emplace_back();
        block.type = type;
        // The extra size depends on the type and is zero for 99, which leaves that block's extra
        // empty.
        block.extra = Pattern(P::TypedExtraSize(type), static_cast<std::uint8_t>(type));
        if (type == P::kTypedBlockWithItems) {
            block.items = {Pattern(P::RecordSize::kTypedItem, 5), Pattern(P::RecordSize::kTypedItem, 6)};
        }
    }
    P::tbItemBlock& items = scene.itemBlocks.emplace_back();
    items.firstItems = {Pattern(P::RecordSize::kItemBlockFirstItem, 7)};
    items.secondItems = {Pattern(P::RecordSize::kItemBlockSecondItem, 8),
                         Pattern(P::RecordSize::kItemBlockSecondItem, 9)};
    scene.objects = {Pattern(P::RecordSize::kObject, 10)};
    // The name goes over the pattern after the record is made, as the scene record built by the
    // reader takes the object's name from here.
    P::PutWideName(scene.objects[0], 0, P::kNameField, L"Sparks");
    scene.blocks204 = {Pattern(P::RecordSize::kBlock204, 11)};
    scene.blocks1808 = {Pattern(P::RecordSize::kBlock1808, 12)};
    for (const wchar_t* name : {L"Textures\\radar.tga", L"Textures\\blip.tga", L"Textures\\leaf.tga"}) {
        P::tbTextureRecord& texture = scene.textures.emplace_back();
        texture.fileName = name;
    }
    scene.textures.back().animated = 1;

    // This reference must not be used after the next push_back, which may move the models to new
    // storage, so the station is filled completely first.
    P::tbModelImages& station = scene.models.emplace_back(MakeModel(2, 0, {1}));
    station.values = {42u};
    P::tbImage layer(P::RecordSize::kMaterialLayer);
    // Index 2 is the last of the three textures added above.
    P::PutI32(layer, P::kLayerTextures, 2);
    P::PutI32(layer, P::kLayerTextures + 4, -1);
    station.layers = {layer};
    station.meshes = {MakeMesh(20), MakeMesh(40)};
    scene.models.push_back(MakeModel(3, 0, {}));
    // Models 0 and 2 both have model 1 as a child. Sharing a child is accepted, because neither
    // path leads back to its start.
    scene.models.push_back(MakeModel(P::kModelKindTree, 0, {1}));

    for (int i = 0; i < 2; ++i) {
        P::tbPlacementRecord& placement = scene.placements.emplace_back();
        placement.position = {58.5f, 63.0f, 48.0f + static_cast<float>(i)};
        placement.scale = {1.0f, 2.0f, 3.0f};
        placement.rotation = {1.5707964f, 0.0f, 0.25f};
        placement.tag = i + 1;
        placement.name = i == 0 ? L"Station" : L"Lamp";
        // The indices 0 and 1 lie within the three models, as the reader refuses a placement that
        // names a model outside the table.
        placement.modelIndex = i;
        placement.values = {7u, 8u, 9u};
    }
    scene.trees.push_back(MakeTree(L"Palm"));
    scene.sounds = {Pattern(P::RecordSize::kSound, 13)};
    scene.environment.values.lightDirection[1] = -1.0f;
    scene.environment.values.fogStart = 50.0f;
    scene.environment.values.fogEnd = 3000.0f;
    scene.block584 = Pattern(P::RecordSize::kBlock584, 14);
    // The image and the values are set separately and disagree here; the writer puts the values
    // into the bytes it stores. Fields not set below keep their defaults, which the round trip
    // also checks.
    scene.water.image = Pattern(P::RecordSize::kWater, 15);
    scene.water.values.enabled = 1;
    scene.water.values.height = 30.0f;
    scene.water.values.bumpPeriod = 2.0f;
    scene.water.values.reflectionOn = 1;
    scene.water.values.refractionColour = {0.25f, 0.5f, 0.75f};
    scene.water.values.bumpThird = -3.0f;
    scene.terrain.maps = {L"Level1\\height.tga", L"Level1\\colour.tga", L"Level1\\mask.tga"};
    scene.terrain.textures[11] = L"Textures\\rock.dds";
    scene.blocks284 = {Pattern(P::RecordSize::kBlock284, 16)};
    file->projectBlock = Pattern(P::RecordSize::kProjectBlock, 17);
    // This block has the same size as the project block above, so only the seeds 17 and 18 tell
    // the two apart.
    file->sceneBlocks.front() = Pattern(P::RecordSize::kProjectBlock, 18);
    file->tailBlocks = {Pattern(P::RecordSize::kTailBlock, 19), Pattern(P::RecordSize::kTailBlock, 20)};
    // The count slots as the writer stores them.
    for (P::tbModelImages& model : scene.models) {
        // Without this step the images read back would differ from those built here. In each mesh
        // the pattern would still fill the count slots, where the file holds 2 fragments, 2
        // values, 1 light and 1 sound attachment.
        P::PutI32(model.image, P::kModelValueCount, static_cast<std::int32_t>(model.values.size()));
        P::PutI32(model.image, P::kModelLayerCount, static_cast<std::int32_t>(model.layers.size()));
        P::PutI32(model.image, P::kModelMeshCount, static_cast<std::int32_t>(model.meshes.size()));
        for (P::tbMeshImages& mesh : model.meshes) {
            P::PutI32(mesh.image, P::kMeshFragmentCount, static_cast<std::int32_t>(mesh.fragments.size()));
            P::PutI32(mesh.image, P::kMeshValueCount, static_cast<std::int32_t>(mesh.values.size()));
            P::PutI32(mesh.image, P::kMeshLightCount, static_cast<std::int32_t>(mesh.lights.size()));
            P::PutI32(mesh.image, P::kMeshSoundCount,
                      static_cast<std::int32_t>(mesh.soundAttachments.size()));
        }
    }
    return file;
}

std::vector<std::uint8_t> Bytes(const P::tbSceneFile& file) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // EXPECT is used since ASSERT cannot stand in a function that returns a value. After a refusal
    // the caller still gets whatever bytes were produced, and the test is already marked as
    // failed.
    EXPECT_TRUE(P::WriteSceneFile(file, bytes, error)) << error;
    return bytes;
}

}  // namespace project_test
