#pragma once

#include <fmt/xchar.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/Delegate.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/IProcess.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Mesh/MeshDescs.h"

namespace Tamber {
class tbIEventManager;
class tbIProcess;
}  // namespace Tamber

namespace Tamber::Mesh {

// Subscribes the Apply of the shadow vertex shader named `vertexShader`, then
// of "Shadow Pixel Shader", on the shadow-caster pass of `events`; a shader
// `materials` does not know is left out.
void SubscribeShadowShaders(tbEventManager& events, Material::tbIMaterialManager& materials,
                            std::wstring_view vertexShader);

// Subscribes `handler` of `owner` with `argument` on each of `masks` of
// `events`, in order, for ever, after what is there.
void SubscribeOnEach(tbIEventManager& events, std::initializer_list<std::uint32_t> masks, tbDelegate handler,
                     tbIProcess* owner, std::uintptr_t argument);

// Replays the subscriptions `material` makes (recorded on a scratch event
// manager) on `events` from position `position` on, in the order it makes
// them, then applies them: a material swapped in takes the place of the old
// one in a mesh's draw chain.
void InsertMaterialEvents(tbEventManager& events, tbIProcess& material, int position);

// The descriptions that share one material, in list order; `first` is the
// list index of the first of them. The pointers point into the list grouped.
template <class Desc>
struct tbDescGroup {
    std::size_t first = 0;
    std::vector<const Desc*> descs;
};

// Groups `descs` by the material name each holds in `material`, the groups
// ordered by their first member.
template <class Desc>
std::vector<tbDescGroup<Desc>> GroupByMaterial(const std::vector<Desc>& descs, std::wstring Desc::*material) {
    std::vector<tbDescGroup<Desc>> groups;
    std::vector<bool> taken(descs.size(), false);
    for (std::size_t i = 0; i < descs.size(); ++i) {
        if (taken[i]) {
            continue;
        }
        tbDescGroup<Desc>& group = groups.emplace_back();
        group.first = i;
        for (std::size_t j = i; j < descs.size(); ++j) {
            if (!taken[j] && descs[j].*material == descs[i].*material) {
                taken[j] = true;
                group.descs.push_back(&descs[j]);
            }
        }
    }
    return groups;
}

// The part descriptions of level `level` of a static or skinned mesh group:
// one per part file in order, each with the offset of model part `level`
// modulo the model's parts when the group has a model with parts (else
// zero), and resource id -1.
class tbLevelParts {
public:
    tbLevelParts(const tbMeshGroupDesc& group, std::size_t level);
    tbLevelParts(const tbLevelParts&) = delete;
    tbLevelParts& operator=(const tbLevelParts&) = delete;

    // Into this object's own descriptions: valid while it lives.
    const std::vector<const tbMeshPartDesc*>& Pointers() const { return m_Pointers; }

private:
    std::vector<tbMeshPartDesc> m_Parts;
    std::vector<const tbMeshPartDesc*> m_Pointers;
};

// Appends to `group` the mesh data `make` returns for each level of `desc`,
// nearest first, leaving out what it could not make. `make` gets the name
// "<mesh><level> MD", the level's parts (tbLevelParts) and its distance.
template <class Group, class MakeLevel>
void AppendLevelData(Group& group, const tbMeshGroupDesc& desc, const std::wstring& mesh, MakeLevel make) {
    for (std::size_t level = 0; level < desc.lods.size(); ++level) {
        const tbLevelParts parts(desc, level);
        if (auto* data =
                make(fmt::format(L"{}{} MD", mesh, level), parts.Pointers(), desc.lods[level].distance)) {
            group.AppendLevel(data);
        }
    }
}

// Builds the groups of a mesh with one mesh data per level (static, skinned)
// into `groups`, one per entry of `descs` in order, subscribing on `events`
// (the mesh's own): the shadow shaders of `shadowVertexShader`, then the
// group's material's own subscriptions; then the group is listed (before its
// levels are made, so that a level that fails to load takes the levels made
// before it along when the mesh goes), gets its levels from `make` (see
// AppendLevelData; it gets the group's description too) and `subscribe`
// gets its index. A material `materials` does not know stops the
// building: false, the groups made so far staying.
template <class Group, class MakeLevel, class Subscribe>
bool BuildLevelGroups(tbEventManager& events, Material::tbIMaterialManager& materials,
                      std::vector<std::unique_ptr<Group>>& groups, const std::vector<tbMeshGroupDesc>& descs,
                      std::wstring_view shadowVertexShader, const std::wstring& mesh, MakeLevel make,
                      Subscribe subscribe) {
    for (std::size_t g = 0; g < descs.size(); ++g) {
        const tbMeshGroupDesc& desc = descs[g];
        SubscribeShadowShaders(events, materials, shadowVertexShader);
        Material::tbIMaterial* material = materials.FindMaterial(desc.material);
        if (material == nullptr) {
            return false;
        }
        dynamic_cast<tbIProcess*>(material)->RegisterEvents(&events);
        groups.push_back(std::make_unique<Group>(material, desc.model));
        AppendLevelData(*groups.back(), desc, mesh,
                        [&](std::wstring name, const std::vector<const tbMeshPartDesc*>& parts,
                            float distance) { return make(std::move(name), parts, desc, distance); });
        subscribe(static_cast<std::uintptr_t>(g));
    }
    return true;
}

}  // namespace Tamber::Mesh
