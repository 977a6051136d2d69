/*
 * Checks the in-game menu that a game sets up when it starts: which pages, pictures and textures
 * it keeps, which controls it hooks in each mode, and what those hooks do. Most tests open a
 * tbMenuGameSession, start a game in one mode and then look at the game, the GUI and the event
 * managers of pages and buttons. Handlers are queued when subscribed, so they have to be applied
 * by firing an event before they can be counted or run. One test removes elements from the menu
 * files to see the log, and the GameMenuData tests compare the set-up's name tables with the files
 * on disk.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/MenuProcess/MenuDocument.h"
#include "engine/gui/Page/IPage.h"
#include "engine/gui/Page/PageKeyboardTwins.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/GameMenuHookTables.h"
#include "game/level/GameMenuNames.h"
#include "game/level/GameMenuSetUp.h"
#include "game/level/tests/MenuGameSession.h"
#include "platform/os/Log.h"

namespace {

using Tamber::tbGame;
using Tamber::Testing::tbMenuGameSession;
namespace GUI = Tamber::GUI;

constexpr const wchar_t* kMenuFile = L"GameMenu/MainMenu.xml";

GUI::tbIPage* Page(const tbGame& game, const std::wstring& path) {
    return game.m_GameMenu->GetPage(L"GameMenu/" + path);
}

// The handlers of `game` subscribed on `events`, once the subscriptions
// queued there have taken effect (nothing is ticked).
int GameHandlersOn(Tamber::tbEventManager* events, const tbGame& game) {
    // Without this event a fresh subscription would still be in the queue and missing from the
    // active entries, and the count would be too low.
    events->Fire(Tamber::Events::kApplyQueued);
    int count = 0;
    for (const Tamber::tbEventEntry* entry : events->GetActiveEntries()) {
        // The cast picks the tbIProcess part of the game, whose address can differ from that of
        // the whole object when a class has several bases.
        if (entry->GetTarget() == static_cast<const Tamber::tbIProcess*>(&game)) {
            ++count;
        }
    }
    return count;
}

TEST(GameMenu, TheMenuComesFromTheMenuFolderTicksWithTheGameAndShowsNoPageAtTheStart) {
    tbMenuGameSession session;
    tbGame* game = session.StartGame(L"Level1", L"Editor");
    GUI::tbIMenu* menu = session.Gui().GetMenu(L"Game Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game->m_GameMenu, menu);
    EXPECT_EQ(menu->GetCurrentPage(), nullptr) << "the loading page is cleared before the ride";
    // One root update with no call on the menu itself: if the game had not hooked the menu to its
    // events, the GUI would have no current menu afterwards.
    session.Root()->Update();
    EXPECT_EQ(session.Gui().GetCurrentMenu(), menu) << "the menu updates on the game's own events";
}

TEST(GameMenu, TheSwatchesAndTheNineRacingGoalPagesAreKeptInOrder) {
    tbMenuGameSession session;
    const tbGame* game = session.StartGame(L"Level1", L"Campaign");
    const auto* materials = Tamber::Material::tbIMaterialManager::GetInstance();
    const std::array<std::pair<Tamber::Material::tbITexture*, const wchar_t*>, 3> swatches{{
        {game->railSwatchTexture, L"GameMenu/Options/RailColor.dds"},
        {game->supportSwatchTexture, L"GameMenu/Options/SupportColor.dds"},
        {game->tieSwatchTexture, L"GameMenu/Options/TieColor.dds"},
    }};
    for (const auto& [kept, name] : swatches) {
        EXPECT_NE(kept, nullptr) << std::wstring(name).size();
        EXPECT_EQ(kept, materials->FindTexture(name));
    }
    for (std::size_t k = 0; k < game->racingGoalPages.size(); ++k) {
        ASSERT_NE(game->racingGoalPages[k], nullptr) << k;
        // Page numbers start at 2, so index 0 is RacingGoal2.xml and index 8 is RacingGoal10.xml.
        EXPECT_EQ(game->racingGoalPages[k]->GetName(),
                  L"GameMenu/RacingGoal/RacingGoal" + std::to_wstring(k + 2) + L".xml");
    }
    // The ride's prompts, popups and stereo pages are among them.
    EXPECT_EQ(game->m_RacingGoal2Page, game->racingGoalPages[0]);
    // The named members are the same page objects, found by file number minus 2: the stunt popup
    // is RacingGoal4 at index 2, the stunt goal RacingGoal5 at index 3, and the eye popup
    // RacingGoal10 at index 8.
    EXPECT_EQ(game->m_RacingGoal3Page, game->racingGoalPages[1]);
    EXPECT_EQ(game->m_StuntPopupPage, game->racingGoalPages[2]);
    EXPECT_EQ(game->m_StuntGoalPage, game->racingGoalPages[3]);
    EXPECT_EQ(game->m_RacingGoal7Page, game->racingGoalPages[5]);
    EXPECT_EQ(game->m_ConvergencePopupPage, game->racingGoalPages[7]);
    EXPECT_EQ(game->m_EyePopupPage, game->racingGoalPages[8]);
}

struct CueCase {
    std::size_t slot;
    const wchar_t* picture;
};

// Each slot must hold the first instance of its picture. The slot is checked against null
// separately, because a picture without an instance would otherwise match an empty slot. The GUI
// is reached through a static call, so a session has to be alive, and the ASSERT leaves only this
// helper, not the calling test.
void ExpectCues(const std::array<Tamber::tbINode*, 26>& slots, std::initializer_list<CueCase> cases) {
    for (const CueCase& c : cases) {
        GUI::tbIPicture* picture = tbMenuGameSession::Gui().GetPicture(c.picture);
        ASSERT_NE(picture, nullptr) << c.slot;
        EXPECT_NE(slots[c.slot], nullptr) << c.slot;
        EXPECT_EQ(slots[c.slot], picture->GetInstance(0)) << c.slot;
    }
}

TEST(GameMenu, WithoutAPadEverySlotHoldsAKeyPictureAndTheSecondThirteenRepeatTheFirst) {
    tbMenuGameSession session;
    const tbGame* game = session.StartGame(L"Level1", L"Campaign");
    const std::array<Tamber::tbINode*, 26>& slots = game->m_StuntPromptList;
    ExpectCues(slots, {{0, L"RG5_Loop Picture"},
                       {4, L"RG5_OutsideLoop Picture"},
                       {9, L"RG5_ClimbingBarrelRoll Picture"},
                       {12, L"RG5_TallHelix Picture"},
                       {13, L"RG5_OutsideLoop Picture"},
                       {16, L"RG5_BarrelRoll Picture"},
                       {19, L"RG5_InclineLoop Picture"},
                       {22, L"RG5_DivingBarrelRoll Picture"},
                       {25, L"RG5_TallHelix Picture"}});
    // The second half holds the same nodes in another order, not copies: slot 13 repeats 4, 17
    // repeats 0 and 23 repeats 9. That is why 26 slots give 13 distinct nodes, and why hiding or
    // showing one slot's node affects its partner too.
    EXPECT_EQ(slots[13], slots[4]);
    EXPECT_EQ(slots[17], slots[0]);
    EXPECT_EQ(slots[23], slots[9]);
    const std::set<Tamber::tbINode*> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), 13u);
    EXPECT_EQ(distinct.count(nullptr), 0u);
}

TEST(GameMenu, WithAPadSlotsUpToTwentyOneHoldThePadPicturesAndTheLastFourStayEmpty) {
    tbMenuGameSession session;
    session.StartGame(L"Level1", L"Racing");
    // The slots are filled in a local array with the pad flag set, so no pad has to be connected.
    // The session must have started first, since the pictures are looked up in its GUI. The array
    // begins all null, so a slot that is not written stays empty.
    std::array<Tamber::tbINode*, 26> slots{};
    Tamber::FillControllerCue(slots, true, kMenuFile);
    ExpectCues(slots, {{0, L"RG5_BaseController Picture"},
                       {4, L"RG5_Down4 Picture"},
                       {9, L"RG5_LeftUnpressed Picture"},
                       {14, L"RG5_RightUnpressed Picture"},
                       {15, L"RG5_StickUnpressed Picture"},
                       {16, L"RG5_Up1 Picture"},
                       {21, L"RG5_Y2 Picture"}});
    // Slots 0 to 21 must be 22 different nodes: unlike the key pictures, the pad pictures do not
    // repeat.
    const std::set<Tamber::tbINode*> distinct(slots.begin(), slots.begin() + 22);
    EXPECT_EQ(distinct.size(), 22u);
    EXPECT_EQ(distinct.count(nullptr), 0u);
    for (std::size_t slot = 22; slot < slots.size(); ++slot) {
        EXPECT_EQ(slots[slot], nullptr) << slot;
    }
}

// Handlers of the game on each control, by mode; the disabled state of the
// two achievements buttons.
struct HookCase {
    // The two arrays run parallel to kHookedPages and kHookedButtons, so a change of order there
    // has to be made in each case as well.
    const wchar_t* mode;
    std::array<int, 3> pages;
    std::array<int, 10> buttons;
    int achievementsEnabled;
};

constexpr std::array<const wchar_t*, 3> kHookedPages{L"Options/Options.xml", L"Achievements/Achievements.xml",
                                                     L"RacingAchievements/RacingAchievements.xml"};
constexpr std::array<const wchar_t*, 10> kHookedButtons{
    L"Achievements",  L"ResultsAchievements",  L"RacingShufflePark", L"CongratulationsExit",
    L"ResultsResume", L"ResultsRide",          L"RideAgainYes",      L"ReplayYes",
    L"ReplayNo",      L"NewZiruzurConfirm Yes"};

TEST(GameMenu, EachModeHooksItsPagesAndButtonsAndFreeRideDisablesTheAchievementsButtons) {
    // Read by column, the first two buttons are hooked in Campaign only, RacingShufflePark in
    // Racing only, CongratulationsExit in Racing and Editor, and the last six in all four modes.
    // Having no handler does not mean disabled: Editor leaves both achievements buttons unhooked
    // but enabled, and only FreeRide turns them off.
    const HookCase cases[] = {
        {L"Campaign", {1, 1, 0}, {1, 1, 0, 0, 1, 1, 1, 1, 1, 1}, 1},
        {L"Racing", {1, 0, 1}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {L"FreeRide", {1, 1, 0}, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 0},
        {L"Editor", {1, 1, 0}, {0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, 1},
    };
    for (const HookCase& c : cases) {
        tbMenuGameSession session;
        const tbGame* game = session.StartGame(L"Level1", c.mode);
        for (std::size_t k = 0; k < kHookedPages.size(); ++k) {
            // A page is its own event manager, reached by a cast, while a button hands out a
            // separate one for its selected state. The cast also gives null for a missing page, so
            // the ASSERT covers both failures.
            auto* events = dynamic_cast<Tamber::tbEventManager*>(Page(*game, kHookedPages[k]));
            ASSERT_NE(events, nullptr) << k;
            // The message prints the length of the mode name: 8 for Campaign and FreeRide, 6 for
            // Racing and Editor.
            EXPECT_EQ(GameHandlersOn(events, *game), c.pages[k])
                << std::wstring(c.mode).size() << " page " << k;
        }
        for (std::size_t k = 0; k < kHookedButtons.size(); ++k) {
            GUI::tbIButton* button = session.Gui().GetButton(kHookedButtons[k]);
            ASSERT_NE(button, nullptr) << k;
            EXPECT_EQ(GameHandlersOn(button->GetSelectedEvents(), *game), c.buttons[k])
                << std::wstring(c.mode).size() << " button " << k;
        }
        EXPECT_EQ(session.Gui().GetButton(L"Achievements")->IsEnabled(), c.achievementsEnabled);
        EXPECT_EQ(session.Gui().GetButton(L"ResultsAchievements")->IsEnabled(), c.achievementsEnabled);
    }
}

// What the game core's handlers leave behind: the replay runs unscored, a
// ride again scores again, the congratulations' exit also resumes the root.
enum class Effect { Replay, RideAgain, Exit, None };

struct ChoiceCase {
    const wchar_t* mode;
    const wchar_t* page;
    const wchar_t* button;
    Effect effect;
};

TEST(GameMenu, ChoosingAButtonRunsItsHandlerWhileItIsSelected) {
    // The None cases are buttons that the mode does not hook, such as RacingShufflePark in
    // FreeRide; choosing them must change nothing.
    const ChoiceCase cases[] = {
        {L"Campaign", L"Report/Report.xml", L"ResultsRide", Effect::Replay},
        {L"Racing", L"Replay/Replay.xml", L"ReplayYes", Effect::Replay},
        {L"FreeRide", L"Replay/Replay.xml", L"RideAgainYes", Effect::RideAgain},
        {L"Editor", L"NewZiruzur/NewZiruzurConfirm.xml", L"NewZiruzurConfirm Yes", Effect::RideAgain},
        {L"Racing", L"Pause/RacingPause.xml", L"RacingShufflePark", Effect::RideAgain},
        {L"Racing", L"Pause/RacingPause.xml", L"CongratulationsExit", Effect::Exit},
        {L"Editor", L"Pause/RacingPause.xml", L"CongratulationsExit", Effect::Exit},
        {L"Campaign", L"Pause/RacingPause.xml", L"CongratulationsExit", Effect::None},
        {L"FreeRide", L"Pause/RacingPause.xml", L"RacingShufflePark", Effect::None},
    };
    for (const ChoiceCase& c : cases) {
        tbMenuGameSession session;
        const tbGame* game = session.StartGame(L"Level1", c.mode);
        Tamber::Tamber* root = session.Root();
        root->SetPaused(true);
        // The flag starts opposite to what a working handler leaves: 0 before a replay, which sets
        // 1, and 1 before a ride again or an exit, which set 0. A handler that never ran would
        // therefore fail the check. For None it starts at 1 and must still be 1.
        Tamber::g_SuppressScoring = c.effect == Effect::Replay ? 0 : 1;
        GUI::tbIButton* button = session.Gui().GetButton(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(Page(*game, c.page), nullptr);
        // One tick of the selected state, as the button's page gives it; the
        // page's own navigation would reset a state it did not choose.
        button->SetState(2);
        // This event applies the queued subscriptions first and then updates, so the handler that
        // was only queued at set-up runs within this one call.
        button->GetSelectedEvents()->Fire(Tamber::Events::kApplyQueuedAndUpdate);
        const std::size_t name = std::wstring(c.button).size();
        EXPECT_EQ(Tamber::g_SuppressScoring, c.effect == Effect::Replay || c.effect == Effect::None ? 1 : 0)
            << name;
        // The root was paused above, and only the exit may take that back.
        EXPECT_EQ(root->IsPauseRequested(), c.effect != Effect::Exit) << name;
    }
    // The flag is a global that outlives the sessions, and the last case leaves it at 1, which
    // later tests would inherit.
    Tamber::g_SuppressScoring = 0;
}

// A name the set-up asks for and the menu lacks: one line naming the menu
// file and the name, however often it is asked for, and the rest is made.
struct MissingCase {
    const wchar_t* mode;
    const wchar_t* file;
    std::string cut;
    std::string named;
};

TEST(GameMenu, ANameTheMenuLacksIsLoggedOnceAndTheRestIsSetUp) {
    const MissingCase cases[] = {
        {L"Campaign", L"GameMenu/Pause/Pause.xml", R"(<Button name="Achievements">)",
         R"(button "Achievements")"},
        {L"FreeRide", L"GameMenu/Report/Report.xml", R"(<Button name="ResultsAchievements">)",
         R"(button "ResultsAchievements")"},
        {L"Campaign", L"GameMenu/RacingGoal/RacingGoal5K.xml", R"(<Picture name="RG5_Loop")",
         R"(picture "RG5_Loop Picture")"},
        {L"Racing", L"GameMenu/MainMenu.xml", R"(<Page filename="GameMenu/RacingAchievements/)",
         R"(page "GameMenu/RacingAchievements/RacingAchievements.xml")"},
        {L"Editor", L"GameMenu/Options/OptionsK.xml", R"(<Picture name="RailColor")",
         R"(texture "GameMenu/Options/RailColor.dds")"},
    };
    for (const MissingCase& c : cases) {
        // The file as the data set has it, with the element that starts
        // with `cut` taken out.
        GUI::tbMenuTextSource data;
        // The call installs the new source and returns the one before it, which lands in `data`.
        // The lambda holds `data` by reference and so reads through the old source, but only once
        // this assignment is done. `data` lives for one pass of the loop, so the old source has to
        // be put back before the pass ends.
        data = GUI::SetMenuTextSource([&data, &c](std::wstring_view name) -> std::optional<std::string> {
            std::optional<std::string> text = data(name);
            if (text && name == c.file) {
                const std::size_t start = text->find(c.cut);
                EXPECT_NE(start, std::string::npos) << c.cut;
                if (start != std::string::npos) {
                    // Erases from the match up to the line break, so the element has to sit on a
                    // single line of the file. If the text is not found, the EXPECT above reports
                    // it, because the case would then test an intact menu.
                    text->erase(start, text->find('\n', start) - start);
                }
            }
            return text;
        });
        // Missing names are logged once, so warnings remembered from an earlier case or test could
        // hide the line that this case counts.
        platform::os::ResetWarningsForTests();
        testing::internal::CaptureStderr();
        // Declared outside the block because the session ends before the log is read. After that
        // the pointers may only be compared with null, not followed, as the nodes belong to the
        // ended session.
        std::array<Tamber::tbINode*, 26> slots{};
        {
            tbMenuGameSession session;
            const tbGame* game = session.StartGame(L"Level1", c.mode);
            slots = game->m_StuntPromptList;
            // ReplayNo is hooked in all modes, so its one handler shows that the set-up went on
            // past the missing name.
            EXPECT_EQ(GameHandlersOn(session.Gui().GetButton(L"ReplayNo")->GetSelectedEvents(), *game), 1);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        // Restored before the checks below, so that the next case wraps the plain source and not
        // this one's lambda.
        GUI::SetMenuTextSource(data);
        std::size_t lines = 0;
        for (std::size_t at = log.find("the game menu has no"); at != std::string::npos;
             at = log.find("the game menu has no", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_NE(log.find("GameMenu/MainMenu.xml: the game menu has no " + c.named), std::string::npos)
            << log;
        // Taking out "RG5_Loop" empties slot 0 and also slot 17, which repeats it; slot 4 has
        // another picture and stays filled.
        if (c.named.starts_with("picture")) {
            EXPECT_EQ(slots[0], nullptr);
            EXPECT_EQ(slots[17], nullptr);
            EXPECT_NE(slots[4], nullptr);
        }
    }
}

// Every page the set-up, the ride and the menus ask for by name is listed in
// the menu file and exists in the data set, with its keyboard twin where the
// GUI reads one.
TEST(GameMenuData, EveryPageTheGameNamesIsListedAndItsFilesExist) {
    // A set, because several modes hook the same page, such as the options. Each page is then
    // visited once, and the count of keyboard twins below depends on that.
    std::set<std::wstring> pages(Tamber::kRacingGoalPages.begin(), Tamber::kRacingGoalPages.end());
    for (const auto& hooks : Tamber::kModeMenuHooks) {
        for (const Tamber::tbGameMenuHook& hook : hooks) {
            if (hook.kind == Tamber::tbGameMenuHookKind::kPage) {
                pages.emplace(hook.control);
            }
        }
    }
    for (const wchar_t* shown : {L"MaxTrack/MaxTrack.xml", L"MaxSupport/MaxSupport.xml", L"Report/Report.xml",
                                 L"Replay/Replay.xml", L"Pause/Pause.xml", L"Pause/RacingPause.xml"}) {
        pages.emplace(shown);
    }
    const std::filesystem::path data(WHIRLCREST_TEST_DATA_DIR);
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "GameMenu/MainMenu.xml"));
    tbMenuGameSession session;
    const tbGame* game = session.StartGame(L"Level1", L"Campaign");
    std::size_t twins = 0;
    for (const std::wstring& path : pages) {
        const std::wstring name = L"GameMenu/" + path;
        EXPECT_NE(game->m_GameMenu->GetPage(name), nullptr) << path.size();
        EXPECT_TRUE(std::filesystem::is_regular_file(data / name)) << path.size();
        for (const GUI::tbPageTwin& twin : GUI::kPageKeyboardTwins) {
            if (twin.padFile == name) {
                EXPECT_TRUE(std::filesystem::is_regular_file(data / std::wstring(twin.keyboardFile)));
                ++twins;
            }
        }
    }
    EXPECT_EQ(twins, 4u) << "options, achievements and racing goals 2 and 5";
    for (const std::wstring_view texture : Tamber::kSwatchTextures) {
        EXPECT_TRUE(std::filesystem::is_regular_file(data / std::wstring(texture)));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "GameMenu/Report/FreeRideWing.dds"));
}

// A file that cannot be opened reads as an empty string, so the searches in it fail as ordinary
// checks.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A pad player reads the listed files, a keyboard player their twins: both
// hold every picture and swatch the set-up looks up.
TEST(GameMenuData, BothFormsOfTheStuntGoalAndOptionsPagesHoldWhatTheSetUpFinds) {
    const std::filesystem::path data(WHIRLCREST_TEST_DATA_DIR);
    for (const char* file : {"GameMenu/RacingGoal/RacingGoal5.xml", "GameMenu/RacingGoal/RacingGoal5K.xml"}) {
        const std::string text = FileText(data / file);
        std::size_t cues = 0;
        // Both tables are copied into vectors to give them one type, which a braced list in a
        // range loop needs. Each form of the page must hold the pictures of both tables, not just
        // those for its own input device.
        for (const auto& table :
             {std::vector<std::wstring_view>(Tamber::kKeyboardCues.begin(), Tamber::kKeyboardCues.end()),
              std::vector<std::wstring_view>(Tamber::kPadCues.begin(), Tamber::kPadCues.end())}) {
            for (const std::wstring_view cue : table) {
                // The closing quote is part of the search, so "RG5_Loop" is not satisfied by a
                // longer name that starts the same way. Copying wide characters one by one into a
                // narrow string works for plain ASCII names like these.
                const std::string name = "<Picture name=\"RG5_" + std::string(cue.begin(), cue.end()) + "\"";
                EXPECT_NE(text.find(name), std::string::npos) << file << " " << name;
                ++cues;
            }
        }
        // 48 is the size of both tables together; it keeps a shortened table from passing
        // unnoticed.
        EXPECT_EQ(cues, 48u);
        EXPECT_NE(text.find("<PreLoad value=\"true\"/>"), std::string::npos) << file;
    }
    for (const char* file : {"GameMenu/Options/Options.xml", "GameMenu/Options/OptionsK.xml"}) {
        const std::string text = FileText(data / file);
        for (const std::wstring_view texture : Tamber::kSwatchTextures) {
            const std::string name(texture.begin(), texture.end());
            EXPECT_NE(text.find("filename=\"" + name + "\""), std::string::npos) << file << " " << name;
        }
        EXPECT_NE(text.find("<PreLoad value=\"true\"/>"), std::string::npos) << file;
    }
}

TEST(GameMenuData, TheMenuFileStartsOnTheLoadingPage) {
    tbMenuGameSession session;
    // The menu is created directly, under another name and without starting a game, because a
    // started game clears the loading page and its menu would have no current page to look at.
    GUI::tbIMenu* menu = session.Gui().CreateMenu(L"Probe", kMenuFile, L"", 0, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetCurrentPage(), nullptr);
    EXPECT_EQ(menu->GetCurrentPage()->GetName(), L"GameMenu/Loading/Loading.xml");
}

}  // namespace
