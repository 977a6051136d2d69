#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/light/Glare/GlareDef.h"
#include "engine/light/HDR/HDR.h"
#include "engine/light/HDR/HDRSamples.h"
#include "platform/gfx/Types.h"
#include "platform/math/Types.h"

namespace platform::gfx {
class Device;
class Effect;
class Surface;
class Texture;
class VertexDeclaration;
}  // namespace platform::gfx

namespace Tamber::Light {

// The HDR chain on the graphics device, over the effect
// "Effects\\HDR\\HDRLighting.fx" (platform::gfx::Effect). Without a device,
// without the effect or with a target that could not be made, the chain is
// unavailable (IsActive false, one warning logged) and the scene stays in
// the back buffer.
class tbHDRPlatform : public tbHDR {
public:
    static constexpr std::wstring_view kEffectName = L"Effects\\HDR\\HDRLighting.fx";

    // The surfaces a debug dump (F4) writes, in order.
    static constexpr int kStarCount = 12;
    static constexpr int kToneMapCount = 4;

    // Name "HDR", the defaults (glare type 4, middle grey 3.0, measuring on,
    // no blue shift), then LoadEffect.
    tbHDRPlatform();
    ~tbHDRPlatform() override;

    int Update(std::uintptr_t argument) override;
    int BeginScene(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int SetMeasureLuminance(int measure) override;
    int SetMiddleGray(float middleGray) override;
    int ReleaseDeviceObjects() override;
    int CreateDeviceObjects() override;
    bool IsActive() const override;
    int SetEnabled(int enabled) override;
    int GetEnabled() const override { return m_Enabled ? 1 : 0; }
    // Chooses the formats and multisampling, copies the glare preset, loads
    // the effect and makes the targets. 0 when the effect or a target could
    // not be had (the chain is then unavailable).
    int LoadEffect() override;

    // Where g_fElapsedTime comes from: the root's frame delta unless the
    // application hands in the framework's frame time. Empty restores the
    // root's.
    void SetElapsedTimeSource(std::function<float()> source);
    // Turns the F4 dump on (the light module's debug switch).
    void SetDebugDumps(bool enabled) { m_DebugDumps = enabled; }

    // Observers.
    std::uint8_t GetMeasureLuminance() const { return m_MeasureLuminance; }
    float GetMiddleGray() const { return m_MiddleGray; }
    const GlareDef& GetGlareDef() const { return m_GlareDef; }
    int GetGlareType() const { return m_GlareType; }
    bool UsesMultisampling() const { return m_UseMultisampling; }
    bool HasEffect() const { return m_Effect != nullptr; }
    tbCropSize GetCropSize() const { return m_Crop; }
    // The adapted luminance now (the current 1 x 1 target), false without one.
    bool ReadAdaptedLuminance(float& luminance);
    // The last measured average luminance (tone map 0), false without one.
    bool ReadMeasuredLuminance(float& luminance);
    platform::gfx::Texture* GetSceneTexture() const { return m_Scene.get(); }
    platform::gfx::Texture* GetScaledSceneTexture() const { return m_ScaledScene.get(); }
    platform::gfx::Texture* GetBrightPassTexture() const { return m_BrightPass.get(); }
    platform::gfx::Texture* GetStarSourceTexture() const { return m_StarSource.get(); }
    platform::gfx::Texture* GetBloomSourceTexture() const { return m_BloomSource.get(); }
    platform::gfx::Texture* GetBloomTexture(int index) const;
    platform::gfx::Texture* GetStarTexture(int index) const;

private:
    // One pass of a technique from the textures on samplers 0.. into `target`,
    // drawn as the full-target quad with `coords`, under a scissor when one is
    // given. False when the effect has no such technique or nothing was drawn.
    bool RunPass(std::string_view technique, platform::gfx::Surface* target, const tbCoordRect& coords,
                 const platform::gfx::Rect* scissor);
    void DrawFullScreenQuad(const tbCoordRect& coords);
    void SetSampler(int sampler, platform::gfx::Texture* texture, platform::gfx::TextureFilter filter);

    bool DownScaleScene();
    bool MeasureLuminance();
    bool AdaptLuminance();
    bool BrightPass();
    bool BlurStarSource();
    bool DownScaleBloomSource();
    bool RenderBloom();
    bool RenderStar();
    bool FinalScenePass();
    // Saves the chain's surfaces into the debug folder; false at the first
    // file that cannot be written.
    bool SaveDebugSurfaces();
    void ChooseFormats(platform::gfx::Device& device);
    // Releases the targets and marks the chain unavailable, with one warning.
    int FailDeviceObjects(std::string_view what);

    std::unique_ptr<platform::gfx::Effect> m_Effect;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_QuadDeclaration;
    platform::gfx::Format m_LuminanceFormat = platform::gfx::Format::R16F;
    bool m_UseMultisampling = false;
    int m_MultisampleType = 0;
    int m_MultisampleQuality = 0;
    bool m_DepthD16 = false;
    bool m_DepthD32 = false;
    bool m_DepthD24X8 = false;

    std::unique_ptr<platform::gfx::Surface> m_MultisampledColor;
    std::unique_ptr<platform::gfx::Surface> m_MultisampledDepth;
    std::unique_ptr<platform::gfx::Texture> m_Scene;
    std::unique_ptr<platform::gfx::Texture> m_ScaledScene;
    std::unique_ptr<platform::gfx::Texture> m_BrightPass;
    std::unique_ptr<platform::gfx::Texture> m_StarSource;
    std::unique_ptr<platform::gfx::Texture> m_BloomSource;
    std::unique_ptr<platform::gfx::Texture> m_AdaptedCurrent;
    std::unique_ptr<platform::gfx::Texture> m_AdaptedLast;
    std::array<std::unique_ptr<platform::gfx::Texture>, kToneMapCount> m_ToneMaps;
    std::array<std::unique_ptr<platform::gfx::Texture>, 3> m_Blooms;
    std::array<std::unique_ptr<platform::gfx::Texture>, kStarCount> m_Stars;
    tbCropSize m_Crop;
    bool m_DeviceObjectsReady = false;

    // Not owned: the device's back buffer and depth, and the scene's level 0,
    // held from BeginScene to the end of Render.
    platform::gfx::Surface* m_SavedBackBuffer = nullptr;
    platform::gfx::Surface* m_SavedDepth = nullptr;
    platform::gfx::Surface* m_SceneSurface = nullptr;

    std::uint8_t m_AdaptationPending = 0;
    GlareDef m_GlareDef;
    std::array<platform::math::Vec4, 2> m_LightPositions = {
        {{4.0f, 2.0f, 18.0f, 1.0f}, {11.0f, 2.0f, 18.0f, 1.0f}}};
    std::array<platform::math::Vec4, 2> m_LightIntensities = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
    int m_GlareType = kGlareCrossScreenFilter;
    float m_MiddleGray = 3.0f;
    std::uint8_t m_MeasureLuminance = 1;
    int m_BlueShift = 0;

    bool m_Enabled = true;
    bool m_DebugDumps = false;
    std::function<float()> m_ElapsedTime;
};

}  // namespace Tamber::Light
