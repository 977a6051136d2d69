/*
 * Keeps render states as two records, one requested and one applied, so that the device is written
 * only where they differ. Setters change the requested record, ApplyStates carries the differences
 * through the virtual device writes, and getters answer from the applied record. A stack of
 * applied records lets a caller save the states, change them and bring them back. Light, ambient
 * and fog values are held beside the records, outside that stack. The class is abstract: a derived
 * class supplies the device writes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/math/Types.h"

namespace Tamber::RenderState {

class tbRenderStateManagerPlatform;

// The portable render-state manager, "RenderStateManager": all state and
// logic; the ten device writes are left to the platform class.
class tbRenderStateManager : public tbIRenderStateManager,
                             public tbProcess,
                             public tbEventManager,
                             public tbSingleton<tbRenderStateManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbRenderStateManager";
    // As its own class (its interface answers other modules).
    using tbSingleton<tbRenderStateManager>::GetInstance;

    // Twelve render values, with the defaults the constructor sets.
    struct tbRenderState : tbIRenderState {
        // These are indices into `values`, so the order here and the order of the defaults below
        // must change together. kValueCount has to stay last because it sizes the array.
        enum Value {
            kCullMode,
            kAlphaBlendEnable,
            kSrcBlend,
            kDestBlend,
            kAlphaTestEnable,
            kAlphaRef,
            kAlphaFunc,
            kShaderOptionX,
            kShaderOptionY,
            kZEnable,
            kZWriteEnable,
            kFogEnable,
            kValueCount
        };
        // Read by position: cull mode 3, source blend 2, destination blend 1, alpha function 7,
        // shader option Y 1, and 1 for depth test, depth write and fog; the others are 0. The
        // platform class repeats the nine device values in its own table. If the two disagree, a
        // request equal to the applied record is skipped although the device holds something else.
        std::array<std::int32_t, kValueCount> values = {3, 0, 2, 1, 0, 0, 7, 0, 1, 1, 1, 1};
    };

    // The manager's page: the heading only.
    class tbRenderStateStatistics : public tbHeadingStatistics {
    public:
        tbRenderStateStatistics();
    };

    // Valid depths run from -1 (empty) to 9. An eleventh push is ignored and the ten saved records
    // stay as they were.
    static constexpr int kStackSize = 10;

    ~tbRenderStateManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext() override;
    // Empties the stack and puts the lighting and fog defaults back, but leaves the applied render
    // values alone: a depth write of 0 stays 0.
    int Reset() override;
    int Shutdown() override;
    // Its subscription as a core manager: Render on the root's render event.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // Writes the values whose request differs from the applied one, in a fixed order whatever the
    // order of the setters, and then clears the pending mark.
    int ApplyStates(std::uintptr_t argument) override;
    // Saves the applied record, not the requested one. With 5 applied and 9 only requested, the
    // saved value is 5.
    int PushStates() override;
    // Makes the saved record both the requested and the applied one, so pending requests are
    // dropped, and rewrites the nine device values even where they are equal. On an empty stack it
    // writes nothing.
    int PopStates() override;
    // Writes the requested values without comparing them first, which also makes pending requests
    // the applied ones.
    int ForceApplyStates() override;

    // A get straight after a set still returns the old value: with 3 applied, SetCullMode(1)
    // leaves GetCullMode at 3 until ApplyStates has run.
    int SetCullMode(int value) override { return Request(tbRenderState::kCullMode, value); }
    int GetCullMode() const override { return Applied(tbRenderState::kCullMode); }
    int SetAlphaBlendEnable(int value) override { return Request(tbRenderState::kAlphaBlendEnable, value); }
    int GetAlphaBlendEnable() const override { return Applied(tbRenderState::kAlphaBlendEnable); }
    int SetSrcBlend(int value) override { return Request(tbRenderState::kSrcBlend, value); }
    int GetSrcBlend() const override { return Applied(tbRenderState::kSrcBlend); }
    int SetDestBlend(int value) override { return Request(tbRenderState::kDestBlend, value); }
    int GetDestBlend() const override { return Applied(tbRenderState::kDestBlend); }
    int SetAlphaTestEnable(int value) override { return Request(tbRenderState::kAlphaTestEnable, value); }
    int GetAlphaTestEnable() const override { return Applied(tbRenderState::kAlphaTestEnable); }
    int SetAlphaRef(int value) override { return Request(tbRenderState::kAlphaRef, value); }
    int GetAlphaRef() const override { return Applied(tbRenderState::kAlphaRef); }
    int SetAlphaFunc(int value) override { return Request(tbRenderState::kAlphaFunc, value); }
    int GetAlphaFunc() const override { return Applied(tbRenderState::kAlphaFunc); }
    // The two shader options have no device write, so they go through SetOption, become visible to
    // the getter at once and leave no pending change.
    int SetShaderOptionX(int value) override { return SetOption(tbRenderState::kShaderOptionX, value); }
    int GetShaderOptionX() const override { return Applied(tbRenderState::kShaderOptionX); }
    int SetShaderOptionY(int value) override { return SetOption(tbRenderState::kShaderOptionY, value); }
    int GetShaderOptionY() const override { return Applied(tbRenderState::kShaderOptionY); }
    int SetZEnable(int value) override { return Request(tbRenderState::kZEnable, value); }
    int GetZEnable() const override { return Applied(tbRenderState::kZEnable); }
    int SetZWriteEnable(int value) override { return Request(tbRenderState::kZWriteEnable, value); }
    int GetZWriteEnable() const override { return Applied(tbRenderState::kZWriteEnable); }
    int SetFogEnable(int value) override { return Request(tbRenderState::kFogEnable, value); }
    int GetFogEnable() const override { return Applied(tbRenderState::kFogEnable); }

    int SetLightDirection(float x, float y, float z) override;
    const platform::math::Vec4& GetLightDirection() const override { return m_LightDirection; }
    const platform::math::Vec4& GetLightColor() const override { return m_LightColor; }
    int SetLightColor(const platform::math::Vec4& color) override;
    const platform::math::Vec4& GetAmbientColor() const override { return m_AmbientColor; }
    int SetAmbientColor(const platform::math::Vec4& color) override;
    // Returns 1 when the range is taken. An end of 1 or less, or NaN, returns 0 and keeps the
    // previous range, since the third value divides by end - 1.
    int SetFogRange(float start, float end) override;
    const platform::math::Vec4& GetFogRange() const override { return m_FogRange; }
    int SetFogColor(float r, float g, float b, float a) override;
    const platform::math::Vec4& GetFogColor() const override { return m_FogColor; }
    int SetExtraColor(float r, float g, float b, float a) override;
    const platform::math::Vec4& GetExtraColor() const override { return m_ExtraColor; }
    const platform::math::Matrix& GetViewToLightMatrix() const override { return m_ViewToLight; }
    int SetViewToLightMatrix(const platform::math::Matrix& matrix) override;
    const float* GetParameterBlock(int index) const override;

    // The ten device writes, one value each; return 1.
    virtual int ApplyCullMode(int value) = 0;
    virtual int ApplyAlphaBlendEnable(int value) = 0;
    virtual int ApplySrcBlend(int value) = 0;
    virtual int ApplyDestBlend(int value) = 0;
    virtual int ApplyAlphaTestEnable(int value) = 0;
    virtual int ApplyAlphaRef(int value) = 0;
    virtual int ApplyAlphaFunc(int value) = 0;
    virtual int ApplyZEnable(int value) = 0;
    virtual int ApplyZWriteEnable(int value) = 0;
    virtual int ApplyFogEnable(int value) = 0;

    // The argument is the address of a tbIEnvironmentSource carried as an integer; 0 leaves the
    // lighting as it is.
    int LoadEnvironment(std::uintptr_t scene) override;

    // Observers for tests and the statistics page.
    const tbRenderState& GetRequested() const { return m_Requested; }
    const tbRenderState& GetApplied() const { return m_Applied; }
    int GetStackDepth() const { return m_Depth; }
    // Can be true although both records are equal: setting 2 and then 3 again over an applied 3
    // keeps the mark until the next apply.
    bool HasPendingChanges() const { return m_Changed != 0; }

protected:
    tbRenderStateManager();

private:
    int Request(tbRenderState::Value value, int requested);
    int SetOption(tbRenderState::Value value, int option);
    int Applied(tbRenderState::Value value) const { return m_Applied.values[value]; }
    // Writes the requested value through `write` and makes it the applied one.
    void WriteDeviceValue(tbRenderState::Value value, int (tbRenderStateManager::*write)(int));
    void RestoreLightingDefaults();

    std::wstring m_Name = L"RenderStateManager";
    std::array<tbRenderState, kStackSize> m_Stack;
    // Index of the top saved record, not a count, hence -1 for an empty stack.
    int m_Depth = -1;
    tbRenderState m_Requested;
    tbRenderState m_Applied;
    int m_Changed = 0;
    platform::math::Vec4 m_LightDirection;
    platform::math::Vec4 m_LightColor;
    platform::math::Vec4 m_AmbientColor;
    // Holds start, end, 1 / (end - 1) and 0. An end of 501 gives a third value of 0.002.
    platform::math::Vec4 m_FogRange;
    platform::math::Vec4 m_FogColor;
    platform::math::Vec4 m_ExtraColor;
    platform::math::Matrix m_ViewToLight;
};

}  // namespace Tamber::RenderState
