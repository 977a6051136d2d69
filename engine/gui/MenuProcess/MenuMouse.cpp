// Picking the 3D visuals of a page's buttons and the bars of its sliders
// with the pointer while the select input is held.
#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Element/IElement.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/PickTypes.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/List/IList.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/MenuProcess/MenuNavigation.h"
#include "engine/gui/RadioButton/IRadioButton.h"
#include "engine/gui/Slider/ISlider.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"

namespace Tamber::GUI {

namespace {

// The menu scene's depth of pick segments, both ways.
constexpr float kPickDepth = 100.0f;

// Picks one instance of a mesh with the root's segment: the result is left
// in the root.
bool PickOne(tbIEntity* mesh, tbInstance* instance) {
    Tamber* root = Tamber::GetInstance();
    // Cleared before the early return, so a visual that cannot be picked leaves no earlier hit
    // behind for a caller that reads the root's result.
    root->SetPickResult({});
    auto* pickable = dynamic_cast<tbIStaticMesh*>(mesh);
    if (pickable == nullptr || instance == nullptr) {
        return false;
    }
    pickable->Pick(reinterpret_cast<std::uintptr_t>(instance));
    return root->GetPickResult().hit == 1;
}

// A plane is hit on its front or, failing that, its back; a mesh on itself.
bool Picked(const tbMenuProcess::tbMenuEntity& entity) {
    if (const auto* plane = dynamic_cast<const tbMenuProcess::tbMenuPlane*>(&entity)) {
        // The back is tried only after the front missed, and each try clears the result first, so
        // what stays in the root belongs to the side that was hit.
        return PickOne(plane->mesh, plane->instance) || PickOne(plane->backMesh, plane->backInstance);
    }
    if (const auto* mesh = dynamic_cast<const tbMenuProcess::tbMenuMesh*>(&entity)) {
        return PickOne(mesh->mesh, mesh->instance);
    }
    Tamber::GetInstance()->SetPickResult({});
    return false;
}

// Returns the address of the caller's variable, or null without an active camera, so `depth` must
// outlive the use of the pointer.
const float* ActiveCameraDepth(float& depth) {
    const tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    if (camera == nullptr) {
        return nullptr;
    }
    depth = camera->GetPosition().z;
    return &depth;
}

}  // namespace

// Puts a control back once the pointer no longer holds it. A list row falls from selected to
// highlighted and otherwise keeps its state, a push button that is selected stays so, and
// everything else, including a record without a button entity, goes to default.
void tbMenuProcess::ReleaseState(const tbMenuControl& record) {
    const auto* entity = dynamic_cast<const tbMenuButton*>(record.entity);
    tbIControl* control = record.control;
    const bool listRow = entity != nullptr && dynamic_cast<const tbIList*>(entity->ownerControl) != nullptr;
    const bool pressed =
        entity != nullptr && entity->pushButton != 0 && control->GetState() == tbIControl::kSelected;
    if (listRow) {
        control->SetState(control->GetState() != tbIControl::kDefault ? tbIControl::kHighlighted
                                                                      : tbIControl::kDefault);
    } else if (!pressed) {
        control->SetState(tbIControl::kDefault);
    }
}

// Without the select input every control is released and nothing is picked. While it is held, the
// controls are tested in order against one pick segment, until a list row is hit.
int tbMenuProcess::OnMouseInput(std::uintptr_t) {
    const MenuNavigation::tbPoint pointer{MenuInput::Value(MenuInput::kCursorX),
                                          MenuInput::Value(MenuInput::kCursorY)};
    float depth = 0.0f;
    const MenuNavigation::tbScenePoint at = MenuNavigation::PickPoint(pointer, ActiveCameraDepth(depth));
    if (!MenuInput::Down(MenuInput::kA)) {
        ArmSelect();
        for (const tbMenuControl& record : m_Controls) {
            ReleaseState(record);
        }
        return 1;
    }
    // The latch is read before it is cleared, so only the first call of a press is a click; later
    // calls see it as held until ArmSelect runs on release. OnChangeControl uses the same latch.
    const bool click = m_SelectArmed != 0;
    m_SelectArmed = 0;
    Tamber* root = Tamber::GetInstance();
    // Set before the loop because each pick below reads this segment from the root; it runs
    // parallel to the z axis through the pointer's scene point.
    root->SetPickRay({at.x, at.y, -kPickDepth}, {at.x, at.y, kPickDepth});
    for (std::size_t i = 0; i < m_Controls.size(); ++i) {
        const tbMenuControl& record = m_Controls[i];
        if (auto* entity = dynamic_cast<tbMenuButton*>(record.entity)) {
            if (PickButton(static_cast<int>(i), *entity, click, pointer.y)) {
                return 1;
            }
        } else if (auto* slider = dynamic_cast<tbMenuSlider*>(record.entity)) {
            PickSlider(static_cast<int>(i), *slider, click);
        }
    }
    return 1;
}

// Returns true only for a hit on a list row, which ends the caller's scan. The first visual that
// is hit decides and later ones are not tested. A disabled button returns before its state is
// touched.
bool tbMenuProcess::PickButton(int index, tbMenuButton& entity, bool click, float pointerY) {
    const tbMenuControl& record = m_Controls[static_cast<std::size_t>(index)];
    auto* button = dynamic_cast<tbIButton*>(record.control);
    if (button == nullptr || button->IsEnabled() == 0) {
        return false;
    }
    for (const std::unique_ptr<tbMenuEntity>& visual : entity.defaultEntities) {
        if (!Picked(*visual)) {
            ReleaseState(record);
            continue;
        }
        m_HighlightIndex = index;
        bool endScan = false;
        // The group takes the button's index as its value on every call while held, not just on
        // the click. The button's own state is left alone here, and the scan goes on.
        if (auto* group = dynamic_cast<tbIRadioButton*>(entity.ownerControl)) {
            for (int k = 0; k < group->GetControlCount(); ++k) {
                if (group->GetControl(k) == button) {
                    group->SetValue(static_cast<float>(k));
                }
            }
            return false;
        }
        if (auto* list = dynamic_cast<tbIList*>(entity.ownerControl)) {
            if (click) {
                for (int k = 0; k < list->GetRowCount(); ++k) {
                    if (list->GetRow(k) == button) {
                        // The value counts from the top of the whole list, not of the visible
                        // rows: with a scroll of 3, a click on row 2 gives 5.
                        list->SetValue(list->GetScroll() + static_cast<float>(k));
                    }
                }
                m_ScrollList = list;
            }
            // Done on held calls as well as on the click, so the scroll speed stays at zero and
            // the last pointer height stays current while a row is under the pointer.
            m_ScrollSpeed = 0.0f;
            m_LastMouseY = pointerY;
            endScan = true;
        }
        const int state = button->GetState();
        if (entity.pushButton != 0) {
            const bool pressed = state == tbIControl::kSelected;
            // A click toggles it; held, it keeps being pressed or lit.
            button->SetState(click != pressed ? tbIControl::kSelected : tbIControl::kHighlighted);
        } else if (click) {
            button->SetState(tbIControl::kSelected);
            // The count wraps at maxCount: with 3, clicks give 1, 2, 0. The test also keeps a
            // maxCount of 0 out of the modulo.
            entity.count = entity.maxCount > 0 ? (entity.count + 1) % entity.maxCount : 0;
            button->SetCount(entity.count);
        } else {
            // Holding without a click turns selected into highlighted but never lights a default
            // button, so dragging a held press onto one does not change its state.
            button->SetState(state != tbIControl::kDefault ? tbIControl::kHighlighted : tbIControl::kDefault);
        }
        return endScan;
    }
    return false;
}

// Only the first default visual serves as the bar. The value is set on every held call that hits
// it, so it follows a drag, while a miss returns the control to default and keeps the value.
void tbMenuProcess::PickSlider(int index, tbMenuSlider& entity, bool click) {
    tbIControl* control = m_Controls[static_cast<std::size_t>(index)].control;
    auto* slider = dynamic_cast<tbISlider*>(control);
    if (entity.barCollision == 0 || slider == nullptr) {
        return;
    }
    if (entity.defaultEntities.empty() || !Picked(*entity.defaultEntities.front())) {
        control->SetState(tbIControl::kDefault);
        return;
    }
    m_HighlightIndex = index;
    if (entity.parentCollection != nullptr) {
        entity.parentCollection->MarkDirty();
    }
    control->SetState(click ? tbIControl::kSelected : tbIControl::kHighlighted);
    // This is the hit that Picked left in the root, so no other pick may run between that test and
    // this read. Without an element the state has changed already, but the value stays.
    const tbPickResult& result = Tamber::GetInstance()->GetPickResult();
    if (result.element == nullptr) {
        return;
    }
    const platform::math::Vec3& position = result.element->GetWorldPosition();
    const platform::math::Vec3& scale = result.element->GetLocalScale();
    slider->SetValue(MenuNavigation::BarValue({result.point.x, result.point.y}, {position.x, position.y},
                                              {scale.x, scale.y}));
}

}  // namespace Tamber::GUI
