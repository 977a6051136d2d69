#include <algorithm>
#include <string>

#include <fmt/xchar.h>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/StaticMesh/StaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

tbInstance* tbStaticMesh::CreateInstance(std::wstring_view name, const pm::Vec3& position,
                                         const pm::Vec3& scale, const pm::Vec3& rotation, int count) {
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        ++statistics->Block(tbMeshStatistics::kStatic).instancesTotal;
    }
    const tbProjectModel* model = m_Groups.empty() ? nullptr : m_Groups.front()->GetModel();
    const int enabled = model != nullptr && model->startDisabled == 1 ? 0 : 1;
    m_Instances.push_back(
        std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, enabled));
    tbInstance* instance = m_Instances.back().get();
    const auto argument = reinterpret_cast<std::uintptr_t>(instance);
    instance->AddEvent(Events::kRender, MakeDelegate(this, &tbStaticMesh::QueueInstance), this, argument,
                       kForever, 0.0f, kAppend, 1);
    instance->AddEvent(Events::kPick, MakeDelegate(this, &tbStaticMesh::Pick), this, argument, kForever, 0.0f,
                       kAppend, 1);
    instance->Fire(Events::kApplyQueued);

    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        tbGroup* group = instance->CreateGroup(fmt::format(L"{} Group {}", name, g));
        const tbIMeshData* data = m_Groups[g]->GetMeshData();
        const int parts = data != nullptr ? data->GetPartCount() : 0;
        if (parts == 0) {
            continue;
        }
        const int elements = std::max(parts, count);
        for (int i = 0; i < elements; ++i) {
            const int part = i % parts;
            const pm::Vec3& centre = *data->GetPartCentre(part);
            pm::Vec3 degrees;
            data->GetPartOffset(degrees, part);
            tbElement* element =
                group->CreateElement(fmt::format(L"{} Element {}", group->GetName(), i),
                                     {centre.x * scale.x, centre.y * scale.y, centre.z * scale.z}, {},
                                     *data->GetPartBoundingBox(part), degrees);
            element->ComposeTransform(instance->GetPosition(), instance->GetDirection(), instance->GetUp(),
                                      instance->GetScale(), 1);
        }
    }
    instance->ComputeBoundingBox();
    instance->ComputeCenter();
    return instance;
}

int tbStaticMesh::DeleteInstance(tbInstance* instance) {
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [instance](const auto& owned) { return owned.get() == instance; });
    if (found == m_Instances.end()) {
        ShowFatalError(L"Unable to find instance to delete");
    }
    if (tbMeshStatistics* statistics = tbMeshManager::Statistics()) {
        --statistics->Block(tbMeshStatistics::kStatic).instancesTotal;
    }
    std::erase(m_DrawQueue, instance);
    m_Instances.erase(found);
    return 1;
}

}  // namespace Tamber::Mesh
