/*
 * Builds the objectives of rides and set pieces from a level's row names. BuildSetPiece picks the
 * builder for a row; the ride builders pass their part names to BuildRide, which checks the
 * meshes, then has CreateRideBodies find an existing instance or gather what a new one needs. A
 * new ride is handed to the game, which owns it and updates it each frame. Either way the row ends
 * up with a fresh objective. Finished objectives must be in the slot's list before the next row is
 * built, because their count picks the instance.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "game/objectives/BodyCollection.h"
#include "game/rides/BuilderSupport.h"
#include "game/rides/RideKinds.h"
#include "game/rides/RidePartNames.h"
#include "game/rides/RidePose.h"

namespace Tamber {

namespace {

// Turns a fixed table of literals into the strings the builders work with; the table's size is
// deduced.
template <std::size_t N>
std::vector<std::wstring> Names(const std::array<const wchar_t*, N>& table) {
    return {table.begin(), table.end()};
}

}  // namespace

// Fills one of two results: `instances` alone when the ride already exists, or meshes, bodies and
// collision sets when it must be made. The part names must not be empty, and each mesh must exist
// with more than n instances, since the lookups aren't checked here; BuildRide makes sure of it
// first.
int tbGame::CreateRideBodies(bool /*hidden*/, int /*levelSlot*/,
                             const std::vector<tbObjective*>& slotObjectives,
                             const std::vector<std::wstring>& partNames,
                             std::vector<tbObjectiveInstance*>& instances,
                             std::vector<tbIEntity*>& partMeshes, std::vector<Physics::tbIPhysics*>& bodies,
                             std::vector<std::unique_ptr<tbPhysicsCollisionData>>& collisionSets) {
    const int n = CountNamed(slotObjectives, partNames.front());
    const tbInstance* first = FindSceneMesh(partNames.front())->GetInstance(n);
    for (const auto& instance : m_ObjectiveInstanceList) {
        // An existing ride is recognised by its main mesh instance. For a slot's second windmill
        // row n is 1, so a windmill already standing on instance 1 of the first part is reused.
        if (instance->mesh == first) {
            instances.push_back(instance.get());
            return 1;
        }
    }
    for (const std::wstring& name : partNames) {
        tbIStaticMesh* mesh = FindSceneMesh(name);
        partMeshes.push_back(mesh);
        tbCollectedBodies collected;
        CollectObjectBodies(name, mesh, n, collected);
        // The body pointers are copied out before `collected` is moved from below; after the move
        // its list could be empty.
        bodies.insert(bodies.end(), collected.bodies.begin(), collected.bodies.end());
        // Bodies stay disabled until the ride is reset, so a ride that isn't placed yet can't be
        // hit.
        for (Physics::tbIPhysics* body : bodies) {
            body->SetEnabled(0);
        }
        auto set = std::make_unique<tbPhysicsCollisionData>();
        // The cast assigns only the tbCollisionPartSet part of the new set; its other members keep
        // their initial values.
        static_cast<tbCollisionPartSet&>(*set) = std::move(collected);
        collisionSets.push_back(std::move(set));
    }
    return 1;
}

namespace {

// A ride of `Kind` from its part names: the pooled instance of the slot's
// n-th row of its name, or a new one on instance `mainIndex` (-1: n) of the
// first part; `configure` sets the new one's own values.
template <typename Kind, typename Configure>
tbGame::tbObjective* BuildRide(tbGame& game, const wchar_t* row, bool hidden, int levelSlot,
                               const std::vector<tbGame::tbObjective*>& slotObjectives,
                               const std::vector<std::wstring>& partNames, int mainIndex,
                               Configure configure) {
    const int n = CountNamed(slotObjectives, partNames.front());
    // All parts are checked before anything is created, so a row left out leaves no half-built
    // ride behind.
    const std::wstring missing = FirstMissingMesh(partNames, n);
    if (!missing.empty()) {
        ReportMissingSetPieceMesh(levelSlot, row, missing);
        return nullptr;
    }
    std::vector<tbGame::tbObjectiveInstance*> instances;
    std::vector<tbIEntity*> partMeshes;
    std::vector<Physics::tbIPhysics*> bodies;
    std::vector<std::unique_ptr<tbGame::tbPhysicsCollisionData>> sets;
    game.CreateRideBodies(hidden, levelSlot, slotObjectives, partNames, instances, partMeshes, bodies, sets);
    // Empty means no existing ride was found, and only then were the other lists filled.
    if (instances.empty()) {
        const int index = mainIndex < 0 ? n : mainIndex;
        // Must be read before the next statement moves `partMeshes` into the ride.
        tbInstance* main = partMeshes.front()->GetInstance(index);
        auto ride =
            std::make_unique<Kind>(main, std::move(bodies), nullptr, std::move(partMeshes), std::move(sets));
        // Runs before the ride is subscribed, so its own values are in place by the first update.
        configure(*ride, n);
        // Ownership passes to the game's instance list, where a later slot's CreateRideBodies can
        // find the ride; the pointer returned is only borrowed. The glider node travels as the
        // integer argument of Update.
        instances.push_back(
            SubscribeUpdate(game, std::move(ride), reinterpret_cast<std::uintptr_t>(game.m_GliderNode)));
    }
    // The objective is named after the first part, not the row, and that is the name CountNamed
    // looks for when n is worked out for the next row.
    return MakeSetPieceObjective(partNames.front(), instances, hidden, levelSlot);
}

}  // namespace

// The main mesh is fixed at instance 0 of the first part, and the empty function means there is
// nothing further to set.
tbGame::tbObjective* tbGame::BuildDinoRide(bool hidden, int levelSlot,
                                           const std::vector<tbObjective*>& slotObjectives) {
    return BuildRide<tbDino>(*this, L"Dino", hidden, levelSlot, slotObjectives, Names(kDinoParts), 0,
                             [](tbDino&, int) {});
}

tbGame::tbObjective* tbGame::BuildSeamonsterRide(bool hidden, int levelSlot,
                                                 const std::vector<tbObjective*>& slotObjectives) {
    return BuildRide<tbSeamonster>(*this, L"Seamonster", hidden, levelSlot, slotObjectives,
                                   Names(kSeamonsterParts), 0, [](tbSeamonster&, int) {});
}

tbGame::tbObjective* tbGame::BuildFerrisWheelRide(bool hidden, int levelSlot,
                                                  const std::vector<tbObjective*>& slotObjectives) {
    return BuildRide<tbFerrisWheel>(*this, L"FerrisWheel2", hidden, levelSlot, slotObjectives,
                                    Names(kFerrisWheelRideParts), 0, [](tbFerrisWheel&, int) {});
}

tbGame::tbObjective* tbGame::BuildWindmillRide(bool hidden, int levelSlot,
                                               const std::vector<tbObjective*>& slotObjectives) {
    // With -1 the main mesh follows n, so each windmill row of a slot stands on its own instance.
    return BuildRide<tbWindmill>(*this, L"WM", hidden, levelSlot, slotObjectives, Names(kWindmillParts), -1,
                                 [](tbWindmill& windmill, int n) {
                                     // Starts each new windmill at a random angle so that several
                                     // don't turn in step. Half of the random range gives about
                                     // 3.14 radians; the factor 0.999 keeps the top of the range
                                     // just under a full turn, at about 6.277.
                                     windmill.angle = static_cast<float>(
                                         static_cast<double>(Rand()) / kRandMax * 0.999 * 6.283185307179586);
                                     // Taken from the ride's own list, as the part meshes have
                                     // already been moved into it. The fan is the second part, at
                                     // the same n as the main mesh.
                                     windmill.fan = windmill.entities[1]->GetInstance(n);
                                 });
}

tbGame::tbObjective* tbGame::BuildCarouselRide(bool hidden, int levelSlot,
                                               const std::vector<tbObjective*>& slotObjectives) {
    return BuildRide<tbCarousel>(*this, L"Carousel", hidden, levelSlot, slotObjectives, Names(kCarouselParts),
                                 0, [](tbCarousel&, int) {});
}

tbGame::tbObjective* tbGame::BuildCondorRide(bool hidden, int levelSlot,
                                             const std::vector<tbObjective*>& slotObjectives) {
    return BuildRide<tbCondor>(*this, L"Condor", hidden, levelSlot, slotObjectives, Names(kCondorParts), 0,
                               [](tbCondor&, int) {});
}

// Null means either an unknown row name or, for the rides, a missing mesh that was already
// reported, so the caller must be ready for it.
tbGame::tbObjective* tbGame::BuildSetPiece(const std::wstring& rowName, int levelSlot,
                                           const std::vector<tbObjective*>& slotObjectives) {
    // Every set piece starts out hidden, whichever builder makes it.
    constexpr bool kHidden = true;
    // Names are compared whole, so "FerrisWheel" doesn't catch "FerrisWheel2" and the order of the
    // tests doesn't matter.
    if (rowName == L"FerrisWheel") {
        return BuildFerrisWheelObjective(kHidden, levelSlot);
    }
    if (rowName == L"SpaceShuttle") {
        return BuildShuttleObjective(kHidden, levelSlot);
    }
    if (rowName == L"Biplane") {
        return BuildBiplaneObjective(kHidden, levelSlot);
    }
    if (rowName == L"DayNightDay") {
        return BuildDayRide(kHidden, levelSlot);
    }
    if (rowName == L"DayNightNight") {
        return BuildNightRide(kHidden, levelSlot);
    }
    if (rowName == L"TropicalCastle") {
        return BuildCastleObjective(kHidden, levelSlot);
    }
    // From here on the builders also need the slot's objectives, to count earlier rows of the same
    // ride.
    if (rowName == L"Dino") {
        return BuildDinoRide(kHidden, levelSlot, slotObjectives);
    }
    if (rowName == L"FerrisWheel2") {
        return BuildFerrisWheelRide(kHidden, levelSlot, slotObjectives);
    }
    if (rowName == L"Condor") {
        return BuildCondorRide(kHidden, levelSlot, slotObjectives);
    }
    if (rowName == L"Carousel") {
        return BuildCarouselRide(kHidden, levelSlot, slotObjectives);
    }
    if (rowName == L"WM") {
        return BuildWindmillRide(kHidden, levelSlot, slotObjectives);
    }
    if (rowName == L"Seamonster") {
        return BuildSeamonsterRide(kHidden, levelSlot, slotObjectives);
    }
    return nullptr;
}

}  // namespace Tamber
