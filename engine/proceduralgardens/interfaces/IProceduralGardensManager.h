#pragma once

#include <string>

#include "engine/core/Singleton/Singleton.h"
#include "engine/proceduralgardens/interfaces/IWind.h"

namespace Tamber::ProceduralGardens {

class tbProceduralGardensManager;

// The manager of the generated trees and their winds, as the application shell drives it. Every
// operation returns 1. Its one instance is reached here, so that the modules below the
// vegetation's own (the meshes) see it through this interface only.
class tbIProceduralGardensManager
    : public tbSingleton<tbIProceduralGardensManager, tbProceduralGardensManager> {
public:
    virtual ~tbIProceduralGardensManager() = default;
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
    // Drops everything and deletes the manager; the next GetInstance makes a new one.
    virtual int Shutdown() = 0;
    // The wind the trees sway in now, or null when there is none. Not owned.
    virtual const tbIWind* GetCurrentWind() const = 0;
};

}  // namespace Tamber::ProceduralGardens
