#pragma once

#include <string>
#include <string_view>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber {
class tbGroup;
}

namespace Tamber::GUI {

// Group 0 of `instance` holding exactly `count` elements: when it holds
// another number, its elements are replaced by `count` new ones ("<group>
// Element <k>", showing part k mod parts of the mesh data of `backing`'s
// first group, composed into the instance's frame) and the instance's box is
// computed again. Null when the instance or `backing` has no group.
tbGroup* FirstGroupWithElements(tbInstance& instance, const tbIMesh& backing, int count);

// A GUI entity without geometry of its own: its instances live on a backing
// mesh (a picture or a static mesh), to which every tbIMesh operation but
// CreateInstance passes. `Interface` is the entity's interface (a tbIMesh).
// The backing mesh stays with its manager.
template <class Interface>
class tbBackedMesh : public Interface, public tbProcess, public tbEventManager {
public:
    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override { return m_Backing->GetInstanceCount(); }
    tbInstance* FindInstance(std::wstring_view name) const override { return m_Backing->FindInstance(name); }
    tbInstance* GetInstance(int index) const override { return m_Backing->GetInstance(index); }
    int DeleteInstance(tbInstance* instance) override { return m_Backing->DeleteInstance(instance); }
    float GetDrawDistance() const override { return m_Backing->GetDrawDistance(); }
    int SetDrawDistance(float distance) override { return m_Backing->SetDrawDistance(distance); }
    int GetMeshGroupCount() const override { return m_Backing->GetMeshGroupCount(); }
    tbIMeshGroup* GetMeshGroup(int index) const override { return m_Backing->GetMeshGroup(index); }

    // The backing mesh (not owned).
    tbIMesh* GetBacking() const { return m_Backing; }

protected:
    explicit tbBackedMesh(const tbIParameters& desc) : tbProcess(&desc) {}
    // Fires Events::kShutdown on its own event manager.
    ~tbBackedMesh() override { Fire(Events::kShutdown); }

    // Set once by the derived kind's set-up, before any other operation.
    void SetBacking(tbIMesh* backing) { m_Backing = backing; }

private:
    tbIMesh* m_Backing = nullptr;
};

}  // namespace Tamber::GUI
