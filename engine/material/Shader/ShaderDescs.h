#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Parameters/IParameters.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"

namespace Tamber::Material {

// What a shader is made from: its name, the file name that says its kind and
// where it loads from, a resource id (-1: from the file) and a resource
// module (0: the program's own resources, the only ones there are).
struct tbDescShader : tbDesc<tbDescShader> {
    tbDescShader() = default;
    tbDescShader(std::wstring shaderName, std::wstring file, int id, std::uintptr_t module)
        : tbDesc(std::move(shaderName)), fileName(std::move(file)), resourceId(id), resourceModule(module) {}

    std::wstring fileName;
    int resourceId = -1;
    std::uintptr_t resourceModule = 0;
};

// What a shader fragment is made from: its name and the description of the
// material that named no shader.
struct tbDescShaderFragment : tbDesc<tbDescShaderFragment> {
    tbDescShaderFragment() = default;
    tbDescShaderFragment(std::wstring fragmentName, const tbMaterialDescription& materialDescription)
        : tbDesc(std::move(fragmentName)), description(materialDescription) {}

    tbMaterialDescription description;
};

}  // namespace Tamber::Material
