#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/MeshDescs.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/Mesh/SingleLevelMeshData.h"
#include "engine/mesh/MeshData/ModelMeshData.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

// One part of part-based mesh data (static, billboard, skinned). The loader
// fills the counts, the box and the centre.
class tbMeshDataPart {
public:
    tbMeshDataPart(const tbMeshPartDesc& desc, int partValueA)
        : fileName(desc.fileName), offset(desc.offset), resourceId(desc.resourceId), partValueA(partValueA) {}
    virtual ~tbMeshDataPart() = default;

    std::wstring fileName;
    platform::math::Vec3 offset;
    // -1: from the file; else the resource number.
    int resourceId = -1;
    int vertexCount = 0;
    int triangleCount = 0;
    platform::math::Box box;
    platform::math::Vec3 centre;
    int partValueA = 0;
    float partValueB = 1.0f;
    float partValueC = 1.0f;
};

// The record and the tbIMeshData operations that static, billboard and
// skinned mesh data share. `Interface` is the kind's interface (derived from
// tbIMeshData), `Part` its part record (derived from tbMeshDataPart). The
// part-based kinds keep no level records.
template <class Interface, class Part>
class tbPartMeshData : public tbModelMeshData<tbSingleLevelMeshData<Interface>>,
                       public tbProcess,
                       public tbEventManager {
public:
    // Name from `desc`; one part per description in order (its first value
    // from the model); the model's values; drawable; user index -1.
    tbPartMeshData(const tbIParameters& desc, std::span<const tbMeshPartDesc> parts,
                   const tbProjectModel* model, float lodDistance)
        : tbModelMeshData<tbSingleLevelMeshData<Interface>>(model),
          tbProcess(&desc),
          m_LODDistance(lodDistance) {
        const int partValue = model != nullptr ? model->partValue : 0;
        for (const tbMeshPartDesc& part : parts) {
            m_Parts.push_back(std::make_unique<Part>(part, partValue));
        }
    }
    // Fires Events::kShutdown on its own event manager; the parts go with the
    // object.
    ~tbPartMeshData() override { Fire(Events::kShutdown); }

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int IsDrawable() const override { return m_Drawable; }
    int GetPartCount() const override { return static_cast<int>(m_Parts.size()); }
    int GetPartVertexCount(int part) const override { return Valid(part) ? m_Parts[part]->vertexCount : 0; }
    int GetPartTriangleCount(int part, int) const override {
        return Valid(part) ? m_Parts[part]->triangleCount : 0;
    }
    const platform::math::Box* GetPartBoundingBox(int part) const override { return &PartOrFirst(part)->box; }
    const platform::math::Vec3* GetPartCentre(int part) const override { return &PartOrFirst(part)->centre; }
    int GetPartOffset(platform::math::Vec3& out, int part) const override {
        out = PartOrFirst(part)->offset;
        return 1;
    }
    int GetPartValueA(int part) const override { return Valid(part) ? m_Parts[part]->partValueA : 0; }
    int SetPartValueA(int part, int value) override {
        return Store(part, &tbMeshDataPart::partValueA, value);
    }
    float GetPartValueB(int part) const override { return Valid(part) ? m_Parts[part]->partValueB : 0.0f; }
    int SetPartValueB(int part, float value) override {
        return Store(part, &tbMeshDataPart::partValueB, value);
    }
    float GetPartValueC(int part) const override { return Valid(part) ? m_Parts[part]->partValueC : 0.0f; }
    int SetPartValueC(int part, float value) override {
        return Store(part, &tbMeshDataPart::partValueC, value);
    }
    // The class operations of the record.
    platform::math::Vec3 GetPartOffsetVector(int part) const { return PartOrFirst(part)->offset; }
    int GetModelKind() const { return this->m_Settings.modelKind; }
    int GetSettingA() const { return this->m_Settings.settingA; }
    int GetSettingB() const { return this->m_Settings.settingB; }
    int GetSettingC() const { return this->m_Settings.settingC; }
    int GetSettingD() const { return this->m_Settings.settingD; }
    int GetSettingE() const { return this->m_Settings.settingE; }
    int GetAlphaBlendEnable() const { return this->m_Settings.alphaBlendEnable; }
    int GetSrcBlend() const { return this->m_Settings.srcBlend; }
    int GetDestBlend() const { return this->m_Settings.destBlend; }
    int GetAlphaTestEnable() const { return this->m_Settings.alphaTestEnable; }
    int GetAlphaRef() const { return this->m_Settings.alphaRef; }
    int GetShaderOptionX() const { return this->m_Settings.shaderOptionX; }
    int GetShaderOptionY() const { return this->m_Settings.shaderOptionY; }
    int GetImposterFlag() const { return this->m_Settings.imposterFlag; }
    platform::math::Vec4 GetModelVector() const { return this->m_Settings.modelVector; }
    int SetAlphaBlendEnable(int value) { return Set(this->m_Settings.alphaBlendEnable, value); }
    int SetSrcBlend(int value) { return Set(this->m_Settings.srcBlend, value); }
    int SetDestBlend(int value) { return Set(this->m_Settings.destBlend, value); }
    int SetAlphaTestEnable(int value) { return Set(this->m_Settings.alphaTestEnable, value); }
    int SetAlphaRef(int value) { return Set(this->m_Settings.alphaRef, value); }
    float GetLODDistanceValue() const { return m_LODDistance; }

protected:
    bool Valid(int part) const { return part >= 0 && part < GetPartCount(); }
    // The part, the first part for an invalid index, or an empty record when
    // the data has no parts at all.
    const tbMeshDataPart* PartOrFirst(int part) const {
        static const tbMeshDataPart kNoPart(tbMeshPartDesc{}, 0);
        if (m_Parts.empty()) {
            return &kNoPart;
        }
        return m_Parts[Valid(part) ? part : 0].get();
    }
    std::vector<std::unique_ptr<Part>>& Parts() { return m_Parts; }
    const std::vector<std::unique_ptr<Part>>& Parts() const { return m_Parts; }
    void SetDrawable(int drawable) { m_Drawable = drawable; }

private:
    template <class Value>
    int Store(int part, Value tbMeshDataPart::*field, Value value) {
        if (!Valid(part)) {
            return 0;
        }
        m_Parts[part].get()->*field = value;
        return 1;
    }
    static int Set(int& field, int value) {
        field = value;
        return 1;
    }

    std::vector<std::unique_ptr<Part>> m_Parts;
    float m_LODDistance;
    int m_Drawable = 1;
};

}  // namespace Tamber::Mesh
