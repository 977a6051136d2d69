/*
 * Keeps the eye, light and scene-box state and turns it into the light's matrices. The eye setters
 * end by rebuilding the view, the view-projection and their inverses, which the volume and warp
 * steps read, so the eye has to be current before ComputeLightMatrices runs. The latest light
 * matrices stay in members, and one program-wide instance lives here between init and release.
 */
#include "engine/light/LiSPSM/ShadowScene.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/light/LiSPSM/EngineMatrix.h"
#include "engine/light/LiSPSM/Settings.h"
#include "engine/light/LiSPSM/Transforms.h"

namespace Tamber::Light::LiSPSM {

namespace {

std::unique_ptr<ShadowScene> g_shadowScene;

// Finite and well inside float's range, so that the engine's copies, the
// depth-range step included, are finite too.
bool FitsInFloat(const Matrix4d& m) {
    // The depth-range step adds two elements before halving, so two values at this limit reach
    // half of float's maximum and still fit.
    constexpr double kLargest = std::numeric_limits<float>::max() / 4.0;
    for (double value : m.e) {
        // Written as a negated test so that NaN, for which the comparison is false, is rejected
        // too.
        if (!(std::abs(value) <= kLargest)) {
            return false;
        }
    }
    return true;
}

}  // namespace

ShadowScene::ShadowScene()
    : m_EyePosition{0.0, 45.0, 0.0},
      m_EyeViewDirection(Math::Normalize(Vector3d{1.514, -1.1292, -0.656})),
      m_EyeUp{0.0, 1.0, 0.0},
      m_LightDirection(Math::Normalize(Vector3d{0.38933533, -0.85627538, -0.3088859})),
      m_SceneBox{{-5120.0, 0.0, -5120.0}, {5120.0, 510.0, 5120.0}} {
    const SettingsValues& settings = CurrentSettingsValues();
    // Also builds the eye matrices, so it must follow the initialisation of the eye members and
    // the near and far distances.
    SetEyeProjection(settings.windowWidth, settings.windowHeight);
}

ShadowCamera ShadowScene::ComputeShadowCamera(const platform::math::Vec3& cameraPosition,
                                              const platform::math::Vec3& cameraDirection,
                                              const platform::math::Vec3& cameraUp,
                                              const platform::math::Vec3& lightDirection) {
    UpdateEyeFromCamera(cameraPosition, cameraDirection, cameraUp);
    SetLightDirectionFromEngine(lightDirection);
    Matrix4d view;
    Matrix4d projection;
    ComputeLightMatrices(view, projection);
    // The z negated on the view's output and on the projection's input cancel, so the first two
    // matrices multiplied agree, up to rounding, with the third, which is converted from the
    // double-precision product.
    return {ToEngineViewMatrix(view), ToDepthRange(ToEngineMatrix(projection)),
            ToDepthRange(ToEngineMatrix(m_LightViewProjection))};
}

void ShadowScene::UpdateEyeFromCamera(const platform::math::Vec3& position,
                                      const platform::math::Vec3& direction, const platform::math::Vec3& up) {
    m_EyeUp = Math::Normalize(FromEngine(up));
    const SettingsValues& settings = CurrentSettingsValues();
    // Rebuilt on each call so that a changed window size takes effect, and before
    // UpdateEyeMatrices multiplies by it.
    m_EyeProjection =
        EyeProjection(settings.windowWidth, settings.windowHeight, m_NearDistance, m_FarDistance);
    m_EyeViewDirection = Math::Normalize(FromEngine(direction));
    m_EyePosition = FromEngine(position);
    UpdateEyeMatrices();
}

void ShadowScene::SetLightDirectionFromEngine(const platform::math::Vec3& towardLight) {
    m_LightDirection = Math::Normalize(-FromEngine(towardLight));
}

void ShadowScene::SetEye(const Vector3d& position, const Vector3d& viewDirection, const Vector3d& up) {
    m_EyePosition = position;
    m_EyeViewDirection = Math::Normalize(viewDirection);
    m_EyeUp = Math::Normalize(up);
    UpdateEyeMatrices();
}

// Leaves the stored light matrices as they are; the new direction counts from the next
// ComputeLightMatrices.
void ShadowScene::SetLightDirection(const Vector3d& direction) {
    m_LightDirection = Math::Normalize(direction);
}

void ShadowScene::SetSceneBox(const Box& box) {
    m_SceneBox = box;
}

void ShadowScene::SetEyeProjection(int width, int height) {
    m_EyeProjection = EyeProjection(width, height, m_NearDistance, m_FarDistance);
    UpdateEyeMatrices();
}

void ShadowScene::UpdateEyeMatrices() {
    m_EyeView = LookAt(m_EyePosition, m_EyeViewDirection, m_EyeUp);
    if (!Math::Invert(m_EyeView, m_EyeViewInverse)) {
        m_EyeViewInverse = Matrix4d::Identity();
    }
    m_EyeViewProjection = m_EyeProjection * m_EyeView;
    if (!Math::Invert(m_EyeViewProjection, m_EyeViewProjectionInverse)) {
        m_EyeViewProjectionInverse = Matrix4d::Identity();
    }
}

void ShadowScene::ComputeLightMatrices(Matrix4d& lightView, Matrix4d& lightProjection) {
    const PointList volume = ComputeFocusedLightVolume();
    InitialLightView(lightView, lightProjection);
    if (!volume.empty()) {
        const auto usable = [&](const Matrix4d& projection) {
            // The product is checked as well, because two matrices within range can multiply to
            // one beyond it.
            return FitsInFloat(projection) && FitsInFloat(projection * lightView);
        };
        Matrix4d fitted = FitLightProjection(volume, lightView, true);
        if (!usable(fitted)) {
            fitted = FitLightProjection(volume, lightView, false);
        }
        // If the uniform fit fails too, the identity projection from InitialLightView stays, and
        // the product below is then the view itself.
        if (usable(fitted)) {
            lightProjection = fitted;
        }
    }
    // The projection is reset along with the view, since it was fitted to the view being
    // discarded.
    if (!FitsInFloat(lightView)) {
        lightView = Matrix4d::Identity();
        lightProjection = Matrix4d::Identity();
    }
    m_LightView = lightView;
    m_LightProjection = lightProjection;
    m_LightViewProjection = lightProjection * lightView;
}

void ShadowScene::InitialLightView(Matrix4d& lightView, Matrix4d& lightProjection) const {
    // The light has only a direction, so the eye position serves as the origin, and the eye's view
    // direction takes the place of the up vector.
    lightView = LookAt(m_EyePosition, m_LightDirection, m_EyeViewDirection);
    lightProjection = Matrix4d::Identity();
}

void InitShadowScene() {
    if (!g_shadowScene) {
        g_shadowScene = std::make_unique<ShadowScene>();
    }
}

void ReleaseShadowScene() {
    g_shadowScene.reset();
}

// The scene stays owned here; the returned pointer dangles once ReleaseShadowScene has run.
ShadowScene* GetShadowScene() {
    return g_shadowScene.get();
}

}  // namespace Tamber::Light::LiSPSM
