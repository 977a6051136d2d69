/*
 * Checks how an element turns its local pose, rest pose and box into a world pose, and how it
 * keeps particle fields and copied vertices. The fixture's group creates and owns each element, so
 * references from Make are valid until the group is reset. ComposeTransform supplies the parent
 * frame, which the element remembers: later setters and UpdateTransform work against it. Before
 * that call the world pose stays at identity, whatever the local offset is.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/math/tests/MathTestSupport.h"

namespace {

namespace pm = platform::math;
using pm::testing::ExpectMatrixNear;
using pm::testing::ExpectVecNear;

constexpr float kHalfPi = 1.5707964f;
// The half extents 1, 2 and 3 differ, so a mix-up of axes shows in the resulting world box.
const pm::Box kBox{{-1, -2, -3}, {1, 2, 3}};
const pm::Vec3 kOne{1, 1, 1};

class ElementTest : public kernel_test::KernelTest {
protected:
    // The group is built after the kernel is set up and released before it is torn down; keep that
    // order when adding members.
    void SetUp() override {
        KernelTest::SetUp();
        m_Group = std::make_unique<Tamber::tbGroup>(L"Group", nullptr);
    }
    void TearDown() override {
        m_Group.reset();
        KernelTest::TearDown();
    }
    // The box comes before the extra rotation, so a test that wants only the extra rotation has to
    // pass kBox too. The yaw, pitch and roll are in radians, the extra rotation in degrees.
    Tamber::tbElement& Make(pm::Vec3 offset, pm::Vec3 yawPitchRoll = {}, pm::Box box = kBox,
                            pm::Vec3 rotationDegrees = {}) {
        return *m_Group->CreateElement(L"Part", offset, yawPitchRoll, box, rotationDegrees);
    }

    std::unique_ptr<Tamber::tbGroup> m_Group;
};

// Compares the two corners separately, so a failure tells whether min or max is off.
void ExpectBoxNear(const pm::Box& actual, const pm::Box& expected, float tolerance = 1e-5f) {
    ExpectVecNear(actual.min, expected.min, tolerance);
    ExpectVecNear(actual.max, expected.max, tolerance);
}

TEST_F(ElementTest, StartsAtItsRestPoseWithItsBox) {
    Tamber::tbElement& element = Make({1, 2, 3}, {kHalfPi, 0, 0}, kBox, {0, 180, 0});
    EXPECT_EQ(element.GetName(), L"Part");
    EXPECT_EQ(element.GetOwner(), m_Group.get());
    ExpectVecNear(element.GetOffset(), {1, 2, 3}, 0.0f);
    ExpectVecNear(element.GetRestOffset(), {1, 2, 3}, 0.0f);
    ExpectVecNear(element.GetYawPitchRoll(), {kHalfPi, 0, 0}, 0.0f);
    ExpectVecNear(element.GetRestRotation(), {kHalfPi, 0, 0}, 0.0f);
    ExpectVecNear(element.GetLocalDirection(), {1, 0, 0});
    ExpectVecNear(element.GetLocalUp(), {0, 1, 0});
    ExpectVecNear(element.GetLocalScale(), kOne, 0.0f);
    ExpectVecNear(element.GetRestScale(), kOne, 0.0f);
    // The extra rotation is given in degrees and stored in radians: 180 becomes about 3.14159.
    ExpectVecNear(element.GetExtraRotation(), {0, 180 * 0.017453292f, 0}, 0.0f);
    // No parent frame has been composed yet, so the world values ignore the offset {1, 2, 3} and
    // the yaw, and the world box equals the local one.
    ExpectVecNear(element.GetWorldPosition(), {0, 0, 0}, 0.0f);
    ExpectVecNear(element.GetWorldDirection(), {0, 0, 1}, 0.0f);
    ExpectVecNear(element.GetScale(), kOne, 0.0f);
    ExpectMatrixNear(element.GetWorldMatrix(), pm::Identity(), 0.0f);
    ExpectBoxNear(element.GetBoundingBox(), kBox, 0.0f);
    ExpectBoxNear(element.GetWorldBox(), kBox, 0.0f);
    EXPECT_EQ(element.GetParam1(), 0.0f);
    EXPECT_EQ(element.GetParam2(), 0.0f);
    EXPECT_EQ(element.GetParam3(), 1.0f);
    EXPECT_EQ(element.GetParam4(), 1.0f);
    EXPECT_EQ(element.GetParam5(), 0.0f);
    EXPECT_EQ(element.GetMode(), 2);
    EXPECT_EQ(element.GetFlag(), 1);
    EXPECT_EQ(element.GetState(), 0);
    EXPECT_EQ(element.GetValue(), 0);
    EXPECT_EQ(element.GetEnabled(), 1);
    EXPECT_EQ(element.GetVisible(), 1);
}

TEST_F(ElementTest, ComposesItsWorldPoseAndBoxInTheParentFrame) {
    Tamber::tbElement& element = Make({0, 0, 1});
    element.ComposeTransform({5, 0, 0}, {1, 0, 0}, {0, 1, 0}, kOne, 1);
    // The local offset of 1 along z follows the parent's forward axis, +x: 5 + 1 = 6.
    ExpectVecNear(element.GetPosition(), {6, 0, 0});
    ExpectVecNear(element.GetDirection(), {1, 0, 0});
    ExpectVecNear(element.GetUp(), {0, 1, 0});
    // Facing +x: the box's z extent lies along x, its x extent along z.
    ExpectBoxNear(element.GetWorldBox(), {{3, -2, -1}, {9, 2, 1}});
    // Rows are the turned axes and the last row is the translation. The first row shows local x
    // landing on -z, the third shows local z landing on +x.
    ExpectMatrixNear(element.GetWorldMatrix(), {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {6, 0, 0, 1}});
    ExpectMatrixNear(element.GetRotationMatrix(), {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}});
    ExpectVecNear(element.GetParentPosition(), {5, 0, 0}, 0.0f);
    ExpectVecNear(element.GetParentDirection(), {1, 0, 0}, 0.0f);
}

TEST_F(ElementTest, ItsOwnAnglesTurnItInsideTheParentFrame) {
    // Yawed a quarter turn inside a parent facing +x: it faces -z.
    Tamber::tbElement& element = Make({0, 0, 0}, {kHalfPi, 0, 0});
    element.ComposeTransform({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 2}, 1);
    ExpectVecNear(element.GetDirection(), {0, 0, -1}, 1e-6f);
    ExpectVecNear(element.GetScale(), {2, 2, 2}, 0.0f);

    // The setter recomposes at once with the remembered parent frame: the world direction returns
    // to the parent's +x without another ComposeTransform.
    element.SetYawPitchRoll({0, 0, 0});
    ExpectVecNear(element.GetLocalDirection(), {0, 0, 1});
    ExpectVecNear(element.GetDirection(), {1, 0, 0}, 1e-6f);
}

TEST_F(ElementTest, TheExtraRotationIsInDegrees) {
    Tamber::tbElement& element = Make({0, 0, 0}, {}, kBox, {0, 90, 0});
    element.ComposeTransform({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, kOne, 1);
    // Turns the opposite way to a yaw: 90 degrees here takes +z to -x, while a yaw of kHalfPi
    // takes it to +x.
    ExpectVecNear(element.GetDirection(), {-1, 0, 0}, 1e-6f);
    ExpectVecNear(element.GetUp(), {0, 1, 0}, 1e-6f);
}

TEST_F(ElementTest, AWorldPositionSetIsReadBack) {
    Tamber::tbElement& element = Make({0, 0, 0});
    // A moved and diagonally facing parent makes the setter undo both a translation and a rotation
    // to find the local offset that yields the requested world position.
    element.ComposeTransform({3, -1, 2}, pm::Normalize(pm::Vec3{1, 0, 1}), {0, 1, 0}, kOne, 1);
    element.SetPosition({10, 4, -6});
    ExpectVecNear(element.GetPosition(), {10, 4, -6}, 1e-5f);
    ExpectVecNear(element.GetWorldPosition(), {10, 4, -6}, 1e-5f);
}

TEST_F(ElementTest, WorldDirectionsSetAreReadBack) {
    Tamber::tbElement& element = Make({0, 0, 0});
    element.ComposeTransform({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kOne, 1);
    element.SetDirection({0, 0, 1});
    ExpectVecNear(element.GetDirection(), {0, 0, 1}, 1e-6f);
    // With the parent facing +x and up along +y, its local x axis points to world -z. World +z is
    // therefore -x in local terms.
    ExpectVecNear(element.GetLocalDirection(), {-1, 0, 0}, 1e-6f);
}

TEST_F(ElementTest, AScaleSetIsDividedByTheParentScale) {
    Tamber::tbElement& element = Make({0, 0, 0});
    element.ComposeTransform({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {2, 1, 1}, 1);
    element.SetScale({2, 2, 2});
    // Local scale is the requested scale over the parent's: 2 / 2, 2 / 1, 2 / 1. Multiplying back
    // gives 2 on each axis.
    ExpectVecNear(element.GetLocalScale(), {1, 2, 2}, 0.0f);
    ExpectVecNear(element.GetScale(), {2, 2, 2}, 0.0f);
}

TEST_F(ElementTest, AScaleSetBeforeAnyParentFrameStaysFinite) {
    Tamber::tbElement& element = Make({0, 0, 0});
    element.SetScale({2, 3, 4});
    // Without a parent frame the division must act as if the parent scale were one, so the values
    // arrive unchanged.
    ExpectVecNear(element.GetLocalScale(), {2, 3, 4}, 0.0f);
    element.ComposeTransform({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, kOne, 1);
    ExpectVecNear(element.GetScale(), {2, 3, 4}, 0.0f);
}

TEST_F(ElementTest, UpdateTransformReturnsToTheRestPose) {
    Tamber::tbElement& element = Make({0, 0, 1}, {0, 0, 0});
    element.ComposeTransform({5, 0, 0}, {1, 0, 0}, {0, 1, 0}, kOne, 1);
    element.SetOffset({0, 3, 0});
    element.SetLocalScale({4, 4, 4});
    element.SetYawPitchRoll({1, 0, 0});
    element.SetFlag(0);
    // Changes the rest pose itself, unlike the setters above it, so the return goes to scale 2
    // rather than to the original 1 or the current 4.
    element.SetRestScale({2, 2, 2});

    std::vector<std::string> log;
    kernel_test::Probe watcher(&log, "element", Tamber::Events::kRestPose);
    watcher.RegisterEvents(element.GetEventManager());
    // The watcher registered on the element's own manager, so the queued registration is applied
    // by firing through the element.
    element.Fire(Tamber::Events::kApplyQueued);
    log.clear();

    element.UpdateTransform();
    // Returning to rest announces itself once to the element's listeners.
    EXPECT_EQ(log, (std::vector<std::string>{"element event 0"}));
    ExpectVecNear(element.GetOffset(), {0, 0, 1}, 0.0f);
    ExpectVecNear(element.GetLocalScale(), {2, 2, 2}, 0.0f);
    ExpectVecNear(element.GetYawPitchRoll(), {0, 0, 0}, 0.0f);
    EXPECT_EQ(element.GetFlag(), 1);
    // The parent frame from ComposeTransform is still in use: 5 plus the rest offset of 1 along
    // +x.
    ExpectVecNear(element.GetPosition(), {6, 0, 0}, 1e-6f);
    ExpectVecNear(element.GetScale(), {2, 2, 2}, 0.0f);
}

TEST_F(ElementTest, ANewElementIsAMovingParticleOfAgeZeroAndItsParticleFieldsLeaveThePoseAlone) {
    Tamber::tbElement& element = Make({1, 2, 3});
    EXPECT_EQ(element.IsMoving(), 1);
    EXPECT_EQ(element.GetAge(), 0.0f);
    ExpectMatrixNear(element.GetBaseMatrix(), pm::Identity(), 0.0f);

    const pm::Matrix turned = pm::RotationY(kHalfPi);
    element.SetMoving(0);
    element.SetAge(2.5f);
    element.SetBaseMatrix(turned);
    element.Particle().spinAxes[2] = {0, 0, 1};
    element.Particle().fallSpeed = -3.0f;
    // Writes the world scale alone. SetScale would divide by the parent scale and change the local
    // scale, which is checked below to stay at one.
    element.SetWorldScale({2, 2, 2});

    EXPECT_EQ(element.IsMoving(), 0);
    EXPECT_EQ(element.GetAge(), 2.5f);
    ExpectMatrixNear(element.GetBaseMatrix(), turned, 0.0f);
    ExpectVecNear(element.Particle().spinAxes[2], {0, 0, 1}, 0.0f);
    EXPECT_EQ(element.Particle().fallSpeed, -3.0f);
    ExpectVecNear(element.GetScale(), {2, 2, 2}, 0.0f);
    ExpectVecNear(element.GetLocalScale(), kOne, 0.0f);
    ExpectVecNear(element.GetOffset(), {1, 2, 3}, 0.0f);
    // None of the particle setters composes, so the matrix remains identity in spite of the offset
    // and the base matrix.
    ExpectMatrixNear(element.GetWorldMatrix(), pm::Identity(), 0.0f);
}

TEST_F(ElementTest, ResetLocalPoseStoresWithoutComposing) {
    Tamber::tbElement& element = Make({0, 0, 1});
    element.ComposeTransform({5, 0, 0}, {1, 0, 0}, {0, 1, 0}, kOne, 1);
    const pm::Box box{{0, 0, 0}, {1, 1, 1}};
    // Drops the composed result: the matrix goes back to identity and the world box becomes the
    // new local box, not moved by the offset {0, 2, 0}. The rest offset is left alone, so
    // UpdateTransform can still return to it.
    element.ResetLocalPose({0, 2, 0}, {0, 0, 0}, box);
    ExpectVecNear(element.GetOffset(), {0, 2, 0}, 0.0f);
    ExpectBoxNear(element.GetBoundingBox(), box, 0.0f);
    ExpectMatrixNear(element.GetWorldMatrix(), pm::Identity(), 0.0f);
    ExpectBoxNear(element.GetWorldBox(), box, 0.0f);
    ExpectVecNear(element.GetWorldDirection(), {0, 0, 1}, 0.0f);
    ExpectVecNear(element.GetRestOffset(), {0, 0, 1}, 0.0f);
}

TEST_F(ElementTest, ResetLocalPoseTurnsTheCurrentAxes) {
    Tamber::tbElement& element = Make({0, 0, 0}, {kHalfPi, 0, 0});
    element.ResetLocalPose({0, 0, 0}, {kHalfPi, 0, 0}, kBox);
    // The angles add to the axes the element already has, so two quarter turns face -z.
    // SetYawPitchRoll replaces the angles instead.
    ExpectVecNear(element.GetLocalDirection(), {0, 0, -1}, 1e-6f);
    ExpectVecNear(element.GetWorldDirection(), {0, 0, -1}, 1e-6f);
}

TEST_F(ElementTest, CopiesVerticesWithYAndZSwapped) {
    // Five floats per vertex: the copy reads the first three of each.
    const float vertices[] = {1, 2, 3, 99, 99, 4, 5, 6, 99, 99};
    Tamber::tbElement& element = Make({0, 0, 0});
    // The stride is in bytes, here 20, and steps over the two unused floats after each position.
    element.SetVertexSource(vertices, 2, 5 * sizeof(float));
    // A fatal assertion, since the lines below index into the copy.
    ASSERT_EQ(element.GetVertexCopy().size(), 2u);
    ExpectVecNear(element.GetVertexCopy()[0], {1, 3, 2}, 0.0f);
    ExpectVecNear(element.GetVertexCopy()[1], {4, 6, 5}, 0.0f);

    element.ScaleVertices(2, 3, 4);
    // The factors follow the source axes, not the swapped copy: 1 * 2, then source z 3 * 4 = 12,
    // then source y 2 * 3 = 6.
    ExpectVecNear(element.GetVertexCopy()[0], {2, 12, 6}, 0.0f);

    element.ComposeTransform({10, 0, 0}, {0, 0, 1}, {0, 1, 0}, kOne, 1);
    element.TransformVertices();
    // Starts again from the unscaled vertex: 4 + 10 = 14, with 6 and 5 as first copied. The
    // earlier ScaleVertices has no effect on this result.
    ExpectVecNear(element.GetVertexCopy()[1], {14, 6, 5}, 1e-6f);
}

TEST_F(ElementTest, UnusableVertexSourcesKeepNoVertices) {
    const float vertices[] = {1, 2, 3};
    Tamber::tbElement& element = Make({0, 0, 0});
    // A null source, a negative count, and a stride of 8 bytes, too short for the 12 bytes of
    // three floats. The tuple type is spelled out for the first entry so that the others can be
    // plain braces.
    for (auto [source, count, stride] :
         {std::tuple<const void*, int, int>{nullptr, 1, 12}, {vertices, -1, 12}, {vertices, 1, 8}}) {
        element.SetVertexSource(source, count, stride);
        EXPECT_TRUE(element.GetVertexCopy().empty());
        // Transforming with no vertices has to be harmless and must not create any.
        element.TransformVertices();
        EXPECT_TRUE(element.GetVertexCopy().empty());
    }
}

// The values differ from the defaults that a new element reports, so a setter that did nothing
// would be caught.
TEST_F(ElementTest, AccessorsStoreTheirValues) {
    Tamber::tbElement& element = Make({0, 0, 0});
    element.SetParam1(0.5f);
    element.SetParam2(0.25f);
    element.SetParam3(2.0f);
    element.SetParam4(3.0f);
    element.SetParam5(4.0f);
    element.SetState(7);
    element.SetMode(1);
    element.SetEnabled(0);
    element.SetVisible(0);
    element.SetVectorA({1, 0, 0});
    element.SetVectorD({0, 0, 4});
    *element.GetOffsetAddress() = {9, 9, 9};
    EXPECT_EQ(element.GetParam1(), 0.5f);
    EXPECT_EQ(element.GetParam2(), 0.25f);
    EXPECT_EQ(element.GetParam3(), 2.0f);
    EXPECT_EQ(element.GetParam4(), 3.0f);
    EXPECT_EQ(element.GetParam5(), 4.0f);
    EXPECT_EQ(element.GetState(), 7);
    EXPECT_EQ(element.GetMode(), 1);
    EXPECT_EQ(element.GetEnabled(), 0);
    EXPECT_EQ(element.GetVisible(), 0);
    ExpectVecNear(element.GetVectorA(), {1, 0, 0}, 0.0f);
    // Never set in this test; it must still be zero after its neighbours A and D were written.
    ExpectVecNear(element.GetVectorB(), {0, 0, 0}, 0.0f);
    ExpectVecNear(element.GetVectorD(), {0, 0, 4}, 0.0f);
    // The write went through the pointer from GetOffsetAddress, so that pointer must refer to the
    // element's live offset and not to a copy.
    ExpectVecNear(element.GetLocalOffset(), {9, 9, 9}, 0.0f);
}

}  // namespace
