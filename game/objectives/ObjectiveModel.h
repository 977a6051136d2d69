#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Process/Process.h"
#include "game/core/Game.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbInstance;
class tbIQuadTree;
namespace GUI {
class tbIFont;
}
namespace Physics {
class tbIPhysics;
}

// One level slot's goals: the objectives its layout table built and the
// placements of their rows, in step (placement i came from the row that
// made objective i), with the table's header values.
struct tbGame::tbObjectiveGroup {
    tbObjectiveGroup(std::vector<std::unique_ptr<tbPlacement>> placements,
                     std::vector<std::unique_ptr<tbObjective>> objectives, std::uint8_t stationSeen,
                     std::uint8_t locked, std::uint8_t randomPlacement, std::uint8_t startAtStation,
                     std::int32_t launchSpeed, std::int32_t timeLimit, std::int32_t bronze,
                     std::int32_t silver, std::int32_t gold);
    virtual ~tbObjectiveGroup();
    tbObjectiveGroup(const tbObjectiveGroup&) = delete;
    tbObjectiveGroup& operator=(const tbObjectiveGroup&) = delete;

    std::vector<std::unique_ptr<tbPlacement>> placements;
    std::vector<std::unique_ptr<tbObjective>> objectives;
    std::uint8_t stationSeen;
    std::uint8_t locked;
    std::uint8_t randomPlacement;
    std::uint8_t startAtStation;
    std::int32_t launchSpeed;
    std::int32_t timeLimit;
    std::int32_t starScores[3];
    std::int32_t bestScore = 0;
};

// A goal: the placed objects it lists (not owned; several groups may list
// one instance) and what it is worth.
struct tbGame::tbObjective {
    tbObjective(std::wstring name, std::vector<tbObjectiveInstance*> instances, std::uint8_t hidden,
                std::int32_t value, std::int32_t trackAllowance, std::int32_t supportAllowance,
                std::uint8_t counted, std::int32_t levelSlot);
    virtual ~tbObjective() = default;
    tbObjective(const tbObjective&) = delete;
    tbObjective& operator=(const tbObjective&) = delete;

    // Reset (quad tree, none) on every instance in order. Returns 1.
    virtual int ResetInstances(tbIQuadTree* quadTree);
    // SetHidden(hidden) on every instance in order. Returns 1.
    virtual int ApplyHidden();

    std::wstring name;
    std::vector<tbObjectiveInstance*> instances;
    std::uint8_t done = 0;
    std::uint8_t hidden;
    std::int32_t value;
    std::int32_t trackAllowance;
    std::int32_t supportAllowance;
    std::uint8_t counted;
    std::int32_t levelSlot;
    std::wstring rowName;
};

// A score popup: the objective's points over the play view, rising off the
// screen from (startX, startY) while shown.
class tbGame::tbObjectiveHUD : public tbProcess {
public:
    // `riseSound` 0 or more asks for the level-up sound on every rise step.
    tbObjectiveHUD(tbInstance* textInstance, tbIEventManager* events, GUI::tbIFont* text,
                   std::int32_t riseSound);

    // One rise step: 10 virtual-screen units up per frame step; hidden once
    // above y -200. The argument is not read. Returns 1.
    virtual int Rise(std::uintptr_t argument);
    // Hides a shown popup at a fresh start point (one random draw); a hidden
    // popup is left alone and draws nothing. Returns 1.
    virtual int Reset();
    // Shows `points` from the next apply of `events` on.
    int Show(int points);

    tbInstance* textInstance;
    tbIEventManager* events;
    std::uint8_t shown = 0;
    float startX = 0.0f;
    float startY = 0.0f;
    GUI::tbIFont* text;
    std::int32_t riseSound;
};

// A placed objective object: the player collects, links or completes it.
class tbGame::tbObjectiveInstance : public tbProcess {
public:
    tbObjectiveInstance(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies,
                        std::unique_ptr<tbObjectiveHUD> popup);
    ~tbObjectiveInstance() override;
    tbObjectiveInstance(const tbObjectiveInstance&) = delete;
    tbObjectiveInstance& operator=(const tbObjectiveInstance&) = delete;

    // A qualifying body (kinematic, category bits exactly 1) hits the
    // instance once: 1 for a new hit, which marks the objective done and
    // counts it; else 0.
    virtual int Hit(Physics::tbIPhysics* body);
    // Back to the rest values, at `placement` when given; the popup hidden.
    virtual int Reset(tbIQuadTree* quadTree, const tbPlacement* placement);
    virtual int SetHidden(bool hidden);

    // The pose of one part of a multi-part object: local rotation, then the
    // offset scaled by the placement's scale, then the placement's rotation
    // and position (row vectors). Returns 1.
    static int PlacePart(const platform::math::Vec3& localRotation, const platform::math::Vec3& localOffset,
                         const tbPlacement& placement, platform::math::Vec3& outRotation,
                         platform::math::Vec3& outPosition);

    // Shows the popup with `points`; without one nothing is shown.
    void ShowPopup(int points);

    std::uint8_t hit = 0;
    tbObjective* objective = nullptr;
    tbInstance* mesh;
    std::vector<Physics::tbIPhysics*> bodies;
    std::unique_ptr<tbObjectiveHUD> popup;
    float popupValue = 0.0f;
};

// The popup's start x for a draw r of the engine's generator: 640 plus
// r / 32767 x 0.999 x 200 - 100, so 540 to 739.8.
float PopupStartX(int draw);

// The engine's one rule for a random pick among `choices`: floor(draw /
// 32767 x 0.999 x choices), below `choices` for every draw.
int RandomPick(int draw, int choices);

}  // namespace Tamber
