// How the control entities of a menu file become controls, with their
// nested entities ticking on the control's state event managers.
#include <array>
#include <numbers>
#include <string>

#include "engine/core/Collection/ICollection.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/List/IList.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/RadioButton/IRadioButton.h"
#include "engine/gui/Slider/Slider.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"

namespace Tamber::GUI {

namespace pm = platform::math;

namespace {

// The new control ticks with its owner's events.
void QueueOn(tbIEventManager* events, tbIControl* control) {
    // The cast of a null control gives null, so a missing control and one that is no process are
    // both passed over.
    if (auto* process = dynamic_cast<tbIProcess*>(control); events != nullptr && process != nullptr) {
        events->QueueRegisterEvents(process);
    }
}

// A blended unlit text material without depth writes.
void MakeRowMaterial(const std::wstring& name, const std::wstring& texture) {
    Material::tbIMaterial* material = Material::tbIMaterialManager::GetInstance()->CreateSimpleMaterial(
        name, texture, L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 1, 0, nullptr);
    if (material != nullptr) {
        material->SetAlphaBlendEnable(1);
        material->SetSrcBlend(5);
        material->SetDestBlend(6);
        material->SetZWriteEnable(0);
    }
}

// The controls appended to `owner` from `first` on.
std::vector<tbIControl*> ControlsFrom(const tbMenuProcess& owner, std::size_t first) {
    // The pointers are copied out, so callers can go on working with them even if the owner's list
    // grows and moves its storage.
    std::vector<tbIControl*> made;
    const std::vector<tbMenuProcess::tbMenuControl>& controls = owner.GetControls();
    for (std::size_t i = first; i < controls.size(); ++i) {
        made.push_back(controls[i].control);
    }
    return made;
}

}  // namespace

// Creates the button, registers it with the owner and attaches the entities of its four states,
// each to the event manager of its state. All of them get this button as their control, which is
// how a nested sound knows whose state to watch.
int tbMenuProcess::tbMenuButton::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode**,
                                        tbIControl* control, std::vector<tbINode*>* outInstances) {
    tbIButton* button = tbIGUIManager::GetInstance()->CreateButton(name, 0, nullptr);
    if (button == nullptr) {
        return 1;
    }
    QueueOn(events, button);
    owner->AddControl(button, this);
    // This array and the next are matched by index: default, highlighted, selected, disabled. The
    // button itself is the manager of the default state, so changing the order of one array alone
    // would attach entities to the wrong state.
    const std::array<tbEventManager*, 4> stateEvents{
        dynamic_cast<tbEventManager*>(button), button->GetHighlightedEvents(), button->GetSelectedEvents(),
        button->GetDisabledEvents()};
    const std::array<tbEntityList*, 4> stateEntities{&defaultEntities, &highlightedEntities,
                                                     &selectedEntities, &disabledEntities};
    for (std::size_t state = 0; state < stateEntities.size(); ++state) {
        for (const std::unique_ptr<tbMenuEntity>& entity : *stateEntities[state]) {
            entity->Attach(owner, stateEvents[state], nullptr, button, outInstances);
            if (dynamic_cast<const tbMenuScroll*>(entity.get()) == nullptr) {
                continue;
            }
            // A Scroll follows the pointer in every state that shows.
            for (std::size_t other = 0; other < 3; ++other) {
                // The state just attached is skipped so that the Scroll is not attached to it
                // twice. One listed under highlighted (1) goes on to 0 and 2; one listed under
                // disabled (3) goes on to 0, 1 and 2.
                if (other != state) {
                    entity->Attach(owner, stateEvents[other], nullptr, button, outInstances);
                }
            }
        }
    }
    ownerControl = control;
    // Fired once every nested entity is attached, so that what they queued on the state managers
    // is already there. Each of the four pointers is used without a check and must not be null.
    for (tbEventManager* stateEvent : stateEvents) {
        stateEvent->Fire(Events::kApplyQueued);
    }
    return 1;
}

// Members are found by position: whatever the nested entities add to the owner's control list
// while they attach becomes part of the group.
int tbMenuProcess::tbMenuRadioButton::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode**,
                                             tbIControl*, std::vector<tbINode*>* outInstances) {
    tbIRadioButton* group = tbIGUIManager::GetInstance()->CreateRadioButton(name, 0, nullptr);
    if (group == nullptr) {
        return 1;
    }
    QueueOn(events, group);
    owner->AddControl(group, this);
    // Taken after the group's own entry, which would otherwise become its own member. If the owner
    // held 3 controls, the group sits at index 3 and the members start at 4.
    const std::size_t first = owner->GetControls().size();
    auto* own = dynamic_cast<tbIEventManager*>(group);
    for (const std::unique_ptr<tbMenuEntity>& entity : entities) {
        entity->Attach(owner, own, nullptr, group, outInstances);
    }
    for (tbIControl* member : ControlsFrom(*owner, first)) {
        group->AddControl(member);
    }
    return 1;
}

// Attaches the nested entities first, then gives each control they added a row with two texts, one
// per material. Controls that a nested entity adds for its own children land in the same stretch
// of the owner's list and get rows too.
int tbMenuProcess::tbMenuList::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode**, tbIControl*,
                                      std::vector<tbINode*>* outInstances) {
    tbIGUIManager* gui = tbIGUIManager::GetInstance();
    tbIList* list = gui->CreateList(name, 0, nullptr);
    if (list == nullptr) {
        return 1;
    }
    QueueOn(events, list);
    owner->AddControl(list, this);
    // Both materials must exist before the rows are built, since the fonts below ask for them by
    // these names. Building the names on the list's name keeps the materials of differently named
    // lists apart.
    MakeRowMaterial(name + L" Font Material", fontDefault);
    MakeRowMaterial(name + L" Font Material2", fontHighlighted);
    const pm::Vec3 turn =
        reverse != 0 ? pm::Vec3{0.0f, std::numbers::pi_v<float>, std::numbers::pi_v<float>} : pm::Vec3{};
    const std::size_t first = owner->GetControls().size();
    auto* own = dynamic_cast<tbIEventManager*>(list);
    for (const std::unique_ptr<tbMenuEntity>& entity : entities) {
        entity->Attach(owner, own, nullptr, list, outInstances);
    }
    int row = 0;
    for (tbIControl* rowControl : ControlsFrom(*owner, first)) {
        // Row 0 sits at `positionY` and each further row one `scaleY` lower: with 10 and 2 the
        // rows are at 10, 8 and 6.
        const pm::Vec3 position{positionX, positionY - static_cast<float>(row) * scaleY, positionZ};
        // Makes one text of a row and hangs its instance on the list's events. The font is
        // returned even when the instance could not be made, and is null when the font itself
        // failed.
        const auto rowText = [&](const std::wstring& textName, const std::wstring& material,
                                 const wchar_t* instanceName) {
            tbIFont* font = gui->CreateFont(textName, L" ", material, fontData, 0, 0, 37, 1, 0, nullptr);
            tbInstance* instance = font != nullptr ? font->CreateInstance(instanceName, position,
                                                                          {scaleX, scaleY, scaleZ}, turn, 0)
                                                   : nullptr;
            if (instance != nullptr) {
                own->QueueRegisterEvents(instance);
                if (outInstances != nullptr) {
                    outInstances->push_back(instance);
                }
            }
            return font;
        };
        // The row number keeps the font names distinct within the list, while the instance names
        // are the same in every row.
        const std::wstring number = std::to_wstring(row);
        // Both texts of a row share position, scale and turn, so they lie on top of each other;
        // the list receives both along with the control.
        tbIFont* plain = rowText(name + L" Item " + number, name + L" Font Material", L"Item Instance");
        tbIFont* lit = rowText(name + L" Item2 " + number, name + L" Font Material2", L"Item2 Instance");
        list->AddRow(rowControl, plain, lit);
        ++row;
    }
    return 1;
}

// Attaches the default and the highlighted entities and picks out as dials the instances whose
// entity is named in `dialNames`. The concrete tbSlider is needed here, so another kind of slider
// ends the attachment just as a failed creation does.
int tbMenuProcess::tbMenuSlider::Attach(tbMenuProcess* owner, tbIEventManager* events, tbINode**, tbIControl*,
                                        std::vector<tbINode*>* outInstances) {
    auto* slider =
        dynamic_cast<tbSlider*>(tbIGUIManager::GetInstance()->CreateSlider(name, width, height, 0, nullptr));
    if (slider == nullptr) {
        return 1;
    }
    QueueOn(events, slider);
    owner->AddControl(slider, this);
    const std::array<std::pair<tbEntityList*, tbIEventManager*>, 2> states{
        {{&defaultEntities, slider}, {&highlightedEntities, slider->GetHighlightedEvents()}}};
    for (const auto& [list, stateEvents] : states) {
        for (const std::unique_ptr<tbMenuEntity>& entity : *list) {
            // Reset for each entity, so one that reports no instance cannot pass for the dial made
            // before it.
            tbINode* made = nullptr;
            entity->Attach(owner, stateEvents, &made, slider, outInstances);
            auto* instance = dynamic_cast<tbInstance*>(made);
            if (instance == nullptr) {
                continue;
            }
            for (const std::wstring& dialName : dialNames) {
                // The entity's name is compared, not the instance's. A name listed twice adds the
                // same instance twice.
                if (dialName == entity->GetName()) {
                    slider->AddDial(instance);
                }
            }
        }
    }
    // Starts in the middle, after the dials are added. A number following this slider with a range
    // of 0 to 10 then shows 5.
    slider->SetValue(0.5f);
    // Null when the slider's events do not belong to a collection.
    parentCollection = dynamic_cast<tbICollection*>(events);
    return 1;
}

}  // namespace Tamber::GUI
