#pragma once

#include <memory>
#include <string_view>

#include "engine/water/WaterRenderer/WaterPassMath.h"
#include "engine/water/WaterRenderer/WaterPasses.h"
#include "platform/math/Types.h"

namespace platform::gfx {
class Device;
}

namespace Tamber {
class tbEventManager;
}

namespace Tamber::Water {

class CWater;
class tbWaterTarget;
struct tbWaterRecord;

// One water's drawing: every frame it copies the active camera, draws the
// refraction and then the reflection pass into their targets and then the
// surface that mixes them. A pass does not draw the scene itself: with the
// camera and clip plane 0 of the pass set and the root's water-pass flag
// raised, it fires the pass on the water manager's pass events, where the
// terrain and the meshes answer with what they drew this frame.
class tbWaterRenderer : public ICullFrustum {
public:
    // The camera copy's fixed vertical field of view, π/3.
    static constexpr float kFieldOfView = 1.0471976f;

    // Nothing is made until CreatePasses. `device`, `record` and
    // `passEvents` outlive the renderer.
    tbWaterRenderer(platform::gfx::Device& device, tbWaterRecord& record, tbEventManager& passEvents);
    ~tbWaterRenderer() override;
    tbWaterRenderer(const tbWaterRenderer&) = delete;
    tbWaterRenderer& operator=(const tbWaterRenderer&) = delete;

    // Takes the aspect from the back buffer and makes the two passes'
    // targets and the surface. 0 when all were made; otherwise a negative
    // result, with one warning logged naming what failed, and nothing kept.
    int CreatePasses();
    // The frame's passes (nothing while the record's first int is not 1 or
    // there is no active camera), then the surface's update. Returns 0.
    int UpdatePasses();
    // The surface (nothing while the record's first int is not 1). Returns 1.
    int DrawWater();
    void ReleasePasses();

    // Draws the scene into the current target for one pass: the pass's
    // camera (the current pass's, or the renderer's own outside one) and
    // clip plane set, the root's flag of that pass raised, and everything
    // restored afterwards. Returns 1.
    int RenderSceneForPass(tbWaterPass pass);
    // Sets `target` and its depth and viewport, clears them to `clear`, draws
    // the scene for `pass` when `drawScene`, restores the targets and the
    // viewport, and with the debug dumps on and F4 held saves the target as
    // "<dumpName>.dds" and ".png" in the save folder's debug/.
    void RenderIntoTarget(const tbWaterTarget& target, platform::gfx::Color32 clear, bool drawScene,
                          tbWaterPass pass, std::string_view dumpName);

    // The camera copy of this frame.
    const platform::math::Matrix& GetViewMatrix() const override { return m_View; }
    const platform::math::Matrix& GetProjectionMatrix() const override { return m_Projection; }
    const platform::math::Matrix& GetViewProjectionMatrix() const override { return m_ViewProjection; }
    const platform::math::Vec3& GetCameraPosition() const { return m_Position; }
    const platform::math::Vec3& GetCameraDirection() const { return m_Direction; }
    float GetAspect() const { return m_Aspect; }

    platform::gfx::Device& GetDevice() const { return m_Device; }
    tbWaterRecord& GetRecord() const { return m_Record; }
    // Null until CreatePasses succeeds.
    CReflection* GetReflection() const { return m_Reflection.get(); }
    CRefraction* GetRefraction() const { return m_Refraction.get(); }
    CWater* GetSurface() const { return m_Surface.get(); }
    // The sun the surface's highlight uses this frame.
    const platform::math::Vec4& GetSunDirection() const { return m_SunDirection; }

private:
    // Where drawing goes back to after a pass: the whole back buffer, or
    // the eye's viewport in stereo.
    platform::gfx::Viewport RestoringViewport() const;
    bool CopyActiveCamera();

    platform::gfx::Device& m_Device;
    tbWaterRecord& m_Record;
    tbEventManager& m_PassEvents;
    float m_Aspect = 4.0f / 3.0f;
    platform::math::Vec3 m_Position;
    platform::math::Vec3 m_Direction;
    platform::math::Matrix m_View;
    platform::math::Matrix m_Projection;
    platform::math::Matrix m_ViewProjection;
    platform::math::Vec4 m_SunDirection{0.0f, 1.0f, 0.0f, 0.0f};
    const ICullFrustum* m_CurrentPass = nullptr;
    bool m_DebugDumps = false;
    std::unique_ptr<CReflection> m_Reflection;
    std::unique_ptr<CRefraction> m_Refraction;
    std::unique_ptr<CWater> m_Surface;
};

}  // namespace Tamber::Water
