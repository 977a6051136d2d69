// The visual entities that keep working after attachment: numbers that
// follow sliders, carousels that turn toward a button's counter, sounds that
// play when their control changes state, and keyframe animations.
#include <cmath>
#include <numbers>

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/Control/ControlValue.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Slider/ISlider.h"

namespace Tamber::GUI {

namespace {

constexpr float kTurn = 6.2831855f;
constexpr float kHalfTurn = 3.1415927f;
// The share of the remaining angle a carousel turns each frame.
constexpr float kEase = 0.1f;
// A carousel's angle starts again from 0 here (just short of a full turn).
constexpr float kWrapAngle = 6.28f;

}  // namespace

// Keeps the event manager as a node before the common attachment runs, because OnRotator later
// turns `parentNode` if it is a collection.
int tbMenuProcess::tbMenuRotator::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode** outInstance,
                                         tbIControl* control, std::vector<tbINode*>* outInstances) {
    parentNode = dynamic_cast<tbINode*>(events);
    if (parentNode == nullptr) {
        Fail("Menu Rotator Parent Not Node");
    }
    return tbMenuAction::Attach(owner, events, outInstance, control, outInstances);
}

// Builds an animation from the keys and an instance of it under the parent node. The instance is
// queued on `events` but is not reported through either output parameter, and a failed creation
// still returns 1.
int tbMenuProcess::tbMenuAnimation::Attach(tbMenuProcess*, tbIEventManager* events, tbINode**, tbIControl*,
                                           std::vector<tbINode*>*) {
    auto* parent = dynamic_cast<tbINode*>(events);
    if (parent == nullptr) {
        Fail("Menu Animation Parent Not Node");
    }
    tbIAnimation* animation =
        Tamber::GetInstance()->CreateAnimationFromKeys(name + L" Animation", keys, 0, nullptr);
    if (animation == nullptr) {
        return 1;
    }
    tbAnimationInstance* instance = animation->CreateInstance(name + L" Animation Instance", parent, 0);
    if (instance != nullptr) {
        instance->SetSpeed(framesPerKeyframe);
        events->QueueRegisterEvents(instance);
    }
    return 1;
}

// `entity` is the address of a tbMenuNumber carried as an integer, so it must still be alive at
// each call. With no source named, the number itself is held between `min` and `max`; with one,
// the shown value is worked out from the slider of that name.
int tbMenuProcess::OnNumber(std::uintptr_t entity) {
    auto& shown = *reinterpret_cast<tbMenuNumber*>(entity);
    if (shown.sourceValue.empty()) {
        if (shown.number == nullptr) {
            return 1;
        }
        // Both checks use the value read here: with a range of 0 to 10, a value of 12 is set back
        // to 10.
        const float value = shown.number->GetValue();
        if (shown.min > value) {
            shown.number->SetValue(shown.min);
        }
        if (value > shown.max) {
            shown.number->SetValue(shown.max);
        }
        return 1;
    }
    // The search does not stop at a match, so if several sliders share the name the last one
    // decides. With no match the shown value stays as it was.
    for (const tbMenuControl& record : m_Controls) {
        const auto* slider = dynamic_cast<const tbISlider*>(record.control);
        if (slider == nullptr || record.entity->GetName() != shown.sourceValue) {
            continue;
        }
        // With `min` 10, `max` 20 and a slider at 0.25 this gives 12.5; the inverse mirrors it
        // within the range, 10 + 20 - 12.5 = 17.5.
        const float value = shown.min + (shown.max - shown.min) * slider->GetValue();
        if (shown.isFloat != 0) {
            shown.floatValue = shown.inverse != 0 ? shown.min + shown.max - value : value;
        } else {
            shown.intValue = IntegerPart(value);
            if (shown.inverse != 0) {
                // The mirror is taken from the integer already stored: 12.5 becomes 12 and then 30
                // - 12 = 18, not the 17 that cutting 17.5 would give.
                shown.intValue = IntegerPart(shown.min + shown.max - static_cast<float>(shown.intValue));
            }
        }
    }
    return 1;
}

// Moves the carousel one step per call toward the angle of its button's counter. `lastValue`
// carries the angle from call to call.
int tbMenuProcess::OnRotator(std::uintptr_t entity) {
    auto& rotator = *reinterpret_cast<tbMenuRotator*>(entity);
    const tbMenuButton* source = nullptr;
    for (const tbMenuControl& record : m_Controls) {
        const auto* button = dynamic_cast<const tbMenuButton*>(record.entity);
        if (button != nullptr && button->name == rotator.sourceValue) {
            source = button;
        }
    }
    // Without its button, or with no steps to a turn, the carousel stays.
    if (source == nullptr || source->maxCount == 0) {
        return 1;
    }
    // With `maxCount` 4 and `count` 3 the target is about 4.71. From an angle of 0 that is more
    // than half a turn away, so a full turn is taken off and the carousel goes back by 1.57
    // instead, starting with a step of 0.157.
    const float target = kTurn / static_cast<float>(source->maxCount) * static_cast<float>(source->count);
    float remaining = target - rotator.lastValue;
    if (remaining > kHalfTurn) {
        remaining -= kTurn;
    } else if (remaining < -kHalfTurn) {
        remaining += kTurn;
    }
    rotator.lastValue += kEase * remaining;
    if (rotator.lastValue >= kWrapAngle) {
        rotator.lastValue = 0.0f;
    }
    if (auto* collection = dynamic_cast<tbICollection*>(rotator.parentNode)) {
        // Brings the angle into the range from minus to plus half a turn, 4.71 becoming about
        // -1.57, for the collection only; `lastValue` keeps its own figure for the next step.
        const float yaw = std::remainder(rotator.lastValue, kTurn);
        collection->SetRestRotation({yaw, 0.0f, 0.0f});
    }
    return 1;
}

// Plays on a call that finds the control's previous and current state different; a sound outside a
// control stays silent. A null or unsuitable instance fails the cast and is passed over.
int tbMenuProcess::OnSound(std::uintptr_t entity) {
    const auto& sound = *reinterpret_cast<const tbMenuSound*>(entity);
    const tbIControl* control = sound.ownerControl;
    if (control == nullptr || control->GetPreviousState() == control->GetState()) {
        return 1;
    }
    if (auto* instance = dynamic_cast<Audio::tbISoundInstance*>(sound.instance)) {
        instance->Play();
    }
    return 1;
}

}  // namespace Tamber::GUI
