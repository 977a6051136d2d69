#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranch.h"

#include <algorithm>

#include "engine/core/Helpers/Random.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchDescs.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"

namespace Tamber::ProceduralGardens {
namespace {

const tbDescMeshDataBranch& RequireBranchDesc(const tbIParameters* desc) {
    return RequireDesc<tbDescMeshDataBranch>(desc, L"MeshDataBranch constructor error");
}

bool IsPart(int part, std::size_t count) {
    return part >= 0 && static_cast<std::size_t>(part) < count;
}

}  // namespace

tbMeshDataBranch::tbMeshDataBranch(const tbIParameters* desc)
    : tbProcess(&RequireBranchDesc(desc)),
      m_LodLevel(RequireBranchDesc(desc).lodLevel),
      m_LodDistance(RequireBranchDesc(desc).lodDistance) {
    for (const tbBranchPartDesc& partDesc : RequireBranchDesc(desc).parts) {
        auto part = std::make_unique<tbPart>();
        part->name = partDesc.name;
        part->offset = partDesc.offset;
        part->tree = partDesc.tree;
        part->model = partDesc.model;
        part->animated = partDesc.model != nullptr ? partDesc.model->windFlag : 0;
        m_Parts.push_back(std::move(part));
    }
    GenerateParts();
}

tbMeshDataBranch::~tbMeshDataBranch() {
    m_Parts.clear();
    Fire(Events::kShutdown);
}

void tbMeshDataBranch::GenerateParts() {
    tbProceduralGardensManager* manager = tbProceduralGardensManager::GetInstance();
    for (int i = 0; i < GetPartCount(); ++i) {
        tbPart& part = GetPart(i);
        part.bendWind = manager->FindWind(L"Wind Tree Bend");
        part.swayWind = manager->FindWind(L"Wind Grass");
        part.turbulenceWind = manager->FindWind(L"Wind Tree Turbulence");
        GenerateBranches(i);
        SizeBuffers(i);
        ComputeFrames(0, i, false);
        // Twice, as the mesh data always has: the second pass sees the first's result.
        PlaceLeafClusters(i);
        PlaceLeafClusters(i);
        ScaleLeafClusters(i);
        ScaleLeafClusters(i);
    }
}

void tbMeshDataBranch::ForgetWind(const tbIWind* wind) {
    for (const std::unique_ptr<tbPart>& part : m_Parts) {
        for (const tbIWind** kept : {&part->bendWind, &part->swayWind, &part->turbulenceWind}) {
            if (*kept == wind) {
                *kept = nullptr;
            }
        }
    }
}

std::int32_t tbMeshDataBranch::NextTreeRandom(int channel) {
    std::deque<std::int32_t>& queue = m_RandomQueues[static_cast<std::size_t>(channel)];
    if (!queue.empty()) {
        const std::int32_t number = queue.front();
        queue.pop_front();
        return number;
    }
    const std::int32_t number = Rand();
    tbProceduralGardensManager::GetInstance()->GetRandomHistory(channel).push_back(number);
    return number;
}

int tbMeshDataBranch::GetPartVertexCount(int part) const {
    return IsPart(part, m_Parts.size()) ? GetPart(part).vertexCount : 0;
}

int tbMeshDataBranch::GetPartTriangleCount(int part, int) const {
    return IsPart(part, m_Parts.size()) ? GetPart(part).triangleCount : 0;
}

const std::uint32_t* tbMeshDataBranch::GetModelBlock() const {
    static constexpr std::array<std::uint32_t, 18> kNoModelValues = {};
    return kNoModelValues.data();
}

const platform::math::Box* tbMeshDataBranch::GetPartBoundingBox(int part) const {
    if (m_Parts.empty()) {
        return nullptr;
    }
    return &GetPart(IsPart(part, m_Parts.size()) ? part : 0).box;
}

const platform::math::Vec3* tbMeshDataBranch::GetPartCentre(int part) const {
    if (m_Parts.empty()) {
        return nullptr;
    }
    return &GetPart(IsPart(part, m_Parts.size()) ? part : 0).offset;
}

int tbMeshDataBranch::GetPartOffset(platform::math::Vec3& out, int part) const {
    out = IsPart(part, m_Parts.size()) ? GetPart(part).offset : platform::math::Vec3{};
    return 1;
}

const tbProjectModel* tbMeshDataBranch::GetModel() const {
    return m_Parts.empty() ? nullptr : m_Parts.front()->model;
}

int tbMeshDataBranch::GetPartValueA(int part) const {
    return IsPart(part, m_Parts.size()) ? GetPart(part).animated : 0;
}

int tbMeshDataBranch::SetPartValueA(int part, int value) {
    if (!IsPart(part, m_Parts.size())) {
        return 0;
    }
    GetPart(part).animated = value;
    return 1;
}

float tbMeshDataBranch::GetPartValueB(int part) const {
    return IsPart(part, m_Parts.size()) ? GetPart(part).swayWeight : 0.0f;
}

int tbMeshDataBranch::SetPartValueB(int part, float value) {
    if (!IsPart(part, m_Parts.size())) {
        return 0;
    }
    GetPart(part).swayWeight = value;
    return 1;
}

float tbMeshDataBranch::GetPartValueC(int part) const {
    return IsPart(part, m_Parts.size()) ? GetPart(part).bendWeight : 0.0f;
}

int tbMeshDataBranch::SetPartValueC(int part, float value) {
    if (!IsPart(part, m_Parts.size())) {
        return 0;
    }
    GetPart(part).bendWeight = value;
    return 1;
}

int tbMeshDataBranch::SetUserIndex(int index) {
    m_UserIndex = index;
    return 1;
}

const std::vector<tbLeafCluster>& tbMeshDataBranch::GetPartLeafClusters(int part) const {
    return GetPart(IsPart(part, m_Parts.size()) ? part : 0).clusters;
}

}  // namespace Tamber::ProceduralGardens
