/*
 * Turns the level layout tables into objective groups and prepares the run's level data from them.
 * LoadStage drives the work: it has SetUpObjectives append one group per level slot, then derives
 * the level count and the stage headers from those groups, so the set-up must come first. Within a
 * slot, each layout row is classified by ChooseRowBuilder, built by the matching builder and
 * stored beside its placement. Slots and groups share their index, which holds only if the group
 * list is empty when the set-up begins.
 */
#include "game/objectives/ObjectiveSetUp.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/level/LevelSetUp.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"

namespace Tamber {

namespace {

// Names are compared whole and with case, so "Dino" is a set piece while "dino" would fall through
// to the physics builder.
constexpr std::array<std::wstring_view, 12> kSetPieceNames = {
    L"FerrisWheel",   L"SpaceShuttle",   L"Biplane", L"DayNightDay",
    L"DayNightNight", L"TropicalCastle", L"Dino",    L"FerrisWheel2",
    L"Condor",        L"Carousel",       L"WM",      L"Seamonster"};

// The racing segment group: name, preset, style, support configuration.
struct tbSegment {
    const wchar_t* name;
    int preset;
    int style;
    int supportConfig;
};
// The table's order is the order of the objectives in the racing segment group. Their placements
// are read separately from a list file, so moving an entry here changes its index without moving
// any placement.
constexpr std::array<tbSegment, 15> kRacingSegments = {{{L"Loop", 13, 0, 0},
                                                        {L"Climb50", 9, 0, 1},
                                                        {L"BarrelRoll", 23, 0, 2},
                                                        {L"Helix", 24, 0, 4},
                                                        {L"Lift", 4, 1, 5},
                                                        {L"DropTurn100", 26, 0, 6},
                                                        {L"Dip", 27, 0, 7},
                                                        {L"BatWing", 15, 0, 8},
                                                        {L"CorkScrew", 20, 0, 9},
                                                        {L"JumboLoop", 14, 0, 10},
                                                        {L"Climb100", 28, 0, 11},
                                                        {L"Dive100", 30, 0, 13},
                                                        {L"InvertedBatWing", 16, 0, 18},
                                                        {L"CobraRoll", 17, 0, 19},
                                                        {L"Acc100", 43, 2, 15}}};
constexpr std::int32_t kRacingLaunchSpeed = 65;
constexpr int kMarkerArrow = 11;

}  // namespace

int LayoutTableOfSlot(int slot) {
    constexpr int kFirstTable = 236;
    constexpr int kEmptyTable = 237;
    if (slot == 0) {
        return kEmptyTable;
    }
    // Slot 1 needs its own case because 236 + 1 is 237, the table slot 0 already uses. From slot 2
    // on the sum is free of that clash: slot 2 reads 238 and the last slot, 30, reads 266.
    return slot == 1 ? kFirstTable : kFirstTable + slot;
}

tbRowChoice ChooseRowBuilder(const tbStage& row) {
    switch (row.kind) {
        case 0:
            return {tbRowBuilder::kTrack};
        case 1:
            return {tbRowBuilder::kGeneric};
        case 2:
            return {tbRowBuilder::kToken, 0};
        case 4:
        case 5:
            // The token kinds close the gaps in the row kinds: 2 gives 0, 4 and 5 give 1 and 2
            // here, and 7 to 10 give 3 to 6 below.
            return {tbRowBuilder::kToken, row.kind - 3};
        case 7:
        case 8:
        case 9:
        case 10:
            return {tbRowBuilder::kToken, row.kind - 4};
        case 6:
        case 11:
        case 12:
            return {tbRowBuilder::kArrow, row.kind};
        default:
            // Only kinds without a case of their own, such as 3, go on to the name checks; for the
            // others the name has no say in the builder.
            break;
    }
    // Tested before the fallback at the end, which would otherwise build these two as physics
    // objectives.
    if (row.name == L"Boulder" || row.name == L"Breakout") {
        return {tbRowBuilder::kNothing};
    }
    for (std::wstring_view name : kSetPieceNames) {
        if (row.name == name) {
            return {tbRowBuilder::kSetPiece};
        }
    }
    return {tbRowBuilder::kPhysics};
}

int tbGame::SetUpObjectives(const std::wstring& /*stagePath*/) {
    for (int slot = 0; slot < kLevelSlots; ++slot) {
        // Declared inside the loop so that each slot starts from zeroed measures and nothing
        // carries over from the slot before.
        std::vector<std::unique_ptr<tbStage>> rows;
        bool startFlag = false;
        int launchSpeed = 0;
        int timeLimit = 0;
        std::array<int, 3> stars{};
        ReadStageLayout(L"", rows, startFlag, launchSpeed, timeLimit, stars[0], stars[1], stars[2],
                        LayoutTableOfSlot(slot));
        std::vector<std::unique_ptr<tbObjective>> objectives;
        // Borrowed pointers to the objectives built so far in this slot, which the token, physics
        // and set-piece builders receive. A row can therefore only be matched with rows above it,
        // and row order matters. The unique pointers in the other list own the objects.
        std::vector<tbObjective*> listed;
        std::vector<std::unique_ptr<tbPlacement>> placements;
        for (const std::unique_ptr<tbStage>& row : rows) {
            const tbRowChoice choice = ChooseRowBuilder(*row);
            tbObjective* built = nullptr;
            switch (choice.builder) {
                case tbRowBuilder::kTrack:
                    built =
                        BuildTrackObjective(false, row->name, row->preset, row->style, row->supportConfig);
                    break;
                case tbRowBuilder::kGeneric:
                    built = BuildGenericObjectives(row->name, false, 1, row->detail, row->physics);
                    break;
                case tbRowBuilder::kToken:
                    built = BuildTokenObjectives(row->name, false, listed, row->detail, choice.kind);
                    break;
                case tbRowBuilder::kArrow:
                    built = BuildArrowObjectives(row->name, false, choice.kind);
                    break;
                case tbRowBuilder::kPhysics:
                    built = BuildPhysicsObjectives(row->name, false, slot, listed);
                    break;
                case tbRowBuilder::kSetPiece:
                    built = BuildSetPiece(row->name, slot, listed);
                    break;
                case tbRowBuilder::kNothing:
                    break;
            }
            // A row that yields no objective must drop its placement too; otherwise every later
            // placement in the slot would sit one index away from its objective.
            if (built == nullptr) {
                continue;
            }
            objectives.emplace_back(built);
            listed.push_back(built);
            placements.push_back(std::make_unique<tbPlacement>(row->position, row->rotation, row->scale));
        }
        m_ObjectiveGroupList.push_back(std::make_unique<tbObjectiveGroup>(
            std::move(placements), std::move(objectives), 0, slot == 0 ? 0 : 1, 0, startFlag ? 1 : 0,
            launchSpeed, timeLimit, stars[0], stars[1], stars[2]));
    }
    // Appended after the 31 slot groups, so in Racing this group has index 31 and leaves the slot
    // indices untouched. It has a launch speed, but its time limit and star scores are zero.
    if (g_GameMode == kModeRacing) {
        std::vector<std::unique_ptr<tbObjective>> objectives;
        objectives.reserve(kRacingSegments.size());
        for (const tbSegment& segment : kRacingSegments) {
            objectives.emplace_back(BuildTrackObjective(false, segment.name, segment.preset, segment.style,
                                                        segment.supportConfig));
        }
        std::vector<std::unique_ptr<tbPlacement>> placements;
        ReadPlacementList(m_LevelFolder + L"/MI/PadAllSegments.mi", placements);
        m_ObjectiveGroupList.push_back(std::make_unique<tbObjectiveGroup>(
            std::move(placements), std::move(objectives), 0, 1, 1, 1, kRacingLaunchSpeed, 0, 0, 0, 0));
    }
    return 1;
}

int tbGame::LoadStage() {
    NotifyLevelSetUp(L"LoadStage");
    const wchar_t* stage = g_GameMode == kModeRacing   ? L"/MI/Racing/Stage"
                           : g_GameMode == kModeEditor ? L"/MI/Editor/Stage"
                                                       : L"/MI/Stage";
    SetUpObjectives(m_LevelFolder + stage);
    constexpr int kCampaignLevels = 30;
    constexpr int kRacingLevels = 11;
    if (g_GameMode == kModeCampaign || g_GameMode == kModeFreeRide) {
        m_LevelCount = kCampaignLevels;
    } else if (g_GameMode == kModeRacing) {
        m_LevelCount = kRacingLevels;
    } else {
        // Outside the campaign, free ride and Racing, the count is the number of objectives marked
        // as counted, taken over all groups.
        m_LevelCount = 0;
        for (const auto& group : m_ObjectiveGroupList) {
            for (const auto& objective : group->objectives) {
                m_LevelCount += objective->counted != 0 ? 1 : 0;
            }
        }
    }
    // The run's measures come from the current level's header until the
    // objective reset takes them from its group.
    m_StageHeaders.assign(kLevelSlots, {});
    // Covers the slot groups only; the extra Racing group at index 31 gets no header.
    for (int slot = 0; slot < kLevelSlots; ++slot) {
        const tbObjectiveGroup& group = *m_ObjectiveGroupList[static_cast<std::size_t>(slot)];
        tbStageHeader& header = m_StageHeaders[static_cast<std::size_t>(slot)];
        header.launchSpeed = group.launchSpeed;
        header.timeLimit = group.timeLimit;
        header.starScores = {group.starScores[0], group.starScores[1], group.starScores[2]};
    }
    // Has to follow the loop, since until then the headers hold only their default values.
    CopyStageHeader(g_LevelIndex);
    if (IsRidingMode(g_GameMode)) {
        // The help arrow is kept apart from the groups and owned by the game. It is built as a
        // marker, kind 11, and only in the riding modes.
        m_HelpArrow.reset(BuildArrowObjectives(L"HelpArrow", false, kMarkerArrow));
        if (m_HelpArrow != nullptr) {
            auto* arrow = dynamic_cast<tbArrow*>(m_HelpArrow->instances.front());
            // Starts the arrow 100 units above the origin, unturned and at unit scale; the
            // placement is set before the update call that receives the arrow.
            arrow->placement = tbPlacement({0.0f, 100.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f});
            UpdateArrowObjective(*arrow, m_QuadTree);
        }
    }
    return 1;
}

}  // namespace Tamber
