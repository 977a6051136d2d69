/*
 * Drives the shadow scene from an engine camera and a direction towards the light to the finished
 * shadow matrices, and checks that what the eye can see lands inside the light's clip range. The
 * engine side is single precision with z pointing the other way, while the library works in
 * doubles, so many checks are made in both spaces. Other tests force degenerate cases such as
 * parallel view and light, flat scenes and non-finite input, where finite matrices are still
 * required. Settings reach the scene through a current object that exists only while a Settings
 * instance lives, so tests create one before the call that should see it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/light/LiSPSM/Clipping.h"
#include "engine/light/LiSPSM/EngineMatrix.h"
#include "engine/light/LiSPSM/Settings.h"
#include "engine/light/LiSPSM/ShadowScene.h"
#include "engine/light/LiSPSM/Transforms.h"
#include "platform/math/Math.h"

namespace lispsm = Tamber::Light::LiSPSM;
namespace pm = platform::math;
using lispsm::Box;
using lispsm::Matrix4d;
using lispsm::PointList;
using lispsm::ShadowCamera;
using lispsm::ShadowScene;
using lispsm::Vector3d;

namespace {

// The engine's matrices are single precision.
constexpr float kEngineSlack = 2e-3f;

// An eye in engine space, in the argument order that ComputeShadowCamera takes. The vectors need
// not be unit length or perpendicular; some tests pass broken ones on purpose.
struct Camera {
    pm::Vec3 position;
    pm::Vec3 direction;
    pm::Vec3 up;
};

pm::Vec3 Unit(float x, float y, float z) {
    return pm::Normalize(pm::Vec3{x, y, z});
}

// Direction and up are filled in through output arguments, so the two agree with each other. The
// third angle stays zero.
Camera CameraAt(const pm::Vec3& position, float yaw, float pitch) {
    Camera camera{position, {}, {}};
    Tamber::AnglesToVectors({yaw, pitch, 0.0f}, camera.direction, camera.up);
    return camera;
}

// The single-precision counterpart of the library's own check. A NaN or infinity in one element is
// enough to fail.
bool IsFinite(const pm::Matrix& m) {
    for (const auto& row : m.m) {
        for (float value : row) {
            if (!std::isfinite(value)) {
                return false;
            }
        }
    }
    return true;
}

// Library to engine: narrowing to float and negating z turns the right-handed space into the
// left-handed one. For example (1, 2, -3) becomes (1, 2, 3).
pm::Vec3 ToEngine(const Vector3d& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(-p.z)};
}

// Points the eye sees inside the scene box: a grid over the eye's clip cube,
// carried to world space.
PointList VisibleScenePoints(const ShadowScene& scene) {
    PointList points;
    const Box& box = scene.GetSceneBox();
    // The step 0.25 is exact in binary, so the loop does reach 1.0 and the frustum's edges are
    // sampled.
    for (double x = -1.0; x <= 1.0; x += 0.25) {
        for (double y = -1.0; y <= 1.0; y += 0.25) {
            // The depths crowd towards 1 because perspective depth is not linear. With near 1 and
            // far 2000, depth 0 is about 2 units from the eye, 0.9 about 20 and 0.999 about 1000.
            for (double z : {-1.0, -0.5, 0.0, 0.9, 0.99, 0.999, 1.0}) {
                const Vector3d p =
                    lispsm::Math::TransformPoint(scene.GetEyeViewProjectionInverse(), {x, y, z});
                // The box is in library coordinates, so the test comes before any conversion to
                // the engine. If the eye sees nothing of the scene at these samples, the list is
                // empty.
                if (p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y &&
                    p.z >= box.min.z && p.z <= box.max.z) {
                    points.push_back(p);
                }
            }
        }
    }
    return points;
}

// In the library every point lands in the cube (-1..1); through the engine's
// matrices x and y in -1..1 and depth in 0..1.
void ExpectInsideLightClip(const ShadowScene& scene, const ShadowCamera& camera, const PointList& points) {
    // The engine applies the left matrix first, the reverse of the library's projection * view.
    // Testing this product beside camera.viewProjection shows that the separate and the combined
    // matrices both hold.
    const pm::Matrix product = pm::Multiply(camera.view, camera.projection);
    for (const Vector3d& p : points) {
        const Vector3d clip = lispsm::Math::TransformPoint(scene.GetLightViewProjection(), p);
        EXPECT_LE(std::abs(clip.x), 1.0 + 1e-6) << p.x << "," << p.y << "," << p.z;
        EXPECT_LE(std::abs(clip.y), 1.0 + 1e-6) << p.x << "," << p.y << "," << p.z;
        EXPECT_LE(std::abs(clip.z), 1.0 + 1e-6) << p.x << "," << p.y << "," << p.z;
        for (const pm::Matrix* m : {&product, &camera.viewProjection}) {
            // Depth starts at 0 here, not at -1 as in the library, and the slack is wider because
            // of the float matrices.
            const pm::Vec3 e = pm::TransformCoord(ToEngine(p), *m);
            EXPECT_LE(std::abs(e.x), 1.0f + kEngineSlack) << p.x << "," << p.y << "," << p.z;
            EXPECT_LE(std::abs(e.y), 1.0f + kEngineSlack) << p.x << "," << p.y << "," << p.z;
            EXPECT_GE(e.z, -kEngineSlack) << p.x << "," << p.y << "," << p.z;
            EXPECT_LE(e.z, 1.0f + kEngineSlack) << p.x << "," << p.y << "," << p.z;
        }
    }
}

// The assertions leave only this helper when they fail, so a caller's loop goes on to its next
// case.
void ExpectUsableShadowCamera(ShadowScene& scene, const Camera& eye, const pm::Vec3& towardLight) {
    const ShadowCamera camera = scene.ComputeShadowCamera(eye.position, eye.direction, eye.up, towardLight);
    ASSERT_TRUE(IsFinite(camera.view));
    ASSERT_TRUE(IsFinite(camera.projection));
    ASSERT_TRUE(IsFinite(camera.viewProjection));
    // Must come after ComputeShadowCamera, which stores the eye and light in the scene; the volume
    // and the visible points are derived from that state. An empty volume would make the clip
    // checks pass without testing anything, hence the assertion.
    const PointList volume = scene.ComputeFocusedLightVolume();
    ASSERT_FALSE(volume.empty());
    ExpectInsideLightClip(scene, camera, volume);
    ExpectInsideLightClip(scene, camera, VisibleScenePoints(scene));
}

// Entries in the first three columns of the bottom row make w depend on the point, which is what
// sets a perspective warp apart from an affine fit.
bool HasPerspective(const Matrix4d& m) {
    return m(3, 0) != 0.0 || m(3, 1) != 0.0 || m(3, 2) != 0.0;
}

}  // namespace

TEST(LiSPSMShadowScene, StartsWithTheInitialState) {
    const ShadowScene scene;
    EXPECT_EQ(scene.GetEyePosition(), (Vector3d{0.0, 45.0, 0.0}));
    const Vector3d light = scene.GetLightDirection();
    EXPECT_NEAR(lispsm::Math::Length(light), 1.0, 1e-15);
    // The stored direction is normalised, so it is compared by ratios, which do not change with
    // length.
    EXPECT_NEAR(light.x / light.y, 0.38933533 / -0.85627538, 1e-12);
    EXPECT_NEAR(light.z / light.y, -0.3088859 / -0.85627538, 1e-12);
    EXPECT_EQ(scene.GetEyeUp(), (Vector3d{0.0, 1.0, 0.0}));
    EXPECT_EQ(scene.GetNearDistance(), 1.0);
    EXPECT_EQ(scene.GetFarDistance(), 2000.0);
    EXPECT_EQ(scene.GetSceneBox().min, (Vector3d{-5120.0, 0.0, -5120.0}));
    EXPECT_EQ(scene.GetSceneBox().max, (Vector3d{5120.0, 510.0, 5120.0}));
    EXPECT_EQ(scene.GetEyeProjection(), lispsm::EyeProjection(640, 480, 1.0, 2000.0));
    EXPECT_EQ(scene.GetEyeViewProjection(), scene.GetEyeProjection() * scene.GetEyeView());
}

TEST(LiSPSMShadowScene, EyeAndLightCrossIntoTheLibraryWithZNegated) {
    ShadowScene scene;
    // Direction and up are given with lengths 2 and 5, so this covers normalising as well as the
    // change of sign in z.
    scene.UpdateEyeFromCamera({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 5.0f, 0.0f});
    EXPECT_EQ(scene.GetEyePosition(), (Vector3d{1.0, 2.0, -3.0}));
    EXPECT_EQ(scene.GetEyeViewDirection(), (Vector3d{0.0, 0.0, -1.0}));
    EXPECT_EQ(scene.GetEyeUp(), (Vector3d{0.0, 1.0, 0.0}));
    EXPECT_EQ(scene.GetEyeView(), lispsm::LookAt({1.0, 2.0, -3.0}, {0.0, 0.0, -1.0}, {0.0, 1.0, 0.0}));
    // The argument points towards the light, the stored direction away from it. (0, 3, 4)
    // normalises to (0, 0.6, 0.8), reversing gives (0, -0.6, -0.8), and negating z gives (0, -0.6,
    // 0.8).
    scene.SetLightDirectionFromEngine({0.0f, 3.0f, 4.0f});
    EXPECT_NEAR(scene.GetLightDirection().x, 0.0, 1e-15);
    EXPECT_NEAR(scene.GetLightDirection().y, -0.6, 1e-15);
    EXPECT_NEAR(scene.GetLightDirection().z, 0.8, 1e-15);
}

TEST(LiSPSMShadowScene, CastersAndVisibleSceneFitTheLightForATableOfDirections) {
    // The last camera stands at height 700, above the scene box's top at 510, so the eye itself
    // may lie outside the scene.
    const Camera cameras[] = {
        CameraAt({0.0f, 45.0f, 0.0f}, 0.0f, 0.3f),         CameraAt({100.0f, 20.0f, -300.0f}, 1.2f, 0.05f),
        CameraAt({-2000.0f, 300.0f, 1500.0f}, 2.5f, 0.6f), CameraAt({4000.0f, 5.0f, 4000.0f}, -2.4f, -0.1f),
        CameraAt({0.0f, 700.0f, 0.0f}, 0.7f, 1.2f),
    };
    const pm::Vec3 lights[] = {
        {-0.38933533f, 0.85627538f, -0.3088859f},
        {0.2f, 1.0f, 0.1f},
        {1.0f, 0.15f, 0.3f},
        {-0.5f, 0.4f, -1.0f},
        {0.0f, 1.0f, 0.0f},
    };
    // One scene serves the 25 combinations, so results left from one case must not disturb the
    // next. The trace number is 5 * camera + light: 7 means the second camera with the third
    // light.
    ShadowScene scene;
    int index = 0;
    for (const Camera& camera : cameras) {
        for (const pm::Vec3& light : lights) {
            SCOPED_TRACE(index++);
            ExpectUsableShadowCamera(scene, camera, light);
        }
    }
}

TEST(LiSPSMShadowScene, AnObliqueViewIsWarped) {
    ShadowScene scene;
    const Camera camera = CameraAt({0.0f, 45.0f, 0.0f}, 0.0f, 0.2f);
    scene.ComputeShadowCamera(camera.position, camera.direction, camera.up, {0.3f, 1.0f, 0.2f});
    EXPECT_TRUE(HasPerspective(scene.GetLightProjection()));
    // The eye's view direction serves as the up vector of the light's view, so the light space is
    // aligned with the view.
    EXPECT_EQ(scene.GetLightView(),
              lispsm::LookAt(scene.GetEyePosition(), scene.GetLightDirection(), scene.GetEyeViewDirection()));
}

TEST(LiSPSMShadowScene, EngineLightViewLooksAlongTheLight) {
    ShadowScene scene;
    const Camera camera = CameraAt({10.0f, 45.0f, 20.0f}, 0.4f, 0.3f);
    const pm::Vec3 towardLight = Unit(0.3f, 1.0f, 0.2f);
    const ShadowCamera shadow =
        scene.ComputeShadowCamera(camera.position, camera.direction, camera.up, towardLight);
    // The light travels against towardLight, and the left-handed engine view looks along +z, so
    // the expected result is (0, 0, 1). Only the rotation matters, hence TransformNormal.
    const pm::Vec3 along = pm::TransformNormal(pm::Negate(towardLight), shadow.view);
    EXPECT_NEAR(along.x, 0.0f, 1e-5f);
    EXPECT_NEAR(along.y, 0.0f, 1e-5f);
    EXPECT_NEAR(along.z, 1.0f, 1e-5f);
    // Further from the light is deeper in the shadow map.
    const pm::Matrix product = pm::Multiply(shadow.view, shadow.projection);
    const pm::Vec3 ground{20.0f, 0.0f, 60.0f};
    // This point is 100 units closer to the light than the ground point, so its depth must be
    // smaller for the ground to be shadowed.
    const pm::Vec3 above = pm::Add(ground, pm::Scale(towardLight, 100.0f));
    EXPECT_LT(pm::TransformCoord(above, product).z, pm::TransformCoord(ground, product).z);
}

TEST(LiSPSMShadowScene, ViewParallelToTheLightGivesFiniteMatrices) {
    struct Case {
        Camera camera;
        pm::Vec3 towardLight;
    };
    // Small enough to leave view and light almost parallel, yet large enough to survive in a float
    // near 0.3.
    const float tiny = 1e-6f;
    const Case cases[] = {
        // Looking straight down with the sun overhead.
        {{{0.0f, 45.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, {0.0f, 1.0f, 0.0f}},
        // Looking straight up into the sun.
        {{{0.0f, 45.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, {0.0f, 1.0f, 0.0f}},
        // Looking down along a slanted light, and almost along it.
        {{{100.0f, 400.0f, 0.0f}, Unit(0.3f, -1.0f, 0.2f), Unit(0.0f, 0.2f, -1.0f)}, {-0.3f, 1.0f, -0.2f}},
        {{{100.0f, 400.0f, 0.0f}, Unit(0.3f + tiny, -1.0f, 0.2f), {0.0f, 0.0f, 1.0f}}, {-0.3f, 1.0f, -0.2f}},
        // The camera's up along its direction as well.
        {{{0.0f, 45.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, {0.0f, 1.0f, 0.0f}},
    };
    // In these cases the view direction gives little or no usable up vector for the light's view,
    // so a replacement must be found. The helper asks for more than finite values: the visible
    // scene must still fit.
    ShadowScene scene;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        ExpectUsableShadowCamera(scene, c.camera, c.towardLight);
    }
}

TEST(LiSPSMShadowScene, ZeroDepthRangeTakesTheIdentityWarp) {
    ShadowScene scene;
    scene.SetSceneBox({{-100.0, -100.0, -100.0}, {100.0, 100.0, 100.0}});
    scene.SetEye({0.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, 1.0, 0.0});
    // The three points share z = -5, so in the identity light space the depth range is zero.
    const PointList flat{{-1.0, -1.0, -5.0}, {1.0, 2.0, -5.0}, {3.0, -2.0, -5.0}};
    const Matrix4d identity = Matrix4d::Identity();
    // NaN is how the near distance reports that it has no answer; the perspective must turn that
    // into the identity instead of passing it on.
    EXPECT_TRUE(std::isnan(scene.OptimalNearDistance(identity, lispsm::BoundsOf(flat, identity))));
    EXPECT_EQ(scene.LispsmPerspective(flat, identity), identity);
}

TEST(LiSPSMShadowScene, EqualEyeDepthsGiveTheUniformShadowMap) {
    ShadowScene scene;
    scene.SetSceneBox({{-100.0, -100.0, -100.0}, {100.0, 100.0, 100.0}});
    scene.SetEye({0.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, 1.0, 0.0});
    // A space whose z runs across the view (world y) and whose y along it
    // (world z): both ends of the volume's depth lie at the same distance
    // from the eye.
    Matrix4d swap;
    swap(0, 0) = 1.0;
    swap(1, 2) = 1.0;
    swap(2, 1) = 1.0;
    swap(3, 3) = 1.0;
    // The swap turns (10, 2, -8) into (10, -8, 2), so depth now comes from world y and runs from
    // -2 to 2, while the distance from the eye no longer varies with it.
    const PointList volume{{-10.0, -1.0, -5.0}, {10.0, 2.0, -8.0}, {3.0, -2.0, -20.0}};
    const double n = scene.OptimalNearDistance(swap, lispsm::BoundsOf(volume, swap));
    // isinf also accepts negative infinity, so the sign is checked too. The further away the
    // projection centre, the weaker the warp; at infinity none is left, which is the uniform map.
    EXPECT_TRUE(std::isinf(n) && n > 0.0) << n;
    EXPECT_EQ(scene.LispsmPerspective(volume, swap), Matrix4d::Identity());
}

TEST(LiSPSMShadowScene, FlatScenesGiveFiniteMatrices) {
    struct Case {
        Box box;
        Camera camera;
        pm::Vec3 towardLight;
    };
    const Case cases[] = {
        // A slab across the projected view direction: no depth for the warp.
        {{{0.0, 0.0, -5120.0}, {0.0, 510.0, 5120.0}},
         {{-100.0f, 50.0f, 0.0f}, Unit(1.0f, -0.3f, 0.0f), Unit(0.3f, 1.0f, 0.0f)},
         {0.0f, 1.0f, 0.0f}},
        // Flat ground: no depth along the light.
        {{{-5120.0, 0.0, -5120.0}, {5120.0, 0.0, 5120.0}},
         {{0.0f, 45.0f, 0.0f}, Unit(1.0f, -0.5f, 0.2f), Unit(0.5f, 1.0f, 0.0f)},
         {0.0f, 1.0f, 0.0f}},
    };
    // With a fixed n the warp itself degenerates on no depth, and the uniform
    // map takes its place.
    lispsm::Settings settings;
    int index = 0;
    // Constructing settings made it current, so changing useOptimalN here reaches the scenes
    // without being passed to them. Trace numbers 0 and 1 use the optimal distance, 2 and 3 the
    // fixed one.
    for (const std::uint8_t optimal : {1, 0}) {
        settings.useOptimalN = optimal;
        for (const Case& c : cases) {
            SCOPED_TRACE(index++);
            // A new scene for each case, so that neither box nor eye carries over.
            ShadowScene scene;
            scene.SetSceneBox(c.box);
            ExpectUsableShadowCamera(scene, c.camera, c.towardLight);
        }
    }
}

TEST(LiSPSMShadowScene, NonFiniteInputStillGivesFiniteMatrices) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Camera good = CameraAt({0.0f, 45.0f, 0.0f}, 0.0f, 0.3f);
    struct Case {
        Camera camera;
        pm::Vec3 towardLight;
    };
    // In order: a NaN position, an infinite direction, zero direction and up, a zero light and a
    // NaN light. Only finiteness is required, as there is no meaningful volume to fit for such
    // input.
    const Case cases[] = {
        {{{nan, 45.0f, 0.0f}, good.direction, good.up}, {0.3f, 1.0f, 0.2f}},
        {{good.position, {infinity, 0.0f, 0.0f}, good.up}, {0.3f, 1.0f, 0.2f}},
        {{good.position, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, {0.3f, 1.0f, 0.2f}},
        {good, {0.0f, 0.0f, 0.0f}},
        {good, {nan, 1.0f, 0.0f}},
    };
    // Shared between the cases, so a bad value kept in the scene would also show up in a later
    // case whose other inputs are good.
    ShadowScene scene;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        const ShadowCamera shadow =
            scene.ComputeShadowCamera(c.camera.position, c.camera.direction, c.camera.up, c.towardLight);
        EXPECT_TRUE(IsFinite(shadow.view));
        EXPECT_TRUE(IsFinite(shadow.projection));
        EXPECT_TRUE(IsFinite(shadow.viewProjection));
        EXPECT_TRUE(lispsm::Math::IsFinite(scene.GetLightViewProjection()));
    }
}

TEST(LiSPSMShadowScene, AnEyeThatMissesTheSceneLeavesTheIdentityProjection) {
    ShadowScene scene;
    // The eye is at height 600, above the box's top at 510, and looks straight up, so its frustum
    // never meets the scene.
    const ShadowCamera shadow = scene.ComputeShadowCamera({0.0f, 600.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
                                                          {0.0f, 0.0f, 1.0f}, {0.3f, 1.0f, 0.2f});
    // With no points there is nothing to fit, so the projection stays the identity. The light's
    // view needs only the eye and the directions and is still built.
    EXPECT_TRUE(scene.ComputeFocusedLightVolume().empty());
    EXPECT_EQ(scene.GetLightProjection(), Matrix4d::Identity());
    EXPECT_EQ(scene.GetLightView(),
              lispsm::LookAt(scene.GetEyePosition(), scene.GetLightDirection(), scene.GetEyeViewDirection()));
    EXPECT_TRUE(IsFinite(shadow.view));
}

TEST(LiSPSMShadowScene, FixedNearDistanceFromTheSettings) {
    ShadowScene scene;
    scene.SetSceneBox({{-100.0, -100.0, -100.0}, {100.0, 100.0, 100.0}});
    scene.SetEye({0.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, 1.0, 0.0});
    const PointList volume{{-10.0, -1.0, -5.0}, {10.0, 2.0, -8.0}, {3.0, -2.0, -20.0}};
    // Created after the scene and still honoured, because the warp looks up the current settings
    // when it is called.
    lispsm::Settings settings;
    settings.useOptimalN = 0;
    settings.fixedN = 2.0f;
    const Matrix4d warp = scene.LispsmPerspective(volume, Matrix4d::Identity());
    EXPECT_EQ(warp(0, 0), 2.0);
    EXPECT_EQ(warp(1, 1), 2.0);
    // With -1 here and -3 in the last entry, w = -z - 3. At the volume's near end z = -5 this is
    // 2, the chosen n; at z = -20 it is 17, which is n plus the depth of 15.
    EXPECT_EQ(warp(3, 2), -1.0);
    // The projection centre sits n beyond the volume's near end, over the near camera point.
    EXPECT_EQ(warp(3, 3), -5.0 + 2.0);
    // A near distance that is zero, negative or infinite gives no usable projection centre, so the
    // warp falls back to the identity.
    for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
        settings.fixedN = bad;
        EXPECT_EQ(scene.LispsmPerspective(volume, Matrix4d::Identity()), Matrix4d::Identity()) << bad;
    }
}

TEST(LiSPSMSettings, ConstructionMakesTheCurrentSettings) {
    // With no Settings object alive the pointer is null, and CurrentSettingsValues supplies
    // defaults. This holds only if no earlier test leaves an instance behind.
    EXPECT_EQ(lispsm::Settings::GetCurrent(), nullptr);
    EXPECT_EQ(lispsm::CurrentSettingsValues().windowWidth, 640);
    EXPECT_EQ(lispsm::CurrentSettingsValues().windowHeight, 480);
    EXPECT_EQ(lispsm::CurrentSettingsValues().useOptimalN, 1);
    EXPECT_EQ(lispsm::CurrentSettingsValues().fixedN, 1.0f);
    EXPECT_EQ(lispsm::CurrentSettingsValues().shadowMapSize, 1024);
    {
        // The inner scope ends the object's life, so that the pointer can be seen to return to
        // null.
        lispsm::Settings settings;
        EXPECT_EQ(lispsm::Settings::GetCurrent(), &settings);
        settings.windowWidth = 1280;
        settings.windowHeight = 720;
        // The scene has to be built after the window size is set, because its eye projection is
        // expected to have that size from the start.
        const ShadowScene scene;
        EXPECT_EQ(scene.GetEyeProjection(), lispsm::EyeProjection(1280, 720, 1.0, 2000.0));
    }
    EXPECT_EQ(lispsm::Settings::GetCurrent(), nullptr);
}

TEST(LiSPSMShadowScene, ProgramSceneLivesFromInitToRelease) {
    EXPECT_EQ(lispsm::GetShadowScene(), nullptr);
    lispsm::InitShadowScene();
    ShadowScene* scene = lispsm::GetShadowScene();
    ASSERT_NE(scene, nullptr);
    // A second init must keep the existing scene, since callers may already hold its pointer.
    lispsm::InitShadowScene();
    EXPECT_EQ(lispsm::GetShadowScene(), scene);
    // Releasing also restores the null state that this test expects at its start, for example when
    // tests are repeated.
    lispsm::ReleaseShadowScene();
    EXPECT_EQ(lispsm::GetShadowScene(), nullptr);
}

TEST(LiSPSMEngineMatrix, ConversionNegatesZAndMapsDepthToZeroOne) {
    // Only the input's z is negated here: the engine point's z = 1 becomes -1, and adding 3 gives
    // 2.
    const pm::Matrix translation = lispsm::ToEngineMatrix(lispsm::Translation({1.0, 2.0, 3.0}));
    const pm::Vec3 moved = pm::TransformCoord({1.0f, 1.0f, 1.0f}, translation);
    EXPECT_FLOAT_EQ(moved.x, 2.0f);
    EXPECT_FLOAT_EQ(moved.y, 3.0f);
    EXPECT_FLOAT_EQ(moved.z, 2.0f);
    // A view matrix must also deliver engine coordinates, so its output z is negated as well: 1
    // becomes -1, then 2, then -2.
    const pm::Matrix view = lispsm::ToEngineViewMatrix(lispsm::Translation({1.0, 2.0, 3.0}));
    EXPECT_FLOAT_EQ(pm::TransformCoord({1.0f, 1.0f, 1.0f}, view).z, -2.0f);
    // Clip depth -1 and 1 become 0 and 1.
    Matrix4d flip = Matrix4d::Identity();
    // The remapping is (z + 1) / 2 on the library's clip depth. Since the engine's z is negated on
    // the way in, z = 1 gives depth 0 and z = -1 gives depth 1.
    const pm::Matrix depth = lispsm::ToDepthRange(lispsm::ToEngineMatrix(flip));
    EXPECT_FLOAT_EQ(pm::TransformCoord({0.0f, 0.0f, 1.0f}, depth).z, 0.0f);
    EXPECT_FLOAT_EQ(pm::TransformCoord({0.0f, 0.0f, -1.0f}, depth).z, 1.0f);
    EXPECT_FLOAT_EQ(pm::TransformCoord({0.0f, 0.0f, 0.0f}, depth).z, 0.5f);
}

TEST(LiSPSMEngineMatrix, ViewToLightCarriesCameraViewSpaceToTheLight) {
    ShadowScene scene;
    const Camera camera = CameraAt({30.0f, 45.0f, -20.0f}, 0.8f, 0.25f);
    const ShadowCamera shadow =
        scene.ComputeShadowCamera(camera.position, camera.direction, camera.up, {0.3f, 1.0f, 0.2f});
    const pm::Matrix cameraView =
        pm::LookAtLH(camera.position, pm::Add(camera.position, camera.direction), camera.up);
    pm::Matrix viewToLight;
    ASSERT_TRUE(lispsm::ViewToLightMatrix(cameraView, shadow.viewProjection, viewToLight));
    for (const pm::Vec3& world : {pm::Vec3{50.0f, 0.0f, 40.0f}, pm::Vec3{120.0f, 30.0f, 10.0f}}) {
        const pm::Vec3 direct = pm::TransformCoord(world, shadow.viewProjection);
        // Going through camera view space must end at the same place as the direct route, so
        // viewToLight has to undo the camera's view before applying the light's matrix.
        const pm::Vec3 viaView = pm::TransformCoord(pm::TransformCoord(world, cameraView), viewToLight);
        EXPECT_NEAR(direct.x, viaView.x, 1e-4f);
        EXPECT_NEAR(direct.y, viaView.y, 1e-4f);
        EXPECT_NEAR(direct.z, viaView.z, 1e-4f);
    }
    pm::Matrix untouched;
    // A zero scale cannot be inverted, so the call reports failure and the output keeps the value
    // it had before.
    EXPECT_FALSE(lispsm::ViewToLightMatrix(pm::Scaling(0.0f, 1.0f, 1.0f), shadow.viewProjection, untouched));
    EXPECT_TRUE(IsFinite(untouched));
    EXPECT_EQ(untouched.m[0][0], 1.0f);
}
