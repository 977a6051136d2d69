/*
 * Evaluates one channel at a given time and stores the result in the frame it drives. Each kind
 * with keys is looped over its own period, bracketed by two keys and interpolated; a kind without
 * keys falls back to rest or file values. The channel's bone pointer is dereferenced unchecked, so
 * it must be set first.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/mesh/BonesAnimation/BonesAnimation.h"
#include "engine/mesh/BonesMeshData/BonesSkeleton.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {
namespace {

using platform::math::Matrix;
using platform::math::Quat;
using platform::math::Vec3;

// The two keys around a time and how far between them it lies.
template <class Key>
struct KeyPair {
    // Both point into the caller's key vector and hold as long as it is not changed.
    const Key* earlier;
    const Key* later;
    float fraction;
};

// `keys` is not empty. The time is taken modulo the last key's time; a last
// key at time 0 (a kind with one key, or keys all at 0) has no period to
// divide by and reads the first key.
template <class Key>
KeyPair<Key> FindKeyPair(const std::vector<Key>& keys, float time) {
    const KeyPair<Key> first{&keys.front(), &keys.front(), 0.0f};
    const float period = static_cast<float>(keys.back().time);
    if (period == 0.0f) {
        return first;
    }
    // With keys at 0, 10 and 40, time 95 becomes 15: the pair is 10 and 40, and the fraction is 5
    // / 30, about 0.17.
    const float local = std::fmod(time, period);
    const auto later = std::find_if(keys.begin(), keys.end(),
                                    [local](const Key& key) { return static_cast<float>(key.time) > local; });
    // A time before the first key, including a negative one since fmod keeps the sign, holds the
    // first key. A NaN time matches no key and lands here too.
    if (later == keys.end() || later == keys.begin()) {
        return first;
    }
    const Key& a = *(later - 1);
    const float timeA = static_cast<float>(a.time);
    const float timeD = static_cast<float>(later->time);
    const float fraction = timeD == timeA ? 0.0f : (local - timeA) / (timeD - timeA);
    return {&a, &*later, fraction};
}

Vec3 SampleVector(const std::vector<tbBonesVectorKey>& keys, float time) {
    const KeyPair<tbBonesVectorKey> pair = FindKeyPair(keys, time);
    return platform::math::Lerp(pair.earlier->value, pair.later->value, pair.fraction);
}

}  // namespace

void tbBonesAnimation::SampleKeys(const tbBonesChannel& channel, float time) {
    tbBonesFrame& bone = *channel.bone;
    Matrix pose = platform::math::Identity();
    if (!channel.scaleKeys.empty()) {
        bone.currentScale = SampleVector(channel.scaleKeys, time);
        pose = pose * platform::math::Scaling(bone.currentScale);
    } else {
        bone.currentScale = bone.restScale;
    }
    if (!channel.rotationKeys.empty()) {
        const KeyPair<tbBonesRotationKey> pair = FindKeyPair(channel.rotationKeys, time);
        const Quat q = platform::math::Slerp(pair.earlier->value, pair.later->value, pair.fraction);
        bone.currentRotation = q;
        // Negating w gives the inverse rotation for the matrix, while currentRotation keeps the
        // quaternion as sampled.
        pose = pose * platform::math::RotationQuaternion({q.x, q.y, q.z, -q.w});
    } else {
        bone.currentRotation = bone.restRotation;
    }
    if (!channel.positionKeys.empty()) {
        bone.currentTranslation = SampleVector(channel.positionKeys, time);
        pose = pose * platform::math::Translation(bone.currentTranslation);
    } else {
        // The pose takes its offset from the translation row of the file matrix, while
        // currentTranslation reports the rest value.
        const float(&row)[4] = bone.fileMatrix.m[3];
        pose = pose * platform::math::Translation(row[0], row[1], row[2]);
        bone.currentTranslation = bone.restTranslation;
        // Without keys of any kind localPose is left as it was; just the current values were reset
        // to rest.
        if (channel.scaleKeys.empty() && channel.rotationKeys.empty()) {
            return;
        }
    }
    bone.localPose = pose;
}

}  // namespace Tamber::Mesh
