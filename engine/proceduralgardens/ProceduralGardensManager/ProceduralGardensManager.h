#pragma once

#include <string>

#include "engine/core/Process/Process.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"

namespace Tamber::ProceduralGardens {

// "ProceduralGardensManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it; its Render draws no trees.
class tbProceduralGardensManager : public tbIProceduralGardensManager, public tbProcess {
public:
    // The instance, created on first use.
    static tbProceduralGardensManager* GetInstance() {
        return static_cast<tbProceduralGardensManager*>(tbIProceduralGardensManager::GetInstance());
    }
    // The instance if one exists, null otherwise; never creates.
    static tbProceduralGardensManager* PeekInstance() {
        return static_cast<tbProceduralGardensManager*>(tbIProceduralGardensManager::PeekInstance());
    }

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override { return 1; }
    int Update() override { return 1; }
    int Render() override { return 1; }
    int Reset() override { return 1; }
    // Deletes the manager; the next GetInstance makes a new one.
    int Shutdown() override {
        delete this;
        return 1;
    }
    // No trees, no wind.
    const tbIWind* GetCurrentWind() const override { return nullptr; }

private:
    std::wstring m_Name = L"ProceduralGardensManager";
};

}  // namespace Tamber::ProceduralGardens
