/*
 * Steps one wind state frame by frame through two cyclic key tracks, one for speed and turn rate,
 * one for yaw and pitch. Each track is a small state machine in its reached flags: both 1 means
 * the key is being held, a 0 marks a value still on its way. The velocity track runs first,
 * because the direction track turns at the rate it leaves behind. Construction puts both tracks
 * into a hold stamped with the current clock.
 */
#include "engine/proceduralgardens/Wind/WindInstance.h"

#include <cmath>

#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Root/Tamber.h"
#include "engine/proceduralgardens/Wind/WindDescriptions.h"

namespace Tamber::ProceduralGardens {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// Radians per frame the turn rate changes by, and per frame and unit of speed
// the angles turn by when a key's turn rate is 0.
constexpr float kTurnRateStep = 0.00116355f;
constexpr float kTurnPerSpeed = 0.0069813f;

struct tbDescWindInstance : tbDesc<tbDescWindInstance> {
    using tbDesc::tbDesc;
};

// Whole seconds of the root's clock, truncated toward zero.
std::int32_t WholeSeconds() {
    return static_cast<std::int32_t>(::Tamber::Tamber::GetInstance()->GetTime());
}

// Both times are whole seconds, so a hold of 2 stamped at 10.9 ends once the clock shows 12.0, and
// a hold of 2.5 needs a difference of 3. If the clock falls behind the stamp, the unsigned cast
// makes the difference huge and the hold ends.
bool HoldIsOver(std::int32_t now, std::int32_t stamp, float hold) {
    return static_cast<float>(static_cast<std::uint32_t>(now - stamp)) >= hold;
}

// Turns `angle` by `step` toward `target` the shorter way round (a half-turn
// turns up), keeping it in [0, 2 pi); true once it has reached or passed the
// target. The angle keeps the stepped value.
bool TurnToward(float& angle, float target, float step) {
    if (angle == target) {
        return true;
    }
    const float delta = target - angle;
    const bool down = delta > kPi || (-kPi < delta && delta < 0.0f);
    if (down) {
        angle -= step;
        if (angle < 0.0f) {
            angle += kTwoPi;
        }
        // Below -pi means the step went down through 0 past the target: from 0.2 toward 0.1, a
        // step of 0.3 lands near 6.183 and leaves about -6.08.
        const float after = target - angle;
        return (0.0f <= after && after < kPi) || after < -kPi;
    }
    angle += step;
    if (angle >= kTwoPi) {
        angle -= kTwoPi;
    }
    // Landing exactly on the target leaves 0, which does not count here; the equality test of the
    // next call reports it.
    const float after = target - angle;
    return after > kPi || (-kPi < after && after < 0.0f);
}

// The easing limit and weight at `p` for leaving a key with `easeOut` and
// arriving at one with `easeIn`.
float EasingLimit(int easeOut, int easeIn) {
    if (easeOut == 1 && easeIn == 1) {
        return kPi;
    }
    if (easeOut == 0 && easeIn == 0) {
        return 1.0f;
    }
    return kHalfPi;
}

// Each curve runs from 0 to 1 as p goes from 0 to its EasingLimit. Eased at both ends it is 0.5 at
// pi / 2; at pi / 4, easing only out gives about 0.29 and only in about 0.71.
float EasingWeight(int easeOut, int easeIn, float p) {
    if (easeOut == 1 && easeIn == 1) {
        return 1.0f - (std::cos(p) + 1.0f) * 0.5f;
    }
    if (easeOut == 0 && easeIn == 0) {
        return p;
    }
    return easeOut == 1 ? 1.0f - std::cos(p) : std::sin(p);
}

}  // namespace

// The descriptions are kept as plain pointers and read at once by Start, so both must be non-null
// and outlive the instance.
tbWindInstance::tbWindInstance(const std::wstring& name, const tbWindVelocityDesc* velocity,
                               const tbWindDirectionDesc* direction, int velocityKey, int directionKey)
    : tbProcess(std::make_unique<tbDescWindInstance>(name).get()),
      m_VelocityDesc(velocity),
      m_DirectionDesc(direction) {
    Start(velocityKey, directionKey);
}

tbWindInstance::~tbWindInstance() {
    Fire(Events::kShutdown);
}

void tbWindInstance::Start(int velocityKey, int directionKey) {
    m_VelocityIndex = velocityKey;
    m_DirectionIndex = directionKey;
    if (const tbWindVelocityKey* key = m_VelocityDesc->GetKey(velocityKey)) {
        m_Speed = m_StartSpeed = key->speed;
        m_TurnRate = key->turnRate;
    }
    m_Easing = 0.0f;
    if (const tbWindDirectionKey* key = m_DirectionDesc->GetKey(directionKey)) {
        m_Yaw = key->yaw;
        m_Pitch = key->pitch;
    }
    m_VelocityHoldStamp = m_DirectionHoldStamp = WholeSeconds();
    m_YawReached = m_PitchReached = m_SpeedReached = m_TurnReached = 1;
}

int tbWindInstance::Update() {
    // One empty description freezes both tracks, since the steps below dereference the current key
    // of each without a check.
    if (m_VelocityDesc->GetKeyCount() == 0 || m_DirectionDesc->GetKeyCount() == 0) {
        return 1;
    }
    const float frameScale = ::Tamber::Tamber::GetInstance()->GetFrameScale();
    const std::int32_t now = WholeSeconds();
    StepVelocity(frameScale, now);
    StepDirection(frameScale, now);
    return 1;
}

void tbWindInstance::StepVelocity(float frameScale, int now) {
    if (m_SpeedReached == 1 && m_TurnReached == 1) {
        if (HoldIsOver(now, m_VelocityHoldStamp, m_VelocityDesc->GetKey(m_VelocityIndex)->hold)) {
            AdvanceVelocity();
        }
        return;
    }
    if (m_SpeedReached == 0) {
        const tbWindVelocityKey& key = *m_VelocityDesc->GetKey(m_VelocityIndex);
        if (m_Speed == key.speed) {
            ReachSpeed(key, now);
        } else {
            m_Easing += key.easingRate * frameScale;
            const int count = m_VelocityDesc->GetKeyCount();
            // Key 0 is reached from the last key; with a single key, the previous key is that key
            // itself.
            const tbWindVelocityKey& previous =
                *m_VelocityDesc->GetKey(m_VelocityIndex == 0 ? count - 1 : m_VelocityIndex - 1);
            if (m_Easing >= EasingLimit(previous.easeOut, key.easeIn)) {
                ReachSpeed(key, now);
            } else {
                // Computed from the fixed start speed, not the last frame's: from 2 to 6, a weight
                // of 0.5 gives 4.
                m_Speed = m_StartSpeed +
                          (key.speed - m_StartSpeed) * EasingWeight(previous.easeOut, key.easeIn, m_Easing);
            }
        }
    }
    if (m_TurnReached == 0) {
        // After an immediate advance this already heads for the new key.
        const tbWindVelocityKey& key = *m_VelocityDesc->GetKey(m_VelocityIndex);
        if (m_TurnRate == key.turnRate) {
            ReachTurn(key, now);
        } else if (key.turnRate < m_TurnRate) {
            m_TurnRate = static_cast<float>(m_TurnRate - static_cast<double>(kTurnRateStep) * frameScale);
            if (key.turnRate >= m_TurnRate) {
                ReachTurn(key, now);
            }
        } else {
            m_TurnRate = static_cast<float>(m_TurnRate + static_cast<double>(kTurnRateStep) * frameScale);
            if (key.turnRate <= m_TurnRate) {
                ReachTurn(key, now);
            }
        }
    }
}

void tbWindInstance::ReachSpeed(const tbWindVelocityKey& key, int now) {
    m_Speed = m_StartSpeed = key.speed;
    m_SpeedReached = 1;
    if (m_TurnReached == 1) {
        HoldOrAdvance(key, now);
    }
}

void tbWindInstance::ReachTurn(const tbWindVelocityKey& key, int now) {
    m_TurnRate = key.turnRate;
    m_TurnReached = 1;
    if (m_SpeedReached == 1) {
        HoldOrAdvance(key, now);
    }
}

// Called by whichever of speed and turn rate arrives last. An advance clears both flags, so at
// most one key is left per frame.
void tbWindInstance::HoldOrAdvance(const tbWindVelocityKey& key, int now) {
    if (key.hold > 0.0f) {
        m_VelocityHoldStamp = now;
    } else {
        AdvanceVelocity();
    }
}

void tbWindInstance::AdvanceVelocity() {
    m_VelocityIndex = m_VelocityIndex + 1 == m_VelocityDesc->GetKeyCount() ? 0 : m_VelocityIndex + 1;
    m_Easing = 0.0f;
    m_SpeedReached = m_TurnReached = 0;
}

void tbWindInstance::StepDirection(float frameScale, int now) {
    const tbWindDirectionKey& key = *m_DirectionDesc->GetKey(m_DirectionIndex);
    if (m_YawReached == 1 && m_PitchReached == 1) {
        if (HoldIsOver(now, m_DirectionHoldStamp, key.hold)) {
            m_DirectionIndex =
                m_DirectionIndex + 1 == m_DirectionDesc->GetKeyCount() ? 0 : m_DirectionIndex + 1;
            m_YawReached = m_PitchReached = 0;
        }
        return;
    }
    // The turn rate used is the current one, still easing, not the key's. At 0 the speed drives
    // the angles: speed 2 gives about 0.014 radians per frame.
    const float rate =
        m_TurnRate != 0.0f ? m_TurnRate : static_cast<float>(m_Speed * static_cast<double>(kTurnPerSpeed));
    // The angle that arrives last stamps the hold. If both arrive in one frame, yaw still sees
    // pitch under way and the pitch branch stamps.
    if (m_YawReached == 0 && TurnToward(m_Yaw, key.yaw, rate * frameScale)) {
        m_YawReached = 1;
        if (m_PitchReached == 1) {
            m_DirectionHoldStamp = now;
        }
    }
    if (m_PitchReached == 0 && TurnToward(m_Pitch, key.pitch, rate * key.pitchRateFactor * frameScale)) {
        m_PitchReached = 1;
        if (m_YawReached == 1) {
            m_DirectionHoldStamp = now;
        }
    }
}

}  // namespace Tamber::ProceduralGardens
