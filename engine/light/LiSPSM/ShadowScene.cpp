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
    constexpr double kLargest = std::numeric_limits<float>::max() / 4.0;
    for (double value : m.e) {
        if (!(std::abs(value) <= kLargest)) {
            return false;
        }
    }
    return true;
}

}  // namespace

ShadowScene::ShadowScene()
    : eyePosition_{0.0, 45.0, 0.0},
      eyeViewDirection_(Math::Normalize(Vector3d{1.514, -1.1292, -0.656})),
      eyeUp_{0.0, 1.0, 0.0},
      lightDirection_(Math::Normalize(Vector3d{0.38933533, -0.85627538, -0.3088859})),
      sceneBox_{{-5120.0, 0.0, -5120.0}, {5120.0, 510.0, 5120.0}} {
    const SettingsValues& settings = CurrentSettingsValues();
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
    return {ToEngineViewMatrix(view), ToDepthRange(ToEngineMatrix(projection)),
            ToDepthRange(ToEngineMatrix(lightViewProjection_))};
}

void ShadowScene::UpdateEyeFromCamera(const platform::math::Vec3& position,
                                      const platform::math::Vec3& direction, const platform::math::Vec3& up) {
    eyeUp_ = Math::Normalize(FromEngine(up));
    const SettingsValues& settings = CurrentSettingsValues();
    eyeProjection_ = EyeProjection(settings.windowWidth, settings.windowHeight, nearDistance_, farDistance_);
    eyeViewDirection_ = Math::Normalize(FromEngine(direction));
    eyePosition_ = FromEngine(position);
    UpdateEyeMatrices();
}

void ShadowScene::SetLightDirectionFromEngine(const platform::math::Vec3& towardLight) {
    lightDirection_ = Math::Normalize(-FromEngine(towardLight));
}

void ShadowScene::SetEye(const Vector3d& position, const Vector3d& viewDirection, const Vector3d& up) {
    eyePosition_ = position;
    eyeViewDirection_ = Math::Normalize(viewDirection);
    eyeUp_ = Math::Normalize(up);
    UpdateEyeMatrices();
}

void ShadowScene::SetLightDirection(const Vector3d& direction) {
    lightDirection_ = Math::Normalize(direction);
}

void ShadowScene::SetSceneBox(const Box& box) {
    sceneBox_ = box;
}

void ShadowScene::SetEyeProjection(int width, int height) {
    eyeProjection_ = EyeProjection(width, height, nearDistance_, farDistance_);
    UpdateEyeMatrices();
}

void ShadowScene::UpdateEyeMatrices() {
    eyeView_ = LookAt(eyePosition_, eyeViewDirection_, eyeUp_);
    if (!Math::Invert(eyeView_, eyeViewInverse_)) {
        eyeViewInverse_ = Matrix4d::Identity();
    }
    eyeViewProjection_ = eyeProjection_ * eyeView_;
    if (!Math::Invert(eyeViewProjection_, eyeViewProjectionInverse_)) {
        eyeViewProjectionInverse_ = Matrix4d::Identity();
    }
}

void ShadowScene::ComputeLightMatrices(Matrix4d& lightView, Matrix4d& lightProjection) {
    const PointList volume = ComputeFocusedLightVolume();
    InitialLightView(lightView, lightProjection);
    if (!volume.empty()) {
        const auto usable = [&](const Matrix4d& projection) {
            return FitsInFloat(projection) && FitsInFloat(projection * lightView);
        };
        Matrix4d fitted = FitLightProjection(volume, lightView, true);
        if (!usable(fitted)) {
            fitted = FitLightProjection(volume, lightView, false);
        }
        if (usable(fitted)) {
            lightProjection = fitted;
        }
    }
    if (!FitsInFloat(lightView)) {
        lightView = Matrix4d::Identity();
        lightProjection = Matrix4d::Identity();
    }
    lightView_ = lightView;
    lightProjection_ = lightProjection;
    lightViewProjection_ = lightProjection * lightView;
}

void ShadowScene::InitialLightView(Matrix4d& lightView, Matrix4d& lightProjection) const {
    lightView = LookAt(eyePosition_, lightDirection_, eyeViewDirection_);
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

ShadowScene* GetShadowScene() {
    return g_shadowScene.get();
}

}  // namespace Tamber::Light::LiSPSM
