#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EventManager/Delegate.h"

namespace Tamber {

class tbIProcess;
class tbIEventManager;

// The event bits, shared by the whole program.
namespace Events {
inline constexpr std::uint32_t kUpdate = 2;
inline constexpr std::uint32_t kRender = 4;
inline constexpr std::uint32_t kSecondRenderPass = 8;
inline constexpr std::uint32_t kPauseSet = 16;
inline constexpr std::uint32_t kPauseCleared = 32;
inline constexpr std::uint32_t kReset = 64;
inline constexpr std::uint32_t kRestPose = 128;
inline constexpr std::uint32_t kShutdown = 256;
inline constexpr std::uint32_t kShadowCasterPass = 1024;
inline constexpr std::uint32_t kWaterReflectionPass = 2048;
inline constexpr std::uint32_t kWaterRefractionPass = 4096;
inline constexpr std::uint32_t kPick = 8192;
// Fired on a particle's element each time an emitter spawns it.
inline constexpr std::uint32_t kParticleSpawn = 0x8000;
inline constexpr std::uint32_t kManagersUpdate = 0x10000;
inline constexpr std::uint32_t kHdrSceneBegin = 0x20000;
inline constexpr std::uint32_t kManagersRender = 0x40000;
inline constexpr std::uint32_t kAfterRender = 0x80000;
inline constexpr std::uint32_t kApplyQueued = 0x100000;
inline constexpr std::uint32_t kApplyQueuedAndUpdate = 0x100002;
inline constexpr std::uint32_t kUnloadContext = 0x200000;
inline constexpr std::uint32_t kAfterRenderSecondEye = 0x400000;
}  // namespace Events

// A lifetime that never expires.
inline constexpr float kForever = -1.0f;
// A list position that means "append".
inline constexpr int kAppend = -1;

// One subscription, owned by the event manager that created it.
class tbIEventEntry {
public:
    virtual ~tbIEventEntry() = default;
    virtual tbIEventManager* GetEventManager() const = 0;
    // Target = null; returns 1.
    virtual int DetachTarget() = 0;
    virtual int SetEventMask(std::uint32_t mask) = 0;
    // The time (seconds of the root's clock) from which the lifetime counts; returns 1.
    virtual int SetStartTime(float seconds) = 0;
};

// A set of subscriptions that a fire of event bits delivers to. Changes to the
// set are queued and applied by a fire that includes Events::kApplyQueued.
// Clearing is tbEventManager::Clear (not part of this interface).
class tbIEventManager {
public:
    virtual ~tbIEventManager() = default;

    // Applies queued changes (with Events::kApplyQueued), collects messages
    // (with Events::kUpdate), calls every active entry whose mask shares a bit
    // with `bits`, in list order, then removes expired entries and messages.
    // Returns 1.
    virtual int Fire(std::uint32_t bits) = 0;

    // A new entry owned by this manager, not active. `lifetime` in seconds
    // from `startTime` (kForever: never expires); `position` is where the
    // entry goes in the active list when activated (out of range: append);
    // `autoDelete` 1 deletes the entry when it is removed.
    virtual tbIEventEntry* CreateEntry(std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                                       std::uintptr_t argument, float lifetime, float startTime, int position,
                                       int autoDelete) = 0;
    // CreateEntry, then queued for activation at the next fire with Events::kApplyQueued.
    virtual tbIEventEntry* AddEvent(std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                                    std::uintptr_t argument, float lifetime, float startTime, int position,
                                    int autoDelete) = 0;
    // The usual subscription: forever, from now, appended, deleted when removed,
    // active from the next fire with Events::kApplyQueued.
    tbIEventEntry* Subscribe(std::uint32_t mask, tbDelegate delegate, tbIProcess* target,
                             std::uintptr_t argument = 0) {
        return AddEvent(mask, delegate, target, argument, kForever, 0.0f, kAppend, 1);
    }
    // Queues an existing entry of this manager for activation; returns 1.
    virtual int ActivateEntry(tbIEventEntry* entry) = 0;
    // Deferred (non-zero): queued for the next fire with Events::kApplyQueued.
    // Immediate: removed now (deleted when auto-delete), every reference to it
    // purged. Returns 1.
    virtual int RemoveEvent(tbIEventEntry* entry, int deferred) = 0;
    // The process registers its handlers here at the next fire with
    // Events::kApplyQueued; returns 1.
    virtual int QueueRegisterEvents(tbIProcess* process) = 0;
    // The process releases its handlers at the next fire with
    // Events::kApplyQueued; returns 1.
    virtual int QueueUnsubscribe(tbIProcess* process) = 0;
    // QueueUnsubscribe of the process of that name in the root's main list,
    // when there is one; returns 1.
    virtual int QueueUnsubscribeByName(std::wstring_view name) = 0;
};

}  // namespace Tamber
