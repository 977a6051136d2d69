#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Bones/IBonesRig.h"
#include "platform/math/Types.h"

namespace Tamber::Mesh {

class tbBonesAnimation;
class tbIBonesClipSource;
struct tbBonesFrame;
struct tbBonesSequence;

// One bone of a rig: four reserved floats, then its skinning matrix (the
// bone's offset matrix times its frame's combined matrix).
struct tbBonesRigBone {
    float reserved[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    platform::math::Matrix skinning;
};

// What the rig poses a skeleton from: a clip at a time, over the whole body
// (empty name) or the upper body only ("UPR"), with a weight.
struct tbBonesLayer {
    std::string name;
    tbBonesAnimation* clip = nullptr;
    float time = 0.0f;
    platform::math::Vec3 scale;
    platform::math::Quat rotation;
    platform::math::Vec3 translation;
    float weight = 0.0f;
};

// The pose state of one skeleton. It plays the mesh manager's sequence 0
// from its first entry at time 0 until told otherwise; each update advances
// the clip time by the slot's rate (120 ticks per frame step at 30 frames per
// second), moves through the sequence's entries as clips run out, and poses
// the skeleton under the fixed root transform (half a turn about y, then up
// 3.33).
class tbBonesRig : public tbIBonesRig, public tbProcess, public tbEventManager {
public:
    // Name as given ("<element> BonesRig"); `boneCount` bones (negative
    // counts as 0) at identity; the pose state as ResetPose leaves it.
    tbBonesRig(std::wstring name, int boneCount);
    // Fires Events::kShutdown on its own event manager.
    ~tbBonesRig() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    // Plays from the mesh manager, by the root's frame step.
    int Update(tbBonesMeshDataBasePart& part) override;
    int GetBoneCount() const override { return static_cast<int>(m_Bones.size()); }
    float GetClipTime() const override { return m_Time; }

    // Bone `index`, or null outside 0 ... GetBoneCount() - 1.
    const tbBonesRigBone* GetBone(int index) const;
    // Puts every pose value back to its initial value (sequence 0, entry 0,
    // playing, no next sequence, time 0, restart flag 1, speed factor 1,
    // layer weight 0, advancing) and the bones to identity. The rig's event
    // lists are left alone. Returns 1.
    int ResetPose();

    // Advances and poses by `frameStep` with the sequences and clips of
    // `source`. Returns 1 after posing; 1 without posing when the part's
    // animation number 0 has no clip; 0, the bones left as they were, when
    // the current (or next) sequence does not exist, an entry or a
    // continue step lies outside its sequence, or a needed clip is missing.
    int UpdatePose(tbBonesMeshDataBasePart& part, const tbIBonesClipSource& source, float frameStep);

    // Asks to change to `sequence` once the current one runs out, then to
    // cross-fade into it by `fadeSpeed` per frame step; with `restart` 1 it
    // starts at its first entry and time 0, else at the same entry and phase.
    // Returns 1.
    int RequestSequence(int sequence, float fadeSpeed, int restart);
    // Multiplies the advance of every sequence but 0 and 112. Returns 1.
    int SetSpeedFactor(float factor);
    // False freezes the clip time and the entry; the pose is still computed.
    // Returns 1.
    int SetAdvance(bool advance);

    int GetSequence() const { return m_Sequence; }
    int GetStep() const { return m_Step; }
    // 0 playing, 1 change requested, 2 cross-fading.
    int GetState() const { return m_State; }
    float GetFadeFactor() const { return m_FadeFactor; }

private:
    struct tbDescBonesRig;
    tbBonesRig(const tbDescBonesRig& desc, int boneCount);

    void Advance(tbBonesMeshDataBasePart& part, const tbIBonesClipSource& source,
                 const tbBonesSequence& sequence, float frameStep, bool& failed);
    // Poses the part's skeleton from `clip` at `time` and sets each bone's
    // skinning matrix (as many as both the rig and the part have) to the
    // result, or with `blend` to its current value x (1 - fade) + the
    // result x fade.
    void Pose(tbBonesMeshDataBasePart& part, tbBonesAnimation* clip, float time, bool blend, float fade);
    void UpdateFrames(tbBonesFrame& frame, const platform::math::Matrix& parent,
                      std::span<tbBonesLayer> layers);

    int m_Sequence = 0;
    int m_Step = 0;
    int m_State = 0;
    int m_NextSequence = -1;
    int m_NextStep = 0;
    float m_Time = 0.0f;
    float m_TargetTime = 0.0f;
    float m_FadeSpeed = 0.0f;
    float m_FadeFactor = 0.0f;
    int m_RestartFlag = 1;
    std::vector<tbBonesRigBone> m_Bones;
    float m_SpeedFactor = 1.0f;
    float m_LayerWeight = 0.0f;
    bool m_Advance = true;
    int m_UpperBody = 0;
};

}  // namespace Tamber::Mesh
