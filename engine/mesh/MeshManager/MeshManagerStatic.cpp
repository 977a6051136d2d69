/*
 * Looks up, creates and deletes static meshes and static mesh data, mostly by handing the request
 * to the root object; only the lookup by index reads its registry directly. Two registries keep
 * the kinds apart: mesh calls pass m_StaticMeshes and mesh data calls pass m_StaticMeshData, so an
 * object has to be found and deleted through the registry it was created in. The three mesh
 * creators that take loose arguments differ in how they build the description and then go through
 * CreateStaticMeshFromDesc.
 */
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/StaticMesh/StaticMeshDesc.h"
#include "engine/mesh/StaticMeshData/StaticMeshData.h"
#include "engine/mesh/StaticMeshData/StaticMeshDataDesc.h"

namespace Tamber::Mesh {

tbIStaticMesh* tbMeshManager::FindStaticMesh(std::wstring_view name) const {
    // The cast gives null both when the lookup returns null and when the object found is not a
    // tbIStaticMesh.
    return dynamic_cast<tbIStaticMesh*>(Tamber::GetInstance()->FindProcess(name, &m_StaticMeshes));
}

tbIStaticMesh* tbMeshManager::GetStaticMesh(int index) const {
    // index has to be zero or more, since the cast to std::size_t turns -1 into the largest value
    // of that type.
    return dynamic_cast<tbIStaticMesh*>(m_StaticMeshes.At(static_cast<std::size_t>(index)));
}

tbIStaticMesh* tbMeshManager::CreateStaticMeshFromDesc(const tbIParameters& desc, int deferred,
                                                       tbIEventManager* eventManager) {
    return dynamic_cast<tbIStaticMesh*>(
        Tamber::GetInstance()->CreateProcess(L"tbStaticMesh", desc, deferred, eventManager, &m_StaticMeshes));
}

tbIStaticMesh* tbMeshManager::CreateStaticMeshFromFiles(std::wstring name,
                                                        const std::vector<std::wstring>& partFiles,
                                                        std::wstring material, const tbProjectModel* model,
                                                        int deferred, tbIEventManager* eventManager) {
    // The inner braces make a list of one group, so all files in partFiles share this material and
    // model.
    const tbDescStaticMesh desc(std::move(name), {tbMeshGroupDesc(partFiles, std::move(material), model)});
    return CreateStaticMeshFromDesc(desc, deferred, eventManager);
}

tbIStaticMesh* tbMeshManager::CreateStaticMeshFromGroups(std::wstring name,
                                                         const std::vector<tbMeshGroupDesc>& groups,
                                                         int deferred, tbIEventManager* eventManager) {
    // The groups go in as they are, so each one brings its own material, unlike the creators that
    // build a single group.
    const tbDescStaticMesh desc(std::move(name), groups);
    return CreateStaticMeshFromDesc(desc, deferred, eventManager);
}

tbIStaticMesh* tbMeshManager::CreateStaticMesh(std::wstring name, std::wstring partFile,
                                               std::wstring material, const tbProjectModel* model,
                                               int deferred, tbIEventManager* eventManager) {
    const tbDescStaticMesh desc(std::move(name),
                                {tbMeshGroupDesc(std::move(partFile), std::move(material), model)});
    return CreateStaticMeshFromDesc(desc, deferred, eventManager);
}

int tbMeshManager::DeleteStaticMesh(tbIStaticMesh* mesh, int deferred) {
    // The root deletes through tbIProcess, hence the cast; a null mesh stays null through it.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(mesh), deferred, &m_StaticMeshes);
}

tbIStaticMeshData* tbMeshManager::FindStaticMeshData(std::wstring_view name) const {
    return dynamic_cast<tbIStaticMeshData*>(Tamber::GetInstance()->FindProcess(name, &m_StaticMeshData));
}

tbIStaticMeshData* tbMeshManager::CreateStaticMeshData(std::wstring name,
                                                       const std::vector<const tbMeshPartDesc*>& parts,
                                                       const tbProjectModel* model, float lodDistance,
                                                       int deferred, tbIEventManager* eventManager) {
    const tbDescStaticMeshData desc(std::move(name), CopyPartDescs(parts), model, lodDistance);
    // The kind name and the registry belong together: this pair must match the registry used by
    // the find and delete calls for mesh data.
    return dynamic_cast<tbIStaticMeshData*>(Tamber::GetInstance()->CreateProcess(
        L"tbStaticMeshData", desc, deferred, eventManager, &m_StaticMeshData));
}

int tbMeshManager::DeleteStaticMeshData(tbIStaticMeshData* data, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(data), deferred, &m_StaticMeshData);
}

}  // namespace Tamber::Mesh
