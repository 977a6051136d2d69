/*
 * Supplies the starting values of a pipeline state and the helpers that keep it consistent. Forget
 * removes a dying resource from all its binding slots, the register functions copy shader
 * constants within the bounds of a file, and the index tests let callers check a number before
 * using it on the state arrays.
 */
#include "platform/gfx/PipelineState.h"

#include <algorithm>
#include <cstring>

namespace platform::gfx {

namespace {

// Turns an enumerator into the plain number that serves both as array index and as stored state
// value.
constexpr std::uint32_t Value(auto e) {
    return static_cast<std::uint32_t>(e);
}

}  // namespace

// States not set here keep what a new PipelineState holds. Viewport and scissor cover the given
// size, which is not checked.
PipelineState PipelineState::Defaults(int width, int height) {
    PipelineState s;
    auto set = [&s](RenderState state, std::uint32_t value) { s.renderStates[Value(state)] = value; };
    set(RenderState::ZEnable, 1);
    set(RenderState::FillMode, Value(FillMode::Solid));
    set(RenderState::ZWriteEnable, 1);
    set(RenderState::SourceBlend, Value(Blend::One));
    set(RenderState::DestinationBlend, Value(Blend::Zero));
    set(RenderState::CullMode, Value(Cull::CounterClockwise));
    set(RenderState::ZFunction, Value(Compare::LessEqual));
    set(RenderState::AlphaFunction, Value(Compare::Always));
    set(RenderState::StencilFail, Value(StencilOp::Keep));
    set(RenderState::StencilZFail, Value(StencilOp::Keep));
    set(RenderState::StencilPass, Value(StencilOp::Keep));
    set(RenderState::StencilFunction, Value(Compare::Always));
    set(RenderState::StencilMask, 0xFFFFFFFFu);
    set(RenderState::StencilWriteMask, 0xFFFFFFFFu);
    set(RenderState::ColorWriteEnable, kColorWriteAll);
    set(RenderState::BlendOperation, Value(BlendOp::Add));
    set(RenderState::BlendFactor, 0xFFFFFFFFu);
    set(RenderState::SourceBlendAlpha, Value(Blend::One));
    set(RenderState::DestinationBlendAlpha, Value(Blend::Zero));
    set(RenderState::BlendOperationAlpha, Value(BlendOp::Add));
    for (auto& sampler : s.samplerStates) {
        sampler[Value(SamplerState::AddressU)] = Value(TextureAddress::Wrap);
        sampler[Value(SamplerState::AddressV)] = Value(TextureAddress::Wrap);
        sampler[Value(SamplerState::AddressW)] = Value(TextureAddress::Wrap);
        sampler[Value(SamplerState::MagFilter)] = Value(TextureFilter::Point);
        sampler[Value(SamplerState::MinFilter)] = Value(TextureFilter::Point);
        sampler[Value(SamplerState::MipFilter)] = Value(TextureFilter::None);
        sampler[Value(SamplerState::MaxAnisotropy)] = 1;
    }
    s.viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
    s.scissor = Rect{0, 0, width, height};
    return s;
}

// The loops run to the end because one resource may sit in several slots. Without the null test, a
// stream with no buffer would match and lose its offset and stride.
void PipelineState::Forget(const void* resource) {
    if (resource == nullptr) {
        return;
    }
    for (auto& texture : textures) {
        if (texture == resource) {
            texture = nullptr;
        }
    }
    for (auto& stream : streams) {
        if (stream.buffer == resource) {
            stream = Stream{};
        }
    }
    if (vertexShader == resource) {
        vertexShader = nullptr;
    }
    if (pixelShader == resource) {
        pixelShader = nullptr;
    }
    if (declaration == resource) {
        declaration = nullptr;
    }
    if (indices == resource) {
        indices = nullptr;
    }
    if (renderTarget == resource) {
        renderTarget = nullptr;
    }
    if (depthStencil == resource) {
        depthStencil = nullptr;
    }
}

// Returns the registers written, 0 when nothing fits. In a file of 32, start 30 and count 4 write
// 2 registers, 8 floats from index 120.
int PipelineState::WriteRegisters(float* file, int fileRegisters, int start, const float* values, int count) {
    if (values == nullptr || start < 0 || count <= 0 || start >= fileRegisters) {
        return 0;
    }
    // Subtracting from the file size avoids the overflow that start + count could meet.
    const int written = std::min(count, fileRegisters - start);
    std::memcpy(file + static_cast<std::ptrdiff_t>(start) * 4, values,
                sizeof(float) * 4 * static_cast<std::size_t>(written));
    return written;
}

// Fills all 4 * count floats, with zeros for registers outside the file. A start of -1 gives one
// zero register, then register 0.
void PipelineState::ReadRegisters(const float* file, int fileRegisters, int start, float* values, int count) {
    for (int i = 0; i < count; ++i) {
        const int r = start + i;
        for (int c = 0; c < 4; ++c) {
            values[4 * i + c] = (r >= 0 && r < fileRegisters) ? file[4 * r + c] : 0.0f;
        }
    }
}

// The cast to unsigned makes a negative value large, so one comparison covers both ends.
bool IsRenderStateIndex(RenderState state) {
    return Value(state) < kRenderStateCount;
}
// A signed number, so the lower bound needs its own test.
bool IsSamplerIndex(int sampler) {
    return sampler >= 0 && sampler < kSamplerCount;
}
bool IsSamplerStateIndex(SamplerState state) {
    return Value(state) < kSamplerStateCount;
}

}  // namespace platform::gfx
