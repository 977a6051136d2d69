/*
 * Holds the construction, shutdown and placement of primitive mesh data. Construction copies each
 * description into a part of its own and leaves the geometry to a later BuildCylinders call.
 */
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshData.h"

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Node/RequireDesc.h"

namespace Tamber::Mesh {

tbPrimitiveMeshData::tbPrimitiveMeshData(const tbIParameters* desc)
    : tbPrimitiveMeshData(
          RequireDesc<tbDescPrimitiveMeshData>(desc, L"PrimitiveMeshData constructor error")) {}

tbPrimitiveMeshData::tbPrimitiveMeshData(const tbDescPrimitiveMeshData& desc)
    : tbBuiltMeshData(desc, desc.model),
      m_Position(desc.position),
      m_Rotation(desc.rotation),
      m_GroundEvents(desc.groundEvents) {
    const int partValue = desc.model != nullptr ? desc.model->partValue : 0;
    // Null descriptions are skipped, so part indices can differ from description indices: {A,
    // null, B} gives parts 0 and 1.
    for (const tbPrimitiveDesc* partDesc : desc.descs) {
        if (partDesc != nullptr) {
            m_Parts.push_back(std::make_unique<tbPrimitiveMeshDataBasePart>(*partDesc, partValue));
        }
    }
}

tbPrimitiveMeshData::~tbPrimitiveMeshData() {
    // Fired in the destructor body, while the parts and the event manager still exist.
    Fire(Events::kShutdown);
}

const tbPrimitivePart& tbPrimitivePart::Empty() {
    static const tbPrimitivePart kNoPart(tbPrimitiveDesc(L"", {}, {}, L"", 0), 0);
    return kNoPart;
}

// Only stores the value; vertices already built are left as they are.
int tbPrimitiveMeshData::SetPosition(const platform::math::Vec3& position) {
    m_Position = position;
    return 1;
}

int tbPrimitiveMeshData::SetRotation(const platform::math::Vec3& yawPitchRoll) {
    m_Rotation = yawPitchRoll;
    return 1;
}

}  // namespace Tamber::Mesh
