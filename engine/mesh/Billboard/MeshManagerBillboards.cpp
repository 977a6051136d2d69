/*
 * Lets the mesh manager register, find, create and delete billboards and billboard mesh data
 * through the root object. Registration ties a type name to a creator of the platform class, and
 * the create functions ask the root for the same name, so the two spellings must agree. Billboards
 * and billboard mesh data are kept apart: m_Billboards goes with the calls for the first,
 * m_BillboardMeshData with those for the second.
 */
#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Billboard/BillboardDesc.h"
#include "engine/mesh/Billboard/BillboardPlatform.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshDataDesc.h"
#include "engine/mesh/BillboardMeshData/BillboardMeshDataPlatform.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

void tbMeshManager::RegisterBillboardCreators() {
    Tamber* root = Tamber::GetInstance();
    root->RegisterCreator(L"tbBillboard", std::make_unique<tbProcessCreator<tbBillboardPlatform>>());
    root->RegisterCreator(L"tbBillboardMeshData",
                          std::make_unique<tbProcessCreator<tbBillboardMeshDataPlatform>>());
}

tbIBillboard* tbMeshManager::FindBillboard(std::wstring_view name) const {
    // The cast gives null both for a null result and for a process that is not a tbIBillboard.
    return dynamic_cast<tbIBillboard*>(Tamber::GetInstance()->FindProcess(name, &m_Billboards));
}

tbIBillboard* tbMeshManager::CreateBillboard(std::wstring name, std::wstring material,
                                             const tbProjectModel* model, int deferred,
                                             tbIEventManager* eventManager) {
    // The strings are moved into the Desc, but the model is passed on as a bare pointer. The Desc
    // itself is gone when this function returns.
    const tbDescBillboard desc(std::move(name), std::move(material), model);
    return dynamic_cast<tbIBillboard*>(
        Tamber::GetInstance()->CreateProcess(L"tbBillboard", desc, deferred, eventManager, &m_Billboards));
}

int tbMeshManager::DeleteBillboard(tbIBillboard* billboard, int deferred) {
    // The interface pointer is cast across to tbIProcess; a null billboard stays null and is still
    // handed to DeleteProcess.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(billboard), deferred,
                                                &m_Billboards);
}

tbIBillboardMeshData* tbMeshManager::FindBillboardMeshData(std::wstring_view name) const {
    return dynamic_cast<tbIBillboardMeshData*>(
        Tamber::GetInstance()->FindProcess(name, &m_BillboardMeshData));
}

tbIBillboardMeshData* tbMeshManager::CreateBillboardMeshData(std::wstring name, int screenSpace,
                                                             const tbProjectModel* model, int deferred,
                                                             tbIEventManager* eventManager) {
    const tbDescBillboardMeshData desc(std::move(name), screenSpace, model);
    // A process of another type comes back as null, since the result passes through a
    // dynamic_cast.
    return dynamic_cast<tbIBillboardMeshData*>(Tamber::GetInstance()->CreateProcess(
        L"tbBillboardMeshData", desc, deferred, eventManager, &m_BillboardMeshData));
}

int tbMeshManager::DeleteBillboardMeshData(tbIBillboardMeshData* data, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(data), deferred,
                                                &m_BillboardMeshData);
}

}  // namespace Tamber::Mesh
