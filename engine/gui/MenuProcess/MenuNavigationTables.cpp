/*
 * Turns a pointer position into the index of a menu control, with -1 for none. A desktop pointer
 * becomes a window fraction, then a corrected point, which is matched against constant rectangles,
 * row bands or the sectors of a circle. GamePagePick chooses the method from the page's file name
 * and asks the plain tables of HotRects first. PickPoint and BarValue serve the 3D scene instead,
 * giving a scene point and a slider value. Nothing is kept between calls.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/gui/MenuProcess/MenuNavigation.h"
#include "platform/input/Pointer.h"

namespace Tamber::GUI::MenuNavigation {

namespace {

// Real bounds are fractions from 0 to 1, so -1 cannot be mistaken for one.
constexpr float kOpen = -1.0f;

constexpr std::array<tbHotRect, 5> kMain{{{0, 0.64f, kOpen, 0.21f, 0.31f},
                                          {1, 0.6f, kOpen, 0.36f, 0.47f},
                                          {2, 0.56f, kOpen, 0.51f, 0.62f},
                                          {3, 0.52f, kOpen, 0.67f, 0.775f},
                                          {4, 0.56f, kOpen, 0.82f, 0.93f}}};
constexpr std::array<tbHotRect, 1> kHelpButton{{{0, 0.41f, 0.55f, 0.81f, 0.85f}}};
constexpr std::array<tbHotRect, 2> kQuit{{{0, 0.43f, 0.57f, 0.42f, 0.48f}, {1, 0.43f, 0.57f, 0.51f, 0.57f}}};
constexpr std::array<tbHotRect, 1> kCredits{{{0, 0.41f, 0.58f, 0.89f, 0.93f}}};
constexpr std::array<tbHotRect, 1> kGameHelp{{{0, 0.41f, 0.58f, 0.72f, 0.76f}}};
constexpr std::array<tbHotRect, 2> kConfirm{
    {{0, 0.43f, 0.57f, 0.235f, 0.3f}, {1, 0.43f, 0.57f, 0.325f, 0.4f}}};
// The rows touch at 0.73 and 0.77; as both bounds are exclusive, a y exactly on such an edge hits
// neither row.
constexpr std::array<tbHotRect, 3> kOptionsWide{
    {{12, 0.33f, 0.62f, 0.69f, 0.73f}, {13, 0.33f, 0.62f, 0.73f, 0.77f}, {14, 0.33f, 0.62f, 0.77f, 0.81f}}};
constexpr std::array<tbHotRect, 1> kOptionsDone{{{39, 0.41f, 0.58f, 0.81f, 0.85f}}};
constexpr std::array<tbHotRect, 1> kAchievements1{{{10, 0.462f, 0.49f, 0.26f, 0.295f}}};
constexpr std::array<tbHotRect, 2> kAchievements2{
    {{10, 0.462f, 0.49f, 0.26f, 0.295f}, {11, 0.285f, 0.31f, 0.26f, 0.295f}}};
constexpr std::array<tbHotRect, 1> kAchievements3{{{10, 0.285f, 0.31f, 0.26f, 0.295f}}};
// The editor's pause page: its four plates in a column.
constexpr std::array<tbHotRect, 4> kEditorPause{{{0, 0.415f, 0.585f, 0.28f, 0.333f},
                                                 {1, 0.415f, 0.585f, 0.364f, 0.417f},
                                                 {2, 0.415f, 0.585f, 0.448f, 0.5f},
                                                 {3, 0.415f, 0.585f, 0.532f, 0.585f}}};
constexpr std::array<tbHotRect, 3> kGameWorkshop{
    {{11, 0.46f, 0.54f, 0.51f, 0.56f}, {13, 0.4f, 0.42f, 0.51f, 0.54f}, {12, 0.575f, 0.6f, 0.51f, 0.54f}}};

struct tbBand {
    float from;
    float to;
};
// The position in this table makes the control numbers: band r gives 15 + 2r on the left and 16 +
// 2r on the right, so the twelve bands cover 15 to 38 and a thirteenth would collide with control
// 39 of kOptionsDone.
constexpr std::array<tbBand, 12> kOptionsBands{{{0.26f, 0.29f},
                                                {0.29f, 0.32f},
                                                {0.32f, 0.345f},
                                                {0.355f, 0.385f},
                                                {0.385f, 0.41f},
                                                {0.41f, 0.44f},
                                                {0.45f, 0.475f},
                                                {0.475f, 0.5f},
                                                {0.5f, 0.535f},
                                                {0.57f, 0.6f},
                                                {0.61f, 0.64f},
                                                {0.65f, 0.68f}}};
// Here the position is the control index itself, 0 to 9, so the extra rectangles of these pages
// start at 10.
constexpr std::array<tbBand, 10> kAchievementBands{{{0.315f, 0.355f},
                                                    {0.355f, 0.39f},
                                                    {0.39f, 0.43f},
                                                    {0.43f, 0.465f},
                                                    {0.465f, 0.5f},
                                                    {0.5f, 0.54f},
                                                    {0.54f, 0.575f},
                                                    {0.575f, 0.615f},
                                                    {0.615f, 0.65f},
                                                    {0.65f, 0.685f}}};
// The Options page's wide rows keep their states when nothing is chosen.
constexpr std::array<int, 3> kOptionsKept{12, 13, 14};

bool Inside(float value, float from, float to) {
    return (from == kOpen || value > from) && (to == kOpen || value < to);
}

template <std::size_t N>
int BandOf(const std::array<tbBand, N>& bands, float y) {
    for (std::size_t r = 0; r < N; ++r) {
        if (Inside(y, bands[r].from, bands[r].to)) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

int FirstHit(std::span<const tbHotRect> rects, tbPoint p) {
    for (const tbHotRect& rect : rects) {
        if (Inside(p.x, rect.xFrom, rect.xTo) && Inside(p.y, rect.yFrom, rect.yTo)) {
            return rect.index;
        }
    }
    return -1;
}

// A miss still counts as handled, which lets a caller tell it from a page without pointer
// navigation.
tbGamePick Rectangles(std::span<const tbHotRect> rects, tbPoint corrected) {
    return {true, FirstHit(rects, corrected), {}, false};
}

tbGamePick RadialPick(tbPoint corrected, int n) {
    const float x = 2.0f * corrected.x - 1.0f;
    float y = 2.0f * corrected.y - 1.0f;
    // The exact centre has no direction and would divide zero by zero below. With y at -1 the
    // radius becomes 1, which the limit turns into no control.
    if (x == 0.0f && y == 0.0f) {
        y = -1.0f;
    }
    const float r = std::sqrt(x * x + y * y);
    if (r >= 0.515f) {
        return {true, -1, {}, false};
    }
    // RadialIndex wants up as positive while the pointer's y grows downwards, hence the sign. The
    // point (0.5, 0.3) gives x = 0, y = -0.4, r = 0.4 and the direction (0, 1), so control 0.
    return {true, RadialIndex(x / r, -y / r, n), {}, false};
}

tbGamePick OptionsPick(tbPoint p) {
    const int wide = FirstHit(kOptionsWide, p);
    if (wide >= 0) {
        return {true, wide, {}, false};
    }
    const bool leftColumn = Inside(p.x, 0.49f, 0.52f);
    const bool rightColumn = Inside(p.x, 0.655f, 0.685f);
    int index = -1;
    const int band = BandOf(kOptionsBands, p.y);
    // At (0.5, 0.3) the left column and band 1 give control 17; the same height in the right
    // column gives 18.
    if (band >= 0 && leftColumn) {
        index = 15 + 2 * band;
    } else if (band >= 0 && rightColumn) {
        index = 16 + 2 * band;
    } else {
        index = FirstHit(kOptionsDone, p);
    }
    if (index < 0) {
        return {true, -1, {kOptionsKept.begin(), kOptionsKept.end()}, false};
    }
    return {true, index, {}, leftColumn || rightColumn};
}

// The rows are tried first, but the extra rectangles end at 0.295, above the first row at 0.315,
// so the two never compete. With kAchievements2, (0.3, 0.33) gives row 0 and (0.3, 0.28) gives
// control 11.
tbGamePick AchievementsPick(std::span<const tbHotRect> extra, tbPoint p) {
    if (Inside(p.x, 0.28f, 0.492f)) {
        const int row = BandOf(kAchievementBands, p.y);
        if (row >= 0) {
            return {true, row, {}, false};
        }
    }
    return Rectangles(extra, p);
}

}  // namespace

tbPoint Corrected(tbPoint raw) {
    return {raw.x * 1.0031f, raw.y / 1.08f * 1.033f};
}

tbPoint WindowFraction(const platform::input::PointerPoint& pointer,
                       const platform::input::PointerRect& window) {
    const auto fraction = [](int value, int from, int to) {
        // The cast comes before the division to keep the fraction: in a window from 100 to 900,
        // pointer 300 gives 0.25 and pointer 50 is clamped to 0.
        return std::clamp(static_cast<float>(value - from) / static_cast<float>(to - from), 0.0f, 1.0f);
    };
    return {fraction(pointer.x, window.left, window.right), fraction(pointer.y, window.top, window.bottom)};
}

std::span<const tbHotRect> HotRects(std::wstring_view page) {
    if (page == L"MainMenu/Main/Main.xml") {
        return kMain;
    }
    if (page == L"MainMenu/Help/Help.xml" || page == L"MainMenu/Workshop/Workshop.xml") {
        return kHelpButton;
    }
    if (page == L"MainMenu/Quit/Quit.xml") {
        return kQuit;
    }
    if (page == L"MainMenu/Credits/Credits.xml") {
        return kCredits;
    }
    if (page == L"GameMenu/Help/Help.xml") {
        return kGameHelp;
    }
    if (page == L"GameMenu/Confirm/Confirm.xml" || page == L"GameMenu/NewZiruzur/NewZiruzurConfirm.xml") {
        return kConfirm;
    }
    return {};
}

int HotIndex(std::wstring_view page, tbPoint corrected) {
    return FirstHit(HotRects(page), corrected);
}

// The early return also keeps std::clamp from getting an upper bound below its lower one. With n =
// 5, index 7 becomes 4 and -3 becomes 0.
int ClampIndex(int index, int n) {
    if (n <= 0) {
        return -1;
    }
    return std::clamp(index, 0, n - 1);
}

int RadialIndex(float vx, float vz, int n) {
    if (n <= 0) {
        return -1;
    }
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const float step = kTurn / static_cast<float>(n);
    // With vx as the first argument the angle runs clockwise from straight up, and half a step
    // centres sector 0 there. For n = 5 (72 degrees each), right is 90 + 36 = 126, so sector 1;
    // left is -90 + 36 = -54, wrapped to 306, so sector 4.
    float angle = std::atan2(vx, vz) + step / 2.0f;
    if (angle < 0.0f) {
        angle += kTurn;
    }
    const float sector = angle / step;
    // The sector is limited before the cast so that the conversion is defined, and ClampIndex
    // brings a sector rounded up to n back to n - 1. NaN selects control 0.
    return ClampIndex(std::isnan(sector) ? 0 : static_cast<int>(std::min(sector, static_cast<float>(n))), n);
}

tbGamePick GamePagePick(std::wstring_view page, tbPoint p, int controlCount) {
    if (!HotRects(page).empty()) {
        return Rectangles(HotRects(page), p);
    }
    // Racing's pause page stands its five plates around the centre, clockwise
    // from the top, as the pause page does.
    if (page == L"GameMenu/Pause/Pause.xml" || page == L"GameMenu/Pause/RacingPause.xml" ||
        page == L"GameMenu/Report/Report.xml") {
        return RadialPick(p, controlCount);
    }
    if (page == L"GameMenu/Pause/EditorPause.xml") {
        return Rectangles(kEditorPause, p);
    }
    if (page == L"GameMenu/Options/Options.xml") {
        return OptionsPick(p);
    }
    if (page == L"GameMenu/Achievements/Achievements.xml") {
        return AchievementsPick(kAchievements1, p);
    }
    if (page == L"GameMenu/Achievements/Achievements2.xml") {
        return AchievementsPick(kAchievements2, p);
    }
    if (page == L"GameMenu/Achievements/Achievements3.xml") {
        return AchievementsPick(kAchievements3, p);
    }
    if (page == L"GameMenu/Workshop/Workshop.xml") {
        // This page's rectangles are tested against a point scaled once more after Corrected:
        // (0.5, 0.5) is tested as about (0.502, 0.517) and hits control 11.
        return Rectangles(kGameWorkshop, {p.x * 1.0031f, p.y * 1.033f});
    }
    return {};
}

// The scene's origin is its centre and y points up, so the pointer's y is flipped. Without a
// camera the top left corner (0, 0) gives (-800, 450). The camera depth must be negative for
// positive extents.
tbScenePoint PickPoint(tbPoint pointer, const float* cameraZ) {
    const float width = cameraZ != nullptr ? *cameraZ * -2.0565553f : 1600.0f;
    const float height = cameraZ != nullptr ? *cameraZ * -1.1568123f : 900.0f;
    return {width * (pointer.x - 0.5f), height * ((1.0f - pointer.y) - 0.5f)};
}

float BarValue(tbScenePoint hit, tbScenePoint centre, tbScenePoint scale) {
    // A square bar counts as horizontal. For a bar 100 wide centred at 0, a hit at 24 gives 24 /
    // 96 + 0.5 = 0.75, and one at 48 already gives 1.
    const float value = scale.y <= scale.x ? (hit.x - centre.x) / (scale.x * 0.96f) + 0.5f
                                           : (hit.y - centre.y) / (scale.y * 0.96f) + 0.5f;
    return std::isnan(value) ? 0.01f : std::clamp(value, 0.01f, 1.0f);
}

}  // namespace Tamber::GUI::MenuNavigation
