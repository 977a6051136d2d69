/*
 * Creates, finds and deletes the three skeletal kinds: animation clips, bones and bones mesh data.
 * Each kind has its own list in the manager, and the same list is passed to the root for creating,
 * finding and deleting, so an object is looked up and removed where it was entered. A create call
 * packs its arguments into a description, names the kind and lets the root build the process; the
 * results are then cast to the kind's interface.
 */
#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Bones/BonesDesc.h"
#include "engine/mesh/Bones/BonesPlatform.h"
#include "engine/mesh/BonesAnimation/BonesAnimation.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataDesc.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataPlatform.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

void tbMeshManager::RegisterBonesCreators() {
    Tamber* root = Tamber::GetInstance();
    // The names registered here must match, letter for letter, the ones the create methods below
    // pass to CreateProcess.
    root->RegisterCreator(L"tbBonesAnimation", std::make_unique<tbProcessCreator<tbBonesAnimation>>());
    root->RegisterCreator(L"tbBones", std::make_unique<tbProcessCreator<tbBonesPlatform>>());
    root->RegisterCreator(L"tbBonesMeshData", std::make_unique<tbProcessCreator<tbBonesMeshDataPlatform>>());
}

// A negative index returns null before the cast: as an unsigned value, -1 would turn into the
// largest std::size_t.
tbIBonesAnimation* tbMeshManager::GetBonesAnimation(int index) const {
    return index < 0
               ? nullptr
               : dynamic_cast<tbIBonesAnimation*>(m_BonesAnimations.At(static_cast<std::size_t>(index)));
}

// The dynamic_cast gives null both when the root returns null and when the process found is not a
// clip.
tbIBonesAnimation* tbMeshManager::FindBonesAnimation(std::wstring_view name) const {
    return dynamic_cast<tbIBonesAnimation*>(Tamber::GetInstance()->FindProcess(name, &m_BonesAnimations));
}

tbIBonesAnimation* tbMeshManager::CreateBonesAnimation(std::wstring name, std::wstring fileName, int deferred,
                                                       tbIEventManager* eventManager) {
    // The description is a local object, so it is valid only until CreateProcess returns.
    const tbDescBonesAnimation desc(std::move(name), std::move(fileName));
    return dynamic_cast<tbIBonesAnimation*>(Tamber::GetInstance()->CreateProcess(
        L"tbBonesAnimation", desc, deferred, eventManager, &m_BonesAnimations));
}

// Casts to the process interface the root works with. A null clip stays null through the cast and
// is passed on as it is.
int tbMeshManager::DeleteBonesAnimation(tbIBonesAnimation* clip, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(clip), deferred,
                                                &m_BonesAnimations);
}

tbIBones* tbMeshManager::FindBones(std::wstring_view name) const {
    return dynamic_cast<tbIBones*>(Tamber::GetInstance()->FindProcess(name, &m_Bones));
}

tbIBones* tbMeshManager::GetBones(int index) const {
    return dynamic_cast<tbIBones*>(m_Bones.At(static_cast<std::size_t>(index)));
}

tbIBones* tbMeshManager::CreateBonesFromFiles(std::wstring name, const std::vector<std::wstring>& partFiles,
                                              std::wstring material, const tbProjectModel* model,
                                              int deferred, tbIEventManager* eventManager) {
    // Puts all part files into one group with a shared material and model, so two files give one
    // group of two parts and not two groups.
    const tbDescBones desc(std::move(name), {tbMeshGroupDesc(partFiles, std::move(material), model)});
    // `desc` is const, so the name is copied into the call; the groups are passed by reference and
    // stay alive until the call returns.
    return CreateBonesFromGroups(desc.name, desc.groups, deferred, eventManager);
}

// The single place where bones are requested from the root. The group list is copied into the
// description, so the caller's vector is left unchanged.
tbIBones* tbMeshManager::CreateBonesFromGroups(std::wstring name, const std::vector<tbMeshGroupDesc>& groups,
                                               int deferred, tbIEventManager* eventManager) {
    const tbDescBones desc(std::move(name), groups);
    return dynamic_cast<tbIBones*>(
        Tamber::GetInstance()->CreateProcess(L"tbBones", desc, deferred, eventManager, &m_Bones));
}

// The braces build a temporary vector with one group, which lives until the whole call is
// finished; that is long enough, because the callee makes its own copy.
tbIBones* tbMeshManager::CreateBones(std::wstring name, std::wstring partFile, std::wstring material,
                                     const tbProjectModel* model, int deferred,
                                     tbIEventManager* eventManager) {
    return CreateBonesFromGroups(std::move(name),
                                 {tbMeshGroupDesc(std::move(partFile), std::move(material), model)}, deferred,
                                 eventManager);
}

int tbMeshManager::DeleteBones(tbIBones* mesh, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(mesh), deferred, &m_Bones);
}

tbIBonesMeshData* tbMeshManager::FindBonesMeshData(std::wstring_view name) const {
    return dynamic_cast<tbIBonesMeshData*>(Tamber::GetInstance()->FindProcess(name, &m_BonesMeshData));
}

tbIBonesMeshData* tbMeshManager::CreateBonesMeshData(std::wstring name,
                                                     const std::vector<const tbMeshPartDesc*>& parts,
                                                     const tbProjectModel* model, float lodDistance,
                                                     int deferred, tbIEventManager* eventManager) {
    // The parts come in as pointers and go through CopyPartDescs before they enter the
    // description, while `model` is handed on as the same pointer.
    const tbDescBonesMeshData desc(std::move(name), CopyPartDescs(parts), model, lodDistance);
    return dynamic_cast<tbIBonesMeshData*>(Tamber::GetInstance()->CreateProcess(
        L"tbBonesMeshData", desc, deferred, eventManager, &m_BonesMeshData));
}

// `deferred` goes to the root unchanged, unlike in the context deletion, which first reduces it to
// 0 or 1.
int tbMeshManager::DeleteBonesMeshData(tbIBonesMeshData* data, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(data), deferred, &m_BonesMeshData);
}

}  // namespace Tamber::Mesh
