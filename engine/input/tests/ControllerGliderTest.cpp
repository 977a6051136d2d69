/*
 * Steps a glider controller by hand and checks how it turns, levels, banks and moves. Each test
 * poses the node through Make, writes the stick or a button into record 0 where it needs input,
 * calls Update and compares the resulting vectors or positions with worked-out numbers. The
 * controller's own forward and up are checked apart from the node's, because the bank shows on the
 * node alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/ControllerGlider/ControllerGlider.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/input/tests/InputFixture.h"
#include "platform/math/Vector.h"

namespace input_test {
namespace {

using platform::math::Vec3;
using Tamber::Input::tbControllerGlider;

// The glider's node at (0, 100, 0) facing +z with `roll`, its controller
// stepped by hand with record 0 written directly (no game controller).
class GliderTest : public InputTest {
protected:
    // The node is kept between calls while the controller is replaced, so each row of a table
    // starts from the same pose and with no bank left over. Record 0 is not reset here: a stick
    // value set for one row stays until it is written again.
    tbControllerGlider* Make(float speed, float roll = 0.0f, float pitch = 0.0f) {
        if (m_Node == nullptr) {
            m_Node = Tamber::Tamber::GetInstance()->CreateNode(L"Glider");
        }
        Vec3 forward;
        Vec3 up;
        // The angles are yaw, pitch and roll in x, y and z; the tests read them back in the same
        // order.
        Tamber::AnglesToVectors({0.0f, pitch, roll}, forward, up);
        m_Node->SetPosition({0.0f, 100.0f, 0.0f});
        m_Node->SetDirection(forward);
        m_Node->SetUp(up);
        // The old controller goes first, since the new one takes the same name.
        m_Manager->DeleteController(m_Manager->FindController(L"Controller Glider"), false);
        auto* glider = dynamic_cast<tbControllerGlider*>(
            m_Manager->CreateControllerGlider(L"Controller Glider", 0, m_Node, nullptr, false, nullptr));
        glider->SetSpeed(speed);
        return glider;
    }

    Tamber::Input::tbInputState& State() { return *m_Manager->GetState(0); }

    static Vec3 Angles(const Vec3& forward, const Vec3& up) {
        Vec3 angles;
        Tamber::VectorsToAngles(angles, forward, up);
        return angles;
    }
    static Vec3 Angles(const Tamber::Input::tbIController& controller) {
        return Angles(*controller.GetForward(), *controller.GetUp());
    }

    Tamber::tbINode* m_Node = nullptr;
};

TEST_F(GliderTest, TurnsCappedAtSeventyButMovesAtTheFullSpeed) {
    struct Case {
        float speed;
        float scale;
        float yaw;
        float feet;
    };
    // Stick 0.5: yaw = 0.5 x 0.01 x 0.2 x (0.5 scale + 0.5) x min(speed, 70).
    for (const Case& row : {Case{100.0f, 1.0f, 0.07f, 4.888889f}, Case{70.0f, 1.0f, 0.07f, 3.4222224f},
                            Case{70.0f, 0.0f, 0.035f, 3.4222224f}}) {
        tbControllerGlider* glider = Make(row.speed);
        glider->SetSpeedScale(row.scale);
        State().Axes[0] = 0.5f;
        glider->Update(0);
        EXPECT_NEAR(Angles(*glider).x, row.yaw, 1e-5f) << row.speed << " " << row.scale;
        EXPECT_NEAR(platform::math::Length(m_Node->GetPosition() - Vec3{0.0f, 100.0f, 0.0f}), row.feet, 1e-4f)
            << row.speed;
    }
}

TEST_F(GliderTest, LevelsItsRollByATenthUpToATenthOfARadian) {
    struct Case {
        float roll;
        float levelled;
    };
    // A roll of 0.5 loses a tenth, 0.05. A tenth of 2.0 would be 0.2, so the limit of 0.1 applies
    // and 1.9 remains. The third row mirrors the first.
    for (const Case& row : {Case{0.5f, 0.45f}, Case{2.0f, 1.9f}, Case{-0.5f, -0.45f}}) {
        tbControllerGlider* glider = Make(50.0f, row.roll);
        glider->Update(0);
        // Only the size of the roll is compared, so the sign that the angle conversion gives it
        // doesn't matter.
        EXPECT_NEAR(std::fabs(Angles(*glider).z), std::fabs(row.levelled), 1e-5f) << row.roll;
    }
}

TEST_F(GliderTest, ButtonThreeHoldsPitchAndStopsBothLevellingSteps) {
    tbControllerGlider* glider = Make(50.0f, 0.5f, 0.3f);
    const Vec3 before = Angles(*glider);
    State().Buttons[3] = 1;
    glider->Update(0);
    const Vec3 after = Angles(*glider);
    EXPECT_NEAR(after.y, before.y, 1e-5f);
    EXPECT_NEAR(after.z, before.z, 1e-5f);

    State().Buttons[3] = 0;
    glider->Update(0);
    // With the button up, levelling resumes: a tenth of 0.5 is 0.05, well above the 0.01 asked
    // for.
    EXPECT_LT(std::fabs(Angles(*glider).z), std::fabs(before.z) - 0.01f);
}

TEST_F(GliderTest, MostlyPitchingGivesNoYaw) {
    struct Case {
        float stickX;
        bool yaws;
    };
    // With axis 1 at 0.8, the point where yaw sets in lies somewhere between 0.2 and 0.35 on axis
    // 0.
    for (const Case& row : {Case{0.2f, false}, Case{0.35f, true}}) {
        tbControllerGlider* glider = Make(50.0f);
        State().Axes[0] = row.stickX;
        State().Axes[1] = 0.8f;
        glider->Update(0);
        const Vec3 forward = *glider->GetForward();
        // The heading is taken from x and z alone, so the pitch that axis 1 causes can't be
        // mistaken for yaw.
        EXPECT_EQ(std::fabs(std::atan2(forward.x, forward.z)) > 1e-4f, row.yaws) << row.stickX;
    }
}

TEST_F(GliderTest, TheBankSettlesAtTheStickTimesSpeedOnTheNodeOnly) {
    tbControllerGlider* glider = Make(70.0f);
    State().Axes[0] = 1.0f;
    // The bank builds up over several frames; a hundred are enough for it to come within 0.001 of
    // 1.0 x 70.
    for (int frame = 0; frame < 100; ++frame) {
        glider->Update(0);
    }
    EXPECT_NEAR(glider->GetBank(), 70.0f, 1e-3f);
    const float nodeRoll = Angles(m_Node->GetDirection(), m_Node->GetUp()).z;
    // The node is rolled further than the controller's own vectors by a hundredth of the bank in
    // radians: 70 gives 0.7.
    EXPECT_NEAR(nodeRoll - Angles(*glider).z, 0.7f, 1e-4f);
}

TEST_F(GliderTest, StraightFlightIgnoresInputAndGivesTheUnbankedVectors) {
    tbControllerGlider* glider = Make(70.0f);
    State().Axes[0] = 1.0f;
    // One normal frame first, so that there is a bank to keep and a turned direction to compare
    // with.
    glider->Update(0);
    const float bank = glider->GetBank();
    const Vec3 forward = *glider->GetForward();
    glider->SetStraightFlight(true);
    const Vec3 start = m_Node->GetPosition();
    glider->Update(0);
    // Axis 0 is still at 1 here, so an unchanged bank shows that the stick was ignored.
    EXPECT_EQ(glider->GetBank(), bank);
    EXPECT_NEAR(platform::math::Length(m_Node->GetPosition() - start), 3.4222224f, 1e-4f);
    EXPECT_NEAR(m_Node->GetDirection().x, forward.x, 1e-6f);
    EXPECT_NEAR(m_Node->GetUp().x, glider->GetUp()->x, 1e-6f);
    // Equal rolls show that the kept bank is no longer applied to the node.
    EXPECT_NEAR(Angles(m_Node->GetDirection(), m_Node->GetUp()).z, Angles(*glider).z, 1e-6f);
}

TEST_F(GliderTest, WithoutItsNodeItDoesNothing) {
    auto* glider = dynamic_cast<tbControllerGlider*>(
        m_Manager->CreateControllerGlider(L"Nodeless", 0, nullptr, nullptr, false, nullptr));
    ASSERT_NE(glider, nullptr);
    glider->SetSpeed(50.0f);
    EXPECT_EQ(glider->Update(0), 1);
    // At speed 50 a glider facing +z would have moved along z, so 0 shows that the step was
    // skipped.
    EXPECT_EQ(glider->GetPosition().z, 0.0f);
}

}  // namespace
}  // namespace input_test
