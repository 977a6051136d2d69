/*
 * Checks how the model records of a scene become shader choices, materials, meshes and entities.
 * The shader tests build a scene in memory, pass it through a file image and ask for the choice
 * alone. The later tests write a scene file through a WorldSession, create a project from it,
 * build "World 1" and then look the results up by name in the shared managers. That order matters,
 * since a project reads its file when it is created. Several expectations hang on a model's name
 * as well as its kind and shader type, so the names in the rows are part of the input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/World.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/material/Material/Material.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/project/Project/ShaderChoice.h"
#include "engine/project/tests/SceneFileTestSupport.h"
#include "engine/project/tests/WorldTestSupport.h"
#include "platform/os/Fatal.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Text.h"

namespace project_test {
namespace {

namespace P = Tamber::Project;

// One row: the model's shader type, kind, animation and scatter going in, the shader pair and
// texture count coming out. `textures` is the number expected in the choice, not the number the
// model has, which is three in each row. `name` becomes part of the test's name, so it must be
// unique and free of spaces.
struct ShaderCase {
    const char* name;
    std::int32_t shaderType;
    std::int32_t kind;
    bool animated;
    std::int32_t scatter;
    const wchar_t* vertex;
    const wchar_t* pixel;
    std::size_t textures;
};

class ShaderChoiceTest : public testing::TestWithParam<ShaderCase> {};

// The first layer names three textures: the first animated or not.
TEST_P(ShaderChoiceTest, TheFirstLayerChoosesThePairAndTheTextures) {
    const ShaderCase& c = GetParam();
    auto file = MakeEmptyFile(1);
    P::tbScene& scene = *file->scenes[0];
    // Only the first texture takes the row's flag; the second stays unanimated, so a change in the
    // result comes from layer one.
    AddTexture(scene, L"Textures\\first.dds", c.animated ? 1 : 0);
    AddTexture(scene, L"Textures\\second.dds");
    // The trees are moved out of a temporary file that is gone at the end of this statement;
    // nothing else of the full file enters the scene.
    scene.trees = std::move(MakeFullFile()->scenes[0]->trees);
    // The texture numbers index the scene's list, so the model names first.dds once and second.dds
    // twice. The repeated index still counts: rows that keep all layers expect 3 textures, not 2.
    AddModel(scene, {.name = L"Model",
                     .kind = c.kind,
                     .shaderType = c.shaderType,
                     .textures = {0, 1, 1},
                     .scatter = c.scatter});
    // The choice is made on the scene that came back from the file image, so a field lost in
    // writing or reading fails here too.
    const auto read = ReadBack(*file);
    P::tbShaderChoice choice;
    ASSERT_TRUE(P::ChooseShaders(*read->scenes[0], 0, choice));
    EXPECT_EQ(choice.vertexShader, c.vertex);
    EXPECT_EQ(choice.pixelShader, c.pixel);
    // Stops the test on a wrong count, because the lines below index the first and last entries,
    // which an empty list does not have.
    ASSERT_EQ(choice.textures.size(), c.textures);
    EXPECT_EQ(choice.textures[0], L"Textures\\first.dds");
    // Only the animated rows pin down the last texture, second.dds. For the others both sides are
    // the same value, and the count above is the check.
    EXPECT_EQ(choice.textures.back(), c.animated ? L"Textures\\second.dds" : choice.textures.back());
}

// The count starts from the model's three layers. Kinds 4 and 7 cut it to two, and an animated
// first texture doubles what remains: 3 becomes 6 for type 6 of kind 3, 2 becomes 4 for type 6 of
// kind 7. The shader type can override the kind: kind 7 has its own pair with type 0 but takes the
// Anim Snap pair with animated type 6. Scatter 1 gives types 6 and 8 the same GASC pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderChoiceTest,
    testing::Values(
        ShaderCase{"Kind2Type0IsBumped", 0, 2, false, 0, L"Bumped Vertex Shader", L"Bumped Pixel Shader", 3},
        ShaderCase{"Type3", 3, 3, false, 0, L"Bumped Vertex Shader", L"Bumped Pixel Shader", 3},
        ShaderCase{"Type6Unanimated", 6, 3, false, 0, L"Billboard Vertex Shader Shadow Wind",
                   L"Billboard Pixel Shader GASC", 3},
        ShaderCase{"Type6Animated", 6, 3, true, 0, L"Billboard Vertex Shader Anim Snap",
                   L"Billboard Pixel Shader Anim Snap", 6},
        ShaderCase{"Type6Scatter", 6, 3, false, 1, L"Billboard Vertex Shader GASC",
                   L"Billboard Pixel Shader GASC", 3},
        ShaderCase{"Type8Unlit", 8, 3, false, 0, L"Billboard Vertex Shader Unlit",
                   L"Billboard Pixel Shader Unlit", 3},
        ShaderCase{"Type8Scatter", 8, 3, false, 1, L"Billboard Vertex Shader GASC",
                   L"Billboard Pixel Shader GASC", 3},
        ShaderCase{"Kind4StopsAtTwo", 0, 4, false, 0, L"Vegetation Vertex Shader", L"Vegetation Pixel Shader",
                   2},
        ShaderCase{"Kind7StopsAtTwo", 0, 7, false, 0, L"Vegetation Billboard Vertex Shader",
                   L"Vegetation Billboard Pixel Shader", 2},
        ShaderCase{"Kind7AnimatedDoubled", 6, 7, true, 0, L"Billboard Vertex Shader Anim Snap",
                   L"Billboard Pixel Shader Anim Snap", 4},
        ShaderCase{"Kind8", 0, 8, false, 0, L"Bones Unlit Vertex Shader", L"Bones Unlit Pixel Shader", 3},
        ShaderCase{"Type18", 18, 2, false, 0, L"Waterfall Vertex Shader", L"Waterfall Pixel Shader", 3},
        ShaderCase{"Type24", 24, 2, false, 0, L"Bones Unlit Vertex Shader", L"Bones Unlit Pixel Shader", 3}),
    [](const testing::TestParamInfo<ShaderCase>& info) { return std::string(info.param.name); });

// Covers the refusal: kind 5 with type 0 has no pair, so ChooseShaders answers false. The build
// test for a leaf model further down relies on the same combination.
TEST(ShaderChoiceTest, AKindWithoutShadersOfAnUnknownTypeChoosesNone) {
    auto file = MakeEmptyFile(1);
    AddModel(*file->scenes[0], {.name = L"Leaf", .kind = 5, .shaderType = 0});
    const auto read = ReadBack(*file);
    P::tbShaderChoice choice;
    // A marker value: a choice that was cleared or half filled before the refusal would overwrite
    // it.
    choice.vertexShader = L"untouched";
    EXPECT_FALSE(P::ChooseShaders(*read->scenes[0], 0, choice));
    EXPECT_EQ(choice.vertexShader, L"untouched");
}

// One model name and kind, the data file its project is made from, and whether the model is
// expected to be built. The file counts as input because the same model can be built for one level
// and skipped for another.
struct SkipCase {
    const wchar_t* model;
    std::int32_t kind;
    const wchar_t* file;
    bool vegetation;
    bool built;
};

class ModelSkipTest : public testing::TestWithParam<SkipCase> {
protected:
    WorldSession m_Session;
};

TEST_P(ModelSkipTest, OnlyTheModelsOfTheParkAreBuilt) {
    const SkipCase& c = GetParam();
    P::tbProject* project = m_Session.Create(L"Skip", c.file);
    // Vegetation is on in a new project and is only ever switched off here, so the other rows make
    // no call.
    if (!c.vegetation) {
        project->DisableVegetation();
    }
    // The model is made by hand and never joins the project's scene; the answer rests on its name
    // and kind together with the project's file and vegetation flag.
    Tamber::tbProjectModel model;
    model.name = c.model;
    model.modelKind = c.kind;
    EXPECT_EQ(project->IsModelBuilt(model), c.built);
}

// The rows work in pairs. YellowFlower is built for Tropical and skipped for Level1. Trunk1 and
// Lamp are both kind 2, yet only Trunk1 goes when vegetation is off, so the name decides there.
// Sign is skipped as kind 7 or 8 even with vegetation on, while the material rows below build a
// Sign of kind 2.
INSTANTIATE_TEST_SUITE_P(Cases, ModelSkipTest,
                         testing::Values(SkipCase{L"YellowFlower", 3, L"Tropical/Base.ttl", true, true},
                                         SkipCase{L"YellowFlower", 3, L"Level1/Base.ttl", true, false},
                                         SkipCase{L"HedgeArcSmallFlower", 2, L"Level1/Base.ttl", true, false},
                                         SkipCase{L"RailAlpha", 2, L"Tropical/Base.ttl", true, false},
                                         SkipCase{L"CastleLFRed", 2, L"Level1/Base.ttl", true, false},
                                         SkipCase{L"Trunk1", 2, L"Level1/Base.ttl", true, true},
                                         SkipCase{L"Trunk1", 2, L"Level1/Base.ttl", false, false},
                                         SkipCase{L"SmallTree", 4, L"Level1/Base.ttl", false, false},
                                         SkipCase{L"SmallTree", 4, L"Level1/Base.ttl", true, true},
                                         SkipCase{L"Lamp", 2, L"Level1/Base.ttl", false, true},
                                         SkipCase{L"Sign", 7, L"Level1/Base.ttl", true, false},
                                         SkipCase{L"Sign", 8, L"Level1/Base.ttl", true, false}));

class ModelBuildTest : public testing::Test {
protected:
    // Builds "World 1" from a one-scene file of `models` over `textures`.
    P::tbProject* Build(const std::vector<ModelSpec>& models,
                        const std::vector<std::wstring>& textures = {L"Textures\\dummy.dds"}) {
        auto file = MakeEmptyFile(1);
        P::tbScene& scene = *file->scenes[0];
        // Models refer to textures by position, so the order of `textures` fixes the numbers a
        // ModelSpec may use; with the default list only 0 is valid.
        for (const std::wstring& texture : textures) {
            AddTexture(scene, texture);
        }
        for (const ModelSpec& model : models) {
            AddModel(scene, model);
        }
        // Each terrain slot gets a name, then slot 11 gets one found nowhere else in the scene, so
        // that a test can tell whether the terrain's textures were loaded.
        scene.terrain.textures.fill(L"Textures\\dummy.dds");
        scene.terrain.textures[11] = L"Textures\\Terrain\\DetailMask.tga";
        m_Session.Write("Models.ttl", *file);
        P::tbProject* project = m_Session.Create(L"Models", L"Models.ttl");
        project->BuildWorld(L"World 1", L"");
        return project;
    }
    // Answers null both for an unknown name and for a material of another class, as a failed
    // pointer cast gives null. Materials are named after their model: "Lamp" gives "Lamp
    // Material".
    static Tamber::Material::tbMaterial* Material(const std::wstring& name) {
        return dynamic_cast<Tamber::Material::tbMaterial*>(
            Tamber::Material::tbMaterialManager::GetInstance()->FindMaterial(name));
    }

    WorldSession m_Session;
};

TEST_F(ModelBuildTest, EachModelKindMakesItsMaterialAndEntity) {
    // Kind 2 should give a static mesh, kind 3 a billboard and kind 9 nothing. All three share one
    // build, so the skipped kind must not stop the others.
    Build({{.name = L"Lamp", .kind = 2, .textures = {0}, .meshes = {L"Models\\BoxUnit.stm"}},
           {.name = L"Grass", .kind = 3, .shaderType = 6, .textures = {0}},
           {.name = L"Flag", .kind = 9}});
    Tamber::tbIMeshManager* meshes = Tamber::Mesh::tbMeshManager::GetInstance();
    EXPECT_NE(meshes->FindStaticMesh(L"Lamp"), nullptr);
    EXPECT_NE(meshes->FindBillboard(L"Grass"), nullptr);
    ASSERT_NE(Material(L"Lamp Material"), nullptr);
    EXPECT_EQ(Material(L"Flag Material"), nullptr) << "kind 9 is not built";
}

// One row of inputs and expected states. `destBlend` serves as both, since the material should
// carry the model's value unchanged.
struct MaterialCase {
    const char* name;
    const wchar_t* model;
    std::int32_t shaderType;
    std::int32_t destBlend;
    int optionX;
    int optionY;
    int zWrite;
};

// Adds the parameter through WithParamInterface because ModelBuildTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class MaterialBuildTest : public ModelBuildTest, public testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialBuildTest, TheFirstLayerSetsTheMaterialsStates) {
    const MaterialCase& c = GetParam();
    Build({{.name = c.model,
            .kind = 2,
            .shaderType = c.shaderType,
            .textures = {0},
            .destBlend = c.destBlend,
            .meshes = {L"Models\\BoxUnit.stm"}}});
    Tamber::Material::tbMaterial* material = Material(std::wstring(c.model) + L" Material");
    ASSERT_NE(material, nullptr);
    // The same value is expected in each row, whatever the shader type or blend.
    EXPECT_EQ(material->GetAlphaFunc(), 7);
    EXPECT_EQ(material->GetDestBlend(), c.destBlend);
    EXPECT_EQ(material->GetShaderOptionX(), c.optionX);
    EXPECT_EQ(material->GetShaderOptionY(), c.optionY);
    EXPECT_EQ(material->GetZWriteEnable(), c.zWrite);
}

// Option Y is 1 for types 10 and 12, but CastleWall, also type 10, gets 0 because of its name.
// Option X is 1 for types 11 and 17. Depth writing goes off for destination blend 2 and stays on
// for 6, so it is not blending as such that turns it off.
INSTANTIATE_TEST_SUITE_P(Cases, MaterialBuildTest,
                         testing::Values(MaterialCase{"Type10", L"Rock", 10, 0, 0, 1, 1},
                                         MaterialCase{"Type12", L"Rail", 12, 0, 0, 1, 1},
                                         MaterialCase{"Type10Castle", L"CastleWall", 10, 0, 0, 0, 1},
                                         MaterialCase{"Type11", L"Glass", 11, 0, 1, 0, 1},
                                         MaterialCase{"Type17", L"Sign", 17, 0, 1, 0, 1},
                                         MaterialCase{"AdditiveBlend", L"Glow", 3, 2, 0, 0, 0},
                                         MaterialCase{"OtherBlend", L"Pane", 3, 6, 0, 0, 1}),
                         [](const testing::TestParamInfo<MaterialCase>& info) {
                             return std::string(info.param.name);
                         });

// The material manager loads a material's textures by name: the model's
// own texture is never loaded, the scene's terrain textures are.
TEST_F(ModelBuildTest, Type14TakesTheTerrainTexturesOneToTwelve) {
    Build(
        {{.name = L"Bank", .kind = 2, .shaderType = 14, .textures = {0}, .meshes = {L"Models\\BoxUnit.stm"}}},
        {L"Textures\\Terrain\\GrassMixIn.tga"});
    const auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
    ASSERT_NE(Material(L"Bank Material"), nullptr);
    // DetailMask.tga comes from terrain slot 11, set in Build, and GrassMixIn.tga is the model's
    // own texture 0. The pair shows which of the two sets the material took.
    EXPECT_NE(materials->FindTexture(L"Textures\\Terrain\\DetailMask.tga"), nullptr);
    EXPECT_EQ(materials->FindTexture(L"Textures\\Terrain\\GrassMixIn.tga"), nullptr);
}

TEST_F(ModelBuildTest, TheWaterfallAndMistTypesMakeTheirOwnMaterials) {
    Build(
        {{.name = L"Falls", .kind = 2, .shaderType = 18, .textures = {0}, .meshes = {L"Models\\BoxUnit.stm"}},
         {.name = L"Spray",
          .kind = 2,
          .shaderType = 19,
          .textures = {0},
          .meshes = {L"Models\\BoxUnit.stm"}}});
    EXPECT_NE(Material(L"Falls Material"), nullptr);
    EXPECT_NE(Material(L"Spray Material"), nullptr);
}

// The tree's only child is a leaf of kind 5 and type 0, for which no shaders can be chosen.
// BuildWorld treats that as fatal rather than skipping the leaf.
TEST_F(ModelBuildTest, ALeafModelWithoutShadersStopsTheBuildAtLine891) {
    auto file = MakeEmptyFile(1);
    P::tbScene& scene = *file->scenes[0];
    scene.trees = std::move(MakeFullFile()->scenes[0]->trees);
    // Children are positions in the scene's model list, so 1 means the model added next.
    AddModel(scene, {.name = L"Palm", .kind = 4, .children = {1}});
    AddModel(scene, {.name = L"Palm Leaves", .kind = 5, .shaderType = 0});
    m_Session.Write("Palm.ttl", *file);
    P::tbProject* project = m_Session.Create(L"Palm", L"Palm.ttl");
    // The fatal message is handed back as text, so the test can go on to compare it. The number
    // 891 is part of that text and must stay as it is.
    const std::string message =
        platform::os::CaptureFatalMessage([&] { project->BuildWorld(L"World 1", L""); });
    EXPECT_NE(message.find("Project\\Project At Line # 891"), std::string::npos) << message;
}

TEST_F(ModelBuildTest, ATreeGetsItsLeafMaterialFromItsFirstChildAndTriplesItsSwayScale) {
    auto file = MakeEmptyFile(1);
    P::tbScene& scene = *file->scenes[0];
    AddTexture(scene, L"Textures\\dummy.dds");
    scene.trees = std::move(MakeFullFile()->scenes[0]->trees);
    AddModel(scene, {.name = L"Palm", .kind = 4, .shaderType = 4, .textures = {0}, .children = {1}});
    AddModel(scene, {.name = L"Palm Leaves", .kind = 7, .shaderType = 5, .textures = {0}, .destBlend = 2});
    // Writes 1.5 straight into the model's record image, at the byte offset the sway scale is read
    // from. It has to come after AddModel, which makes the image, and before the file is written.
    platform::os::PutFloat(scene.models[0].image.data() + 856, 1.5f);
    m_Session.Write("Palm.ttl", *file);
    P::tbProject* project = m_Session.Create(L"Palm", L"Palm.ttl");
    project->BuildWorld(L"World 1", L"");
    // The leaf material is named after the tree, not after the child that supplies its settings.
    Tamber::Material::tbMaterial* leaves = Material(L"Palm Leaf Material");
    ASSERT_NE(leaves, nullptr);
    // Only the child was given blend 2, so the value shows that the material came from it.
    EXPECT_EQ(leaves->GetDestBlend(), 2);
    EXPECT_EQ(leaves->GetAlphaFunc(), 7);
    // 1.5 times 3 is 4.5, which a float holds exactly, so plain equality is enough. The tripled
    // value is found in the project's own scene record.
    EXPECT_EQ(project->GetScene()->models[0].swayScale, 4.5f);
}

TEST_F(ModelBuildTest, OnlyTheProjectThatMadeTheRadarQueuesItsInstance) {
    std::vector<P::tbProject*> projects;
    std::size_t entries = 0;
    for (int p = 0; p < 3; ++p) {
        auto file = MakeEmptyFile(1);
        P::tbScene& scene = *file->scenes[0];
        AddTexture(scene, L"Textures\\dummy.dds");
        scene.radar.radarTexture = 0;
        scene.radar.blipTexture = 0;
        // File and project names differ in each round; a repeated project name would answer the
        // first project and test nothing new.
        const std::string name = "Radar" + std::to_string(p) + ".ttl";
        m_Session.Write(name, *file);
        P::tbProject* project =
            m_Session.Create(L"Project " + std::to_wstring(p), platform::os::FromUtf8(name));
        // The three projects build into the same world, since BuildWorld finds an existing world
        // by name. The world is cast to its event manager side to count what it owns.
        auto* world = dynamic_cast<Tamber::tbEventManager*>(project->BuildWorld(L"World 1", L""));
        // The first build sets the mark, radar included. Later builds must leave the count there,
        // so a second queued instance would show as a higher number.
        if (p == 0) {
            entries = world->GetOwnedEntryCount();
        }
        EXPECT_EQ(world->GetOwnedEntryCount(), entries) << "project " << p;
        projects.push_back(project);
    }
    // Checked for null first, because two missing instances would also compare equal below.
    ASSERT_NE(projects[0]->GetRadarInstance(), nullptr);
    EXPECT_EQ(projects[2]->GetRadar(), projects[0]->GetRadar());
    EXPECT_EQ(projects[2]->GetRadarInstance(), projects[0]->GetRadarInstance());
}

}  // namespace
}  // namespace project_test
