/*
 * Checks what building a world makes of a scene file's placements: instances, children, lights,
 * bodies, controllers, radar blips and trees. Each test fills a scene file in memory, stores it
 * through the session as Park.ttl, creates the project from that name and builds the world. The
 * results are then looked up by name in the engine's managers, which are reached through
 * GetInstance, or in the project's own copy of the file. The scene must be complete before it is
 * stored, as the build works from the project's file and not from the test's object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/gui/Radar/Radar.h"
#include "engine/input/InputManager/InputManager.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/PhysicsManager.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/project/Project/Project.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "engine/project/tests/SceneFileTestSupport.h"
#include "engine/project/tests/WorldTestSupport.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace project_test {
namespace {

namespace P = Tamber::Project;

constexpr const wchar_t* kBox = L"Models\\BoxUnit.stm";

class InstanceBuildTest : public testing::Test {
protected:
    // googletest constructs the fixture anew for each test, so the ferris count is reset before
    // every one of them. The ferris test relies on this, since it expects exactly the third
    // placement to be built.
    InstanceBuildTest() { P::ResetFerrisCountForTests(); }

    // A one-scene file with one dummy texture, to which the test adds.
    static std::unique_ptr<P::tbSceneFile> NewFile() {
        auto file = MakeEmptyFile(1);
        // Becomes texture 0, which the models in these tests name with `.textures = {0}`.
        AddTexture(*file->scenes[0], L"Textures\\dummy.dds");
        return file;
    }
    // Returns a reference into the placements vector, so a caller can adjust a field on the spot.
    // Another Place on the same scene may move the vector's storage and end the reference.
    // Placements keep the order of the calls, which is what the instance and controller numbers in
    // the tests rest on.
    static P::tbPlacementRecord& Place(P::tbScene& scene, std::int32_t model, const std::wstring& name,
                                       std::int32_t tag = 0) {
        P::tbPlacementRecord& placement = scene.placements.emplace_back();
        placement.modelIndex = model;
        placement.name = name;
        placement.scale = {1.0f, 1.0f, 1.0f};
        placement.position = {10.0f, 0.0f, 20.0f};
        placement.tag = tag;
        return placement;
    }
    // Does the whole run from storing the file to the built world. A test that must act between
    // creating the project and building the world spells these steps out instead.
    P::tbProject* Build(const P::tbSceneFile& file) {
        m_Session.Write("Park.ttl", file);
        P::tbProject* project = m_Session.Create(L"Park", L"Park.ttl");
        project->BuildWorld(L"World 1", L"");
        return project;
    }
    // Gives null when no static mesh has that name, which one test uses as its expected result;
    // the others need the mesh to exist before they ask for its instances.
    static Tamber::tbIStaticMesh* Mesh(const std::wstring& name) {
        return Tamber::Mesh::tbMeshManager::GetInstance()->FindStaticMesh(name);
    }

    WorldSession m_Session;
};

TEST_F(InstanceBuildTest, EveryPlacementOfABuiltModelBecomesAnInstanceNamedAfterIt) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    AddModel(scene, {.name = L"Lamp", .textures = {0}, .meshes = {kBox, kBox}});
    AddModel(scene, {.name = L"RailAlpha", .textures = {0}, .meshes = {kBox}});
    // Two placements share model 0, so one mesh should carry two instances in placement order. The
    // rail is placed in the same way, yet no static mesh named RailAlpha may exist afterwards.
    Place(scene, 0, L"Lamp One");
    Place(scene, 0, L"Lamp Two", 2);
    Place(scene, 1, L"Rail");
    Build(*file);
    Tamber::tbIStaticMesh* lamp = Mesh(L"Lamp");
    ASSERT_NE(lamp, nullptr);
    // Asserted, not just expected, because GetInstance(1) below needs the second instance.
    ASSERT_EQ(lamp->GetInstanceCount(), 2);
    EXPECT_EQ(lamp->GetInstance(0)->GetName(), L"Lamp One");
    EXPECT_EQ(lamp->GetInstance(1)->GetTag(), 2);
    EXPECT_EQ(lamp->GetInstance(1)->GetPosition().z, 20.0f);
    EXPECT_EQ(Mesh(L"RailAlpha"), nullptr);
}

TEST_F(InstanceBuildTest, LightsTakeTheElementsNameAndTheCallsNumberChildrenTheNextNumbers) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    // Child 1 is the index of Bulb in the scene's models. Bulb is never placed itself, so its one
    // instance can only come from the lamp's build.
    AddModel(scene, {.name = L"Lamp", .textures = {0}, .meshes = {kBox, kBox}, .children = {1}});
    AddModel(scene, {.name = L"Bulb", .textures = {0}, .meshes = {kBox}});
    for (P::tbModelImages& model : scene.models) {
        // Builds a zero-filled light of the record's size and names it at offset 0. Its count need
        // not be set in the mesh image, since the writer takes counts from the lists.
        P::tbImage& light = model.meshes[0].lights.emplace_back(P::RecordSize::kLight);
        P::PutWideName(light, 0, P::kNameField, L"Glow");
    }
    Place(scene, 0, L"Lamp One");
    Build(*file);
    Tamber::tbInstance* lamp = Mesh(L"Lamp")->GetInstance(0);
    Tamber::tbInstance* bulb = Mesh(L"Bulb")->GetInstance(0);
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->GetName(), L"Lamp One Child");
    EXPECT_EQ(bulb->GetParent(), lamp);
    ASSERT_EQ(lamp->GetChildCount(), 1);
    auto* lights = Tamber::Light::tbLightManager::GetInstance();
    const std::wstring lampElement = lamp->GetGroup(0)->GetElement(0)->GetName();
    const std::wstring bulbElement = bulb->GetGroup(0)->GetElement(0)->GetName();
    // A light's name is its element's name, the light record's name and a number: 0 for the placed
    // lamp, 1 for the child built after it.
    EXPECT_NE(lights->FindPoint(lampElement + L"Glow 0"), nullptr);
    EXPECT_NE(lights->FindPoint(bulbElement + L"Glow 1"), nullptr);
    EXPECT_EQ(lights->FindPoint(lamp->GetGroup(0)->GetElement(1)->GetName() + L"Glow 0"), nullptr)
        << "the second element takes the second mesh record, which has no light";
}

// One row of the body table: the kind stored in the mesh record and the body expected from it. An
// empty suffix means that no body is expected, and the last two fields are then not looked at.
struct BodyCase {
    const char* name;
    float kind;
    const wchar_t* suffix;
    bool dynamic;
    int enabled;
};

class BodyBuildTest : public InstanceBuildTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(BodyBuildTest, TheMeshRecordsBodyKindMakesItsBodyOwnedByTheInstance) {
    const BodyCase& c = GetParam();
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    AddModel(scene, {.name = L"Crate", .textures = {0}, .meshes = {kBox}, .bodies = {c.kind}});
    // Three different factors make a mix-up of axes show: a box height scaled by x would be 2
    // times the mesh's, not 3 times.
    Place(scene, 0, L"Crate One").scale = {2.0f, 3.0f, 4.0f};
    Build(*file);
    Tamber::tbInstance* crate = Mesh(L"Crate")->GetInstance(0);
    auto* physics = Tamber::Physics::tbPhysicsManager::GetInstance();
    // The name joins the placement's name, the suffix for the body's type and two numbers, for
    // example "Crate One PhysicsBox 0 0".
    const std::wstring name = L"Crate One" + std::wstring(c.suffix) + L" 0 0";
    Tamber::Physics::tbIPhysics* body = nullptr;
    // The finders are tried in turn because each body type has its own lookup. All three results
    // fit the common interface, through which the shared checks below are made.
    if (auto* box = physics->FindBox(name)) {
        body = box;
        const Tamber::tbElement& element = *crate->GetGroup(0)->GetElement(0);
        const platform::math::Box& bounds = element.GetBoundingBox();
        EXPECT_FLOAT_EQ(box->GetSize().y, (bounds.max.y - bounds.min.y) * element.GetScale().y);
    } else if (auto* cylinder = physics->FindCylinder(name)) {
        body = cylinder;
    } else if (auto* mesh = physics->FindMesh(name)) {
        body = mesh;
    }
    // For the row without a body the test ends here, before the assertion that a body was found.
    if (c.suffix[0] == 0) {
        EXPECT_EQ(physics->FindBox(L"Crate One PhysicsBox 0 0"), nullptr);
        return;
    }
    ASSERT_NE(body, nullptr) << "no body " << platform::os::ToUtf8(name);
    EXPECT_EQ(body->IsDynamic(), c.dynamic);
    EXPECT_EQ(body->GetEnabled(), c.enabled);
    // The collision packet must lead back to the instance, not to the element or the mesh.
    EXPECT_EQ(body->GetCollisionPacket()->owner, crate);
}

// Kinds 102 and 103 expect the same dynamic box. The cylinder and the triangle mesh are expected
// to exist but start disabled, while the boxes start enabled.
INSTANTIATE_TEST_SUITE_P(Cases, BodyBuildTest,
                         testing::Values(BodyCase{"StaticBox", 101.0f, L" PhysicsBox", false, 1},
                                         BodyCase{"DynamicBox", 102.0f, L" PhysicsBox", true, 1},
                                         BodyCase{"DynamicBox103", 103.0f, L" PhysicsBox", true, 1},
                                         BodyCase{"Cylinder", 104.0f, L" PhysicsCylinder", false, 0},
                                         BodyCase{"TriangleMesh", 105.0f, L" PhysicsMesh", false, 0},
                                         BodyCase{"None", 0.0f, L"", false, 0}),
                         [](const testing::TestParamInfo<BodyCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A hover tank's controller drives the box of a placement tagged 2 whose
// model names controller kind 2, and no other.
TEST_F(InstanceBuildTest, OnlyATagTwoBoxOfControllerKindTwoBecomesAHoverTank) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    AddModel(scene, {.name = L"Tank", .textures = {0}, .meshes = {kBox}, .bodies = {102.0f}});
    AddModel(scene, {.name = L"Buggy", .textures = {0}, .meshes = {kBox}, .bodies = {102.0f}});
    // The word at 844 of the model's image is the controller kind. Both models ask for the same
    // body, 102, so that this word is the only setting in which they differ besides the name.
    P::PutI32(scene.models[0].image, 844, 2);
    P::PutI32(scene.models[1].image, 844, 1);
    // Each of the other two placements misses one condition: Tank B has the right model but tag 0,
    // Buggy A has tag 2 but a model of controller kind 1.
    Place(scene, 0, L"Tank A", 2);
    Place(scene, 0, L"Tank B", 0);
    Place(scene, 1, L"Buggy A", 2);
    Build(*file);
    auto* input = Tamber::Input::tbInputManager::GetInstance();
    // The controller is named after the model, Tank, and not after the placement, Tank A. The
    // numbers 1 and 2 looked for below are the positions of Tank B and Buggy A in the placement
    // list.
    EXPECT_NE(input->FindController(L"Tank HoverTankController 0"), nullptr);
    EXPECT_EQ(input->FindController(L"Tank HoverTankController 1"), nullptr);
    EXPECT_EQ(input->FindController(L"Buggy HoverTankController 2"), nullptr);
}

// With a radar in the scene, the instances tagged 1 show on it.
TEST_F(InstanceBuildTest, ATagOneInstanceGetsABlipOnTheScenesRadar) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    // Both indices start at -1, and -1 in either means no radar, so both have to be set; 0 is the
    // dummy texture.
    scene.radar.radarTexture = 0;
    scene.radar.blipTexture = 0;
    AddModel(scene, {.name = L"Gem", .textures = {0}, .meshes = {kBox}});
    Place(scene, 0, L"Gem Tagged", 1);
    Place(scene, 0, L"Gem Plain", 0);
    P::tbProject* project = Build(*file);
    // The cast gives null when there is no radar or it is of another class, and the assertion
    // stops the test before the blips are asked for.
    auto* radar = dynamic_cast<Tamber::GUI::tbRadar*>(project->GetRadar());
    ASSERT_NE(radar, nullptr);
    EXPECT_NE(radar->FindBlip(Mesh(L"Gem")->GetInstance(0)), nullptr);
    EXPECT_EQ(radar->FindBlip(Mesh(L"Gem")->GetInstance(1)), nullptr);
}

TEST_F(InstanceBuildTest, OnlyEveryThirdFerrisLightIsBuilt) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    AddModel(scene, {.name = L"FerrisLF2", .textures = {0}, .meshes = {kBox}});
    // Four placements show both sides of the rule: One and Two are passed over, Three is built,
    // and Four begins the next round without being built.
    for (const wchar_t* name : {L"One", L"Two", L"Three", L"Four"}) {
        Place(scene, 0, name);
    }
    Build(*file);
    Tamber::tbIStaticMesh* lights = Mesh(L"FerrisLF2");
    ASSERT_EQ(lights->GetInstanceCount(), 1);
    EXPECT_EQ(lights->GetInstance(0)->GetName(), L"Three");
}

TEST_F(InstanceBuildTest, ASmallTreeGrowsByThreeDrawsOfTheEnginesGenerator) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    AddModel(scene, {.name = L"SmallTree", .kind = 2, .textures = {0}, .meshes = {kBox}});
    Place(scene, 0, L"Tree");
    // Works out the expected scale beforehand from the same seed. A draw of 0 gives 1 and a draw
    // of 32767 gives 1.999. The order matters: the first draw belongs to x and the second to y.
    Tamber::SeedRand(7);
    const float x = 1.0f + static_cast<float>(Tamber::Rand()) / 32767.0f * 0.999f;
    const float y = 1.0f + static_cast<float>(Tamber::Rand()) / 32767.0f * 0.999f;
    // Seeding again lets the build repeat the two draws above. The match holds only if nothing in
    // Build draws a number before the tree does.
    Tamber::SeedRand(7);
    P::tbProject* project = Build(*file);
    const platform::math::Vec3 scale = Mesh(L"SmallTree")->GetInstance(0)->GetScale();
    // Compared exactly, so the build has to do the same float arithmetic in the same order;
    // regrouping the formula could change the last bit.
    EXPECT_EQ(scale.x, x);
    EXPECT_EQ(scale.y, y);
    EXPECT_EQ(project->GetFile()->scenes[0]->placements[0].scale.x, x) << "the placement keeps the change";
}

TEST_F(InstanceBuildTest, AMissingSoundWarnsOnceAndTheObjectsAreBuiltWithTheirChildren) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    AddModel(scene, {.name = L"Kiosk", .textures = {0}, .meshes = {kBox}, .children = {1}});
    AddModel(scene, {.name = L"Awning", .textures = {0}, .meshes = {kBox}});
    scene.sounds.emplace_back(P::RecordSize::kSound);
    // The sound's file name stands at 104 of its record, not at 0 as a light's name does.
    P::PutWideName(scene.sounds[0], 104, P::kNameField, L"Sounds\\Missing.wav");
    P::tbImage& link =
        scene.models[0].meshes[0].soundAttachments.emplace_back(P::RecordSize::kSoundAttachment);
    // Ties the attachment to sound 0, the scene's one sound. The new image is already zero, so
    // this line states the link and does not alter the bytes.
    P::PutI32(link, 100, 0);
    // Two kiosks with the same attachment meet the missing sound twice, which is what gives the
    // single expected warning its meaning.
    Place(scene, 0, L"Kiosk One");
    Place(scene, 0, L"Kiosk Two");
    m_Session.Write("Park.ttl", *file);
    P::tbProject* project = m_Session.Create(L"Park", L"Park.ttl");
    // The sound record names a wave file nobody wrote: there is no sound.
    platform::os::ResetWarningsForTests();
    project->BuildWorld(L"World 1", L"");
    EXPECT_EQ(platform::os::WarningCount(), 1);
    ASSERT_EQ(Mesh(L"Kiosk")->GetInstanceCount(), 2);
    // The awning is not placed; its two instances are the children of the two kiosks.
    EXPECT_EQ(Mesh(L"Awning")->GetInstanceCount(), 2);
    EXPECT_EQ(Mesh(L"Kiosk")->GetInstance(1)->GetChildCount(), 1);
}

TEST_F(InstanceBuildTest, WithoutTerrainATreeStandsAtGroundSixtyLiftedByItsTrunk) {
    auto file = NewFile();
    P::tbScene& scene = *file->scenes[0];
    // An empty file has no trees, so they are moved out of a full one. The unique pointers keep
    // them alive after that temporary file is gone.
    scene.trees = std::move(MakeFullFile()->scenes[0]->trees);
    // The product of these two, 2 x 0.25 = 0.5, matches the 0.5 in the sums checked below.
    scene.trees[0]->root->Length = 2.0f;
    scene.trees[0]->root->RadiusRatio = 0.25f;
    // The children are the indices of the three models added next: the leaves, the trunk and the
    // roots. Only the last two have a mesh.
    AddModel(scene,
             {.name = L"LargeTree", .kind = 4, .shaderType = 4, .textures = {0}, .children = {1, 2, 3}});
    AddModel(scene, {.name = L"LargeTree Leaves", .kind = 7, .shaderType = 5, .textures = {0}});
    AddModel(scene, {.name = L"Trunk1", .textures = {0}, .meshes = {kBox}});
    AddModel(scene, {.name = L"Roots", .textures = {0}, .meshes = {kBox}});
    // The height 12 should leave no trace: the expected 61 is worked out from the ground at 60
    // alone.
    Place(scene, 0, L"Oak").position = {5.0f, 12.0f, 5.0f};
    P::tbProject* project = Build(*file);
    // Read from the project's file, where the build records the new height; the test's own object
    // keeps 12.
    const P::tbPlacementRecord& oak = project->GetFile()->scenes[0]->placements[0];
    // 60 + 6 x 0.5 - 2, and the scale 1.3 the large tree takes.
    EXPECT_FLOAT_EQ(oak.position.y, 61.0f);
    auto* trees = Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance();
    // The large tree is looked up as a branch in the gardens manager, while its trunk and roots
    // are ordinary static meshes.
    ASSERT_NE(trees->FindBranch(L"LargeTree"), nullptr);
    ASSERT_EQ(trees->FindBranch(L"LargeTree")->GetInstanceCount(), 1);
    EXPECT_FLOAT_EQ(trees->FindBranch(L"LargeTree")->GetInstance(0)->GetScale().x, 1.3f);
    // Each static-mesh child multiplies the placement's scale by 2 x 0.5
    // and halves y, the second starting from the first's change.
    EXPECT_FLOAT_EQ(Mesh(L"Trunk1")->GetInstance(0)->GetScale().y, 0.65f);
    // Traced from 1.3: the trunk gets 1.3 x 1 / 2 = 0.65 and the roots 0.65 x 1 / 2 = 0.325. The
    // leaves come first in the child list but do not halve y; otherwise the trunk would already
    // stand at 0.325.
    EXPECT_FLOAT_EQ(Mesh(L"Roots")->GetInstance(0)->GetScale().y, 0.325f);
    // x is multiplied by 2 x 0.5 = 1 for each of the two children and never halved, so it stays at
    // 1.3.
    EXPECT_FLOAT_EQ(Mesh(L"Roots")->GetInstance(0)->GetScale().x, 1.3f);
}

}  // namespace
}  // namespace project_test
