#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshDataPlatform.h"

#include <vector>

#include "engine/core/EventManager/IEventManager.h"

namespace Tamber::Mesh {

tbPrimitiveMeshDataPlatform::tbPrimitiveMeshDataPlatform(const tbIParameters* desc)
    : tbPrimitiveMeshData(desc) {
    BuildCylinders(0);
}

tbPrimitiveMeshDataPlatform::~tbPrimitiveMeshDataPlatform() {
    ReleaseResources();
}

int tbPrimitiveMeshDataPlatform::BuildCylinders(int flags) {
    tbPrimitiveMeshData::BuildCylinders(flags);
    BuildBuffers(flags & 1);
    return 1;
}

int tbPrimitiveMeshDataPlatform::BuildBuffers(int keep) {
    CentreParts();
    std::vector<tbLevelPartView> views;
    for (const auto& part : Parts()) {
        tbLevelPartView& view = views.emplace_back();
        view.vertices = part->vertices;
        for (const auto& level : part->lodParts) {
            view.levels.emplace_back(level->indices);
        }
    }
    if (keep == 0) {
        m_Buffers.Create(views, GetBatchCopies(), GetLODCount());
    } else {
        m_Buffers.Refill(views, GetBatchCopies());
    }
    return 1;
}

int tbPrimitiveMeshDataPlatform::ReleaseResources() {
    m_Buffers.Release();
    return 1;
}

int tbPrimitiveMeshDataPlatform::SelectLOD(int index) {
    m_Buffers.SelectLevel(index);
    return 1;
}

int tbPrimitiveMeshDataPlatform::RegisterEvents(tbIEventManager* eventManager) {
    if (eventManager == nullptr) {
        return 1;
    }
    const tbDelegate render = MakeDelegate(this, &tbPrimitiveMeshDataPlatform::Render);
    eventManager->AddEvent(Events::kRender, render, this, 0, kForever, 0.0f, kAppend, 1);
    eventManager->AddEvent(Events::kShadowCasterPass, render, this, 0, kForever, 0.0f, kAppend, 1);
    return 1;
}

int tbPrimitiveMeshDataPlatform::Render(std::uintptr_t) {
    m_Buffers.Bind();
    return 1;
}

}  // namespace Tamber::Mesh
