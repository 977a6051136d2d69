/*
 * Checks the readers that turn fixed-size binary records of a scene project into structures. Each
 * test lays out an image with ImageWriter, putting values at given byte offsets, passes it to a
 * reader together with kSource, and compares the fields that come out. The readers return false
 * and fill in a message when an image is too short or announces a list count out of range. Such a
 * refusal must leave the caller's output as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/Mesh/ProjectRecordImages.h"
#include "platform/os/LittleEndian.h"

namespace mesh_test {
namespace {

namespace os = platform::os;
using Tamber::tbRecordSource;

// A record image written field by field, as the scene project stores it.
class ImageWriter {
public:
    // Bytes that are not written hold 0xCD and not zero, so a field read from the wrong offset
    // shows up as an odd value. It also means that a test has to write every count the reader
    // checks.
    explicit ImageWriter(std::size_t size) : m_Bytes(size, 0xCD) {}

    // The cast keeps the bit pattern, so -1 is stored as four 0xFF bytes. The offset plus 4 must
    // stay within the size given to the constructor. Returning the writer allows calls to be
    // chained.
    ImageWriter& Int(std::size_t offset, std::int32_t value) {
        os::PutU32(&m_Bytes[offset], static_cast<std::uint32_t>(value));
        return *this;
    }
    ImageWriter& Float(std::size_t offset, float value) {
        os::PutFloat(&m_Bytes[offset], value);
        return *this;
    }
    // Three floats in a row take 12 bytes: a vector at 124 ends before 136, where the next field
    // can start.
    ImageWriter& Vector(std::size_t offset, float x, float y, float z) {
        return Float(offset, x).Float(offset + 4, y).Float(offset + 8, z);
    }
    // Stores each character in two bytes whatever the width of wchar_t, then a terminator, so n
    // characters need 2n + 2 bytes. "Crash.wav" at 104 fills 104 to 121, with its zero at 122.
    ImageWriter& Wide(std::size_t offset, std::wstring_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            os::PutU16(&m_Bytes[offset + 2 * i], static_cast<std::uint16_t>(text[i]));
        }
        // The terminator must be written out, because the filler after the text is not zero and
        // the string would run on into it.
        os::PutU16(&m_Bytes[offset + 2 * text.size()], 0);
        return *this;
    }
    // Hands out a copy, so a test can read an image, change one field in the writer and read it
    // again.
    std::vector<std::uint8_t> Bytes() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

// The file name and the record's offset, which the readers quote in their error messages.
const tbRecordSource kSource{"Level1.ttl", 4096};

TEST(ProjectRecordImagesTest, AnObjectRecordReadsEveryFieldAtItsOffsetWithTheLoadersFixUps) {
    // The 99 at offset 136 is a decoy for the radius. The box of (2, 4, 4) has half sizes 1, 2 and
    // 2, and the reader must work out 3 from them.
    ImageWriter image(Tamber::kProjectObjectSize);
    image.Wide(0, L"Wall Mesh Explosion Description 1")
        .Vector(124, 2, 4, 4)
        .Float(136, 99)
        .Float(140, 0.5f)
        .Int(144, 30)
        .Float(148, 0.25f)
        .Float(152, 3)
        .Float(156, 1)
        .Int(164, 2)
        .Float(168, 0.1f)
        .Int(172, 5)
        .Int(176, 6)
        .Int(180, 1)
        .Float(184, 0.5f)
        .Float(188, 1.5f)
        .Float(192, 0.01f)
        .Float(196, 2)
        .Float(200, 10)
        .Int(204, 3)
        .Float(208, 0.2f)
        .Float(212, 0.4f)
        .Int(216, 12)
        .Vector(220, 1, 2, 3)
        .Vector(232, 0, 0, 1)
        .Vector(244, 0, 1, 0)
        .Int(256, 7)
        .Int(260, 1)
        .Float(264, 0.1f)
        .Float(268, 0.2f)
        .Float(272, 0.3f)
        .Float(276, 0.4f)
        .Int(280, 3)
        .Float(284, 0.5f)
        .Float(288, 0.6f)
        .Float(292, 0.7f)
        .Float(296, 0.8f)
        .Int(324, 2)
        .Float(328, 0.9f)
        .Float(332, 1.0f)
        .Float(336, 1.1f)
        .Float(340, 1.2f)
        .Vector(344, 0.1f, 0.2f, 0.3f)
        .Vector(356, 0.4f, 0.5f, 0.6f)
        .Vector(368, 0.7f, 0.8f, 0.9f)
        .Vector(380, 1.0f, 0.0f, 0.5f)
        .Int(408, 1)
        .Int(412, 1)
        .Int(416, 1);
    Tamber::tbProjectObject object;
    std::string error;
    ASSERT_TRUE(Tamber::ReadProjectObject(image.Bytes(), kSource, object, error)) << error;

    EXPECT_EQ(object.name, L"Wall Mesh Explosion Description 1");
    EXPECT_EQ(object.boxSize.y, 4.0f);
    // The square root of 1 + 4 + 4, whatever the file held.
    EXPECT_EQ(object.radius, 3.0f);
    // The image stores no int of 0 and its filler is not zero either, so this 0 cannot be a plain
    // read of an int field.
    EXPECT_EQ(object.parkForGood, 0);
    // Each pair holds the value read and the value written. Exact comparison is right here,
    // because the float's bits pass through the image unchanged and no arithmetic is done on them.
    const std::vector<std::pair<float, float>> floats = {
        {object.pullBack, 0.5f},         {object.innerFraction, 0.25f},    {object.innerSpeed, 3},
        {object.outerSpeed, 1},          {object.spawnInterval, 0.1f},     {object.scale.min, 0.5f},
        {object.scale.max, 1.5f},        {object.growth, 0.01f},           {object.scaleLimit, 2},
        {object.animationSpeed, 10},     {object.textureStart.min, 0.2f},  {object.textureStart.max, 0.4f},
        {object.placementPosition.z, 3}, {object.placementDirection.z, 1}, {object.placementUp.y, 1},
        {object.fadeInStart.max, 0.2f},  {object.fadeInEnd.min, 0.3f},     {object.fadeOutStart.min, 0.5f},
        {object.fadeOutEnd.max, 0.8f},   {object.colourStart.min, 0.9f},   {object.colourEnd.max, 1.2f},
        {object.startColourA.z, 0.3f},   {object.startColourB.x, 0.4f},    {object.endColourA.y, 0.8f},
        {object.endColourB.z, 0.5f},
    };
    // The index goes into the failure message, since the two numbers alone would not tell which
    // field is wrong.
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(floats[i].first, floats[i].second) << "float field " << i;
    }
    const std::vector<std::pair<int, int>> ints = {
        {object.poolSize, 30},   {object.spawnLimit, 2}, {object.particlesPerSpawn, 5},
        {object.shape, 6},       {object.gravity, 1},    {object.animationMode, 3},
        {object.modelIndex, 12}, {object.flags, 7},      {object.fadeInMode, 1},
        {object.fadeOutMode, 3}, {object.colourMode, 2}, {object.persistent, 1},
        {object.followHost, 1},
    };
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(ints[i].first, ints[i].second) << "int field " << i;
    }
}

TEST(ProjectRecordImagesTest, AModelRecordReadsItsFieldsLinksItsSceneAndStatesItsMeshCount) {
    ImageWriter image(Tamber::kProjectModelSize);
    image.Wide(0, L"Rock Fragments")
        .Int(200, 11)
        .Int(204, 3)
        .Int(408, 4)
        .Int(420, 25)
        .Int(432, 1)
        .Int(712, 1)
        .Int(784, 0)
        .Int(836, 12)
        .Int(840, 13)
        .Int(848, 1)
        .Float(856, 0.5f)
        .Float(860, 0.25f);
    const Tamber::tbSceneRecord scene;
    Tamber::tbProjectModel model;
    // Starts at a value the image does not hold, so the 4 expected below can only come from the
    // reader.
    int meshes = -1;
    std::string error;
    ASSERT_TRUE(Tamber::ReadProjectModel(image.Bytes(), kSource, &scene, model, meshes, error)) << error;
    EXPECT_EQ(model.name, L"Rock Fragments");
    EXPECT_EQ(meshes, 4);
    // The reader states how many mesh records there are but adds none; the list of parts stays
    // empty for the caller to fill.
    EXPECT_TRUE(model.parts.empty());
    // The scene is linked by address and not copied, so it has to outlive the model.
    EXPECT_EQ(model.scene, &scene);
    EXPECT_EQ(model.groupValueA, 11);
    EXPECT_EQ(model.modelKind, 3);
    // An unscattered model's instance setting stops at 10.
    EXPECT_EQ(model.batchCopies, 10);
    EXPECT_EQ(model.crossSection, 1);
    EXPECT_EQ(model.windFlag, 1);
    EXPECT_EQ(model.groupValueB, 12);
    EXPECT_EQ(model.groupValueC, 13);
    EXPECT_EQ(model.hideWood, 1);
    EXPECT_EQ(model.swayScale, 0.5f);
    EXPECT_EQ(model.bendScale, 0.25f);

    // The int at 784 lifts the limit: the same stored 25 came out as 10 while it was 0, and now
    // comes out whole.
    image.Int(784, 1);
    ASSERT_TRUE(Tamber::ReadProjectModel(image.Bytes(), kSource, &scene, model, meshes, error)) << error;
    EXPECT_EQ(model.batchCopies, 25);
}

TEST(ProjectRecordImagesTest, AMeshRecordReadsItsFileValueAndFlagsAndStatesItsListCounts) {
    ImageWriter image(Tamber::kProjectModelMeshSize);
    // The sound link count of 50 is the largest allowed; 51 is refused in the last test.
    image.Wide(0, L"models\\rock.stm").Float(100, 105.0f).Int(108, 0x24).Int(316, 3).Int(704, 50);
    Tamber::tbProjectModelMesh mesh;
    Tamber::tbProjectModelMeshCounts counts;
    std::string error;
    ASSERT_TRUE(Tamber::ReadProjectModelMesh(image.Bytes(), kSource, mesh, counts, error)) << error;
    EXPECT_EQ(mesh.fileName, L"models\\rock.stm");
    EXPECT_EQ(mesh.value, 105.0f);
    EXPECT_EQ(mesh.flags, 0x24);
    EXPECT_EQ(counts.attachments, 3);
    EXPECT_EQ(counts.soundLinks, 50);
}

TEST(ProjectRecordImagesTest, AttachmentSoundLinkAndSoundRecordsReadTheirFields) {
    ImageWriter attachmentImage(Tamber::kProjectAttachmentSize);
    attachmentImage.Wide(0, L" Dust").Int(100, -1).Int(108, 4).Int(112, 1).Int(120, -1).Int(128, 1);
    Tamber::tbProjectAttachment attachment;
    std::string error;
    ASSERT_TRUE(Tamber::ReadProjectAttachment(attachmentImage.Bytes(), kSource, attachment, error)) << error;
    // The leading space must survive, so the reader does not trim names.
    EXPECT_EQ(attachment.name, L" Dust");
    EXPECT_EQ(attachment.value, -1);
    EXPECT_EQ(attachment.objectIndex, 4);
    EXPECT_EQ(attachment.hideHostWhenDone, 1);
    EXPECT_EQ(attachment.trigger, -1);
    EXPECT_EQ(attachment.kind, 1);

    // No name is written to this image, so its first 100 bytes are filler, and the reader still
    // accepts the record.
    ImageWriter linkImage(Tamber::kProjectSoundLinkSize);
    linkImage.Int(100, 2)
        .Vector(104, 1, 2, 3)
        .Float(116, 5)
        .Float(120, 50)
        .Int(124, 1)
        .Int(128, 1)
        .Int(136, 1);
    Tamber::tbProjectSoundLink link;
    ASSERT_TRUE(Tamber::ReadProjectSoundLink(linkImage.Bytes(), kSource, link, error)) << error;
    EXPECT_EQ(link.soundIndex, 2);
    EXPECT_EQ(link.offset.z, 3.0f);
    EXPECT_EQ(link.minDistance, 5.0f);
    EXPECT_EQ(link.maxDistance, 50.0f);
    EXPECT_EQ(link.ambient, 1);
    EXPECT_EQ(link.looping, 1);
    EXPECT_EQ(link.manual, 1);

    ImageWriter soundImage(Tamber::kSoundRecordSize);
    // In a sound record the name starts at 104 and not at 0 as in the other named records.
    soundImage.Wide(104, L"Crash.wav");
    Tamber::tbSoundRecord sound;
    ASSERT_TRUE(Tamber::ReadSoundRecord(soundImage.Bytes(), kSource, sound, error)) << error;
    EXPECT_EQ(sound.name, L"Crash.wav");
}

TEST(ProjectRecordImagesTest, AShortImageIsRefusedWholeNamingTheFileTheOffsetAndTheSizes) {
    Tamber::tbProjectObject object;
    // A marker that shows whether a refused read has touched the object.
    object.name = L"kept";
    const std::vector<std::uint8_t> shortImage(Tamber::kProjectObjectSize - 1, 0);
    std::string error;
    EXPECT_FALSE(Tamber::ReadProjectObject(shortImage, kSource, object, error));
    EXPECT_EQ(error, "\"Level1.ttl\": the object record at offset 4096 ends after 487 of its 488 bytes");
    EXPECT_EQ(object.name, L"kept");

    // Brings readers with different outputs under one signature. The lambdas capture nothing, so
    // they convert to plain function pointers, and each declares its own outputs and drops them.
    struct Case {
        std::size_t size;
        bool (*read)(std::span<const std::uint8_t>, std::string&);
    };
    const std::vector<Case> cases = {
        {Tamber::kProjectModelSize,
         [](std::span<const std::uint8_t> image, std::string& message) {
             Tamber::tbProjectModel model;
             int meshes = 0;
             // A null scene is accepted: the read of the whole image below must succeed with it.
             return Tamber::ReadProjectModel(image, kSource, nullptr, model, meshes, message);
         }},
        {Tamber::kProjectModelMeshSize,
         [](std::span<const std::uint8_t> image, std::string& message) {
             Tamber::tbProjectModelMesh mesh;
             Tamber::tbProjectModelMeshCounts counts;
             return Tamber::ReadProjectModelMesh(image, kSource, mesh, counts, message);
         }},
        {Tamber::kProjectAttachmentSize,
         [](std::span<const std::uint8_t> image, std::string& message) {
             Tamber::tbProjectAttachment attachment;
             return Tamber::ReadProjectAttachment(image, kSource, attachment, message);
         }},
        {Tamber::kProjectSoundLinkSize,
         [](std::span<const std::uint8_t> image, std::string& message) {
             Tamber::tbProjectSoundLink link;
             return Tamber::ReadProjectSoundLink(image, kSource, link, message);
         }},
        {Tamber::kSoundRecordSize,
         [](std::span<const std::uint8_t> image, std::string& message) {
             Tamber::tbSoundRecord sound;
             return Tamber::ReadSoundRecord(image, kSource, sound, message);
         }},
    };
    for (const Case& c : cases) {
        // A record of zeros is valid, since its list counts of 0 are within range. The two reads
        // below therefore differ only in the one missing byte, and that alone causes the refusal.
        const std::vector<std::uint8_t> whole(c.size, 0);
        error.clear();
        EXPECT_TRUE(c.read(whole, error)) << c.size << ": " << error;
        EXPECT_FALSE(c.read(std::span(whole).first(c.size - 1), error)) << c.size;
        EXPECT_NE(error.find("ends after " + std::to_string(c.size - 1)), std::string::npos) << error;
    }
}

TEST(ProjectRecordImagesTest, ListCountsOutsideTheRecordsCapacitiesRefuseTheRecord) {
    ImageWriter model(Tamber::kProjectModelSize);
    // One more than the 50 mesh records a model may announce, so this tests the upper edge of the
    // range.
    model.Int(408, 51);
    Tamber::tbProjectModel readModel;
    int meshes = 0;
    std::string error;
    EXPECT_FALSE(Tamber::ReadProjectModel(model.Bytes(), kSource, nullptr, readModel, meshes, error));
    EXPECT_EQ(error, "\"Level1.ttl\": the model record at offset 4096 announces 51 mesh records (0 to 50)");

    // One count just below the range and one just above it, each in a different list.
    for (const auto& [offset, count] : std::vector<std::pair<std::size_t, int>>{{316, -1}, {704, 51}}) {
        ImageWriter mesh(Tamber::kProjectModelMeshSize);
        // Both counts are first set to a valid 0 over the filler, then one of them is overwritten.
        // The refusal can then only come from the count under test.
        mesh.Int(316, 0).Int(704, 0).Int(offset, count);
        Tamber::tbProjectModelMesh readMesh;
        Tamber::tbProjectModelMeshCounts counts{7, 7};
        EXPECT_FALSE(Tamber::ReadProjectModelMesh(mesh.Bytes(), kSource, readMesh, counts, error)) << offset;
        EXPECT_NE(error.find("announces " + std::to_string(count)), std::string::npos) << error;
        // In the second case the attachment count is a valid 0, yet the 7 remains. Both counts
        // must be checked before either is stored.
        EXPECT_EQ(counts.attachments, 7);
    }
}

}  // namespace
}  // namespace mesh_test
