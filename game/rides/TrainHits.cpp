/*
 * Decides what happens when the train touches something: nothing, a breaking object, a landmark's
 * explosion or a crash. Contacts are only queued by RecordTrainHit; RunTrainHits later takes the
 * queue and gives each body that is still alive to OnTrainHitObject. That method tries the ignore
 * list, then the landmarks by owner name, then the emitters tied to the body, and only when none
 * of these settles the hit can it request a crash of the first train. BreakObject does the scoring
 * and sound for both kinds of explosion.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Process/IProcess.h"
#include "engine/particle/ParticleEmitter/IParticleEmitter.h"
#include "engine/particle/ParticleManager/IParticleManager.h"
#include "engine/physics/Physics/IPhysics.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/rides/TrainHitsTables.h"
#include "game/train/TrainRecords.h"

namespace Tamber {

// Raises a stat of the application's table by one, sends it and unlocks the
// achievement at the goal (game/objectives).
void CountSteamStat(int stat, float goal, int achievement);

namespace {

// The body's name must match a row in full, and the row must either hold for every level or list
// this one.
bool IsIgnoredTrainHit(const std::wstring& body, int level) {
    return std::any_of(kIgnoredTrainHits.begin(), kIgnoredTrainHits.end(), [&](const tbIgnoredTrainHit& row) {
        return row.body == body &&
               (row.everyLevel || std::find(row.levels.begin(), row.levels.end(), level) != row.levels.end());
    });
}

// A landmark is recognised by the owner's whole name or by a piece of text anywhere in it; one
// match of either kind is enough. Both comparisons are case-sensitive.
bool StandsFor(const tbLandmark& landmark, const std::wstring& owner) {
    const auto exact = [&](std::wstring_view name) { return name == owner; };
    const auto part = [&](std::wstring_view text) { return owner.find(text) != std::wstring::npos; };
    return std::any_of(landmark.exactOwners.begin(), landmark.exactOwners.end(), exact) ||
           std::any_of(landmark.ownerParts.begin(), landmark.ownerParts.end(), part);
}

// A packet's owner is the body itself until the level build gives it the
// instance it belongs to: such a body has no owner to read.
tbINode* OwnerOf(Physics::tbIPhysics& body) {
    tbINode* owner = body.GetCollisionPacket()->owner;
    return owner == static_cast<tbINode*>(&body) ? nullptr : owner;
}

// What stands in the way: a static body without an owner, or whose owner
// is a lone instance, or an enabled part of a larger one.
bool IsObstacle(Physics::tbIPhysics& body, tbINode* owner) {
    if (body.IsDynamic()) {
        return false;
    }
    if (owner == nullptr) {
        return true;
    }
    const auto* instance = dynamic_cast<const tbInstance*>(owner);
    if (instance == nullptr) {
        return true;
    }
    // An instance with children is never an obstacle. One without a parent is an obstacle even
    // when disabled, while a part of a larger one stops being an obstacle once it is disabled.
    return instance->GetChildCount() == 0 &&
           (instance->GetParent() == nullptr || instance->GetEnabled() != 0);
}

}  // namespace

int tbGame::RecordTrainHit(std::uintptr_t argument) {
    // The contact hands the body over as the event argument.
    auto* body = reinterpret_cast<Physics::tbIPhysics*>(argument);
    if (body == nullptr) {
        return 1;
    }
    // The life token lets RunTrainHits tell whether the body still exists without touching it. A
    // body that is no tbIProcess gets an empty token, which counts as expired, so its record is
    // skipped later.
    const auto* process = dynamic_cast<const tbIProcess*>(body);
    m_TrainHitRecords.push_back(
        {body, process != nullptr ? process->GetLifeToken() : std::weak_ptr<const void>{}});
    return 1;
}

int tbGame::RunTrainHits() {
    // A hit may break or crash what later records touch: take the list first.
    std::vector<tbTrainHitRecord> records = std::exchange(m_TrainHitRecords, {});
    for (const tbTrainHitRecord& record : records) {
        // Tested for each record just before use, because an earlier hit in the same list may have
        // destroyed this body.
        if (!record.alive.expired()) {
            OnTrainHitObject(reinterpret_cast<std::uintptr_t>(record.body));
        }
    }
    return 1;
}

int tbGame::BreakObject(Particle::tbIParticleEmitter* explosion) {
    // An emitter that is already active marks an object already broken, so repeated contacts
    // neither score nor sound again.
    if (explosion == nullptr || explosion->IsActive() != 0) {
        return 1;
    }
    // Suppressed scoring leaves out only the points and the count; the explosion and its sound
    // still play.
    if (g_SuppressScoring == 0) {
        g_Report.Score += g_Report.Multiplier * kBreakPoints;
        g_Report.ObjectsBroken += 1;
    }
    explosion->SetActive(1);
    explosion->Update(0);
    if (m_HitVoice >= 0 && static_cast<std::size_t>(m_HitVoice) < g_LevelSounds.size() &&
        g_LevelSounds[static_cast<std::size_t>(m_HitVoice)] != nullptr) {
        g_LevelSounds[static_cast<std::size_t>(m_HitVoice)]->Play();
    }
    // Steps through the voices from first to last and round again, so that breaks in quick
    // succession use different sounds. It moves on even when the current voice had no sound to
    // play.
    m_HitVoice = m_HitVoice >= kLastHitVoice ? kFirstHitVoice : m_HitVoice + 1;
    return 1;
}

int tbGame::OnTrainHitObject(std::uintptr_t argument) {
    if (m_TrainList.empty()) {
        return 1;
    }
    tbTrain& train = *m_TrainList.front();
    // A crash already requested or under way ends all hit handling, so the first record that
    // crashes the train makes the rest of the list do nothing.
    if (train.state >= kTrainCrashRequested) {
        return 1;
    }
    // While this holds, a hit can still break objects but cannot crash the train.
    const bool protectedRun = g_SuppressScoring != 0 && m_ResultsShown;
    // The contact hands the body over as the event argument.
    auto* body = reinterpret_cast<Physics::tbIPhysics*>(argument);
    if (body == nullptr) {
        if (!protectedRun) {
            train.state = kTrainCrashRequested;
        }
        return 1;
    }
    if (IsIgnoredTrainHit(body->GetName(), g_LevelIndex)) {
        return 1;
    }
    tbINode* owner = OwnerOf(*body);
    // Outside the groups no level has landmark objectives: every landmark is
    // then an obstacle.
    const bool levelInGroups =
        g_LevelIndex >= 1 && static_cast<std::size_t>(g_LevelIndex) < m_ObjectiveGroupList.size();
    tbObjectiveGroup* group =
        levelInGroups ? m_ObjectiveGroupList[static_cast<std::size_t>(g_LevelIndex)].get() : nullptr;
    bool exploded = false;
    bool arrowMissing = false;
    if (owner != nullptr) {
        const std::wstring& ownerName = owner->GetName();
        for (const tbLandmark& landmark : kLandmarks) {
            if (!StandsFor(landmark, ownerName)) {
                continue;
            }
            // Assumed missing until an objective with the landmark's arrow name and a usable first
            // instance turns up. If it stays true, the landmark does not explode, the body's
            // emitters are passed over and the hit goes on to the obstacle test.
            arrowMissing = true;
            if (group != nullptr) {
                for (const auto& objective : group->objectives) {
                    if (objective == nullptr || objective->rowName != landmark.arrow ||
                        objective->instances.empty() || objective->instances.front() == nullptr) {
                        continue;
                    }
                    tbObjectiveInstance& first = *objective->instances.front();
                    // Counted before hit is set below, so that touching the same landmark again
                    // does not raise the count.
                    if (first.hit == 0) {
                        g_Report.ObjectivesHit += 1;
                    }
                    arrowMissing = false;
                    if (auto* arrow = dynamic_cast<tbArrow*>(&first);
                        arrow != nullptr && !arrow->arrowInstances.empty() &&
                        arrow->arrowInstances.front() != nullptr) {
                        arrow->arrowInstances.front()->SetEnabled(0);
                    }
                    first.hit = 1;
                    if (landmark.arrow == kSeamonsterArrow) {
                        CountSteamStat(kSeaMonsterShatteredStat, kSeaMonsterShatteredGoal,
                                       kDropThatShipAchievement);
                    }
                }
            }
            if (!arrowMissing) {
                // Set whether or not an emitter is found or starts, so that a landmark already
                // blown up does not crash the train on a later contact.
                exploded = true;
                Particle::tbIParticleManager* particles = Particle::tbIParticleManager::GetInstance();
                for (std::wstring_view emitter : landmark.emitters) {
                    BreakObject(particles != nullptr ? particles->FindParticleEmitter(emitter) : nullptr);
                }
            }
        }
    }
    if (!arrowMissing) {
        for (tbIProcess* process : body->GetCollisionPacket()->references) {
            auto* emitter = dynamic_cast<Particle::tbIParticleEmitter*>(process);
            if (emitter == nullptr) {
                continue;
            }
            // Set for an active emitter too. If two records name the same body, the first breaks
            // it and the second finds the emitter running, scores nothing and still returns
            // without a crash.
            exploded = true;
            if (emitter->IsActive() == 0) {
                if (owner != nullptr) {
                    owner->SetEnabled(0);
                }
                BreakObject(emitter);
            }
        }
    }
    // Anything that exploded is switched off at its owner and never reaches the crash decision
    // below.
    if (exploded) {
        if (owner != nullptr) {
            owner->SetEnabled(0);
        }
        return 1;
    }
    if (!protectedRun && IsObstacle(*body, owner)) {
        // This only requests the crash by raising the state; the check at the top then turns away
        // further hits.
        train.state = kTrainCrashRequested;
        // For a mesh body the boxes of the whole train also lose their velocity and force, so that
        // they do not carry their motion on into it.
        if (dynamic_cast<Physics::tbIPhysicsMesh*>(body) != nullptr) {
            for (const auto& part : train.parts) {
                if (part != nullptr && part->box != nullptr) {
                    part->box->SetLinearVelocity({});
                    part->box->SetForce({});
                }
            }
        }
    }
    return 1;
}

}  // namespace Tamber
