#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mesh/Mesh/MeshDescs.h"

namespace Tamber {
class tbEventManager;
namespace Material {
class tbMaterialManager;
}
}  // namespace Tamber

namespace Tamber::Mesh {

// Subscribes the Apply of the shadow vertex shader named `vertexShader`, then
// of "Shadow Pixel Shader", on the shadow-caster pass of `events`; a shader
// `materials` does not know is left out.
void SubscribeShadowShaders(tbEventManager& events, Material::tbMaterialManager& materials,
                            std::wstring_view vertexShader);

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

}  // namespace Tamber::Mesh
