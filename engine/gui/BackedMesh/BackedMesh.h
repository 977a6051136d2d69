#pragma once

#include <string>
#include <string_view>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber::GUI {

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
