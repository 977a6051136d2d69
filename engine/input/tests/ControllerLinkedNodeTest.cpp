/*
 * Checks where a linked-node controller puts the camera around a target node. The fixture creates
 * the camera, the node and flat ground, and each test makes a controller with Make, may write the
 * stick into record 0, and calls Update by hand. Results are read from the camera's position and
 * direction, or from the controller's link vector 1, which holds the current yaw and pitch. Mode 1
 * orbits the target, while mode 0 rides along at an offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/ControllerLinkedNode/ControllerLinkedNode.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/input/tests/InputFixture.h"
#include "engine/terrain/interfaces/ITerrain.h"
#include "platform/math/Vector.h"

namespace input_test {
namespace {

using platform::math::Vec3;
using Tamber::Input::tbControllerLinkedNode;

constexpr float kPi = std::numbers::pi_v<float>;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A target node, the active camera and a linked-node controller on them,
// stepped by hand with record 0 written directly.
class LinkedNodeTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
        cameras->Initialize();
        m_Camera = cameras->CreateCamera(L"Camera", {}, {}, 1.0f, 1400.0f, 1.0f, 1.0f, 0, nullptr);
        m_Node = Tamber::Tamber::GetInstance()->CreateNode(L"Target");
        // At a height of 200 the orbit stays clear of the 35-foot floor; the low-ground test moves
        // the node down to reach it.
        m_Node->SetPosition({10.0f, 200.0f, -30.0f});
    }

    tbControllerLinkedNode* Make(int mode, Vec3 angles, Vec3 offset = {}) {
        return dynamic_cast<tbControllerLinkedNode*>(m_Manager->CreateControllerLinkedNode(
            L"Linked", 2, mode, m_Node, offset, angles, &m_Ground, false, nullptr));
    }

    Tamber::Input::tbInputState& State() { return *m_Manager->GetState(0); }

    Tamber::Terrain::tbFlatTerrain m_Ground;
    Tamber::tbICamera* m_Camera = nullptr;
    Tamber::tbINode* m_Node = nullptr;
};

TEST_F(LinkedNodeTest, OrbitSitsTheLinkDistanceBackAlongTheOrbitDirection) {
    tbControllerLinkedNode* controller = Make(1, {3.0f * kPi / 4.0f, kPi / 16.0f, 0.0f});
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetLinkFactor(), 20.0f);
    controller->Update(0);
    Vec3 forward;
    Vec3 up;
    // The expected direction is built from the same angles that went into Make, so the camera
    // should sit at the node minus 20 times this vector.
    Tamber::AnglesToVectors({3.0f * kPi / 4.0f, kPi / 16.0f, 0.0f}, forward, up);
    ExpectNear(m_Camera->GetPosition(), m_Node->GetPosition() - forward * 20.0f);
    ExpectNear(m_Camera->GetDirection(), forward);
    // Checks the distance by itself, without relying on the direction worked out above.
    EXPECT_NEAR(platform::math::Length(m_Camera->GetPosition() - m_Node->GetPosition()), 20.0f, 1e-4f);
}

TEST_F(LinkedNodeTest, OrbitYawGrowsATenthAFrameAndWrapsPastTwoPi) {
    tbControllerLinkedNode* controller = Make(1, {3.0f * kPi / 4.0f, kPi / 16.0f, 0.0f});
    State().Axes[0] = 1.0f;
    controller->Update(0);
    // A full stick adds 0.1 radians in one frame.
    EXPECT_NEAR(controller->GetLinkVector1().x, 3.0f * kPi / 4.0f + 0.1f, 1e-5f);
    // Starts 0.05 short of a full turn: adding 0.1 passes it by 0.05, and the wrap leaves just
    // that remainder.
    const Vec3 nearlyRound{2.0f * kPi - 0.05f, 0.0f, 0.0f};
    controller->SetLinkVector1(&nearlyRound);
    controller->Update(0);
    EXPECT_NEAR(controller->GetLinkVector1().x, 0.05f, 1e-5f);
}

TEST_F(LinkedNodeTest, OverLowGroundTheOrbitStaysAt35FeetLookingAtTheTarget) {
    m_Node->SetPosition({0.0f, 0.0f, 0.0f});
    // With no pitch and the node at height 0, the orbit alone would put the camera at height 0
    // too, so the floor has to lift it.
    tbControllerLinkedNode* controller = Make(1, {0.0f, 0.0f, 0.0f});
    controller->Update(0);
    const Vec3 camera = m_Camera->GetPosition();
    EXPECT_FLOAT_EQ(camera.y, 35.0f);
    // Once lifted, the camera is off the orbit line, so its direction must be taken from where it
    // really is to the target.
    ExpectNear(m_Camera->GetDirection(), platform::math::Normalize(m_Node->GetPosition() - camera));
    EXPECT_GT(m_Camera->GetUp().y, 0.0f);
}

TEST_F(LinkedNodeTest, RideAlongPitchStopsAtItsLimits) {
    tbControllerLinkedNode* controller = Make(0, {0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, -8.0f});
    State().Axes[1] = 1.0f;
    // Ten frames are enough to run into the upper limit, pi / 8 = 0.3926991.
    for (int frame = 0; frame < 10; ++frame) {
        controller->Update(0);
    }
    EXPECT_FLOAT_EQ(controller->GetLinkVector1().y, 0.3926991f);
    State().Axes[1] = -1.0f;
    // The way down is longer, from pi / 8 to -pi / 2, hence more frames.
    for (int frame = 0; frame < 30; ++frame) {
        controller->Update(0);
    }
    EXPECT_FLOAT_EQ(controller->GetLinkVector1().y, -kPi / 2.0f);
    // Riding along sits at the offset point: 3 up, 8 back.
    ExpectNear(m_Camera->GetPosition(), m_Node->GetPosition() + Vec3{0.0f, 3.0f, -8.0f});
}

TEST_F(LinkedNodeTest, AxisFollowWithoutYKeepsTheCameraHeight) {
    tbControllerLinkedNode* controller = Make(1, {0.0f, 0.3f, 0.0f});
    // This first step, with following still complete, sets the height that must be kept later.
    controller->Update(0);
    const float height = m_Camera->GetPosition().y;
    // The 0 in y takes the height out of the following, while x and z still follow.
    const Vec3 follow{1.0f, 0.0f, 1.0f};
    controller->SetLinkVector4(&follow);
    m_Node->SetPosition({40.0f, 500.0f, 20.0f});
    controller->Update(0);
    EXPECT_FLOAT_EQ(m_Camera->GetPosition().y, height);
    // The orbit yaw is 0, so the camera sits back along z only and its x equals the node's 40.
    EXPECT_NEAR(m_Camera->GetPosition().x, 40.0f, 1e-3f);
}

TEST_F(LinkedNodeTest, WithoutItsNodeOrWhileDisabledItMovesNothing) {
    tbControllerLinkedNode* controller = Make(1, {0.0f, 0.3f, 0.0f});
    m_Camera->SetPosition({1.0f, 2.0f, 3.0f});
    controller->SetEnabled(false);
    controller->Update(0);
    ExpectNear(m_Camera->GetPosition(), {1.0f, 2.0f, 3.0f});
    // Enabled again before the node is removed, so that the second half tests the missing node
    // alone.
    controller->SetEnabled(true);
    controller->SetLinkedNode(nullptr);
    EXPECT_EQ(controller->Update(0), 1);
    ExpectNear(m_Camera->GetPosition(), {1.0f, 2.0f, 3.0f});
}

TEST_F(LinkedNodeTest, WithoutStickControlTheOrbitEasesTowardTheLookAngles) {
    m_Node->SetDirection({1.0f, 0.0f, 0.0f});
    tbControllerLinkedNode* controller = Make(1, {0.0f, 0.2f, 0.0f});
    // Make created the controller in orbit mode; this switches off the stick's hold on the angles,
    // so that they ease by themselves.
    controller->SetLinkMode(0);
    // The look angles (0, 0.2, 0) in the node's frame: a yaw of pi/2.
    for (int frame = 0; frame < 200; ++frame) {
        controller->Update(0);
    }
    // The node faces +x, a quarter turn from +z, and the look yaw of 0 is relative to it. The
    // orbit yaw therefore has to travel from 0 to pi / 2, which the 200 frames allow within 0.001.
    EXPECT_NEAR(controller->GetLinkVector1().x, kPi / 2.0f, 1e-3f);
    EXPECT_NEAR(controller->GetLinkVector1().y, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace input_test
