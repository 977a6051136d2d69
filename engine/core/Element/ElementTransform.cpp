/*
 * Converts between an element's local pose and world space, and keeps a transformed copy of its
 * vertices. The world-space setters take their value into the parent's frame, store it as a local
 * value and end in ComposeTransform, which rebuilds the world matrix and what is read from it. The
 * parent frame is whatever ComposeTransform last received, so the setters depend on that call.
 */
#include <cstring>

#include "engine/core/Element/Element.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// The view of an orientation at the origin: world directions into its local
// frame. A degenerate orientation (zero direction, up along it) has none and
// gives the identity, so that a part that has no parent frame yet keeps its
// local values.
pm::Matrix OrientationView(const pm::Vec3& direction, const pm::Vec3& up) {
    // The inversion serves only as a test for a degenerate orientation; its result is not used.
    const pm::Matrix view = pm::LookAtLH({}, direction, up);
    pm::Matrix inverse;
    return pm::Inverse(view, inverse) ? view : pm::Identity();
}

// Local directions of that orientation into world space; the identity for a
// degenerate one.
pm::Matrix OrientationFrame(const pm::Vec3& direction, const pm::Vec3& up) {
    // Preset to the identity, which stands when the inversion fails.
    pm::Matrix frame = pm::Identity();
    pm::Inverse(pm::LookAtLH({}, direction, up), frame);
    return frame;
}

float DivideOrKeep(float value, float divisor) {
    return divisor != 0.0f ? value / divisor : value;
}

}  // namespace

int tbElement::SetPosition(const pm::Vec3& position) {
    // Takes world points into the parent's frame: with the parent at (10, 0, 0) facing +Z,
    // position (12, 0, 5) becomes offset (2, 0, 5). Without a valid frame only the parent position
    // is subtracted.
    pm::Matrix view = pm::LookAtLH(m_ParentPosition, m_ParentPosition + m_ParentDirection, m_ParentUp);
    pm::Matrix inverse;
    if (!pm::Inverse(view, inverse)) {
        view = pm::Translation(-m_ParentPosition);
    }
    m_Offset = pm::TransformCoord(position, view);
    return Compose();
}

int tbElement::SetDirection(const pm::Vec3& direction) {
    // The direction goes into the parent's frame first and is then turned by the extra rotation,
    // with its angles' signs opposite to those in ComposeTransform.
    const pm::Matrix turn =
        OrientationView(m_ParentDirection, m_ParentUp) *
        pm::RotationYawPitchRoll(m_ExtraRotation.y, m_ExtraRotation.x, -m_ExtraRotation.z);
    m_LocalDirection = pm::TransformNormal(direction, turn);
    return Compose();
}

int tbElement::SetUp(const pm::Vec3& up) {
    const pm::Matrix turn =
        OrientationView(m_ParentDirection, m_ParentUp) *
        pm::RotationYawPitchRoll(m_ExtraRotation.y, m_ExtraRotation.x, -m_ExtraRotation.z);
    m_LocalUp = pm::TransformNormal(up, turn);
    return Compose();
}

int tbElement::SetScale(const pm::Vec3& scale) {
    // World scale 6 under parent scale 2 is stored as 3, which composition multiplies back to 6.
    m_LocalScale = {DivideOrKeep(scale.x, m_ParentScale.x), DivideOrKeep(scale.y, m_ParentScale.y),
                    DivideOrKeep(scale.z, m_ParentScale.z)};
    return Compose();
}

int tbElement::ComposeTransform(const pm::Vec3& parentPosition, const pm::Vec3& parentDirection,
                                const pm::Vec3& parentUp, const pm::Vec3& parentScale, int) {
    // Kept so that later setters can recompose without the parent; Compose passes these same
    // members, which then copy onto themselves.
    m_ParentPosition = parentPosition;
    m_ParentDirection = parentDirection;
    m_ParentUp = parentUp;
    m_ParentScale = parentScale;

    const pm::Matrix parentFrame = OrientationFrame(parentDirection, parentUp);
    const pm::Matrix localFrame = OrientationFrame(m_LocalDirection, m_LocalUp);
    m_WorldScale = {m_LocalScale.x * parentScale.x, m_LocalScale.y * parentScale.y,
                    m_LocalScale.z * parentScale.z};
    const pm::Matrix extra =
        pm::RotationYawPitchRoll(-m_ExtraRotation.y, -m_ExtraRotation.x, m_ExtraRotation.z);
    // Factors apply from left to right. The offset is turned by the parent but not scaled by it:
    // offset (3, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 lands at x 13, not 16.
    m_WorldMatrix = extra * pm::Scaling(m_WorldScale) * localFrame * pm::Translation(m_Offset) * parentFrame *
                    pm::Translation(parentPosition);

    m_WorldPosition = {m_WorldMatrix.m[3][0], m_WorldMatrix.m[3][1], m_WorldMatrix.m[3][2]};
    // Subtracting the position removes the translation, and normalising removes the scale.
    m_WorldDirection = pm::Normalize(pm::TransformCoord({0.0f, 0.0f, 1.0f}, m_WorldMatrix) - m_WorldPosition);
    m_WorldUp = pm::Normalize(pm::TransformCoord({0.0f, 1.0f, 0.0f}, m_WorldMatrix) - m_WorldPosition);
    UpdateWorldBox();

    // Only the translation is cleared, so this matrix still contains the scale.
    m_RotationMatrix = m_WorldMatrix;
    m_RotationMatrix.m[3][0] = 0.0f;
    m_RotationMatrix.m[3][1] = 0.0f;
    m_RotationMatrix.m[3][2] = 0.0f;
    return 1;
}

int tbElement::SetVertexSource(const void* source, int count, int stride) {
    // The stride must cover three floats, 12 bytes. Otherwise the copy becomes empty, and
    // CopyVertices never reads the null source.
    const bool usable = source != nullptr && count > 0 && stride >= static_cast<int>(3 * sizeof(float));
    // Only the pointer is kept; the source must outlive later TransformVertices and ScaleVertices
    // calls, which read it again.
    m_VertexSource = usable ? static_cast<const std::byte*>(source) : nullptr;
    m_VertexStride = usable ? stride : 0;
    m_VertexCopy.assign(usable ? static_cast<std::size_t>(count) : 0, pm::Vec3{});
    CopyVertices(nullptr);
    return 1;
}

int tbElement::TransformVertices() {
    CopyVertices(&m_WorldMatrix);
    return 1;
}

int tbElement::ScaleVertices(float x, float y, float z) {
    const pm::Matrix scaling = pm::Scaling(x, y, z);
    CopyVertices(&scaling);
    return 1;
}

void tbElement::CopyVertices(const pm::Matrix* matrix) {
    for (std::size_t i = 0; i < m_VertexCopy.size(); ++i) {
        float xyz[3];
        // Copied bytewise, so the source needs no float alignment; with stride 32, vertex 2 starts
        // at byte 64.
        std::memcpy(xyz, m_VertexSource + i * static_cast<std::size_t>(m_VertexStride), sizeof(xyz));
        pm::Vec3 vertex{xyz[0], xyz[1], xyz[2]};
        if (matrix != nullptr) {
            vertex = pm::TransformCoord(vertex, *matrix);
        }
        // Swapped after the matrix, which therefore works on the source's axis order: (1, 2, 3) is
        // stored as (1, 3, 2).
        m_VertexCopy[i] = {vertex.x, vertex.z, vertex.y};
    }
}

}  // namespace Tamber
