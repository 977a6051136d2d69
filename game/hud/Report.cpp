// The results report's numbers: bound by address to the run's report, flat
// on the report page in Racing and the editor, standing in the results
// scene's two wings in the campaign and FreeRide.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Collection/ICollection.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Number/INumber.h"
#include "engine/gui/Page/IPage.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/hud/ReportLayout.h"
#include "game/level/LevelSetUp.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {
namespace {

// Creates one number for each row of a layout table and hands its instance to the page or wing
// that shows it. BuildReport picks the tables by g_GameMode; BuildOnPage and BuildOnWing find
// their target, make the numbers through MakeReportNumber and queue them with the target's event
// manager. The numbers keep pointers into g_Report, so that record has to stay where it is while
// they are in use.
constexpr std::wstring_view kFlatMaterial = L"Digital Large Numbers Material";
constexpr std::wstring_view kSceneMaterial = L"Digital Large Numbers Material2";

// The number of `row`, bound to its field of the one report record, and its
// one instance; null when the GUI makes none.
tbInstance* MakeReportNumber(const Hud::tbReportNumber& row, std::wstring_view material, int plane) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::GetInstance();
    // A row sets one of the two field pointers, and the float one is tested first. A row with
    // neither would apply a null member pointer.
    GUI::tbINumber* number =
        row.floatField != nullptr
            ? gui->CreateFloatNumber(row.name, material, &(g_Report.*row.floatField), plane, 0, nullptr)
            : gui->CreateIntNumber(row.name, material, &(g_Report.*row.intField), plane, 0, nullptr);
    if (number == nullptr) {
        return nullptr;
    }
    // The row's name is used unchanged, so the trailing blank of "TopAccelerationGs " leaves two
    // blanks before "Instance".
    return number->CreateInstance(std::wstring(row.name) + L" Instance", row.position, row.scale, {}, 0);
}

void WarnMissing(const std::wstring& what, const std::wstring& name) {
    const std::string text = platform::os::ToUtf8(name);
    platform::os::LogWarningOnce("report " + text, "The results report has no " + platform::os::ToUtf8(what) +
                                                       " " + text + ": its numbers are left out");
}

// Flat numbers on the report page, ticking with it.
void BuildOnPage(const tbGame& game, std::span<const Hud::tbReportNumber> rows, bool applyNow) {
    const std::wstring name = game.m_MenuFolder + std::wstring(Hud::kReportPage);
    GUI::tbIPage* page = game.m_GameMenu != nullptr ? game.m_GameMenu->GetPage(name) : nullptr;
    auto* events = dynamic_cast<tbEventManager*>(page);
    // The cast of a null page is null too, so this one test covers a missing menu, a missing page
    // and a page that is no event manager.
    if (events == nullptr) {
        WarnMissing(L"page", name);
        return;
    }
    for (const Hud::tbReportNumber& row : rows) {
        // A number that could not be made is skipped and the remaining rows are still built.
        if (tbInstance* instance = MakeReportNumber(row, kFlatMaterial, 1)) {
            events->QueueRegisterEvents(instance);
        }
    }
    if (applyNow) {
        events->Fire(Events::kApplyQueued);
    }
}

// Three-dimensional numbers that the wing carries as its children.
void BuildOnWing(std::wstring_view collectionName, std::span<const Hud::tbReportNumber> rows, bool applyNow) {
    tbICollection* wing = Tamber::GetInstance()->FindCollection(collectionName);
    auto* events = dynamic_cast<tbEventManager*>(wing);
    if (events == nullptr) {
        WarnMissing(L"collection", std::wstring(collectionName));
        return;
    }
    for (const Hud::tbReportNumber& row : rows) {
        if (tbInstance* instance = MakeReportNumber(row, kSceneMaterial, 0)) {
            events->QueueRegisterEvents(instance);
            // Queuing registers the instance for events; being a child is what makes a position
            // such as 70, 19, -51 count from the wing.
            wing->AddChild(instance);
        }
    }
    if (applyNow) {
        events->Fire(Events::kApplyQueued);
    }
}

}  // namespace

int tbGame::BuildReport() {
    NotifyLevelSetUp(L"BuildReport");
    // Checked before any table is built, because MakeReportNumber uses the manager without a test.
    if (GUI::tbIGUIManager::PeekInstance() == nullptr) {
        return 1;
    }
    switch (g_GameMode) {
        case kModeRacing:
            BuildOnPage(*this, Hud::kRacingReport, false);
            break;
        case kModeEditor:
            BuildOnPage(*this, Hud::kEditorReport, true);
            break;
        case kModeCampaign:
            BuildOnWing(Hud::kStatusWingCollection, Hud::kStatusWing, false);
            // The wings are separate event managers, and only this second call fires the apply
            // event, on the score wing.
            BuildOnWing(Hud::kScoreWingCollection, Hud::kCampaignScoreWing, true);
            break;
        case kModeFreeRide:
            BuildOnWing(Hud::kStatusWingCollection, Hud::kStatusWing, false);
            BuildOnWing(Hud::kScoreWingCollection, Hud::kFreeRideScoreWing, true);
            break;
        default:
            break;
    }
    return 1;
}

int tbGame::EmptyModeStep() {
    return 1;
}

}  // namespace Tamber
