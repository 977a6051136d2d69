#pragma once

#include <cstdint>
#include <string_view>

#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber {

// A mesh loaded from part files and drawn with instanced constants: groups of
// one material each, one mesh data per level of detail, and instances.
class tbIStaticMesh : public tbIMesh {
public:
    // The pick test of one instance (the argument is the tbInstance*, as the
    // instance's Events::kPick passes it): tests the root's pick segment
    // against the triangles its parts keep and makes the root's result this
    // hit when it is nearer. Returns 1.
    virtual int Pick(std::uintptr_t instance) = 0;
    // Makes the material of that name the first group's: its render and
    // shadow steps replace the old material's in the mesh's draw chain.
    // Returns 1; a name the material manager does not know changes nothing
    // and returns 0.
    virtual int SetMaterial(std::wstring_view name) = 0;
};

}  // namespace Tamber
