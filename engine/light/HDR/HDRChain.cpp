/*
 * Turns the scene drawn into a floating-point texture into the picture on the back buffer, through
 * a chain of full-screen quad passes. Render drives it: the scene is scaled down, its luminance
 * measured and adapted, its bright parts filtered and blurred, bloom and star textures built from
 * them, and a final pass combines the results. The steps hand data on through member textures and
 * shared effect parameters, so their order matters. BeginScene must have redirected the scene
 * first; Render puts the saved targets back and clears them at the end.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Root/Tamber.h"
#include "engine/light/HDR/HDRPlatform.h"
#include "engine/light/LightManager/LightSettings.h"
#include "engine/renderstate/Device/DeviceAccess.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/image/TextureFiles.h"
#include "platform/input/VirtualKeys.h"
#include "platform/os/Log.h"

namespace Tamber::Light {

using platform::gfx::Rect;
using GfxState = platform::gfx::RenderState;
using platform::gfx::SamplerState;
using platform::gfx::Surface;
using platform::gfx::Texture;
using platform::gfx::TextureAddress;
using platform::gfx::TextureFilter;
using platform::math::Vec2;
using platform::math::Vec4;

namespace {

// The samplers the chain uses (the merge reads up to eight).
constexpr int kChainSamplers = 8;

// Restores, when it goes, the sampler states the chain changes, so that the
// scene's textures keep their own addressing and filters.
class SavedSamplerStates {
public:
    explicit SavedSamplerStates(platform::gfx::Device& device) : m_device(device) {
        for (int s = 0; s < kChainSamplers; ++s) {
            for (std::size_t i = 0; i < kStates.size(); ++i) {
                m_values[static_cast<std::size_t>(s)][i] = device.GetSamplerState(s, kStates[i]);
            }
        }
    }
    // Textures are unbound, not put back, so that no chain texture is still bound for reading when
    // a later frame makes it a render target. Only the addressing and filter states return to
    // their saved values.
    ~SavedSamplerStates() {
        for (int s = 0; s < kChainSamplers; ++s) {
            m_device.SetTexture(s, nullptr);
            for (std::size_t i = 0; i < kStates.size(); ++i) {
                m_device.SetSamplerState(s, kStates[i], m_values[static_cast<std::size_t>(s)][i]);
            }
        }
    }
    SavedSamplerStates(const SavedSamplerStates&) = delete;
    SavedSamplerStates& operator=(const SavedSamplerStates&) = delete;

private:
    // These are the states SetSampler writes. A state added there has to be added here, with the 5
    // in m_values raised, or it leaks into the scene's draws.
    static constexpr std::array<SamplerState, 5> kStates = {SamplerState::AddressU, SamplerState::AddressV,
                                                            SamplerState::MinFilter, SamplerState::MagFilter,
                                                            SamplerState::MipFilter};
    platform::gfx::Device& m_device;
    std::array<std::array<std::uint32_t, 5>, kChainSamplers> m_values{};
};

// The layout must match kQuadElements: four floats of position at byte 0 and two of texture
// coordinates at byte 16, giving a stride of 24 bytes.
struct QuadVertex {
    float x, y, z, rhw;
    float u, v;
};

template <std::size_t N>
std::array<Vec2, N> Axis(const std::array<float, N>& offsets, bool horizontal) {
    std::array<Vec2, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = horizontal ? Vec2{offsets[i], 0.0f} : Vec2{0.0f, offsets[i]};
    }
    return out;
}

}  // namespace

// Clamping makes taps beyond the border repeat the edge texel instead of wrapping to the opposite
// side. Mip filtering is off because the chain's textures have a single level. The sampler index
// has to stay below kChainSamplers, or its states are not restored.
void tbHDRPlatform::SetSampler(int sampler, Texture* texture, TextureFilter filter) {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    device->SetTexture(sampler, texture);
    device->SetSamplerState(sampler, SamplerState::MinFilter, static_cast<std::uint32_t>(filter));
    device->SetSamplerState(sampler, SamplerState::MagFilter, static_cast<std::uint32_t>(filter));
    device->SetSamplerState(sampler, SamplerState::MipFilter,
                            static_cast<std::uint32_t>(TextureFilter::None));
    device->SetSamplerState(sampler, SamplerState::AddressU,
                            static_cast<std::uint32_t>(TextureAddress::Clamp));
    device->SetSamplerState(sampler, SamplerState::AddressV,
                            static_cast<std::uint32_t>(TextureAddress::Clamp));
}

void tbHDRPlatform::DrawFullScreenQuad(const tbCoordRect& coords) {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    const Surface* target = device->GetRenderTarget(0);
    // The half-pixel shift makes pixel centres, which lie at whole numbers, sample texel centres.
    // A target 64 wide spans -0.5 to 63.5, so with u running from 0 to 1 pixel 0 reads u = 0.5 /
    // 64. Without it, point sampling would fall on the border between texels.
    const float w = static_cast<float>(target->Width()) - 0.5f;
    const float h = static_cast<float>(target->Height()) - 0.5f;
    const QuadVertex quad[4] = {
        {-0.5f, -0.5f, 0.5f, 1.0f, coords.u0, coords.v0},
        {w, -0.5f, 0.5f, 1.0f, coords.u1, coords.v0},
        {-0.5f, h, 0.5f, 1.0f, coords.u0, coords.v1},
        {w, h, 0.5f, 1.0f, coords.u1, coords.v1},
    };
    device->SetVertexDeclaration(m_QuadDeclaration.get());
    device->SetRenderState(GfxState::ZEnable, 0);
    device->DrawPrimitiveFromMemory(platform::gfx::PrimitiveType::TriangleStrip, 2, quad, sizeof(QuadVertex));
    device->SetRenderState(GfxState::ZEnable, 1);
}

// The tests run left to right, so an unknown technique fails before the render target is switched.
// Callers bind their textures and set the sample parameters first, because the drawing happens in
// here. A technique with zero passes also gives false.
bool tbHDRPlatform::RunPass(std::string_view technique, Surface* target, const tbCoordRect& coords,
                            const Rect* scissor) {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (target == nullptr || !m_Effect->SetTechnique(technique) || !device->SetRenderTarget(0, target)) {
        return false;
    }
    const int passes = m_Effect->Begin();
    for (int pass = 0; pass < passes; ++pass) {
        m_Effect->BeginPass(pass);
        if (scissor != nullptr) {
            device->SetScissorRect(*scissor);
            device->SetRenderState(GfxState::ScissorTestEnable, 1);
        }
        DrawFullScreenQuad(coords);
        device->SetRenderState(GfxState::ScissorTestEnable, 0);
        m_Effect->EndPass();
    }
    m_Effect->End();
    return passes > 0;
}

// The crop is centred in the scene: a width of 1366 with a crop of 1360 gives left = 3 and right =
// 1363. The sample offsets use the full scene size, because they are steps within the whole
// texture.
bool tbHDRPlatform::DownScaleScene() {
    const int w = m_Scene->Width();
    const int h = m_Scene->Height();
    const int left = (w - m_Crop.width) / 2;
    const int top = (h - m_Crop.height) / 2;
    const Rect source{left, top, left + m_Crop.width, top + m_Crop.height};
    const tbCoordRect coords =
        TextureCoords(w, h, &source, m_ScaledScene->Width(), m_ScaledScene->Height(), nullptr);
    m_Effect->SetVector2Array("g_avSampleOffsets", DownScale4x4Offsets(w, h));
    SetSampler(0, m_Scene.get(), TextureFilter::Point);
    return RunPass("DownScale4x4", m_ScaledScene->Level(0), coords, nullptr);
}

// Works down the square tone maps, whose sides are 64, 16, 4 and 1. The scaled scene goes into map
// 3, then the loop draws 3 into 2, 2 into 1 and 1 into 0. Only that last draw uses
// ResampleAvgLumExp, and its single texel feeds AdaptLuminance.
bool tbHDRPlatform::MeasureLuminance() {
    m_Effect->SetVector2Array("g_avSampleOffsets", SampleAverageLuminanceOffsets());
    SetSampler(0, m_ScaledScene.get(), TextureFilter::Linear);
    SetSampler(1, m_ScaledScene.get(), TextureFilter::Linear);
    bool ok = RunPass("SampleAvgLum", m_ToneMaps[3]->Level(0), tbCoordRect{}, nullptr);
    RenderState::GetDeviceOrReport()->SetTexture(1, nullptr);
    for (int i = kToneMapCount - 1; i > 0; --i) {
        Texture* source = m_ToneMaps[static_cast<std::size_t>(i)].get();
        m_Effect->SetVector2Array("g_avSampleOffsets",
                                  DownScale4x4Offsets(source->Width(), source->Height()));
        SetSampler(0, source, TextureFilter::Point);
        // RunPass stands before `ok` so that it still runs after an earlier failure; the other way
        // round, the remaining maps would be skipped.
        ok = RunPass(i > 1 ? "ResampleAvgLum" : "ResampleAvgLumExp",
                     m_ToneMaps[static_cast<std::size_t>(i - 1)]->Level(0), tbCoordRect{}, nullptr) &&
             ok;
    }
    return ok;
}

bool tbHDRPlatform::AdaptLuminance() {
    // The previous result becomes the input and the older texture is overwritten. Without the swap
    // the pass would start from an outdated value and overwrite the latest one. Only ownership
    // moves; no pixels are copied.
    std::swap(m_AdaptedCurrent, m_AdaptedLast);
    const float elapsed = m_ElapsedTime ? m_ElapsedTime() : Tamber::GetInstance()->GetFrameDelta();
    m_Effect->SetFloat("g_fElapsedTime", elapsed);
    SetSampler(0, m_AdaptedLast.get(), TextureFilter::Point);
    SetSampler(1, m_ToneMaps[0].get(), TextureFilter::Point);
    const bool ok = RunPass("CalculateAdaptedLum", m_AdaptedCurrent->Level(0), tbCoordRect{}, nullptr);
    RenderState::GetDeviceOrReport()->SetTexture(1, nullptr);
    return ok;
}

// The scissor keeps drawing inside the target's inner rectangle, so the texels outside it stay at
// the zero fill from CreateDeviceObjects. The adapted luminance is read on sampler 1, which is why
// AdaptLuminance has to run earlier in the frame.
bool tbHDRPlatform::BrightPass() {
    const Rect source = InnerRect(m_ScaledScene->Width(), m_ScaledScene->Height());
    const Rect target = InnerRect(m_BrightPass->Width(), m_BrightPass->Height());
    const tbCoordRect coords = TextureCoords(m_ScaledScene->Width(), m_ScaledScene->Height(), &source,
                                             m_BrightPass->Width(), m_BrightPass->Height(), &target);
    const tbGaussPattern gauss = GaussBlur5x5Pattern(m_ScaledScene->Width(), m_ScaledScene->Height(), 1.0f);
    m_Effect->SetVector2Array("g_avSampleOffsets", gauss.offsets);
    m_Effect->SetVectorArray("g_avSampleWeights", gauss.weights);
    SetSampler(0, m_ScaledScene.get(), TextureFilter::Point);
    SetSampler(1, m_AdaptedCurrent.get(), TextureFilter::Point);
    const bool ok = RunPass("BrightPassFilter", m_BrightPass->Level(0), coords, &target);
    RenderState::GetDeviceOrReport()->SetTexture(1, nullptr);
    return ok;
}

bool tbHDRPlatform::BlurStarSource() {
    const Rect target = InnerRect(m_StarSource->Width(), m_StarSource->Height());
    const tbCoordRect coords = TextureCoords(m_BrightPass->Width(), m_BrightPass->Height(), nullptr,
                                             m_StarSource->Width(), m_StarSource->Height(), &target);
    const tbGaussPattern gauss = GaussBlur5x5Pattern(m_BrightPass->Width(), m_BrightPass->Height(), 1.0f);
    m_Effect->SetVector2Array("g_avSampleOffsets", gauss.offsets);
    m_Effect->SetVectorArray("g_avSampleWeights", gauss.weights);
    SetSampler(0, m_BrightPass.get(), TextureFilter::Point);
    return RunPass("GaussBlur5x5", m_StarSource->Level(0), coords, &target);
}

bool tbHDRPlatform::DownScaleBloomSource() {
    const Rect source = InnerRect(m_StarSource->Width(), m_StarSource->Height());
    const Rect target = InnerRect(m_BloomSource->Width(), m_BloomSource->Height());
    const tbCoordRect coords = TextureCoords(m_StarSource->Width(), m_StarSource->Height(), &source,
                                             m_BloomSource->Width(), m_BloomSource->Height(), &target);
    // The offsets come from the bright pass although the star source is the texture read. This
    // holds because both are made quarterW + 2 by quarterH + 2, so their texel steps are equal.
    m_Effect->SetVector2Array("g_avSampleOffsets",
                              DownScale2x2Offsets(m_BrightPass->Width(), m_BrightPass->Height()));
    SetSampler(0, m_StarSource.get(), TextureFilter::Point);
    return RunPass("DownScale2x2", m_BloomSource->Level(0), coords, &target);
}

// Runs through the bloom targets from 2 down to 0: a 5x5 blur of the bloom source into 2, a
// horizontal blur into 1 and a vertical one into 0, which FinalScenePass reads.
bool tbHDRPlatform::RenderBloom() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    // Cleared before the early return, so that with bloom off the final pass reads zeros and not
    // an older glow.
    device->ColorFill(m_Blooms[0]->Level(0), nullptr, 0);
    if (!(m_GlareDef.glareLuminance > 0.0f) || !(m_GlareDef.bloomLuminance > 0.0f)) {
        return true;
    }
    Texture* bloom0 = m_Blooms[0].get();
    Texture* bloom1 = m_Blooms[1].get();
    Texture* bloom2 = m_Blooms[2].get();

    const Rect sourceInner = InnerRect(m_BloomSource->Width(), m_BloomSource->Height());
    const Rect bloom2Inner = InnerRect(bloom2->Width(), bloom2->Height());
    const tbGaussPattern gauss = GaussBlur5x5Pattern(m_BloomSource->Width(), m_BloomSource->Height(), 1.0f);
    m_Effect->SetVector2Array("g_avSampleOffsets", gauss.offsets);
    m_Effect->SetVectorArray("g_avSampleWeights", gauss.weights);
    SetSampler(0, m_BloomSource.get(), TextureFilter::Point);
    bool ok = RunPass("GaussBlur5x5", bloom2->Level(0),
                      TextureCoords(m_BloomSource->Width(), m_BloomSource->Height(), &sourceInner,
                                    bloom2->Width(), bloom2->Height(), &bloom2Inner),
                      &bloom2Inner);

    const tbBloomPattern horizontal = BloomPattern(bloom2->Width(), 3.0f, 2.0f);
    const Rect bloom1Inner = InnerRect(bloom1->Width(), bloom1->Height());
    m_Effect->SetVector2Array("g_avSampleOffsets", Axis(horizontal.offsets, true));
    m_Effect->SetVectorArray("g_avSampleWeights", horizontal.weights);
    SetSampler(0, bloom2, TextureFilter::Point);
    ok = RunPass("Bloom", bloom1->Level(0),
                 TextureCoords(bloom2->Width(), bloom2->Height(), &bloom2Inner, bloom1->Width(),
                               bloom1->Height(), &bloom1Inner),
                 &bloom1Inner) &&
         ok;

    const tbBloomPattern vertical = BloomPattern(bloom1->Height(), 3.0f, 2.0f);
    m_Effect->SetVector2Array("g_avSampleOffsets", Axis(vertical.offsets, false));
    m_Effect->SetVectorArray("g_avSampleWeights", vertical.weights);
    SetSampler(0, bloom1, TextureFilter::Point);
    // Bloom 0 is made without the two extra texels of blooms 1 and 2, so it is drawn whole, with
    // no target rectangle and no scissor.
    ok = RunPass("Bloom", bloom0->Level(0),
                 TextureCoords(bloom1->Width(), bloom1->Height(), &bloom1Inner, bloom0->Width(),
                               bloom0->Height(), nullptr),
                 nullptr) &&
         ok;
    return ok;
}

// Draws the star's lines one by one, then averages them into star target 0. Targets 1 and 2 are
// work textures and line i ends in target i + 4, so the twelve targets have room for eight lines.
// The eight samplers and eight merge weights set the same limit.
bool tbHDRPlatform::RenderStar() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    device->ColorFill(m_Stars[0]->Level(0), nullptr, 0);
    const StarDef& star = m_GlareDef.starDef;
    const int lines = star.lineCount;
    if (!(m_GlareDef.glareLuminance > 0.0f) || !(m_GlareDef.starLuminance > 0.0f) || lines <= 0) {
        return true;
    }
    const tbStarColors colors = StarColors(m_GlareDef.chromaticAberration);
    const float angleOffset = m_GlareDef.starInclination + star.inclination;
    const int w = m_StarSource->Width();
    const int h = m_StarSource->Height();
    const float attenuationScale = StarAttenuationScale(w, h);
    device->SetRenderState(GfxState::AlphaBlendEnable, 0);

    bool ok = true;
    int lineIndex = 0;
    for (const StarLine& line : star.Lines()) {
        const float angle = angleOffset + line.inclination;
        // One step along the line in texture coordinates; dividing by width and height converts
        // from texels. At angle 0, with sampleLength 1 and a height of 182, the step is {0,
        // 1/182}, one texel along v.
        Vec2 step = {std::sin(angle) / static_cast<float>(w) * line.sampleLength,
                     std::cos(angle) / static_cast<float>(h) * line.sampleLength};
        float scale = attenuationScale;
        Texture* source = m_StarSource.get();
        int work = 1;
        for (int pass = 0; pass < line.passes; ++pass) {
            Texture* target = pass == line.passes - 1 ? m_Stars[static_cast<std::size_t>(lineIndex) + 4].get()
                                                      : m_Stars[static_cast<std::size_t>(work)].get();
            const tbStarPass samples = StarLinePass(line, colors, pass, step, scale);
            m_Effect->SetVector2Array("g_avSampleOffsets", samples.offsets);
            m_Effect->SetVectorArray("g_avSampleWeights", samples.weights);
            const Rect inner = InnerRect(w, h);
            const tbCoordRect coords =
                source == m_StarSource.get()
                    ? TextureCoords(w, h, &inner, target->Width(), target->Height(), nullptr)
                    : tbCoordRect{};
            SetSampler(0, source, TextureFilter::Linear);
            ok = RunPass("Star", target->Level(0), coords, nullptr) && ok;
            // Each pass strides eight times as far as the one before: a step of 0.001 becomes
            // 0.008, then 0.064. A few passes are enough for a long streak.
            step = {step.x * 8.0f, step.y * 8.0f};
            scale *= 8.0f;
            source = target;
            work = 3 - work;
        }
        ++lineIndex;
    }

    std::array<Vec4, 8> weights{};
    // Equal shares make the merge an average: four lines get 0.25 each, and weights past the line
    // count stay zero. The early return above has ruled out a division by zero.
    const float share = 1.0f / static_cast<float>(lines);
    for (int i = 0; i < lines; ++i) {
        SetSampler(i, m_Stars[static_cast<std::size_t>(i) + 4].get(), TextureFilter::Linear);
        weights[static_cast<std::size_t>(i)] = {share, share, share, share};
    }
    m_Effect->SetVectorArray("g_avSampleWeights", weights);
    // The line count picks the technique, for example MergeTextures_4. When the effect has none
    // for a count, target 0 keeps the zeros it was cleared to.
    ok = RunPass(fmt::format("MergeTextures_{}", lines), m_Stars[0]->Level(0), tbCoordRect{}, nullptr) && ok;
    for (int i = 0; i < lines; ++i) {
        device->SetTexture(i, nullptr);
    }
    return ok;
}

bool tbHDRPlatform::FinalScenePass() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    m_Effect->SetFloat("g_fMiddleGray", m_MiddleGray);
    SetSampler(0, m_Scene.get(), TextureFilter::Point);
    SetSampler(1, m_Blooms[0].get(), TextureFilter::Linear);
    SetSampler(2, m_Stars[0].get(), TextureFilter::Linear);
    SetSampler(3, m_AdaptedCurrent.get(), TextureFilter::Point);
    // The quad switches the depth test off for its draw, so the depth bound again here cannot
    // reject any of its pixels.
    device->SetDepthStencil(m_SavedDepth);
    const bool ok = RunPass("FinalScenePass", m_SavedBackBuffer, tbCoordRect{}, nullptr);
    for (int i = 1; i <= 3; ++i) {
        device->SetTexture(i, nullptr);
    }
    return ok;
}

// Lists the surfaces first, then saves them in order. It needs m_SceneSurface and
// m_SavedBackBuffer, so Render calls it before clearing them. An empty folder path fails without a
// warning; a failed save is logged and ends the dump, leaving the files already written.
bool tbHDRPlatform::SaveDebugSurfaces() {
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    const std::filesystem::path folder = DebugDumpFolder();
    if (folder.empty()) {
        return false;
    }
    std::vector<std::pair<std::string, Surface*>> files;
    if (m_UseMultisampling) {
        // A multisampled surface cannot be read back: its resolve is the scene surface.
        files.emplace_back("Step 1 m_pFloatMSRT.dds", m_SceneSurface);
    } else {
        files.emplace_back("Step 1 m_pSurfHDR.dds", m_SceneSurface);
    }
    files.emplace_back("Step 2 pSurfScaledScene.dds", m_ScaledScene->Level(0));
    for (const auto& toneMap : m_ToneMaps) {
        files.emplace_back("Step 3 apSurfToneMap.dds", toneMap->Level(0));
    }
    files.emplace_back("Step 4 pSurfAdaptedLum.dds", m_AdaptedCurrent->Level(0));
    files.emplace_back("Step 5 pSurfBrightPass.dds", m_BrightPass->Level(0));
    files.emplace_back("Step 6 pSurfStarSource.dds", m_StarSource->Level(0));
    files.emplace_back("Step 7 pSurfBloomSource.dds", m_BloomSource->Level(0));
    files.emplace_back("Step 8a pSurfBloomSource2.dds", m_Blooms[2]->Level(0));
    files.emplace_back("Step 8b pSurfTempBloom.dds", m_Blooms[1]->Level(0));
    files.emplace_back("Step 8c pSurfBloom.dds", m_Blooms[0]->Level(0));
    for (int i = 0; i < kStarCount; ++i) {
        files.emplace_back(fmt::format("Step 9 apSurfStar{}.dds", i),
                           m_Stars[static_cast<std::size_t>(i)]->Level(0));
    }
    files.emplace_back("Step 10 m_pSurfLDR.dds", m_SavedBackBuffer);
    for (const auto& [name, surface] : files) {
        std::string error;
        if (surface == nullptr ||
            !platform::image::SaveSurfaceToFile(*device, *surface, folder / name,
                                                platform::image::FileFormat::Dds, error)) {
            platform::os::LogWarningOnce("hdr-dump",
                                         fmt::format("HDR debug dump stopped at \"{}\": {}", name, error));
            return false;
        }
    }
    return true;
}

int tbHDRPlatform::Render(std::uintptr_t argument) {
    tbHDR::Render(argument);
    // Nothing to do unless BeginScene redirected this frame's scene.
    if (!IsActive() || m_SavedBackBuffer == nullptr) {
        return 1;
    }
    platform::gfx::Device* device = RenderState::GetDeviceOrReport();
    if (device == nullptr) {
        return 1;
    }
    int result = 1;
    {
        // The enclosing block decides when this object goes: the chain's textures are unbound and
        // the sampler states restored before the back buffer is bound again below.
        const SavedSamplerStates samplers(*device);
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetStreamSource(1, nullptr, 0, 0);
        device->SetVertexShader(nullptr);
        device->SetPixelShader(nullptr);
        device->SetRenderState(GfxState::CullMode, static_cast<std::uint32_t>(platform::gfx::Cull::None));
        device->SetRenderState(GfxState::AlphaTestEnable, 0);
        device->SetRenderState(GfxState::AlphaBlendEnable, 0);
        device->SetRenderState(GfxState::ZEnable, 0);
        device->SetRenderState(GfxState::FogEnable, 0);
        // Our device draws outside a scene too, so the chain runs even when a
        // scene is still open; only the bracket is skipped then.
        const bool began = device->BeginScene();
        if (m_UseMultisampling) {
            // The passes read m_Scene, not the multisampled surface, so the samples have to be
            // resolved into its level 0 before DownScaleScene.
            device->StretchRect(m_MultisampledColor.get(), nullptr, m_SceneSurface, nullptr,
                                TextureFilter::None);
        }
        // The chain's targets are smaller than the back buffer's depth surface
        // and draw without depth.
        device->SetDepthStencil(nullptr);
        // The bright pass reads the middle grey too: this frame's value, not the last frame's.
        m_Effect->SetFloat("g_fMiddleGray", m_MiddleGray);
        // The results of the passes are not checked here: the chain goes on to FinalScenePass, and
        // a failed dump is what makes Render return 0.
        DownScaleScene();
        if (m_MeasureLuminance != 0) {
            MeasureLuminance();
        }
        // Update raises this flag, so a second Render before the next Update does not apply the
        // same elapsed time twice. The bright pass then reads the value already adapted.
        if (m_AdaptationPending != 0) {
            m_AdaptationPending = 0;
            AdaptLuminance();
        }
        BrightPass();
        BlurStarSource();
        DownScaleBloomSource();
        RenderBloom();
        RenderStar();
        FinalScenePass();
        if (began) {
            device->EndScene();
        }
        if (m_DebugDumps && IsDebugKeyHeld(platform::input::vk::kF4) && !SaveDebugSurfaces()) {
            result = 0;
        }
    }
    // Whatever the passes did, the back buffer and its depth are the targets again.
    device->SetRenderTarget(0, m_SavedBackBuffer);
    device->SetDepthStencil(m_SavedDepth);
    // Null marks the frame as finished: another Render without a BeginScene returns early, and the
    // next BeginScene saves the current targets afresh.
    m_SavedBackBuffer = nullptr;
    m_SavedDepth = nullptr;
    m_SceneSurface = nullptr;
    device->SetRenderState(GfxState::CullMode, static_cast<std::uint32_t>(platform::gfx::Cull::Clockwise));
    RenderState::tbIRenderStateManager::GetInstance()->ForceApplyStates();
    return result;
}

}  // namespace Tamber::Light
