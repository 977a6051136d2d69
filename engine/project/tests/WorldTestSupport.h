#pragma once

#include <memory>
#include <string>

#include "engine/project/Project/Project.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace project_test {

// A root on a recording device with the managers a world build reaches
// (materials, meshes, the quad trees, lights, vegetation, terrain, water,
// the GUI and the projects), all initialised, over a data root holding a
// copy of the data set's shaders, textures, models and Level1's terrain
// maps. Shut down afterwards, the last made first.
class WorldSession {
public:
    WorldSession();
    ~WorldSession();
    WorldSession(const WorldSession&) = delete;
    WorldSession& operator=(const WorldSession&) = delete;

    // Writes `file` under the data root as `name`.
    void Write(const std::string& name, const Tamber::Project::tbSceneFile& file) const;
    // The project `name` reading `file` (empty: none).
    Tamber::Project::tbProject* Create(const std::wstring& name, const std::wstring& file) const;

private:
    Tamber::Testing::tbScratchDataRoot m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    Tamber::Testing::tbTestManagers m_Managers;
};

// A one-scene file whose scene has Level1's terrain, light of colour
// (r, 0.5, 0.5) and a water of height 30 when `water` is 1.
std::unique_ptr<Tamber::Project::tbSceneFile> MakeParkFile(float lightRed, std::int32_t water);

}  // namespace project_test
