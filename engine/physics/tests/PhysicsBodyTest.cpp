/*
 * Tests the bodies through the manager's public functions: sizes, poses, what a static body
 * ignores, how node and body follow each other, and meshes as floors or as refused input. The
 * fixture supplies the manager, the root and the helpers that make a floor or a box and run steps.
 * Sizes, poses and expected values are given in the engine's axes, so a wrong axis swap on the way
 * to the simulation shows up as a wrong height or direction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Node/INode.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/tests/PhysicsFixture.h"
#include "platform/math/Vector.h"
#include "platform/os/Log.h"

namespace physics_test {
namespace {

// Compares each axis on its own; a tolerance of 0 demands equal values.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsTest, ABoxAnswersItsSizeInEngineAxesAndRestsOnItsHeight) {
    FloorBox();
    tbIPhysicsBox* box = Box(L"box", {2.0f, 4.0f, 6.0f}, {0.0f, 3.0f, 0.0f});
    ExpectNear(box->GetSize(), {2.0f, 4.0f, 6.0f}, 0.0f);
    // Resting on its 4 side: the simulation's lengths are (2, 6, 4).
    Steps(80);
    // Half of the height 4 above a floor at 0. With y and z left unswapped the box would rest on
    // its 6 side, at 3.
    EXPECT_NEAR(box->GetPosition().y, 2.0f, 0.02f);
}

TEST_F(PhysicsTest, ASideOfZeroOrLessBecomesATenThousandth) {
    // Covers both 0 and a negative side at creation; SetSize below must follow the same rule, and
    // the positive sides pass unchanged.
    tbIPhysicsBox* box = Box(L"flat", {0.0f, -1.0f, 3.0f}, {});
    ExpectNear(box->GetSize(), {0.0001f, 0.0001f, 3.0f}, 1e-7f);
    box->SetSize({1.0f, 0.0f, 2.0f});
    ExpectNear(box->GetSize(), {1.0f, 0.0001f, 2.0f}, 1e-7f);
}

TEST_F(PhysicsTest, AStaticBoxIgnoresWhatMovesABodyButFollowsItsPose) {
    tbIPhysicsBox* box =
        m_Manager->CreateBox(L"static", {1.0f, 1.0f, 1.0f}, 1.0f, false, nullptr, false, nullptr);
    box->SetPosition({1.0f, 2.0f, 3.0f});
    // Force, mass, gravity, sleep and velocity have no moving body to act on here, so after ten
    // steps the pose must still be exactly the one set.
    box->AddForce({0.0f, 100.0f, 0.0f});
    box->SetForce({100.0f, 0.0f, 0.0f});
    box->SetMass(50.0f);
    box->SetGravityEnabled(1);
    box->SetAsleep(false);
    box->SetLinearVelocity({1.0f, 1.0f, 1.0f});
    Steps(10);
    EXPECT_FALSE(box->IsDynamic());
    ExpectNear(box->GetPosition(), {1.0f, 2.0f, 3.0f}, 0.0f);
    ExpectNear(box->GetLinearVelocity(), {}, 0.0f);
    ExpectNear(box->GetAngularVelocity(), {}, 0.0f);
    // A static body still takes a new pose: facing +x must carry the engine's forward, +z, onto
    // +x.
    box->SetDirection({1.0f, 0.0f, 0.0f});
    ExpectNear(platform::math::TransformNormal({0.0f, 0.0f, 1.0f}, box->GetRotation()), {1.0f, 0.0f, 0.0f},
               1e-5f);
}

TEST_F(PhysicsTest, AMeshMadeDynamicHasNoMovingBody) {
    const std::vector<float> vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<std::uint16_t> indices = {0, 1, 2};
    // The dynamic flag is true and the mass 1, yet the mesh must stay at y = 5 through the force
    // and the steps.
    tbIPhysicsMesh* mesh = m_Manager->CreateMesh(L"mesh", vertices.data(), 3, indices.data(), 3, 1.0f, true,
                                                 nullptr, false, nullptr);
    ASSERT_NE(mesh, nullptr);
    mesh->SetPosition({0.0f, 5.0f, 0.0f});
    mesh->AddForce({0.0f, 10.0f, 0.0f});
    Steps(10);
    ExpectNear(mesh->GetPosition(), {0.0f, 5.0f, 0.0f}, 0.0f);
    ExpectNear(mesh->GetLinearVelocity(), {}, 0.0f);
}

TEST_F(PhysicsTest, OnlyEnabledOneEnablesABody) {
    FloorBox();
    tbIPhysicsBox* box = Box(L"box", {1.0f, 1.0f, 1.0f}, {0.0f, 3.0f, 0.0f});
    // 2 is nonzero but not 1, so it must disable the body: it reads back as 0 and the box hangs at
    // exactly 3.
    box->SetEnabled(2);
    EXPECT_EQ(box->GetEnabled(), 0);
    Steps(10);
    EXPECT_EQ(box->GetPosition().y, 3.0f);
    box->SetEnabled(1);
    EXPECT_EQ(box->GetEnabled(), 1);
    Steps(10);
    EXPECT_LT(box->GetPosition().y, 3.0f);
}

TEST_F(PhysicsTest, TheNodeTakesTheBodysTurnOnTheUpdateEvent) {
    Tamber::tbINode* node = m_Root->CreateNode(L"node");
    Tamber::tbEventManager events;
    tbIPhysicsBox* box = m_Manager->CreateBox(L"box", {1.0f, 1.0f, 1.0f}, 1.0f, true, node, false, &events);
    box->SetPosition({4.0f, 5.0f, 6.0f});
    box->SetDirection({1.0f, 0.0f, 0.0f});
    box->SetUp({0.0f, 1.0f, 0.0f});
    // Fired by hand with no simulation step, so the node must receive the very pose set above,
    // untouched by gravity.
    events.Fire(Tamber::Events::kApplyQueuedAndUpdate);
    ExpectNear(node->GetDirection(), {1.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(node->GetUp(), {0.0f, 1.0f, 0.0f}, 1e-5f);
    ExpectNear(node->GetPosition(), {4.0f, 5.0f, 6.0f}, 1e-6f);
}

TEST_F(PhysicsTest, TheRestPoseEventPutsTheBodyOnItsNodeAtRest) {
    Tamber::tbINode* node = m_Root->CreateNode(L"node");
    node->SetPosition({7.0f, 8.0f, 9.0f});
    node->SetDirection({0.0f, 0.0f, -1.0f});
    Tamber::tbEventManager events;
    tbIPhysicsBox* box = m_Manager->CreateBox(L"box", {1.0f, 1.0f, 1.0f}, 1.0f, true, node, false, &events);
    // Both velocities start nonzero, so the zeros checked below prove that the event cleared them.
    box->SetLinearVelocity({1.0f, 2.0f, 3.0f});
    box->SetAngularVelocity({1.0f, 0.0f, 0.0f});
    // Two flags go out in one Fire, and the body must pick the rest pose out of the mask. The pose
    // flows the other way than in the test before: the node gives it and the body takes it.
    events.Fire(Tamber::Events::kApplyQueued | Tamber::Events::kRestPose);
    ExpectNear(box->GetPosition(), {7.0f, 8.0f, 9.0f}, 1e-6f);
    ExpectNear(box->GetLinearVelocity(), {}, 0.0f);
    ExpectNear(box->GetAngularVelocity(), {}, 0.0f);
    // The node faces -z, so the body's forward, +z, must come out turned by half a circle.
    ExpectNear(platform::math::TransformNormal({0.0f, 0.0f, 1.0f}, box->GetRotation()), {0.0f, 0.0f, -1.0f},
               1e-5f);
}

TEST_F(PhysicsTest, WithoutAnEventManagerTheNodeNeverFollows) {
    Tamber::tbINode* node = m_Root->CreateNode(L"node");
    Box(L"box", {1.0f, 1.0f, 1.0f}, {0.0f, 10.0f, 0.0f}, node);
    Steps(5);
    // The body was given no event manager, so it must not answer the root's either; the node stays
    // at the origin while the body has moved.
    m_Root->GetEventManager()->Fire(Tamber::Events::kApplyQueuedAndUpdate);
    ExpectNear(node->GetPosition(), {}, 0.0f);
}

TEST_F(PhysicsTest, ABoxComesToRestOnAFloorMeshFromAnElementsVertexCopy) {
    // A 20 x 20 floor square at height 1 in the engine's axes; the element's
    // copy is what every caller hands over.
    const std::vector<float> floor = {-10, 1, -10, 10, 1, -10, -10, 1, 10, 10, 1, 10};
    // Two triangles share the edge between vertices 1 and 2 and wind the same way, so both halves
    // of the square face the same side.
    const std::vector<std::uint16_t> indices = {0, 1, 2, 1, 3, 2};
    Tamber::tbElement element(L"floor element", nullptr, {}, {}, {}, {});
    element.SetVertexSource(floor.data(), 4, 12);
    element.ScaleVertices(1.0f, 1.0f, 1.0f);
    const auto copy = element.GetVertexCopy();
    // The copy is passed as a flat float array starting at the first vertex's x, which needs
    // vertices of three floats without padding. Six indices make the two triangles.
    ASSERT_NE(m_Manager->CreateMesh(L"floor", &copy[0].x, static_cast<int>(copy.size()), indices.data(), 6,
                                    0.0f, false, nullptr, false, nullptr),
              nullptr);
    // Its underside starts at 4 - 1 = 3, two above the floor, so ending at 1 + 1 = 2 shows that it
    // both fell and was held.
    tbIPhysicsBox* box = Box(L"box", {1.0f, 2.0f, 1.0f}, {0.0f, 4.0f, 0.0f});
    Steps(100);
    // Half its height above the floor; through a mirrored mesh it would fall.
    EXPECT_NEAR(box->GetPosition().y, 2.0f, 0.02f);
    EXPECT_NEAR(box->GetPosition().x, 0.0f, 0.02f);
}

// One faulty input for CreateMesh. The index count is kept apart from the vector so that it can
// disagree with it, and `what` becomes the test case's name.
struct RefusedMesh {
    const char* what;
    int vertexCount;
    std::vector<std::uint16_t> indices;
    int indexCount;
    bool withVertices;
};

class PhysicsMeshRefusal : public PhysicsTest, public ::testing::WithParamInterface<RefusedMesh> {};

TEST_P(PhysicsMeshRefusal, IsLoggedWithTheBodysNameAndNothingJoinsTheSpace) {
    const RefusedMesh& refused = GetParam();
    // Four vertices exist in memory whatever count the case claims.
    const std::vector<float> vertices(std::size_t{3} * 4, 0.0f);
    // Warning state outlives a single test, so it is cleared first; the count of 1 below then
    // belongs to this mesh alone.
    platform::os::ResetWarningsForTests();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_Manager->CreateMesh(L"bad ground", refused.withVertices ? vertices.data() : nullptr,
                                    refused.vertexCount, refused.indices.data(), refused.indexCount, 0.0f,
                                    false, nullptr, false, nullptr),
              nullptr);
    EXPECT_EQ(platform::os::WarningCount(), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Physics mesh \"bad ground\""),
              std::string::npos);
    // The null result alone would not show that the manager's list stayed empty too.
    EXPECT_EQ(m_Manager->FindMesh(L"bad ground"), nullptr);
    // Nothing holds a box dropped where the mesh would be.
    tbIPhysicsBox* box = Box(L"box", {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    Steps(20);
    EXPECT_LT(box->GetPosition().y, 0.0f);
}

// PartialTriangle has 4 indices, which is no multiple of 3. IndexPastTheVertices uses 4 where four
// vertices allow 0 to 3. The others give a vertex count of 0, an index count of -3 and a null
// vertex array.
INSTANTIATE_TEST_SUITE_P(Faults, PhysicsMeshRefusal,
                         ::testing::Values(RefusedMesh{"PartialTriangle", 4, {0, 1, 2, 3}, 4, true},
                                           RefusedMesh{"IndexPastTheVertices", 4, {0, 1, 4}, 3, true},
                                           RefusedMesh{"NoVertices", 0, {0, 1, 2}, 3, true},
                                           RefusedMesh{"NegativeIndexCount", 4, {0, 1, 2}, -3, true},
                                           RefusedMesh{"MissingVertexArray", 4, {0, 1, 2}, 3, false}),
                         [](const ::testing::TestParamInfo<RefusedMesh>& info) { return info.param.what; });

}  // namespace
}  // namespace physics_test
