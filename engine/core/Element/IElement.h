#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Node/INode.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbGroup;

// A transformable part inside an instance: a local pose (offset, yaw/pitch/
// roll, local direction, up and scale) relative to a parent frame (the
// instance's, or a bone's), composed into a world pose and matrix, a local
// and a world box, and generic parameters that derived kinds give meaning to.
//
// "Compose" below means: then runs ComposeTransform with the stored parent
// frame. Through the tbINode part: the box is the local box, GetPosition is
// the world position, GetDirection, GetUp and GetScale are the world values,
// and GetOffset / SetOffset are the local offset. Setters return 1. Main
// thread only.
class tbIElement : public tbINode {
public:
    // Node part, as described above:
    // SetPosition: the offset becomes the given world point expressed in the
    // parent frame (by LookAtLH(parent position, parent position + parent
    // direction, parent up)); compose.
    // SetDirection / SetUp: the local direction (up) becomes the given one
    // turned by LookAtLH(origin, parent direction, parent up) x
    // RotationYawPitchRoll(extra y, extra x, -extra z); compose.
    // SetScale: local scale = given / parent scale, componentwise (a zero
    // parent component takes the given value); compose.

    virtual platform::math::Vec3 GetLocalOffset() const = 0;
    // Compose.
    virtual int SetLocalOffset(const platform::math::Vec3& offset) = 0;
    virtual const platform::math::Vec3& GetLocalDirection() const = 0;
    // Store, compose.
    virtual int SetLocalDirection(const platform::math::Vec3& direction) = 0;
    virtual const platform::math::Vec3& GetLocalUp() const = 0;
    // Store, compose.
    virtual int SetLocalUp(const platform::math::Vec3& up) = 0;
    virtual const platform::math::Vec3& GetLocalScale() const = 0;
    // Store, compose.
    virtual int SetLocalScale(const platform::math::Vec3& scale) = 0;

    // Stored only (no composition).
    virtual const platform::math::Vec3& GetWorldPosition() const = 0;
    virtual int SetWorldPosition(const platform::math::Vec3& position) = 0;
    virtual const platform::math::Vec3& GetWorldDirection() const = 0;
    virtual int SetWorldDirection(const platform::math::Vec3& direction) = 0;
    virtual const platform::math::Vec3& GetWorldUp() const = 0;
    virtual int SetWorldUp(const platform::math::Vec3& up) = 0;

    // Radians. Set: stores the angles, recomputes the local direction and up
    // from them, then composes.
    virtual const platform::math::Vec3& GetYawPitchRoll() const = 0;
    virtual int SetYawPitchRoll(const platform::math::Vec3& yawPitchRoll) = 0;

    virtual const platform::math::Matrix& GetWorldMatrix() const = 0;
    virtual int SetWorldMatrix(const platform::math::Matrix& matrix) = 0;
    // The world matrix without its translation row.
    virtual const platform::math::Matrix& GetRotationMatrix() const = 0;
    virtual int SetRotationMatrix(const platform::math::Matrix& matrix) = 0;

    // Stores the parent frame, then, with P = Inverse(LookAtLH(origin, parent
    // direction, parent up)), L = Inverse(LookAtLH(origin, local direction,
    // local up)), world scale = local scale x parent scale, S =
    // Scaling(world scale), R = RotationYawPitchRoll(-extra y, -extra x,
    // extra z): world matrix = R x S x L x Translation(offset) x P x
    // Translation(parent position); world position = its translation row,
    // world direction and up = the unit images of +Z and +Y; the world box;
    // the rotation matrix. `flag`: callers pass 1; it selects nothing.
    // Returns 1.
    virtual int ComposeTransform(const platform::math::Vec3& parentPosition,
                                 const platform::math::Vec3& parentDirection,
                                 const platform::math::Vec3& parentUp,
                                 const platform::math::Vec3& parentScale, int flag) = 0;
    // World box = the local box transformed by the world matrix; returns 1.
    virtual int UpdateWorldBox() = 0;
    virtual const platform::math::Box& GetWorldBox() const = 0;

    // Generic parameters (0, 0, 1, 1 at construction): the static, skinned
    // and billboard draws hand each element's (1, 2, 4, 3) to the shader.
    virtual float GetParam1() const = 0;
    virtual int SetParam1(float value) = 0;
    virtual float GetParam2() const = 0;
    virtual int SetParam2(float value) = 0;
    virtual float GetParam3() const = 0;
    virtual int SetParam3(float value) = 0;
    virtual float GetParam4() const = 0;
    virtual int SetParam4(float value) = 0;
    // 1 at construction and after UpdateTransform.
    virtual int SetFlag(std::uint8_t flag) = 0;
    virtual std::uint8_t GetFlag() const = 0;
    // One more generic parameter; nothing reads it yet.
    virtual float GetParam5() const = 0;
    virtual int SetParam5(float value) = 0;
    virtual int GetState() const = 0;
    virtual int SetState(int state) = 0;
    // The stored offset itself, writable; valid while the element lives.
    // Writing through it does not compose.
    virtual platform::math::Vec3* GetOffsetAddress() = 0;
    // The group that owns the element.
    virtual tbGroup* GetOwner() const = 0;
    virtual int SetMode(int mode) = 0;

    // The pose UpdateTransform returns to. Stored only.
    virtual const platform::math::Vec3& GetRestOffset() const = 0;
    virtual int SetRestOffset(const platform::math::Vec3& offset) = 0;
    virtual const platform::math::Vec3& GetRestRotation() const = 0;
    virtual int SetRestRotation(const platform::math::Vec3& yawPitchRoll) = 0;
    virtual const platform::math::Vec3& GetRestScale() const = 0;
    virtual int SetRestScale(const platform::math::Vec3& scale) = 0;

    // Keeps `source` (not owned; it must outlive the element or be replaced)
    // holding `count` vertices `stride` bytes apart, each beginning with
    // three floats, and copies them with y and z swapped (the physics
    // library's z-up order). A null source, a negative count or a stride
    // below 12 keeps no vertices. Returns 1.
    virtual int SetVertexSource(const void* source, int count, int stride) = 0;
    // The copy: x, z, y triples.
    virtual std::span<const platform::math::Vec3> GetVertexCopy() const = 0;
    // Each source vertex transformed by the world matrix into the copy (y and
    // z swapped); returns 1.
    virtual int TransformVertices() = 0;
    // The same with Scaling(x, y, z) in place of the world matrix; returns 1.
    virtual int ScaleVertices(float x, float y, float z) = 0;
};

}  // namespace Tamber
