/*
 * Fills a mesh's event manager with the subscriptions of its shaders and materials, and prepares
 * the part descriptions its levels are loaded from. Subscriptions are kept in order, so the order
 * of the calls here matters.
 */
#include "engine/mesh/MeshData/MeshGroupSetup.h"

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/IProcess.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/material/Shader/IShader.h"
#include "engine/mesh/Mesh/ProjectModel.h"

namespace Tamber::Mesh {

namespace {

void SubscribeShadowShader(tbEventManager& events, Material::tbIShader* shader) {
    if (shader == nullptr) {
        return;
    }
    events.Subscribe(Events::kShadowCasterPass, MakeDelegate(shader, &Material::tbIShader::Apply),
                     dynamic_cast<tbIProcess*>(shader));
}

}  // namespace

void SubscribeShadowShaders(tbEventManager& events, Material::tbIMaterialManager& materials,
                            std::wstring_view vertexShader) {
    // The two are independent: when one shader is unknown the other is still subscribed.
    SubscribeShadowShader(events, materials.FindShader(vertexShader));
    SubscribeShadowShader(events, materials.FindShader(L"Shadow Pixel Shader"));
}

void SubscribeOnEach(tbIEventManager& events, std::initializer_list<std::uint32_t> masks, tbDelegate handler,
                     tbIProcess* owner, std::uintptr_t argument) {
    for (std::uint32_t mask : masks) {
        events.Subscribe(mask, handler, owner, argument);
    }
}

void InsertMaterialEvents(tbEventManager& events, tbIProcess& material, int position) {
    // RegisterEvents takes no position, so the entries are recorded here first and then added to
    // `events` one by one where they belong.
    tbEventManager scratch;
    material.RegisterEvents(&scratch);
    // Applies the recorded subscriptions, since the loop reads the active entries.
    scratch.Fire(Events::kApplyQueued);
    for (const tbEventEntry* entry : scratch.GetActiveEntries()) {
        // Counting the position up keeps the material's order: from position 3, two entries go to
        // 3 and 4.
        events.AddEvent(entry->GetEventMask(), entry->GetDelegate(), entry->GetTarget(), entry->GetArgument(),
                        entry->GetLifetime(), entry->GetStartTime(), position++,
                        entry->IsAutoDelete() ? 1 : 0);
    }
    scratch.Clear();
    events.Fire(Events::kApplyQueued);
}

tbLevelParts::tbLevelParts(const tbMeshGroupDesc& group, std::size_t level) {
    for (const std::wstring& file : group.lods[level].partFiles) {
        tbMeshPartDesc part{file, {}, -1};
        if (group.model != nullptr && !group.model->parts.empty()) {
            // The modulo lets a model with fewer parts than levels serve them all: with 3 parts,
            // level 4 takes part 1. Every file of the level gets this same offset.
            part.offset = group.model->parts[level % group.model->parts.size()].offset;
        }
        m_Parts.push_back(std::move(part));
    }
    // Done in a second pass because growing m_Parts moves its elements and would leave earlier
    // pointers dangling.
    for (const tbMeshPartDesc& part : m_Parts) {
        m_Pointers.push_back(&part);
    }
}

}  // namespace Tamber::Mesh
