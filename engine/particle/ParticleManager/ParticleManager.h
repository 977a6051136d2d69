#pragma once

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/particle/ParticleManager/IParticleManager.h"

namespace Tamber::Particle {

// "ParticleManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbParticleManager : public tbStandInManager<tbIParticleManager, tbParticleManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbParticleManager";
    tbParticleManager() : tbStandInManager(L"ParticleManager") {}
};

}  // namespace Tamber::Particle
