/*
 * Moves texture offsets for the waterfall and mist materials and sends them to the shaders as
 * constants. Each class subscribes its own step in place of the base's two, and that step calls
 * RenderStep itself, so textures, shaders and render values are applied before the constants are
 * written. The offsets are kept in the object between renders and advance by the frame scale; one
 * of them is turned into cross-fade weights for consecutive pixel registers.
 */
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/ITamberPlatform.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/Material/MistMaterialPlatform.h"
#include "engine/material/Material/ScrollOffset.h"
#include "engine/material/Material/WaterFallMaterialPlatform.h"
#include "engine/material/MaterialDescription/MaterialDescs.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ShaderRegisters.h"

namespace Tamber::Material {
namespace {

namespace reg = platform::gfx::registers;

constexpr wchar_t kConstructorError[] = L"Material constructor error";

float FrameScale() {
    return ::Tamber::Tamber::GetInstance()->GetFrameScale();
}

platform::gfx::Device* Device() {
    return ITamberPlatform::GetInstance()->GetDevice();
}

// Sends (0, 0, 0, weight) to the cross-fade registers, one each.
void SendWeights(platform::gfx::Device& device, std::initializer_list<float> weights) {
    // The first weight goes to the first register and the rest follow upwards. Registers beyond
    // the list keep their values: the mist sends two weights, the waterfall three.
    int next = reg::kScrollWeights.first;
    for (float weight : weights) {
        const float value[4] = {0.0f, 0.0f, 0.0f, weight};
        device.SetPixelShaderConstants(next++, value, 1);
    }
}

}  // namespace

tbWaterFallMaterialPlatform::tbWaterFallMaterialPlatform(const tbIParameters* desc) : tbMaterial(desc) {
    const auto& record = RequireDesc<tbDescWaterFallMaterialPlatform>(desc, kConstructorError);
    m_DirectionFlag = record.directionFlag;
    m_FirstSpeed = record.firstSpeed;
    m_SecondSpeed = record.secondSpeed;
}

int tbWaterFallMaterialPlatform::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbWaterFallMaterialPlatform::WaterFallStep),
                            this);
    return 1;
}

void tbWaterFallMaterialPlatform::SetOffsets(float first, float second) {
    m_FirstOffset = first;
    m_SecondOffset = second;
}

int tbWaterFallMaterialPlatform::WaterFallStep(std::uintptr_t argument) {
    RenderStep(argument);
    const float scale = FrameScale();
    // With offset 0.6, speed 0.3 and scale 2 the sum 1.2 wraps to 0.2. A negative speed works too,
    // as -0.1 wraps to 0.9.
    m_FirstOffset = WrapScrollOffset(m_FirstOffset + m_FirstSpeed * scale);
    m_SecondOffset = WrapScrollOffset(m_SecondOffset + m_SecondSpeed * scale);
    platform::gfx::Device* device = Device();
    // Checked only after the offsets have moved, so scrolling goes on without a device and just
    // the constants are left out.
    if (device == nullptr) {
        return 1;
    }
    const float scroll[4] = {m_DirectionFlag != 0 ? -m_FirstOffset : 0.0f,
                             m_DirectionFlag != 0 ? 0.0f : -m_FirstOffset, 0.0f, 0.0f};
    device->SetVertexShaderConstants(reg::kScroll.first, scroll, 1);
    // Splits the offset's range into thirds, in which the weights rise from 0 to 1 one after
    // another. An offset of 0.5 gives f = 1.5 and the weights 1, 0.5 and 0.
    const float f = 3.0f * m_SecondOffset;
    if (f < 1.0f) {
        SendWeights(*device, {f, 0.0f, 0.0f});
    } else if (f < 2.0f) {
        SendWeights(*device, {1.0f, f - 1.0f, 0.0f});
    } else {
        SendWeights(*device, {1.0f, 1.0f, f - 2.0f});
    }
    return 1;
}

tbMistMaterialPlatform::tbMistMaterialPlatform(const tbIParameters* desc) : tbMaterial(desc) {
    // The result is dropped because the mist has no fields of its own; the call remains as a check
    // that the Desc is of the mist kind.
    RequireDesc<tbDescMistMaterialPlatform>(desc, kConstructorError);
}

int tbMistMaterialPlatform::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbMistMaterialPlatform::MistStep), this);
    return 1;
}

int tbMistMaterialPlatform::MistStep(std::uintptr_t argument) {
    RenderStep(argument);
    const float scale = FrameScale();
    // At a frame scale of 1 the three offsets come round after 180, 60 and 120 renders.
    m_Offsets[0] = WrapScrollOffset(m_Offsets[0] + scale / 180.0f);
    m_Offsets[1] = WrapScrollOffset(m_Offsets[1] + scale / 60.0f);
    m_Offsets[2] = WrapScrollOffset(m_Offsets[2] + scale / 120.0f);
    platform::gfx::Device* device = Device();
    if (device == nullptr) {
        return 1;
    }
    const float scroll[4] = {m_Offsets[0], -m_Offsets[1], 0.0f, 0.0f};
    device->SetVertexShaderConstants(reg::kScroll.first, scroll, 1);
    const float shape[4] = {-22.1f, -54.0f, 1.0f / 44.2f, 1.0f / 108.0f};
    device->SetVertexShaderConstants(reg::kMistShape.first, shape, 1);
    // Two weights share the range here, so each rises over half of it: an offset of 0.75 gives f =
    // 1.5 and the weights 1 and 0.5.
    const float f = 2.0f * m_Offsets[2];
    if (f < 1.0f) {
        SendWeights(*device, {f, 0.0f});
    } else {
        SendWeights(*device, {1.0f, f - 1.0f});
    }
    return 1;
}

}  // namespace Tamber::Material
