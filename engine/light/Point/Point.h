#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/light/Light/ILight.h"

namespace Tamber::Light {

// A point light, made by the "tbPoint" creator from a tbDescPoint. It has no
// instances: the instance operations make and find none.
class tbPoint : public tbIPoint, public tbProcess, public tbEventManager {
public:
    // Name, colour and position from the record; a missing record (or one of
    // another kind) is the fatal "Point constructor error".
    explicit tbPoint(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager.
    ~tbPoint() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override { return 0; }
    tbInstance* FindInstance(std::wstring_view) const override { return nullptr; }
    tbInstance* GetInstance(int) const override { return nullptr; }
    tbInstance* CreateInstance(std::wstring_view, const platform::math::Vec3&, const platform::math::Vec3&,
                               const platform::math::Vec3&, int) override {
        return nullptr;
    }
    int DeleteInstance(tbInstance*) override { return 1; }
    int GetColor(float* rgba) const override;
    int SetColor(float red, float green, float blue, float alpha) override;
    int GetPosition(float* xyz) const override;

private:
    std::array<float, 4> m_Color = {1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 3> m_Position = {1.0f, 1.0f, 1.0f};
};

}  // namespace Tamber::Light
