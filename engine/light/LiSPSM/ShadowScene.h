#pragma once

#include "engine/light/LiSPSM/Base.h"
#include "engine/light/LiSPSM/Geometry.h"
#include "platform/math/Types.h"

namespace Tamber::Light::LiSPSM {

// The light's matrices for the shadow pass, in the engine's convention (row
// vectors, left-handed). Every element is finite.
struct ShadowCamera {
    // World to light view space, looking along the light (+z).
    platform::math::Matrix view;
    // Light view space to the light's clip space, depth 0 (towards the light)
    // to 1; the casters and the visible scene land inside x, y in [-1, 1] and
    // depth in [0, 1].
    platform::math::Matrix projection;
    // ToDepthRange(ToEngineMatrix(light projection * light view)): world to
    // light clip space in one matrix, for ViewToLightMatrix.
    platform::math::Matrix viewProjection;
};

// The light-space perspective shadow map's state and computation: from the
// eye (the active camera), the light direction and the scene box it finds the
// light view and projection that fit the shadow map to what the eye can see
// and to the casters between that and the light, warped so that texels are
// spent near the viewer. Works in double precision, right-handed, column
// vectors; see EngineMatrix.h for the crossing to the engine.
class ShadowScene final : public Base {
public:
    // The start-up state: eye at (0, 45, 0) looking along
    // (1.514, -1.1292, -0.656), up (0, 1, 0); light direction
    // (0.38933533, -0.85627538, -0.3088859) normalised; near 1 and far 2000;
    // scene box (-5120, 0, -5120) to (5120, 510, 5120); the eye matrices built
    // with the current settings' window size.
    ShadowScene();

    // The whole shadow-camera step: the eye from the active camera (position,
    // unit direction and up, engine space), the light from the render state's
    // light direction (engine space, pointing towards the light), then
    // ComputeLightMatrices, converted for the engine.
    ShadowCamera ComputeShadowCamera(const platform::math::Vec3& cameraPosition,
                                     const platform::math::Vec3& cameraDirection,
                                     const platform::math::Vec3& cameraUp,
                                     const platform::math::Vec3& lightDirection);

    // The eye from an engine camera: up and direction normalised with z
    // negated, position with z negated, the eye projection from the current
    // settings' window size, then the eye matrices.
    void UpdateEyeFromCamera(const platform::math::Vec3& position, const platform::math::Vec3& direction,
                             const platform::math::Vec3& up);
    // The light direction from the engine's (which points towards the light):
    // normalise(-L.x, -L.y, L.z), pointing from the light into the scene.
    void SetLightDirectionFromEngine(const platform::math::Vec3& towardLight);

    // The same in library space; directions are normalised, the eye matrices
    // rebuilt.
    void SetEye(const Vector3d& position, const Vector3d& viewDirection, const Vector3d& up);
    void SetLightDirection(const Vector3d& direction);
    // The box that bounds the scene and its casters (never changed by the
    // game; tests and tools set others).
    void SetSceneBox(const Box& box);

    // The eye projection for a window of width by height (EyeProjection with
    // the near and far distances), then the eye matrices.
    void SetEyeProjection(int width, int height);
    // Eye view = LookAt(eye position, view direction, up); eye
    // view-projection = projection * view, and its inverse (the identity when
    // it cannot be inverted, which only non-finite input causes).
    void UpdateEyeMatrices();

    // The light view V and projection P for the current eye and light, kept as
    // the results with their product P * V. When the focused volume is empty,
    // V = LookAt(eye position, light direction, eye view direction) and P is
    // the identity. Never gives a non-finite matrix (nor one beyond float's
    // range): a warp that would is replaced by the identity warp, and a view
    // that would (non-finite input) by the identity.
    void ComputeLightMatrices(Matrix4d& lightView, Matrix4d& lightProjection);

    // The steps of ComputeLightMatrices, each on the current state.

    // V = LookAt(eye position, light direction, eye view direction), P = identity.
    void InitialLightView(Matrix4d& lightView, Matrix4d& lightProjection) const;

    // The eye's frustum clipped by the scene box.
    Body ClippedFrustumBody() const;
    // The vertices of the clipped frustum, then where the rays from them
    // towards the light leave the scene box: the visible scene and every
    // caster between it and the light. Empty when the eye sees none of the box.
    PointList ComputeFocusedLightVolume() const;
    // Of the clipped frustum's distinct vertices, the one nearest the eye,
    // in world space; the eye position when the frustum misses the box.
    Vector3d NearCameraPoint() const;
    // m(e + view direction) - m(e) for the near camera point e, with y = 0.
    Vector3d ProjectedViewDirection(const Matrix4d& m) const;
    // The perspective warp for the volume in the space of m: the frustum of
    // near distance n (OptimalNearDistance, or the settings' fixed n) along
    // -z, centred on the near camera point. The identity (a uniform shadow
    // map) when n is not a positive finite number.
    Matrix4d LispsmPerspective(const PointList& volume, const Matrix4d& m) const;
    // The point of m space at x = m(e).x and z = bounds.max.z (e the near
    // camera point) on the plane through e facing along the view; y is not
    // finite when that plane runs along m's y axis or m is singular.
    Vector3d NearPlanePoint(const Matrix4d& m, const Box& bounds) const;
    // n = d / (sqrt(z1e / z0e) - 1): d the volume's depth in m space, z0e and
    // z1e the eye-space depths of NearPlanePoint and of the same point at
    // bounds.min.z. May be infinite or NaN (equal eye depths, a zero depth
    // range, a singular m).
    double OptimalNearDistance(const Matrix4d& m, const Box& bounds) const;

    const Vector3d& GetEyePosition() const { return m_EyePosition; }
    const Vector3d& GetEyeViewDirection() const { return m_EyeViewDirection; }
    const Vector3d& GetEyeUp() const { return m_EyeUp; }
    const Vector3d& GetLightDirection() const { return m_LightDirection; }
    double GetNearDistance() const { return m_NearDistance; }
    double GetFarDistance() const { return m_FarDistance; }
    const Box& GetSceneBox() const { return m_SceneBox; }
    const Matrix4d& GetEyeProjection() const { return m_EyeProjection; }
    const Matrix4d& GetEyeView() const { return m_EyeView; }
    const Matrix4d& GetEyeViewProjection() const { return m_EyeViewProjection; }
    const Matrix4d& GetEyeViewProjectionInverse() const { return m_EyeViewProjectionInverse; }
    const Matrix4d& GetLightView() const { return m_LightView; }
    const Matrix4d& GetLightProjection() const { return m_LightProjection; }
    const Matrix4d& GetLightViewProjection() const { return m_LightViewProjection; }

private:
    // Steps 4 to 10 of the light projection for a non-empty volume, with the
    // perspective warp or with the identity in its place.
    Matrix4d FitLightProjection(const PointList& volume, const Matrix4d& lightView, bool warp) const;

    Vector3d m_EyePosition;
    Vector3d m_EyeViewDirection;
    Vector3d m_EyeUp;
    Vector3d m_LightDirection;
    double m_NearDistance = 1.0;
    double m_FarDistance = 2000.0;
    Box m_SceneBox;
    Matrix4d m_EyeProjection;
    Matrix4d m_EyeView;
    Matrix4d m_EyeViewInverse;
    Matrix4d m_EyeViewProjection;
    Matrix4d m_EyeViewProjectionInverse;
    Matrix4d m_LightView = Matrix4d::Identity();
    Matrix4d m_LightProjection = Matrix4d::Identity();
    Matrix4d m_LightViewProjection = Matrix4d::Identity();
};

// The program's shadow scene. InitShadowScene creates it with the start-up
// state (a second call keeps the existing one); ReleaseShadowScene destroys
// it; GetShadowScene returns it, or null outside that span.
void InitShadowScene();
void ReleaseShadowScene();
ShadowScene* GetShadowScene();

}  // namespace Tamber::Light::LiSPSM
