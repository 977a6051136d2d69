// How a page file switches pages: the ChangePage action.
#include <fmt/format.h>

#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Element/IInstance.h"
#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Menu/Menu.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/Page/Page.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::GUI {

// Looks through the animations of the whole engine, not just those of this page, and stops at the
// first instance that plays. A null animation ends the inner loop before it is used.
bool tbMenuProcess::AnyAnimationPlaying() {
    Tamber* root = Tamber::GetInstance();
    for (int a = 0; a < root->GetAnimationCount(); ++a) {
        const tbIAnimation* animation = root->GetAnimation(a);
        for (int i = 0; animation != nullptr && i < animation->GetInstanceCount(); ++i) {
            const auto* instance = dynamic_cast<const tbIAnimationInstance*>(animation->GetInstance(i));
            if (instance != nullptr && instance->IsPlaying() != 0) {
                return true;
            }
        }
    }
    return false;
}

// Acts only while this object is the current page of the current menu, so an action of a page that
// is not showing neither adds time nor switches.
int tbMenuProcess::OnChangePage(std::uintptr_t entity) {
    const auto& change = *reinterpret_cast<const tbMenuChangePage*>(entity);
    tbIMenu* menu = tbGUIManager::GetInstance()->GetCurrentMenu();
    auto* page = dynamic_cast<tbPage*>(this);
    if (menu == nullptr || page == nullptr || menu->GetCurrentPage() != page) {
        return 1;
    }
    // Returning before the event is looked at also holds the page's timer still while animations
    // play, so a timed change counts only the frames after them.
    if (menu->GetWaitForAnimations() != 0 && AnyAnimationPlaying()) {
        return 1;
    }
    // An event other than "time" or "input" leaves this false and never changes the page.
    bool due = false;
    if (change.event == L"time") {
        page->AddTime(tbMenu::FrameStep());
        // `param` is a time here: with 3, a timer at 2.9 waits and one at 3 is due. For "input"
        // the same field is cut to an integer and used as the input's code.
        due = page->GetTimer() >= change.param;
    } else if (change.event == L"input") {
        due = MenuInput::Down(static_cast<int>(change.param));
    }
    if (!due) {
        return 1;
    }
    tbIPage* next = menu->GetPage(change.pageName);
    if (next == nullptr) {
        const std::string message = fmt::format("{} line {}: ChangePage names no page of the menu: {}",
                                                platform::os::ToUtf8(change.sourceFile), change.sourceLine,
                                                platform::os::ToUtf8(change.pageName));
        platform::os::LogWarningOnce(message, message);
    }
    menu->SetPage(next, 0.0f);
    return 1;
}

}  // namespace Tamber::GUI
