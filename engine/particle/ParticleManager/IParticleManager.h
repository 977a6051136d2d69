#pragma once

#include <string>

namespace Tamber::Particle {

// The manager of the particle emitters, as the application shell drives it. Every
// operation returns 1.
class tbIParticleManager {
public:
    virtual ~tbIParticleManager() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int Initialize() = 0;
    // The manager's share of the frame's update (the global bus's
    // Events::kManagersUpdate).
    virtual int Update() = 0;
    // The manager's share of the frame's render (the global bus's
    // Events::kManagersRender).
    virtual int Render() = 0;
    // Drops everything the manager made (the global bus's 64).
    virtual int Reset() = 0;
    // Drops everything; the manager's owner destroys it afterwards.
    virtual int Shutdown() = 0;
};

}  // namespace Tamber::Particle
