/*
 * Guides the player through the current objective group while riding and while track is laid.
 * UpdateGuidance drives it: the help arrow first settles m_LinkTarget, then that section is
 * offered for linking, then tokens are drawn in and collected. While m_LinkSelection holds a
 * choice, the token pass also gathers nearby sections, and the chosen one is tried instead. If
 * nothing was joined, the track's own first piece is tried to close the circuit, and failing that
 * the link preview is hidden. The parts share m_LinkTarget, m_LinkSelection and m_TrainFlying, so
 * their order matters.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/gui/Radar/IRadar.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/objectives/Guidance.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/track/TrackPresets/TrackPresetValues.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"
#include "platform/math/Vector.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// Gems collected: stat 6; the thousandth unlocks achievement 6.
constexpr int kGemsCollectedStat = 6;
constexpr float kGemsCollectedGoal = 1000.0f;
constexpr int kTreasureHunterAchievement = 6;
// Each stunt gem collected sets the timer back to this full time.
constexpr float kStuntGoalSeconds = 10.0f;
// With energy capped at 1, twenty tokens fill it from empty.
constexpr float kEnergyPerToken = 0.05f;
// Added only over a section's first node; over tokens and arrows the help arrow stands at their
// own position.
constexpr float kHelpArrowRise = 30.0f;
// The link reaches of the link test, and how much further candidates are
// gathered.
constexpr float kLinkReach = 150.0f;
// Replaces the ordinary reach while the glider is in straight flight.
constexpr float kStraightFlightReach = 75.0f;
constexpr float kStadiumReach = 100.0f;
constexpr int kRacingStadiumLevel = 8;
// With this factor the three reaches become 225, 112.5 and 150.
constexpr float kCandidateReachFactor = 1.5f;
// This key and the next are sort keys, not distances. Both lie far above the widest gathering
// reach of 225, so these sections sort behind the ordinary ones, with the target last.
constexpr float kStationEntranceKey = 100000.0f;
constexpr float kTargetKey = 100001.0f;
constexpr int kStationEntrancePreset = 60;
// The level whose stunt gems explain themselves.
constexpr std::int32_t kStuntGemHintLevel = 2;

pm::Vec3 FirstNodeOf(const tbGame::tbTrack& track) {
    // The track must have at least one piece; callers check that first.
    return track.pieces.front()->spline->GetNode(0)->GetPosition();
}

}  // namespace

void CountSteamStat(int stat, float goal, int achievement);

// Compares whole names, case included, and gives 0 to 12.
int StuntOfGoldGem(std::wstring_view rowName) {
    struct tbNamed {
        std::wstring_view name;
        int stunt;
    };
    static constexpr tbNamed kStunts[] = {
        {L"Loop", 0},
        {L"CorkscrewRight", 1},
        {L"CorkscrewLeft", 2},
        {L"BarrelRoll", 3},
        {L"OutsideLoop", 4},
        {L"InclineLoop", 5},
        {L"OutlineInclineLoop", 6},
        {L"OutsideCorkscrewRight", 7},
        {L"OutsideCorkscrewLeft", 8},
        {L"ClimbingBarrelRoll", 9},
        {L"DivingBarrelRoll", 10},
        {L"Helix", 11},
        {L"TallHelix", 12},
    };
    for (const tbNamed& named : kStunts) {
        if (named.name == rowName) {
            return named.stunt;
        }
    }
    // An unknown or empty name gives the same number as DivingBarrelRoll, so the caller cannot
    // tell the two apart.
    return 10;
}

// Kind 4 draws from stunts 0 to 3 and kind 5 from 4 to 8, while kind 6 ignores the draw and goes
// by its row name. Other kinds give -1, no stunt.
int StuntGoalOfToken(int tokenKind, std::wstring_view rowName, int draw) {
    const double u = static_cast<double>(draw) / kRandMax;
    switch (tokenKind) {
        case 4:
            // The factor 0.999 keeps the top draw inside the range: u = 1 gives floor(3.996) = 3,
            // where a plain 4.0 would give 4.
            return static_cast<int>(std::floor(u * 0.999 * 4.0));
        case 5:
            return 4 + static_cast<int>(std::floor(u * 0.999 * 5.0));
        case 6:
            return StuntOfGoldGem(rowName);
        default:
            return -1;
    }
}

// Splits the distance to the car into three zones. With range 10, a token 9 away is collected, one
// 20 away moves towards the car, and one 30 or more away moves back home. A move covers frameScale
// units.
tbTokenStep StepToken(const pm::Vec3& car, const pm::Vec3& token, const pm::Vec3& home, float range,
                      float frameScale) {
    const pm::Vec3 d = car - token;
    const float distance = pm::Length(d);
    tbTokenStep step;
    if (distance < range) {
        step.collected = true;
        return step;
    }
    if (distance >= 3.0f * range) {
        const pm::Vec3 e = home - token;
        const float away = pm::Length(e);
        // A token already at home stays as it is; dividing by away below would fail.
        if (away == 0.0f) {
            return step;
        }
        step.moved = true;
        // The last step lands exactly on home, so the token does not overshoot and swing about it.
        step.position = frameScale > away ? home : token + e * (frameScale / away);
        return step;
    }
    step.moved = true;
    // Distance cannot be zero here: being at least range and below 3 * range is possible only with
    // a positive range.
    step.position = token + d * (frameScale / distance);
    return step;
}

// The station test comes first, so a station entrance that is also the target still gets the
// station's key.
float LinkCandidateKey(float distance, bool isTarget, bool isStationEntrance) {
    if (isStationEntrance) {
        return kStationEntranceKey;
    }
    return isTarget ? kTargetKey : distance;
}

float LinkCandidateReach(bool straightFlight, std::int32_t mode, std::int32_t level) {
    float reach = straightFlight ? kStraightFlightReach : kLinkReach;
    if (mode == kModeRacing && level == kRacingStadiumLevel) {
        // Overrides the straight-flight reach as well, not just the ordinary one.
        reach = kStadiumReach;
    }
    return reach * kCandidateReachFactor;
}

// Sorts in place by ascending key; a count of 0 or 1 does nothing. Equal keys may change order:
// 2a, 2b, 1 becomes 1, 2b, 2a.
void SortLinkCandidates(tbGame::tbClosestTrack* candidates, int count) {
    for (int i = 0; i + 1 < count; ++i) {
        for (int k = i + 1; k < count; ++k) {
            if (candidates[k].distance < candidates[i].distance) {
                std::swap(candidates[i], candidates[k]);
            }
        }
    }
}

tbGame::tbObjectiveGroup* tbGame::CurrentObjectiveGroup() const {
    // Callers must be ready for null, which means there are no groups. Otherwise the pointer is
    // borrowed and the list keeps ownership.
    if (m_ObjectiveGroupList.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(m_ObjectiveGroupList.size()) - 1;
    // Holds the level to the groups there are: with three groups, level 7 uses group 2 and level
    // -1 uses group 0.
    const int index = g_LevelIndex < 0 ? 0 : (g_LevelIndex > last ? last : g_LevelIndex);
    return m_ObjectiveGroupList[static_cast<std::size_t>(index)].get();
}

// The help arrow stands over the next objective not yet hit; after the last
// one it is hidden.
void tbGame::GuideHelpArrow(tbObjectiveGroup& group) {
    const int n = static_cast<int>(group.objectives.size());
    // -1 means that no target was chosen yet. A target still to be hit is kept, and so is n, the
    // value left after the last objective, so the arrow is not hidden again on every call.
    if (m_LinkTarget != -1) {
        if (m_LinkTarget >= n ||
            group.objectives[static_cast<std::size_t>(m_LinkTarget)]->instances.front()->hit == 0) {
            return;
        }
    }
    // The search goes on from the old target and does not return to earlier objectives. Only the
    // first instance of an objective decides whether it counts as hit.
    for (++m_LinkTarget; m_LinkTarget < n; ++m_LinkTarget) {
        tbObjectiveInstance* first =
            group.objectives[static_cast<std::size_t>(m_LinkTarget)]->instances.front();
        if (first->hit != 0) {
            continue;
        }
        pm::Vec3 target;
        if (auto* track = dynamic_cast<tbTrack*>(first); track != nullptr && !track->pieces.empty()) {
            target = FirstNodeOf(*track) + pm::Vec3{0.0f, kHelpArrowRise, 0.0f};
            if (g_Radar != nullptr) {
                // The section's own blip goes once the arrow takes it as its target.
                g_Radar->RemoveBlip(RadarKeyOf(*track));
            }
        } else if (auto* token = dynamic_cast<tbToken*>(first)) {
            target = token->placement.position;
            if (g_Radar != nullptr && !token->tokenInstances.empty()) {
                g_Radar->RemoveBlip(token->tokenInstances.front());
            }
        } else if (auto* arrow = dynamic_cast<tbArrow*>(first)) {
            target = arrow->placement.position;
        } else {
            // A section without pieces, or another kind of instance, gives no place to stand, so
            // the search moves past it.
            continue;
        }
        // The target stays chosen even without a help arrow, since linking reads m_LinkTarget too.
        if (m_HelpArrow != nullptr && !m_HelpArrow->instances.empty()) {
            const tbPlacement at(target, {}, {1.0f, 1.0f, 1.0f});
            m_HelpArrow->instances.front()->Reset(m_QuadTree, &at);
        }
        return;
    }
    // Reached only when the search ran out, which leaves m_LinkTarget at n.
    if (m_HelpArrow != nullptr && !m_HelpArrow->instances.empty()) {
        auto* arrow = dynamic_cast<tbArrow*>(m_HelpArrow->instances.front());
        if (arrow != nullptr && !arrow->arrowInstances.empty()) {
            arrow->arrowInstances.front()->SetEnabled(0);
            if (g_Radar != nullptr) {
                g_Radar->RemoveBlip(arrow->arrowInstances.front());
            }
        }
    }
}

// Draws the tokens towards the ride train's first car, collects those it
// reaches and scores them; while a link target is chosen, gathers the
// sections in reach.
void tbGame::GuideTokens(tbObjectiveGroup& group, float frameScale, bool linked, tbClosestTrack* candidates,
                         int& count) {
    const bool haveCar = !m_TrainList.empty() && !m_TrainList.front()->parts.empty();
    const pm::Vec3 car = haveCar ? m_TrainList.front()->parts.front()->instance->GetPosition() : pm::Vec3{};
    // GatherLinkCandidate reads m_GliderNode without a check of its own, so the test here must
    // stay. A section already linked in this pass rules out gathering.
    const bool gathering = m_TrainFlying && m_LinkSelection != -1 && !linked && m_GliderNode != nullptr;
    const float range = guidanceRange;
    const int n = static_cast<int>(group.objectives.size());
    for (int j = 0; j < n; ++j) {
        for (tbObjectiveInstance* instance : group.objectives[static_cast<std::size_t>(j)]->instances) {
            if (instance->hit != 0) {
                continue;
            }
            if (auto* track = dynamic_cast<tbTrack*>(instance)) {
                if (gathering) {
                    GatherLinkCandidate(*track, j, n, candidates, count);
                }
                continue;
            }
            auto* token = dynamic_cast<tbToken*>(instance);
            // Without a car its position is only a zero placeholder, so tokens neither move nor
            // get collected.
            if (token == nullptr || !haveCar) {
                continue;
            }
            for (std::size_t k = 0; k < token->tokenInstances.size(); ++k) {
                tbInstance* gem = token->tokenInstances[k];
                tbInstance* glow = k < token->glowInstances.size() ? token->glowInstances[k] : nullptr;
                // Both switched off is the mark CollectToken leaves. One off alone is normal,
                // since gem and glow take turns below.
                if (gem->GetEnabled() == 0 && (glow == nullptr || glow->GetEnabled() == 0)) {
                    continue;
                }
                const pm::Vec3 at = gem->GetPosition();
                if (glow != nullptr) {
                    // The glow replaces the gem while the car is within range in height alone,
                    // however far off it is sideways.
                    const bool level = std::fabs(car.y - at.y) < range;
                    gem->SetEnabled(level ? 0 : 1);
                    glow->SetEnabled(level ? 1 : 0);
                }
                // The rest position serves as home, so a token drawn off its place can find its
                // way back.
                const tbTokenStep step = StepToken(car, at, gem->GetRestPosition(), range, frameScale);
                if (step.collected) {
                    CollectToken(*token, k);
                    continue;
                }
                if (step.moved) {
                    gem->SetPosition(step.position);
                    // The tree files instances by place, so it is told after each move.
                    m_QuadTree->VerifyNodePlacement(gem);
                    if (glow != nullptr) {
                        // The glow follows the gem, so swapping one for the other does not make
                        // the token jump.
                        glow->SetPosition(step.position);
                        m_QuadTree->VerifyNodePlacement(glow);
                    }
                }
            }
        }
    }
}

bool tbGame::MayLinkTo(const tbTrackPiece& first) const {
    // A preset index outside the list counts as no jump end, and the range tests must come before
    // the list is read.
    const bool jumpEnd = first.presetIndex >= 0 &&
                         static_cast<std::size_t>(first.presetIndex) < m_TrackPresetList.size() &&
                         m_TrackPresetList[static_cast<std::size_t>(first.presetIndex)]->jumpKind == kJumpEnd;
    // A jump end can be joined only out of straight flight; other pieces can be joined at any
    // time.
    return !jumpEnd || IsGliderInStraightFlight();
}

void tbGame::GatherLinkCandidate(tbTrack& track, int objectiveIndex, int n, tbClosestTrack* candidates,
                                 int& count) const {
    if (track.pieces.empty() || !MayLinkTo(*track.pieces.front())) {
        return;
    }
    const float distance = pm::Length(m_GliderNode->GetPosition() - FirstNodeOf(track));
    if (distance >= LinkCandidateReach(IsGliderInStraightFlight(), g_GameMode, g_LevelIndex)) {
        return;
    }
    // Only the first instance of the target objective gets the target's key; its other instances
    // sort by distance.
    const bool isTarget = m_LinkTarget >= 0 && m_LinkTarget < n && objectiveIndex == m_LinkTarget &&
                          track.objective != nullptr && !track.objective->instances.empty() &&
                          track.objective->instances.front() == &track;
    const bool isStation = track.pieces.front()->presetIndex == kStationEntrancePreset;
    // Once the array is full, further sections are dropped, even nearer ones.
    if (count < kMaxLinkCandidates) {
        candidates[count++] = {LinkCandidateKey(distance, isTarget, isStation), &track, objectiveIndex};
    }
}

// Needs at least one candidate, which UpdateGuidance checks. Returns whether the chosen section
// was linked.
bool tbGame::GuideChosenLink(tbClosestTrack* candidates, int count, int n) {
    SortLinkCandidates(candidates, count);
    // The choice is a place in the sorted list, held to its ends: choice 5 among three candidates
    // takes the last. m_LinkSelection itself keeps its value.
    const int chosen = m_LinkSelection < 0 ? 0 : (m_LinkSelection >= count ? count - 1 : m_LinkSelection);
    const tbClosestTrack& candidate = candidates[chosen];
    tbTrack& track = *candidate.track;
    // Counted before linking so that EaseAfterLink can tell whether the section grew.
    const std::size_t before = track.pieces.size();
    const bool inReach = TryLinkTrack(track.pieces.front(), &track, true) != 0;
    if (inReach) {
        EaseAfterLink(track, before);
    }
    // Candidates are gathered only while the train is flying, so a train no longer flying here
    // means that laying has ended.
    if (!m_TrainFlying) {
        bool ends = true;
        if (track.recolour == 0) {
            // The chosen section becomes the arrow's target, so the next search for an objective
            // goes on from there.
            m_LinkTarget = candidate.objectiveIndex;
        } else {
            // A section behind the station ends the choice only as the
            // arrow's own target.
            const tbObjectiveGroup* group = CurrentObjectiveGroup();
            ends = group != nullptr && m_LinkTarget >= 0 && m_LinkTarget < n &&
                   group->objectives[static_cast<std::size_t>(m_LinkTarget)]->instances.front() == &track;
        }
        if (ends) {
            m_LinkSelection = -1;
            if (m_RailBridgeTexture != nullptr) {
                m_RailBridgeTexture->SetConstant({1.0f, 0.0f, 0.0f, 1.0f});
            }
        }
    }
    return inReach;
}

void tbGame::EaseAfterLink(const tbTrack& track, std::size_t piecesBefore) {
    constexpr int kAccelerator50 = 25;
    const int preset = track.preset;
    // Preset 25 counts only when linking added pieces to the section; the other presets listed
    // count regardless. The flag is only ever set here, not cleared.
    if ((track.pieces.size() > piecesBefore && preset == kAccelerator50) || preset == 43 || preset == 49 ||
        preset == 61 || preset == 73 || preset == 74 || preset == 76 || preset == 34) {
        m_CameraAutoAdjust = true;
    }
}

const tbStuntGemHint& StuntGemHintOf(bool controller, bool firstGem) {
    static constexpr tbStuntGemHint kHints[] = {
        {120.0f, 440.0f, 180.0f, 2, 35,
         L"Did you notice the LARGE Gem?  This is a Stunt Gem; perform the stunt displayed at the top of "
         L"your "
         L"screen!  Follow the cue below!  Press SPACE to continue."},
        {165.0f, 340.0f, 130.0f, 2, 28,
         L"You just collected another Stunt Gem!  Perform Stunt!  Press SPACE to Continue"},
        {120.0f, 440.0f, 180.0f, 0, 35,
         L"Did you notice the LARGE Gem?  This is a Stunt Gem; perform the stunt displayed at the top of "
         L"your "
         L"screen!  Follow the cue below!  Press #  to Continue"},
        {165.0f, 340.0f, 130.0f, 0, 28,
         L"You just collected another Stunt Gem!  Perform Stunt NOW!  Press #  to Continue"},
    };
    // The table order matters: keyboard first and repeat hints are 0 and 1, controller first and
    // repeat hints 2 and 3. The reference stays valid, as the table is static.
    return kHints[(controller ? 2 : 0) + (firstGem ? 0 : 1)];
}

namespace {

// Level 2's page over a collected stunt gem: its plate and text laid out for
// the input device and for whether it is the run's first hint. Pieces the
// game menu lacks are left out.
void ShowStuntGemHint(tbGame& game) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr || game.m_GameMenu == nullptr) {
        // Leaving here keeps jumpHintPending set, so the first-gem text is still to come.
        return;
    }
    const Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    // Without an input manager the keyboard texts are used.
    const bool controller = input != nullptr && input->IsJoystickPresent() == 1;
    const bool firstGem = game.jumpHintPending;
    const tbStuntGemHint& hint = StuntGemHintOf(controller, firstGem);
    const Tamber* root = Tamber::GetInstance();
    // Positions and sizes are laid out for 1280 by 1024 and scaled separately each way: on a
    // screen 1920 wide, x = 120 becomes 180.
    const float sx = static_cast<float>(root->GetScreenWidth()) / 1280.0f;
    const float sy = static_cast<float>(root->GetScreenHeight()) / 1024.0f;
    if (GUI::tbIPicture* plate = gui->GetPicture(L"RacingGoal6BG Picture");
        plate != nullptr && plate->GetInstanceCount() > 0) {
        tbInstance* instance = plate->GetInstance(0);
        instance->SetPosition({hint.x * sx, 292.0f * sy, 0.0f});
        instance->SetScale({hint.width * sx, hint.height * sy, 1.0f});
    }
    GUI::tbIPage* page = game.m_GameMenu->GetPage(game.m_MenuFolder + L"RacingGoal/RacingGoal6.xml");
    if (page != nullptr) {
        page->SetSelectInput(hint.selectInput);
    }
    if (GUI::tbIFont* text = gui->GetFont(L"RacingGoal6 Text"); text != nullptr) {
        if (text->GetInstanceCount() > 0) {
            text->GetInstance(0)->SetPosition({340.0f * sx, 308.0f * sy, 0.0f});
        }
        text->SetMaxPerLine(hint.perLine);
        text->SetText(hint.text);
    }
    // The page is shown last, when its plate and text already fit the chosen hint.
    if (page != nullptr) {
        game.m_GameMenu->SetPage(page, 0.0f);
    }
    if (firstGem) {
        game.jumpHintPending = false;
    }
}

}  // namespace

// k must be a valid index into tokenInstances; the glow list may be shorter.
void tbGame::CollectToken(tbToken& token, std::size_t k) {
    token.tokenInstances[k]->SetEnabled(0);
    if (k < token.glowInstances.size()) {
        token.glowInstances[k]->SetEnabled(0);
    }
    if (token.tokenKind >= 4 && token.tokenKind <= 6) {
        // A named copy, because StuntGoalOfToken takes only a view and the text must outlive the
        // call.
        const std::wstring rowName = token.objective != nullptr ? token.objective->rowName : std::wstring();
        // Replaces a stunt still pending. A random number is drawn for kind 6 too, though its
        // stunt comes from the row name.
        m_PendingStuntGoal = StuntGoalOfToken(token.tokenKind, rowName, Rand());
        m_StuntGoalTime = kStuntGoalSeconds;
    }
    constexpr int kLayingPoints = 100;
    constexpr int kRidingPoints = 150;
    // With a multiplier of 2, a token is worth 200 while laying track and 300 while riding.
    const int points = g_Report.Multiplier * (m_TrainFlying ? kLayingPoints : kRidingPoints);
    g_Report.Score += points;
    token.popupValue = static_cast<float>(points);
    // Held at full: 0.98 + 0.05 gives 1, not 1.03.
    g_Report.Energy = std::fmin(g_Report.Energy + kEnergyPerToken, 1.0f);
    m_OutOfEnergyTimer = 0.0f;
    if (token.tokenKind >= 4 && token.tokenKind <= 6 && g_LevelIndex == kStuntGemHintLevel) {
        ShowStuntGemHint(*this);
    }
    CountSteamStat(kGemsCollectedStat, kGemsCollectedGoal, kTreasureHunterAchievement);
}

// While the train lays track: the next objective's section is offered to
// the link.
bool tbGame::GuideNextLink(const tbObjectiveGroup& group) {
    // Requires that no choice is active, whereas gathering requires one, so a call offers either
    // the next objective or the chosen section, not both.
    if (!m_TrainFlying || m_LinkSelection != -1 || m_GliderNode == nullptr || m_LinkTarget < 0 ||
        m_LinkTarget >= static_cast<int>(group.objectives.size())) {
        return false;
    }
    auto* track =
        dynamic_cast<tbTrack*>(group.objectives[static_cast<std::size_t>(m_LinkTarget)]->instances.front());
    if (track == nullptr || track->hit != 0 || track->pieces.empty() || !MayLinkTo(*track->pieces.front())) {
        return false;
    }
    const std::size_t before = track->pieces.size();
    // Zero means the section was not joined; UpdateGuidance then carries on with the later
    // attempts.
    if (TryLinkTrack(track->pieces.front(), track, true) == 0) {
        return false;
    }
    EaseAfterLink(*track, before);
    return true;
}

// Returns 1 on every path, whether or not something was linked.
int tbGame::UpdateGuidance() {
    const float frameScale = Tamber::GetInstance()->GetFrameScale();
    tbObjectiveGroup* group = CurrentObjectiveGroup();
    bool linked = false;
    std::array<tbClosestTrack, kMaxLinkCandidates> candidates{};
    int count = 0;
    if (group != nullptr && IsRidingMode(g_GameMode)) {
        // The arrow goes first because GuideNextLink reads the m_LinkTarget it settles, and
        // GuideTokens needs to know whether that link was made.
        GuideHelpArrow(*group);
        linked = GuideNextLink(*group);
        GuideTokens(*group, frameScale, linked, candidates.data(), count);
        if (count > 0 &&
            GuideChosenLink(candidates.data(), count, static_cast<int>(group->objectives.size()))) {
            linked = true;
        }
    }
    // A link above may just have ended the laying, so this is checked again before the remaining
    // attempts.
    if (!m_TrainFlying || m_GliderNode == nullptr) {
        return 1;
    }
    // The editor offers every section of its level, the level index held to
    // the groups there are as everywhere else. Once one is linked the track
    // is no longer being laid, and nothing more is joined to it.
    if (g_GameMode == kModeEditor && group != nullptr) {
        for (const auto& objective : group->objectives) {
            for (tbObjectiveInstance* instance : objective->instances) {
                auto* track = dynamic_cast<tbTrack*>(instance);
                if (m_TrainFlying && track != nullptr && track->hit == 0 && !track->pieces.empty() &&
                    TryLinkTrack(track->pieces.front(), track, true) != 0) {
                    linked = true;
                }
            }
        }
    }
    // After a join, neither closing the circuit nor hiding the preview is tried in this call.
    if (linked) {
        return 1;
    }
    // With no station piece set, the track may close on its own first piece; null is passed
    // because no objective section is involved.
    if (m_StationPiece == nullptr && !m_TrackPieceList.empty() &&
        TryLinkTrack(m_TrackPieceList.front(), nullptr, true) != 0) {
        // Only a link that ended the laying closes the circuit.
        if (!m_TrainFlying) {
            SetCircuitClosed(true);
        }
        return 1;
    }
    // Nothing in reach: the see-through bridge and its prompt go.
    if (HideLinkBuffer()) {
        if (m_RacingGoal2Page != nullptr) {
            m_RacingGoal2Page->SetAlwaysRender(0);
        }
        // Level 1 has a second prompt page, which must go together with the first.
        if (g_LevelIndex == 1 && m_RacingGoal3Page != nullptr) {
            m_RacingGoal3Page->SetAlwaysRender(0);
        }
    }
    return 1;
}

}  // namespace Tamber
