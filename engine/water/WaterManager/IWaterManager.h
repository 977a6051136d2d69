#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamber {
class tbIEventManager;
}

namespace Tamber::Water {

class tbIWater;
struct tbWaterRecord;

// The manager of the water surfaces, "WaterManager": it makes the waters
// ("tbWater"), owns what they share (the Fresnel texture and the two water
// shaders) and runs their updates and drawing from its own events.
// Operations return 1 unless a result is named. Main thread only.
class tbIWaterManager {
public:
    virtual ~tbIWaterManager() = default;

    // The registered water manager, for other modules; a fatal error naming
    // it when none is registered.
    static tbIWaterManager* GetInstance();
    // The registered water manager, or null while none is.
    static tbIWaterManager* PeekInstance();

    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page, registers "tbWater" and creates the shared
    // resources.
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on its own events: the waters
    // armed this frame run their update.
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on its own events: the waters armed this frame
    // draw their reflection and refraction passes and then their surface.
    virtual int Render(std::uintptr_t argument) = 0;
    // Fires Events::kUnloadContext, then queues the deletion of the waters
    // of the root's current context.
    virtual int UnloadContext(std::uintptr_t argument) = 0;
    // Fires Events::kReset, deletes every water, drops its handlers and
    // creates the shared resources again.
    virtual int Reset(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown and deletes every water; the owner destroys
    // the manager.
    virtual int Shutdown() = 0;
    // 0: the waters are no longer armed, so they leave the frame.
    virtual int SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;

    // The water of that name, or null.
    virtual tbIWater* FindWater(std::wstring_view name) const = 0;
    // A "tbWater" over the scene's water record, which it keeps and reads
    // every frame (the record must outlive it); the existing water when the
    // name is taken, null when deferred. A null record is fatal ("Water
    // constructor error").
    virtual tbIWater* CreateWater(std::wstring name, tbWaterRecord* record, int deferred,
                                  tbIEventManager* eventManager) = 0;
    virtual int DeleteWater(tbIWater* water, int deferred) = 0;
};

}  // namespace Tamber::Water
