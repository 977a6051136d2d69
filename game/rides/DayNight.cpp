/*
 * Animates the animals of the day and night sets. Each frame an Update advances the phases through
 * StepPhases, then works out the poses of the animal parts from the set's placement, fixed spots
 * and those phases, not from the previous pose. Parts are found by their index in `entities`.
 * Reset returns the phases to their start and takes on a new placement, while SetHidden switches
 * the parts on or off. A set whose mesh is disabled stands still.
 */
#include <cmath>
#include <utility>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/rides/RidePose.h"
#include "game/rides/SetPieceKinds.h"
#include "game/rides/SetPieceTables.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

constexpr float kPi = 3.14159265f;
// Pi / 8, which as a swing's limit means 22.5 degrees to either side.
constexpr float kEighthTurn = 0.39269909f;
constexpr float kQuarterPi = 0.78539819f;
// Pi / 20, or 9 degrees to either side.
constexpr float kWingLimit = 0.15707964f;
// Added to a bird's or duck's angle on its circle to give its heading, 0.3 radians short of a half
// turn.
constexpr float kBirdTurn = kPi - 0.3f;

// Part indices of the day set.
enum tbDayPart : std::size_t {
    // These values index `entities` directly, so they must follow the order in which the set's
    // parts are handed to the constructor.
    kBirdLeftWing = 11,
    kBirdBody = 12,
    kBirdRightWing = 13,
    kButterflyBody = 14,
    kButterflyLeftWing = 15,
    kButterflyRightWing = 16,
    kDuck1 = 17,
    kDuck2 = 18,
    kElephantRightEar = 19,
    kElephantLeftEar = 20,
    kElephantHead = 21,
    kElephantBody = 22,
    kDayMonkey = 23,
    kDayTurtle = 24,
};

// Part indices of the night set.
enum tbNightPart : std::size_t {
    // The night set numbers its parts on its own: 12 is the monkey here but the bird's body by
    // day.
    kNightTurtle = 9,
    kFoxBody = 10,
    kFoxHead = 11,
    kNightMonkey = 12,
    kMouseBody = 13,
    kMouseHead = 14,
};

// Steps an angle down and wraps it at zero: 0.02 less 0.05 is -0.03, which becomes about 6.253. It
// adds one turn at most, so the step must stay below a full turn.
float Decrease(float value, float step) {
    value -= step;
    return value < 0.0f ? value + kTwoPi : value;
}

// The placement's frame: offsets scaled by its x scale and turned by its yaw.
struct tbSetFrame {
    // Held by reference, so a frame must not outlive the placement it was made from.
    const tbPlacement& at;
    pm::Vec3 Place(const pm::Vec3& offset) const {
        // Scaling comes before the turn, and the x scale serves all three axes: at scale 2 an
        // offset of (10, 0, 0) is 20 units long when it is turned.
        return at.position + TurnAboutY(at.rotation.x, offset * at.scale.x);
    }
    pm::Vec3 Turned(float yaw, float pitch, float roll) const {
        // Rotations are stored as yaw, pitch and roll in x, y and z; the part's own angles are
        // added to the set's.
        return {at.rotation.x + yaw, at.rotation.y + pitch, at.rotation.z + roll};
    }
};

// Every instance i of part `e`.
template <typename Action>
void ForInstances(const std::vector<tbIEntity*>& entities, std::size_t e, Action action) {
    // A set with fewer parts than the index asks for is skipped, not read past its end.
    if (e >= entities.size()) {
        return;
    }
    for (int i = 0; i < entities[e]->GetInstanceCount(); ++i) {
        action(*entities[e]->GetInstance(i), static_cast<std::size_t>(i));
    }
}

// Instance 1 of a group of three swings the other way.
float Mirrored(std::size_t i, float value) {
    // A full turn less the value is the same angle as its negative, so 0.3 becomes 5.983, or -0.3.
    return i == 1 ? kTwoPi - value : value;
}

void PoseTurtles(const std::vector<tbIEntity*>& entities, std::size_t part, const tbSetFrame& frame,
                 float spin, float pitch) {
    ForInstances(entities, part, [&](tbInstance& turtle, std::size_t i) {
        // Instances beyond the table of spots are left as they are; the other tables below are
        // guarded the same way.
        if (i < kTurtles.size()) {
            Pose(turtle, frame.Place(kTurtles[i]), frame.Turned(Mirrored(i, spin), pitch, 0.0f));
        }
    });
}

// Both sets use this with the same table of spots; only the part index differs.
void PoseMonkeys(const std::vector<tbIEntity*>& entities, std::size_t part, const tbSetFrame& frame,
                 float roll) {
    ForInstances(entities, part, [&](tbInstance& monkey, std::size_t i) {
        if (i < kDayMonkeys.size()) {
            Pose(monkey, frame.Place(kDayMonkeys[i].offset), frame.Turned(kDayMonkeys[i].yaw, 0.0f, roll));
        }
    });
}

// A body and its nodding head at three spots.
void PoseNodders(const std::vector<tbIEntity*>& entities, std::size_t body, std::size_t head,
                 const std::array<pm::Vec3, 3>& spots, const tbSetFrame& frame, float nod) {
    ForInstances(entities, body, [&](tbInstance& part, std::size_t i) {
        if (i < spots.size()) {
            // The body takes the set's plain rotation, while the head below shares its spot and
            // adds the nod as pitch.
            Pose(part, frame.Place(spots[i]), frame.at.rotation);
        }
    });
    ForInstances(entities, head, [&](tbInstance& part, std::size_t i) {
        if (i < spots.size()) {
            Pose(part, frame.Place(spots[i]), frame.Turned(0.0f, Mirrored(i, nod), 0.0f));
        }
    });
}

}  // namespace

// Moves the value back and forth between -limit and limit. The direction flips only after a bound
// is reached or passed, and the value isn't clamped, so it can overshoot by up to a step: with
// limit 0.39 and speed 0.04, 0.38 goes to 0.42 and then back to 0.38.
void tbSwing::Step(float speed, float limit) {
    if (rising != 0) {
        value += speed;
        if (value >= limit) {
            rising = 0;
        }
    } else {
        value -= speed;
        if (value <= -limit) {
            rising = 1;
        }
    }
}

// The null passed to the base stands where other kinds give their popup, so this set has none.
tbGame::tbDayNightDay::tbDayNightDay(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies,
                                     std::vector<tbIEntity*> entities)
    : tbObjectiveInstance(mesh, std::move(bodies), nullptr), entities(std::move(entities)) {}

void tbGame::tbDayNightDay::StepPhases(bool night) {
    // Every speed below is a multiple of this. At the rate of 0.01 set by Reset and a frame scale
    // of 1, the birds circle by 0.05 radians a frame and the ducks by 0.03.
    const float d = rate * FrameScale();
    // Birds, ducks and butterflies have no parts in the night set, so their phases are left alone
    // there.
    if (!night) {
        birdCircle = Decrease(birdCircle, d * 5.0f);
        wings.Step(d * 30.0f, kWingLimit);
        duckCircle = Decrease(duckCircle, d * 3.0f);
        butterflyHeight.Step(d * 0.5f, kEighthTurn);
        butterflyWings.Step(d * 8.0f, kQuarterPi);
    }
    monkeyRoll.Step(d * 4.0f, kEighthTurn);
    ears.Step(d * 2.0f, kEighthTurn);
    idle.Step(d * 2.0f, kEighthTurn);
    turtleSpin = WrapOnce(turtleSpin + d * 20.0f);
    turtlePitch.Step(d * 4.0f, kEighthTurn);
}

int tbGame::tbDayNightDay::Update(std::uintptr_t /*argument*/) {
    // Returning before StepPhases freezes the phases, so a set that is enabled again goes on from
    // where it stopped.
    if (mesh == nullptr || mesh->GetEnabled() == 0) {
        return 1;
    }
    StepPhases(false);
    const tbSetFrame frame{placement};
    for (std::size_t part : {kBirdLeftWing, kBirdBody, kBirdRightWing}) {
        // The wings roll in opposite directions around a body that stays level.
        const float roll = part == kBirdLeftWing ? wings.value : part == kBirdRightWing ? -wings.value : 0.0f;
        ForInstances(entities, part, [&](tbInstance& bird, std::size_t i) {
            // The three birds are a third of a turn apart, so instance 1 starts at 2.094 radians.
            // The same angle sets position and heading, which keeps each bird turned along its
            // path. Subtracting a falling phase makes the angle grow.
            const float x = static_cast<float>(i) * (kTwoPi / 3.0f) - birdCircle;
            Pose(bird, frame.Place(TurnAboutY(x, {kBirdRadius, 0.0f, 0.0f}) + kBirdCentre),
                 frame.Turned(x + kBirdTurn, kBirdPitch, roll));
        });
    }
    for (std::size_t part : {kDuck1, kDuck2}) {
        ForInstances(entities, part, [&](tbInstance& duck, std::size_t i) {
            // The first duck part starts at 0; of the second, instance 0 starts at 90 degrees and
            // later ones at 150, so the ducks stay spread out on one circle.
            const float start = part == kDuck1 ? 0.0f : i == 0 ? kPi / 2.0f : 2.6179938f;
            const float x = start - duckCircle;
            Pose(duck, frame.Place(TurnAboutY(x, {kDuckRadius, 0.0f, 0.0f}) + kDuckCentre),
                 frame.Turned(x + kBirdTurn, 0.0f, 0.0f));
        });
    }
    PoseMonkeys(entities, kDayMonkey, frame, monkeyRoll.value);
    for (std::size_t part : {kElephantRightEar, kElephantLeftEar, kElephantHead, kElephantBody}) {
        ForInstances(entities, part, [&](tbInstance& elephant, std::size_t i) {
            if (i >= kDayElephants.size()) {
                return;
            }
            // Ears and head share one nod so they move together, while the body keeps still.
            const float nod = part == kElephantBody ? 0.0f : Mirrored(i, ears.value);
            Pose(elephant, frame.Place(kDayElephants[i]), frame.Turned(kPi, nod, 0.0f));
        });
    }
    for (std::size_t part : {kButterflyBody, kButterflyLeftWing, kButterflyRightWing}) {
        ForInstances(entities, part, [&](tbInstance& butterfly, std::size_t i) {
            if (i >= kDayButterflies.size()) {
                return;
            }
            const tbButterflySpot& spot = kDayButterflies[i];
            // Butterflies 1 and 4 beat against the others, so the group doesn't flap in step.
            const float flap = i == 1 || i == 4 ? kTwoPi - butterflyWings.value : butterflyWings.value;
            const float wing = part == kButterflyBody ? 0.0f : part == kButterflyLeftWing ? -flap : flap;
            pm::Vec3 offset = spot.offset;
            // Height swings to about 0.39, which lifts or lowers a butterfly by some 3.9 units
            // before the set's scale. The spot's sign decides which way it goes first.
            offset.y += 10.0f * butterflyHeight.value * spot.heightSign;
            Pose(butterfly, frame.Place(offset), frame.Turned(spot.yaw + wing, 0.0f, 0.0f));
        });
    }
    PoseTurtles(entities, kDayTurtle, frame, turtleSpin, turtlePitch.value);
    return 1;
}

// Shares the day set's phases: the ears swing, which moves the elephants by day, nods the heads of
// foxes and mice here.
int tbGame::tbDayNightNight::Update(std::uintptr_t /*argument*/) {
    if (mesh == nullptr || mesh->GetEnabled() == 0) {
        return 1;
    }
    StepPhases(true);
    const tbSetFrame frame{placement};
    PoseTurtles(entities, kNightTurtle, frame, turtleSpin, turtlePitch.value);
    PoseNodders(entities, kFoxBody, kFoxHead, kNightFoxes, frame, ears.value);
    PoseNodders(entities, kMouseBody, kMouseHead, kNightMice, frame, ears.value);
    PoseMonkeys(entities, kNightMonkey, frame, monkeyRoll.value);
    return 1;
}

int tbGame::tbDayNightDay::Reset(tbIQuadTree* quadTree, const tbPlacement* given) {
    if (given != nullptr) {
        for (tbIEntity* entity : entities) {
            const pm::Vec3 centre = PartZeroCentre(entity);
            // Scaled on each axis by itself: a centre of (2, 1, 0) at scale (3, 1, 1) gives (6, 1,
            // 0).
            const pm::Vec3 offset{centre.x * given->scale.x, centre.y * given->scale.y,
                                  centre.z * given->scale.z};
            for (int i = 0; i < entity->GetInstanceCount(); ++i) {
                tbInstance* instance = entity->GetInstance(i);
                if (instance->GetGroupCount() > 0 && instance->GetGroup(0)->GetElementCount() > 0) {
                    instance->GetGroup(0)->GetElement(0)->SetRestOffset(offset);
                }
            }
        }
    }
    angle = 0.0f;
    // This still runs with the old placement, since `placement` is replaced further down. It also
    // advances the phases, so they must be cleared after it, not before.
    Update(0);
    angle = 0.0f;
    rate = 0.01f;
    birdCircle = 0.0f;
    duckCircle = 0.0f;
    turtleSpin = 0.0f;
    for (tbSwing* swing :
         {&wings, &monkeyRoll, &ears, &idle, &turtlePitch, &butterflyHeight, &butterflyWings}) {
        *swing = tbSwing{};
    }
    tbObjectiveInstance::Reset(quadTree, given);
    // Without a new placement the set keeps its last one, and the instances below only refresh
    // their transforms.
    if (given != nullptr) {
        placement = *given;
    }
    for (tbIEntity* entity : entities) {
        for (int i = 0; i < entity->GetInstanceCount(); ++i) {
            tbInstance* instance = entity->GetInstance(i);
            if (given != nullptr) {
                instance->SetRestPosition(given->position);
                instance->SetRestRotation(given->rotation);
                instance->SetRestScale(given->scale);
            }
            // Comes after the rest values are set and before the quadtree check, so that the check
            // sees the instance where it now stands.
            instance->UpdateTransform();
            if (quadTree != nullptr) {
                quadTree->VerifyNodePlacement(instance);
            }
        }
    }
    // The radar's blip is renewed here once the level has a radar.
    return 1;
}

int tbGame::tbDayNightDay::SetHidden(bool hidden) {
    for (tbIEntity* entity : entities) {
        for (int i = 0; i < entity->GetInstanceCount(); ++i) {
            tbInstance* instance = entity->GetInstance(i);
            // The rest flag and the current flag are written together so that they agree.
            instance->SetRestEnabled(hidden ? 0 : 1);
            instance->SetEnabled(hidden ? 0 : 1);
        }
    }
    return tbObjectiveInstance::SetHidden(hidden);
}

}  // namespace Tamber
