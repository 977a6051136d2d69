#pragma once

#include <array>
#include <string_view>

namespace Tamber {

// The Options page of the game menu.
inline constexpr std::wstring_view kOptionsPage = L"GameMenu/Options/Options.xml";

// The page's sliders in the page's control order, each a value in 0..1: the
// rail, support and tie colours (red, green, blue), the glider's sensitivity
// and the two volumes.
inline constexpr std::array<std::wstring_view, 12> kOptionsSliders{{
    L"Rail Color Red",
    L"Rail Color Green",
    L"Rail Color Blue",
    L"Support Color Red",
    L"Support Color Green",
    L"Support Color Blue",
    L"Tie Color Red",
    L"Tie Color Green",
    L"Tie Color Blue",
    L"Control Sensitivity",
    L"SFX Volume",
    L"Music Volume",
}};

// The buttons used as switches, after the sliders: on while selected.
inline constexpr std::array<std::wstring_view, 3> kOptionsToggles{{L"YAxis", L"Trees", L"Wind"}};

// Each switch's two labels, shown while the switch is highlighted (selected
// label) or not (normal label).
struct tbToggleLabels {
    std::wstring_view normal;
    std::wstring_view selected;
};
inline constexpr std::array<tbToggleLabels, 3> kOptionsToggleLabels{{
    {.normal = L"YAxisN", .selected = L"YAxisS"},
    {.normal = L"TreesN", .selected = L"TreesS"},
    {.normal = L"WindN", .selected = L"WindS"},
}};
// The page's highlight index of the first switch; the others follow it.
inline constexpr int kFirstToggleIndex = 12;

}  // namespace Tamber
