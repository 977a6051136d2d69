#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Element/IInstance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "platform/math/Types.h"

namespace Tamber {

// The instance part of placed resources (sounds, meshes, animation players,
// GUI and game objects). Constructed by the derived kinds, owned by the
// entity that created it.
class tbInstance : public tbIInstance, public tbProcess, public tbEventManager {
public:
    // Position, yaw/pitch/roll (radians), scale and enabled as given, each
    // also the rest value; direction and up from the angles (roll negated);
    // box (-10, -10, -10) to (10, 10, 10); pick kind 3; visible 1; centre 0.
    tbInstance(const platform::math::Vec3& yawPitchRoll, std::wstring name,
               const platform::math::Vec3& position, const platform::math::Vec3& scale, int enabled);
    // Fires Events::kShutdown on its own event manager, then deletes its
    // groups (not its child nodes).
    ~tbInstance() override;

    const std::wstring& GetName() const override { return m_Name; }
    // Events::kRestPose's work: fires Events::kRestPose on its own event
    // manager; position, angles, scale and enabled = their rest values;
    // direction and up from the angles; every element of every group returns
    // to its rest pose (tbElement::UpdateTransform) and is composed with the
    // instance's pose; then the bounding box. Returns 1.
    int UpdateTransform() override;
    tbIEventManager* GetEventManager() override { return this; }
    // The box over the elements' world boxes (see ComputeBoundingBox).
    const platform::math::Box& GetBoundingBox() const override { return m_Box; }
    platform::math::Vec3 GetPosition() const override { return m_Position; }
    int SetPosition(const platform::math::Vec3& position) override;
    const platform::math::Vec3& GetDirection() const override { return m_Direction; }
    int SetDirection(const platform::math::Vec3& direction) override;
    const platform::math::Vec3& GetUp() const override { return m_Up; }
    int SetUp(const platform::math::Vec3& up) override;
    const platform::math::Vec3& GetScale() const override { return m_Scale; }
    int SetScale(const platform::math::Vec3& scale) override;
    int GetEnabled() const override { return m_Enabled; }
    int SetEnabled(int enabled) override;
    int GetVisible() const override { return m_Visible; }
    int SetVisible(int visible) override;
    platform::math::Vec3 GetOffset() const override { return m_Centre; }
    int SetOffset(const platform::math::Vec3& offset) override;

    int GetGroupCount() const override;
    tbGroup* CreateGroup(std::wstring_view name) override;
    tbGroup* GetGroup(int index) const override;
    int DeleteGroups() override;
    int UpdateElements() override;
    void* GetReference() const override { return m_Reference; }
    int SetReference(void* reference) override;
    int SetPickKind(int kind) override;
    int GetPickKind() const override { return m_PickKind; }
    int SetValue(int value) override;
    int GetValue() const override { return m_Value; }
    int AddChild(tbINode* node) override;
    tbINode* GetChild(int index) const override;
    int GetChildCount() const override;
    const platform::math::Vec3& GetRestPosition() const override { return m_RestPosition; }
    int SetRestPosition(const platform::math::Vec3& position) override;
    const platform::math::Vec3& GetRestRotation() const override { return m_RestYawPitchRoll; }
    int SetRestRotation(const platform::math::Vec3& yawPitchRoll) override;
    const platform::math::Vec3& GetRestScale() const override { return m_RestScale; }
    int SetRestScale(const platform::math::Vec3& scale) override;
    int GetRestEnabled() const override { return m_RestEnabled; }
    int SetRestEnabled(int enabled) override;
    // The scene placement's tag: 1 shows the instance on the radar, 2 lets a
    // box of it carry a hover-tank controller.
    int GetTag() const { return m_Tag; }
    int SetTag(int tag) {
        m_Tag = tag;
        return 1;
    }
    // The instance this one was placed as a child of, or null; not owned.
    tbInstance* GetParent() const { return m_Parent; }
    int SetParent(tbInstance* parent) {
        m_Parent = parent;
        return 1;
    }
    // The Events::kRestPose handler: UpdateTransform. Returns 1.
    int HandleRestPose(std::uintptr_t argument);

    // Events::kUpdate: fires Events::kApplyQueuedAndUpdate on the
    // instance's own event manager. Returns 1.
    virtual int ForwardUpdate(std::uintptr_t argument);
    // Events::kRender: fires Events::kRender on the instance's own event
    // manager. Returns 1.
    virtual int ForwardRender(std::uintptr_t argument);
    // Stores the angles only (direction and up are not touched); returns 1.
    virtual int SetYawPitchRoll(const platform::math::Vec3& yawPitchRoll);
    virtual const platform::math::Vec3& GetYawPitchRoll() const { return m_YawPitchRoll; }
    // Box = min and max over every element's world box; with no elements it
    // stays inverted at (1e6, 1e6, 1e6) to (-1e6, -1e6, -1e6). Returns 1.
    virtual int ComputeBoundingBox();
    // Centre = the average of every element's offset over all groups;
    // (0, 0, 0) with no elements. Returns 1.
    virtual int ComputeCenter();

    // Subscribes on `eventManager` (target this instance, argument 0,
    // forever, appended, auto-delete), in this order: 2 to ForwardUpdate, 4
    // to ForwardRender, 128 to UpdateTransform, each called through the
    // instance's own interface so that derived kinds' overrides run.
    // Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;

protected:
    // Appends a group of a derived kind; the instance owns it from now on.
    // Returns it.
    tbGroup* AppendGroup(std::unique_ptr<tbGroup> group);

private:
    std::wstring m_Name;
    platform::math::Box m_Box{{-10.0f, -10.0f, -10.0f}, {10.0f, 10.0f, 10.0f}};
    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Direction;
    platform::math::Vec3 m_Up;
    platform::math::Vec3 m_YawPitchRoll;
    platform::math::Vec3 m_Scale;
    int m_PickKind = 3;
    int m_Value = 0;
    int m_Tag = 0;
    tbInstance* m_Parent = nullptr;
    std::vector<tbINode*> m_Children;
    platform::math::Vec3 m_RestPosition;
    platform::math::Vec3 m_RestYawPitchRoll;
    platform::math::Vec3 m_RestScale;
    int m_Enabled;
    int m_RestEnabled;
    std::vector<std::unique_ptr<tbGroup>> m_Groups;
    void* m_Reference = nullptr;
    int m_Visible = 1;
    platform::math::Vec3 m_Centre;
};

}  // namespace Tamber
