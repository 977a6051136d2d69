/*
 * Tests that the scene file writer and reader agree, and that the reader refuses damaged input.
 * Files built in memory by the shared helpers are written to bytes, read back through Read and
 * compared with what went in. For the failure cases a well-formed file has a count overwritten,
 * its end cut off or a bad value put in, and the reader must return null with an error holding the
 * file name and a given message. The offset constants follow from the record sizes, while the
 * messages spell offsets out as literals, so a layout change has to be carried into both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "engine/project/tests/SceneFileTestSupport.h"
#include "platform/os/LittleEndian.h"

namespace project_test {
namespace {

namespace P = Tamber::Project;
namespace PG = Tamber::ProceduralGardens;

constexpr const char* kFileName = "Level1/Test.ttl";

// Where the counts of an empty one-scene file stand.
constexpr std::size_t kSceneStart = 8;
constexpr std::size_t kRadarStart = kSceneStart + P::RecordSize::kScene;
constexpr std::size_t kTypedCount = kRadarStart + P::RecordSize::kRadar;
// Five lists stand between the radar and the textures, and an empty list is stored as its
// four-byte count alone. 28724 + 20 gives 28744, the offset the Textures501 case expects.
constexpr std::size_t kTextureCount = kTypedCount + std::size_t{5} * 4;
constexpr std::size_t kModelCount = kTextureCount + 4;
constexpr std::size_t kPlacementCount = kModelCount + 4;
// The water record of an empty one-scene file, counted back from its end.
constexpr std::size_t kEmptyFileSize = 35740;
// Steps back over the four-byte tail count, the project blocks of the file and of its scene,
// another four-byte count, the terrain and the water itself, which gives 29992. The factor 2 holds
// for one scene only, because MakeEmptyFile adds a block per scene.
constexpr std::size_t kWaterStart = kEmptyFileSize - 4 - 2 * P::RecordSize::kProjectBlock - 4 -
                                    P::RecordSize::kTerrain - P::RecordSize::kWater;

std::unique_ptr<P::tbSceneFile> Read(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return P::ReadSceneFile(bytes, kFileName, error);
}

// Replaces four bytes and leaves the rest alone, so a count can disagree with the records behind
// it. The offset must leave at least four bytes before the end of the vector.
void PutCount(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    platform::os::PutU32(bytes.data() + offset, static_cast<std::uint32_t>(value));
}

TEST(SceneFileTest, AnEmptyOneSceneFileIs35740BytesAndReadsBack) {
    const std::vector<std::uint8_t> bytes = Bytes(*MakeEmptyFile(1));
    EXPECT_EQ(bytes.size(), kEmptyFileSize);
    std::string error;
    const auto file = Read(bytes, error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_EQ(file->header, 7);
    ASSERT_EQ(file->scenes.size(), 1u);
    // A file without tail blocks yields -1, while the full file, which has two, yields 0.
    EXPECT_EQ(P::TailSelection(*file), -1);
    const auto& values = file->scenes[0]->environment.values;
    EXPECT_EQ(values.lightColor[0], 1.0f);
    EXPECT_EQ(values.lightDirection[0], 0.0f);
    EXPECT_EQ(file->scenes[0]->water.values, Tamber::Water::tbWaterRecord());
}

// The size check keeps the index inside both lists. A failed ASSERT returns from this helper only,
// so the calling test still goes on to its next check.
void ExpectSameMeshes(const std::vector<P::tbMeshImages>& read, const std::vector<P::tbMeshImages>& written) {
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t m = 0; m < read.size(); ++m) {
        EXPECT_EQ(read[m].image, written[m].image);
        EXPECT_EQ(read[m].fragments, written[m].fragments);
        EXPECT_EQ(read[m].values, written[m].values);
        EXPECT_EQ(read[m].lights, written[m].lights);
        EXPECT_EQ(read[m].soundAttachments, written[m].soundAttachments);
    }
}

// Record images can be compared byte for byte because MakeFullFile already stores the counts in
// the model and mesh images. Lists that are indexed directly have their size asserted first, so a
// short list ends the test instead of being read past its end.
TEST(SceneFileTest, EveryListRoundTripsThroughTheWriterFieldForField) {
    const auto written = MakeFullFile();
    std::string error;
    const auto file = Read(Bytes(*written), error);
    ASSERT_NE(file, nullptr) << error;
    const P::tbScene& in = *written->scenes[0];
    const P::tbScene& out = *file->scenes[0];
    EXPECT_EQ(out.image, in.image);

    EXPECT_EQ(out.radar.radarTexture, 0);
    EXPECT_EQ(out.radar.blipTexture, 1);
    EXPECT_EQ(out.radar.itemsA, in.radar.itemsA);
    // List B is empty between two filled lists, so a reader that mixed up the three counts would
    // find items here or lose them from list C.
    EXPECT_TRUE(out.radar.itemsB.empty());
    EXPECT_EQ(out.radar.itemsC, in.radar.itemsC);

    ASSERT_EQ(out.typedBlocks.size(), 7u);
    for (std::size_t b = 0; b < out.typedBlocks.size(); ++b) {
        EXPECT_EQ(out.typedBlocks[b].type, in.typedBlocks[b].type);
        EXPECT_EQ(out.typedBlocks[b].extra, in.typedBlocks[b].extra);
        EXPECT_EQ(out.typedBlocks[b].items, in.typedBlocks[b].items);
    }
    // Type 99 carries no extra bytes, and index 1 is type 100, the one type given items. A wrong
    // size for either would shift the blocks that follow.
    EXPECT_TRUE(out.typedBlocks[0].extra.empty());
    EXPECT_EQ(out.typedBlocks[1].items.size(), 2u);
    ASSERT_EQ(out.itemBlocks.size(), 1u);
    EXPECT_EQ(out.itemBlocks[0].firstItems, in.itemBlocks[0].firstItems);
    EXPECT_EQ(out.itemBlocks[0].secondItems, in.itemBlocks[0].secondItems);
    EXPECT_EQ(out.objects, in.objects);
    EXPECT_EQ(out.blocks204, in.blocks204);
    EXPECT_EQ(out.blocks1808, in.blocks1808);

    ASSERT_EQ(out.textures.size(), 3u);
    EXPECT_EQ(out.textures[1].fileName, L"Textures\\blip.tga");
    EXPECT_EQ(out.textures[2].animated, 1);

    ASSERT_EQ(out.models.size(), 3u);
    for (std::size_t m = 0; m < out.models.size(); ++m) {
        EXPECT_EQ(out.models[m].image, in.models[m].image);
        EXPECT_EQ(out.models[m].values, in.models[m].values);
        EXPECT_EQ(out.models[m].layers, in.models[m].layers);
        ExpectSameMeshes(out.models[m].meshes, in.models[m].meshes);
    }
    EXPECT_EQ(out.models[0].meshes.size(), 2u);

    ASSERT_EQ(out.placements.size(), 2u);
    // The first placement ends in a value list of variable length, so the second one comes out
    // right only if the reader stepped over all of that list.
    const P::tbPlacementRecord& lamp = out.placements[1];
    EXPECT_EQ(lamp.name, L"Lamp");
    EXPECT_EQ(lamp.modelIndex, 1);
    EXPECT_EQ(lamp.tag, 2);
    EXPECT_EQ(lamp.position.z, 49.0f);
    EXPECT_EQ(lamp.scale.y, 2.0f);
    EXPECT_EQ(lamp.rotation.x, 1.5707964f);
    EXPECT_EQ(lamp.values, (std::vector<std::uint32_t>{7u, 8u, 9u}));

    ASSERT_EQ(out.trees.size(), 1u);
    const PG::tbTreeRecord& tree = *out.trees[0];
    EXPECT_EQ(PG::GetRecordName(tree.image), L"Palm");
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(tree.root->Length, 12.0f);
    ASSERT_NE(tree.root->child, nullptr);
    EXPECT_EQ(tree.root->child->Length, 3.0f);
    // Only the presence of the sibling is checked, since MakeTree sets none of its fields.
    EXPECT_NE(tree.root->next, nullptr);
    ASSERT_NE(tree.root->leaf, nullptr);
    EXPECT_EQ(tree.root->leaf->SizeMax, 2.5f);

    EXPECT_EQ(out.sounds, in.sounds);
    EXPECT_EQ(out.environment.values.lightDirection[1], -1.0f);
    EXPECT_EQ(out.environment.values.fogStart, 50.0f);
    EXPECT_EQ(out.environment.values.fogEnd, 3000.0f);
    EXPECT_EQ(out.block584, in.block584);
    EXPECT_EQ(out.water.values, in.water.values);
    EXPECT_EQ(out.water.values.fogColour, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    P::tbImage water;
    // The scene's water image is a byte pattern with the values kept beside it. The record writer
    // combines the two, so its output, not the pattern, is what the read image must equal.
    P::WriteWaterRecord(in.water, water);
    EXPECT_EQ(out.water.image, water);
    EXPECT_EQ(out.terrain.maps, in.terrain.maps);
    EXPECT_EQ(out.terrain.textures[11], L"Textures\\rock.dds");
    EXPECT_EQ(out.blocks284, in.blocks284);
    EXPECT_EQ(file->projectBlock, written->projectBlock);
    EXPECT_EQ(file->sceneBlocks, written->sceneBlocks);
    EXPECT_EQ(file->tailBlocks, written->tailBlocks);
    EXPECT_EQ(P::TailSelection(*file), 0);
    // Writing the read file once more also covers what has no check of its own above, such as the
    // first placement.
    EXPECT_EQ(Bytes(*file), Bytes(*written));
}

// A file whose one scene holds one model with no lists.
std::vector<std::uint8_t> OneModelFile() {
    auto file = MakeEmptyFile(1);
    file->scenes[0]->models.emplace_back();
    return Bytes(*file);
}
// The model count is followed by the 912-byte model record and its four-byte value count: 28748 +
// 4 + 912 + 4 = 29668. This holds only while the model's value list is empty.
constexpr std::size_t kModelLayerCount = kModelCount + 4 + P::RecordSize::kModel + 4;
constexpr std::size_t kModelMeshCount = kModelLayerCount + 4;

std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    PutCount(bytes, offset, value);
    return bytes;
}

// The size must not exceed the current one, because resize would then append zeros instead of
// cutting.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The bytes come from a function, so a file is built while its own test runs and not when the
// cases are registered. A writer failure inside Bytes is then reported against the right case.
struct HostileCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    std::string message;
};

class SceneFileHostileTest : public testing::TestWithParam<HostileCase> {};

// The message is searched for as a part of the error, so the wording around it may change, but the
// counts and offsets inside it may not.
TEST_P(SceneFileHostileTest, FailsTheWholeFileNamingItAndTheOffset) {
    std::string error;
    EXPECT_EQ(Read(GetParam().bytes(), error), nullptr);
    EXPECT_NE(error.find(kFileName), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

std::vector<std::uint8_t> EmptyFile() {
    return Bytes(*MakeEmptyFile(1));
}

// Moving the tree into an otherwise empty scene keeps every earlier offset as in the empty file.
// Past the placement and tree counts and the 208-byte tree record, the root starts at 28968 and
// its child at 29400.
std::vector<std::uint8_t> TreeFile() {
    auto file = MakeEmptyFile(1);
    auto full = MakeFullFile();
    file->scenes[0]->trees = std::move(full->scenes[0]->trees);
    return Bytes(*file);
}
// The tree's record, its root and the first 100 bytes of the root's child.
constexpr std::size_t kTreeCut = kPlacementCount + 8 + 208 + 432 + 100;

// With a single model 0 is the only valid index, so 1 lies just past the table and -1 just before
// it. The writer accepts both, which leaves the refusal to the reader.
std::vector<std::uint8_t> PlacementOfModel(std::int32_t model) {
    auto file = MakeEmptyFile(1);
    file->scenes[0]->models.emplace_back();
    file->scenes[0]->placements.emplace_back().modelIndex = model;
    return Bytes(*file);
}

std::vector<std::uint8_t> ChildCycle() {
    auto file = MakeEmptyFile(1);
    // Model 0 names model 1 as its child and model 1 names model 0. Both indices are within the
    // table, so a range check alone would not find the loop.
    for (std::int32_t child : {1, 0}) {
        P::tbModelImages& model = file->scenes[0]->models.emplace_back();
        P::PutI32(model.image, P::kModelChildCount, 1);
        P::PutI32(model.image, P::kModelChildIndices, child);
    }
    return Bytes(*file);
}

std::vector<std::uint8_t> UnterminatedTextureName() {
    auto file = MakeEmptyFile(1);
    file->scenes[0]->textures.emplace_back();
    std::vector<std::uint8_t> bytes = Bytes(*file);
    // Every byte of the name field becomes non-zero, starting at the record right after the
    // texture count, 28744 + 4 = 28748.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(kTextureCount + 4), P::kNameField, 0x41);
    return bytes;
}

// The count cases from Scenes21 to RadarA51 use the first value above each limit.
// CountPastTheBytes stays within its limit of 5000, but 4000 placements of at least 324 bytes need
// 1296000 bytes, so it must fail on the bytes left. The truncated cases end the data inside a
// record, between records or inside a list. The case names become part of the test names, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileHostileTest,
    testing::Values(
        HostileCase{"Scenes21", [] { return Patched(EmptyFile(), 4, 21); },
                    "the scene count 21 at offset 4 is outside 0 to 20"},
        HostileCase{"Textures501", [] { return Patched(EmptyFile(), kTextureCount, 501); },
                    "texture record count 501 at offset 28744 is outside 0 to 500"},
        HostileCase{"Placements5001", [] { return Patched(EmptyFile(), kPlacementCount, 5001); },
                    "placement record count 5001 at offset 28752 is outside 0 to 5000"},
        HostileCase{"Meshes51", [] { return Patched(OneModelFile(), kModelMeshCount, 51); },
                    "mesh record count 51 at offset 29672 is outside 0 to 50"},
        HostileCase{"Layers11", [] { return Patched(OneModelFile(), kModelLayerCount, 11); },
                    "material layer count 11 at offset 29668 is outside 0 to 10"},
        HostileCase{"RadarA51", [] { return Patched(EmptyFile(), kRadarStart + P::kRadarCountA, 51); },
                    "radar list A item count 51 at offset 27948 is outside 0 to 50"},
        HostileCase{"CountPastTheBytes", [] { return Patched(EmptyFile(), kPlacementCount, 4000); },
                    "placement record count 4000 at offset 28752 needs 1296000 bytes"},
        HostileCase{"TruncatedSceneImage", [] { return Cut(EmptyFile(), 1000); },
                    "the scene count 1 at offset 4 needs 27720 bytes, 992 remain"},
        HostileCase{"TruncatedBetweenModelAndMeshes", [] { return Cut(OneModelFile(), kModelMeshCount); },
                    "ends at offset 29672 inside the mesh record count"},
        HostileCase{"TruncatedWaterImage", [] { return Cut(EmptyFile(), kWaterStart + 3108); },
                    "ends at offset 33100 inside the water record that starts at offset 29992 (3372 bytes)"},
        HostileCase{"TruncatedSubtree", [] { return Cut(TreeFile(), kTreeCut); },
                    "ends at offset 29500 inside the branch record that starts at offset 29400"},
        HostileCase{"TruncatedTail",
                    [] {
                        // The tail count stands at 53476 and its two blocks take 712 bytes, so
                        // removing 100 leaves 612. Any record added to MakeFullFile ahead of the
                        // tail moves that offset and changes the expected message.
                        const std::vector<std::uint8_t> bytes = Bytes(*MakeFullFile());
                        return Cut(bytes, bytes.size() - 100);
                    },
                    "the tail block count 2 at offset 53476 needs 712 bytes, 612 remain"},
        HostileCase{"UnterminatedName", UnterminatedTextureName,
                    "in the texture record at offset 28748: the texture file name at record offset 0 has no "
                    "terminator"},
        HostileCase{"ModelIndexPastTheTable", [] { return PlacementOfModel(1); }, "names model 1 of 1"},
        HostileCase{"NegativeModelIndex", [] { return PlacementOfModel(-1); }, "names model -1 of 1"},
        HostileCase{"ChildCycle", ChildCycle, "is its own descendant through its child models"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace project_test
