#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/proceduralgardens/Wind/ManagerSteps.h"
#include "engine/proceduralgardens/interfaces/IWind.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::ProceduralGardens {

// One velocity key; holds in seconds, the turn rate in radians per frame.
struct tbWindVelocityKey {
    float speed = 0.0f;
    float turnRate = 0.0f;
    float hold = 0.0f;
    std::int32_t easeOut = 0;
    std::int32_t easeIn = 0;
    float easingRate = 0.0f;
};

// One direction key; angles in radians, the hold in seconds.
struct tbWindDirectionKey {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float thirdValue = 0.0f;
    float pitchRateFactor = 0.0f;
    float hold = 0.0f;
    std::int32_t firstFlag = 0;
    std::int32_t secondFlag = 0;
};

// What the velocity and direction descriptions share: their keys, and the
// update and render handlers the manager steps (forwarded to their own event
// manager).
template <class Interface, class Key>
class tbWindKeys : public Interface, public tbProcess, public tbEventManager {
public:
    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetKeyCount() const override { return static_cast<int>(m_Keys.size()); }
    // Key `index`, or the first key when `index` is out of range; null while
    // there are no keys.
    const Key* GetKey(int index) const {
        if (m_Keys.empty()) {
            return nullptr;
        }
        const bool inRange = index >= 0 && static_cast<std::size_t>(index) < m_Keys.size();
        return m_Keys[inRange ? static_cast<std::size_t>(index) : 0].get();
    }
    int RegisterEvents(tbIEventManager* eventManager) override { return m_Steps.RegisterOn(eventManager); }

protected:
    explicit tbWindKeys(const tbIParameters* desc)
        : tbProcess(desc),
          m_Steps(this, MakeDelegate(this, &tbWindKeys::OnUpdate),
                  MakeDelegate(this, &tbWindKeys::OnRender)) {}
    ~tbWindKeys() override { Fire(Events::kShutdown); }

    std::vector<std::unique_ptr<Key>> m_Keys;

private:
    int OnUpdate(std::uintptr_t) { return Fire(Events::kApplyQueuedAndUpdate); }
    int OnRender(std::uintptr_t) { return Fire(Events::kRender); }

    tbManagerSteps m_Steps;
};

// "tbWindVelocityDesc": speed and turn-rate keys.
class tbWindVelocityDesc : public tbWindKeys<tbIWindVelocityDesc, tbWindVelocityKey> {
public:
    // A missing Desc is the fatal "WindVelocity constructor error".
    explicit tbWindVelocityDesc(const tbIParameters* desc);

    int AddKey(float speed, float turnRate, float easingRate, float hold, bool easeOut, bool easeIn) override;
    int AddRandomKeys(float minimumSpeed, float maximumSpeed, float minimumEasingRate,
                      float maximumEasingRate, float minimumTurnRate, float maximumTurnRate,
                      float minimumHold, float maximumHold, int count) override;
};

// "tbWindDirectionDesc": yaw and pitch keys.
class tbWindDirectionDesc : public tbWindKeys<tbIWindDirectionDesc, tbWindDirectionKey> {
public:
    // A missing Desc is the fatal "WindDirection constructor error".
    explicit tbWindDirectionDesc(const tbIParameters* desc);

    int AddKey(float yaw, float pitch, float thirdValue, float pitchRateFactor, float hold, bool firstFlag,
               bool secondFlag) override;
};

}  // namespace Tamber::ProceduralGardens
