/*
 * Creates, finds and deletes materials, textures and shaders by handing the work to the root
 * together with one of three process lists. Each creation packs its arguments into a descriptor
 * and names a creator type, so Initialize has to register those types before the first creation.
 * The results come back as processes and are cast to the interface the caller expects.
 * UnloadContext, Reset and Shutdown fire their event first and then share Purge, which differs for
 * them only in the context and in whether deletion is queued.
 */
#include "engine/material/MaterialManager/MaterialManager.h"

#include <memory>
#include <utility>

#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/material/Material/Material.h"
#include "engine/material/Material/MistMaterialPlatform.h"
#include "engine/material/Material/WaterFallMaterialPlatform.h"
#include "engine/material/MaterialDescription/MaterialDescs.h"
#include "engine/material/Shader/ShaderDescs.h"
#include "engine/material/Shader/ShaderFragment.h"
#include "engine/material/Shader/ShaderPlatform.h"
#include "engine/material/Texture/TextureDesc.h"
#include "engine/material/Texture/TexturePlatform.h"

namespace Tamber::Material {
namespace {

::Tamber::Tamber* Root() {
    return ::Tamber::Tamber::GetInstance();
}

// Casts across from the process base to a sibling interface, which needs dynamic_cast as the two
// types are unrelated. A null process, as after a deferred creation, or one that lacks the
// interface gives null.
template <class Interface>
Interface* As(tbIProcess* process) {
    return dynamic_cast<Interface*>(process);
}

// The way back, for deletion: callers hold interfaces and the root takes processes. Null stays
// null.
template <class Interface>
tbIProcess* ProcessOf(Interface* object) {
    return dynamic_cast<tbIProcess*>(object);
}

}  // namespace

tbMaterialManager::tbMaterialStatistics::tbMaterialStatistics()
    : tbHeadingStatistics(L"******************** Material Statistics ********************") {}

tbMaterialManager::tbMaterialManager() = default;

// Left to themselves the lists would be destroyed in reverse order of declaration, shaders first
// and materials last, so the order is forced here.
tbMaterialManager::~tbMaterialManager() {
    // Materials refer to textures and shaders: they go first.
    m_Materials.Clear();
    m_Textures.Clear();
    m_Shaders.Clear();
}

int tbMaterialManager::Initialize() {
    Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbMaterialStatistics>());
    ::Tamber::Tamber* root = Root();
    // These type names are the keys the Create methods pass to the root; a name changed here must
    // change there too, or the two no longer match.
    root->RegisterCreator(L"tbMaterial", std::make_unique<tbProcessCreator<tbMaterial>>());
    root->RegisterCreator(L"tbWaterFallMaterial",
                          std::make_unique<tbProcessCreator<tbWaterFallMaterialPlatform>>());
    root->RegisterCreator(L"tbMistMaterial", std::make_unique<tbProcessCreator<tbMistMaterialPlatform>>());
    root->RegisterCreator(L"tbTexture", std::make_unique<tbProcessCreator<tbTexturePlatform>>());
    root->RegisterCreator(L"tbShader", std::make_unique<tbProcessCreator<tbShaderPlatform>>());
    root->RegisterCreator(L"tbShaderFragment",
                          std::make_unique<tbProcessCreator<tbShaderFragmentPlatform>>());
    // Has to follow the registrations, since it creates through the "tbShader" type at once.
    CreateBuiltInShaders();
    return 1;
}

// Both shaders are created with `deferred` 0, so they are made during the call, and with ids 178
// and 179 instead of -1, so they load from resources. The file name still counts: "pso" in it
// makes ShaderKindOf answer CompiledPixel, whose resource type is "Shaders".
void tbMaterialManager::CreateBuiltInShaders() {
    CreateShader(L"Shadow Pixel Shader", L"Media\\Shaders\\UnOptVertexAtributes\\Shadow.pso", 178, 0, 0,
                 nullptr);
    CreateShader(L"Vegetation Billboard Shadow Pixel Shader", L"Media\\Shaders\\Tx1_Shadow.pso", 179, 0, 0,
                 nullptr);
    m_NextTextureStage = 0;
}

int tbMaterialManager::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbMaterialManager::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

// The event goes out while the members still exist, and their deletion is then queued. Purge reads
// an empty context as a match for all, so an empty current context unloads everything.
int tbMaterialManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    Purge(Root()->GetContext(), 1);
    return 1;
}

// The order matters: handlers hear kReset before they are cleared, and the members go before the
// built-in shaders are made again, as a name still in the list would return the old object. The
// creators are not registered again, so Initialize must have run.
int tbMaterialManager::Reset() {
    Fire(Events::kReset);
    Purge({}, 0);
    tbEventManager::Clear();
    ReleaseEvents();
    CreateBuiltInShaders();
    return 1;
}

// Deletes at once like Reset, but does not clear the handlers and makes no new built-in shaders.
int tbMaterialManager::Shutdown() {
    Fire(Events::kShutdown);
    Purge({}, 0);
    return 1;
}

void tbMaterialManager::Purge(std::wstring_view context, int deferred) {
    ::Tamber::Tamber* root = Root();
    for (tbProcessList* list : {&m_Materials, &m_Textures, &m_Shaders}) {
        // Walks a snapshot, so that a deletion that changes the list cannot upset the loop.
        for (tbIProcess* process : list->Snapshot()) {
            // With context "A", a member stamped "B" is skipped and one stamped "A" is deleted;
            // with an empty context the comparison is never reached and nothing is skipped.
            if (!context.empty() && context != process->GetContext()) {
                continue;
            }
            root->DeleteProcess(process, deferred, list);
        }
    }
}

tbIMaterial* tbMaterialManager::FindMaterial(std::wstring_view name) const {
    return As<tbIMaterial>(Root()->FindProcess(name, &m_Materials));
}

// Last step of every material creation, whatever the type. The descriptor is a local of the
// calling method and ends with it, even when the creation is deferred.
tbIMaterial* tbMaterialManager::MakeMaterial(std::wstring_view type, const tbIParameters& desc, int deferred,
                                             tbIEventManager* eventManager) {
    return As<tbIMaterial>(Root()->CreateProcess(type, desc, deferred, eventManager, &m_Materials));
}

tbIMaterial* tbMaterialManager::CreateMaterial(std::wstring name, const std::vector<std::wstring>& textures,
                                               std::wstring vertexShader, std::wstring pixelShader,
                                               int shadowLight, int shadowReceiver, int deferred,
                                               tbIEventManager* eventManager) {
    const tbDescMaterial desc(std::move(name), textures, std::move(vertexShader), std::move(pixelShader),
                              shadowLight, shadowReceiver);
    return MakeMaterial(L"tbMaterial", desc, deferred, eventManager);
}

tbIMaterial* tbMaterialManager::CreateSimpleMaterial(std::wstring name, std::wstring texture,
                                                     std::wstring vertexShader, std::wstring pixelShader,
                                                     int shadowLight, int shadowReceiver, int deferred,
                                                     tbIEventManager* eventManager) {
    // One string in place of the list picks another descriptor constructor; the creator type stays
    // "tbMaterial".
    const tbDescMaterial desc(std::move(name), std::move(texture), std::move(vertexShader),
                              std::move(pixelShader), shadowLight, shadowReceiver);
    return MakeMaterial(L"tbMaterial", desc, deferred, eventManager);
}

tbIMaterial* tbMaterialManager::CreateAnimatedMaterial(std::wstring name,
                                                       const std::vector<tbMaterialDescription>& descriptions,
                                                       int shadowLight, int shadowReceiver, int deferred,
                                                       tbIEventManager* eventManager) {
    const tbDescMaterial desc(std::move(name), descriptions, shadowLight, shadowReceiver);
    return MakeMaterial(L"tbMaterial", desc, deferred, eventManager);
}

tbIMaterial* tbMaterialManager::CreateMaterialFromDescription(std::wstring name,
                                                              const tbMaterialDescription& description,
                                                              int shadowLight, int shadowReceiver,
                                                              int deferred, tbIEventManager* eventManager) {
    const tbDescMaterial desc(std::move(name), description, shadowLight, shadowReceiver);
    return MakeMaterial(L"tbMaterial", desc, deferred, eventManager);
}

tbIMaterial* tbMaterialManager::CreateWaterFallMaterial(std::wstring name,
                                                        const std::vector<std::wstring>& textures,
                                                        std::wstring vertexShader, std::wstring pixelShader,
                                                        std::uint8_t directionFlag, float firstSpeed,
                                                        float secondSpeed, int deferred,
                                                        tbIEventManager* eventManager) {
    // The two zeros stand where the other materials pass shadowLight and shadowReceiver, so
    // callers cannot set these here. The direction and speeds are not constructor arguments and
    // must be filled in before MakeMaterial.
    tbDescWaterFallMaterialPlatform desc(std::move(name), textures, std::move(vertexShader),
                                         std::move(pixelShader), 0, 0);
    desc.directionFlag = directionFlag;
    desc.firstSpeed = firstSpeed;
    desc.secondSpeed = secondSpeed;
    return MakeMaterial(L"tbWaterFallMaterial", desc, deferred, eventManager);
}

tbIMaterial* tbMaterialManager::CreateMistMaterial(std::wstring name,
                                                   const std::vector<std::wstring>& textures,
                                                   std::wstring vertexShader, std::wstring pixelShader,
                                                   int deferred, tbIEventManager* eventManager) {
    const tbDescMistMaterialPlatform desc(std::move(name), textures, std::move(vertexShader),
                                          std::move(pixelShader), 0, 0);
    return MakeMaterial(L"tbMistMaterial", desc, deferred, eventManager);
}

int tbMaterialManager::DeleteMaterial(tbIMaterial* material, int deferred) {
    return Root()->DeleteProcess(ProcessOf(material), deferred, &m_Materials);
}

tbITexture* tbMaterialManager::FindTexture(std::wstring_view name) const {
    return As<tbITexture>(Root()->FindProcess(name, &m_Textures));
}

tbITexture* tbMaterialManager::CreateTextureFromList(std::wstring name,
                                                     const std::vector<std::wstring>& fileNames,
                                                     int resourceId, int deferred,
                                                     tbIEventManager* eventManager) {
    const tbDescTexture desc(std::move(name), fileNames, resourceId);
    return As<tbITexture>(Root()->CreateProcess(L"tbTexture", desc, deferred, eventManager, &m_Textures));
}

tbITexture* tbMaterialManager::CreateTexture(std::wstring name, std::wstring fileName, int resourceId,
                                             int deferred, tbIEventManager* eventManager) {
    // Wraps the single name in a list of one, so both ways of creating a texture share one path.
    return CreateTextureFromList(std::move(name), {std::move(fileName)}, resourceId, deferred, eventManager);
}

int tbMaterialManager::DeleteTexture(tbITexture* texture, int deferred) {
    return Root()->DeleteProcess(ProcessOf(texture), deferred, &m_Textures);
}

tbIShader* tbMaterialManager::FindShader(std::wstring_view name) const {
    return As<tbIShader>(Root()->FindProcess(name, &m_Shaders));
}

tbIShader* tbMaterialManager::CreateShaderFragment(std::wstring name,
                                                   const tbMaterialDescription& description, int deferred,
                                                   tbIEventManager* eventManager) {
    // Goes into the list CreateShader uses, so a fragment asked for under the name of an existing
    // shader gets that shader back.
    const tbDescShaderFragment desc(std::move(name), description);
    return As<tbIShader>(
        Root()->CreateProcess(L"tbShaderFragment", desc, deferred, eventManager, &m_Shaders));
}

tbIShader* tbMaterialManager::CreateShader(std::wstring name, std::wstring fileName, int resourceId,
                                           std::uintptr_t resourceModule, int deferred,
                                           tbIEventManager* eventManager) {
    const tbDescShader desc(std::move(name), std::move(fileName), resourceId, resourceModule);
    return As<tbIShader>(Root()->CreateProcess(L"tbShader", desc, deferred, eventManager, &m_Shaders));
}

int tbMaterialManager::DeleteShader(tbIShader* shader, int deferred) {
    return Root()->DeleteProcess(ProcessOf(shader), deferred, &m_Shaders);
}

}  // namespace Tamber::Material

namespace Tamber::Material {

// This does not call itself: tbMaterialManager brings in the tbSingleton functions with
// using-declarations. Converting the pointer to the interface needs the full class, which the
// interface header only hides behind this declaration.
tbIMaterialManager* tbIMaterialManager::GetInstance() {
    return tbMaterialManager::GetInstance();
}

tbIMaterialManager* tbIMaterialManager::PeekInstance() {
    return tbMaterialManager::PeekInstance();
}

}  // namespace Tamber::Material
