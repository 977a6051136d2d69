/*
 * Finds the region the shadow map has to cover and the visible point nearest the viewer. Both
 * start from the frustum clipped by the scene box, which is rebuilt on each call, so the results
 * follow the current state.
 */
#include "engine/light/LiSPSM/ShadowScene.h"

#include "engine/light/LiSPSM/Clipping.h"

namespace Tamber::Light::LiSPSM {

Body ShadowScene::ClippedFrustumBody() const {
    Body body = BuildFrustumBody(m_EyeViewProjectionInverse);
    ClipBodyByBox(body, m_SceneBox);
    return body;
}

PointList ShadowScene::ComputeFocusedLightVolume() const {
    PointList volume = BodyVertices(ClippedFrustumBody());
    // The exits are collected in a separate list, so rays start only from the clipped frustum's
    // own vertices.
    const PointList exits = ExtrudeTowardLight(volume, m_LightDirection, m_SceneBox);
    volume.insert(volume.end(), exits.begin(), exits.end());
    return volume;
}

Vector3d ShadowScene::NearCameraPoint() const {
    const MergedBody merged = MergeVertices(ClippedFrustumBody(), kMergeTolerance);
    if (merged.points.empty()) {
        return m_EyePosition;
    }
    // The eye looks down -z: the largest z is the nearest; the first of equals wins.
    Vector3d nearest = Math::TransformPoint(m_EyeView, Vector3d(*merged.points.front()));
    for (const SharedPoint& point : merged.points) {
        const Vector3d inEye = Math::TransformPoint(m_EyeView, Vector3d(*point));
        // Of depths -5 and -2, the -2 wins.
        if (inEye.z > nearest.z) {
            nearest = inEye;
        }
    }
    // The comparison ran in eye space, so the winner is carried back to world space.
    return Math::TransformPoint(m_EyeViewInverse, nearest);
}

}  // namespace Tamber::Light::LiSPSM
