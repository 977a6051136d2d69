#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "engine/water/Water/WaterPlatform.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "engine/water/WaterRecord/WaterRecord.h"
#include "platform/math/Types.h"

namespace platform::gfx {
class Device;
}

namespace water_test {

// The park's water as its scene project will hold it: height 30, bump
// period 2 and speed 1, both passes on, a blue-green refraction colour and
// grey fog.
Tamber::Water::tbWaterRecord ParkWaterRecord();

// A texel function for the Fresnel texture, 0xAARRGGBB of (column, row).
using FresnelTexel = std::function<std::uint32_t(int column, int row)>;

// A root on `device` with the rendering core and initialised material and
// water managers, over a data root of the test's own holding the data set's
// shaders, a 4 x 4 Fresnel texture of `fresnel` (grey 128 with alpha 128 by
// default) as resource 184 and the bump frames the test writes. Shut down
// afterwards, the water manager first.
class WaterSession {
public:
    explicit WaterSession(platform::gfx::Device* device, const FresnelTexel& fresnel = {},
                          int writtenBumpFrames = 17);
    ~WaterSession();
    WaterSession(const WaterSession&) = delete;
    WaterSession& operator=(const WaterSession&) = delete;

    Tamber::Water::tbWaterManager* Manager() const { return Tamber::Water::tbWaterManager::GetInstance(); }
    const std::filesystem::path& Data() const { return m_Data.Root(); }

    // Writes bump frame `frame` of `bytes` bytes, each texel (u, v).
    void WriteBumpFrame(int frame, std::size_t bytes, std::int8_t u = 0, std::int8_t v = 0) const;
    // "Water Level 1" over `record`, armed by the events of `scene`.
    Tamber::Water::tbWaterPlatform* CreateWater(Tamber::Water::tbWaterRecord& record);
    // The active camera "Eye" at `position` turned by (yaw, pitch, roll),
    // field of view π/3, aspect 4:3, near 1, far 2000.
    void CreateEye(const platform::math::Vec3& position, const platform::math::Vec3& rotation) const;
    // One frame as the program runs it for the water: the scene's update and
    // render events reach the water, the manager updates and renders.
    void RunFrame();
    Tamber::tbEventManager& Scene() { return m_Scene; }

private:
    Tamber::Testing::tbScratchDataRoot m_Data;
    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::tbEventManager m_Scene;
};

}  // namespace water_test
