/*
 * Implements what the objective kinds do in play: tracks, tokens, arrows and generic objects take
 * hits, score, show popups and return to their starting state. For the kinds that spawn copies,
 * the spawning code reads the stored placement and files the copies in the quad tree, Reset then
 * applies rotation and scale and switches them on, and ClearSpawned removes them again. Spawning
 * appends to the lists, so ClearSpawned has to come before a second spawn or the copies add up.
 * Results go to the shared g_Report, and g_Radar is updated when it exists.
 */
#include "game/objectives/ObjectiveKinds.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/IFrameworkManager.h"
#include "engine/framework/Steam/SteamTables.h"
#include "engine/gui/Radar/IRadar.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/level/LevelSounds.h"
#include "game/objectives/Formations.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// Linked tracks: stat 9 "TracksLinked"; 250 of them unlock achievement 12.
constexpr int kTracksLinkedStat = 9;
constexpr float kTracksLinkedGoal = 250.0f;
constexpr int kLinkageAchievement = 12;

// The objective's points: its value times the multiplier.
int PointsOf(const tbGame::tbObjective* objective) {
    // The multiplier is read at the moment of scoring: a value of 500 at multiplier 3 gives 1500.
    // Without an objective the result is 0.
    return objective != nullptr ? objective->value * g_Report.Multiplier : 0;
}

// Takes the instances out of the quad tree before deleting them, so the tree is not left with
// pointers to deleted objects, and then empties the list. The entity must be the one that created
// the instances; a null tree just skips the unfiling.
void DeleteFiled(tbIEntity* entity, std::vector<tbInstance*>& instances, tbIQuadTree* quadTree) {
    for (tbInstance* instance : instances) {
        if (quadTree != nullptr) {
            quadTree->RemoveNode(instance);
        }
        entity->DeleteInstance(instance);
    }
    instances.clear();
}

// Turns `instance` to `direction` and `up`. Each setter rebuilds the
// instance's transform; a spin about the vertical keeps the up vector, so
// an up that is already the instance's is not set again.
void Turn(tbInstance& instance, const pm::Vec3& direction, const pm::Vec3& up) {
    instance.SetDirection(direction);
    const pm::Vec3& current = instance.GetUp();
    if (current.x != up.x || current.y != up.y || current.z != up.z) {
        instance.SetUp(up);
    }
}

// The track presets of the start, buffer and station sections, which the
// radar's levels leave unscored.
bool IsUnscoredSection(int preset) {
    return preset == 0 || preset == 48 || preset == 53;
}

}  // namespace

// The radar identifies a track's blip by this node's address, so adding and removing must both go
// through here. Null means the track has no pieces yet or its first piece has no spline.
tbINode* RadarKeyOf(const tbGame::tbTrack& track) {
    if (track.pieces.empty() || track.pieces.front()->spline == nullptr) {
        return nullptr;
    }
    return track.pieces.front()->spline->GetNode(0);
}

// Raises stat `stat` by one in the application's table and sends it; at
// `goal` or more `achievement` is unlocked (again on every later count).
void CountSteamStat(int stat, float goal, int achievement) {
    // A negative stat turns into a huge number in the cast and is rejected by the same comparison
    // as one past the end.
    if (g_SteamStats == nullptr || static_cast<std::size_t>(stat) >= g_SteamStats->size()) {
        return;
    }
    float& value = (*g_SteamStats)[static_cast<std::size_t>(stat)].value;
    // The table's value rises even when no service is there to receive it. At a goal of 250, a
    // value of 249 becomes 250 here and already reaches the goal.
    value += 1.0f;
    Framework::tbIFrameworkManagerPlatform* service = Framework::tbIFrameworkManagerPlatform::PeekInstance();
    if (service != nullptr) {
        service->SetStat(stat, value);
        if (value >= goal) {
            service->UnlockAchievement(achievement);
        }
    }
}

// Inside the initialisers the bracketed names mean the parameters, so trackName is moved out of
// the argument into the member. A track passes no scene instance and no bodies to its base.
tbGame::tbTrack::tbTrack(std::unique_ptr<tbObjectiveHUD> popup, std::wstring trackName, int preset, int style,
                         int supportConfig)
    : tbObjectiveInstance(nullptr, {}, std::move(popup)),
      trackName(std::move(trackName)),
      preset(preset),
      style(style),
      supportConfig(supportConfig) {}

// Finishes the section once: hit is set before anything is scored, so a repeated call changes
// nothing. The result is 1 on every path and does not tell whether points were given. An unscored
// section leaves its objective's done flag, the report and the stat alone.
int tbGame::tbTrack::Complete() {
    if (hit != 0) {
        return 1;
    }
    hit = 1;
    // The radar's levels leave their start and buffer sections unscored.
    if (g_Radar != nullptr && IsUnscoredSection(preset)) {
        return 1;
    }
    if (objective != nullptr) {
        objective->done = 1;
    }
    ++g_Report.ObjectivesHit;
    const int points = PointsOf(objective);
    g_Report.Score += points;
    ShowPopup(points);
    if (g_Radar != nullptr) {
        g_Radar->RemoveBlip(RadarKeyOf(*this));
    }
    CountSteamStat(kTracksLinkedStat, kTracksLinkedGoal, kLinkageAchievement);
    return 1;
}

int tbGame::tbTrack::Reset(tbIQuadTree* /*quadTree*/, const tbPlacement* /*placement*/) {
    if (popup != nullptr) {
        popup->Reset();
    }
    popupValue = 0.0f;
    // Only the first instance of an objective restores the blip, so an objective with several
    // instances does not repeat the work. The old blip is removed first because a reset can come
    // while it is still on the radar.
    if (g_Radar != nullptr && objective != nullptr && !objective->instances.empty() &&
        objective->instances.front() == this) {
        if (tbINode* key = RadarKeyOf(*this)) {
            g_Radar->RemoveBlip(key);
            g_Radar->AddBlip(key, 0);
        }
    }
    return 1;
}

// The token starts without copies; SpawnParts makes them from the two entities. A null glowEntity
// is allowed and means tokens without a glow.
tbGame::tbToken::tbToken(std::unique_ptr<tbObjectiveHUD> popup, tbIEntity* tokenEntity, int formation,
                         int tokenKind, tbIEntity* glowEntity)
    : tbObjectiveInstance(nullptr, {}, std::move(popup)),
      tokenEntity(tokenEntity),
      glowEntity(glowEntity),
      formation(formation),
      tokenKind(tokenKind) {}

// When the base class reports 1, the objective's plain value is added to popupValue, which keeps
// growing until Reset. Three such hits at a value of 500 make 1500, the number Update shows once
// the whole formation is gone. The return value is 1 either way.
int tbGame::tbToken::Hit(Physics::tbIPhysics* body) {
    if (tbObjectiveInstance::Hit(body) == 1) {
        popupValue += static_cast<float>(objective != nullptr ? objective->value : 0);
        if (popup != nullptr) {
            // The text instance carries the Rise handler attached in MakeScorePopup, so it is
            // handed to the popup's event manager when the popup is to appear.
            popup->events->QueueRegisterEvents(popup->textInstance);
            popup->shown = 1;
        }
        PlayLevelSound(kHitExplosionSound);
    }
    return 1;
}

int tbGame::tbToken::Reset(tbIQuadTree* quadTree, const tbPlacement* placement) {
    // While scoring is suppressed the whole reset is skipped, so hit, popupValue and the copies'
    // enabled state all stay as they are.
    if (g_SuppressScoring != 0) {
        return 1;
    }
    for (std::vector<tbInstance*>* list : {&tokenInstances, &glowInstances}) {
        for (tbInstance* instance : *list) {
            // This is the argument, which hides the member of the same name that SpawnParts reads.
            // Only rotation and scale are taken from it; the rest positions stay at the formation
            // points.
            if (placement != nullptr) {
                instance->SetRestRotation(placement->rotation);
                instance->SetRestScale(placement->scale);
            }
        }
    }
    for (std::vector<tbInstance*>* list : {&tokenInstances, &glowInstances}) {
        for (tbInstance* instance : *list) {
            instance->SetEnabled(1);
            instance->UpdateTransform();
            // The tree is checked after UpdateTransform, so that the node is filed by the
            // instance's new transform and not its old one.
            if (quadTree != nullptr) {
                quadTree->VerifyNodePlacement(instance);
            }
        }
    }
    hit = 0;
    if (popup != nullptr) {
        popup->Reset();
    }
    popupValue = 0.0f;
    return 1;
}

// Spins the formation and notices when it has been fully collected. Before SpawnParts has run the
// list is empty and the method returns, so a formation without copies never counts as finished.
int tbGame::tbToken::Update(std::uintptr_t /*argument*/) {
    if (tokenInstances.empty() || hit != 0) {
        return 1;
    }
    const float scale = Tamber::GetInstance()->GetFrameScale();
    // Assumes the formation is finished until a copy proves otherwise: any token or glow still
    // enabled sets hit back to 0 below. With three tokens and two collected, the third does so.
    // Once hit stays 1 the check at the top ends later calls, so the completion block runs once
    // per reset.
    hit = 1;
    // Scaling by the frame keeps the spin speed independent of the frame rate: a frame scale of 2
    // turns by 0.2 instead of 0.1.
    spin.x += scale * 0.1f;
    pm::Vec3 direction;
    pm::Vec3 up;
    AnglesToVectors(spin, direction, up);
    for (std::size_t i = 0; i < tokenInstances.size(); ++i) {
        tbInstance* glow = i < glowInstances.size() ? glowInstances[i] : nullptr;
        if (tokenInstances[i]->GetEnabled() == 0 && (glow == nullptr || glow->GetEnabled() == 0)) {
            continue;
        }
        hit = 0;
        Turn(*tokenInstances[i], direction, up);
        if (glow != nullptr) {
            Turn(*glow, direction, up);
        }
    }
    if (hit == 1) {
        if (objective != nullptr) {
            objective->done = 1;
            // An uncounted objective is still marked done but does not raise the report's number
            // of objectives hit.
            if (objective->counted != 0) {
                ++g_Report.ObjectivesHit;
            }
        }
        ShowPopup(static_cast<int>(popupValue));
        if (g_Radar != nullptr) {
            // Of the whole formation, only the first token's address is used as the radar key
            // here.
            g_Radar->RemoveBlip(tokenInstances.front());
        }
    }
    return 1;
}

// Creates one token per formation point, plus a glow if there is a glow entity. The placement
// member must be set beforehand, and quadTree must not be null here, unlike in Reset.
int tbGame::tbToken::SpawnParts(tbIQuadTree* quadTree) {
    for (const pm::Vec3& point : TokenFormationPoints(formation, placement)) {
        tbInstance* token = tokenEntity->CreateInstance(L"Token", point, {1.0f, 1.0f, 1.0f}, {}, 0);
        tokenInstances.push_back(token);
        quadTree->InsertNode(token);
        if (glowEntity != nullptr) {
            tbInstance* glow = glowEntity->CreateInstance(L"TokenGlow", point, {1.0f, 1.0f, 1.0f}, {}, 0);
            // Glows are added in the same order as tokens, so index i in both lists means the same
            // point; Update relies on that pairing.
            glowInstances.push_back(glow);
            quadTree->InsertNode(glow);
        }
    }
    return 1;
}

int tbGame::tbToken::ClearSpawned(tbIQuadTree* quadTree) {
    DeleteFiled(tokenEntity, tokenInstances, quadTree);
    if (glowEntity != nullptr) {
        DeleteFiled(glowEntity, glowInstances, quadTree);
    }
    glowInstances.clear();
    return 1;
}

tbGame::tbArrow::tbArrow(tbIEntity* arrowEntity, int arrowKind)
    : tbObjectiveInstance(nullptr, {}, nullptr), arrowEntity(arrowEntity), arrowKind(arrowKind) {}

// Restores markers and blockers, and leaves arrows of other kinds untouched. UpdateArrowObjective
// creates the copies with unit scale and no rotation, so this is where the layout's values reach
// them.
int tbGame::tbArrow::Reset(tbIQuadTree* quadTree, const tbPlacement* placement) {
    constexpr int kMarker = 11;
    constexpr int kBlocker = 12;
    if (arrowKind != kMarker && arrowKind != kBlocker) {
        return 1;
    }
    for (tbInstance* instance : arrowInstances) {
        if (placement != nullptr) {
            instance->SetRestPosition(placement->position);
            instance->SetRestRotation(placement->rotation);
            instance->SetRestScale(placement->scale);
        }
        if (arrowKind == kBlocker) {
            instance->SetRestEnabled(0);
        } else {
            instance->SetEnabled(1);
        }
        instance->UpdateTransform();
        if (quadTree != nullptr) {
            quadTree->VerifyNodePlacement(instance);
        }
    }
    hit = 0;
    popupValue = 0.0f;
    // rowName is compared because the objective's name holds the mesh name, which for this row is
    // ArrowObjective.
    if (g_Radar != nullptr && objective != nullptr && objective->rowName == L"HelpArrow" &&
        !arrowInstances.empty()) {
        g_Radar->RemoveBlip(arrowInstances.front());
        g_Radar->AddBlip(arrowInstances.front(), 1);
    }
    // Free ride shows no arrows. This has to follow the loop above, which has just enabled the
    // markers, and it clears the rest state as well as the current one.
    if (g_GameMode == kModeFreeRide) {
        for (tbInstance* instance : arrowInstances) {
            instance->SetRestEnabled(0);
            instance->SetEnabled(0);
        }
    }
    return 1;
}

// Turns markers at half the tokens' rate, 0.05 per unit of frame scale. The angle also advances
// while copies are disabled, so one that is enabled later joins the others at the same angle.
int tbGame::tbArrow::UpdateHelpArrow(std::uintptr_t /*argument*/) {
    constexpr int kMarker = 11;
    if (arrowInstances.empty() || arrowKind != kMarker) {
        return 1;
    }
    spin.x += Tamber::GetInstance()->GetFrameScale() * 0.05f;
    pm::Vec3 direction;
    pm::Vec3 up;
    AnglesToVectors(spin, direction, up);
    for (tbInstance* instance : arrowInstances) {
        if (instance->GetEnabled() != 0) {
            Turn(*instance, direction, up);
        }
    }
    return 1;
}

int tbGame::tbArrow::ClearSpawned(tbIQuadTree* quadTree) {
    // Only markers and blockers are placed anew by every reset; other
    // arrows keep what they have.
    constexpr int kMarker = 11;
    constexpr int kBlocker = 12;
    if (arrowKind == kMarker || arrowKind == kBlocker) {
        DeleteFiled(arrowEntity, arrowInstances, quadTree);
    }
    return 1;
}

// Adds one copy per call at the arrow's stored placement. Blockers are listed in
// g_SupportBlockerList too, as plain pointers to the same instances that arrowInstances holds.
int tbGame::UpdateArrowObjective(tbArrow& arrow, tbIQuadTree* quadTree) {
    constexpr int kMarker = 11;
    constexpr int kBlocker = 12;
    if ((arrow.arrowKind != kMarker && arrow.arrowKind != kBlocker) || arrow.arrowEntity == nullptr) {
        return 1;
    }
    tbInstance* instance =
        arrow.arrowEntity->CreateInstance(L"Arrow", arrow.placement.position, {1.0f, 1.0f, 1.0f}, {}, 0);
    arrow.arrowInstances.push_back(instance);
    if (quadTree != nullptr) {
        quadTree->InsertNode(instance);
    }
    if (arrow.arrowKind == kBlocker) {
        g_SupportBlockerList.push_back(instance);
    }
    return 1;
}

// Serves two forms. With pattern -1 the object is an existing scene instance with its own bodies;
// with other patterns mesh is null and the copies come from entity through SpawnParts.
tbGame::tbGeneric::tbGeneric(tbInstance* mesh, std::vector<Physics::tbIPhysics*> bodies, tbIEntity* entity,
                             int pattern, int staticBodies)
    : tbObjectiveInstance(mesh, std::move(bodies), nullptr),
      entity(entity),
      pattern(pattern),
      staticBodies(staticBodies) {}

int tbGame::tbGeneric::Hit(Physics::tbIPhysics* body) {
    if (tbObjectiveInstance::Hit(body) == 1) {
        popupValue += static_cast<float>(objective != nullptr ? objective->value : 0);
        PlayLevelSound(kHitExplosionSound);
    }
    return 1;
}

// Handles both forms: the scene object goes through the base class first, then spawned copies,
// collision parts and boxes are restored. Without a placement the rest values stay as they are,
// but copies are still enabled and refiled.
int tbGame::tbGeneric::Reset(tbIQuadTree* quadTree, const tbPlacement* placement) {
    if (pattern == -1) {
        if (placement != nullptr && mesh != nullptr) {
            mesh->SetRestScale(placement->scale);
        }
        tbObjectiveInstance::Reset(quadTree, placement);
        if (placement != nullptr && mesh != nullptr && mesh->GetGroupCount() > 0 &&
            mesh->GetGroup(0)->GetElementCount() > 0) {
            const pm::Vec3 centre = PartZeroCentre(entity);
            const pm::Vec3& s = placement->scale;
            // The part's centre is scaled axis by axis to match the object's new size: a centre of
            // (2, 0, 1) at scale (3, 1, 2) gives the offset (6, 0, 2).
            mesh->GetGroup(0)->GetElement(0)->SetRestOffset({centre.x * s.x, centre.y * s.y, centre.z * s.z});
        }
    }
    if (placement != nullptr) {
        for (tbInstance* instance : spawnedInstances) {
            instance->SetRestRotation(placement->rotation);
            instance->SetRestScale(placement->scale);
        }
        PlaceCollisionSet(*this, *placement);
    }
    for (tbInstance* instance : spawnedInstances) {
        instance->SetEnabled(1);
        instance->UpdateTransform();
        if (quadTree != nullptr) {
            quadTree->VerifyNodePlacement(instance);
        }
    }
    if (quadTree != nullptr) {
        ForEachCollisionPart(*this, [quadTree](tbInstance& part) { quadTree->VerifyNodePlacement(&part); });
    }
    // Force and both velocities are cleared before the box is enabled, so a block knocked over in
    // the last attempt does not carry its motion into the next. SpawnBody leaves new boxes
    // disabled, so this is also what first switches them on.
    for (Physics::tbIPhysicsBox* box : spawnedBoxes) {
        box->SetForce({});
        box->SetAngularVelocity({});
        box->SetLinearVelocity({});
        box->UpdateTransform();
        box->SetEnabled(1);
    }
    popupValue = 0.0f;
    hit = 0;
    return 1;
}

// Collision parts are switched for all patterns. The base class is called just for the scene
// object, since other patterns are built without a mesh instance.
int tbGame::tbGeneric::SetHidden(bool hidden) {
    const int enabled = hidden ? 0 : 1;
    ForEachCollisionPart(*this, [enabled](tbInstance& part) { part.SetEnabled(enabled); });
    if (pattern == -1) {
        tbObjectiveInstance::SetHidden(hidden);
    }
    return 1;
}

namespace {

// The pattern of a single block with its body, and the stacked pyramid.
constexpr int kBlockPattern = 7;
constexpr int kPyramidPattern = 8;
// Every row has the full number of columns, so the stack holds 144 boxes, of which the 132 above
// the bottom row can move if the bodies are dynamic.
constexpr int kPyramidRows = 12;
constexpr int kPyramidColumns = 12;

// The first element of a spawned copy: what its body follows.
tbElement* FirstElement(tbInstance& instance) {
    tbGroup* group = instance.GetGroupCount() > 0 ? instance.GetGroup(0) : nullptr;
    return group != nullptr && group->GetElementCount() > 0 ? group->GetElement(0) : nullptr;
}

}  // namespace

// Fits a physics box around the copy's first element and leaves it disabled until Reset. The
// element's transform must be current, because position and rotation are read from it here. A copy
// without elements gets no body, and null is returned.
Physics::tbIPhysicsBox* tbGame::tbGeneric::SpawnBody(tbInstance& instance, const std::wstring& name,
                                                     bool dynamic, tbIEventManager* worldEvents) {
    tbElement* element = FirstElement(instance);
    if (element == nullptr) {
        return nullptr;
    }
    const pm::Box& bounds = element->GetBoundingBox();
    const pm::Vec3 scale = element->GetScale();
    // The bounds are unscaled, so the scale is applied below: an extent of 2 by 1 by 4 at scale
    // 0.5 makes a box of 1 by 0.5 by 2.
    const pm::Vec3 extent = bounds.max - bounds.min;
    Physics::tbIPhysicsBox* box = Physics::tbIPhysicsManager::GetInstance()->CreateBox(
        name, {extent.x * scale.x, extent.y * scale.y, extent.z * scale.z}, 1.0f, dynamic, element, false,
        nullptr);
    spawnedBoxes.push_back(box);
    box->SetPosition(element->GetPosition());
    box->SetRotation(element->GetRotationMatrix());
    if (worldEvents != nullptr) {
        // The event manager takes a tbIProcess, which is looked up at run time; the cast gives
        // null if the box does not implement it.
        worldEvents->QueueRegisterEvents(dynamic_cast<tbIProcess*>(box));
    }
    box->SetEnabled(0);
    return box;
}

int tbGame::tbGeneric::SpawnParts(tbIQuadTree* quadTree, tbIEventManager* worldEvents) {
    if (entity == nullptr) {
        return 1;
    }
    // Only 1 makes the bodies static; 0 and -1 both leave them dynamic.
    const bool dynamic = staticBodies != 1;
    if (pattern == kBlockPattern) {
        tbInstance* block =
            entity->CreateInstance(L"Generic", placement.position, placement.scale, placement.rotation, 0);
        spawnedInstances.push_back(block);
        // The counter is shared by all generics and keeps body names distinct. A single block
        // takes one number, while a pyramid takes one for the whole stack and tells its boxes
        // apart by row and column.
        ++g_PhysicsBoxCounter;
        SpawnBody(*block, block->GetName() + L" PhysicsBox " + std::to_wstring(g_PhysicsBoxCounter), dynamic,
                  worldEvents);
        quadTree->InsertNode(block);
        return 1;
    }
    if (pattern == kPyramidPattern) {
        // Rows of boxes a little apart, each row half a box further along
        // and one box higher; the bottom row stands still.
        ++g_PhysicsBoxCounter;
        pm::Vec3 step{};
        for (int row = 0; row < kPyramidRows; ++row) {
            for (int column = 0; column < kPyramidColumns; ++column) {
                tbInstance* box =
                    entity->CreateInstance(L"Generic", placement.position, {1.0f, 1.0f, 1.0f}, {}, 0);
                // The spacing is measured once, from the first box, and reused for the rest.
                // Bounds 1 high and 2 deep give steps of 1.01 up and 2.2 along z, which leaves
                // small gaps between neighbours.
                if (row == 0 && column == 0) {
                    const tbElement* element = FirstElement(*box);
                    const pm::Box bounds = element != nullptr ? element->GetBoundingBox() : pm::Box{};
                    step = {0.0f, (bounds.max.y - bounds.min.y) * 1.01f,
                            (bounds.max.z - bounds.min.z) * 1.1f};
                }
                const float r = static_cast<float>(row);
                // With steps of 1.01 and 2.2, row 3 and column 5 lies 3.03 above the placement and
                // (-6 + 1.5 + 5) * 2.2 = 1.1 along z. The bottom row runs from 6 steps before the
                // placement to 5 after it.
                box->SetPosition({placement.position.x, placement.position.y + r * step.y,
                                  placement.position.z - 6.0f * step.z + r * 0.5f * step.z +
                                      static_cast<float>(column) * step.z});
                // Reset replaces only the rest rotation and scale, so the box's place in the stack
                // has to be recorded as its rest position here.
                box->SetRestPosition(box->GetPosition());
                // Has to precede SpawnBody, which reads the element's position and rotation for
                // the new body.
                box->UpdateTransform();
                spawnedInstances.push_back(box);
                SpawnBody(*box,
                          box->GetName() + L" PhysicsBox " + std::to_wstring(g_PhysicsBoxCounter) + L" " +
                              std::to_wstring(row) + L" " + std::to_wstring(column),
                          dynamic && row != 0, worldEvents);
                quadTree->InsertNode(box);
            }
        }
        return 1;
    }
    // The remaining patterns get copies without physics boxes, so spawnedBoxes stays empty for
    // them.
    for (const pm::Vec3& point : GenericPatternPoints(pattern, placement.position)) {
        tbInstance* instance = entity->CreateInstance(L"Generic", point, {1.0f, 1.0f, 1.0f}, {}, 0);
        spawnedInstances.push_back(instance);
        quadTree->InsertNode(instance);
    }
    return 1;
}

int tbGame::tbGeneric::ClearSpawned(tbIQuadTree* quadTree) {
    // An object that is its own scene instance spawned nothing to clear.
    if (pattern == -1) {
        return 1;
    }
    if (entity != nullptr) {
        DeleteFiled(entity, spawnedInstances, quadTree);
    }
    // The boxes were created by the physics manager and are given back to it. The list is cleared
    // afterwards so that a later Reset does not touch deleted boxes.
    for (Physics::tbIPhysicsBox* box : spawnedBoxes) {
        Physics::tbIPhysicsManager::GetInstance()->DeleteBox(box, false);
    }
    spawnedBoxes.clear();
    return 1;
}

}  // namespace Tamber
