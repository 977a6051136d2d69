#pragma once

#include <cstdint>

#include "engine/mesh/Mesh/IMeshData.h"

namespace Tamber {

namespace Mesh {
class tbBonesMeshDataBasePart;
struct tbBonesAnimationMap;
struct tbSkinnedVertex;
}  // namespace Mesh

// The geometry of one level of detail of a skinned-mesh group: parts read
// from skinned part files (or text ".x" files, which carry no bones), each
// with its bones, its skeleton and the animation map the rigs play from, in
// buffers holding GetBatchCopies() copies of all parts. Part indices follow
// tbIMeshData's rule.
class tbIBonesMeshData : public tbIMeshData {
public:
    // Loads and builds the parts; run once by the construction. 1 when the
    // data is ready to draw; 0, and IsDrawable() 0, when it is not (no parts,
    // a missing "Meshes" resource, or a device that refused the buffers). A
    // bad file is fatal.
    virtual int Load(int argument) = 0;
    virtual const Mesh::tbSkinnedVertex* GetPartVertices(int part) const = 0;
    virtual const std::uint16_t* GetPartIndices(int part) const = 0;
    virtual float GetLODDistance() const = 0;
    // Binds the buffers and sets the camera, light and fog constants every
    // skinned shader reads. Returns 1.
    virtual int Render(std::uintptr_t argument) = 0;
    // Copies `map` into the part's animation map. An invalid part changes
    // nothing and returns 0; else 1.
    virtual int SetAnimationMap(int part, const Mesh::tbBonesAnimationMap& map) = 0;
    // Bone matrices the part uses; 0 for an invalid part.
    virtual int GetPartBoneCount(int part) const = 0;
    // The rig bone that bone-map entry `entry` of the part shows, -1 for none
    // (also for an entry outside the map); 0 for an invalid part.
    virtual int GetPartBone(int part, int entry) const = 0;
    // The part record the rigs pose (first part for an invalid index, null
    // without parts). Owned by the mesh data.
    virtual Mesh::tbBonesMeshDataBasePart* GetPartRecord(int part) = 0;
};

}  // namespace Tamber
