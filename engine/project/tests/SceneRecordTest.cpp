/*
 * Checks the record that the reader derives from a scene's raw images: names, radii, copy counts
 * and links between objects. Each test sets a few slots of an otherwise empty or a full file,
 * sends it through the writer and reader with ReadBack, and looks at the scene's record member.
 * Slots are set at literal byte offsets, which must follow any change of the record layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/mesh/Mesh/SceneRecord.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "engine/project/tests/SceneFileTestSupport.h"
#include "platform/os/LittleEndian.h"

namespace project_test {
namespace {

namespace P = Tamber::Project;

// A refused file gives null after the failure is recorded, so callers assert on the result before
// using it.
std::unique_ptr<P::tbSceneFile> ReadBack(const P::tbSceneFile& file) {
    std::string error;
    auto read = P::ReadSceneFile(Bytes(file), "Fixups.ttl", error);
    EXPECT_NE(read, nullptr) << error;
    return read;
}

void PutFloat(P::tbImage& image, std::size_t offset, float value) {
    platform::os::PutFloat(image.data() + offset, value);
}

struct MeshName {
    const wchar_t* stored;
    const wchar_t* held;
};

class MeshNameTest : public testing::TestWithParam<MeshName> {};

// Models\Box.X must come back as models\box.stm, while a.STM only changes case. In the longest
// name 49 characters grow to 51, so the held name cannot be limited to the size of the stored
// field.
TEST_P(MeshNameTest, IsHeldLowerCasedWithTheStmExtension) {
    auto file = MakeEmptyFile(1);
    P::tbMeshImages& mesh = file->scenes[0]->models.emplace_back().meshes.emplace_back();
    P::PutWideName(mesh.image, 0, P::kNameField, GetParam().stored);
    const auto read = ReadBack(*file);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->scenes[0]->record.models.at(0).parts.at(0).fileName, GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Names, MeshNameTest,
                         testing::Values(MeshName{L"Models\\Box.X", L"models\\box.stm"},
                                         MeshName{L"a.STM", L"a.stm"},
                                         // Longer than its field once ".x" becomes ".stm".
                                         MeshName{L"Models\\ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn.x",
                                                  L"models\\abcdefghijklmnopqrstuvwxyzabcdefghijklmn.stm"}));

// The box sides 2, 4 and 4 halve to 1, 2 and 2, and the square root of 1 + 4 + 4 is 3.
TEST(SceneRecordTest, AnObjectsRadiusIsTheLengthOfHalfItsBox) {
    auto file = MakeEmptyFile(1);
    P::tbImage& object = file->scenes[0]->objects.emplace_back(P::RecordSize::kObject);
    P::PutWideName(object, 0, P::kNameField, L"Sparks");
    PutFloat(object, 124, 2.0f);
    PutFloat(object, 128, 4.0f);
    PutFloat(object, 132, 4.0f);
    // This 99 must not reach the radius, which comes from the three box sides alone.
    PutFloat(object, 136, 99.0f);
    // The 1 stored here must not show up in parkForGood, which is expected to be 0.
    P::PutI32(object, 416, 1);
    const auto read = ReadBack(*file);
    ASSERT_NE(read, nullptr);
    const Tamber::tbProjectObject& sparks = read->scenes[0]->record.objects.at(0);
    EXPECT_EQ(sparks.name, L"Sparks");
    EXPECT_EQ(sparks.radius, 3.0f);
    EXPECT_EQ(sparks.parkForGood, 0);
}

struct InstanceSetting {
    std::int32_t scatter;
    std::int32_t stored;
    int held;
};

class InstanceSettingTest : public testing::TestWithParam<InstanceSetting> {};

// Without scatter a stored 25 is lowered to 10, while 10 and 3 stay as they are, so 10 is an upper
// limit and not a fixed value. With scatter set, 25 is kept.
TEST_P(InstanceSettingTest, IsLoweredToTenUnlessScattered) {
    auto file = MakeEmptyFile(1);
    P::tbModelImages& model = file->scenes[0]->models.emplace_back();
    P::PutI32(model.image, 784, GetParam().scatter);
    P::PutI32(model.image, 420, GetParam().stored);
    const auto read = ReadBack(*file);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->scenes[0]->record.models.at(0).batchCopies, GetParam().held);
    // The model points back at the record that owns it. Comparing addresses after ReadBack has
    // handed the file over shows that the pointer still names the record in its final place.
    EXPECT_EQ(read->scenes[0]->record.models[0].scene, &read->scenes[0]->record);
}

INSTANTIATE_TEST_SUITE_P(Settings, InstanceSettingTest,
                         testing::Values(InstanceSetting{0, 25, 10}, InstanceSetting{1, 25, 25},
                                         InstanceSetting{0, 10, 10}, InstanceSetting{0, 3, 3}));

TEST(SceneRecordTest, ModelsCarryTheirLayersMeshesAttachmentsAndSoundLinks) {
    const auto read = ReadBack(*MakeFullFile());
    ASSERT_NE(read, nullptr);
    const Tamber::tbSceneRecord& record = read->scenes[0]->record;
    ASSERT_EQ(record.models.size(), 3u);
    const Tamber::tbProjectModel& station = record.models[0];
    EXPECT_EQ(station.name, L"Model");
    EXPECT_EQ(station.modelKind, 2);
    ASSERT_EQ(station.parts.size(), 2u);
    // MakeMesh stores Models\Part.x, so the name rule also applies to the second mesh of a full
    // model.
    EXPECT_EQ(station.parts[1].fileName, L"models\\part.stm");
    EXPECT_EQ(station.parts[0].attachments.size(), 2u);
    EXPECT_EQ(station.parts[0].soundLinks.size(), 1u);
    ASSERT_EQ(station.layers.size(), 1u);
    EXPECT_EQ(record.objects.at(0).name, L"Sparks");
    EXPECT_EQ(record.sounds.size(), 1u);
    // The addresses are compared, so the record has to refer to the scene's own environment and
    // not to a copy.
    EXPECT_EQ(record.GetEnvironment(), &read->scenes[0]->environment.values);
    EXPECT_EQ(record.GetEnvironment()->fogEnd, 3000.0f);
}

// The writer stores the mesh image without refusing the name, so the failure must come from the
// reader. The mesh count of a file with one model stands at 29672, which puts the first mesh
// record at 29676.
TEST(SceneRecordTest, AnUnterminatedMeshNameFailsTheFile) {
    auto file = MakeEmptyFile(1);
    P::tbMeshImages& mesh = file->scenes[0]->models.emplace_back().meshes.emplace_back();
    std::fill_n(mesh.image.begin(), P::kNameField, 0x41);
    std::string error;
    EXPECT_EQ(P::ReadSceneFile(Bytes(*file), "Fixups.ttl", error), nullptr);
    EXPECT_NE(error.find("Scene project \"Fixups.ttl\": the name of the mesh record at offset 29676 has no "
                         "terminator"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace project_test
