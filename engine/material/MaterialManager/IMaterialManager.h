#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber {
class tbIEventManager;
}

namespace Tamber::Material {

class tbIMaterial;
class tbITexture;
class tbIShader;
class tbMaterialDescription;

// Creates materials, textures, shaders and shader fragments by type name
// through the root, keeps them in its own lists and finds them by name.
// Names are the sharing key: creating one whose name is already in its list
// returns the existing object and loads nothing. Every creation passes
// `deferred` and `eventManager` to the root: it returns the created (or
// existing) object, or null for a deferred creation. A resource id of -1
// loads from the file; a resource module of 0 is the program itself.
// Operations return 1 unless a result is named. Main thread only.
class tbIMaterialManager {
public:
    virtual ~tbIMaterialManager() = default;

    // The registered material manager, for other modules; a fatal error naming it
    // when none is registered.
    static tbIMaterialManager* GetInstance();
    // The registered material manager, or null: for what outlives it.
    static tbIMaterialManager* PeekInstance();

    // "MaterialManager".
    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page, registers the six creators and creates the
    // built-in shadow shaders.
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on the manager's own event manager.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on the manager's own event manager.
    virtual int Render(std::uintptr_t argument) = 0;
    // Queues the deletion of the members of the root's current context.
    virtual int UnloadContext() = 0;
    // Destroys every member, clears the handlers, creates the built-in
    // shaders again and resets the next free texture stage.
    virtual int Reset() = 0;
    // Destroys every member; the owner destroys the manager.
    virtual int Shutdown() = 0;

    virtual tbIMaterial* FindMaterial(std::wstring_view name) const = 0;
    // One description of the textures (as further textures) and the shaders.
    virtual tbIMaterial* CreateMaterial(std::wstring name, const std::vector<std::wstring>& textures,
                                        std::wstring vertexShader, std::wstring pixelShader, int shadowLight,
                                        int shadowReceiver, int deferred, tbIEventManager* eventManager) = 0;
    // One description with one first texture.
    virtual tbIMaterial* CreateSimpleMaterial(std::wstring name, std::wstring texture,
                                              std::wstring vertexShader, std::wstring pixelShader,
                                              int shadowLight, int shadowReceiver, int deferred,
                                              tbIEventManager* eventManager) = 0;
    // One frame per description when there are two or more (at least one).
    virtual tbIMaterial* CreateAnimatedMaterial(std::wstring name,
                                                const std::vector<tbMaterialDescription>& descriptions,
                                                int shadowLight, int shadowReceiver, int deferred,
                                                tbIEventManager* eventManager) = 0;
    virtual tbIMaterial* CreateMaterialFromDescription(std::wstring name,
                                                       const tbMaterialDescription& description,
                                                       int shadowLight, int shadowReceiver, int deferred,
                                                       tbIEventManager* eventManager) = 0;
    virtual tbIMaterial* CreateWaterFallMaterial(std::wstring name, const std::vector<std::wstring>& textures,
                                                 std::wstring vertexShader, std::wstring pixelShader,
                                                 std::uint8_t directionFlag, float firstSpeed,
                                                 float secondSpeed, int deferred,
                                                 tbIEventManager* eventManager) = 0;
    virtual tbIMaterial* CreateMistMaterial(std::wstring name, const std::vector<std::wstring>& textures,
                                            std::wstring vertexShader, std::wstring pixelShader, int deferred,
                                            tbIEventManager* eventManager) = 0;
    virtual int DeleteMaterial(tbIMaterial* material, int deferred) = 0;

    virtual tbITexture* FindTexture(std::wstring_view name) const = 0;
    // Loads the first file name (a volume texture counts them all).
    virtual tbITexture* CreateTextureFromList(std::wstring name, const std::vector<std::wstring>& fileNames,
                                              int resourceId, int deferred,
                                              tbIEventManager* eventManager) = 0;
    virtual tbITexture* CreateTexture(std::wstring name, std::wstring fileName, int resourceId, int deferred,
                                      tbIEventManager* eventManager) = 0;
    virtual int DeleteTexture(tbITexture* texture, int deferred) = 0;

    // Shaders and shader fragments share one list.
    virtual tbIShader* FindShader(std::wstring_view name) const = 0;
    virtual tbIShader* CreateShaderFragment(std::wstring name, const tbMaterialDescription& description,
                                            int deferred, tbIEventManager* eventManager) = 0;
    virtual tbIShader* CreateShader(std::wstring name, std::wstring fileName, int resourceId,
                                    std::uintptr_t resourceModule, int deferred,
                                    tbIEventManager* eventManager) = 0;
    virtual int DeleteShader(tbIShader* shader, int deferred) = 0;

    // The texture stage the next texture applied takes: a material's apply
    // starts it at 0, each texture (the shadow map included) takes one.
    virtual int GetNextTextureStage() const = 0;
    virtual void SetNextTextureStage(int stage) = 0;
};

}  // namespace Tamber::Material
