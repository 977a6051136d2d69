/*
 * Holds what placed objectives have in common: taking a hit, going back to rest, being hidden, and
 * showing a score that floats up the view. A group owns its placements and objectives, while an
 * objective just points at its instances and passes reset and visibility calls on to them. An
 * accepted hit goes from the physics body to the instance, then to its objective and the global
 * report. A popup alternates between Show and Reset, with Rise moving it in between and ending the
 * run itself through Reset.
 */
#include "game/objectives/ObjectiveModel.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Font/IFont.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSounds.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// The popup's start height and the height above which it hides.
constexpr float kPopupStartY = 512.0f;
// At a frame scale of 1 the climb from 512 takes 72 steps: after 71 the popup is at -198 and still
// shown, and the next puts it at -208.
constexpr float kPopupTop = -200.0f;
constexpr float kPopupRisePerStep = 10.0f;

}  // namespace

// The factor 0.999 keeps the top draw inside the range: with 4 choices a draw of 32767 gives
// 3.996, so 3, where the plain ratio would give 4. With 0 choices the result is still 0, so the
// caller must have something to pick from.
int RandomPick(int draw, int choices) {
    return static_cast<int>(
        std::floor(static_cast<double>(draw) / static_cast<double>(kRandMax) * 0.999 * choices));
}

float PopupStartX(int draw) {
    return 640.0f + static_cast<float>(static_cast<double>(draw) / kRandMax * 0.999 * 200.0 - 100.0);
}

// The star scores sit in rising rank, bronze at index 0 and gold at 2, and ResetObjectives copies
// them in that order.
tbGame::tbObjectiveGroup::tbObjectiveGroup(std::vector<std::unique_ptr<tbPlacement>> placements,
                                           std::vector<std::unique_ptr<tbObjective>> objectives,
                                           std::uint8_t stationSeen, std::uint8_t locked,
                                           std::uint8_t randomPlacement, std::uint8_t startAtStation,
                                           std::int32_t launchSpeed, std::int32_t timeLimit,
                                           std::int32_t bronze, std::int32_t silver, std::int32_t gold)
    : placements(std::move(placements)),
      objectives(std::move(objectives)),
      stationSeen(stationSeen),
      locked(locked),
      randomPlacement(randomPlacement),
      startAtStation(startAtStation),
      launchSpeed(launchSpeed),
      timeLimit(timeLimit),
      starScores{bronze, silver, gold} {}

// Placements first, then objectives.
tbGame::tbObjectiveGroup::~tbObjectiveGroup() {
    // Members are destroyed in reverse order of declaration, which would take the objectives
    // first; the explicit clears turn that round.
    placements.clear();
    objectives.clear();
}

tbGame::tbObjective::tbObjective(std::wstring name, std::vector<tbObjectiveInstance*> instances,
                                 std::uint8_t hidden, std::int32_t value, std::int32_t trackAllowance,
                                 std::int32_t supportAllowance, std::uint8_t counted, std::int32_t levelSlot)
    : name(std::move(name)),
      instances(std::move(instances)),
      hidden(hidden),
      value(value),
      trackAllowance(trackAllowance),
      supportAllowance(supportAllowance),
      counted(counted),
      levelSlot(levelSlot) {}

// The null placement makes each instance return to the rest pose it already has instead of moving.
int tbGame::tbObjective::ResetInstances(tbIQuadTree* quadTree) {
    for (tbObjectiveInstance* instance : instances) {
        instance->Reset(quadTree, nullptr);
    }
    return 1;
}

// An instance listed by more than one objective ends up as the last call left it.
int tbGame::tbObjective::ApplyHidden() {
    for (tbObjectiveInstance* instance : instances) {
        instance->SetHidden(hidden != 0);
    }
    return 1;
}

tbGame::tbObjectiveHUD::tbObjectiveHUD(tbInstance* textInstance, tbIEventManager* events, GUI::tbIFont* text,
                                       std::int32_t riseSound)
    : textInstance(textInstance), events(events), text(text), riseSound(riseSound) {}

int tbGame::tbObjectiveHUD::Rise(std::uintptr_t /*argument*/) {
    const float scale = Tamber::GetInstance()->GetFrameScale();
    pm::Vec3 position = textInstance->GetPosition();
    // Screen y grows downwards, so rising subtracts; a frame scale of 2 moves the popup 20 units
    // in one step.
    position.y -= kPopupRisePerStep * scale;
    textInstance->SetPosition(position);
    if (riseSound >= 0) {
        PlayLevelSound(kLevelUpSound);
    }
    if (position.y < kPopupTop) {
        Reset();
    }
    return 1;
}

int tbGame::tbObjectiveHUD::Reset() {
    // Leaving here also spares the random draw below, so resetting idle popups does not shift
    // later picks from the same generator.
    if (shown == 0) {
        return 1;
    }
    events->QueueUnsubscribe(textInstance);
    shown = 0;
    startX = PopupStartX(Rand());
    startY = kPopupStartY;
    // The text is moved now because Show does not set a position: the next run starts from
    // wherever this leaves it.
    textInstance->SetPosition({startX, startY, 0.0f});
    return 1;
}

int tbGame::tbObjectiveHUD::Show(int points) {
    events->QueueRegisterEvents(textInstance);
    shown = 1;
    // The longest int, -2147483648, needs 12 characters with its terminator, so 16 hold every
    // value.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", points);
    const std::wstring wide(digits, digits + std::char_traits<char>::length(digits));
    if (text != nullptr && text->GetText() != wide) {
        text->SetText(wide);
    }
    return 1;
}

tbGame::tbObjectiveInstance::tbObjectiveInstance(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies,
                                                 std::unique_ptr<tbObjectiveHUD> popup)
    : mesh(mesh), bodies(std::move(bodies)), popup(std::move(popup)) {}

tbGame::tbObjectiveInstance::~tbObjectiveInstance() = default;

int tbGame::tbObjectiveInstance::Hit(Physics::tbIPhysics* body) {
    if (body == nullptr || body->GetCategoryBits() != 1 || !body->IsKinematic() || hit != 0) {
        return 0;
    }
    // The flag blocks further hits until Reset or ClearObjectiveHits clears it; neither of them
    // clears the objective's done mark.
    hit = 1;
    if (objective != nullptr) {
        objective->done = 1;
    }
    ++g_Report.ObjectivesHit;
    return 1;
}

int tbGame::tbObjectiveInstance::Reset(tbIQuadTree* quadTree, const tbPlacement* placement) {
    if (placement != nullptr && mesh != nullptr) {
        mesh->SetRestPosition(placement->position);
        mesh->SetRestRotation(placement->rotation);
        // Child instances get the same pose as the mesh, with no offset of their own, and the
        // placement's scale is not used here.
        for (int i = 0; i < mesh->GetChildCount(); ++i) {
            if (auto* child = dynamic_cast<tbInstance*>(mesh->GetChild(i))) {
                child->SetRestPosition(placement->position);
                child->SetRestRotation(placement->rotation);
            }
        }
    }
    hit = 0;
    // Transforms are refreshed after the new rest pose is set and before the quad tree checks
    // where the nodes belong; checking earlier would file them by their old place.
    if (mesh != nullptr) {
        mesh->UpdateTransform();
        for (int i = 0; i < mesh->GetChildCount(); ++i) {
            mesh->GetChild(i)->UpdateTransform();
        }
    }
    for (Physics::tbIPhysics* body : bodies) {
        body->UpdateTransform();
    }
    if (mesh != nullptr && quadTree != nullptr) {
        quadTree->VerifyNodePlacement(mesh);
        for (int i = 0; i < mesh->GetChildCount(); ++i) {
            quadTree->VerifyNodePlacement(mesh->GetChild(i));
        }
    }
    if (popup != nullptr) {
        popup->Reset();
    }
    popupValue = 0.0f;
    return 1;
}

int tbGame::tbObjectiveInstance::SetHidden(bool hidden) {
    const int enabled = hidden ? 0 : 1;
    if (mesh != nullptr) {
        // The rest flag changes together with the live one, so the two agree.
        mesh->SetRestEnabled(enabled);
        mesh->SetEnabled(enabled);
    }
    for (Physics::tbIPhysics* body : bodies) {
        body->SetEnabled(enabled);
    }
    return 1;
}

// With no rotations, an offset of (2, 0, 0), a scale of 3 and a position of (10, 0, 0) give (16,
// 0, 0). Scale stretches the offset alone, so it cannot distort the resulting angles.
int tbGame::tbObjectiveInstance::PlacePart(const pm::Vec3& localRotation, const pm::Vec3& localOffset,
                                           const tbPlacement& placement, pm::Vec3& outRotation,
                                           pm::Vec3& outPosition) {
    pm::Matrix a;
    pm::Matrix b;
    pm::Matrix c;
    pm::Matrix d;
    MatrixRotationYawPitchRoll(a, localRotation.x, localRotation.y, localRotation.z);
    MatrixTranslation(b, {localOffset.x * placement.scale.x, localOffset.y * placement.scale.y,
                          localOffset.z * placement.scale.z});
    MatrixRotationYawPitchRoll(c, placement.rotation.x, placement.rotation.y, placement.rotation.z);
    MatrixTranslation(d, placement.position);
    pm::Matrix ab;
    pm::Matrix abc;
    pm::Matrix m;
    MatrixMultiply(ab, a, b);
    MatrixMultiply(abc, ab, c);
    MatrixMultiply(m, abc, d);
    outPosition = {m.m[3][0], m.m[3][1], m.m[3][2]};
    pm::Vec3 ahead;
    pm::Vec3 above;
    // Transforming points one unit ahead and above and then subtracting the origin leaves pure
    // directions, from which the combined rotation is read back as angles.
    TransformCoord(ahead, {0.0f, 0.0f, 1.0f}, m);
    TransformCoord(above, {0.0f, 1.0f, 0.0f}, m);
    pm::Vec3 forward;
    pm::Vec3 up;
    NormalizeVector(forward, ahead - outPosition);
    NormalizeVector(up, above - outPosition);
    VectorsToAngles(outRotation, forward, up);
    return 1;
}

void tbGame::tbObjectiveInstance::ShowPopup(int points) {
    if (popup != nullptr) {
        popup->Show(points);
    }
}

}  // namespace Tamber
