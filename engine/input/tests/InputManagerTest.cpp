/*
 * Checks the input manager without a pad: how keys, pointer and queued changes become the state
 * record, and how controllers are created, found and destroyed. Tests post keys through Key() or
 * Tap(), which pump the event queue at once, or move the fake pointer, then call Poll() and
 * compare record 0. Two keyboard schemes exist and scheme one is the default, so tests of scheme
 * zero switch first. The controller tests at the end use the root for nodes, contexts and queued
 * deletion. A last fixture makes the pad's set-up fail and shows that the keyboard still works.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerCar/ControllerCar.h"
#include "engine/input/ControllerHoverTank/ControllerHoverTank.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/input/tests/InputFixture.h"
#include "platform/input/VirtualKeys.h"

namespace input_test {
namespace {

namespace vk = platform::input::vk;
using Tamber::Input::kInputFailed;
using Tamber::Input::tbInputManager;
using Tamber::Input::tbInputState;

TEST_F(InputTest, StartsWithKeyboardAndMouseAndTheRecordsAtTheirResetValues) {
    EXPECT_EQ(m_InitializeResult, 1);
    EXPECT_EQ(m_Manager->IsJoystickPresent(), 0);
    EXPECT_EQ(m_Manager->GetName(), L"InputManager");
    EXPECT_EQ(m_Manager->GetKeyboardScheme(), 1);
    // Nothing has been polled yet, so the records hold the values that Initialize() left. The
    // marker of -1 tells such a record from one polled with a pad, where it is 0.
    for (int record = 0; record < tbInputManager::kRecordCount; ++record) {
        const tbInputState& state = *m_Manager->GetState(record);
        EXPECT_EQ(state.TriggerMarker, -1.0f);
        EXPECT_EQ(state.Cursor[0], 0.5f);
        EXPECT_EQ(state.PreviousCursor[1], 0.5f);
        EXPECT_EQ(state.AimPoint.y, 1.0f);
        EXPECT_EQ(state.AimUp.y, 1.0f);
        EXPECT_EQ(state.AimHitPoint.y, 0.0f);
    }
    // The field holds an element's address as an integer, so it has to be as wide as a pointer on
    // each platform.
    static_assert(sizeof(tbInputState::AimObject) == sizeof(void*));
}

TEST_F(InputTest, RecordsOutsideZeroToThreeAreNull) {
    // Valid records are 0 to 3; 3 is the last one accepted, and 4 and -1 are the nearest values
    // refused.
    EXPECT_NE(m_Manager->GetState(3), nullptr);
    EXPECT_EQ(m_Manager->GetState(4), nullptr);
    EXPECT_EQ(m_Manager->GetState(-1), nullptr);
}

TEST_F(InputTest, SchemeOneWithoutMouseLookReadsWAsButtonSeven) {
    Key('W', true);
    const tbInputState& state = Poll();
    EXPECT_EQ(state.Buttons[7], 1);
    EXPECT_EQ(state.Buttons[0], 0);
}

TEST_F(InputTest, AKeyPressedAndReleasedBetweenPollsIsHeldForOnePoll) {
    // Both events are handled in a single pump, so the key is already up when the manager polls.
    // The press has to be remembered until one poll has seen it.
    Tap(vk::kSpace);
    EXPECT_EQ(Poll().Buttons[2], 1);
    const tbInputState& state = Poll();
    EXPECT_EQ(state.Buttons[2], 0);
    EXPECT_EQ(state.PreviousButtons[2], 1);
}

TEST_F(InputTest, EnterHeldSetsButtonZeroOnTheFirstPollAndButtonTwentyOnEvery) {
    Key(vk::kReturn, true);
    // Button 0 acts as a one-shot for Enter, while button 20 follows the key for as long as it is
    // down.
    for (int poll = 0; poll < 3; ++poll) {
        const tbInputState& state = Poll();
        EXPECT_EQ(state.Buttons[0], poll == 0 ? 1 : 0) << poll;
        EXPECT_EQ(state.Buttons[20], 1) << poll;
    }
}

TEST_F(InputTest, KeysOfBothSchemesSetTheirButtonsAndTriggers) {
    struct Case {
        int scheme;
        int key;
        int button;
    };
    // The same key can mean different buttons: S is 4 in scheme one and 1 in scheme zero. Enter
    // appears only under scheme zero, where it sets button 0 alone; in scheme one it also sets
    // button 20 and would fail the single-button check.
    for (const Case& row :
         {Case{1, 'S', 4}, Case{1, vk::kDown, 4}, Case{1, vk::kUp, 7}, Case{1, vk::kControl, 3},
          Case{1, 'Z', 5}, Case{1, vk::kMenu, 8}, Case{1, 'P', 10}, Case{1, vk::kPause, 10},
          Case{1, vk::kOemMinus, 11}, Case{1, vk::kEscape, 18}, Case{0, 'S', 1}, Case{0, 'V', 5},
          Case{0, vk::kReturn, 0}, Case{0, vk::kMenu, 8}}) {
        m_Manager->SetKeyboardScheme(row.scheme);
        Key(row.key, true);
        const tbInputState& state = Poll();
        for (int button = 0; button < tbInputState::kButtonCount; ++button) {
            EXPECT_EQ(state.Buttons[button], button == row.button ? 1 : 0)
                << "scheme " << row.scheme << " key " << row.key << " button " << button;
        }
        // The release keeps this key out of the next row, which expects exactly one button.
        Key(row.key, false);
    }
    // The last rows left scheme zero selected, so the triggers are checked under that scheme.
    Key('A', true);
    EXPECT_EQ(Poll().LeftTrigger, 1000.0f);
    Key('A', false);
    Key('D', true);
    const tbInputState& state = Poll();
    EXPECT_EQ(state.RightTrigger, 1000.0f);
    // The left trigger falls back to 0 on the first poll after A is released.
    EXPECT_EQ(state.LeftTrigger, 0.0f);
}

TEST_F(InputTest, SchemeOneArrowsGiveHalfDeflectionUpNegative) {
    struct Case {
        // An initializer_list does not own its elements. The backing arrays live as long as the
        // local array `cases`, which outlasts the loop; a copied Case would not extend them.
        std::initializer_list<int> keys;
        bool invertY;
        float axis0;
        float axis1;
    };
    // An arrow alone gives 0.51 and with shift the full 1. Opposite arrows cancel. Up is negative
    // unless inverted, so shift and up with inversion gives 1.
    const Case cases[] = {
        {{vk::kLeft, vk::kRight}, false, 0.0f, 0.0f},  {{vk::kUp}, false, 0.0f, -0.51f},
        {{vk::kUp, vk::kShift}, true, 0.0f, 1.0f},     {{vk::kRight, vk::kDown}, false, 0.51f, 0.51f},
        {{vk::kLeft, vk::kShift}, false, -1.0f, 0.0f},
    };
    for (const Case& row : cases) {
        m_Manager->SetInvertY(row.invertY);
        for (int key : row.keys) {
            Key(key, true);
        }
        const tbInputState& state = Poll();
        EXPECT_FLOAT_EQ(state.Axes[0], row.axis0);
        EXPECT_FLOAT_EQ(state.Axes[1], row.axis1);
        // Keys left down would add to the next row's deflection.
        for (int key : row.keys) {
            Key(key, false);
        }
    }
}

TEST_F(InputTest, SchemeOneCursorIsThePointerAcrossTheWindow) {
    // The window is 800 x 600 with its corner at (100, 50). The pointer at (300, 200) therefore
    // gives (300 - 100) / 800 = 0.25 and (200 - 50) / 600 = 0.25.
    m_Pointer->windowRect = platform::input::PointerRect{100, 50, 900, 650};
    m_Pointer->position = platform::input::PointerPoint{300, 200};
    const tbInputState& state = Poll();
    EXPECT_FLOAT_EQ(state.Cursor[0], 0.25f);
    EXPECT_FLOAT_EQ(state.Cursor[1], 0.25f);
    // Outside the window on both axes: 1900 / 800 is clamped to 1 and -50 / 600 to 0.
    m_Pointer->position = platform::input::PointerPoint{2000, 0};
    Poll();
    EXPECT_FLOAT_EQ(state.Cursor[0], 1.0f);
    EXPECT_FLOAT_EQ(state.Cursor[1], 0.0f);
}

TEST_F(InputTest, NumberKeysSetTheirPresetsWhateverTheMouseLook) {
    Key('1', true);
    Key(vk::kShift, true);
    const tbInputState& state = Poll();
    EXPECT_EQ(state.LeftTrigger, 1000.0f);
    EXPECT_EQ(state.Axes[1], 1.0f);
    // Both keys come up before 3 goes down, so the second check sees the effect of 3 alone. Axis 1
    // swings from 1 to -1.
    Key(vk::kShift, false);
    Key('1', false);
    Key('3', true);
    Poll();
    EXPECT_EQ(state.RightTrigger, 1000.0f);
    EXPECT_EQ(state.Axes[1], -1.0f);
}

TEST_F(InputTest, SchemeZeroMouseLookSmoothsTheMotionAndCentresThePointer) {
    m_Manager->SetKeyboardScheme(0);
    m_Manager->SetMouseLook(true);
    // Turning mouse look on already centres the pointer on the 800 x 600 screen, so the first poll
    // measures motion from (400, 300).
    ASSERT_EQ(m_Pointer->position->x, 400);
    ASSERT_EQ(m_Pointer->position->y, 300);

    // One pixel right and one up. Smoothing keeps half of that, and axis 0 takes 0.01 for each
    // smoothed pixel: 0.5 x 0.01 = 0.005.
    m_Pointer->position = platform::input::PointerPoint{401, 299};
    const tbInputState& state = Poll();
    // Half of one pixel: axis 0 keeps its 0.005, axis 1 falls in its dead band.
    EXPECT_FLOAT_EQ(state.Axes[0], 0.005f);
    EXPECT_EQ(state.Axes[1], 0.0f);
    // The cursor moves 0.001 for each smoothed pixel, here 0.0005 each way. The dead band of axis
    // 1 does not hold it back, so Y still moves to 0.4995.
    EXPECT_FLOAT_EQ(state.Cursor[0], 0.5005f);
    EXPECT_FLOAT_EQ(state.Cursor[1], 0.4995f);
    // The poll puts the pointer back in the middle; the next frame's motion is again its distance
    // from there.
    EXPECT_EQ(m_Pointer->position->x, 400);
    EXPECT_EQ(m_Pointer->position->y, 300);

    // A still mouse halves the smoothed motion each frame.
    for (float expected : {0.0025f, 0.00125f, 0.000625f}) {
        Poll();
        EXPECT_FLOAT_EQ(state.Axes[0], expected);
    }
}

TEST_F(InputTest, SchemeZeroWithoutMouseLookReadsTheCursorAcrossTheScreen) {
    m_Manager->SetKeyboardScheme(0);
    // The fixture starts the root at 800 x 600, so the fractions are 200 / 800 and 450 / 600.
    m_Pointer->position = platform::input::PointerPoint{200, 450};
    const tbInputState& state = Poll();
    EXPECT_FLOAT_EQ(state.Cursor[0], 0.25f);
    EXPECT_FLOAT_EQ(state.Cursor[1], 0.75f);
}

TEST_F(InputTest, QueuedButtonChangesLandOneAFrameWithTheCursorBehindThem) {
    // An unreadable pointer leaves the cursor to the queue.
    m_Pointer->position.reset();
    // The first argument does not select the record: these changes land in record 0 whether it is
    // 2 or 0. In this numbering 11 is a button, and 20 and 21 are the cursor's X and Y.
    m_Manager->QueueStateUpdate(2, 11, 1.0f, true);
    m_Manager->QueueStateUpdate(0, 11, 0.0f, true);
    m_Manager->QueueStateUpdate(0, 20, 0.25f, true);
    m_Manager->QueueStateUpdate(0, 21, 0.75f, true);

    const tbInputState& state = Poll();
    // The applied button is copied into the previous buttons by the same frame's poll.
    EXPECT_EQ(state.PreviousButtons[11], 1);
    // The release of button 11 has to wait for the next frame, and the cursor changes queued
    // behind it wait too, which keeps the order of the queue.
    EXPECT_EQ(state.Cursor[0], 0.5f);
    EXPECT_EQ(m_Manager->GetState(2)->Buttons[11], 0);

    // This frame applies the release and then both cursor changes, since no further button change
    // stands in the way.
    Poll();
    EXPECT_EQ(state.PreviousButtons[11], 0);
    EXPECT_EQ(state.Cursor[0], 0.25f);
    EXPECT_EQ(state.Cursor[1], 0.75f);
}

TEST_F(InputTest, AnImmediateCursorChangeKeepsTheOldValueAsThePrevious) {
    // With the last argument false the cursor changes inside the call, without a poll.
    m_Manager->QueueStateUpdate(3, 20, 0.125f, false);
    m_Manager->QueueStateUpdate(3, 7, 1.0f, false);
    const tbInputState& state = *m_Manager->GetState(0);
    EXPECT_EQ(state.Cursor[0], 0.125f);
    EXPECT_EQ(state.PreviousCursor[0], 0.5f);
    // An immediate change to a button index is not applied to the buttons.
    EXPECT_EQ(state.Buttons[7], 0);
}

TEST_F(InputTest, ValuesByIndexCoverAxesButtonsPreviousButtonsAndCursor) {
    tbInputState& state = *m_Manager->GetState(0);
    state.Axes[3] = 0.75f;
    state.Buttons[20] = 1;
    state.PreviousButtons[0] = 1;
    state.Cursor[0] = 0.125f;
    state.Cursor[1] = 0.625f;
    // The indices run on: axes from 0, buttons from 4, so button 20 is 24, and previous buttons
    // from 25. That makes 21 buttons, so the previous ones end at 45 and 46 reads as 0. The cursor
    // sits apart at 109 and 110.
    EXPECT_EQ(state.GetValue(3), 0.75f);
    EXPECT_EQ(state.GetValue(24), 1.0f);
    EXPECT_EQ(state.GetValue(25), 1.0f);
    EXPECT_EQ(state.GetValue(109), 0.125f);
    EXPECT_EQ(state.GetValue(110), 0.625f);
    EXPECT_EQ(state.GetValue(46), 0.0f);
}

TEST_F(InputTest, ResetRestoresTheRecordsAndDestroysTheControllers) {
    Key('W', true);
    Poll();
    Tamber::tbINode* node = Tamber::Tamber::GetInstance()->CreateNode(L"Glider");
    ASSERT_NE(m_Manager->CreateControllerGlider(L"Controller Glider", 0, node, nullptr, false, nullptr),
              nullptr);
    ASSERT_EQ(m_Manager->GetControllerCount(), 1u);
    // Reset acts at once on both: button 7, set by the poll above, is cleared without another
    // poll, and the controller is gone without a root update.
    m_Manager->Reset(0);
    EXPECT_EQ(m_Manager->GetControllerCount(), 0u);
    EXPECT_EQ(m_Manager->FindController(L"Controller Glider"), nullptr);
    EXPECT_EQ(m_Manager->GetState(0)->Buttons[7], 0);
    EXPECT_EQ(m_Manager->GetState(0)->TriggerMarker, -1.0f);
}

TEST_F(InputTest, ControllersAreMadeByName) {
    Tamber::tbINode* node = Tamber::Tamber::GetInstance()->CreateNode(L"Glider");
    Tamber::Input::tbIController* glider =
        m_Manager->CreateControllerGlider(L"Controller Glider", 2, node, nullptr, false, nullptr);
    ASSERT_NE(glider, nullptr);
    // A name already in use returns the existing controller, and the differing second argument
    // does not produce a new one.
    EXPECT_EQ(m_Manager->CreateControllerGlider(L"Controller Glider", 0, node, nullptr, false, nullptr),
              glider);
    EXPECT_EQ(m_Manager->FindController(L"Controller Glider"), glider);
    Tamber::Input::tbIController* car =
        m_Manager->CreateControllerCar(L"Car", 0, nullptr, nullptr, nullptr, nullptr, false, nullptr);
    EXPECT_NE(dynamic_cast<Tamber::Input::tbControllerCar*>(car), nullptr);
    Tamber::Input::tbIController* tank =
        m_Manager->CreateControllerHoverTank(L"Tank", 0, nullptr, nullptr, nullptr, nullptr, false, nullptr);
    EXPECT_NE(dynamic_cast<Tamber::Input::tbControllerHoverTank*>(tank), nullptr);
    EXPECT_EQ(m_Manager->FindController(L"Tank"), tank);
    // Without a body a step does nothing.
    EXPECT_EQ(car->Update(0), 1);
    EXPECT_EQ(tank->Update(0), 1);
    // With false the controller is gone as soon as the call returns; no root update is needed,
    // unlike in the context test below.
    EXPECT_EQ(m_Manager->DeleteController(glider, false), 1);
    EXPECT_EQ(m_Manager->FindController(L"Controller Glider"), nullptr);
}

TEST_F(InputTest, UnloadingAContextQueuesTheDeletionOfItsControllersOnly) {
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    Tamber::tbINode* node = root->CreateNode(L"Glider");
    // A controller belongs to the context that is current when it is created, so each name is set
    // before its controller is made.
    root->SetContext(L"Menu");
    m_Manager->CreateControllerGlider(L"Kept", 0, node, nullptr, false, nullptr);
    root->SetContext(L"Level");
    m_Manager->CreateControllerGlider(L"Unloaded", 0, node, nullptr, false, nullptr);
    m_Manager->UnloadContext(0);
    // Unloading only queues the deletion. Lookups still find the controller until the root's next
    // update carries it out.
    EXPECT_NE(m_Manager->FindController(L"Unloaded"), nullptr);
    root->Update();
    EXPECT_EQ(m_Manager->FindController(L"Unloaded"), nullptr);
    EXPECT_NE(m_Manager->FindController(L"Kept"), nullptr);
}

class InputSetUpFails : public InputTest {
protected:
    // An error without a pad differs from the default empty opening: that one means no pad was
    // found and lets Initialize() return 1.
    platform::input::GamePadOpening OpenGamePad() override {
        platform::input::GamePadOpening opening;
        opening.error = "the pad's set-up failed";
        return opening;
    }
};

TEST_F(InputSetUpFails, APadWhoseSetUpFailedIsNotPresentAndKeysAreRead) {
    // The failure code does not stop the manager; the keyboard path stays in use, as the W key
    // shows.
    EXPECT_EQ(m_InitializeResult, kInputFailed);
    EXPECT_EQ(m_Manager->IsJoystickPresent(), 0);
    Key('W', true);
    EXPECT_EQ(Poll().Buttons[7], 1);
}

}  // namespace
}  // namespace input_test
