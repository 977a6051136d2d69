// The per-frame steps of the action entities: leave the menus for another
// application process, change values, show or hide parts, pause, quit.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Collection/Collection.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Parameters/ProcessArguments.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/FrameworkFlags.h"
#include "engine/gui/Control/ControlValue.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/List/IList.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Slider/ISlider.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"

namespace Tamber::GUI {

namespace {

// The seconds between repeated steps of a held stick.
constexpr float kRepeatDelay = 0.2f;

// Both strings are passed even when empty, so param is always at index 0 and param2 at index 1.
tbProcessArguments Arguments(const std::wstring& param, const std::wstring& param2) {
    tbProcessArguments arguments;
    arguments.strings = {param, param2};
    return arguments;
}

// Whether the owner's previous state was selected; an action outside any
// control counts as not selected.
bool WasSelected(const tbIControl* control) {
    return control != nullptr && control->GetPreviousState() == tbIControl::kSelected;
}

// The list's selection moved by `step` within its items, the view scrolled
// to the block of ten that holds it.
void StepList(tbIList& list, float step) {
    // The max keeps the upper bound at 0 for an empty list, since clamp needs its bounds in order.
    // With 25 items, value 19 and step 1 give value 20 and scroll 20; a further step from 24 stays
    // at 24, with scroll 20.
    const float last = static_cast<float>(std::max(list.GetItemCount() - 1, 0));
    const float value = std::clamp(list.GetValue() + step, 0.0f, last);
    list.SetScroll(value - std::fmod(value, 10.0f));
    list.SetValue(value);
}

// One decimal, rounded half away from zero.
float RoundToTenth(float value) {
    // For example, 1.26 becomes 1.31, then 13.1, is cut to 13 and returned as 1.3. The offset
    // takes the sign of the value so that negative numbers mirror positive ones.
    const float shifted = value > 0.0f ? (value + 0.05f) * 10.0f : (value - 0.05f) * 10.0f;
    return static_cast<float>(IntegerPart(shifted)) / 10.0f;
}

// The suffixes must match the mesh names given by the Attach methods of tbMenuMesh and
// tbMenuPlane. A mesh entity has only the first of them, a plane has both. A collection is looked
// up by its bare name, so one call can switch meshes and a collection that share a name.
void SetEnabledByName(const std::wstring& name, int flag) {
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    for (const std::wstring& meshName : {name + L" Plane", name + L" PlaneB"}) {
        if (tbIStaticMesh* mesh = meshes->FindStaticMesh(meshName)) {
            for (int i = 0; i < mesh->GetInstanceCount(); ++i) {
                mesh->GetInstance(i)->SetEnabled(flag);
            }
        }
    }
    if (auto* collection = dynamic_cast<tbCollection*>(Tamber::GetInstance()->FindCollection(name))) {
        collection->SetEnabled(flag);
        collection->UpdateChildren();
    }
}

}  // namespace

// Subscribes the action's callback on the owner and passes the entity's own address as the event
// argument, which the On... methods cast back to their entity type. The entity must therefore live
// as long as the subscription. With no event manager the action is never run.
int tbMenuProcess::tbMenuAction::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode**, tbIControl*,
                                        std::vector<tbINode*>*) {
    if (events != nullptr) {
        events->Subscribe(Events::kUpdate, MakeDelegate(owner, m_Callback), &owner->GetOwnerProcess(),
                          reinterpret_cast<std::uintptr_t>(this));
    }
    return 1;
}

// True only when this object is itself a page and the current menu shows it. A menu is not a page,
// so actions that check this do nothing when they sit among a menu's own entities.
bool tbMenuProcess::IsCurrentPage() const {
    tbIMenu* menu = tbIGUIManager::GetInstance()->GetCurrentMenu();
    const auto* page = dynamic_cast<const tbIPage*>(this);
    return menu != nullptr && page != nullptr && menu->GetCurrentPage() == page;
}

// Tries slider, number, list and font in that order and stops at the first hit, so a name shared
// by two kinds resolves to the earlier one. OnAddValue tests the pointers in the same order.
bool tbMenuProcess::tbMenuTargets::Resolve(const std::wstring& name) {
    tbIGUIManager* gui = tbIGUIManager::GetInstance();
    if ((slider = gui->GetSlider(name)) != nullptr || (number = gui->GetNumber(name)) != nullptr ||
        (list = gui->GetList(name)) != nullptr) {
        return true;
    }
    font = gui->GetFont(name);
    return font != nullptr;
}

int tbMenuProcess::tbMenuAddValue::Attach(tbMenuProcess* owner, tbIEventManager* events,
                                          tbINode** outInstance, tbIControl* control,
                                          std::vector<tbINode*>* outInstances) {
    // The target is looked up now, not on first use, so it must already exist when this action is
    // attached; otherwise the menu file is reported as a fatal error.
    if (!targets.Resolve(targetName)) {
        Fail("AddValue Error");
    }
    ownerControl = control;
    return tbMenuAction::Attach(owner, events, outInstance, control, outInstances);
}

int tbMenuProcess::tbMenuScroll::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance,
                                        tbIControl* control, std::vector<tbINode*>* outInstances) {
    // As with AddValue, the target has to be attached before this action.
    if (!targets.Resolve(targetName)) {
        Fail("Scroll Error");
    }
    ownerControl = control;
    return tbMenuAction::Attach(owner, events, outInstance, control, outInstances);
}

int tbMenuProcess::OnChangeProcess(std::uintptr_t entity) {
    const auto& change = *reinterpret_cast<const tbMenuChangeProcess*>(entity);
    Tamber* root = Tamber::GetInstance();
    root->SetChangeRequest(change.fullScreen != 0 ? 3 : 1);
    root->SetNextProcess(change.processName, Arguments(change.param, change.param2));
    return 1;
}

// Unlike OnChangeProcess, this names the next process without setting a change request.
int tbMenuProcess::OnCreateApplicationProcess(std::uintptr_t entity) {
    const auto& create = *reinterpret_cast<const tbMenuCreateApplicationProcess*>(entity);
    Tamber::GetInstance()->SetNextProcess(create.processName, Arguments(create.param, create.param2));
    return 1;
}

int tbMenuProcess::OnCreateProcess(std::uintptr_t entity) {
    const auto& create = *reinterpret_cast<const tbMenuCreateProcess*>(entity);
    Tamber* root = Tamber::GetInstance();
    root->SetChangeRequest(1);
    const tbDescGenericProcess desc(create.processName + L" Instance",
                                    Arguments(create.param, create.param2));
    // Created deferred, on the root's event manager and in no particular process list, so the new
    // process does not belong to this menu.
    root->CreateProcess(create.processName, desc, 1, root->GetEventManager(), nullptr);
    return 1;
}

// Plays the named animation towards one end if this page is current, its button (when it has one
// of the three checked) is held, and no running animation blocks it.
int tbMenuProcess::OnPlayAnimation(std::uintptr_t entity) {
    const auto& play = *reinterpret_cast<const tbMenuPlayAnimation*>(entity);
    tbIMenu* menu = tbIGUIManager::GetInstance()->GetCurrentMenu();
    if (!IsCurrentPage() || menu == nullptr) {
        return 1;
    }
    const bool needsInput = play.inputCode == MenuInput::kLeftShoulder ||
                            play.inputCode == MenuInput::kRightShoulder || play.inputCode == MenuInput::kB;
    if (needsInput && !MenuInput::Down(play.inputCode)) {
        return 1;
    }
    // The second condition is left behind by an earlier PlayAnimation with a lock: from then on,
    // others wait too until nothing is playing.
    if ((play.exclusive != 0 || menu->GetWaitForAnimations() != 0) && AnyAnimationPlaying()) {
        return 1;
    }
    Tamber* root = Tamber::GetInstance();
    const tbIAnimation* animation = root->FindAnimation(play.name + L" Animation");
    auto* instance =
        animation != nullptr
            ? dynamic_cast<tbIAnimationInstance*>(animation->FindInstance(play.name + L" Animation Instance"))
            : nullptr;
    // A PlayAnimation without its animation has nothing to play.
    if (instance == nullptr) {
        return 1;
    }
    // Already at the end it would run to, so it is not restarted. With 30 frames, forwards stops
    // at frame 29 and backwards at frame 0.
    if (play.forwards != 0 ? instance->GetFrame() >= static_cast<float>(instance->GetFrameCount() - 1)
                           : instance->GetFrame() <= 0.0f) {
        return 1;
    }
    instance->SetReversed(play.forwards != 0 ? 0 : 1);
    // The target may have been hidden, by a Hide action or by the file, and must be enabled for
    // the animation to be seen.
    if (tbINode* target = instance->GetTarget()) {
        target->SetEnabled(1);
    }
    instance->Play();
    // Set on every start, so an animation without a lock also releases the one set before it.
    menu->SetWaitForAnimations(play.lock);
    return 1;
}

// Adds the entity's value to the one target Resolve found, with a different rule for each kind:
// sliders move on each call, numbers on selection or a timer, lists by stick or selection, and
// fonts by selection.
int tbMenuProcess::OnAddValue(std::uintptr_t entity) {
    auto& add = *reinterpret_cast<tbMenuAddValue*>(entity);
    const tbMenuTargets& target = add.targets;
    if (target.slider != nullptr) {
        // Marks the collections holding the slider's control as dirty, so that they do not keep
        // the look of the old value.
        for (const tbMenuControl& record : m_Controls) {
            const auto* slider = dynamic_cast<const tbMenuSlider*>(record.entity);
            if (slider != nullptr && slider->name == add.targetName && slider->parentCollection != nullptr) {
                slider->parentCollection->MarkDirty();
            }
        }
        // Sliders run from 0 to 1: 0.95 plus 0.1 ends at 1.
        target.slider->SetValue(std::clamp(target.slider->GetValue() + add.value, 0.0f, 1.0f));
    } else if (target.number != nullptr) {
        const bool selected = WasSelected(add.ownerControl);
        // A selected owner steps at once. Otherwise frame time is summed up and a step is made
        // each time it passes kRepeatDelay; both cases restart the timer.
        if (!selected) {
            add.repeatTimer += Tamber::GetInstance()->GetFrameDelta();
        }
        float step = 0.0f;
        if (add.repeatTimer > kRepeatDelay || selected) {
            step = add.value;
            add.repeatTimer = 0.0f;
        }
        // Rounded on each call, also when the step is 0, so that repeated additions of tenths do
        // not drift.
        target.number->SetValue(RoundToTenth(target.number->GetValue() + step));
    } else if (target.list != nullptr && add.inputCode != MenuInput::kNone &&
               Input::tbIInputManager::GetInstance()->IsJoystickPresent() == 1) {
        // With a joystick present, only the left thumb entry moves the list; entries for other
        // inputs do nothing.
        if (add.inputCode != MenuInput::kLeftThumb) {
            return 1;
        }
        float stick = MenuInput::Value(MenuInput::kStickY);
        if (Input::tbIInputManager::GetInstance()->GetInvertY()) {
            stick = -stick;
        }
        // Inside the dead zone the timer is reset, so the next push acts on its first frame
        // instead of waiting out the repeat delay.
        if (std::fabs(stick) <= 0.5f) {
            add.repeatTimer = 0.0f;
            return 1;
        }
        // Here the timer counts down, unlike for numbers: from 0 it falls below zero at once,
        // steps, and is reloaded with 0.2 for the repeat.
        add.repeatTimer -= Tamber::GetInstance()->GetFrameDelta();
        if (add.repeatTimer < 0.0f) {
            add.repeatTimer = kRepeatDelay;
            // A negative stick value moves by the entity's value and a positive one by its
            // opposite, after any Y inversion.
            StepList(*target.list, stick < 0.0f ? add.value : -add.value);
        }
    } else if (target.list != nullptr) {
        // A step of 0 still clamps the selection and realigns the scroll, which matters when the
        // item count has shrunk.
        StepList(*target.list, WasSelected(add.ownerControl) ? add.value : 0.0f);
    } else if (target.font != nullptr) {
        const float step = WasSelected(add.ownerControl) ? add.value : 0.0f;
        target.font->SetScroll(target.font->GetScroll() + step);
    }
    return 1;
}

// Keeps the cursor's Y position while the owning control is highlighted or selected. An action
// outside any control counts as default and records nothing.
int tbMenuProcess::OnScroll(std::uintptr_t entity) {
    const auto& scroll = *reinterpret_cast<const tbMenuScroll*>(entity);
    const int state = scroll.ownerControl != nullptr ? scroll.ownerControl->GetState() : tbIControl::kDefault;
    if (state == tbIControl::kHighlighted || state == tbIControl::kSelected) {
        m_LastMouseY = MenuInput::Value(MenuInput::kCursorY);
    }
    return 1;
}

int tbMenuProcess::OnHide(std::uintptr_t entity) {
    if (IsCurrentPage()) {
        SetEnabledByName(reinterpret_cast<const tbMenuEntity*>(entity)->name, 0);
    }
    return 1;
}

int tbMenuProcess::OnUnHide(std::uintptr_t entity) {
    if (IsCurrentPage()) {
        SetEnabledByName(reinterpret_cast<const tbMenuEntity*>(entity)->name, 1);
    }
    return 1;
}

int tbMenuProcess::OnPause(std::uintptr_t entity) {
    const auto& pause = *reinterpret_cast<const tbMenuPause*>(entity);
    if (!IsCurrentPage()) {
        return 1;
    }
    // These three buttons need a fresh press, where OnPlayAnimation accepts a held one. With any
    // other code the pause value is applied on each call while the page is current.
    const bool needsPress = pause.inputCode == MenuInput::kLeftShoulder ||
                            pause.inputCode == MenuInput::kRightShoulder || pause.inputCode == MenuInput::kB;
    if (needsPress && !MenuInput::Pressed(pause.inputCode)) {
        return 1;
    }
    Tamber::GetInstance()->SetPaused(pause.value != 0);
    return 1;
}

// Pauses a menu by name, which may be the one this page belongs to. A paused menu skips its own
// Update, so its entities cannot unpause it; that has to come from elsewhere.
int tbMenuProcess::OnPauseMenu(std::uintptr_t entity) {
    const auto& pause = *reinterpret_cast<const tbMenuPauseMenu*>(entity);
    if (!IsCurrentPage()) {
        return 1;
    }
    // A PauseMenu naming no menu has nothing to pause.
    if (tbIMenu* menu = tbIGUIManager::GetInstance()->GetMenu(pause.menuName)) {
        menu->SetPaused(pause.value != 0 ? 1 : 0);
    }
    return 1;
}

int tbMenuProcess::OnExit(std::uintptr_t entity) {
    const auto& exit = *reinterpret_cast<const tbMenuExit*>(entity);
    // Only the event named "time" quits; an entity with any other event is ignored.
    if (exit.event != L"time") {
        return 1;
    }
    // Into the program's own input queue, never to the desktop: the window
    // closes on it once the quit flag is set.
    platform::input::SyntheticEvents().PostKey(platform::input::vk::kEscape, true);
    Framework::SetQuitFlag(true);
    return 1;
}

}  // namespace Tamber::GUI
