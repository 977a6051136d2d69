#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/MeshData/MeshInstances.h"
#include "engine/mesh/MeshStatistics/MeshStatistics.h"

namespace Tamber {
class tbIMeshGroup;
}

namespace Tamber::Mesh {

// What every mesh kind keeps and answers alike: its groups (owned), its
// instances with their draw queue and counts (tbMeshInstances) and its draw
// distance. `Interface` is the kind's interface (a tbIMesh), `Group` its
// group class.
template <class Interface, class Group>
class tbMeshKind : public Interface, public tbProcess, public tbEventManager {
public:
    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override { return m_Instances.Count(); }
    tbInstance* FindInstance(std::wstring_view name) const override { return m_Instances.Find(name); }
    // `index` must be below GetInstanceCount.
    tbInstance* GetInstance(int index) const override { return m_Instances.At(index); }
    float GetDrawDistance() const override { return m_DrawDistance; }
    // Returns 1.
    int SetDrawDistance(float distance) override {
        m_DrawDistance = distance;
        return 1;
    }
    int GetMeshGroupCount() const override { return static_cast<int>(m_Groups.size()); }
    // `index` must be below GetMeshGroupCount.
    tbIMeshGroup* GetMeshGroup(int index) const override {
        return m_Groups[static_cast<std::size_t>(index)].get();
    }

protected:
    // Name from `desc`; counts one mesh of `kind`.
    tbMeshKind(const tbIParameters& desc, tbMeshStatistics::Kind kind)
        : tbProcess(&desc), m_Instances(kind) {}

    std::vector<std::unique_ptr<Group>>& Groups() { return m_Groups; }
    const std::vector<std::unique_ptr<Group>>& Groups() const { return m_Groups; }

    std::vector<std::unique_ptr<Group>> m_Groups;
    tbMeshInstances m_Instances;
    float m_DrawDistance = 0.0f;
};

}  // namespace Tamber::Mesh
