#pragma once

#include <vector>

#include "engine/mesh/Mesh/ProjectModel.h"

namespace Tamber {
class tbIMeshData;
namespace Material {
class tbIMaterial;
}
}  // namespace Tamber

namespace Tamber::Mesh {

// The group of the kinds with one mesh data per level (static and skinned):
// its material, the levels (nearest first), the scene model and the three
// values copied from it (0 without one). Owned by the mesh; the material,
// the model and the mesh data are not. `Interface` is the kind's group
// interface, `Data` its mesh data.
template <class Interface, class Data>
class tbLevelMeshGroup : public Interface {
public:
    tbLevelMeshGroup(Material::tbIMaterial* material, const tbProjectModel* model)
        : m_Material(material), m_Model(model) {
        if (model != nullptr) {
            m_ValueA = model->groupValueA;
            m_ValueB = model->groupValueB;
            m_ValueC = model->groupValueC;
        }
    }

    Material::tbIMaterial* GetMaterial() const override { return m_Material; }
    // The first level's, or null before any level.
    tbIMeshData* GetMeshData() const override { return m_Levels.empty() ? nullptr : m_Levels.front(); }
    tbIMeshData* GetLODMeshData(int index) const override {
        return index >= 0 && index < static_cast<int>(m_Levels.size()) ? m_Levels[index] : nullptr;
    }
    int SetGroupValueA(int value) override { return Store(m_ValueA, value); }
    int GetGroupValueA() const override { return m_ValueA; }
    int SetGroupValueB(int value) override { return Store(m_ValueB, value); }
    int GetGroupValueB() const override { return m_ValueB; }
    int SetGroupValueC(int value) override { return Store(m_ValueC, value); }
    int GetGroupValueC() const override { return m_ValueC; }

    const std::vector<Data*>& GetLevels() const { return m_Levels; }
    const tbProjectModel* GetModel() const { return m_Model; }
    void AppendLevel(Data* level) { m_Levels.push_back(level); }

protected:
    void ReplaceMaterial(Material::tbIMaterial* material) { m_Material = material; }

private:
    static int Store(int& field, int value) {
        field = value;
        return 1;
    }

    Material::tbIMaterial* m_Material;
    std::vector<Data*> m_Levels;
    const tbProjectModel* m_Model;
    int m_ValueA = 0;
    int m_ValueB = 0;
    int m_ValueC = 0;
};

}  // namespace Tamber::Mesh
