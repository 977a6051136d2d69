#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Resources.h"
#include "platform/gfx/Types.h"
#include "platform/math/Types.h"

namespace platform::gfx {
class Device;
}

namespace Tamber::Water {

class tbWaterRenderer;

// What a pass gives the camera while it draws the scene.
class ICullFrustum {
public:
    virtual ~ICullFrustum() = default;
    virtual const platform::math::Matrix& GetViewMatrix() const = 0;
    virtual const platform::math::Matrix& GetProjectionMatrix() const = 0;
    virtual const platform::math::Matrix& GetViewProjectionMatrix() const = 0;
};

// A pass's square target: a 32-bit colour texture of one level drawn into,
// with a 16-bit depth surface of its own, and the viewport over it.
class tbWaterTarget {
public:
    explicit tbWaterTarget(int edge) : m_Edge(edge) {}
    // False, with what could not be made in `error`, when the device refuses
    // the texture or the depth surface; nothing is kept then.
    bool Create(platform::gfx::Device& device, std::string& error);
    void Release();

    platform::gfx::Texture* GetTexture() const { return m_Texture.get(); }
    // Null until created.
    platform::gfx::Surface* GetSurface() const;
    platform::gfx::Surface* GetDepth() const { return m_Depth.get(); }
    platform::gfx::Viewport GetViewport() const { return {0, 0, m_Edge, m_Edge, 0.0f, 1.0f}; }

private:
    int m_Edge;
    std::unique_ptr<platform::gfx::Texture> m_Texture;
    std::unique_ptr<platform::gfx::Surface> m_Depth;
};

// The scene mirrored in the water plane, drawn into a 1,024-square target
// through the renderer's camera copy with a mirrored view.
class CReflection : public ICullFrustum {
public:
    static constexpr int kEdge = 1024;
    explicit CReflection(tbWaterRenderer& renderer) : m_Renderer(renderer) {}

    const platform::math::Matrix& GetViewMatrix() const override { return m_View; }
    const platform::math::Matrix& GetProjectionMatrix() const override;
    const platform::math::Matrix& GetViewProjectionMatrix() const override { return m_ViewProjection; }

    bool CreateTarget(platform::gfx::Device& device, std::string& error) {
        return m_Target.Create(device, error);
    }
    void ReleaseTarget() { m_Target.Release(); }
    // Mirrors the renderer's view in the water plane, then RenderTarget.
    void RenderPass();
    // Clears the target to opaque black and, when the record asks, draws the
    // scene into it.
    void RenderTarget();
    const tbWaterTarget& GetTarget() const { return m_Target; }

private:
    tbWaterRenderer& m_Renderer;
    platform::math::Matrix m_View;
    platform::math::Matrix m_ViewProjection;
    tbWaterTarget m_Target{kEdge};
};

// The scene below the water plane as the camera sees it, drawn into a
// 512-square target cleared to the record's refraction colour.
class CRefraction : public ICullFrustum {
public:
    static constexpr int kEdge = 512;
    explicit CRefraction(tbWaterRenderer& renderer) : m_Renderer(renderer) {}

    const platform::math::Matrix& GetViewMatrix() const override;
    const platform::math::Matrix& GetProjectionMatrix() const override;
    const platform::math::Matrix& GetViewProjectionMatrix() const override;

    bool CreateTarget(platform::gfx::Device& device, std::string& error) {
        return m_Target.Create(device, error);
    }
    void ReleaseTarget() { m_Target.Release(); }
    void RenderPass();
    const tbWaterTarget& GetTarget() const { return m_Target; }

private:
    tbWaterRenderer& m_Renderer;
    tbWaterTarget m_Target{kEdge};
};

}  // namespace Tamber::Water
