#pragma once

namespace Tamber {

namespace Material {
class tbIMaterial;
}
class tbIMeshData;

// A mesh group: one material and the geometry it colours. Owned by its mesh.
class tbIMeshGroup {
public:
    virtual ~tbIMeshGroup() = default;
    // Not owned (the material manager's).
    virtual Material::tbIMaterial* GetMaterial() const = 0;
    // The group's mesh data; for kinds with levels of detail, the first
    // level's. Not owned.
    virtual tbIMeshData* GetMeshData() const = 0;
};

// The group of static and skinned meshes: one mesh data per level of detail
// and three integers copied from the scene model (0 without one). A static
// group's second and third values switch its reflection and refraction
// passes on.
class tbIStaticGroup : public tbIMeshGroup {
public:
    // The level's mesh data; null outside the level list.
    virtual tbIMeshData* GetLODMeshData(int index) const = 0;
    // Each set returns 1. A: copied from the model, nothing reads it yet.
    virtual int SetGroupValueA(int value) = 0;
    virtual int GetGroupValueA() const = 0;
    // B: 1 draws the group in the water's reflection pass.
    virtual int SetGroupValueB(int value) = 0;
    virtual int GetGroupValueB() const = 0;
    // C: 1 draws the group in the water's refraction pass.
    virtual int SetGroupValueC(int value) = 0;
    virtual int GetGroupValueC() const = 0;
};

}  // namespace Tamber
