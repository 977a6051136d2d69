/*
 * Keeps two copies of the render values, requested and applied, and writes to the device only
 * where they differ. Setters go through Request, which raises m_Changed; ApplyStates compares the
 * copies and clears the flag, while ForceApplyStates writes without comparing. PushStates and
 * PopStates save and restore the applied copy on a fixed stack. Lighting and fog lie outside this
 * scheme: they are plain members that change at once, through their setters or LoadEnvironment.
 */
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/renderstate/RenderStateManager/EnvironmentRecord.h"
#include "engine/renderstate/RenderStateManager/ParameterBlocks.h"
#include "platform/os/Log.h"

namespace Tamber::RenderState {
namespace {

using Value = tbRenderStateManager::tbRenderState::Value;
using Write = int (tbRenderStateManager::*)(int);

// The device values in the order every apply writes them.
struct DeviceValue {
    Value value;
    Write write;
};

// A device value without a row here is never written by an apply. Shader options X and Y are
// absent because they are not device states.
constexpr DeviceValue kDeviceValues[] = {
    {Value::kCullMode, &tbRenderStateManager::ApplyCullMode},
    {Value::kAlphaBlendEnable, &tbRenderStateManager::ApplyAlphaBlendEnable},
    {Value::kSrcBlend, &tbRenderStateManager::ApplySrcBlend},
    {Value::kDestBlend, &tbRenderStateManager::ApplyDestBlend},
    {Value::kAlphaTestEnable, &tbRenderStateManager::ApplyAlphaTestEnable},
    {Value::kAlphaRef, &tbRenderStateManager::ApplyAlphaRef},
    {Value::kAlphaFunc, &tbRenderStateManager::ApplyAlphaFunc},
    {Value::kZEnable, &tbRenderStateManager::ApplyZEnable},
    {Value::kZWriteEnable, &tbRenderStateManager::ApplyZWriteEnable},
    {Value::kFogEnable, &tbRenderStateManager::ApplyFogEnable},
};

}  // namespace

// The single place where a requested value becomes the applied one. The copy is updated whatever
// the write returns.
void tbRenderStateManager::WriteDeviceValue(tbRenderState::Value value,
                                            int (tbRenderStateManager::*write)(int)) {
    const int requested = m_Requested.values[value];
    (this->*write)(requested);
    m_Applied.values[value] = requested;
}

tbRenderStateManager::tbRenderStateStatistics::tbRenderStateStatistics()
    : tbHeadingStatistics(L"******************** RenderState Statistics ********************") {}

tbRenderStateManager::tbRenderStateManager() {
    // Cleared here only; RestoreLightingDefaults leaves the matrix alone, so it survives a Reset.
    for (auto& row : m_ViewToLight.m) {
        for (float& element : row) {
            element = 0.0f;
        }
    }
    RestoreLightingDefaults();
}

tbRenderStateManager::~tbRenderStateManager() = default;

// Shared by the constructor, Initialize and Reset. A depth of -1 means an empty stack. The render
// values are not touched, and with m_Changed cleared the next ApplyStates does nothing until a
// setter changes a value.
void tbRenderStateManager::RestoreLightingDefaults() {
    m_Depth = -1;
    m_Changed = 0;
    m_LightDirection = {0.01f, 0.7f, 0.7f, 0.0f};
    m_LightColor = {1.0f, 1.0f, 1.0f, 1.0f};
    m_AmbientColor = {0.25f, 0.25f, 0.25f, 0.0f};
    // Gives (50, 2000, 1/1999, 0), the third value being about 0.0005.
    SetFogRange(50.0f, 2000.0f);
    m_FogColor = {1.0f, 1.0f, 1.0f, 1.0f};
    m_ExtraColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

int tbRenderStateManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(
        std::make_unique<tbRenderStateStatistics>());
    // Lighting or fog set between construction and this call is dropped.
    RestoreLightingDefaults();
    return 1;
}

int tbRenderStateManager::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbRenderStateManager::Render), this);
    return 1;
}

int tbRenderStateManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbRenderStateManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    return 1;
}

// kReset is fired first, while the subscribers that Clear removes can still hear it.
int tbRenderStateManager::Reset() {
    Fire(Events::kReset);
    tbEventManager::Clear();
    ReleaseEvents();
    RestoreLightingDefaults();
    return 1;
}

int tbRenderStateManager::Shutdown() {
    Fire(Events::kShutdown);
    return 1;
}

// Compares with the last request, not with the applied value. If 1 is applied, asking for 2 and
// then for 1 again leaves m_Changed set, but ApplyStates finds no difference and writes nothing.
int tbRenderStateManager::Request(tbRenderState::Value value, int requested) {
    if (m_Requested.values[value] != requested) {
        m_Requested.values[value] = requested;
        m_Changed = 1;
    }
    return 1;
}

// Fills both copies, so the getter answers the new option at once and no apply is needed;
// m_Changed stays as it is.
int tbRenderStateManager::SetOption(tbRenderState::Value value, int option) {
    m_Requested.values[value] = option;
    m_Applied.values[value] = option;
    return 1;
}

int tbRenderStateManager::ApplyStates(std::uintptr_t) {
    // Spares the walk over the table in the common case, as this runs for each mesh that
    // subscribes it.
    if (m_Changed == 0) {
        return 1;
    }
    for (const DeviceValue& device : kDeviceValues) {
        if (m_Requested.values[device.value] != m_Applied.values[device.value]) {
            WriteDeviceValue(device.value, device.write);
        }
    }
    m_Changed = 0;
    return 1;
}

int tbRenderStateManager::ForceApplyStates() {
    for (const DeviceValue& device : kDeviceValues) {
        WriteDeviceValue(device.value, device.write);
    }
    m_Changed = 0;
    return 1;
}

// m_Depth is the index of the top record and runs from -1 to kStackSize - 1. The applied values
// are saved, so a request still pending is not part of the record. After an eleventh push, which
// is dropped, the next pop restores the tenth record.
int tbRenderStateManager::PushStates() {
    if (m_Depth < kStackSize - 1) {
        ++m_Depth;
        m_Stack[static_cast<std::size_t>(m_Depth)].values = m_Applied.values;
    }
    return 1;
}

int tbRenderStateManager::PopStates() {
    if (m_Depth >= 0) {
        const tbRenderState& saved = m_Stack[static_cast<std::size_t>(m_Depth)];
        // Both copies are overwritten, so a request made since the last apply is lost. This also
        // brings back the shader options, which the forced apply below does not cover.
        m_Requested.values = saved.values;
        m_Applied.values = saved.values;
        --m_Depth;
        ForceApplyStates();
    }
    return 1;
}

int tbRenderStateManager::SetLightDirection(float x, float y, float z) {
    m_LightDirection = {x, y, z, 0.0f};
    return 1;
}

int tbRenderStateManager::SetLightColor(const platform::math::Vec4& color) {
    m_LightColor = color;
    return 1;
}

int tbRenderStateManager::SetAmbientColor(const platform::math::Vec4& color) {
    m_AmbientColor = color;
    return 1;
}

// Unlike the other setters this one can refuse, returning 0. Writing the test as a negation makes
// it catch NaN as well. A range of 50 to 3000 is stored as (50, 3000, 1/2999, 0).
int tbRenderStateManager::SetFogRange(float start, float end) {
    // The shaders fade by (end - depth) / (end - 1): an end at or before 1
    // would hand them an infinity or a negative scale.
    if (!(end > 1.0f)) {
        // The value is part of the key, so each different bad end is reported once.
        platform::os::LogWarningOnce(
            fmt::format("fog end {}", end),
            fmt::format("fog end distance {} is not beyond 1; the fog stays as it was", end));
        return 0;
    }
    m_FogRange = {start, end, 1.0f / (end - 1.0f), 0.0f};
    return 1;
}

int tbRenderStateManager::SetFogColor(float r, float g, float b, float a) {
    m_FogColor = {r, g, b, a};
    return 1;
}

int tbRenderStateManager::SetExtraColor(float r, float g, float b, float a) {
    m_ExtraColor = {r, g, b, a};
    return 1;
}

int tbRenderStateManager::SetViewToLightMatrix(const platform::math::Matrix& matrix) {
    m_ViewToLight = matrix;
    return 1;
}

// The index is not checked; the caller keeps it from 0 to 8.
const float* tbRenderStateManager::GetParameterBlock(int index) const {
    return kParameterBlocks[static_cast<std::size_t>(index)].data();
}

int tbRenderStateManager::LoadEnvironment(std::uintptr_t scene) {
    // The integer must come from a tbIEnvironmentSource pointer. One made from a pointer to a
    // derived class could be off, because this cast does not adjust for the base's position.
    const auto* source = reinterpret_cast<const tbIEnvironmentSource*>(scene);
    const tbEnvironmentRecord* environment = source != nullptr ? source->GetEnvironment() : nullptr;
    if (environment == nullptr) {
        return 1;
    }
    const tbEnvironmentRecord& e = *environment;
    SetLightDirection(e.lightDirection[0], e.lightDirection[1], e.lightDirection[2]);
    // Records hold three components, so the fourth is supplied here: 1 for the light, 0 for the
    // others. Fog and extra colour thus go from a default fourth value of 1 to 0 once a scene is
    // loaded.
    m_LightColor = {e.lightColor[0], e.lightColor[1], e.lightColor[2], 1.0f};
    m_AmbientColor = {e.ambientColor[0], e.ambientColor[1], e.ambientColor[2], 0.0f};
    // If the range is refused, the former fog range stays while the rest of the record is still
    // taken over.
    SetFogRange(e.fogStart, e.fogEnd);
    m_FogColor = {e.fogColor[0], e.fogColor[1], e.fogColor[2], 0.0f};
    m_ExtraColor = {e.extraColor[0], e.extraColor[1], e.extraColor[2], 0.0f};
    return 1;
}

}  // namespace Tamber::RenderState

namespace Tamber::RenderState {

// Lets other modules reach the manager through the interface header alone.
tbIRenderStateManager* tbIRenderStateManager::GetInstance() {
    return tbRenderStateManager::GetInstance();
}

}  // namespace Tamber::RenderState
