/*
 * Updates the rigs of queued instances and turns their elements into batched draws with a shared
 * bone palette. For each enabled instance a level is chosen by camera distance, then the shown
 * elements are walked in order, their running count telling which part each one is. Drawing
 * gathers matrices, parameters and bones in m_Batch until the slots, the level's copies or the
 * palette run out, then flushes through the virtual DrawBatch. UpdateGroup has to run before
 * DrawGroup for the palette to hold the current pose, as AddElement copies the rig's skinning
 * matrices as they stand.
 */
#include <algorithm>

#include "engine/core/Element/Element.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Bones/Bones.h"
#include "engine/mesh/Bones/BonesInstance.h"
#include "engine/mesh/BonesMeshData/IBonesMeshData.h"
#include "engine/mesh/MeshData/MeshDrawShared.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// In the shadow pass instances farther than this from the camera are skipped.
constexpr float kShadowDistance = 700.0f;

// Hiding by height is an exact comparison on the element's own position, not its world position,
// so a value merely close to kHiddenHeight still shows.
bool IsShown(const tbElement& element) {
    return element.GetEnabled() != 0 && element.GetPosition().y != kHiddenHeight;
}

// Calls `visit` with each shown element of `group` in order. A hidden one
// ends the walk when the data has several parts (the copies hold the parts in
// order: a gap would shift every later element onto the wrong part) and is
// skipped otherwise.
template <class Visit>
void ForEachShownElement(const tbBonesGroup& group, int parts, Visit visit) {
    for (int k = 0; k < group.GetElementCount(); ++k) {
        tbBonesElement* element = group.GetBonesElement(k);
        if (element == nullptr || !IsShown(*element)) {
            // With 3 parts and element 4 hidden, elements 0 to 3 are visited and 5 onwards are
            // not, even if shown. With 1 part only element 4 is left out.
            if (parts >= 2) {
                return;
            }
            continue;
        }
        visit(*element);
    }
}

}  // namespace

// The result indexes the group's levels, so both callers rule out an empty list first.
int tbBones::ChooseLevel(const tbMeshGroup& group, const tbInstance& instance) const {
    return LevelAtDistance(group.GetLevels(), BoxCentreDistance(instance, ActiveCameraPosition()));
}

int tbBones::UpdateGroup(std::uintptr_t argument) {
    const auto groupIndex = static_cast<int>(argument);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(m_Groups.size()) ||
        m_Groups[groupIndex]->GetLevels().empty()) {
        return 1;
    }
    const tbMeshGroup& meshGroup = *m_Groups[groupIndex];
    for (tbInstance* instance : m_UpdateQueue.Instances()) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        tbIBonesMeshData* data = meshGroup.GetLevels()[ChooseLevel(meshGroup, *instance)];
        if (data->IsDrawable() == 0) {
            return 1;
        }
        const auto* group = dynamic_cast<const tbBonesGroup*>(instance->GetGroup(groupIndex));
        const int parts = data->GetPartCount();
        if (group == nullptr || parts == 0) {
            continue;
        }
        int shown = 0;
        ForEachShownElement(*group, parts, [&](tbBonesElement& element) {
            // The count is 1 for the first shown element, so the fourth one of a 3-part level gets
            // record (4 - 1) % 3 = 0. DrawGroup reckons parts by the same rule, which keeps rig
            // and geometry on the same part.
            ++shown;
            element.GetRig()->Update(*data->GetPartRecord((shown - 1) % parts));
        });
    }
    return 1;
}

// Foretells how many matrices AddElement will append, so the two must keep the same limits: the
// smaller of the rig's bone count and part 0's map, less the entries that name no bone of the rig.
// A rig of 12 bones and a map of 10 with one entry of -1 give 9.
int tbBones::PaletteEntries(tbBonesElement& element, const tbIBonesMeshData& data) const {
    const tbBonesRig& rig = *element.GetRig();
    const int entries = std::min(rig.GetBoneCount(), data.GetPartBoneCount(0));
    int count = 0;
    for (int s = 0; s < entries; ++s) {
        const int bone = data.GetPartBone(0, s);
        count += bone >= 0 && bone < rig.GetBoneCount() ? 1 : 0;
    }
    return count;
}

void tbBones::AddElement(tbBonesElement& element, const tbIBonesMeshData& data) {
    // Slots follow the element's place among the level's copies, not within the batch: at position
    // 5 an empty batch starts at slot 5, and at position 14 it starts at slot 0 again.
    const int slot = (m_Batch.position + m_Batch.count) % kBatchSlots;
    if (m_Batch.count == 0) {
        m_Batch.firstSlot = slot;
    }
    m_Batch.matrices[slot] = pm::Transpose(element.GetWorldMatrix());
    // The order is not numeric: z takes parameter 4 and w parameter 3.
    m_Batch.parameters[slot] = {element.GetParam1(), element.GetParam2(), element.GetParam4(),
                                element.GetParam3()};
    // The base is the palette count before this element's own bones: after a first element with 9
    // bones, the next gets base 9. It must be stored before the loop below raises the count.
    m_Batch.paletteBases[slot] = {static_cast<float>(m_Batch.boneMatrixCount), 0.0f, 0.0f, 0.0f};
    // The first part's bone map names the palette of every element, whatever part it
    // draws; only entries within both the map and the rig are read.
    const tbBonesRig& rig = *element.GetRig();
    const int entries = std::min(rig.GetBoneCount(), data.GetPartBoneCount(0));
    // The size check matters for an element that alone brings more than 25 bones: DrawGroup lets
    // it into an empty batch, and the loop stops at the end of the array.
    for (int s = 0; s < entries && m_Batch.boneMatrixCount < kBonePaletteSize; ++s) {
        const tbBonesRigBone* bone = rig.GetBone(data.GetPartBone(0, s));
        if (bone != nullptr) {
            m_Batch.palette[m_Batch.boneMatrixCount++] = pm::Transpose(bone->skinning);
        }
    }
    ++m_Batch.count;
}

int tbBones::DrawGroup(std::uintptr_t argument) {
    const auto groupIndex = static_cast<int>(argument);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(m_Groups.size())) {
        return 1;
    }
    const tbMeshGroup& meshGroup = *m_Groups[groupIndex];
    const std::vector<tbIBonesMeshData*>& levels = meshGroup.GetLevels();
    const int levelCount = static_cast<int>(levels.size());
    if (levelCount == 0) {
        return 1;
    }
    tbMeshStatistics* statistics = tbMeshManager::Statistics();
    tbMeshStatistics::tbBlock* block =
        statistics != nullptr ? &statistics->Block(tbMeshStatistics::kBones) : nullptr;
    auto bind = [&](int level) {
        levels[level]->Render(0);
        if (block != nullptr && level < static_cast<int>(block->lod.size())) {
            ++block->lod[level];
        }
        return level;
    };
    // A single level is bound once, up front. With several, -1 matches no level, so the first
    // enabled instance binds its own and later ones bind only when the level changes.
    int bound = levelCount == 1 ? bind(0) : -1;
    const Tamber* root = Tamber::GetInstance();
    for (tbInstance* instance : m_Instances.Queue().Instances()) {
        if (instance->GetEnabled() == 0) {
            continue;
        }
        if (levelCount > 1) {
            const int level = ChooseLevel(meshGroup, *instance);
            if (level != bound) {
                bound = bind(level);
            }
        }
        tbIBonesMeshData* data = levels[bound];
        if (data->IsDrawable() == 0) {
            return 1;
        }
        if (block != nullptr) {
            // This counts before the shadow distance test and instancesRendered after it, so an
            // instance dropped for distance shows in the first figure only.
            ++block->rendered;
        }
        if (root->GetShadowFlag() == 1) {
            const tbGroup* first = instance->GetGroup(0);
            const tbElement* element = first != nullptr ? first->GetElement(0) : nullptr;
            // The whole instance is judged by the first element of its first group, whatever group
            // is being drawn; without such an element it is kept.
            if (element != nullptr &&
                pm::Length(element->GetWorldPosition() - ActiveCameraPosition()) > kShadowDistance) {
                continue;
            }
        }
        if (block != nullptr) {
            ++block->instancesRendered;
        }
        const auto* group = dynamic_cast<const tbBonesGroup*>(instance->GetGroup(groupIndex));
        const int parts = data->GetPartCount();
        if (group == nullptr || parts == 0) {
            continue;
        }
        // Starting afresh puts each instance's first element at position 0 and part 0, so a batch
        // never spans two instances.
        m_Batch = tbBatch{};
        const int capacity = data->GetBatchCopies() * parts;
        int drawn = 0;
        ForEachShownElement(*group, parts, [&](tbBonesElement& element) {
            // An element whose bones would not fit the palette opens the next batch.
            if (m_Batch.count > 0 &&
                m_Batch.boneMatrixCount + PaletteEntries(element, *data) > kBonePaletteSize) {
                FlushBatch(data, capacity, statistics);
            }
            AddElement(element, *data);
            ++drawn;
            const int part = (drawn - 1) % parts;
            m_Batch.vertices += data->GetPartVertexCount(part);
            m_Batch.triangles += data->GetPartTriangleCount(part, 0);
            const int end = m_Batch.position + m_Batch.count;
            // A level of 5 copies with 4 parts has capacity 20: flushes fall at 14, where the
            // slots wrap, and at 20, where the buffers' copies end.
            if (end % kBatchSlots == 0 || end == capacity) {
                FlushBatch(data, capacity, statistics);
            }
        });
        // Elements that stopped short of a boundary are still waiting in the batch.
        if (m_Batch.count > 0) {
            FlushBatch(data, capacity, statistics);
        }
    }
    return 1;
}

void tbBones::FlushBatch(tbIBonesMeshData* data, int capacity, tbMeshStatistics* statistics) {
    CountRenderCall(statistics != nullptr ? &statistics->Block(tbMeshStatistics::kBones) : nullptr,
                    m_Batch.triangles);
    // DrawBatch works on m_Batch, so it comes before the advance. The palette count then returns
    // to 0, or the next element's base and the overflow test would still include bones already
    // drawn.
    DrawBatch(data);
    AdvanceBatch(m_Batch, capacity);
    m_Batch.boneMatrixCount = 0;
}

}  // namespace Tamber::Mesh
