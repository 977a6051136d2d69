#pragma once

#include <string>
#include <utility>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "platform/math/Types.h"

namespace Tamber {

// The pose, box and flags every node-like class keeps, and the plain
// accessors of tbINode over them: setters store without further effect, the
// offset is always (0, 0, 0) and SetOffset is ignored, UpdateTransform does
// nothing. `Interface` is tbINode or an interface derived from it; the class
// is also a process (with an empty process name: GetName answers the node's
// own name) and carries its own event manager.
template <class Interface>
class tbNodeBase : public Interface, public tbProcess, public tbEventManager {
public:
    const std::wstring& GetName() const override { return m_Name; }
    int UpdateTransform() override { return 1; }
    tbIEventManager* GetEventManager() override { return this; }
    const platform::math::Box& GetBoundingBox() const override { return m_Box; }

    platform::math::Vec3 GetPosition() const override { return m_Position; }
    int SetPosition(const platform::math::Vec3& position) override {
        m_Position = position;
        return 1;
    }
    const platform::math::Vec3& GetDirection() const override { return m_Direction; }
    int SetDirection(const platform::math::Vec3& direction) override {
        m_Direction = direction;
        return 1;
    }
    const platform::math::Vec3& GetUp() const override { return m_Up; }
    int SetUp(const platform::math::Vec3& up) override {
        m_Up = up;
        return 1;
    }
    const platform::math::Vec3& GetScale() const override { return m_Scale; }
    int SetScale(const platform::math::Vec3& scale) override {
        m_Scale = scale;
        return 1;
    }

    int GetEnabled() const override { return m_Enabled; }
    int SetEnabled(int enabled) override {
        m_Enabled = enabled;
        return 1;
    }
    int GetVisible() const override { return m_Visible; }
    int SetVisible(int visible) override {
        m_Visible = visible;
        return 1;
    }

    platform::math::Vec3 GetOffset() const override { return {}; }
    int SetOffset(const platform::math::Vec3&) override { return 1; }

protected:
    // Enabled and visible, the box (-10, -10, -10) to (10, 10, 10), at the
    // origin facing +Z with up +Y and scale 1.
    explicit tbNodeBase(std::wstring name) : m_Name(std::move(name)) {}

private:
    std::wstring m_Name;
    int m_Enabled = 1;
    platform::math::Box m_Box{{-10.0f, -10.0f, -10.0f}, {10.0f, 10.0f, 10.0f}};
    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Direction{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 m_Up{0.0f, 1.0f, 0.0f};
    platform::math::Vec3 m_Scale{1.0f, 1.0f, 1.0f};
    int m_Visible = 1;
};

}  // namespace Tamber
