/*
 * Moves a target node along a shared list of keys, one step per update event. RegisterEvents hooks
 * ForwardUpdate to that event; ForwardUpdate fires the player's own events first, then Advance
 * moves the frame, blends or picks a pose and hands it to PoseTarget. The frame, speed and
 * direction setters just store their value, so a change shows at the next update made while
 * playing.
 */
#include "engine/core/Animation/AnimationInstance.h"

#include <algorithm>
#include <utility>

#include "engine/core/Collection/ICollection.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Key a to key b at t, the yaw the short way round (pitch and roll as they
// are).
tbAnimationKey Interpolate(const tbAnimationKey& a, const tbAnimationKey& b, float t) {
    // A yaw difference beyond half a turn is brought back by a full turn: from 3.0 to -3.0 the raw
    // -6.0 becomes about 0.28. One correction is enough while the yaws differ by no more than
    // three half turns.
    pm::Vec3 turn = b.yawPitchRoll - a.yawPitchRoll;
    if (turn.x > kPi) {
        turn.x -= kTwoPi;
    } else if (turn.x < -kPi) {
        turn.x += kTwoPi;
    }
    tbAnimationKey pose = a;
    pose.position = pm::Lerp(a.position, b.position, t);
    pose.scale = pm::Lerp(a.scale, b.scale, t);
    pose.yawPitchRoll = a.yawPitchRoll + turn * t;
    return pose;
}

}  // namespace

tbAnimationInstance::tbAnimationInstance(std::wstring name, const std::vector<tbAnimationKey>* keys,
                                         tbINode* target, int endFlags)
    : tbInstance({}, std::move(name), {}, {1.0f, 1.0f, 1.0f}, 1),
      m_Target(target),
      m_Keys(keys),
      m_EndFlags(endFlags) {
    if (m_Target != nullptr && !m_Keys->empty()) {
        const tbAnimationKey& first = m_Keys->front();
        pm::Vec3 direction;
        pm::Vec3 up;
        AnglesToVectors(first.yawPitchRoll, direction, up);
        m_Target->SetPosition(first.position);
        m_Target->SetDirection(direction);
        m_Target->SetUp(up);
    }
}

int tbAnimationInstance::Play() {
    if (!m_Reversed) {
        // A run that ended at the last key still passes: with 10 keys it rests at 9, below 10, so
        // the next update steps past 9 and ends the run again. A reversed run resting at 0 does
        // not restart.
        if (m_Frame < static_cast<float>(m_Keys->size())) {
            m_Playing = 1;
        }
    } else if (m_Frame > 0.0f) {
        m_Playing = 1;
    }
    return 1;
}

int tbAnimationInstance::Stop() {
    m_Playing = 0;
    return 1;
}

int tbAnimationInstance::SetFrame(float frame) {
    m_Frame = frame;
    return 1;
}

int tbAnimationInstance::SetFrameIndex(int index) {
    m_Frame = static_cast<float>(index);
    return 1;
}

int tbAnimationInstance::GetFrameCount() const {
    return static_cast<int>(m_Keys->size());
}

int tbAnimationInstance::SetSpeed(float updatesPerKey) {
    m_Speed = updatesPerKey;
    return 1;
}

int tbAnimationInstance::ToggleDirection() {
    m_Reversed = !m_Reversed;
    return 1;
}

int tbAnimationInstance::SetReversed(int reversed) {
    m_Reversed = reversed != 0;
    return 1;
}

int tbAnimationInstance::RegisterEvents(tbIEventManager* eventManager) {
    if (eventManager == nullptr) {
        return 1;
    }
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbAnimationInstance::ForwardUpdate), this);
    return 1;
}

int tbAnimationInstance::ForwardUpdate(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return Advance();
}

int tbAnimationInstance::Advance() {
    if (m_Playing == 0 || m_Keys->empty()) {
        return 1;
    }
    const std::vector<tbAnimationKey>& keys = *m_Keys;
    // The cap limits one update to 1 / speed, which is 0.2 of a key at the default 5, so a larger
    // speed value means slower motion.
    const float step = std::min(Tamber::GetInstance()->GetFrameScale(), 1.0f) / m_Speed;
    m_Frame = m_Reversed ? m_Frame - step : m_Frame + step;

    const float last = static_cast<float>(keys.size() - 1);
    tbAnimationKey pose;
    // Staying strictly below the last key keeps index + 1 inside the list: frame 2.25 blends keys
    // 2 and 3 at 0.25. With a single key, last is 0 and the run ends at its first step.
    if (m_Frame >= 0.0f && m_Frame < last) {
        const auto index = static_cast<std::size_t>(m_Frame);
        pose = Interpolate(keys[index], keys[index + 1], m_Frame - static_cast<float>(index));
    } else {
        m_Playing = 0;
        // Also a frame that is not a number (a zero or NaN speed): it ends
        // at the last key rather than indexing with it.
        const bool atFirst = m_Frame < 0.0f;
        m_Frame = atFirst ? 0.0f : last;
        // The end is chosen by where the frame landed, not by the direction, so a reversed run
        // started from well beyond the last key stops there and uses the last-key flag.
        const int flag = atFirst ? kAnimationDisableAtFirstKey : kAnimationDisableAtLastKey;
        if (m_Target != nullptr && (m_EndFlags & flag) != 0) {
            m_Target->SetEnabled(0);
        }
        pose = keys[static_cast<std::size_t>(m_Frame)];
    }
    PoseTarget(pose);
    return 1;
}

void tbAnimationInstance::PoseTarget(const tbAnimationKey& pose) {
    if (m_Target == nullptr) {
        return;
    }
    pm::Vec3 direction;
    pm::Vec3 up;
    AnglesToVectors(pose.yawPitchRoll, direction, up);
    m_Target->SetPosition(pose.position);
    m_Target->SetDirection(direction);
    m_Target->SetUp(up);
    m_Target->SetScale(pose.scale);
    // A parent collection places a nested one from its rest pose on every update, so without this
    // the parent's next pass would undo the animated pose.
    if (auto* collection = dynamic_cast<tbICollection*>(m_Target)) {
        pm::Vec3 angles;
        VectorsToAngles(angles, direction, up);
        collection->SetRestPosition(pose.position);
        collection->SetRestRotation(angles);
        collection->SetRestScale(pose.scale);
    }
}

}  // namespace Tamber
