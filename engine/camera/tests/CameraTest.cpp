/*
 * Checks the camera, its manager and the fly-through controls against hand-computed numbers. The
 * fixture brings up a 640 by 480 root without a device, makes cameras through the manager, and
 * shuts the root down after each test. One group compares view and projection matrices, another
 * probes the frustum with boxes near its limits, and the rest follow the active camera and the
 * camera list through deletion, reset and context unloading. The fly-through tests install a fake
 * input source and step the camera with the root's Update, so they cover the whole path from root
 * to manager to camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/camera/Camera/Camera.h"
#include "engine/camera/CameraFlyThrough/CameraFlyThrough.h"
#include "engine/camera/CameraFlyThrough/FlyThroughInput.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/testing/TestManagers.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/os/Fatal.h"

namespace {

using platform::math::Box;
using platform::math::Matrix;
using platform::math::Vec3;
using Tamber::tbICamera;
using Tamber::Camera::tbCamera;
using Tamber::Camera::tbCameraManager;

// Sixty degrees in radians. The projection uses half of it (tan 30 = 0.57735), while the culling
// slopes at 4:3 use 37.5 degrees.
constexpr float kSixtyDegrees = 1.0471976f;
constexpr float kFourThirds = 1.3333334f;

// A root without a device whose core camera manager is the camera manager.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera manager has to be set up before TamberInitDirectX, since the root initialises
        // its core managers there.
        m_Managers.WithCamera();
        m_Root = Tamber::TamberInitDirectX(nullptr, nullptr, 640, 480, 0);
        m_Manager = tbCameraManager::GetInstance();
    }
    void TearDown() override {
        // The input source is a static that outlives the fixture, so it is emptied here; otherwise
        // one test's controls would steer the cameras of the next.
        Tamber::Camera::SetFlyThroughInputSource({});
        Tamber::Tamber::GetInstance()->Shutdown();
    }

    // Creation is immediate (deferred 0), so the pointer is usable at once. Asking for a name
    // still in the list returns the earlier camera with its old values, so a test wanting a fresh
    // camera needs a new name or a delete first.
    tbCamera* Make(const wchar_t* name, Vec3 position = {}, Vec3 rotation = {}, float aspect = kFourThirds) {
        return dynamic_cast<tbCamera*>(m_Manager->CreateCamera(name, position, rotation, 1.0f, 1400.0f,
                                                               kSixtyDegrees, aspect, 0, nullptr));
    }

    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
    tbCameraManager* m_Manager = nullptr;
};

// Matrices are indexed row first, with the view's translation in row 3, as expected for row
// vectors.
void ExpectMatrix(const Matrix& actual, const float (&expected)[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected[r][c], 1e-5f) << "row " << r << " column " << c;
        }
    }
}

TEST_F(CameraTest, TheFirstCameraBecomesActiveAndASecondDoesNotReplaceIt) {
    EXPECT_EQ(m_Manager->GetActiveCamera(), nullptr);
    tbCamera* first = Make(L"First");
    tbCamera* second = Make(L"Second");
    EXPECT_EQ(m_Manager->GetActiveCamera(), first);
    EXPECT_NE(second, first);
    EXPECT_EQ(m_Manager->FindCamera(L"Second"), second);
    EXPECT_EQ(m_Manager->FindCamera(L"Third"), nullptr);
    // A repeated name returns the existing camera and ignores the new position: x stays 0, not 5.
    EXPECT_EQ(Make(L"First", {5.0f, 0.0f, 0.0f}), first);
    EXPECT_EQ(first->GetPosition().x, 0.0f);
}

// With no rotation the axes are the world axes, so the upper 3x3 is the identity and the last row
// is the negated eye.
TEST_F(CameraTest, ViewAtTheOriginFacingZIsATranslation) {
    tbCamera* camera = Make(L"Camera", {1.0f, 2.0f, 3.0f});
    const float expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-1, -2, -3, 1}};
    ExpectMatrix(camera->GetViewMatrix(), expected);
    EXPECT_EQ(camera->GetDirection().z, 1.0f);
    EXPECT_EQ(camera->GetUp().y, 1.0f);
}

TEST_F(CameraTest, ViewAfterAQuarterYawLooksDownX) {
    tbCamera* camera = Make(L"Camera", {1.0f, 2.0f, 3.0f});
    camera->SetRotation({std::numbers::pi_v<float> / 2.0f, 0.0f, 0.0f});
    // Right axis (0, 0, -1), up (0, 1, 0), forward (1, 0, 0); the last row is
    // minus the eye projected on each.
    const float expected[4][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {3, -2, -1, 1}};
    ExpectMatrix(camera->GetViewMatrix(), expected);
    EXPECT_NEAR(camera->GetFrameForward().x, 1.0f, 1e-6f);
    EXPECT_NEAR(camera->GetFrameRight().z, -1.0f, 1e-6f);
    EXPECT_NEAR(camera->GetFrameEye().z, 3.0f, 1e-5f);
}

// Here y = 1 / tan 30 = 1.732, and x is that over 4/3, about 1.299. Depth uses q = far / (far -
// near) = 1400 / 1399; the near plane is 1, so the last row holds plain -q.
TEST_F(CameraTest, PerspectiveProjectionMatchesTheHandComputedOne) {
    tbCamera* camera = Make(L"Camera");
    const float y = 1.0f / std::tan(kSixtyDegrees / 2.0f);
    const float q = 1400.0f / 1399.0f;
    const float expected[4][4] = {{y / kFourThirds, 0, 0, 0}, {0, y, 0, 0}, {0, 0, q, 1}, {0, 0, -q, 0}};
    ExpectMatrix(camera->GetProjectionMatrix(), expected);
    EXPECT_EQ(camera->GetProjectionMode(), 0);
}

// Width 4 gives 2/4 = 0.5, height 2 gives 2/2 = 1, and the depth range 1 to 11 gives 1/10 with
// offset -1/10. The slope is read before the switch to show that culling keeps the perspective
// values.
TEST_F(CameraTest, OrthographicProjectionKeepsTheFrustumSlopes) {
    tbCamera* camera = Make(L"Camera");
    const float slope = camera->GetHorizontalSlope();
    camera->SetOrthographic(4.0f, 2.0f, 1.0f, 11.0f);
    const float expected[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0.1f, 0}, {0, 0, -0.1f, 1}};
    ExpectMatrix(camera->GetProjectionMatrix(), expected);
    EXPECT_EQ(camera->GetProjectionMode(), 1);
    EXPECT_EQ(camera->GetHorizontalSlope(), slope);
}

// Sixty degrees over 1.6 is 37.5, wider than the true half angle of 30. At 4:3 the slopes are
// therefore about 0.7673 sideways and 1.0231 up and down.
TEST_F(CameraTest, SlopesUseTheFieldOfViewOverOnePointSix) {
    tbCamera* camera = Make(L"Camera");
    const float expected = std::tan(37.5f * std::numbers::pi_v<float> / 180.0f);
    EXPECT_NEAR(camera->GetHorizontalSlope(), expected, 1e-6f);
    EXPECT_NEAR(camera->GetVerticalSlope(), expected * 4.0f / 3.0f, 1e-6f);
}

// For a roll of 0.5 the rotation matrix takes up to about (-0.479, 0.878), while the camera's up
// is (0.479, 0.878): x changes sign and y agrees. Code that mixes the two conventions would tilt
// the wrong way.
TEST_F(CameraTest, APositiveRollTurnsUpTheOtherWayFromTheRotationMatrix) {
    tbCamera* camera = Make(L"Camera");
    camera->SetRotation({0.0f, 0.0f, 0.5f});
    const Vec3 turned = platform::math::TransformNormal(
        {0.0f, 1.0f, 0.0f}, platform::math::RotationYawPitchRoll(0.0f, 0.0f, 0.5f));
    EXPECT_NEAR(camera->GetUp().x, -turned.x, 1e-6f);
    EXPECT_NEAR(camera->GetUp().x, std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(camera->GetUp().y, turned.y, 1e-6f);
    // Going back to zero must restore the axes, which shows they are rebuilt from the angles and
    // not turned further from the last state.
    camera->SetRotation({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(camera->GetDirection().z, 1.0f, 1e-6f);
    EXPECT_NEAR(camera->GetUp().y, 1.0f, 1e-6f);
}

// A view set by hand replaces only the matrix. Culling still works from the pose: seen from z =
// -5, the box around the origin lies at depth 4 to 6 and stays visible.
TEST_F(CameraTest, SettingMatricesDirectlyLeavesThePoseAndFrame) {
    tbCamera* camera = Make(L"Camera", {0.0f, 0.0f, -5.0f});
    Matrix view = platform::math::Translation(7.0f, 7.0f, 7.0f);
    camera->SetViewMatrix(view);
    EXPECT_EQ(camera->GetViewMatrix().m[3][0], 7.0f);
    EXPECT_EQ(camera->GetPosition().z, -5.0f);
    EXPECT_EQ(camera->GetFrameEye().z, -5.0f);
    EXPECT_TRUE(camera->IsBoxInFrustum(Box{{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}}));
}

// The enabled and visible setters have no effect on a camera, which keeps reporting enabled 1 and
// visible 0. Setting the position does act, and rebuilds the view at once: z = 10 gives -10 in the
// last row.
TEST_F(CameraTest, TheNodeSlotsOfACamera) {
    tbCamera* camera = Make(L"Camera");
    camera->SetEnabled(0);
    camera->SetVisible(1);
    EXPECT_EQ(camera->GetEnabled(), 1);
    EXPECT_EQ(camera->GetVisible(), 0);
    EXPECT_EQ(camera->GetBoundingBox().max.x, 0.0f);
    EXPECT_EQ(camera->GetScale().x, 0.0f);
    EXPECT_EQ(camera->GetName(), L"Camera");
    EXPECT_EQ(camera->GetCameraMode(), 1);
    camera->SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(camera->GetViewMatrix().m[3][2], -10.0f);
}

struct FrustumCase {
    const char* what;
    Box box;
    bool visible;
    // Makes gtest print the case by its description instead of its raw bytes.
    friend void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.what; }
};

class FrustumTest : public CameraTest, public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(FrustumTest, BoxAgainstTheFrustumOfACameraAtTheOriginFacingZ) {
    tbCamera* camera = Make(L"Camera");
    EXPECT_EQ(camera->IsBoxInFrustum(GetParam().box), GetParam().visible) << GetParam().what;
}

// The boxes that enclose the camera or cross the view have no corner inside the frustum, yet must
// count as visible, so a test of corners alone would fail here. In the partly inside case, the
// corner at x = 5 and depth 10 lies within the side at 7.67.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(FrustumCase{"ahead", {{-1, -1, 9}, {1, 1, 11}}, true},
                      FrustumCase{"behind", {{-1, -1, -20}, {1, 1, -10}}, false},
                      FrustumCase{"inside the near plane", {{-0.1f, -0.1f, 0.1f}, {0.1f, 0.1f, 0.5f}}, false},
                      FrustumCase{"enclosing the camera", {{-1000, -1000, -1000}, {1000, 1000, 1000}}, true},
                      FrustumCase{"beyond the far plane", {{-1, -1, 1500}, {1, 1, 1600}}, false},
                      FrustumCase{"right of the frustum", {{1000, -1, 10}, {1100, 1, 20}}, false},
                      FrustumCase{"above the frustum", {{-1, 1000, 10}, {1, 1100, 20}}, false},
                      FrustumCase{
                          "across it with no corner inside", {{-2000, -1, 100}, {2000, 1, 101}}, true},
                      FrustumCase{"partly inside", {{5, -1, 10}, {50, 1, 20}}, true}));

TEST_F(CameraTest, ABoxWithExactlyOneCornerInsideIsVisible) {
    // At depth 100 the sides stand at x = +-76.73 and y = +-102.31, at depth
    // 90 at x = +-69.06: only the corner (70, 95, 100) is inside.
    tbCamera* camera = Make(L"Camera");
    EXPECT_TRUE(camera->IsBoxInFrustum(Box{{70, 95, 90}, {90, 110, 100}}));
}

// A tiny box around a point just inside or just outside one limit of the 4:3
// camera at the origin facing z: at depth 100 the sides are x = +-100 tan 37.5
// degrees = +-76.733 and y = +-4/3 of that = +-102.310; near 1, far 1400.
struct ProbeCase {
    const char* what;
    Vec3 point;
    bool visible;
    friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.what; }
};

class FrustumProbeTest : public CameraTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(FrustumProbeTest, APointJustInsideALimitIsSeenAndJustOutsideIsNot) {
    tbCamera* camera = Make(L"Camera");
    const Vec3 p = GetParam().point;
    // The half size of 0.005 is smaller than each probe's distance from its limit, so no box
    // straddles one. Near the near plane, 1.02 spans 1.015 to 1.025 and 0.98 spans 0.975 to 0.985.
    const Vec3 half{0.005f, 0.005f, 0.005f};
    EXPECT_EQ(camera->IsBoxInFrustum(Box{p - half, p + half}), GetParam().visible) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(SixLimits, FrustumProbeTest,
                         ::testing::Values(ProbeCase{"inside the left side", {-76.6f, 0, 100}, true},
                                           ProbeCase{"outside the left side", {-76.9f, 0, 100}, false},
                                           ProbeCase{"inside the right side", {76.6f, 0, 100}, true},
                                           ProbeCase{"outside the right side", {76.9f, 0, 100}, false},
                                           ProbeCase{"inside the bottom", {0, -102.2f, 100}, true},
                                           ProbeCase{"outside the bottom", {0, -102.45f, 100}, false},
                                           ProbeCase{"inside the top", {0, 102.2f, 100}, true},
                                           ProbeCase{"outside the top", {0, 102.45f, 100}, false},
                                           ProbeCase{"beyond the near plane", {0, 0, 1.02f}, true},
                                           ProbeCase{"before the near plane", {0, 0, 0.98f}, false},
                                           ProbeCase{"before the far plane", {0, 0, 1399.9f}, true},
                                           ProbeCase{"beyond the far plane", {0, 0, 1400.1f}, false}));

TEST_F(CameraTest, TheSideSlopeCoversTheDrawnViewOnScreensWiderThanFourThirds) {
    // Up to 4:3 the side slope is tan 37.5 degrees; wider, it is the drawn
    // view's aspect x tan 30 degrees (tan 30 = 0.5773503). The slope above and
    // below stays aspect x tan 37.5 degrees.
    struct Case {
        float aspect;
        float horizontal;
    };
    const float tan375 = 0.7673270f;
    // At 4:3 itself aspect x tan 30 would be 0.7698, yet 0.7673 is expected: the rule switches
    // above 4:3 and does not simply take the larger value. The 1.34 case sits just past the
    // switch, with 1.34 x 0.57735 = 0.77365.
    const Case cases[] = {
        {1.0f, tan375},
        {kFourThirds, tan375},
        {1.34f, 0.7736494f},
        {16.0f / 9.0f, 1.0264005f},
        {7.0f / 3.0f, 1.3471507f},
    };
    for (const Case& c : cases) {
        tbCamera* camera = Make(L"Camera", {}, {}, c.aspect);
        EXPECT_NEAR(camera->GetHorizontalSlope(), c.horizontal, 1e-6f) << c.aspect;
        EXPECT_NEAR(camera->GetVerticalSlope(), c.aspect * tan375, 1e-6f) << c.aspect;
        // Each pass reuses the name, so without this delete the next Make would return this camera
        // with its old aspect.
        m_Manager->DeleteCamera(camera, 0);
    }
}

TEST_F(CameraTest, AtSixteenToNineABoxAtTheScreensEdgeIsSeen) {
    // The drawn view's side at depth 100 is x = 100 x 16/9 x tan 30 = 102.64.
    tbCamera* camera = Make(L"Camera", {}, {}, 16.0f / 9.0f);
    // The 4:3 slope would put the side at 76.73 and lose this box although it is on screen. The
    // next box starts at 102.8, just past the drawn edge.
    EXPECT_TRUE(camera->IsBoxInFrustum(Box{{101.5f, -1, 99}, {102.5f, 1, 100}}));
    EXPECT_FALSE(camera->IsBoxInFrustum(Box{{102.8f, -1, 99}, {103.5f, 1, 100}}));
}

// Deleting the active camera does not promote Second, which is still in the list. Third becomes
// active because the slot is empty when it is made, not because the list is.
TEST_F(CameraTest, DeletingTheActiveCameraClearsIt) {
    tbCamera* first = Make(L"First");
    Make(L"Second");
    m_Manager->DeleteCamera(first, 0);
    EXPECT_EQ(m_Manager->GetActiveCamera(), nullptr);
    EXPECT_EQ(m_Manager->FindCamera(L"First"), nullptr);

    tbCamera* third = Make(L"Third");
    EXPECT_EQ(m_Manager->GetActiveCamera(), third);
    // A queued delete leaves the camera alive and active until the root's next update carries it
    // out.
    m_Manager->DeleteCamera(third, 1);
    EXPECT_EQ(m_Manager->GetActiveCamera(), third);
    m_Root->Update();
    EXPECT_EQ(m_Manager->GetActiveCamera(), nullptr);
}

TEST_F(CameraTest, DeletingAnotherCameraKeepsTheActiveOne) {
    tbCamera* first = Make(L"First");
    m_Manager->DeleteCamera(Make(L"Second"), 0);
    EXPECT_EQ(m_Manager->GetActiveCamera(), first);
}

// The reset goes through the root, so this also covers the hook that forwards it to the manager.
TEST_F(CameraTest, ResetLeavesNoCamerasAndNoActiveCamera) {
    Make(L"First");
    Make(L"Second");
    m_Root->Reset();
    EXPECT_EQ(m_Manager->GetCameraCount(), 0u);
    EXPECT_EQ(m_Manager->GetActiveCamera(), nullptr);
}

// A camera belongs to the context that was current when it was made. Unloading only queues the
// deletion, so the count stays 2 until the update, and then just the Level camera is gone.
TEST_F(CameraTest, UnloadContextQueuesOnlyThatContextsCameras) {
    Make(L"Menu");
    m_Root->SetContext(L"Level");
    Make(L"Level Camera");
    m_Root->SetContext(L"");
    m_Root->UnloadContext(L"Level");
    EXPECT_EQ(m_Manager->GetCameraCount(), 2u);
    m_Root->Update();
    EXPECT_EQ(m_Manager->GetCameraCount(), 1u);
    EXPECT_NE(m_Manager->FindCamera(L"Menu"), nullptr);
}

// The constructor needs a description record to take its values from; null ends in a fatal error,
// whose message is captured here.
TEST_F(CameraTest, AConstructorWithoutARecordIsFatal) {
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { tbCamera camera(nullptr); }),
              "Camera constructor error");
}

class FlyThroughTest : public CameraTest {
protected:
    Tamber::Camera::tbCameraFlyThrough* MakeFlyThrough() {
        return dynamic_cast<Tamber::Camera::tbCameraFlyThrough*>(m_Manager->CreateCameraFlyThrough(
            L"Fly", {}, {}, 1.0f, 1400.0f, kSixtyDegrees, kFourThirds, 0, nullptr));
    }
    void Steer(Tamber::Camera::tbFlyThroughInput input) {
        // The lambda holds its own copy of the input, so the source stays valid after Steer
        // returns and repeats the same controls on every update until replaced.
        Tamber::Camera::SetFlyThroughInputSource([input] { return input; });
    }
};

TEST_F(FlyThroughTest, MovesAndTurnsWithTheControlsOnTheRootUpdate) {
    auto* fly = MakeFlyThrough();
    EXPECT_EQ(m_Manager->GetActiveCamera(), fly);
    Steer({.secondAxis = 1.0f, .thirdAxis = 0.0f, .firstTrigger = 1000.0f, .secondTrigger = 0.0f});
    m_Root->Update();
    // One axis unit at 0.1 per frame gives a yaw of 0.1.
    EXPECT_FLOAT_EQ(fly->GetRotation().x, 0.1f);
    // The move goes along the direction as turned in the same step.
    EXPECT_NEAR(fly->GetPosition().x, 5.0f * std::sin(0.1f), 1e-5f);
    EXPECT_NEAR(fly->GetPosition().z, 5.0f * std::cos(0.1f), 1e-5f);
    // The eye lies 5 units along the forward axis, so its negated projection on that axis is -5,
    // which also shows the view was rebuilt after the move.
    EXPECT_NEAR(fly->GetViewMatrix().m[3][2], -5.0f, 1e-4f);

    // With both triggers held the second one wins. The yaw has not changed, so the 5 units
    // backwards retrace the first step and end at the origin.
    Steer({.secondAxis = 0.0f, .thirdAxis = 0.0f, .firstTrigger = 1000.0f, .secondTrigger = 1000.0f});
    m_Root->Update();
    EXPECT_NEAR(fly->GetPosition().z, 0.0f, 1e-5f);
}

// Starting from 0, one step of -0.1 falls below zero and has a full turn added, ending near 6.183.
TEST_F(FlyThroughTest, AnglesWrapOnceIntoATurn) {
    auto* fly = MakeFlyThrough();
    Steer({.secondAxis = -1.0f, .thirdAxis = 0.0f, .firstTrigger = 0.0f, .secondTrigger = 0.0f});
    m_Root->Update();
    EXPECT_NEAR(fly->GetRotation().x, 2.0f * std::numbers::pi_v<float> - 0.1f, 1e-5f);
}

TEST_F(FlyThroughTest, StaysWithoutInputWhileDisabledOrPaused) {
    auto* fly = MakeFlyThrough();
    // No source is installed yet, so the controls read zero and an enabled camera stays put.
    m_Root->Update();
    EXPECT_EQ(fly->GetPosition().z, 0.0f);
    Steer({.secondAxis = 1.0f, .thirdAxis = 1.0f, .firstTrigger = 1000.0f, .secondTrigger = 0.0f});
    fly->SetEnabled(0);
    m_Root->Update();
    EXPECT_EQ(fly->GetPosition().z, 0.0f);
    // The camera is enabled again before pausing, so the pause alone must hold it still.
    fly->SetEnabled(1);
    m_Root->SetPaused(true);
    m_Root->Update();
    EXPECT_EQ(fly->GetPosition().z, 0.0f);
    EXPECT_EQ(fly->GetRotation().x, 0.0f);
    // Once unpaused, the same controls move it, which proves that the earlier stillness came from
    // the two gates and not from missing input.
    m_Root->SetPaused(false);
    m_Root->Update();
    EXPECT_GT(fly->GetPosition().z, 0.0f);
}

// The fly-through camera follows the same rule as a plain one: it becomes active only when no
// camera is.
TEST_F(FlyThroughTest, DoesNotTakeOverAnActiveCamera) {
    tbCamera* menu = Make(L"Menu Camera");
    MakeFlyThrough();
    EXPECT_EQ(m_Manager->GetActiveCamera(), menu);
}

}  // namespace
