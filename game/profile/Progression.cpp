// Moving between the levels of the park: a level tile's level, the next
// level after a run, and the levels a finished run opens.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/framework/FrameworkManager/IFrameworkManager.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/profile/file/ProfileFile.h"

namespace Tamber {

// Raises a stat of the application's table by one and sends it; at `goal`
// or more `achievement` is unlocked (game/objectives).
void CountSteamStat(int stat, float goal, int achievement);

namespace {

// Only the range of button names to try. GoToLevel checks the level again against what the mode
// has.
constexpr int kHighestTile = 79;
constexpr int kLastCampaignLevel = 30;
constexpr std::int32_t kRacingFinalLevel = 11;
constexpr int kRideCamera = 2;
// A state the game's flow leaves alone, between the results and the next run.
constexpr std::int32_t kTrainMovingOn = 7;

constexpr int kLockPickMasterAchievement = 3;
constexpr int kGoldStarAchievement = 4;
constexpr int kJoyRideAchievement = 7;
constexpr int kCompletionistAchievement = 8;
constexpr int kEngineerAchievement = 13;
constexpr int kPerfectionistAchievement = 14;
constexpr int kRidesStat = 4;
constexpr float kRidesGoal = 100.0f;

// The open levels for `completed` levels passed: one more than passed up to
// four, then in steps.
constexpr struct {
    int completed;
    std::int32_t unlocked;
} kUnlockSteps[] = {{5, 8}, {7, 11}, {9, 14}, {11, 17}, {13, 20}, {15, 23}, {17, 26}, {19, 30}};

// True for the modes where a finished run records a best score, opens levels and can lead to a
// next level.
bool AdvancingMode() {
    return g_GameMode == kModeCampaign || g_GameMode == kModeRacing;
}

// A level is passed when its best score reaches a first star score; a level
// whose first star asks for nothing is not.
bool Passed(const tbGame::tbObjectiveGroup& group) {
    // Without the first test, a level asking for 0 would count as passed with the initial best
    // score of 0.
    return group.starScores[0] > 0 && group.bestScore >= group.starScores[0];
}

void Unlock(int achievement) {
    if (Framework::tbIFrameworkManagerPlatform* service =
            Framework::tbIFrameworkManagerPlatform::PeekInstance()) {
        service->UnlockAchievement(achievement);
    }
}

}  // namespace

// True when at least one frame went by without a call, which marks a new selection rather than a
// held one. With `lastCall` at 5, calls in frames 10, 11 and 12 give true, false, false, and one
// in frame 14 gives true again. The frame is stored on a false result too, so holding does not
// retrigger.
bool tbGame::StartsSelection(std::int64_t& lastCall) const {
    const bool starts = lastCall + 1 < m_FrameCount;
    lastCall = m_FrameCount;
    return starts;
}

int tbGame::RegisterLevelTiles() {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    if (gui == nullptr) {
        return 1;
    }
    const std::wstring prefix = g_GameMode == kModeRacing ? L"RacingAchievement " : L"Achievement ";
    for (int level = 1; level <= kHighestTile; ++level) {
        // Tiles the screen does not have are skipped, so one loop serves both naming schemes. The
        // level number travels as the subscription's argument and comes back in GoToLevel.
        if (GUI::tbIButton* tile = gui->GetButton(prefix + std::to_wstring(level))) {
            tile->GetSelectedEvents()->Subscribe(Events::kUpdate, MakeDelegate(this, &tbGame::GoToLevel),
                                                 this, static_cast<std::uintptr_t>(level));
        }
    }
    return 1;
}

int tbGame::GoToLevel(std::uintptr_t argument) {
    // Compared before the new argument is stored. Moving straight from one tile to another in
    // consecutive frames is then still a new selection.
    const bool otherTile = argument != m_GoToLevelArgument;
    m_GoToLevelArgument = argument;
    // StartsSelection stands first so that && cannot skip it: it must record this frame even when
    // the tile is a different one.
    if (!StartsSelection(m_GoToLevelFrame) && !otherTile) {
        return 1;
    }
    // A replay's unscored run ends here too.
    g_SuppressScoring = 0;
    const std::int32_t highest = HighestProfileLevel(m_LevelCount, m_ObjectiveGroupList.size());
    // The lower test rejects 0. The cast is sound because HighestProfileLevel returns at least 1.
    if (argument < 1 || argument > static_cast<std::uintptr_t>(highest)) {
        return 1;
    }
    g_LevelIndex = static_cast<std::int32_t>(argument);
    BuildParkScenery();
    SetGoalTexts();
    OnCongratulationsExit(0);
    return 1;
}

int tbGame::NextLevel(std::uintptr_t /*argument*/) {
    if (!StartsSelection(m_NextLevelFrame)) {
        return 1;
    }
    return ContinueToNextLevel();
}

// Takes the same path as NextLevel but keeps its own frame counter, so holding one selection does
// not mask a start of the other.
int tbGame::OnReplayNo(std::uintptr_t /*argument*/) {
    if (!StartsSelection(m_ReplayNoFrame)) {
        return 1;
    }
    return ContinueToNextLevel();
}

// Leaves a finished run, on the next level if it was earned and on the same one otherwise. In the
// editor this resets the run without advancing or saving.
int tbGame::ContinueToNextLevel() {
    g_SuppressScoring = 0;
    if (IsRidingMode(g_GameMode)) {
        m_DefaultCameraMode = kRideCamera;
    }
    bool crashed = false;
    if (!m_TrainList.empty()) {
        tbTrain& train = *m_TrainList.front();
        // Must be read before the state is overwritten below. The comparison counts
        // kTrainCrashRequested and every state above it as a crash; without a train the run counts
        // as not crashed.
        crashed = train.state >= kTrainCrashRequested;
        train.state = kTrainMovingOn;
        train.stateTime = 0.0f;
    }
    if (g_GameMode == kModeEditor) {
        ResetRun();
        return 1;
    }
    if (!crashed) {
        AdvanceLevel();
    }
    // Saved after AdvanceLevel so the profile names the new level. After a crash the same level is
    // saved.
    SaveProfile();
    ResetRun();
    ResetTrainState();
    SetGoalTexts();
    OnCongratulationsExit(0);
    return 1;
}

int tbGame::AdvanceLevel() {
    if (!AdvancingMode()) {
        return 1;
    }
    // The next level must exist in the mode, be open and have an objective group.
    // RecordFinishedRun has to raise g_UnlockedLevels first: passing level 1 with nothing else
    // passed opens 2 levels, and 1 < 2 then lets the player move on.
    if (g_Report.Stars >= 1 && g_LevelIndex < m_LevelCount && g_LevelIndex < g_UnlockedLevels &&
        g_LevelIndex + 1 < static_cast<std::int32_t>(m_ObjectiveGroupList.size())) {
        ++g_LevelIndex;
        BuildParkScenery();
        // Tested after the increment, so it is reaching this level that counts, not finishing it.
        if (g_LevelIndex == kLastCampaignLevel) {
            Unlock(kLockPickMasterAchievement);
        }
    }
    return 1;
}

// Counts passed levels afresh from the best scores instead of adding to the old number, so
// replaying a passed level opens nothing twice.
int tbGame::UpdateUnlockedLevels() {
    if (!AdvancingMode() || g_Report.Stars < 1 || g_LevelIndex > m_LevelCount) {
        return 1;
    }
    int completed = 0;
    // Starts at 1 because group 0 belongs to no level.
    for (int level = 1; level <= m_LevelCount && level < static_cast<int>(m_ObjectiveGroupList.size());
         ++level) {
        completed += Passed(*m_ObjectiveGroupList[static_cast<std::size_t>(level)]) ? 1 : 0;
    }
    std::int32_t unlocked = completed + 1;
    // The last step reached wins, so the table must stay in ascending order. With 4 passed no step
    // applies and 5 levels are open; with 6 the first step gives 8; with 12 the step at 11 gives
    // 17.
    for (const auto& step : kUnlockSteps) {
        if (completed >= step.completed) {
            unlocked = step.unlocked;
        }
    }
    if (m_LevelCount < 1) {
        unlocked = 1;
    }
    // No more than the mode has, as the profile would read it back.
    unlocked = std::min(unlocked, HighestProfileLevel(m_LevelCount, m_ObjectiveGroupList.size()));
    g_UnlockedLevels = unlocked;
    if (g_UnlockedLevels == kLastCampaignLevel) {
        Unlock(kCompletionistAchievement);
    }
    return 1;
}

// Unlocks the groups of the open levels and shows their objectives. Returns the index of the last
// group that was still locked, or -1 if none was or the mode has no riding.
int tbGame::DeselectObjectiveGroups() {
    if (!IsRidingMode(g_GameMode)) {
        return -1;
    }
    const std::size_t groups = m_ObjectiveGroupList.size();
    // One more than the open levels because group 0 comes first: 3 open levels cover groups 0 to
    // 3. A negative count is caught before the cast would turn it into a huge one.
    std::size_t open = g_UnlockedLevels < 0 ? 0 : static_cast<std::size_t>(g_UnlockedLevels) + 1;
    if (g_GameMode == kModeRacing && g_LevelIndex == kRacingFinalLevel) {
        open = groups;
    }
    int last = -1;
    for (std::size_t i = 0; i < open && i < groups; ++i) {
        tbObjectiveGroup& group = *m_ObjectiveGroupList[i];
        for (const auto& objective : group.objectives) {
            objective->hidden = 0;
        }
        if (group.locked != 0) {
            group.locked = 0;
            last = static_cast<int>(i);
        }
    }
    return last;
}

// The order matters: the best score is raised first, UpdateUnlockedLevels counts from it,
// DeselectObjectiveGroups uses the new count, and SaveProfile stores the result.
int tbGame::RecordFinishedRun() {
    const std::int32_t score = g_Report.FinalScore;
    const bool onLevel =
        g_LevelIndex > 0 && g_LevelIndex < static_cast<std::int32_t>(m_ObjectiveGroupList.size());
    if (AdvancingMode() && onLevel) {
        tbObjectiveGroup& group = *m_ObjectiveGroupList[static_cast<std::size_t>(g_LevelIndex)];
        group.bestScore = std::max(group.bestScore, score);
    }
    if (g_GameMode == kModeCampaign) {
        // The boards are the campaign's: a Racing run's score goes nowhere.
        Framework::tbIFrameworkManagerPlatform* service =
            Framework::tbIFrameworkManagerPlatform::PeekInstance();
        if (service != nullptr && onLevel) {
            // Boards count from 0, so level 1 goes to board 0. The score sent is this run's, not
            // the best one.
            service->UploadScore(g_LevelIndex - 1, static_cast<float>(score));
            service->RefreshLeaderboards();
        }
        if (onLevel) {
            const tbObjectiveGroup& group = *m_ObjectiveGroupList[static_cast<std::size_t>(g_LevelIndex)];
            // Judged by this run's score, whereas Passed looks at the best score so far.
            if (group.starScores[0] > 0 && score >= group.starScores[0]) {
                Unlock(kGoldStarAchievement);
            }
        }
        int passed = 0;
        for (int level = 1;
             level <= kLastCampaignLevel && level < static_cast<int>(m_ObjectiveGroupList.size()); ++level) {
            passed += Passed(*m_ObjectiveGroupList[static_cast<std::size_t>(level)]) ? 1 : 0;
        }
        // Needs every one of the 30 levels passed, so a list with fewer than 31 groups cannot
        // reach it.
        if (passed == kLastCampaignLevel) {
            Unlock(kPerfectionistAchievement);
        }
    }
    if (g_GameMode == kModeFreeRide) {
        Unlock(kJoyRideAchievement);
    }
    // Outside the mode checks, so a finished run counts as a ride in any mode.
    CountSteamStat(kRidesStat, kRidesGoal, kEngineerAchievement);
    if (AdvancingMode()) {
        UpdateUnlockedLevels();
        DeselectObjectiveGroups();
        SaveProfile();
    }
    return 1;
}

}  // namespace Tamber
