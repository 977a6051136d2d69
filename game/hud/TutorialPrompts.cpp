// The tutorial's half of the frame's tutorial step: the hints, hint pages,
// target speeds and the vertical-control lesson of the level's course, the
// turn-around warning and the stunt goal's countdown.

#include "game/hud/TutorialPrompts.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/hud/TutorialPromptTables.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/train/TrainRecords.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Hud {
namespace {

using tbKind = tbPrompt::tbKind;

// Box positions and widths are in units of a layout 1280 wide, which ShowBox scales to the screen:
// at 2560 pixels, 495 and 290 become 990 and 580.
constexpr float kLevel5BoxX = 495.0f;
constexpr float kLevel5BoxWidth = 290.0f;
constexpr float kWideBoxX = 380.0f;
constexpr float kWideBoxWidth = 500.0f;
constexpr float kParkLimit = 1400.0f;
constexpr std::size_t kMaxStuntGoalText = 200;

// Select inputs of the hint pages.
constexpr int kSelectA = 0;
// The hint texts carry a mark that goes with their select input: $ with kSelectB, # with kSelectA
// and & with kSelectY. Change the two together.
constexpr int kSelectB = 1;
constexpr int kSelectY = 3;

tbPrompt Box(std::wstring_view text, float x, float width) {
    return {.kind = tbKind::Box, .text = text, .x = x, .width = width};
}

tbPrompt Page(std::wstring_view text, float x, float width, int selectInput, int lineLength) {
    return {.kind = tbKind::Page,
            .text = text,
            .x = x,
            .width = width,
            .selectInput = selectInput,
            .lineLength = lineLength};
}

tbPrompt TargetSpeed(int mph) {
    tbPrompt prompt;
    prompt.kind = tbKind::TargetSpeed;
    prompt.speed = mph;
    return prompt;
}

// Keeps no state: the box is returned on every call while the condition holds, and ShowBox leaves
// the font alone as long as the text is the same.
void Level2(const tbPromptSituation& at, std::vector<tbPrompt>& out) {
    if (!at.laying && *at.name == L"L2Climb01") {
        out.push_back(Box(L"SMASH through boulders!", 495.0f, 290.0f));
    }
}

// The tests are independent, so one call can return several prompts, for example the green-objects
// box together with a hint page and a target speed.
void Level3(const tbPromptSituation& at, tbPromptState& state, std::vector<tbPrompt>& out) {
    const bool seamonster = *at.secondName == L"SeamonsterArrow";
    if (!at.laying && at.energy > 0.0f && seamonster) {
        out.push_back(Box(L"Notice your Energy Bar now has Energy in it!", kWideBoxX, kWideBoxWidth));
    }
    if (at.laying && seamonster) {
        out.push_back(Box(L"Smash through Green Highlighted Objects!", kWideBoxX, kWideBoxWidth));
    }
    // The names on this level begin with L5, and those in Level5 with L3. They are matched as the
    // objectives carry them, not by the level number.
    if (at.laying && *at.name == L"L5JumpStart") {
        if (state.jumpHintPending != 0) {
            out.push_back(
                Page(L"There is a jump ahead!  The Target Speed is 50 mph; adjust your speed to "
                     L"match!  Press $  NOW to Brake!",
                     165.0f, 340.0f, kSelectB, 28));
            // Clearing the flag makes the page a single event per run; otherwise it would take
            // over the game menu again on the next frame. The target speed below has no such flag
            // and repeats while the condition holds.
            state.jumpHintPending = 0;
        }
        out.push_back(TargetSpeed(50));
    }
    if (at.laying && *at.name == L"L5Loop" && state.loopHintPending != 0) {
        out.push_back(
            Page(L"There is a Loop ahead!  You are going too slow; you must increase your speed!  "
                 L"Press #  NOW to Accelerate!",
                 145.0f, 380.0f, kSelectA, 28));
        state.loopHintPending = 0;
    }
    if (at.laying && *at.name == L"L5CobraRoll") {
        out.push_back(Box(L"Do STUNTS to prevent Multiplier Drain!", kWideBoxX, kWideBoxWidth));
    }
}

// The lesson's box in its pad or keyboard form.
tbPrompt LessonBox(const tbPromptSituation& at, std::wstring_view pad, std::wstring_view keyboard) {
    return Box(at.joystick ? pad : keyboard, kLevel5BoxX, kLevel5BoxWidth);
}

// One step of the lesson a frame; a timed message counts its seconds down.
void Level5(const tbPromptSituation& at, tbPromptState& state, std::vector<tbPrompt>& out) {
    const std::wstring& name = *at.name;
    // Shows the message while time is left, then spends one call without a box to move on. With 2
    // seconds set and frames of 0.25, eight calls return the box and the ninth sets the next step.
    auto timed = [&](std::wstring_view pad, std::wstring_view keyboard, int next) {
        if (state.tutorialTimer > 0.0f) {
            state.tutorialTimer -= at.frameDelta;
            out.push_back(LessonBox(at, pad, keyboard));
        } else {
            state.tutorialStep = next;
        }
    };
    // The step is read once per call, so a change made in one case takes effect on the next frame.
    // Steps 0, 1, 3, 6 and 8 wait for an objective or for laying to begin, and the others show a
    // message.
    switch (state.tutorialStep) {
        case 0:
            // The jump flag serves as the lesson's start signal here, so the opening page comes
            // once per run and the later steps can only be reached through it.
            if (name == L"L3Loop1" && state.jumpHintPending != 0) {
                out.push_back(Page(at.joystick
                                       ? L"There are gems going straight up into the air!  You need to "
                                         L"stay vertical to collect them; HOLD & NOW to stay vertical!"
                                       : L"There are gems going straight up into the air!  You need to "
                                         L"stay vertical to collect them; Hold CTRL now to stay "
                                         L"vertical!",
                                   140.0f, 400.0f, kSelectY, 32));
                state.jumpHintPending = 0;
                state.tutorialStep = 1;
            }
            break;
        case 1:
            if (at.laying) {
                state.tutorialStep = 2;
                state.tutorialTimer = 0.5f;
            }
            break;
        case 2:
            // Letting go ends the step even inside the first half second, though this frame's box
            // is still returned. While the control is held, the hold message gives way to the
            // release message after 0.5 seconds.
            if (!at.verticalHeld) {
                state.tutorialStep = 3;
            }
            if (state.tutorialTimer > 0.0f) {
                state.tutorialTimer -= at.frameDelta;
                out.push_back(LessonBox(at, L"Hold & Stay Vertical!", L"Hold CTRL Stay Vertical"));
            } else {
                out.push_back(LessonBox(at, L"Release &!", L"Release CTRL!"));
            }
            break;
        case 3:
            if (name == L"L3Loop3") {
                state.tutorialStep = 4;
                // The timer has to be set on the way into a timed step; left at or below zero, the
                // step would pass without its message.
                state.tutorialTimer = 2.0f;
            }
            break;
        case 4:
            timed(L"Use & Go Down!", L"Use CTRL Go Down!", 5);
            break;
        case 5:
            // There is no timer here: the release message stays for as long as the control is
            // held. If it is already up on entry, the box still shows for one frame.
            if (!at.verticalHeld) {
                state.tutorialStep = 6;
            }
            out.push_back(LessonBox(at, L"Release &!", L"Release CTRL!"));
            break;
        case 6:
            if (name == L"L3StraightDown2") {
                state.tutorialStep = 7;
                state.tutorialTimer = 2.0f;
            }
            break;
        case 7:
            timed(L"Use &!", L"Use CTRL!", 8);
            break;
        case 8:
            if (name == L"L3TurnRight90") {
                state.tutorialStep = 9;
                state.tutorialTimer = 2.0f;
            }
            break;
        case 9:
            timed(L"Use &!", L"Use CTRL!", 10);
            break;
        // Step 10 ends up here, so the finished lesson stays silent until ResetRun sets the step
        // back to 0.
        default:
            break;
    }
}

void TargetSpeeds(const tbPromptSituation& at, std::vector<tbPrompt>& out) {
    for (const tbTargetSpeed& entry : kTargetSpeeds) {
        if (entry.level != at.level || entry.name != *at.name) {
            continue;
        }
        // On level 24 with "L24JumpEnd1" next, 70 mph is returned only in straight flight;
        // "L4Climb1" on level 4 gives 60 only while laying.
        const bool holds = entry.when == tbWhen::Always || (entry.when == tbWhen::Laying && at.laying) ||
                           (entry.when == tbWhen::Straight && at.straightFlight);
        if (holds) {
            out.push_back(TargetSpeed(entry.mph));
        }
    }
}

}  // namespace

// Decides what to show without touching the GUI: it reads the situation, changes only the prompt
// state, and leaves the display to UpdateLevelPrompts.
std::vector<tbPrompt> LevelPrompts(const tbPromptSituation& situation, tbPromptState& state) {
    std::vector<tbPrompt> out;
    // Without a next objective nothing is shown, and the lesson's timer stands still too, since
    // Level5 is not reached.
    if (situation.name == nullptr || situation.secondName == nullptr) {
        return out;
    }
    switch (situation.level) {
        case 2:
            Level2(situation, out);
            break;
        case 3:
            Level3(situation, state, out);
            break;
        case 5:
            Level5(situation, state, out);
            break;
        default:
            TargetSpeeds(situation, out);
            break;
    }
    return out;
}

// The park is a square around the origin, and height plays no part. The edge belongs to it: x =
// 1400 is inside, x = 1400.5 is outside.
bool IsOutsideThePark(const platform::math::Vec3& position) {
    return position.x < -kParkLimit || position.x > kParkLimit || position.z < -kParkLimit ||
           position.z > kParkLimit;
}

tbStuntGoalStep StepStuntGoal(std::int32_t& kind, float& timer, float frameDelta) {
    tbStuntGoalStep step;
    // Written as a negation so that a NaN timer also counts as idle.
    if (!(timer > 0.0f)) {
        return step;
    }
    timer -= frameDelta;
    if (kind < 0) {
        // The page is hidden by the call that takes the notice's time below zero; the next call
        // then finds the timer idle.
        if (timer < 0.0f) {
            step.show = tbStuntGoalStep::tbShow::HidePage;
        }
        return step;
    }
    if (timer <= 0.0f) {
        timer = kMissedSeconds;
        kind = -1;
        step.show = tbStuntGoalStep::tbShow::Missed;
        return step;
    }
    // Negative kinds have returned above, so the cast keeps the value. A kind past the table gets
    // no text, yet its time runs on and still ends in the missed notice.
    if (static_cast<std::size_t>(kind) >= kStuntGoalFormats.size()) {
        return step;
    }
    const std::wstring_view format = kStuntGoalFormats[static_cast<std::size_t>(kind)];
    const std::size_t at = format.find(L"%d");
    std::wstring text(format.substr(0, at));
    // Adding one before cutting off the fraction keeps the count from showing 0: 0.3 seconds left
    // reads 1 and 1.5 reads 2, while exactly 3.0 reads 4.
    text += std::to_wstring(static_cast<int>(std::trunc(timer + 1.0f)));
    // A format without the mark is taken whole by the substr above, since npos means up to the
    // end, and the number simply follows it.
    if (at != std::wstring_view::npos) {
        text += format.substr(at + 2);
    }
    if (text.size() > kMaxStuntGoalText) {
        text.resize(kMaxStuntGoalText);
    }
    step.show = tbStuntGoalStep::tbShow::Count;
    step.text = std::move(text);
    return step;
}

}  // namespace Tamber::Hud

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr int kVerticalControlButton = 3;
constexpr std::size_t kBaseCue = 0;
constexpr std::size_t kPadCues = 22;

// The prompts' pages, fonts and pictures come with the game menu; each one
// missing costs its prompt and one line.
void LogMissing(std::string_view kind, std::wstring_view name) {
    // Kind and name together form the warning's key, so a page and a font of the same name are
    // reported apart. The lookups repeat frame after frame, which is why the once form is used.
    const std::string text = platform::os::ToUtf8(name);
    platform::os::LogWarningOnce("tutorial " + std::string(kind) + " " + text,
                                 "the game menu has no " + std::string(kind) + " \"" + text +
                                     "\"; the tutorial prompts that need it are not shown");
}

GUI::tbIPage* FindPage(const tbGame& game, std::wstring_view path) {
    if (game.m_GameMenu == nullptr) {
        return nullptr;
    }
    // Callers pass the path below the menu folder; the joined name is both looked up and logged.
    // Without a game menu the function returns before this, with no warning.
    const std::wstring name = game.m_MenuFolder + std::wstring(path);
    GUI::tbIPage* page = game.m_GameMenu->GetPage(name);
    if (page == nullptr) {
        LogMissing("page", name);
    }
    return page;
}

GUI::tbIFont* FindFont(GUI::tbIGUIManager* gui, std::wstring_view name) {
    GUI::tbIFont* font = gui != nullptr ? gui->GetFont(name) : nullptr;
    if (font == nullptr && gui != nullptr) {
        LogMissing("font", name);
    }
    return font;
}

// The first instance of the picture or font `name`.
tbInstance* FirstInstance(GUI::tbIGUIManager* gui, tbIEntity* entity, std::wstring_view name) {
    if (gui == nullptr) {
        return nullptr;
    }
    // Instance 0 exists only if the count is above zero, so an entity without instances is treated
    // like a missing one.
    if (entity == nullptr || entity->GetInstanceCount() == 0) {
        LogMissing("picture", name);
        return nullptr;
    }
    return entity->GetInstance(0);
}

// Factors from the 1280 by 1024 layout, in which the prompt positions are written, to the real
// screen.
struct tbScreen {
    float sx = 1.0f;
    float sy = 1.0f;
};

tbScreen ScreenScale() {
    const Tamber* root = Tamber::GetInstance();
    // Each axis scales by itself, so shapes stretch with the screen: 1920 by 1080 gives 1.5 across
    // and about 1.05 down.
    return {static_cast<float>(root->GetScreenWidth()) / 1280.0f,
            static_cast<float>(root->GetScreenHeight()) / 1024.0f};
}

// A changed text moves and sizes its background; the box shows this frame.
void ShowBox(const tbGame& game, GUI::tbIGUIManager* gui, const Hud::tbPrompt& box) {
    if (GUI::tbIFont* font = FindFont(gui, L"RacingGoal3 Text");
        font != nullptr && font->GetText() != box.text) {
        // Position and size follow only a change of text, so two boxes that differ in place or
        // width must also differ in text.
        font->SetText(box.text);
        constexpr std::wstring_view kBackground = L"RacingGoal3BG Picture";
        if (tbInstance* background = FirstInstance(gui, gui->GetPicture(kBackground), kBackground)) {
            const tbScreen s = ScreenScale();
            background->SetPosition({box.x * s.sx, 302.0f * s.sy, 0.0f});
            background->SetScale({box.width * s.sx, 50.0f * s.sy, 1.0f});
        }
    }
    // Done on every call, changed text or not, because a pause or a run reset takes the render
    // flag away.
    if (GUI::tbIPage* page = FindPage(game, L"RacingGoal/RacingGoal3.xml")) {
        page->SetAlwaysRender(1);
    }
}

// The hint page takes over the game menu at once; its own controls lead
// back to the ride on the select input.
void ShowHintPage(const tbGame& game, GUI::tbIGUIManager* gui, const Hud::tbPrompt& hint) {
    const tbScreen s = ScreenScale();
    constexpr std::wstring_view kBackground = L"RacingGoal6BG Picture";
    if (tbInstance* background =
            FirstInstance(gui, gui != nullptr ? gui->GetPicture(kBackground) : nullptr, kBackground)) {
        background->SetPosition({hint.x * s.sx, 292.0f * s.sy, 0.0f});
        background->SetScale({hint.width * s.sx, 160.0f * s.sy, 1.0f});
    }
    GUI::tbIPage* page = FindPage(game, L"RacingGoal/RacingGoal6.xml");
    if (page != nullptr) {
        page->SetSelectInput(hint.selectInput);
    }
    if (GUI::tbIFont* font = FindFont(gui, L"RacingGoal6 Text")) {
        if (tbInstance* first = FirstInstance(gui, font, L"RacingGoal6 Text")) {
            first->SetPosition({340.0f * s.sx, 308.0f * s.sy, 0.0f});
        }
        font->SetMaxPerLine(hint.lineLength);
        font->SetText(hint.text);
    }
    // The switch comes last, once background, select input and text are set, so the page does not
    // open with the previous hint's contents. A page found by FindPage also means that m_GameMenu
    // is not null.
    if (page != nullptr) {
        game.m_GameMenu->SetPage(page, 0.0f);
    }
}

void ShowTargetSpeed(tbGame& game, int mph) {
    // Stored before the page is looked up, so the target speed is kept even when the menu lacks
    // the page.
    game.m_TargetSpeed = mph;
    if (GUI::tbIPage* page = FindPage(game, L"RacingGoal/RacingGoal8.xml")) {
        page->SetAlwaysTick(1);
        page->SetAlwaysRender(1);
    }
}

void EnableCue(tbINode* cue, int enabled) {
    if (cue != nullptr) {
        cue->SetEnabled(enabled);
    }
}

}  // namespace

// Meant to run once a frame, since each call takes the whole frame time off the lesson and goal
// timers. It gathers the situation, shows the level's prompts, then the turn-around warning, and
// steps the stunt goal last.
int tbGame::UpdateLevelPrompts() {
    Tamber* root = Tamber::GetInstance();
    const float delta = root->GetFrameDelta();
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    const bool joystick = input != nullptr && input->IsJoystickPresent() == 1;
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();

    Hud::tbPromptSituation situation;
    situation.level = g_LevelIndex;
    // The clamped group: a level number past the groups reads the last.
    if (const tbObjectiveGroup* group = CurrentObjectiveGroup();
        group != nullptr && m_LinkTarget >= 0 &&
        static_cast<std::size_t>(m_LinkTarget) < group->objectives.size()) {
        const tbObjective& next = *group->objectives[static_cast<std::size_t>(m_LinkTarget)];
        // Pointers into the objective, not copies; they are used only by the LevelPrompts call
        // below, so the objective has to last just that long.
        situation.name = &next.name;
        situation.secondName = &next.rowName;
    }
    situation.laying = m_TrainFlying;
    const auto* glider = dynamic_cast<const Input::tbIControllerGlider*>(m_GliderController);
    situation.straightFlight = glider != nullptr && glider->IsStraightFlight();
    situation.energy = g_Report.Energy;
    situation.joystick = joystick;
    situation.verticalHeld = state != nullptr && state->Buttons[kVerticalControlButton] != 0;
    situation.frameDelta = delta;

    // LevelPrompts works on this copy, and all four values are written back before anything is
    // shown. Without that, a hint page would return on every frame and the lesson would stay on
    // one step.
    Hud::tbPromptState prompts;
    prompts.jumpHintPending = jumpHintPending ? 1 : 0;
    prompts.loopHintPending = loopHintPending ? 1 : 0;
    prompts.tutorialStep = tutorialStep;
    prompts.tutorialTimer = tutorialTimer;
    const std::vector<Hud::tbPrompt> shown = Hud::LevelPrompts(situation, prompts);
    jumpHintPending = prompts.jumpHintPending != 0;
    loopHintPending = prompts.loopHintPending != 0;
    tutorialStep = prompts.tutorialStep;
    tutorialTimer = prompts.tutorialTimer;
    // The boxes share one font and page, so if a frame holds several, the text of the last one
    // stays.
    for (const Hud::tbPrompt& prompt : shown) {
        switch (prompt.kind) {
            case Hud::tbPrompt::tbKind::Box:
                ShowBox(*this, gui, prompt);
                break;
            case Hud::tbPrompt::tbKind::Page:
                ShowHintPage(*this, gui, prompt);
                break;
            case Hud::tbPrompt::tbKind::TargetSpeed:
                ShowTargetSpeed(*this, prompt.speed);
                break;
        }
    }

    if (!m_TrainList.empty() && !m_TrainList.front()->parts.empty() &&
        m_TrainList.front()->parts.front()->instance != nullptr) {
        const pm::Vec3 lead = m_TrainList.front()->parts.front()->instance->GetPosition();
        // Only the first part of the first train is tested. The warning uses the same font and
        // page as the level's boxes and comes after them, so outside the park it replaces their
        // text.
        if (Hud::IsOutsideThePark(lead)) {
            Hud::tbPrompt box;
            box.text = Hud::kTurnAroundText;
            box.x = Hud::kTurnAroundX;
            box.width = Hud::kTurnAroundWidth;
            ShowBox(*this, gui, box);
        }
    }

    // The two members are passed by reference and move on in place. This runs even when there is
    // no next objective and so no level prompt.
    const Hud::tbStuntGoalStep goal = Hud::StepStuntGoal(m_PendingStuntGoal, m_StuntGoalTime, delta);
    switch (goal.show) {
        case Hud::tbStuntGoalStep::tbShow::Nothing:
            break;
        case Hud::tbStuntGoalStep::tbShow::HidePage:
            if (GUI::tbIPage* page = FindPage(*this, L"RacingGoal/RacingGoal5.xml")) {
                page->SetAlwaysRender(0);
            }
            break;
        case Hud::tbStuntGoalStep::tbShow::Missed:
            // Only the text changes; the page's render flag stays as the countdown left it until
            // HidePage clears it.
            if (GUI::tbIFont* font = FindFont(gui, L"RacingGoal5 Text")) {
                font->SetText(Hud::kMissedText);
            }
            break;
        case Hud::tbStuntGoalStep::tbShow::Count:
            // The count changes about once a second while this runs every frame, so the comparison
            // spares the font the repeats.
            if (GUI::tbIFont* font = FindFont(gui, L"RacingGoal5 Text");
                font != nullptr && font->GetText() != goal.text) {
                font->SetText(goal.text);
            }
            if (GUI::tbIPage* page = FindPage(*this, L"RacingGoal/RacingGoal5.xml")) {
                page->SetAlwaysRender(1);
            }
            for (std::size_t k = 0; k < m_StuntPromptList.size(); ++k) {
                const bool base = joystick && k == kBaseCue;
                // With a joystick, cue 0 is switched on, cues 1 to 21 are switched off, and those
                // from 22 on are left as they are. Without one, every cue is switched off.
                if (base || !joystick || k < kPadCues) {
                    EnableCue(m_StuntPromptList[k], base ? 1 : 0);
                }
            }
            break;
    }
    return 1;
}

}  // namespace Tamber
