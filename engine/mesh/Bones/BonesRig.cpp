/*
 * Plays animation sequences on a skeleton and turns the result into one skinning matrix per bone.
 * UpdatePose drives it all: Advance moves the clip time and entry, then Pose walks the frame tree
 * through UpdateFrames and fills the bones. RequestSequence sets state 1, Advance raises it to 2
 * when the last entry runs out, and UpdatePose returns it to 0 when the fade is complete. The
 * skeleton frames belong to the part and are overwritten by each Pose call, so only the bone
 * matrices keep a rig's result.
 */
#include "engine/mesh/Bones/BonesRig.h"

#include <algorithm>

#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/mesh/Bones/BonesClipSource.h"
#include "engine/mesh/BonesAnimation/BonesAnimation.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataPart.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {
namespace {

using platform::math::Matrix;

constexpr float kPi = 3.14159265358979323846f;
// Past this the clip time of a sped-up sequence starts again at 0.
constexpr float kTimeLimit = 1e15f;
constexpr int kUnscaledSequenceA = 0;
constexpr int kUnscaledSequenceB = 112;
constexpr int kStartAtZeroMode = 5;

bool IsStomach(const std::string& name) {
    return name == "UPR_stomach_bone" || name == "UPR_Stomach_bone";
}

// The animation number at entry `step` of `sequence`, or that of number 0
// when the part maps the entry's number to no clip; -1 when the entry or its
// number lies outside the sequence or the map.
int SlotAt(const tbBonesMeshDataBasePart& part, const tbBonesSequence& sequence, int step) {
    // The number found here indexes both the clip map and the rate table, so it is checked before
    // either is read. Falling back to number 0 works because UpdatePose has already returned if
    // number 0 has no clip.
    if (step < 0 || step >= static_cast<int>(sequence.slots.size())) {
        return -1;
    }
    const int slot = sequence.slots[static_cast<std::size_t>(step)];
    if (slot < 0 || slot >= kAnimationSlots) {
        return -1;
    }
    return part.animationMap.clips[static_cast<std::size_t>(slot)] == -1 ? 0 : slot;
}

tbBonesAnimation* ClipOf(const tbBonesMeshDataBasePart& part, const tbIBonesClipSource& source, int slot) {
    return slot < 0 ? nullptr : source.GetClip(part.animationMap.clips[static_cast<std::size_t>(slot)]);
}

}  // namespace

// Carries the name into tbProcess. The public constructor makes one as a temporary and delegates,
// so it exists while the base is being built.
struct tbBonesRig::tbDescBonesRig : tbDesc<tbDescBonesRig> {
    using tbDesc::tbDesc;
};

tbBonesRig::tbBonesRig(std::wstring name, int boneCount)
    : tbBonesRig(tbDescBonesRig(std::move(name)), boneCount) {}

// Without the clamp a negative count would turn into a huge unsigned size.
tbBonesRig::tbBonesRig(const tbDescBonesRig& desc, int boneCount)
    : tbProcess(&desc), m_Bones(static_cast<std::size_t>(std::max(boneCount, 0))) {}

tbBonesRig::~tbBonesRig() {
    // Fired in the destructor body, while the bones and the base classes still exist.
    Fire(Events::kShutdown);
}

const tbBonesRigBone* tbBonesRig::GetBone(int index) const {
    return index >= 0 && index < GetBoneCount() ? &m_Bones[static_cast<std::size_t>(index)] : nullptr;
}

// Also drops a pending request or a running cross-fade, since the state and the next sequence are
// both cleared.
int tbBonesRig::ResetPose() {
    m_Sequence = 0;
    m_Step = 0;
    m_State = 0;
    m_NextSequence = -1;
    m_NextStep = 0;
    m_Time = 0.0f;
    m_TargetTime = 0.0f;
    m_FadeSpeed = 0.0f;
    m_FadeFactor = 0.0f;
    m_RestartFlag = 1;
    std::fill(m_Bones.begin(), m_Bones.end(), tbBonesRigBone{});
    m_SpeedFactor = 1.0f;
    m_LayerWeight = 0.0f;
    m_Advance = true;
    m_UpperBody = 0;
    return 1;
}

// A new request replaces the earlier one. If it arrives during a cross-fade, the state falls back
// to 1 and the fade is abandoned, so the current sequence has to reach its end again first.
int tbBonesRig::RequestSequence(int sequence, float fadeSpeed, int restart) {
    m_NextSequence = sequence;
    m_FadeSpeed = fadeSpeed;
    m_FadeFactor = 0.0f;
    m_RestartFlag = restart;
    m_State = 1;
    return 1;
}

int tbBonesRig::SetSpeedFactor(float factor) {
    m_SpeedFactor = factor;
    return 1;
}

int tbBonesRig::SetAdvance(bool advance) {
    m_Advance = advance;
    return 1;
}

// Moves at most one entry per call. Sets `failed` when the entry or its clip cannot be found; in
// the latter case the time has already moved.
void tbBonesRig::Advance(tbBonesMeshDataBasePart& part, const tbIBonesClipSource& source,
                         const tbBonesSequence& sequence, float frameStep, bool& failed) {
    const int slot = SlotAt(part, sequence, m_Step);
    if (slot < 0) {
        failed = true;
        return;
    }
    // A rate of 30 gives 120 ticks per unit of frame step and a rate of 15 gives 60, so a rate of
    // 15 with a step of 0.5 adds 30 ticks.
    const float ticks = part.animationMap.rates[static_cast<std::size_t>(slot)] / 30.0f * 120.0f;
    if (m_Sequence == kUnscaledSequenceA || m_Sequence == kUnscaledSequenceB) {
        m_Time += ticks * frameStep;
    } else {
        m_Time += ticks * m_SpeedFactor * frameStep;
        if (m_Time > kTimeLimit) {
            m_Time = 0.0f;
        }
    }
    const tbBonesAnimation* clip = ClipOf(part, source, slot);
    if (clip == nullptr) {
        failed = true;
        return;
    }
    const float length = clip->GetLength();
    if (m_Time < length) {
        return;
    }
    // The excess carries over into the next entry: time 500 in a clip of length 480 starts the
    // next one at 20.
    m_Time -= length;
    m_Step += 1;
    if (m_Step < static_cast<int>(sequence.slots.size())) {
        return;
    }
    // The last entry has run out with a change pending. Stepping back and setting the time one
    // tick before the end holds the final pose while the fade runs, so a length of 480 holds at
    // 479.
    if (m_State == 1 && m_NextSequence != -1) {
        m_State = 2;
        m_Step -= 1;
        m_Time = length - 1.0f;
    } else if (sequence.continueStep == -1) {
        m_Step -= 1;
        m_Time = length - 1.0f;
    } else {
        m_Time = sequence.startTime;
        m_Step = sequence.continueStep;
    }
}

int tbBonesRig::UpdatePose(tbBonesMeshDataBasePart& part, const tbIBonesClipSource& source, float frameStep) {
    if (part.animationMap.clips[0] == -1) {
        return 1;
    }
    std::optional<tbBonesSequence> sequence = source.GetSequence(m_Sequence);
    if (!sequence) {
        return 0;
    }
    // The current clip stands still during a cross-fade. With advancing turned off, a pending
    // request also waits, because only Advance starts the fade, but a fade already running goes
    // on.
    if (m_State != 2 && m_Advance) {
        bool failed = false;
        Advance(part, source, *sequence, frameStep, failed);
        if (failed) {
            return 0;
        }
    }
    if (m_State == 2 && m_NextSequence != -1) {
        // With speed 0.25 and frame step 1 the factor goes 0.25, 0.5, 0.75, and the fourth update
        // reaches 1 and switches. The new sequence takes over at the entry and time last computed
        // for it below, so the pose does not jump.
        m_FadeFactor += m_FadeSpeed * frameStep;
        if (m_FadeFactor >= 1.0f) {
            m_Sequence = m_NextSequence;
            m_Time = m_TargetTime;
            m_Step = m_NextStep;
            m_State = 0;
            m_NextSequence = -1;
            // The lookups below must use the new sequence, not the one fetched at the top.
            sequence = source.GetSequence(m_Sequence);
            if (!sequence) {
                return 0;
            }
        }
    }
    tbBonesAnimation* clip = ClipOf(part, source, SlotAt(part, *sequence, m_Step));
    if (clip == nullptr) {
        return 0;
    }
    tbBonesAnimation* nextClip = nullptr;
    if (m_State == 2) {
        const std::optional<tbBonesSequence> next = source.GetSequence(m_NextSequence);
        if (!next) {
            return 0;
        }
        const int entries = static_cast<int>(next->slots.size());
        // Without a restart the entry is kept but limited to the next sequence: entry 3 becomes 1
        // when that sequence has two entries.
        m_NextStep = m_RestartFlag == 1 ? 0 : std::min(m_Step, entries - 1);
        nextClip = ClipOf(part, source, SlotAt(part, *next, m_NextStep));
        if (nextClip == nullptr) {
            return 0;
        }
        // This mode takes precedence over the restart flag for the time, but not for the entry
        // chosen above.
        if (next->mode == kStartAtZeroMode) {
            m_TargetTime = nextClip->GetLength() <= 0.0f ? nextClip->GetLength() - 1.0f : 0.0f;
        } else if (m_RestartFlag == 1 || clip->GetLength() <= 0.0f) {
            m_TargetTime = 0.0f;
        } else {
            m_TargetTime = nextClip->GetLength() / clip->GetLength() * m_Time;
        }
    }
    // All lookups are done by now, so a failure above leaves the bones untouched. The first call
    // rewrites the matrices in full and the second blends into them, so the fade does not build up
    // from one update to the next.
    Pose(part, clip, m_Time, false, 0.0f);
    if (nextClip != nullptr) {
        Pose(part, nextClip, m_TargetTime, true, m_FadeFactor);
    }
    return 1;
}

void tbBonesRig::Pose(tbBonesMeshDataBasePart& part, tbBonesAnimation* clip, float time, bool blend,
                      float fade) {
    tbBonesFrame* root = part.skeleton.Root();
    if (root != nullptr) {
        // The turn is applied before the lift, so a point (1, 2, 3) ends at (-1, 5.33, -3).
        const Matrix rootTransform = platform::math::RotationAxis({0.0f, 1.0f, 0.0f}, kPi) *
                                     platform::math::Translation(0.0f, 3.33f, 0.0f);
        tbBonesLayer layer;
        layer.clip = clip;
        layer.time = time;
        layer.weight = m_LayerWeight;
        m_UpperBody = 0;
        UpdateFrames(*root, rootTransform, std::span<tbBonesLayer>(&layer, 1));
    }
    // The rig and the part may differ in bone count; rig bones past the shorter count keep their
    // matrices.
    const std::size_t count = std::min(m_Bones.size(), part.bones.size());
    for (std::size_t i = 0; i < count; ++i) {
        const tbBoneRecord& bone = part.bones[i];
        // The offset comes first, then the posed frame. A bone without a frame gets its offset
        // alone.
        const Matrix skinning = bone.frame != nullptr ? bone.offset * bone.frame->combined : bone.offset;
        if (blend) {
            LerpMatrix(m_Bones[i].skinning, skinning, m_Bones[i].skinning, fade);
        } else {
            m_Bones[i].skinning = skinning;
        }
    }
}

// Poses one frame and then its children. `layers` must hold at least one layer with a non-null
// clip, since the first is read without a check.
void tbBonesRig::UpdateFrames(tbBonesFrame& frame, const Matrix& parent, std::span<tbBonesLayer> layers) {
    // Raised here and cleared after the children, so the flag covers this frame and everything
    // below it but not its siblings.
    if (IsStomach(frame.name)) {
        m_UpperBody = 1;
    }
    for (tbBonesLayer& layer : layers) {
        const bool wholeBody = layer.name.empty();
        if ((layer.weight == 1.0f && m_UpperBody == 1 && wholeBody) ||
            (m_UpperBody == 0 && layer.name == "UPR")) {
            continue;
        }
        tbBonesChannel* channel = layer.clip->FindChannel(frame.name);
        if (channel != nullptr && channel->HasKeys()) {
            // SampleKeys writes to the frame the channel points at. The clip may last have been
            // sampled for another skeleton, so the pointer is set before each sample.
            channel->bone = &frame;
            tbBonesAnimation::SampleKeys(*channel, layer.time);
        } else {
            // Without the reset the frame would keep the transform from an earlier pose.
            frame.ResetToRest();
        }
        layer.scale = frame.currentScale;
        layer.rotation = frame.currentRotation;
        layer.translation = frame.currentTranslation;
    }
    const tbBonesLayer& first = layers.front();
    if (first.weight > 0.0f && first.weight < 1.0f && m_UpperBody == 1) {
        frame.currentScale = platform::math::Lerp(first.scale, frame.currentScale, first.weight);
        frame.currentTranslation =
            platform::math::Lerp(first.translation, frame.currentTranslation, first.weight);
        frame.currentRotation = platform::math::Slerp(first.rotation, frame.currentRotation, first.weight);
    }
    const platform::math::Quat& q = frame.currentRotation;
    // Scale, rotation and translation apply in that order, then the parent. Negating w alone gives
    // the inverse of the rotation stored in the quaternion.
    frame.combined = platform::math::Scaling(frame.currentScale) *
                     platform::math::RotationQuaternion({q.x, q.y, q.z, -q.w}) *
                     platform::math::Translation(frame.currentTranslation) * parent;
    // Children need this frame's combined matrix, so they come after it.
    for (tbBonesFrame* child = frame.firstChild; child != nullptr; child = child->nextSibling) {
        UpdateFrames(*child, frame.combined, layers);
    }
    if (IsStomach(frame.name)) {
        m_UpperBody = 0;
    }
}

}  // namespace Tamber::Mesh
