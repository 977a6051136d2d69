// The stunts the player pulls while the train flies, scored as they complete.

#include <string>

#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Element/IInstance.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/IFrameworkManager.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/train/StuntRecognition.h"

namespace Tamber {
namespace {

// A goal met stays shown as "Completed" this long, as does the popup.
constexpr float kGoalShownTime = 3.0f;
constexpr float kPopupTime = 3.0f;

// The text of the font `name`, when the menus have made it.
void SetFontText(const wchar_t* name, const std::wstring& text, bool onlyWhenChanged) {
    // With no GUI manager, or no font of that name yet, the text is silently dropped. Callers
    // therefore need no check that the menus are loaded.
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    GUI::tbIFont* font = gui != nullptr ? gui->GetFont(name) : nullptr;
    if (font != nullptr && !(onlyWhenChanged && font->GetText() == text)) {
        font->SetText(text);
    }
}

// The recogniser that completed the stunt is already idle again.
void ScoreStunt(tbGame& game, int kind) {
    // The award is worked out from the open goal and its time, so this has to come before the
    // block below clears the goal. Otherwise a stunt that meets the goal would be judged against
    // -1.
    const tbStuntAward award =
        AwardStunt(kind, game.m_PendingStuntGoal, game.m_StuntGoalTime, g_Report.Multiplier);
    if (award.goalCompleted) {
        SetFontText(L"RacingGoal5 Text", L"Completed", false);
        game.m_StuntGoalTime = kGoalShownTime;
        game.m_PendingStuntGoal = -1;
    }
    g_Report.Score += award.score;
    // The service may be null. The check sits inside the two callbacks rather than around
    // CountStunt, so the stats table is still updated when there is nothing to send to.
    Framework::tbIFrameworkManagerPlatform* service = Framework::tbIFrameworkManagerPlatform::PeekInstance();
    CountStunt(
        kind, g_SteamStats,
        [service](int stat, float value) {
            if (service != nullptr) {
                service->SetStat(stat, value);
            }
        },
        [service](int achievement) {
            if (service != nullptr) {
                service->UnlockAchievement(achievement);
            }
        });
    // Widening one char at a time holds only for plain ASCII messages; a multi-byte character
    // would come out as several wrong ones.
    SetFontText(L"RacingGoal4 Text", std::wstring(award.message.begin(), award.message.end()), true);
    if (game.m_StuntPopupPage != nullptr) {
        game.m_StuntPopupPage->SetAlwaysTick(1);
        game.m_StuntPopupPage->SetAlwaysRender(1);
    }
    // Restarts the popup's time, so a second stunt completed while the popup is up gives it a
    // fresh full period.
    game.m_StuntPopupTime = 0.0f;
    if (tbIAnimation* animation = Tamber::GetInstance()->FindAnimation(L"RacingGoal4Animation Animation")) {
        if (auto* instance = dynamic_cast<tbIAnimationInstance*>(
                animation->FindInstance(L"RacingGoal4Animation Animation Instance"))) {
            instance->SetFrameIndex(0);
            instance->Play();
        }
    }
    ++g_Report.Stunts;
}

// The prompt time advances only while a goal is open, and StuntPromptFor takes it by reference to
// wrap it into its cycle. The added frame time must therefore be in before that call.
void ShowGoalPrompt(tbGame& game) {
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const bool joystick = input != nullptr && input->IsJoystickPresent() == 1;
    if (game.m_PendingStuntGoal >= 0) {
        game.m_StuntPromptTime += Tamber::GetInstance()->GetFrameDelta();
    }
    const tbStuntPrompt prompt = StuntPromptFor(game.m_PendingStuntGoal, joystick,
                                                game.m_Options.InvertYAxis != 0, game.m_StuntPromptTime);
    auto enable = [&game](int index, int enabled) {
        // An index beyond the list throws through at(), while a null entry is skipped.
        if (tbINode* picture = game.m_StuntPromptList.at(static_cast<std::size_t>(index))) {
            picture->SetEnabled(enabled);
        }
    };
    // Hiding comes first because a picture to be shown may lie in the hidden range; in the other
    // order it would be switched off again.
    for (int k = 0; k < prompt.hideCount; ++k) {
        enable(prompt.hideFrom + k, 0);
    }
    for (const int k : prompt.shown) {
        enable(k, 1);
    }
}

}  // namespace

// Runs once per frame of flight: goal prompt, recognition and scoring, then the popup's timer. The
// early return skips the timer too, so a popup that is up when the train stops flying stays as it
// is until a later call gets past this test.
void tbGame::DetectStunts() {
    if (!m_TrainFlying || m_TrainList.empty() || m_TrainList.front()->parts.empty()) {
        return;
    }
    if (m_StuntGoalPage != nullptr && m_StuntGoalPage->GetAlwaysRender() != 0.0f) {
        ShowGoalPrompt(*this);
    }
    const tbINode* lead = m_TrainList.front()->parts.front()->node;
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    if (lead != nullptr) {
        const platform::math::Vec3 angles = StuntAngles(lead->GetDirection(), lead->GetUp());
        // Without an input state the recognisers still run, with a centred stick and nothing
        // pressed, so they keep following the train's angles.
        const tbStuntInput held = state != nullptr ? StuntInputOf(*state) : tbStuntInput{};
        // The recognisers are passed by reference because their progress has to carry over from
        // frame to frame.
        const tbStuntRecognisers recognisers{m_LoopStunt, m_CorkscrewStunt, m_BarrelRollStunt, m_HelixStunt};
        for (const int kind : RecogniseStunts(recognisers, angles, held)) {
            ScoreStunt(*this, kind);
        }
    }
    // The popup is hidden on the call after its time reaches the limit. With frames of 0.5
    // seconds, the scoring call itself already counts 0.5, the sixth call reaches 3.0 and the
    // seventh hides the page.
    if (m_StuntPopupTime >= kPopupTime) {
        if (m_StuntPopupPage != nullptr) {
            m_StuntPopupPage->SetAlwaysRender(0);
            m_StuntPopupPage->SetAlwaysTick(0);
        }
    } else {
        m_StuntPopupTime += Tamber::GetInstance()->GetFrameDelta();
    }
}

}  // namespace Tamber
