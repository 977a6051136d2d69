/*
 * Turns a material's Desc into handlers on its own event manager, and later swaps single shaders
 * there. CreateLayer gets the textures and shaders of one description from the material manager;
 * Build then either queues them directly (one description) or stores them as frames behind the two
 * frame handlers (several). Render values follow, then the optional shadow handlers. The order
 * matters afterwards, because the shader setters find the handler to replace by its index among
 * the active entries.
 */
#include "engine/core/Node/RequireDesc.h"
#include "engine/material/Material/Material.h"
#include "engine/material/MaterialDescription/MaterialDescs.h"
#include "engine/material/MaterialManager/MaterialManager.h"
#include "engine/material/Shader/IShader.h"
#include "engine/material/ShadowMapSource/IShadowMapSource.h"
#include "engine/material/Texture/ITexture.h"

namespace Tamber::Material {
namespace {

constexpr wchar_t kConstructorError[] = L"Material constructor error";

// A cross-cast from the shader interface to the process interface, which the event manager needs;
// it yields null for an object that is not a process.
tbIProcess* ProcessOf(tbIShader* shader) {
    return dynamic_cast<tbIProcess*>(shader);
}

tbIProcess* ProcessOf(tbITexture* texture) {
    return dynamic_cast<tbIProcess*>(texture);
}

}  // namespace

tbMaterial::tbMaterial(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescMaterial>(desc, kConstructorError)) {
    // The base has already been given the checked Desc, so the name that CreateLayer reads for a
    // fragment is available by now.
    Build(RequireDesc<tbDescMaterial>(desc, kConstructorError));
}

tbMaterial::~tbMaterial() {
    // Fired while the frames and the event manager still exist, so shutdown handlers can run.
    // Clearing the frames afterwards frees only the records, since the textures and shaders they
    // point to belong to the material manager.
    Fire(Events::kShutdown);
    m_Frames.clear();
}

tbMaterial::tbAnimation tbMaterial::CreateLayer(const tbMaterialDescription& description) {
    tbMaterialManager* manager = tbMaterialManager::GetInstance();
    tbAnimation layer;
    if (!description.vertexShader.empty()) {
        layer.vertexShader =
            manager->CreateShader(description.vertexShader, description.vertexShader, -1, 0, 0, nullptr);
    }
    if (!description.pixelShader.empty()) {
        layer.pixelShader =
            manager->CreateShader(description.pixelShader, description.pixelShader, -1, 0, 0, nullptr);
    }
    // The fragment stands in only when both names are empty. A description with just a vertex
    // shader gets neither a fragment nor a pixel shader, and its pixelShader pointer stays null.
    if (description.vertexShader.empty() && description.pixelShader.empty()) {
        layer.fragment =
            manager->CreateShaderFragment(GetName() + L" Fragment Shader", description, 0, nullptr);
    }
    for (std::size_t i = 0; i < description.textures.size(); ++i) {
        if (!description.textures[i].empty()) {
            // Keeps the slot of the name, so an empty name leaves a null gap that users of the
            // layer must skip. Names in slots 0 and 2 fill pointers 0 and 2.
            layer.textures[i] =
                manager->CreateTexture(description.textures[i], description.textures[i], -1, 0, nullptr);
        }
    }
    for (const std::wstring& name : description.furtherTextures) {
        layer.furtherTextures.push_back(manager->CreateTexture(name, name, -1, 0, nullptr));
    }
    return layer;
}

void tbMaterial::Build(const tbDescMaterial& desc) {
    m_ShadowLight = desc.shadowLightFlag;
    m_ShadowReceiver = desc.shadowReceiverFlag;
    if (desc.descriptions.size() == 1) {
        // A plain material: its shaders and textures hang on its own event
        // manager in the order they apply.
        const tbAnimation layer = CreateLayer(desc.descriptions.front());
        for (tbIShader* shader : {layer.vertexShader, layer.pixelShader, layer.fragment}) {
            if (shader != nullptr) {
                QueueRegisterEvents(ProcessOf(shader));
            }
        }
        for (tbITexture* texture : layer.textures) {
            if (texture != nullptr) {
                QueueRegisterEvents(ProcessOf(texture));
            }
        }
        for (tbITexture* texture : layer.furtherTextures) {
            if (texture != nullptr) {
                QueueRegisterEvents(ProcessOf(texture));
            }
        }
    } else if (desc.descriptions.size() > 1) {
        Subscribe(Events::kRender, MakeDelegate(this, &tbMaterial::ApplyFrame), this);
        Subscribe(Events::kShadowCasterPass, MakeDelegate(this, &tbMaterial::ApplyFrameShadow), this);
        for (const tbMaterialDescription& description : desc.descriptions) {
            m_Frames.push_back(std::make_unique<tbAnimation>(CreateLayer(description)));
        }
    }
    // Attaches the queued shaders and textures before the render values are subscribed. A plain
    // material with both shaders thus has its vertex shader at entry 0 and its pixel shader at
    // entry 1, as ReplaceShaderHandler expects.
    Fire(Events::kApplyQueued);
    for (std::uint32_t mask : {Events::kRender, Events::kShadowCasterPass}) {
        Subscribe(mask, MakeDelegate(this, &tbMaterial::ApplyRenderValues), this);
    }
    tbIShadowMapSource* shadows = GetShadowMapSource();
    tbIProcess* shadowProcess = dynamic_cast<tbIProcess*>(shadows);
    // Both shadow handlers listen to the render event only, so the shadow caster pass never runs
    // them, whatever the switches say.
    if (m_ShadowLight != 0) {
        Subscribe(Events::kRender, MakeDelegate(shadows, &tbIShadowMapSource::RenderShadowLight),
                  shadowProcess);
    }
    if (m_ShadowReceiver != 0) {
        Subscribe(Events::kRender, MakeDelegate(shadows, &tbIShadowMapSource::ApplyShadowMap), shadowProcess);
    }
    Fire(Events::kApplyQueued);
}

int tbMaterial::SetVertexShader(std::wstring_view name) {
    return ReplaceShaderHandler(name, 0);
}

int tbMaterial::SetPixelShader(std::wstring_view name) {
    return ReplaceShaderHandler(name, 1);
}

int tbMaterial::ReplaceShaderHandler(std::wstring_view name, std::size_t handler) {
    tbIShader* shader = tbMaterialManager::GetInstance()->FindShader(name);
    if (shader == nullptr) {
        return 1;
    }
    // The index is meaningful only while the two shaders lead the list. In an animated material
    // entry 0 is ApplyFrame, and in one without a vertex shader entry 0 is something else, so a
    // call there would remove the wrong handler.
    const std::vector<tbEventEntry*>& active = GetActiveEntries();
    if (handler < active.size()) {
        RemoveEvent(active[handler], 1);
    }
    AddEvent(Events::kRender, MakeDelegate(shader, &tbIShader::Apply), ProcessOf(shader), 0, kForever, 0.0f,
             static_cast<int>(handler), 1);
    Fire(Events::kApplyQueued);
    return 1;
}

}  // namespace Tamber::Material
