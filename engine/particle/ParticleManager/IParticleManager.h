#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tamber {
class tbEventManager;
class tbIMesh;
class tbINode;
struct tbProjectObject;
}  // namespace Tamber

namespace Tamber::Particle {

class tbIParticleEmitter;

// The manager of the particle emitters, "ParticleManager": it makes, finds
// and deletes them (one list, names unique in it). Operations return 1
// unless a result is named. Main thread only.
class tbIParticleManager {
public:
    // The registered particle manager; fatal while there is none.
    static tbIParticleManager* GetInstance();

    virtual ~tbIParticleManager() = default;
    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page and registers the creator "tbParticleEmitter".
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on the manager's own events (the
    // global bus's Events::kManagersUpdate).
    virtual int Update(std::uintptr_t argument) = 0;
    // Fires Events::kRender on the manager's own events.
    virtual int Render(std::uintptr_t argument) = 0;
    // Fires Events::kUnloadContext, then queues the deletion of every emitter
    // of the root's current context.
    virtual int UnloadContext(std::uintptr_t argument) = 0;
    // Fires Events::kReset, deletes every emitter at once and drops its own
    // handlers (the global bus's 64).
    virtual int Reset(std::uintptr_t argument) = 0;
    // Fires Events::kShutdown and deletes every emitter; the manager's owner
    // destroys it afterwards.
    virtual int Shutdown() = 0;

    // The emitter of that name, or null.
    virtual tbIParticleEmitter* FindParticleEmitter(std::wstring_view name) const = 0;
    // A "tbParticleEmitter" of `definition` (not owned; it must outlive the
    // emitter) whose particles are elements of one instance of `mesh`,
    // attached to `host`. `trigger` 0 or 1: spawns need the first or second
    // action value of input record 0; any other value: none. With `events`,
    // the emitter registers there. Null when deferred, or when the
    // definition is refused (a pool above 10,000 particles, logged once).
    // A name already in the list answers that emitter.
    virtual tbIParticleEmitter* CreateParticleEmitter(std::wstring name, const tbProjectObject* definition,
                                                      tbIMesh* mesh, tbINode* host, int hideHostWhenDone,
                                                      int trigger, std::uint8_t active, bool deferred,
                                                      tbEventManager* events) = 0;
    // The root's DeleteProcess of the emitter in the list.
    virtual int DeleteParticleEmitter(tbIParticleEmitter* emitter, bool deferred) = 0;
};

}  // namespace Tamber::Particle
