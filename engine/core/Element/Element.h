#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Element/IElement.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "platform/math/Types.h"

namespace Tamber {

// What a particle emitter keeps in each element of its pool. Only the
// emitters read and write it; the mesh drawing reads a particle's alpha and
// texture cell from the element's parameters 4, 1 and 2.
struct tbParticleState {
    // Seconds since the spawn.
    float age = 0.0f;
    // Only a moving particle is updated; landing on the terrain clears it.
    std::uint8_t moving = 1;
    // World units per frame.
    float horizontalSpeed = 0.0f;
    float fallSpeed = 0.0f;
    // Radians and radians per frame, about the three axes.
    std::array<float, 3> spinAngles = {};
    std::array<float, 3> spinRates = {};
    std::array<platform::math::Vec3, 3> spinAxes = {};
    // Seconds or animation position, by the definition's modes.
    float fadeInStart = 0.0f;
    float fadeInEnd = 0.0f;
    float fadeOutStart = 0.0f;
    float fadeOutEnd = 0.0f;
    // Red, green, blue.
    platform::math::Vec3 colour;
    platform::math::Vec3 startColour;
    platform::math::Vec3 endColour;
    float colourStart = 0.0f;
    float colourEnd = 0.0f;
    // The spawn offset in the host's frame.
    platform::math::Vec3 spawnOffset;
    // The emission frame the particle was launched in.
    platform::math::Matrix baseMatrix;
};

// The element part of instances. Made by its group (tbGroup::CreateElement)
// or by a derived kind's group; owned by the group.
class tbElement : public tbIElement, public tbProcess, public tbEventManager {
public:
    // Offset, yaw/pitch/roll (radians) and local box as given, each also the
    // rest value; local direction and up from the angles; local and rest
    // scale 1; world pose at the origin facing +Z with up +Y and scale 1,
    // identity matrices, world box = the local box; parent frame all zero
    // until the first ComposeTransform. The extra rotation is given in
    // degrees and kept in radians (times 0.017453292).
    tbElement(std::wstring name, tbGroup* owner, const platform::math::Vec3& offset,
              const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
              const platform::math::Vec3& rotationDegrees);
    // Fires Events::kShutdown on its own event manager.
    ~tbElement() override;

    const std::wstring& GetName() const override { return m_Name; }
    // Events::kRestPose's work: fires Events::kRestPose on its own event
    // manager; offset, local scale and angles = their rest values; flag 1;
    // local direction and up from the angles; world direction and up = local;
    // identity matrices; the world box; then ComposeTransform with the stored
    // parent frame. Returns 1.
    int UpdateTransform() override;
    tbIEventManager* GetEventManager() override { return this; }
    const platform::math::Box& GetBoundingBox() const override { return m_LocalBox; }
    platform::math::Vec3 GetPosition() const override { return m_WorldPosition; }
    int SetPosition(const platform::math::Vec3& position) override;
    const platform::math::Vec3& GetDirection() const override { return m_WorldDirection; }
    int SetDirection(const platform::math::Vec3& direction) override;
    const platform::math::Vec3& GetUp() const override { return m_WorldUp; }
    int SetUp(const platform::math::Vec3& up) override;
    const platform::math::Vec3& GetScale() const override { return m_WorldScale; }
    int SetScale(const platform::math::Vec3& scale) override;
    int GetEnabled() const override { return m_Enabled; }
    int SetEnabled(int enabled) override;
    int GetVisible() const override { return m_Visible; }
    int SetVisible(int visible) override;
    platform::math::Vec3 GetOffset() const override { return m_Offset; }
    int SetOffset(const platform::math::Vec3& offset) override;

    platform::math::Vec3 GetLocalOffset() const override { return m_Offset; }
    int SetLocalOffset(const platform::math::Vec3& offset) override;
    const platform::math::Vec3& GetLocalDirection() const override { return m_LocalDirection; }
    int SetLocalDirection(const platform::math::Vec3& direction) override;
    const platform::math::Vec3& GetLocalUp() const override { return m_LocalUp; }
    int SetLocalUp(const platform::math::Vec3& up) override;
    const platform::math::Vec3& GetLocalScale() const override { return m_LocalScale; }
    int SetLocalScale(const platform::math::Vec3& scale) override;
    const platform::math::Vec3& GetWorldPosition() const override { return m_WorldPosition; }
    int SetWorldPosition(const platform::math::Vec3& position) override;
    const platform::math::Vec3& GetWorldDirection() const override { return m_WorldDirection; }
    int SetWorldDirection(const platform::math::Vec3& direction) override;
    const platform::math::Vec3& GetWorldUp() const override { return m_WorldUp; }
    int SetWorldUp(const platform::math::Vec3& up) override;
    const platform::math::Vec3& GetYawPitchRoll() const override { return m_YawPitchRoll; }
    int SetYawPitchRoll(const platform::math::Vec3& yawPitchRoll) override;
    const platform::math::Matrix& GetWorldMatrix() const override { return m_WorldMatrix; }
    int SetWorldMatrix(const platform::math::Matrix& matrix) override;
    const platform::math::Matrix& GetRotationMatrix() const override { return m_RotationMatrix; }
    int SetRotationMatrix(const platform::math::Matrix& matrix) override;
    int ComposeTransform(const platform::math::Vec3& parentPosition,
                         const platform::math::Vec3& parentDirection, const platform::math::Vec3& parentUp,
                         const platform::math::Vec3& parentScale, int flag) override;
    int UpdateWorldBox() override;
    const platform::math::Box& GetWorldBox() const override { return m_WorldBox; }

    float GetParam1() const override { return m_Params[0]; }
    int SetParam1(float value) override;
    float GetParam2() const override { return m_Params[1]; }
    int SetParam2(float value) override;
    float GetParam3() const override { return m_Params[2]; }
    int SetParam3(float value) override;
    float GetParam4() const override { return m_Params[3]; }
    int SetParam4(float value) override;
    int SetFlag(std::uint8_t flag) override;
    std::uint8_t GetFlag() const override { return m_Flag; }
    float GetParam5() const override { return m_Param5; }
    int SetParam5(float value) override;
    int GetState() const override { return m_State; }
    int SetState(int state) override;
    platform::math::Vec3* GetOffsetAddress() override { return &m_Offset; }
    tbGroup* GetOwner() const override { return m_Owner; }
    int SetMode(int mode) override;
    const platform::math::Vec3& GetRestOffset() const override { return m_RestOffset; }
    int SetRestOffset(const platform::math::Vec3& offset) override;
    const platform::math::Vec3& GetRestRotation() const override { return m_RestYawPitchRoll; }
    int SetRestRotation(const platform::math::Vec3& yawPitchRoll) override;
    const platform::math::Vec3& GetRestScale() const override { return m_RestScale; }
    int SetRestScale(const platform::math::Vec3& scale) override;
    int SetVertexSource(const void* source, int count, int stride) override;
    std::span<const platform::math::Vec3> GetVertexCopy() const override { return m_VertexCopy; }
    int TransformVertices() override;
    int ScaleVertices(float x, float y, float z) override;

    // Fire Events::kApplyQueuedAndUpdate and Events::kRender on the element's
    // own event manager; event handlers for derived kinds. Return 1.
    int ForwardUpdate(std::uintptr_t argument);
    int ForwardRender(std::uintptr_t argument);
    // A copy of the parent position last handed to ComposeTransform.
    platform::math::Vec3 GetParentPosition() const { return m_ParentPosition; }
    const platform::math::Vec3& GetParentDirection() const { return m_ParentDirection; }
    const platform::math::Vec3& GetParentUp() const { return m_ParentUp; }
    const platform::math::Vec3& GetParentScale() const { return m_ParentScale; }
    // 0; derived kinds give it meaning.
    int GetValue() const { return m_Value; }
    // 2 at construction.
    int GetMode() const { return m_Mode; }
    // The extra rotation, radians (x, y, z).
    const platform::math::Vec3& GetExtraRotation() const { return m_ExtraRotation; }
    // Stores the offset, angles and local box (not the rest values); turns
    // the current local direction and up by the angles' rotation (roll
    // negated); world direction and up = local; identity matrices; the world
    // box. No composition. Returns 1.
    int ResetLocalPose(const platform::math::Vec3& offset, const platform::math::Vec3& yawPitchRoll,
                       const platform::math::Box& box);
    // The particle fields, as a particle emitter left them.
    tbParticleState& Particle() { return m_Particle; }
    const tbParticleState& Particle() const { return m_Particle; }
    float GetAge() const { return m_Particle.age; }
    int SetAge(float age) {
        m_Particle.age = age;
        return 1;
    }
    // 1 at construction.
    std::uint8_t IsMoving() const { return m_Particle.moving; }
    int SetMoving(std::uint8_t moving) {
        m_Particle.moving = moving;
        return 1;
    }
    const platform::math::Matrix& GetBaseMatrix() const { return m_Particle.baseMatrix; }
    int SetBaseMatrix(const platform::math::Matrix& matrix) {
        m_Particle.baseMatrix = matrix;
        return 1;
    }
    // Stores the world scale only (no composition), as the particle
    // emitters pose their elements themselves.
    int SetWorldScale(const platform::math::Vec3& scale) {
        m_WorldScale = scale;
        return 1;
    }
    // Vectors for derived kinds, (0, 0, 0) at construction.
    const platform::math::Vec3& GetVectorA() const { return m_Vectors[0]; }
    int SetVectorA(const platform::math::Vec3& vector);
    const platform::math::Vec3& GetVectorB() const { return m_Vectors[1]; }
    int SetVectorB(const platform::math::Vec3& vector);
    const platform::math::Vec3& GetVectorC() const { return m_Vectors[2]; }
    int SetVectorC(const platform::math::Vec3& vector);
    const platform::math::Vec3& GetVectorD() const { return m_Vectors[3]; }
    int SetVectorD(const platform::math::Vec3& vector);

protected:
    // Local direction and up = (0, 0, 1) and (0, 1, 0) turned by the angles
    // (roll negated).
    void ComputeLocalAxes();

private:
    int Compose() {
        return ComposeTransform(m_ParentPosition, m_ParentDirection, m_ParentUp, m_ParentScale, 1);
    }
    void ResetWorldAxesAndMatrices();
    // The vertex copy from the source through `matrix` (null: as they are),
    // y and z swapped.
    void CopyVertices(const platform::math::Matrix* matrix);

    std::wstring m_Name;
    platform::math::Vec3 m_ParentPosition;
    platform::math::Vec3 m_ParentDirection;
    platform::math::Vec3 m_ParentUp;
    platform::math::Vec3 m_ParentScale;
    platform::math::Vec3 m_Offset;
    platform::math::Vec3 m_RestOffset;
    platform::math::Vec3 m_YawPitchRoll;
    platform::math::Vec3 m_RestYawPitchRoll;
    platform::math::Vec3 m_LocalDirection;
    platform::math::Vec3 m_LocalUp;
    platform::math::Vec3 m_LocalScale{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 m_RestScale{1.0f, 1.0f, 1.0f};
    platform::math::Vec3 m_WorldPosition;
    platform::math::Vec3 m_WorldDirection{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 m_WorldUp{0.0f, 1.0f, 0.0f};
    platform::math::Vec3 m_WorldScale{1.0f, 1.0f, 1.0f};
    platform::math::Matrix m_WorldMatrix;
    int m_Enabled = 1;
    int m_Mode = 2;
    float m_Params[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    std::uint8_t m_Flag = 1;
    float m_Param5 = 0.0f;
    platform::math::Vec3 m_Vectors[4];
    platform::math::Matrix m_RotationMatrix;
    platform::math::Box m_LocalBox;
    int m_Value = 0;
    platform::math::Box m_WorldBox;
    int m_State = 0;
    int m_Visible = 1;
    tbGroup* m_Owner;
    platform::math::Vec3 m_ExtraRotation;
    const std::byte* m_VertexSource = nullptr;
    std::vector<platform::math::Vec3> m_VertexCopy;
    int m_VertexStride = 0;
    tbParticleState m_Particle;
};

}  // namespace Tamber
