/*
 * Creates and deletes the placed instances of a static mesh. CreateInstance gives m_Instances
 * ownership of the new instance, ties its render and pick events to this mesh, then adds one group
 * per mesh group and fills it with part elements. The box and centre are computed last, once the
 * elements exist.
 */
#include <string>

#include <fmt/xchar.h>

#include "engine/core/Element/Group.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshData/PartElements.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

tbInstance* tbStaticMesh::CreateInstance(std::wstring_view name, const pm::Vec3& position,
                                         const pm::Vec3& scale, const pm::Vec3& rotation, int count) {
    const tbProjectModel* model = m_Groups.empty() ? nullptr : m_Groups.front()->GetModel();
    // Disabled only when the first group's model has startDisabled equal to 1; a mesh without
    // groups or a model starts enabled.
    const int enabled = model != nullptr && model->startDisabled == 1 ? 0 : 1;
    tbInstance* instance =
        m_Instances.Add(std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, enabled));
    SubscribeInstanceEvent(*instance, Events::kRender, MakeDelegate(this, &tbStaticMesh::QueueInstance),
                           this);
    SubscribeInstanceEvent(*instance, Events::kPick, MakeDelegate(this, &tbStaticMesh::Pick), this);
    instance->Fire(Events::kApplyQueued);

    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        // Made even when there is no mesh data, so that instance group g keeps standing for mesh
        // group g.
        tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", name, g));
        if (const tbIMeshData* data = m_Groups[g]->GetMeshData()) {
            AddPartElements(*instance, *group, *data, scale, count, tbPartTurn::kByOffset);
        }
    }
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbStaticMesh::DeleteInstance(tbInstance* instance) {
    m_Instances.Delete(instance);
    return 1;
}

}  // namespace Tamber::Mesh
