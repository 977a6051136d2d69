/*
 * Registers the creators for primitives and primitive mesh data with the root and offers find,
 * create and delete calls for both. Creation packs the arguments into a description and names the
 * kind by string; the root makes the object and gets the registry for that kind, m_Primitives or
 * m_PrimitiveMeshData. RegisterPrimitiveCreators has to run before the first create call, since
 * the create calls refer to the names it registers.
 */
#include <memory>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/Primitive/IPrimitive.h"
#include "engine/mesh/Primitive/PrimitiveDesc.h"
#include "engine/mesh/Primitive/PrimitivePlatform.h"
#include "engine/mesh/PrimitiveMeshData/IPrimitiveMeshData.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveDescs.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshDataPlatform.h"

namespace Tamber::Mesh {

// The two strings must stay the same as those in CreatePrimitive, CreatePrimitiveFromDescs and
// CreatePrimitiveMeshData. The platform classes are named here alone; the other methods work
// through the interfaces.
void tbMeshManager::RegisterPrimitiveCreators() {
    Tamber* root = Tamber::GetInstance();
    root->RegisterCreator(L"tbPrimitive", std::make_unique<tbProcessCreator<tbPrimitivePlatform>>());
    root->RegisterCreator(L"tbPrimitiveMeshData",
                          std::make_unique<tbProcessCreator<tbPrimitiveMeshDataPlatform>>());
}

tbIPrimitive* tbMeshManager::FindPrimitive(std::wstring_view name) const {
    // Null comes back when nothing is found and also when the object found is not a tbIPrimitive.
    return dynamic_cast<tbIPrimitive*>(Tamber::GetInstance()->FindProcess(name, &m_Primitives));
}

tbIPrimitive* tbMeshManager::CreatePrimitive(std::wstring name, const platform::math::Vec3& position,
                                             const platform::math::Vec3& rotation,
                                             const tbPrimitiveDesc& desc, tbIEventManager* groundEvents,
                                             int deferred, tbIEventManager* eventManager) {
    // Takes a single shape description; CreatePrimitiveFromDescs does the same with a list of
    // them, and both end in the same kind and registry.
    const tbDescPrimitive primitiveDesc(std::move(name), position, rotation, desc, groundEvents);
    return dynamic_cast<tbIPrimitive*>(Tamber::GetInstance()->CreateProcess(
        L"tbPrimitive", primitiveDesc, deferred, eventManager, &m_Primitives));
}

tbIPrimitive* tbMeshManager::CreatePrimitiveFromDescs(std::wstring name, const platform::math::Vec3& position,
                                                      const platform::math::Vec3& rotation,
                                                      const std::vector<const tbPrimitiveDesc*>& descs,
                                                      tbIEventManager* groundEvents, int deferred,
                                                      tbIEventManager* eventManager) {
    const tbDescPrimitive primitiveDesc(std::move(name), position, rotation, descs, groundEvents);
    return dynamic_cast<tbIPrimitive*>(Tamber::GetInstance()->CreateProcess(
        L"tbPrimitive", primitiveDesc, deferred, eventManager, &m_Primitives));
}

int tbMeshManager::DeletePrimitive(tbIPrimitive* primitive, int deferred) {
    // The registry has to be the one used at creation, and the cast passes a null primitive on as
    // null.
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(primitive), deferred,
                                                &m_Primitives);
}

tbIPrimitiveMeshData* tbMeshManager::FindPrimitiveMeshData(std::wstring_view name) const {
    return dynamic_cast<tbIPrimitiveMeshData*>(
        Tamber::GetInstance()->FindProcess(name, &m_PrimitiveMeshData));
}

tbIPrimitiveMeshData* tbMeshManager::CreatePrimitiveMeshData(
    std::wstring name, const platform::math::Vec3& position, const platform::math::Vec3& rotation,
    const std::vector<const tbPrimitiveDesc*>& descs, tbIEventManager* groundEvents,
    const tbProjectModel* model, int deferred, tbIEventManager* eventManager) {
    // Unlike the description of a primitive, this one also carries a project model.
    const tbDescPrimitiveMeshData desc(std::move(name), position, rotation, descs, groundEvents, model);
    return dynamic_cast<tbIPrimitiveMeshData*>(Tamber::GetInstance()->CreateProcess(
        L"tbPrimitiveMeshData", desc, deferred, eventManager, &m_PrimitiveMeshData));
}

// tbPrimitive passes this method by pointer to ReleaseGroups when it lets go of its groups, so a
// change to its parameters reaches that call too.
int tbMeshManager::DeletePrimitiveMeshData(tbIPrimitiveMeshData* data, int deferred) {
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(data), deferred,
                                                &m_PrimitiveMeshData);
}

}  // namespace Tamber::Mesh
