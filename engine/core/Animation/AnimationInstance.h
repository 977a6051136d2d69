#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Animation/AnimationKey.h"
#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Element/Instance.h"

namespace Tamber {

// The end flags of an animation instance.
inline constexpr int kAnimationDisableAtFirstKey = 1;
inline constexpr int kAnimationDisableAtLastKey = 2;

// A player of a tbAnimation's keys, owned by the animation. It is an
// instance (at the origin, scale 1, enabled) that draws nothing; its update
// handler (Events::kUpdate) advances the run.
class tbAnimationInstance : public tbIAnimationInstance, public tbInstance {
public:
    // `keys` is the animation's key list (not owned; it outlives the
    // instance). When there is a target and at least one key, the target is
    // placed at the first key's position, direction and up (its scale is
    // left alone). Frame 0, not playing, forward, 5 updates per key.
    tbAnimationInstance(std::wstring name, const std::vector<tbAnimationKey>* keys, tbINode* target,
                        int endFlags);

    int Play() override;
    int Stop() override;
    int IsPlaying() const override { return m_Playing; }
    float GetFrame() const override { return m_Frame; }
    int SetFrame(float frame) override;
    int SetFrameIndex(int index) override;
    int GetFrameCount() const override;
    int SetSpeed(float updatesPerKey) override;
    int ToggleDirection() override;
    tbINode* GetTarget() const override { return m_Target; }
    int IsReversed() const override { return m_Reversed ? 1 : 0; }
    int SetReversed(int reversed) override;
    int GetEndFlags() const { return m_EndFlags; }

    // Subscribes Events::kUpdate only, to ForwardUpdate (target this
    // instance, argument 0, forever, appended, auto-delete). Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // Events::kUpdate: fires Events::kApplyQueuedAndUpdate on its own
    // event manager, then, while playing, moves the frame by min(frame scale,
    // 1) / speed (back when reversed) and poses the target between the
    // neighbouring keys (the yaw the short way round); a frame that leaves the
    // keys ends the run at the first or last key (disabling the target as the
    // end flags say). A collection target also takes the pose as its rest
    // pose. Returns 1.
    int ForwardUpdate(std::uintptr_t argument) override;

private:
    int Advance();
    void PoseTarget(const tbAnimationKey& pose);

    tbINode* m_Target;
    const std::vector<tbAnimationKey>* m_Keys;
    float m_Frame = 0.0f;
    int m_Playing = 0;
    float m_Speed = 5.0f;
    bool m_Reversed = false;
    int m_EndFlags;
};

}  // namespace Tamber
