#pragma once

#include <string>
#include <vector>

#include "engine/project/SceneFile/SceneRecords.h"

namespace Tamber::Project {

// The shaders and textures a scene model's material is made with.
struct tbShaderChoice {
    std::wstring vertexShader;
    std::wstring pixelShader;
    std::vector<std::wstring> textures;
};

// The pair the first material layer's shader type names (types without one
// of their own fall back on the model's kind), and the layer's textures in
// order up to the first -1: at most two for trees and leaves (kinds 4 and
// 7), each twice under the shaders of an animated first texture. False (and
// `choice` untouched) when neither type nor kind names a pair.
bool ChooseShaders(const tbScene& scene, int modelIndex, tbShaderChoice& choice);

}  // namespace Tamber::Project
