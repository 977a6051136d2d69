/*
 * Gives the mesh manager its find, create and delete calls for lofts and loft mesh data, all
 * delegated to the Tamber singleton. Lofts are kept in m_Lofts and mesh data in m_LoftMeshData,
 * and a call must pass the list its object was created in. Each create call packs its arguments
 * into a Desc, names the creator by string and casts the result back to the interface.
 */
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/LoftMeshData/ILoftMeshData.h"
#include "engine/mesh/MeshManager/MeshManager.h"

namespace Tamber::Mesh {

// The dynamic_cast answers null both when no process was found and when the one found is not a
// loft.
tbILoft* tbMeshManager::FindLoft(std::wstring_view name) const {
    return dynamic_cast<tbILoft*>(Tamber::GetInstance()->FindProcess(name, &m_Lofts));
}

tbILoft* tbMeshManager::CreateLoft(std::wstring name, std::wstring pathSpline, const tbLoftDesc& desc,
                                   int deferred, tbIEventManager* eventManager) {
    // The Desc is a local, so it lives only until this call returns, even with a deferred
    // creation.
    const tbDescLoft loftDesc(std::move(name), std::move(pathSpline), desc);
    return dynamic_cast<tbILoft*>(
        Tamber::GetInstance()->CreateProcess(L"tbLoft", loftDesc, deferred, eventManager, &m_Lofts));
}

// Uses the same creator and list as CreateLoft, but hands over a whole list of descriptions
// instead of one.
tbILoft* tbMeshManager::CreateLoftFromDescs(std::wstring name, std::wstring pathSpline,
                                            const std::vector<const tbLoftDesc*>& descs, int deferred,
                                            tbIEventManager* eventManager) {
    const tbDescLoft loftDesc(std::move(name), std::move(pathSpline), descs);
    return dynamic_cast<tbILoft*>(
        Tamber::GetInstance()->CreateProcess(L"tbLoft", loftDesc, deferred, eventManager, &m_Lofts));
}

int tbMeshManager::DeleteLoft(tbILoft* loft, int deferred) {
    // DeleteProcess takes a tbIProcess, hence the cast across interfaces; a null loft reaches it
    // as null.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(loft), deferred, &m_Lofts);
}

tbILoftMeshData* tbMeshManager::FindLoftMeshData(std::wstring_view name) const {
    return dynamic_cast<tbILoftMeshData*>(Tamber::GetInstance()->FindProcess(name, &m_LoftMeshData));
}

tbILoftMeshData* tbMeshManager::CreateLoftMeshData(std::wstring name, tbISpline* pathSpline,
                                                   const std::vector<const tbLoftDesc*>& descs,
                                                   const tbProjectModel* model, int deferred,
                                                   tbIEventManager* eventManager) {
    // Unlike a loft's Desc, this one carries the path spline itself rather than its name.
    const tbDescLoftMeshData desc(std::move(name), pathSpline, descs, model);
    return dynamic_cast<tbILoftMeshData*>(Tamber::GetInstance()->CreateProcess(
        L"tbLoftMeshData", desc, deferred, eventManager, &m_LoftMeshData));
}

int tbMeshManager::DeleteLoftMeshData(tbILoftMeshData* data, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(data), deferred, &m_LoftMeshData);
}

}  // namespace Tamber::Mesh
