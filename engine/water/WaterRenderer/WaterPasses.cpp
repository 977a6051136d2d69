/*
 * Gives the two water passes their targets, matrices and clear colours, and leaves the drawing
 * itself to the renderer's RenderIntoTarget. The reflection works out a mirrored view in each
 * RenderPass, while the refraction hands on the renderer's camera copy unchanged. Both therefore
 * need that copy to be filled before RenderPass runs.
 */
#include "engine/water/WaterRenderer/WaterPasses.h"

#include "engine/water/WaterRecord/WaterRecord.h"
#include "engine/water/WaterRenderer/WaterPassMath.h"
#include "engine/water/WaterRenderer/WaterRenderer.h"
#include "platform/gfx/Device.h"
#include "platform/math/Matrix.h"

namespace Tamber::Water {

namespace gfx = platform::gfx;
namespace pm = platform::math;

bool tbWaterTarget::Create(gfx::Device& device, std::string& error) {
    m_Texture = device.CreateTexture(m_Edge, m_Edge, 1, gfx::Format::A8R8G8B8, gfx::Usage::RenderTarget);
    m_Depth = device.CreateDepthStencil(m_Edge, m_Edge, gfx::Format::D16, 0);
    // Both resources are requested before either is checked, so a failure of one has to drop the
    // other; when both fail, the message names the texture.
    if (m_Texture == nullptr || m_Depth == nullptr) {
        error = (m_Texture == nullptr ? "the render target of " : "the depth surface of ") +
                std::to_string(m_Edge) + " x " + std::to_string(m_Edge) + " cannot be made";
        Release();
        return false;
    }
    return true;
}

void tbWaterTarget::Release() {
    m_Depth.reset();
    m_Texture.reset();
}

gfx::Surface* tbWaterTarget::GetSurface() const {
    return m_Texture != nullptr ? m_Texture->Level(0) : nullptr;
}

const pm::Matrix& CReflection::GetProjectionMatrix() const {
    return m_Renderer.GetProjectionMatrix();
}

void CReflection::RenderPass() {
    // With row vectors the left factor acts first: world points are mirrored, then seen through
    // the camera's view.
    m_View = MirrorInWater(m_Renderer.GetRecord().height) * m_Renderer.GetViewMatrix();
    m_ViewProjection = m_View * m_Renderer.GetProjectionMatrix();
    RenderTarget();
}

void CReflection::RenderTarget() {
    m_Renderer.RenderIntoTarget(m_Target, 0xFF000000u, m_Renderer.GetRecord().reflectionOn == 1,
                                tbWaterPass::Reflection, "waterreflection");
}

const pm::Matrix& CRefraction::GetViewMatrix() const {
    return m_Renderer.GetViewMatrix();
}

const pm::Matrix& CRefraction::GetProjectionMatrix() const {
    return m_Renderer.GetProjectionMatrix();
}

const pm::Matrix& CRefraction::GetViewProjectionMatrix() const {
    return m_Renderer.GetViewProjectionMatrix();
}

void CRefraction::RenderPass() {
    const tbWaterRecord& record = m_Renderer.GetRecord();
    // Each channel times 255, truncated; opaque.
    const gfx::Color32 clear = gfx::ColorFromFloats(record.refractionColour[0], record.refractionColour[1],
                                                    record.refractionColour[2], 1.0f);
    // The clear happens even when refractionOn is not 1, so the surface then samples the plain
    // refraction colour.
    m_Renderer.RenderIntoTarget(m_Target, clear, record.refractionOn == 1, tbWaterPass::Refraction,
                                "waterrefraction");
}

}  // namespace Tamber::Water
