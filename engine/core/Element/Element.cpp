/*
 * Keeps an element's pose as local values, their rest values and the world values derived from
 * them. Local setters store and recompose at once against the last parent frame, whereas world and
 * rest setters only store. UpdateTransform brings the local values back to rest and recomposes.
 * The element is its own event manager, so the forwarding handlers fire to its own subscribers.
 */
#include "engine/core/Element/Element.h"

#include <utility>

#include "engine/core/Helpers/MathHelpers.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// Pi / 180: an extra rotation of 90 degrees is kept as about 1.5708 radians.
constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

tbElement::tbElement(std::wstring name, tbGroup* owner, const pm::Vec3& offset, const pm::Vec3& yawPitchRoll,
                     const pm::Box& box, const pm::Vec3& rotationDegrees)
    : m_Name(std::move(name)),
      m_Offset(offset),
      m_RestOffset(offset),
      m_YawPitchRoll(yawPitchRoll),
      m_RestYawPitchRoll(yawPitchRoll),
      m_LocalBox(box),
      m_Owner(owner),
      m_ExtraRotation{rotationDegrees.x * kRadiansPerDegree, rotationDegrees.y * kRadiansPerDegree,
                      rotationDegrees.z * kRadiansPerDegree} {
    // Compose is not called here: the parent scale is still (0, 0, 0), which would turn the world
    // scale from 1 into 0.
    ComputeLocalAxes();
    UpdateWorldBox();
}

tbElement::~tbElement() {
    Fire(Events::kShutdown);
}

int tbElement::UpdateTransform() {
    // Fired before the copies below, so a rest value that a subscriber sets during the event is
    // already used, while a change it makes to the current offset is overwritten.
    Fire(Events::kRestPose);
    m_Offset = m_RestOffset;
    m_LocalScale = m_RestScale;
    m_YawPitchRoll = m_RestYawPitchRoll;
    m_Flag = 1;
    ComputeLocalAxes();
    ResetWorldAxesAndMatrices();
    UpdateWorldBox();
    return Compose();
}

int tbElement::SetEnabled(int enabled) {
    m_Enabled = enabled;
    return 1;
}

int tbElement::SetVisible(int visible) {
    m_Visible = visible;
    return 1;
}

int tbElement::SetOffset(const pm::Vec3& offset) {
    // The rest offset stays as it was, so the next UpdateTransform undoes this: with rest (0, 0,
    // 0), an offset of (5, 0, 0) goes back to (0, 0, 0).
    m_Offset = offset;
    return Compose();
}

int tbElement::SetLocalOffset(const pm::Vec3& offset) {
    return SetOffset(offset);
}

int tbElement::SetLocalDirection(const pm::Vec3& direction) {
    m_LocalDirection = direction;
    return Compose();
}

int tbElement::SetLocalUp(const pm::Vec3& up) {
    m_LocalUp = up;
    return Compose();
}

int tbElement::SetLocalScale(const pm::Vec3& scale) {
    m_LocalScale = scale;
    return Compose();
}

int tbElement::SetWorldPosition(const pm::Vec3& position) {
    // Holds only until the next composition, which derives the world position again from the
    // offset and the parent frame.
    m_WorldPosition = position;
    return 1;
}

int tbElement::SetWorldDirection(const pm::Vec3& direction) {
    m_WorldDirection = direction;
    return 1;
}

int tbElement::SetWorldUp(const pm::Vec3& up) {
    m_WorldUp = up;
    return 1;
}

int tbElement::SetYawPitchRoll(const pm::Vec3& yawPitchRoll) {
    m_YawPitchRoll = yawPitchRoll;
    // The axes first, so that the composed pose already shows the new angles.
    ComputeLocalAxes();
    return Compose();
}

int tbElement::SetWorldMatrix(const pm::Matrix& matrix) {
    // World position, axes and box keep their old values; call UpdateWorldBox afterwards if the
    // box must follow the matrix.
    m_WorldMatrix = matrix;
    return 1;
}

int tbElement::SetRotationMatrix(const pm::Matrix& matrix) {
    m_RotationMatrix = matrix;
    return 1;
}

int tbElement::UpdateWorldBox() {
    // Starts from the local box each time, so repeated calls do not enlarge the result.
    TransformBox(m_WorldMatrix, m_WorldBox, m_LocalBox);
    return 1;
}

int tbElement::SetParam1(float value) {
    // Parameters 1 to 4 sit in slots 0 to 3; parameter 5 has a field of its own.
    m_Params[0] = value;
    return 1;
}

int tbElement::SetParam2(float value) {
    m_Params[1] = value;
    return 1;
}

int tbElement::SetParam3(float value) {
    m_Params[2] = value;
    return 1;
}

int tbElement::SetParam4(float value) {
    m_Params[3] = value;
    return 1;
}

int tbElement::SetFlag(std::uint8_t flag) {
    m_Flag = flag;
    return 1;
}

int tbElement::SetParam5(float value) {
    m_Param5 = value;
    return 1;
}

int tbElement::SetState(int state) {
    m_State = state;
    return 1;
}

int tbElement::SetMode(int mode) {
    m_Mode = mode;
    return 1;
}

int tbElement::SetRestOffset(const pm::Vec3& offset) {
    // Shows in the pose only after the next UpdateTransform.
    m_RestOffset = offset;
    return 1;
}

int tbElement::SetRestRotation(const pm::Vec3& yawPitchRoll) {
    m_RestYawPitchRoll = yawPitchRoll;
    return 1;
}

int tbElement::SetRestScale(const pm::Vec3& scale) {
    m_RestScale = scale;
    return 1;
}

int tbElement::ForwardUpdate(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbElement::ForwardRender(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbElement::ResetLocalPose(const pm::Vec3& offset, const pm::Vec3& yawPitchRoll, const pm::Box& box) {
    m_Offset = offset;
    m_YawPitchRoll = yawPitchRoll;
    m_LocalBox = box;
    pm::Matrix turn;
    MatrixRotationYawPitchRoll(turn, yawPitchRoll.x, yawPitchRoll.y, yawPitchRoll.z);
    // Turns the axes as they currently are, so calls add up: two with a yaw of 0.5 turn them by
    // 1.0 in all. ComputeLocalAxes instead derives them afresh from the stored angles.
    TransformNormal(m_LocalDirection, turn);
    TransformNormal(m_LocalUp, turn);
    // Must follow the two turns, because it copies the local axes into the world axes.
    ResetWorldAxesAndMatrices();
    return UpdateWorldBox();
}

int tbElement::SetVectorA(const pm::Vec3& vector) {
    m_Vectors[0] = vector;
    return 1;
}

int tbElement::SetVectorB(const pm::Vec3& vector) {
    m_Vectors[1] = vector;
    return 1;
}

int tbElement::SetVectorC(const pm::Vec3& vector) {
    m_Vectors[2] = vector;
    return 1;
}

int tbElement::SetVectorD(const pm::Vec3& vector) {
    m_Vectors[3] = vector;
    return 1;
}

void tbElement::ComputeLocalAxes() {
    AnglesToVectors(m_YawPitchRoll, m_LocalDirection, m_LocalUp);
}

void tbElement::ResetWorldAxesAndMatrices() {
    // World position and scale are left alone; only a composition or their own setters change
    // them.
    m_WorldDirection = m_LocalDirection;
    m_WorldUp = m_LocalUp;
    m_WorldMatrix = pm::Matrix{};
    m_RotationMatrix = pm::Matrix{};
}

}  // namespace Tamber
