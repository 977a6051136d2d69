#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/proceduralgardens/Wind/ManagerSteps.h"
#include "engine/proceduralgardens/Wind/WindInstance.h"
#include "engine/proceduralgardens/interfaces/IWind.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::ProceduralGardens {

class tbWindVelocityDesc;
class tbWindDirectionDesc;

// "tbWind": instances over one velocity and one direction description (not
// owned), stepped once in the manager's update pass per update of each host
// it is registered with. Counted in the manager's "Winds Total" from
// construction to destruction, its instances in "Wind Instances Total".
class tbWind : public tbIWind, public tbProcess, public tbEventManager {
public:
    // A missing Desc is the fatal "Wind constructor error".
    explicit tbWind(const tbIParameters* desc);
    // Tells the manager it goes, so nothing keeps it.
    ~tbWind() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override { return static_cast<int>(m_Instances.size()); }
    const tbWindInstance* GetInstance(int index) const override;
    // The same instance, to step it alone.
    tbWindInstance* GetSteppedInstance(int index) { return const_cast<tbWindInstance*>(GetInstance(index)); }
    int RegisterEvents(tbIEventManager* eventManager) override { return m_Steps.RegisterOn(eventManager); }

    int SetFlag1(bool value);
    int SetStaggerVelocity(bool value);
    int SetFlag3(bool value);
    // Stores the count; the instances are not rebuilt. Returns 1.
    int SetInstanceCount(int count);

private:
    void BuildInstances();
    void DeleteInstances();
    // Fires the wind's own update, then steps every instance.
    int Update(std::uintptr_t);
    int Render(std::uintptr_t);

    const tbWindVelocityDesc* m_Velocity;
    const tbWindDirectionDesc* m_Direction;
    std::int32_t m_Flag1;
    std::int32_t m_StaggerVelocity;
    std::int32_t m_Flag3;
    std::int32_t m_InstanceCount;
    std::vector<std::unique_ptr<tbWindInstance>> m_Instances;
    tbManagerSteps m_Steps;
};

}  // namespace Tamber::ProceduralGardens
