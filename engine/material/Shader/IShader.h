#pragma once

#include <cstdint>
#include <string>

namespace Tamber::Material {

// A shader (or shader fragment) of the material manager, shared by name.
class tbIShader {
public:
    virtual ~tbIShader() = default;
    virtual const std::wstring& GetName() const = 0;
    // Sets the shader on the device (a delegate of its materials' event
    // Events::kRender; the argument is ignored). Returns 1.
    virtual int Apply(std::uintptr_t argument) = 0;
};

}  // namespace Tamber::Material
