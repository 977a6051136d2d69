/*
 * Checks the path from an XML scene description to a scene file. The fixture lays a small height
 * map in a fresh temp folder, and Parse wraps a scene fragment in the root element before handing
 * it to ParseSceneDescription. The first test writes the parsed scene to bytes and reads it back
 * before looking at its records, and the second looks at the text dump. The parameterised cases
 * each hold one fault and look for its message in the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "platform/image/ImageFiles.h"
#include "tools/ttlgen/SceneDescription.h"
#include "tools/ttlgen/SceneDump.h"

namespace {

namespace P = Tamber::Project;
using tools::ttlgen::ParseSceneDescription;
using tools::ttlgen::tbDescriptionFolders;

class SceneDescriptionTest : public testing::Test {
protected:
    SceneDescriptionTest() : m_Root(wc_test::FreshTempFolder("ttlgen")) {
        // A 3 x 3 height map: texel i at x = 10 i - 10; blue 10 everywhere
        // but 40 at the centre texel.
        std::vector<std::uint32_t> texels(9, 0xFF00000Au);
        // Index 4 is row 1, column 1 of the 3-wide map. Blue is the low byte: 0x28 is 40, 0x0A is
        // 10.
        texels[4] = 0xFF000028u;
        std::filesystem::create_directories(m_Root / "Maps");
        std::string error;
        // EXPECT, since an ASSERT returns from its function in a way that does not compile in a
        // constructor.
        EXPECT_TRUE(platform::image::WriteTga(m_Root / "Maps" / "Height.tga", 3, 3, texels, error)) << error;
        // Both folders are the one root, so the tests do not depend on which of them a path is
        // looked up in.
        m_Folders = {m_Root, m_Root};
    }

    tools::ttlgen::tbSceneDescription Parse(const std::string& scene, std::string& error) {
        return ParseSceneDescription(
            "<SceneProject output=\"Level9/Base.ttl\" header=\"3\">\n" + scene + "</SceneProject>\n",
            "Scenes/Level9/Base.xml", m_Folders, error);
    }

    std::filesystem::path m_Root;
    tbDescriptionFolders m_Folders;
};

TEST_F(SceneDescriptionTest, RecordsReadBackAsDescribed) {
    std::string error;
    const auto d = Parse(R"(<Scene heightMap="Maps/Height.tga" heightScale="1.5">
  <Environment sun="0 -1 0" fog="50 3000" fogColour="0.5 0.6 0.7"/>
  <Terrain map1="Maps\Height.tga" texture12="Textures\rock.dds"/>
  <Water enabled="1"><Set at="3108" f32="30"/><Set at="3264" vec3="0.25 0.5 0.75"/></Water>
  <Radar texture="Textures\radar.tga"/>
  <Texture file="Textures\radar.tga" animated="1"/>
  <Model name="Station" kind="2" instances="25" children="Lamp">
    <Layer shader="3" textures="Textures\radar.tga" blend="1" source="5" dest="6"/>
    <Mesh file="Models\Station.X" body="101">
      <Light name="Glow" colour="1 0.5 0"/>
      <SoundAttachment sound="Hum" min="5" max="50" looping="1"/>
    </Mesh>
  </Model>
  <Model name="Lamp" kind="3"/>
  <Sound name="Hum"/>
  <Place model="Station" name="Platform" position="58.5 63 48" rotation="90 0 0" tag="1" values="4 5"/>
  <Place model="Lamp" position="0 ground+2 -10" count="2" step="0 0 10"/>
</Scene>
)",
                         error);
    ASSERT_NE(d.file, nullptr) << error;
    EXPECT_EQ(d.output, "Level9/Base.ttl");
    std::vector<std::uint8_t> bytes;
    // What is checked from here on has been through the file's bytes, so a field that the writer
    // or the reader drops shows up too.
    ASSERT_TRUE(P::WriteSceneFile(*d.file, bytes, error)) << error;
    const auto file = P::ReadSceneFile(bytes, "Level9/Base.ttl", error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_EQ(file->header, 3);
    const P::tbScene& scene = *file->scenes.at(0);
    EXPECT_EQ(scene.environment.values.lightDirection[1], -1.0f);
    EXPECT_EQ(scene.environment.values.fogEnd, 3000.0f);
    // The description gives no light colour; 1 is what a scene gets without one.
    EXPECT_EQ(scene.environment.values.lightColor[0], 1.0f);
    EXPECT_EQ(scene.terrain.maps[0], L"Maps\\Height.tga");
    // The attributes count from 1 and the array from 0, so texture12 lands in slot 11.
    EXPECT_EQ(scene.terrain.textures[11], L"Textures\\rock.dds");
    EXPECT_EQ(scene.water.values.enabled, 1);
    // <Set> writes by byte offset into the water record: 3108 is the height, and the three floats
    // from 3264 are the refraction colour. The fog colour is not set and keeps its default of 1.
    EXPECT_EQ(scene.water.values.height, 30.0f);
    EXPECT_EQ(scene.water.values.refractionColour, (std::array<float, 3>{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(scene.water.values.fogColour, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
    // A texture is kept as an index into the scene's texture list. The name resolves to 0 although
    // <Texture> comes after <Radar>, and the blip texture, which is not given, is -1.
    EXPECT_EQ(scene.radar.radarTexture, 0);
    EXPECT_EQ(scene.radar.blipTexture, -1);
    EXPECT_EQ(scene.textures.at(0).animated, 1);
    const P::tbModelImages& station = scene.models.at(0);
    EXPECT_EQ(P::GetI32(station.image, 420), 25);
    EXPECT_EQ(P::GetI32(station.image, P::kModelChildCount), 1);
    // Station names Lamp as its child before Lamp is declared. The index still comes out as 1,
    // Lamp's place in the model list, so children must be resolved once the models are known.
    EXPECT_EQ(P::GetI32(station.image, P::kModelChildIndices), 1);
    EXPECT_EQ(P::GetI32(station.layers.at(0), 0), 3);
    // The second texture slot, 4 bytes after the first: the layer names one texture, so this one
    // is -1.
    EXPECT_EQ(P::GetI32(station.layers.at(0), P::kLayerTextures + 4), -1);
    EXPECT_EQ(P::GetI32(station.layers.at(0), 40), 6);
    std::wstring meshName;
    ASSERT_TRUE(P::GetWideName(station.meshes.at(0).image, 0, P::kNameField, meshName));
    EXPECT_EQ(meshName, L"Models\\Station.X");
    EXPECT_EQ(station.meshes[0].lights.size(), 1u);
    EXPECT_EQ(P::GetI32(station.meshes[0].soundAttachments.at(0), 128), 1);

    // One for Platform and two from the Lamp line, whose count is 2.
    ASSERT_EQ(scene.placements.size(), 3u);
    const P::tbPlacementRecord& platform = scene.placements[0];
    EXPECT_EQ(platform.name, L"Platform");
    EXPECT_EQ(platform.rotation.x, 90.0f * 0.017453292f);
    EXPECT_EQ(platform.scale.y, 1.0f);
    EXPECT_EQ(platform.tag, 1);
    EXPECT_EQ(platform.values, (std::vector<std::uint32_t>{4u, 5u}));
    // Texel (1, 0) then (1, 1): blue 10 and 40 times 1.5, plus 2.
    EXPECT_EQ(scene.placements[1].position.y, 17.0f);
    // The second copy is one step of 10 further on, at z = 0 over the centre texel, and takes its
    // ground there: 40 * 1.5 + 2 = 62. A height sampled once for the whole <Place> would give 17
    // again.
    EXPECT_EQ(scene.placements[2].position.y, 62.0f);
    EXPECT_EQ(scene.placements[2].position.z, 0.0f);
    EXPECT_EQ(scene.placements[2].modelIndex, 1);
}

TEST_F(SceneDescriptionTest, TheDumpListsTheFilesPlacements) {
    std::string error;
    const auto d = Parse(R"(<Scene><Model name="Lamp" kind="2"/>
<Place model="Lamp" name="Post" position="1 2 3"/></Scene>
)",
                         error);
    ASSERT_NE(d.file, nullptr) << error;
    const std::string dump = tools::ttlgen::DumpSceneFile(*d.file);
    // Only this stretch of the dump is pinned, line break and indent included; what comes before
    // or after it may change freely.
    EXPECT_NE(dump.find("placements 1\n    placement 0 \"Post\" model 0 \"Lamp\" position (1, 2, 3)"),
              std::string::npos)
        << dump;
}

// One faulty scene. `name` becomes part of the test's name, so it must be unique and valid as a
// gtest name. `message` is searched for inside the error, so it may leave out the file name or the
// parser's own wording.
struct BadDescription {
    const char* name;
    const char* scene;
    const char* message;
};

class SceneDescriptionErrorTest : public SceneDescriptionTest,
                                  public testing::WithParamInterface<BadDescription> {};

TEST_P(SceneDescriptionErrorTest, FailsNamingTheFileAndLine) {
    std::string error;
    // A null file is the sign of failure; the error text alone is not enough.
    EXPECT_EQ(Parse(GetParam().scene, error).file, nullptr);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Two cases turn on sizes. A 4-byte float at offset 3370 would end at 3374, past the 3372-byte
// record. The long file name has 52 characters, which at two bytes each need 104 bytes, more than
// the field's 100. BrokenXml checks only the file name, since the rest of that message is the XML
// parser's.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDescriptionErrorTest,
    testing::Values(
        BadDescription{
            "UnknownModel",
            "<Scene>\n<Model name=\"Lamp\"/>\n<Place model=\"Lump\" position=\"0 0 0\"/>\n</Scene>\n",
            "Scenes/Level9/Base.xml:4: no model named \"Lump\""},
        BadDescription{"UnknownAttribute", "<Scene>\n<Texture file=\"a.tga\" size=\"2\"/>\n</Scene>\n",
                       "Scenes/Level9/Base.xml:3: <Texture> has no attribute \"size\""},
        BadDescription{"BadNumber", "<Scene>\n<Environment fog=\"50\"/>\n</Scene>\n",
                       ":3: \"50\" is not 2 numbers"},
        BadDescription{"GroundWithoutMap",
                       "<Scene><Model name=\"A\"/><Place model=\"A\" position=\"0 ground 0\"/></Scene>\n",
                       "a ground height on a scene without heightMap"},
        BadDescription{"SetOutsideTheRecord", "<Scene><Water><Set at=\"3370\" f32=\"1\"/></Water></Scene>\n",
                       "offset 3370 lies outside the 3372-byte record"},
        BadDescription{
            "LongName",
            "<Scene><Texture file=\"0123456789012345678901234567890123456789012345678901\"/></Scene>\n",
            "is longer than its 100-byte field"},
        BadDescription{"BrokenXml", "<Scene>\n<Model name=\"A\">\n</Scene>\n", "Scenes/Level9/Base.xml:"}),
    [](const testing::TestParamInfo<BadDescription>& info) { return std::string(info.param.name); });

}  // namespace
