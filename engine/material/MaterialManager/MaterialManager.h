/*
 * Declares the concrete manager behind tbIMaterialManager and the state its methods share: three
 * process lists and the texture stage counter. Being an event manager itself, it passes Update,
 * Render, Reset and the like on to its subscribers, while the lists are filled and searched
 * through the Create, Find and Delete methods. Initialize comes first, as the creator types and
 * the built-in shaders depend on it; UnloadContext, Reset and Shutdown later empty the lists, by
 * context or wholly.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/material/MaterialManager/IMaterialManager.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Material {

// The material manager singleton, "MaterialManager". It also keeps the next
// free texture stage: materials reset it to 0 before their textures apply,
// each texture that binds takes it and raises it by one, and what binds after
// a material's textures (the shadow map) takes the next value.
class tbMaterialManager : public tbIMaterialManager,
                          public tbProcess,
                          public tbEventManager,
                          public tbSingleton<tbMaterialManager> {
public:
    // Not the name GetName returns, which is "MaterialManager" without the prefix.
    static constexpr std::wstring_view kManagerName = L"tbMaterialManager";
    // As its own class (its interface answers other modules).
    using tbSingleton<tbMaterialManager>::GetInstance;
    using tbSingleton<tbMaterialManager>::PeekInstance;
    tbMaterialManager();
    // The manager's page: the heading only.
    class tbMaterialStatistics : public tbHeadingStatistics {
    public:
        tbMaterialStatistics();
    };

    ~tbMaterialManager() override;

    // Answers with the fixed m_Name, not with the name the tbProcess base keeps.
    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    // The arguments of Update and Render are ignored.
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext() override;
    int Reset() override;
    int Shutdown() override;

    // Looks only in the material list, so a texture or shader may bear the same name without a
    // clash.
    tbIMaterial* FindMaterial(std::wstring_view name) const override;
    tbIMaterial* CreateMaterial(std::wstring name, const std::vector<std::wstring>& textures,
                                std::wstring vertexShader, std::wstring pixelShader, int shadowLight,
                                int shadowReceiver, int deferred, tbIEventManager* eventManager) override;
    tbIMaterial* CreateSimpleMaterial(std::wstring name, std::wstring texture, std::wstring vertexShader,
                                      std::wstring pixelShader, int shadowLight, int shadowReceiver,
                                      int deferred, tbIEventManager* eventManager) override;
    tbIMaterial* CreateAnimatedMaterial(std::wstring name,
                                        const std::vector<tbMaterialDescription>& descriptions,
                                        int shadowLight, int shadowReceiver, int deferred,
                                        tbIEventManager* eventManager) override;
    tbIMaterial* CreateMaterialFromDescription(std::wstring name, const tbMaterialDescription& description,
                                               int shadowLight, int shadowReceiver, int deferred,
                                               tbIEventManager* eventManager) override;
    tbIMaterial* CreateWaterFallMaterial(std::wstring name, const std::vector<std::wstring>& textures,
                                         std::wstring vertexShader, std::wstring pixelShader,
                                         std::uint8_t directionFlag, float firstSpeed, float secondSpeed,
                                         int deferred, tbIEventManager* eventManager) override;
    tbIMaterial* CreateMistMaterial(std::wstring name, const std::vector<std::wstring>& textures,
                                    std::wstring vertexShader, std::wstring pixelShader, int deferred,
                                    tbIEventManager* eventManager) override;
    int DeleteMaterial(tbIMaterial* material, int deferred) override;

    tbITexture* FindTexture(std::wstring_view name) const override;
    tbITexture* CreateTextureFromList(std::wstring name, const std::vector<std::wstring>& fileNames,
                                      int resourceId, int deferred, tbIEventManager* eventManager) override;
    tbITexture* CreateTexture(std::wstring name, std::wstring fileName, int resourceId, int deferred,
                              tbIEventManager* eventManager) override;
    int DeleteTexture(tbITexture* texture, int deferred) override;

    // Can return a fragment as well as a loaded shader, since both are kept in m_Shaders.
    tbIShader* FindShader(std::wstring_view name) const override;
    tbIShader* CreateShaderFragment(std::wstring name, const tbMaterialDescription& description, int deferred,
                                    tbIEventManager* eventManager) override;
    tbIShader* CreateShader(std::wstring name, std::wstring fileName, int resourceId,
                            std::uintptr_t resourceModule, int deferred,
                            tbIEventManager* eventManager) override;
    int DeleteShader(tbIShader* shader, int deferred) override;

    // Reading the stage does not take it: whoever binds a texture must also store the value plus
    // one. With two textures and a shadow map, the stage is set to 0, the textures bind at 0 and
    // 1, and the shadow map finds 2.
    int GetNextTextureStage() const override { return m_NextTextureStage; }
    // No range is checked here; the caller has to keep the stage within what the device offers.
    void SetNextTextureStage(int stage) override { m_NextTextureStage = stage; }
    std::size_t GetMaterialCount() const { return m_Materials.Size(); }
    std::size_t GetTextureCount() const { return m_Textures.Size(); }
    // Counts fragments and the built-in shaders too, as they share the list.
    std::size_t GetShaderCount() const { return m_Shaders.Size(); }

private:
    // `type` has to be one of the material names registered by Initialize: "tbMaterial",
    // "tbWaterFallMaterial" or "tbMistMaterial".
    tbIMaterial* MakeMaterial(std::wstring_view type, const tbIParameters& desc, int deferred,
                              tbIEventManager* eventManager);
    // "Shadow Pixel Shader" and "Vegetation Billboard Shadow Pixel Shader";
    // then the next free texture stage is 0.
    void CreateBuiltInShaders();
    // Deletes (or, `deferred`, queues the deletion of) every member stamped
    // with `context`, materials first; an empty context matches all.
    void Purge(std::wstring_view context, int deferred);

    // A member and not a literal, because GetName returns a reference to a std::wstring.
    std::wstring m_Name = L"MaterialManager";
    // Purge and the destructor name the three lists one by one, so a new list must be added to
    // both, after the lists whose members refer to its own.
    tbProcessList m_Materials;
    tbProcessList m_Textures;
    int m_NextTextureStage = 0;
    tbProcessList m_Shaders;
};

}  // namespace Tamber::Material
