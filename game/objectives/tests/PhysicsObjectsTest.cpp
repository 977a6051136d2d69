/*
 * Checks how a physics object is put together from a scene mesh, its collision sub-meshes and
 * their physics bodies. Each test fills the scene first through Mesh, Box and Cylinder, then calls
 * Build, which finds the pieces by name, so whatever an object is to use must exist before its
 * Build. The fixture keeps the built objectives, and their number and names decide which instance
 * the next Build takes. The last test goes on to place an object and to show and hide it,
 * following sizes, positions and enabled flags through to the bodies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/tests/GameSession.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/os/Fatal.h"

namespace {

using Tamber::tbGame;
using Tamber::tbInstance;
using Tamber::tbPlacement;
namespace pm = platform::math;

constexpr float kPi = 3.14159265f;
// Shared by all the test meshes: SetUp creates the material and Mesh refers to it by this name.
constexpr const wchar_t* kWhite = L"Physics Objects White";

// Compares each component to within 0.001, enough for the rounding of a turn by a float quarter
// circle. The checks are not fatal, so one call can report all three components.
void ExpectNear(const pm::Vec3& actual, const pm::Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A Campaign game on the flat stand-in world whose scene each test fills
// with the level objects and collision sub-meshes it needs.
class PhysicsObjectsTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use `game` without
    // checking it again.
    void SetUp() override {
        game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        Tamber::Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
            kWhite, L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
    }

    // A one-part static mesh whose `count` instances are named `name` + " #"
    // + i and stand at `at`(i), filed in the quad tree as the scene files them.
    template <typename At>
    Tamber::tbIStaticMesh* Mesh(const std::wstring& name, int count, At at) {
        // The " #0", " #1" endings matter: collision parts are expected under these instance
        // names, and a body's name is the instance's name plus a suffix such as " PhysicsBox 0 0".
        Tamber::tbIStaticMesh* mesh = Tamber::tbIMeshManager::GetInstance()->CreateStaticMeshFromFiles(
            name, {L"Models\\BoxUnit.stm"}, kWhite, nullptr, 0, nullptr);
        for (int i = 0; i < count; ++i) {
            game->m_QuadTree->InsertNode(
                mesh->CreateInstance(name + L" #" + std::to_wstring(i), at(i), {1.0f, 1.0f, 1.0f}, {}, 0));
        }
        return mesh;
    }
    // For tests in which position plays no part: every instance stands at the origin.
    Tamber::tbIStaticMesh* Mesh(const std::wstring& name, int count = 1) {
        return Mesh(name, count, [](int) { return pm::Vec3{}; });
    }
    // The name ties the body to its instance: "CannonBoxCollision01 #2 PhysicsBox 0 0" becomes the
    // body of collision instance 2. The unit size lets a scaled placement be read straight off the
    // body.
    static Tamber::Physics::tbIPhysicsBox* Box(const std::wstring& name, const pm::Vec3& size = {1, 1, 1}) {
        return Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateBox(name, size, 1.0f, false, nullptr,
                                                                            false, nullptr);
    }
    static Tamber::Physics::tbIPhysicsCylinder* Cylinder(const std::wstring& name, float radius,
                                                         float length) {
        return Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateCylinder(
            name, radius, length, 1.0f, false, nullptr, false, nullptr);
    }
    // The physics objective of the slot's next row `name`, kept by the test.
    tbGame::tbGeneric* Build(const std::wstring& name) {
        // The objectives built so far are handed over as plain pointers, and ownership stays with
        // the fixture. They set the next object's number: with one Cannon in the slot, the next
        // Build gives Cannon #1.
        std::vector<tbGame::tbObjective*> slot;
        for (const auto& owned : objectives) {
            slot.push_back(owned.get());
        }
        tbGame::tbObjective* objective = game->BuildPhysicsObjectives(name, false, 3, slot);
        if (objective == nullptr) {
            return nullptr;
        }
        // Ownership is taken only after the builder has returned, so a build stopped by a fatal
        // error adds nothing and the next call tries the same object again.
        objectives.emplace_back(objective);
        return dynamic_cast<tbGame::tbGeneric*>(objective->instances.front());
    }
    static std::vector<std::wstring> Names(const std::vector<tbInstance*>& parts) {
        std::vector<std::wstring> names;
        names.reserve(parts.size());
        for (const tbInstance* part : parts) {
            names.push_back(part->GetName());
        }
        return names;
    }

    Tamber::Testing::tbGameSession session;
    tbGame* game = nullptr;
    // Declared after the session, so it is destroyed first and the objectives go while the session
    // still exists.
    std::vector<std::unique_ptr<tbGame::tbObjective>> objectives;
};

// Four cannons share eight box collision instances evenly in order: the
// second cannon owns collision instances 2 and 3, with their boxes, which
// take the train's categories and start disabled; the parts leave the
// scene and keep where they stood as their offsets.
TEST_F(PhysicsObjectsTest, EightCollisionInstancesOverFourObjectsGiveTwoAndThreeToObjectOne) {
    // 8 instances over 4 objects make 2 each, so object n takes 2n and 2n + 1. All of them are
    // made before the first Build, as the share depends on both counts.
    Mesh(L"Cannon", 4);
    Mesh(L"CannonBoxCollision01", 8, [](int i) { return pm::Vec3{static_cast<float>(i), 2.0f, 0.0f}; });
    std::vector<Tamber::Physics::tbIPhysicsBox*> boxes;
    boxes.reserve(8);
    for (int i = 0; i < 8; ++i) {
        // Made in instance order, so boxes[i] is the body of collision instance i and can be
        // compared by pointer below.
        boxes.push_back(Box(L"CannonBoxCollision01 #" + std::to_wstring(i) + L" PhysicsBox 0 0"));
    }
    tbGame::tbGeneric* first = Build(L"Cannon");
    tbGame::tbGeneric* second = Build(L"Cannon");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Names(first->boxParts),
              (std::vector<std::wstring>{L"CannonBoxCollision01 #0", L"CannonBoxCollision01 #1"}));
    EXPECT_EQ(second->mesh->GetName(), L"Cannon #1");
    ASSERT_EQ(Names(second->boxParts),
              (std::vector<std::wstring>{L"CannonBoxCollision01 #2", L"CannonBoxCollision01 #3"}));
    ASSERT_EQ(second->partBodies.size(), 2u);
    EXPECT_EQ(second->partBodies[0], boxes[2]);
    EXPECT_EQ(second->partBodies[1], boxes[3]);
    ASSERT_EQ(second->bodies.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const Tamber::Physics::tbIPhysics* body = second->partBodies[k];
        EXPECT_EQ(body->GetCategoryBits(), 3u);
        EXPECT_EQ(body->GetCollideBits(), 4u);
        EXPECT_EQ(body->GetEnabled(), 0);
        tbInstance* part = second->boxParts[k];
        EXPECT_EQ(part->GetEnabled(), 0);
        EXPECT_EQ(part->GetRestEnabled(), 0);
        ExpectNear(part->GetRestPosition(), {}, "a part rests at the origin until placed");
        // Instance i was created at (i, 2, 0), so the second cannon's offsets are (2, 2, 0) and
        // (3, 2, 0), in the same order as its parts.
        ExpectNear(second->offsets[k], {static_cast<float>(2 + k), 2.0f, 0.0f}, "offset");
    }
    EXPECT_TRUE(second->cylinderParts.empty());
    EXPECT_TRUE(second->meshParts.empty());
}

// Mesh collision sub-meshes are numbered from 01 (10 and up without the
// zero) and the numbering stops at the first one missing: 01 to 03 are
// used and a 05 after a missing 04 is not; without 01 there are none.
TEST_F(PhysicsObjectsTest, MeshCollisionRunsFromOneToTheFirstMissingNumber) {
    struct Case {
        const wchar_t* object;
        std::vector<const wchar_t*> collision;
        std::vector<std::wstring> used;
    };
    // Burger stops before its 05 because 04 is missing, and Lighthouse uses nothing because 01 is.
    // Playground has both a 10 and a 010, and only the 10 is taken.
    const Case cases[] = {
        {L"Burger",
         {L"01", L"02", L"03", L"05"},
         {L"BurgerMeshCollision01 #0", L"BurgerMeshCollision02 #0", L"BurgerMeshCollision03 #0"}},
        {L"Lighthouse", {L"02", L"03"}, {}},
        {L"Playground",
         {L"01", L"02", L"03", L"04", L"05", L"06", L"07", L"08", L"09", L"10", L"010"},
         {L"PlaygroundMeshCollision01 #0", L"PlaygroundMeshCollision02 #0", L"PlaygroundMeshCollision03 #0",
          L"PlaygroundMeshCollision04 #0", L"PlaygroundMeshCollision05 #0", L"PlaygroundMeshCollision06 #0",
          L"PlaygroundMeshCollision07 #0", L"PlaygroundMeshCollision08 #0", L"PlaygroundMeshCollision09 #0",
          L"PlaygroundMeshCollision10 #0"}},
    };
    // The slot keeps the earlier cases' objects, yet each new object still gets its own instance
    // #0: objects of other names do not move the numbering.
    for (const Case& c : cases) {
        Mesh(c.object);
        for (const wchar_t* number : c.collision) {
            Mesh(std::wstring(c.object) + L"MeshCollision" + number);
        }
        tbGame::tbGeneric* object = Build(c.object);
        ASSERT_NE(object, nullptr);
        // The first three letters, narrowed to plain characters, label a failure: "Bur" for
        // Burger.
        EXPECT_EQ(Names(object->meshParts), c.used) << std::string(c.object, c.object + 3);
        // No bodies were created in this test, so the entries only keep the list in step with the
        // parts: 3 for Burger, 0 for Lighthouse.
        EXPECT_EQ(object->partBodies.size(), c.used.size()) << "one entry per part, found or not";
        EXPECT_TRUE(object->boxParts.empty());
    }
}

// A collision instance whose first element is turned or scaled stops the
// program with the messages as they are spelt.
TEST_F(PhysicsObjectsTest, ATurnedOrScaledCollisionElementIsFatal) {
    // Two cannons and two collision instances make one each: the first cannon meets the turned #0,
    // the second the scaled #1.
    Mesh(L"Cannon", 2);
    Tamber::tbIStaticMesh* turned = Mesh(L"CannonBoxCollision01", 2);
    turned->GetInstance(0)->GetGroup(0)->GetElement(0)->SetRestRotation({0.0f, 0.1f, 0.0f});
    turned->GetInstance(1)->GetGroup(0)->GetElement(0)->SetRestScale({1.0f, 2.0f, 1.0f});
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Build(L"Cannon"); }), "Euler error");
    EXPECT_TRUE(objectives.empty());
    // The failed build left the slot empty, so with the turn undone the next Build is again the
    // first cannon and passes. The one after it is the second cannon, which meets the scaled
    // instance.
    turned->GetInstance(0)->GetGroup(0)->GetElement(0)->SetRestRotation({});
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Build(L"Cannon"); }), "");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { Build(L"Cannon"); }), "Sclae error");
}

// Placed on a turned, doubled placement, the object's own box doubles, each
// collision part stands at its offset doubled and turned with the
// placement, undrawn, its body sized with it and enabled and disabled with
// the object.
TEST_F(PhysicsObjectsTest, ThePartSetStandsOnThePlacementAndFollowsTheObject) {
    Mesh(L"Cannon");
    Tamber::Physics::tbIPhysicsBox* own = Box(L"Cannon #0 PhysicsBox 0 0", {2.0f, 3.0f, 4.0f});
    Mesh(L"CannonBoxCollision01", 1, [](int) { return pm::Vec3{10.0f, 0.0f, 0.0f}; });
    Tamber::Physics::tbIPhysicsBox* partBox = Box(L"CannonBoxCollision01 #0 PhysicsBox 0 0");
    Mesh(L"CannonCylCollision01", 1, [](int) { return pm::Vec3{0.0f, 5.0f, 0.0f}; });
    Tamber::Physics::tbIPhysicsCylinder* partCylinder =
        Cylinder(L"CannonCylCollision01 #0 PhysicsCylinder 0 0", 1.0f, 2.0f);
    Tamber::tbIStaticMesh* collision = Mesh(L"CannonMeshCollision01");
    Tamber::tbElement& meshElement = *collision->GetInstance(0)->GetGroup(0)->GetElement(0);
    // Static, so the pointers handed to the element and the physics manager stay valid after the
    // test body ends.
    static const float vertices[] = {1.0f, 2.0f, 3.0f, -1.0f, 0.0f, 4.0f, 0.0f, 1.0f, -2.0f};
    static const std::uint16_t triangle[] = {0, 1, 2};
    // Three vertices of three packed floats, so the stride is 12 bytes. This has to come before
    // CreateMesh, which is given the element's own vertex copy.
    meshElement.SetVertexSource(vertices, 3, 3 * sizeof(float));
    Tamber::Physics::tbIPhysicsMesh* partMesh = Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateMesh(
        L"CannonMeshCollision01 #0 PhysicsMesh 0 0", &meshElement.GetVertexCopy().front().x, 3, triangle, 3,
        1.0f, false, nullptr, false, nullptr);
    ASSERT_NE(partMesh, nullptr);
    tbGame::tbGeneric* object = Build(L"Cannon");
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->boxes.size(), 1u);
    ASSERT_EQ(object->sizes.size(), 1u);
    ExpectNear(object->sizes.front(), {2.0f, 3.0f, 4.0f}, "the own box's size at scale 1");
    ASSERT_EQ(object->boxParts.size(), 1u);
    ASSERT_EQ(object->cylinderParts.size(), 1u);
    ASSERT_EQ(object->meshParts.size(), 1u);

    // A quarter turn of yaw at double scale. The box part's offset (10, 0, 0) doubles to (20, 0,
    // 0), turns to (0, 0, -20) and lands at (100, 0, 30); the cylinder's (0, 5, 0) lies on the yaw
    // axis, so it only doubles, to (100, 10, 50).
    const tbPlacement at({100.0f, 0.0f, 50.0f}, {kPi / 2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    object->SetHidden(false);
    object->Reset(game->m_QuadTree, &at);
    ExpectNear(own->GetSize(), {4.0f, 6.0f, 8.0f}, "own box");
    tbInstance& boxPart = *object->boxParts.front();
    ExpectNear(boxPart.GetPosition(), {100.0f, 0.0f, 30.0f}, "box part: +x turned to -z, doubled");
    ExpectNear(boxPart.GetScale(), {2.0f, 2.0f, 2.0f}, "box part's scale");
    ExpectNear(partBox->GetSize(), {2.0f, 2.0f, 2.0f}, "box part's body");
    ExpectNear(object->cylinderParts.front()->GetPosition(), {100.0f, 10.0f, 50.0f}, "cylinder part");
    EXPECT_FLOAT_EQ(partCylinder->GetSize().radius, 2.0f);
    // The cylinder was made with radius 1 and length 2; after the reset the radius is 2 and the
    // length is still 2.
    EXPECT_FLOAT_EQ(partCylinder->GetSize().length, 2.0f);
    ASSERT_EQ(meshElement.GetVertexCopy().size(), 3u);
    // The source vertex (1, 2, 3) has y and z exchanged to (1, 3, 2) and is then doubled. The
    // placement's turn and position do not enter the vertices.
    ExpectNear(meshElement.GetVertexCopy()[0], {2.0f, 6.0f, 4.0f}, "mesh part's vertices, doubled (x z y)");
    EXPECT_EQ(boxPart.GetEnabled(), 0) << "collision parts are not drawn";
    EXPECT_EQ(object->mesh->GetEnabled(), 1);
    EXPECT_EQ(partBox->GetEnabled(), 1);
    EXPECT_EQ(partMesh->GetEnabled(), 1);
    EXPECT_EQ(own->GetEnabled(), 1);

    // Hiding needs no second Reset: the call itself disables the drawn mesh, its own box and the
    // body of each part.
    object->SetHidden(true);
    EXPECT_EQ(object->mesh->GetEnabled(), 0);
    EXPECT_EQ(partBox->GetEnabled(), 0);
    EXPECT_EQ(partCylinder->GetEnabled(), 0);
    EXPECT_EQ(partMesh->GetEnabled(), 0);
    EXPECT_EQ(own->GetEnabled(), 0);
}

}  // namespace
