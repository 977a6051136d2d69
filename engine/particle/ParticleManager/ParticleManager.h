/*
 * Declares the particle manager, which holds the emitter list and is a process, an event manager
 * and a singleton at once. Being an event manager lets its lifecycle methods fire events on
 * itself, which subscribers receive before any emitters are cleared. The using declarations settle
 * which GetInstance a caller gets, since tbIParticleManager has one as well.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/particle/ParticleManager/IParticleManager.h"

namespace Tamber::Particle {

// "ParticleManager": the one list of emitters, the creator and the
// lifecycle.
class tbParticleManager : public tbIParticleManager,
                          public tbProcess,
                          public tbEventManager,
                          public tbSingleton<tbParticleManager> {
public:
    // Not what GetName returns: that is m_Name, L"ParticleManager", without the prefix. Code that
    // looks the manager up by name has to use the right one of the two.
    static constexpr std::wstring_view kManagerName = L"tbParticleManager";
    using tbSingleton<tbParticleManager>::GetInstance;
    using tbSingleton<tbParticleManager>::PeekInstance;

    // The heading only.
    class tbParticleEmittertatistics : public tbHeadingStatistics {
    public:
        tbParticleEmittertatistics();
    };

    tbParticleManager();
    ~tbParticleManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext(std::uintptr_t argument) override;
    int Reset(std::uintptr_t argument) override;
    int Shutdown() override;

    tbIParticleEmitter* FindParticleEmitter(std::wstring_view name) const override;
    tbIParticleEmitter* CreateParticleEmitter(std::wstring name, const tbProjectObject* definition,
                                              tbIMesh* mesh, tbINode* host, int hideHostWhenDone, int trigger,
                                              std::uint8_t active, bool deferred,
                                              tbEventManager* events) override;
    int DeleteParticleEmitter(tbIParticleEmitter* emitter, bool deferred) override;

    // Deletes the emitters of `context` (every emitter when empty), in list
    // order: through the root's deferred delete, or at once.
    void ClearProcesses(std::wstring_view context, bool deferred);
    std::size_t GetEmitterCount() const { return m_Emitters.Size(); }

private:
    std::wstring m_Name = L"ParticleManager";
    // The root receives this list's address with each create, find and delete, so an emitter made
    // with another list would not be found or cleared here.
    tbProcessList m_Emitters;
};

}  // namespace Tamber::Particle
