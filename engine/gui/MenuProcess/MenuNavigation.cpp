// Which control of a page is highlighted and whether it is selected, from
// the pointer over the known pages' hot rectangles, the stick, the keys and
// the select input.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Root/Tamber.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/MenuProcess/MenuNavigation.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/IInputManagerPlatform.h"
#include "platform/input/Pointer.h"

namespace Tamber::GUI {

namespace {

using MenuNavigation::tbPoint;

// The two inputs of record 0 that make the main pages' click: the left
// mouse button and Return (held, or pressed since the previous poll).
constexpr int kLeftButtonValue = MenuInput::kFirstButtonValue + 19;
constexpr int kReturnValue = MenuInput::kFirstButtonValue + 20;

constexpr std::array<std::wstring_view, 5> kMainPages{
    L"MainMenu/Main/Main.xml", L"MainMenu/Help/Help.xml", L"MainMenu/Workshop/Workshop.xml",
    L"MainMenu/Quit/Quit.xml", L"MainMenu/Credits/Credits.xml"};
// The main pages whose keys and pad do not step (the pointer chooses there).
constexpr std::array<std::wstring_view, 4> kPointerPages{L"MainMenu/Main/Main.xml", L"MainMenu/Help/Help.xml",
                                                         L"MainMenu/Quit/Quit.xml",
                                                         L"MainMenu/Credits/Credits.xml"};

template <std::size_t N>
bool OneOf(const std::array<std::wstring_view, N>& pages, std::wstring_view page) {
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// The main pages' pointer: the desktop pointer over the window while the
// window has focus, else the input record's cursor; the click only with focus.
struct tbMainPointer {
    tbPoint raw;
    bool click = false;
};

tbMainPointer ReadMainPointer() {
    tbMainPointer result{{MenuInput::Value(MenuInput::kCursorX), MenuInput::Value(MenuInput::kCursorY)},
                         false};
    const auto* devices =
        dynamic_cast<const Input::tbIInputManagerPlatform*>(Input::tbIInputManager::GetInstance());
    const platform::input::Pointer* pointer = devices != nullptr ? devices->GetPointer() : nullptr;
    if (pointer != nullptr && !pointer->WindowHasFocus()) {
        return result;
    }
    if (pointer != nullptr) {
        const std::optional<platform::input::PointerPoint> position = pointer->Position();
        const std::optional<platform::input::PointerRect> window = pointer->WindowRect();
        if (position && window && window->right > window->left && window->bottom > window->top) {
            result.raw = MenuNavigation::WindowFraction(*position, *window);
        }
    }
    result.click = MenuInput::Value(kLeftButtonValue) != 0.0f || MenuInput::Value(kReturnValue) != 0.0f;
    return result;
}

}  // namespace

int tbMenuProcess::OnChangeControl(std::uintptr_t entity) {
    auto& navigation = *reinterpret_cast<tbMenuChangeControl*>(entity);
    const int n = static_cast<int>(m_Controls.size());
    const std::wstring_view page = m_Process->GetName();
    if (!IsCurrentPage()) {
        for (const tbMenuControl& record : m_Controls) {
            if (!IsPushButton(record)) {
                record.control->SetState(tbIControl::kDefault);
            }
        }
        return 1;
    }
    Input::tbIInputManager* input = Input::tbIInputManager::GetInstance();
    const bool joystick = input->IsJoystickPresent() == 1;
    bool click = false;
    // A: the pointer on the main pages.
    if (OneOf(kMainPages, page)) {
        const tbMainPointer pointer = ReadMainPointer();
        click = pointer.click;
        PointAt(MenuNavigation::HotIndex(page, MenuNavigation::Corrected(pointer.raw)));
    } else if (!joystick) {
        // B: the pointer on the game pages without a pad.
        const tbPoint raw{MenuInput::Value(MenuInput::kCursorX), MenuInput::Value(MenuInput::kCursorY)};
        const MenuNavigation::tbGamePick pick =
            MenuNavigation::GamePagePick(page, MenuNavigation::Corrected(raw), n);
        if (pick.handled) {
            if (pick.index >= 0) {
                m_HighlightIndex = pick.index;
            } else {
                ResetStates(pick.keep);
                m_HighlightIndex = -1;
            }
            if (pick.armSelect) {
                m_SelectArmed = 1;
            }
        }
    }
    const bool radialInputs = navigation.prevInput == MenuInput::kLeftThumbRadial ||
                              navigation.nextInput == MenuInput::kLeftThumbRadial;
    const bool pointerPage = OneOf(kPointerPages, page);
    // C.1: the radial stick.
    const float sx = MenuInput::Value(MenuInput::kStickX);
    float sy = MenuInput::Value(MenuInput::kStickY);
    if (radialInputs && (sx != 0.0f || sy != 0.0f) && std::sqrt(sx * sx + sy * sy) > 0.8f) {
        if (input->GetInvertY()) {
            sy = -sy;
        }
        const float length = std::sqrt(sx * sx + sy * sy);
        m_HighlightIndex = MenuNavigation::RadialIndex(sx / length, sy / length, n);
    }
    // C.2: stepping with the stick.
    if (joystick && !pointerPage && navigation.prevInput == MenuInput::kUp &&
        navigation.nextInput == MenuInput::kDown) {
        float sv = MenuInput::Value(MenuInput::kStickY);
        if (std::fabs(sv) > 0.5f) {
            navigation.stickTimer -= Tamber::GetInstance()->GetFrameDelta();
            if (navigation.stickTimer < 0.0f) {
                navigation.stickTimer = 0.2f;
                if (input->GetInvertY()) {
                    sv = -sv;
                }
                m_HighlightIndex = MenuNavigation::ClampIndex(m_HighlightIndex + (sv < 0.0f ? 1 : -1), n);
            }
        } else {
            navigation.stickTimer = 0.0f;
        }
    }
    // C.3: keys and D-pad.
    if (!pointerPage && (joystick || page == L"GameMenu/Replay/Replay.xml")) {
        StepWithKeys(navigation, n);
    }
    // C.4: the select latch, which the main pages' click passes as well, so
    // that a press held across a page switch selects nothing on the new page.
    bool select = false;
    const bool selectDown = click || (navigation.selectInput >= 0 && navigation.selectInput < 12 &&
                                      MenuInput::Down(navigation.selectInput));
    if (selectDown) {
        select = m_SelectArmed != 0;
        m_SelectArmed = 0;
    } else {
        ArmSelect();
    }
    // C.5: apply.
    if (m_HighlightIndex < 0 || m_HighlightIndex >= n) {
        return 1;
    }
    const tbMenuControl& chosen = m_Controls[static_cast<std::size_t>(m_HighlightIndex)];
    if (IsPushButton(chosen)) {
        const bool pressed = chosen.control->GetState() == tbIControl::kSelected;
        if (pressed != select) {
            SelectControl(m_HighlightIndex);
        } else {
            HighlightControl(m_HighlightIndex);
        }
    } else if (select) {
        SelectControl(m_HighlightIndex);
    } else if (navigation.prevInput != MenuInput::kNone && navigation.nextInput != MenuInput::kNone) {
        HighlightControl(m_HighlightIndex);
    }
    return 1;
}

void tbMenuProcess::PointAt(int index) {
    m_HighlightIndex = index;
    if (index < 0) {
        ResetStates({});
    }
}

void tbMenuProcess::ResetStates(std::span<const int> keep) {
    for (std::size_t i = 0; i < m_Controls.size(); ++i) {
        if (std::find(keep.begin(), keep.end(), static_cast<int>(i)) == keep.end()) {
            m_Controls[i].control->SetState(tbIControl::kDefault);
        }
    }
}

bool tbMenuProcess::IsPushButton(const tbMenuControl& record) {
    const auto* button = dynamic_cast<const tbMenuButton*>(record.entity);
    return button != nullptr && button->pushButton != 0;
}

void tbMenuProcess::StepWithKeys(const tbMenuChangeControl& navigation, int n) {
    const bool up = MenuInput::Down(MenuInput::kUp);
    const bool left = MenuInput::Down(MenuInput::kLeft);
    const bool down = MenuInput::Down(MenuInput::kDown);
    const bool right = MenuInput::Down(MenuInput::kRight);
    if (!up && !left && !down && !right) {
        m_NavigationArmed = 1;
        return;
    }
    const int remembered = m_HighlightIndex;
    // A disabled button is stepped over; at most n steps, so that opposite
    // keys held together cannot loop for ever.
    for (int repeat = 0; repeat < std::max(n, 1); ++repeat) {
        const int before = m_HighlightIndex;
        if (m_NavigationArmed != 0) {
            m_NavigationArmed = 0;
            const std::array<std::pair<bool, int>, 4> moves{
                {{navigation.prevInput == MenuInput::kUp && up, -1},
                 {navigation.prevInput == MenuInput::kLeft && left, -1},
                 {navigation.nextInput == MenuInput::kDown && down, 1},
                 {navigation.nextInput == MenuInput::kRight && right, 1}}};
            for (const auto& [active, step] : moves) {
                if (active) {
                    m_HighlightIndex = MenuNavigation::ClampIndex(m_HighlightIndex + step, n);
                }
            }
        }
        if (m_HighlightIndex < 0 || m_HighlightIndex >= n) {
            return;
        }
        const auto* button =
            dynamic_cast<const tbIButton*>(m_Controls[static_cast<std::size_t>(m_HighlightIndex)].control);
        if (button == nullptr || button->IsEnabled() != 0) {
            return;
        }
        const bool edge = m_HighlightIndex == 0 || m_HighlightIndex == n - 1;
        if (edge || m_HighlightIndex == before) {
            m_HighlightIndex = remembered;
            return;
        }
        m_NavigationArmed = 1;
    }
    m_HighlightIndex = remembered;
}

}  // namespace Tamber::GUI
