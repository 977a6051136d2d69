#pragma once

#include <cstdint>
#include <string>

#include "platform/math/Types.h"

namespace Tamber::RenderState {

// A render-state record (see tbRenderStateManager::tbRenderState).
class tbIRenderState {
public:
    virtual ~tbIRenderState() = default;
};

// The one place through which the engine changes the device's render states,
// and the keeper of the scene-wide lighting and fog values. Setters change
// the requested values only; ApplyStates writes those that differ from the
// values last written. Every getter of the twelve render values returns the
// applied value, not a pending request. Every operation returns 1 unless a
// result is named. Main thread only.
class tbIRenderStateManager {
public:
    virtual ~tbIRenderStateManager() = default;

    // The registered render-state manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbIRenderStateManager* GetInstance();

    // "RenderStateManager".
    virtual const std::wstring& GetName() const = 0;
    virtual int Initialize() = 0;
    // Fires Events::kRender on the manager's own event manager; the platform
    // form then loads c0, c1, c2, c4 and c5. A delegate of the root's render
    // event.
    virtual int Render(std::uintptr_t argument) = 0;
    // Copies the lighting and fog of a scene's environment record; `scene`
    // is a tbIEnvironmentSource pointer, the event argument with which a
    // level's world subscribes it to its render event. Null, or a scene
    // without an environment record, changes nothing.
    virtual int LoadEnvironment(std::uintptr_t scene) = 0;
    virtual int UnloadContext() = 0;
    // Empties the stack and restores the lighting and fog defaults; the
    // requested and applied render values stay.
    virtual int Reset() = 0;
    // Fires Events::kShutdown on its own event manager; the owner destroys
    // the manager.
    virtual int Shutdown() = 0;

    // Writes the requested device values that differ from the applied ones
    // (nothing when no setter changed a value since the last apply). A
    // delegate that meshes subscribe to their render and shadow events; the
    // argument is ignored.
    virtual int ApplyStates(std::uintptr_t argument) = 0;
    // Saves the applied values; a push on a full stack (ten records) is
    // ignored.
    virtual int PushStates() = 0;
    // Restores the last saved values into the requested and applied copies
    // and writes them all to the device; a pop on an empty stack is ignored.
    virtual int PopStates() = 0;
    // Writes all ten device values, changed or not.
    virtual int ForceApplyStates() = 0;

    // Direct3D enumeration values, passed through unchanged. Shader options X
    // and Y are not device states: their setters change both copies at once.
    virtual int SetCullMode(int value) = 0;
    virtual int GetCullMode() const = 0;
    virtual int SetAlphaBlendEnable(int value) = 0;
    virtual int GetAlphaBlendEnable() const = 0;
    virtual int SetSrcBlend(int value) = 0;
    virtual int GetSrcBlend() const = 0;
    virtual int SetDestBlend(int value) = 0;
    virtual int GetDestBlend() const = 0;
    virtual int SetAlphaTestEnable(int value) = 0;
    virtual int GetAlphaTestEnable() const = 0;
    virtual int SetAlphaRef(int value) = 0;
    virtual int GetAlphaRef() const = 0;
    virtual int SetAlphaFunc(int value) = 0;
    virtual int GetAlphaFunc() const = 0;
    virtual int SetShaderOptionX(int value) = 0;
    virtual int GetShaderOptionX() const = 0;
    virtual int SetShaderOptionY(int value) = 0;
    virtual int GetShaderOptionY() const = 0;
    virtual int SetZEnable(int value) = 0;
    virtual int GetZEnable() const = 0;
    virtual int SetZWriteEnable(int value) = 0;
    virtual int GetZWriteEnable() const = 0;
    virtual int SetFogEnable(int value) = 0;
    virtual int GetFogEnable() const = 0;

    // (x, y, z, 0).
    virtual int SetLightDirection(float x, float y, float z) = 0;
    virtual const platform::math::Vec4& GetLightDirection() const = 0;
    virtual const platform::math::Vec4& GetLightColor() const = 0;
    virtual int SetLightColor(const platform::math::Vec4& color) = 0;
    virtual const platform::math::Vec4& GetAmbientColor() const = 0;
    virtual int SetAmbientColor(const platform::math::Vec4& color) = 0;
    // Stores (start, end, 1 / (end - 1), 0): the third value ignores the
    // start. The caller keeps `end` away from 1.
    virtual int SetFogRange(float start, float end) = 0;
    virtual const platform::math::Vec4& GetFogRange() const = 0;
    virtual int SetFogColor(float r, float g, float b, float a) = 0;
    virtual const platform::math::Vec4& GetFogColor() const = 0;
    virtual int SetExtraColor(float r, float g, float b, float a) = 0;
    virtual const platform::math::Vec4& GetExtraColor() const = 0;
    virtual const platform::math::Matrix& GetViewToLightMatrix() const = 0;
    virtual int SetViewToLightMatrix(const platform::math::Matrix& matrix) = 0;
    // The eight floats of parameter block `index` (0 to 8, which the caller
    // keeps to).
    virtual const float* GetParameterBlock(int index) const = 0;
};

}  // namespace Tamber::RenderState
