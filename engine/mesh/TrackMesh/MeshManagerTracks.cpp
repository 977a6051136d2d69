/*
 * Finds, creates and deletes tracks by passing the work to the engine's process functions together
 * with the manager's own track list. Tracks come back as processes and are cast to the track
 * interface.
 */
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/TrackMesh/Track.h"

namespace Tamber::Mesh {

// Null when no process of that name is found or when it is not a track; a dynamic_cast of null is
// null.
tbITrack* tbMeshManager::FindTrack(std::wstring_view name) const {
    return dynamic_cast<tbITrack*>(Tamber::GetInstance()->FindProcess(name, &m_Tracks));
}

tbITrack* tbMeshManager::CreateTrack(std::wstring name, std::wstring mainMaterial, std::wstring fenceMaterial,
                                     std::wstring roadMaterial, std::wstring optionsFile,
                                     std::wstring sideFile, std::wstring middleFile, std::wstring fullFile,
                                     std::wstring offsetFile, std::wstring fenceFile, int deferred,
                                     tbIEventManager* eventManager) {
    // Five of these strings are file paths in a fixed order: side, middle, full, offset, fence.
    // All are plain strings, so a swapped pair would still compile.
    const tbDescTrack desc(std::move(name), std::move(mainMaterial), std::move(fenceMaterial),
                           std::move(roadMaterial), std::move(optionsFile), std::move(sideFile),
                           std::move(middleFile), std::move(fullFile), std::move(offsetFile),
                           std::move(fenceFile));
    return dynamic_cast<tbITrack*>(
        Tamber::GetInstance()->CreateProcess(L"tbTrack", desc, deferred, eventManager, &m_Tracks));
}

// The track and process interfaces are separate bases of a track, so going from one to the other
// takes a dynamic_cast.
int tbMeshManager::DeleteTrack(tbITrack* track, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(track), deferred, &m_Tracks);
}

}  // namespace Tamber::Mesh
