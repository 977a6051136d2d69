#pragma once

#include <string>
#include <vector>

#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/renderstate/RenderStateManager/EnvironmentRecord.h"

namespace Tamber {

// A sound record of a scene project: the sound's name, which is also the
// name of its sound data.
struct tbSoundRecord {
    std::wstring name;
};

// One scene of a scene project, as far as the records reach that the
// particle emitters index: their object, model and sound tables. The scene
// owns its records; its models point back at it, so the tables are filled
// once and never resized afterwards. It leads the render-state manager to
// the scene's environment, which its project owns.
struct tbSceneRecord : RenderState::tbIEnvironmentSource {
    static constexpr int kMaxObjects = 100;
    static constexpr int kMaxModels = 300;
    static constexpr int kMaxSounds = 100;

    const RenderState::tbEnvironmentRecord* GetEnvironment() const override { return environment; }

    std::vector<tbProjectObject> objects;
    std::vector<tbProjectModel> models;
    std::vector<tbSoundRecord> sounds;
    // Not owned; null when the scene has none.
    const RenderState::tbEnvironmentRecord* environment = nullptr;
};

}  // namespace Tamber
