/*
 * Runs one frame of a rig, firing its queued events before posing it from the mesh manager's
 * clips; the result is 1 even if UpdatePose returns 0.
 */
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Bones/BonesRig.h"
#include "engine/mesh/Bones/MeshManagerClipSource.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

int tbBonesRig::Update(tbBonesMeshDataBasePart& part) {
    Fire(Events::kApplyQueuedAndUpdate);
    const tbMeshManagerClipSource source(*tbMeshManager::GetInstance());
    UpdatePose(part, source, Tamber::GetInstance()->GetFrameScale());
    return 1;
}

}  // namespace Tamber::Mesh
