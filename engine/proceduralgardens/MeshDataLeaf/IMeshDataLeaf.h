#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMeshData.h"

namespace Tamber::ProceduralGardens {

// The foliage of one or more trees at one level of detail: one
// camera-facing quad per leaf cluster of the matching wood. Its parts'
// per-part value A is each part's animated flag, B and C two factors kept
// for callers.
class tbIMeshDataLeaf : public tbIMeshData {
public:
    // Makes the buffers and writes the clusters' positions. Returns 1.
    virtual int Build(int value) = 0;
    virtual float GetLodDistance() const = 0;
    // Binds the buffers and sets the constants the leaf shaders read.
    // Returns 1.
    virtual int Render(std::uintptr_t argument) = 0;
    // While the manager's build switch is on and every part is animated,
    // rewrites the clusters' current positions. Returns 1.
    virtual int RebuildIfReady() = 0;
};

}  // namespace Tamber::ProceduralGardens
