#pragma once

#include <cstdint>
#include <vector>

#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/proceduralgardens/MeshDataBranch/BranchNode.h"

namespace Tamber::ProceduralGardens {

// The wood of one or more trees at one level of detail, grown from their
// records when it is made. Its parts' per-part values A, B and C are each
// part's animated flag, sway weight and bend weight.
class tbIMeshDataBranch : public tbIMeshData {
public:
    // The part's leaf clusters (the first part's when `part` is out of range;
    // a mesh data without parts has none to give).
    virtual const std::vector<tbLeafCluster>& GetPartLeafClusters(int part) const = 0;
    virtual float GetLodDistance() const = 0;
    // Fills the parts' vertex and index arrays from their grown members
    // (nothing with bit 2 of `flags`); the device form then fills its
    // buffers. Returns 1, or 0 when a member's counts do not match.
    virtual int Build(int flags) = 0;
    // Binds the buffers and sets the constants the wood shaders read.
    // Returns 1.
    virtual int Render(std::uintptr_t argument) = 0;
    // Bends and sways the animated parts in the default winds while the
    // manager's build switch is on. Returns 1.
    virtual int Animate() = 0;
};

}  // namespace Tamber::ProceduralGardens
