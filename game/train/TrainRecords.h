#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/spline/FollowSpline/FollowSpline.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIFollowSpline;
class tbInstance;
class tbIStaticMesh;
namespace Physics {
class tbIPhysicsBox;
}

// What a part of the train is: it decides the list it is animated from.
enum tbTrainPartKind : std::int32_t { kTrainBody = 0, kTrainWheel = 1, kTrainHarness = 2 };

// One part of a train description.
struct tbTrainPartDesc {
    tbTrainPartDesc(std::wstring model, std::wstring texture, float spacing,
                    const platform::math::Vec3& offset, std::int32_t kind, float rate)
        : model(std::move(model)),
          texture(std::move(texture)),
          spacing(spacing),
          offset(offset),
          kind(kind),
          rate(rate) {}
    virtual ~tbTrainPartDesc() = default;
    tbTrainPartDesc(const tbTrainPartDesc&) = default;
    tbTrainPartDesc& operator=(const tbTrainPartDesc&) = default;

    // The part's mesh file, also its mesh's name.
    std::wstring model;
    // Its texture file, also its material's name.
    std::wstring texture;
    // Feet along the track behind the part before it (negative: ahead).
    float spacing = 0.0f;
    // y along the track's up, z along its forward; x unused.
    platform::math::Vec3 offset;
    std::int32_t kind = kTrainBody;
    // Radians per frame step of its animation.
    float rate = 0.0f;
};

struct tbTrainSoundDesc {
    explicit tbTrainSoundDesc(std::wstring file) : file(std::move(file)) {}
    virtual ~tbTrainSoundDesc() = default;
    tbTrainSoundDesc(const tbTrainSoundDesc&) = default;
    tbTrainSoundDesc& operator=(const tbTrainSoundDesc&) = default;

    std::wstring file;
};

// A train: its parts front to back and its sounds by their use (see tbTrainSound).
struct tbTrainDesc {
    virtual ~tbTrainDesc() = default;
    std::vector<tbTrainPartDesc> parts;
    std::vector<tbTrainSoundDesc> sounds;
};

// The train's sounds by index.
enum tbTrainSound : std::size_t {
    kHarnessSound = 0,
    kBrakeReleaseSound = 1,
    kRollingSound = 2,
    kLiftSound = 3,
    kLiftEndSound = 4,
    kCrashSound = 5,
};

// The collision masks of a part riding the track: it is of category 1 and
// meets what is of category 2.
inline constexpr std::uint32_t kTrainCategoryBits = 1;
inline constexpr std::uint32_t kTrainCollideBits = 2;

// One built part: the follow spline places `node`; the game moves `box`,
// which carries `instance`.
struct tbTrainPart : tbFollowSplineInstance {
    tbIStaticMesh* mesh = nullptr;
    tbInstance* instance = nullptr;
    Physics::tbIPhysicsBox* box = nullptr;
    std::int32_t kind = kTrainBody;
};

// A part as its kind's list animates it.
struct tbAnimatedPart {
    virtual ~tbAnimatedPart() = default;
    tbInstance* instance = nullptr;
    Physics::tbIPhysicsBox* box = nullptr;
    float rate = 0.0f;
    // Radians turned about the part's right axis.
    float angle = 0.0f;
    tbTrainPart* part = nullptr;
    platform::math::Vec3 offset;
};

// The ride states of a train (see the game's flow).
enum tbTrainState : std::int32_t {
    kTrainAtStation = 0,
    kTrainHarnessesClosing = 1,
    kTrainHarnessesClosed = 2,
    kTrainRiding = 3,
    kTrainStopped = 4,
    kTrainHarnessesOpening = 5,
    kTrainBeforeResults = 6,
    kTrainCrashRequested = 100,
    kTrainFalling = 101,
    kTrainAfterCrash = 102,
};

// A built train. The records are its own; the meshes, instances, boxes,
// nodes, follow spline and sounds belong to their managers.
struct tbTrain {
    virtual ~tbTrain() = default;
    std::vector<std::unique_ptr<tbTrainPart>> parts;
    std::vector<std::unique_ptr<tbAnimatedPart>> bodies;
    std::vector<std::unique_ptr<tbAnimatedPart>> wheels;
    std::vector<std::unique_ptr<tbAnimatedPart>> harnesses;
    tbIFollowSpline* follower = nullptr;
    // Sound instances, by tbTrainSound.
    std::vector<tbInstance*> sounds;
    std::int32_t state = kTrainAtStation;
    float stateTime = 0.0f;
};

}  // namespace Tamber
