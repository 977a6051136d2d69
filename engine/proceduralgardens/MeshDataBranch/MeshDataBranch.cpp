/*
 * Makes the mesh data from its description, grows its parts and answers queries about them. The
 * constructor copies each part's settings, then GenerateParts finds the winds, grows the branches,
 * sizes the arrays, computes the frames and fits the leaf clusters. The ring arrays are still
 * blank after that, until Build fills them. Random numbers come from a replay queue first and from
 * new recorded draws after it.
 */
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

}  // namespace

tbMeshDataBranch::tbMeshDataBranch(const tbIParameters* desc)
    : tbTreeMeshData(&RequireBranchDesc(desc), RequireBranchDesc(desc).lodLevel,
                     RequireBranchDesc(desc).lodDistance) {
    for (const tbBranchPartDesc& partDesc : RequireBranchDesc(desc).parts) {
        auto part = std::make_unique<tbPart>();
        part->name = partDesc.name;
        part->offset = partDesc.offset;
        part->tree = partDesc.tree;
        // Only the pointer is kept, and Animate reads the model's scales through it on each call,
        // so the model must outlive this mesh data.
        part->model = partDesc.model;
        part->animated = partDesc.model != nullptr ? partDesc.model->windFlag : 0;
        AddPart(std::move(part));
    }
    GenerateParts();
}

tbMeshDataBranch::~tbMeshDataBranch() {
    // The parts are cleared before the event fires, so a shutdown listener cannot count on reading
    // them.
    ClearParts();
    Fire(Events::kShutdown);
}

// This runs inside the constructor, where a call to a virtual hook such as WriteFrames reaches
// this class's own version, not a derived one.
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

// Parts hold plain pointers, so this has to run before the wind is destroyed. Animate takes a null
// wind as one without instances.
void tbMeshDataBranch::ForgetWind(const tbIWind* wind) {
    for (const std::unique_ptr<tbPart>& part : Parts()) {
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
    // Only new draws join the history, as queued numbers came from it. If 5 numbers are queued and
    // 7 are asked for, 5 are replayed and 2 are drawn and recorded. An extra draw in the growing
    // code would shift every later number of its channel.
    const std::int32_t number = Rand();
    tbProceduralGardensManager::GetInstance()->GetRandomHistory(channel).push_back(number);
    return number;
}

const platform::math::Vec3* tbMeshDataBranch::GetPartCentre(int part) const {
    return Parts().empty() ? nullptr : &GetPart(IsPart(part) ? part : 0).offset;
}

int tbMeshDataBranch::GetPartOffset(platform::math::Vec3& out, int part) const {
    // Unlike the centre, an index out of range gives a zero offset here, not the first part's, and
    // the result is still 1.
    out = IsPart(part) ? GetPart(part).offset : platform::math::Vec3{};
    return 1;
}

const std::vector<tbLeafCluster>& tbMeshDataBranch::GetPartLeafClusters(int part) const {
    return GetPart(IsPart(part) ? part : 0).clusters;
}

}  // namespace Tamber::ProceduralGardens
