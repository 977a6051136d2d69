#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/project/Project/Project.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace project_test {

// A root on a recording device with every manager a world build reaches
// (materials, meshes, the quad trees, lights, vegetation, terrain, water,
// the GUI, physics, particles, input, audio on the null device and the
// projects), initialised as the program has them. A sound whose wave file
// the data root does not hold is not made, where the program's manager
// would stop with a fatal error. Shut down afterwards, the last made first.
class WorldManagers {
public:
    WorldManagers();
    ~WorldManagers();
    WorldManagers(const WorldManagers&) = delete;
    WorldManagers& operator=(const WorldManagers&) = delete;

private:
    platform::gfx::testing::RecordingDevice m_Device;
    Tamber::Testing::tbTestManagers m_Managers;
};

// The world managers over a data root holding a copy of the data set's
// shaders, textures, models and Level1's terrain maps.
class WorldSession {
public:
    WorldSession();
    WorldSession(const WorldSession&) = delete;
    WorldSession& operator=(const WorldSession&) = delete;

    // Writes `file` under the data root as `name`.
    void Write(const std::string& name, const Tamber::Project::tbSceneFile& file) const;
    // The project `name` reading `file` (empty: none).
    Tamber::Project::tbProject* Create(const std::wstring& name, const std::wstring& file) const;

private:
    Tamber::Testing::tbScratchDataRoot m_Data;
    WorldManagers m_Managers;
};

// A model of a test scene: its first layer's shader type, texture indices
// and blending, its meshes' part files and body kinds, its child models and
// (kind 4) its tree record.
struct ModelSpec {
    std::wstring name;
    std::int32_t kind = 2;
    std::int32_t shaderType = 0;
    std::vector<std::int32_t> textures = {};
    std::int32_t scatter = 0;
    std::int32_t destBlend = 0;
    std::vector<std::wstring> meshes = {};
    std::vector<float> bodies = {};
    std::vector<std::int32_t> children = {};
    std::int32_t tree = 0;
};
void AddModel(Tamber::Project::tbScene& scene, const ModelSpec& spec);
void AddTexture(Tamber::Project::tbScene& scene, const std::wstring& file, std::int32_t animated = 0);
// The file read back as the project reads it.
std::unique_ptr<Tamber::Project::tbSceneFile> ReadBack(const Tamber::Project::tbSceneFile& file);

// A one-scene file whose scene has Level1's terrain, light of colour
// (r, 0.5, 0.5) and a water of height 30 when `water` is 1.
std::unique_ptr<Tamber::Project::tbSceneFile> MakeParkFile(float lightRed, std::int32_t water);

}  // namespace project_test
