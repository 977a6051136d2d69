#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/water/WaterSurface/BumpFrames.h"
#include "platform/gfx/Resources.h"
#include "platform/math/Types.h"

namespace Tamber::Water {

class tbWaterRenderer;

// The water plane itself: a grid in front of the camera, placed every frame
// at the camera's position and heading at the water's height, drawn with the
// water shaders over the reflection and refraction targets, an animated bump
// map and the Fresnel texture, blended over the scene and fogged.
class CWater {
public:
    explicit CWater(tbWaterRenderer& renderer) : m_Renderer(renderer) {}
    ~CWater();
    CWater(const CWater&) = delete;
    CWater& operator=(const CWater&) = delete;

    // The Fresnel texture, the bump frames, the grid's buffers and the
    // shaders. 0, or a negative result with `error` saying what could not be
    // made. A bump frame that is missing (which ends the loading) or short
    // is logged once and stays empty.
    int Create(std::string& error);
    // The bump offset matrices, the bump frame and the world matrix of this
    // frame, from the renderer's camera copy.
    void Update();
    void Draw();
    void Release();

    int GetBumpFrame() const { return m_BumpFrame; }
    // Null for a frame that did not load.
    platform::gfx::Texture* GetBumpTexture(int frame) const {
        return m_BumpTextures[static_cast<std::size_t>(frame)].get();
    }
    // Transposed, as the vertex registers take it.
    const platform::math::Matrix& GetWorldMatrix() const { return m_World; }
    int GetVertexCount() const { return m_VertexCount; }
    int GetIndexCount() const { return m_IndexCount; }
    // (_11, _12, _21, _22) of the bump matrices, as pixel registers c1 to c3
    // take them (the refraction's negated).
    const platform::math::Vec4& GetReflectionBump() const { return m_ReflectionBump; }
    const platform::math::Vec4& GetRefractionBump() const { return m_RefractionBump; }
    const platform::math::Vec4& GetFresnelBump() const { return m_FresnelBump; }

private:
    void LoadBumpFrames();
    int CreateGrid(std::string& error);
    int CreateShaders(std::string& error);
    void UpdateBumpMatrices();
    void UpdateBumpFrame();
    void SetConstants();

    tbWaterRenderer& m_Renderer;
    platform::gfx::Texture* m_Fresnel = nullptr;
    int m_BumpFrame = 0;
    std::array<std::unique_ptr<platform::gfx::Texture>, kBumpFrameCount> m_BumpTextures;
    std::unique_ptr<platform::gfx::VertexDeclaration> m_Declaration;
    platform::gfx::VertexShader* m_VertexShader = nullptr;
    platform::gfx::PixelShader* m_PixelShader = nullptr;
    std::unique_ptr<platform::gfx::IndexBuffer> m_Indices;
    std::unique_ptr<platform::gfx::VertexBuffer> m_Vertices;
    int m_VertexCount = 0;
    int m_IndexCount = 0;
    platform::math::Matrix m_World;
    platform::math::Vec4 m_ReflectionBump;
    platform::math::Vec4 m_RefractionBump;
    platform::math::Vec4 m_FresnelBump;
};

}  // namespace Tamber::Water
