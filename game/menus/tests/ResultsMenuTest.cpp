#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/Button/IButton.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Page/IPage.h"
#include "game/core/tests/GameSession.h"
#include "game/level/LevelSounds.h"
#include "game/menus/MenuPages.h"
#include "game/menus/tests/MenuSession.h"
#include "platform/audio/Device.h"

namespace {

using menus_test::kBrake;
using menus_test::tbMenuSession;
using Tamber::FindSlide;
namespace GUI = Tamber::GUI;

// One tick of `name`'s selected state, as its page gives it.
void TickSelected(const wchar_t* name) {
    GUI::tbIButton* button = GUI::tbIGUIManager::GetInstance()->GetButton(name);
    ASSERT_NE(button, nullptr);
    button->SetState(2);
    button->GetSelectedEvents()->Fire(Tamber::Events::kApplyQueuedAndUpdate);
}

// The results as the run flow shows them: the root paused, the report up.
void ShowResults(const tbMenuSession& session) {
    session.game->ShowResults();
    session.Root()->Update();
    ASSERT_TRUE(session.Root()->IsPaused());
}

// The session's level sounds, made on the null audio device, so that the
// results' sound has an element to ask. The game goes before the sounds.
class tbSilentAudio {
public:
    explicit tbSilentAudio(const tbMenuSession& session) : m_Root(session.Root()) {
        platform::audio::SetDeviceFactory(platform::audio::MakeNullDevice);
        m_Owner.Create<Tamber::Audio::tbAudioManager, Tamber::Audio::tbAudioManagerPlatform>()->Initialize();
        Tamber::CreateLevelSounds(*session.game);
    }
    ~tbSilentAudio() {
        while (Tamber::tbIProcess* game = m_Root->FindProcess(L"Game Instance")) {
            m_Root->DeleteProcess(game, 0);
        }
        Tamber::Audio::tbAudioManager::GetInstance()->Shutdown();
        platform::audio::SetDeviceFactory({});
        m_Owner.Clear();
    }
    tbSilentAudio(const tbSilentAudio&) = delete;
    tbSilentAudio& operator=(const tbSilentAudio&) = delete;

    // Each level sound's play request, in list order; then all cleared.
    static std::vector<int> TakePlayRequests() {
        std::vector<int> requests;
        for (Tamber::Audio::tbISoundInstance* sound : Tamber::g_LevelSounds) {
            auto* instance = dynamic_cast<Tamber::tbInstance*>(sound);
            auto* element =
                dynamic_cast<Tamber::Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0));
            requests.push_back(element->GetPlayRequest());
            element->SetPlayRequest(0);
        }
        return requests;
    }

private:
    Tamber::Tamber* m_Root;
    Tamber::tbManagerOwner m_Owner;
};

std::string Narrow(std::wstring_view text) {
    return {text.begin(), text.end()};
}

// The run flow's results: the instructions sound; the report, the
// achievements pages and the Workshop page disabled and nothing else; the
// pause asked for and the report opened as the menu's page; the report's
// slides rewound and played before its one tick (ResultsHide only rewound);
// each achievements slide played for its page's one tick and stopped.
TEST(ResultsMenu, TheResultsDisableTheirPagesAndSlideTheReportIn) {
    tbMenuSession session(L"Campaign");
    const tbSilentAudio audio(session);
    Tamber::tbGame& game = *session.game;
    ASSERT_EQ(Tamber::g_LevelSounds.size(), Tamber::kLevelSoundFiles.size());
    tbSilentAudio::TakePlayRequests();
    // Slides that stand somewhere else, as after an earlier menu.
    for (std::wstring_view name : Tamber::kResultsOpeningSlides) {
        Tamber::tbIAnimationInstance* slide = FindSlide(name);
        ASSERT_NE(slide, nullptr) << Narrow(name);
        slide->SetFrameIndex(1);
    }
    Tamber::g_Report.TopVerticalGWhole = 5;
    Tamber::g_Report.TopLateralGWhole = -3;
    Tamber::g_Report.TopAccelerationGWhole = 2;

    game.ShowResults();

    EXPECT_EQ(tbSilentAudio::TakePlayRequests(), (std::vector<int>{1, 0, 0, 0, 0})) << "the first sound only";
    const std::vector<std::pair<const wchar_t*, int>> pages{{L"GameMenu/Report/Report.xml", 0},
                                                            {L"GameMenu/Achievements/Achievements.xml", 0},
                                                            {L"GameMenu/Achievements/Achievements2.xml", 0},
                                                            {L"GameMenu/Achievements/Achievements3.xml", 0},
                                                            {L"GameMenu/Workshop/Workshop.xml", 0},
                                                            {L"GameMenu/Pause/Pause.xml", 1},
                                                            {L"GameMenu/Options/Options.xml", 1},
                                                            {L"GameMenu/Help/Help.xml", 1},
                                                            {L"GameMenu/RacingRide/RacingRide.xml", 1}};
    for (const auto& [name, enabled] : pages) {
        GUI::tbIPage* page = session.Page(name);
        ASSERT_NE(page, nullptr) << Narrow(name);
        EXPECT_EQ(page->IsEnabled(), enabled) << Narrow(name);
    }
    EXPECT_TRUE(game.m_ResultsShown);
    EXPECT_TRUE(game.m_ReportOpened);
    EXPECT_TRUE(session.Root()->IsPauseRequested());
    EXPECT_EQ(Tamber::g_Report.TopVerticalGWhole, 2) << "halved toward zero";
    EXPECT_EQ(Tamber::g_Report.TopLateralGWhole, -1);
    EXPECT_EQ(Tamber::g_Report.TopAccelerationGWhole, 1);

    for (std::wstring_view name : Tamber::kResultsOpeningSlides) {
        const Tamber::tbIAnimationInstance& slide = *FindSlide(name);
        if (name == Tamber::kResultsHideSlide) {
            EXPECT_EQ(slide.GetFrame(), 0.0f) << "rewound";
            EXPECT_EQ(slide.IsPlaying(), 0) << "and not played";
            continue;
        }
        // Rewound, then one tick of at most a fifth of a key on the way in.
        EXPECT_EQ(slide.IsPlaying(), 1) << Narrow(name);
        EXPECT_GT(slide.GetFrame(), 0.0f) << Narrow(name);
        EXPECT_LE(slide.GetFrame(), 0.2f) << Narrow(name);
        EXPECT_EQ(slide.IsReversed(), 0) << Narrow(name);
    }
    for (std::wstring_view name : Tamber::kAchievementsSlides) {
        const Tamber::tbIAnimationInstance* slide = FindSlide(name);
        ASSERT_NE(slide, nullptr) << Narrow(name);
        EXPECT_EQ(slide->IsPlaying(), 0) << Narrow(name) << " stopped after its page's tick";
        EXPECT_GT(slide->GetFrame(), 0.0f) << Narrow(name) << " played for that tick";
        EXPECT_LE(slide->GetFrame(), 0.2f) << Narrow(name);
    }

    session.Root()->Update();
    EXPECT_TRUE(session.Root()->IsPaused());
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Report/Report.xml"));
}

// A game without its menu still freezes the run with the results open, so
// that a press starts the next run.
TEST(ResultsMenu, WithoutAGameMenuTheResultsStillPauseTheRun) {
    Tamber::Testing::tbGameSession session;
    Tamber::tbGame* game = session.StartGame(L"Level1", L"Campaign");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->m_GameMenu, nullptr);
    game->ShowResults();
    EXPECT_TRUE(session.Root()->IsPauseRequested());
    EXPECT_TRUE(game->m_ReportOpened);
    EXPECT_TRUE(game->m_ResultsShown);
}

// The pages stay disabled while the results are up: the menu neither ticks
// nor draws the report, whose slides move only on the handler's ticks.
TEST(ResultsMenu, OnlyTheResultsHandlerMovesTheReportsSlides) {
    tbMenuSession session(L"Campaign");
    ShowResults(session);
    Tamber::tbIAnimationInstance* wing = FindSlide(L"ResultsScoreWingAnimation");
    ASSERT_NE(wing, nullptr);
    const float before = wing->GetFrame();
    session.game->m_GameMenu->Update(0);
    session.game->m_GameMenu->Render(0);
    EXPECT_EQ(wing->GetFrame(), before) << "the menu leaves the disabled report alone";
    session.game->RenderResultsMenu(0);
    EXPECT_GT(wing->GetFrame(), before);
    EXPECT_EQ(session.Page(L"GameMenu/Report/Report.xml")->IsEnabled(), 0);
}

TEST(ResultsMenu, AReplayButtonHeldForSeveralTicksStartsOneReplay) {
    tbMenuSession session(L"Campaign");
    Tamber::tbGame& game = *session.game;
    ShowResults(session);
    game.m_DefaultCameraMode = 2;
    TickSelected(L"ResultsRide");
    EXPECT_EQ(Tamber::g_SuppressScoring, 1) << "the replay scores nothing";
    EXPECT_EQ(game.m_DefaultCameraMode, 0) << "the fly-by view gives way";
    EXPECT_TRUE(game.m_ReplayInstructionsShown);
    // The same selection on the following frames: no second replay.
    for (int frame = 0; frame < 2; ++frame) {
        game.m_DefaultCameraMode = 2;
        session.Root()->Update();
        TickSelected(L"ResultsRide");
        EXPECT_EQ(game.m_DefaultCameraMode, 2) << frame;
    }
    // A frame without the selection ends it; the next one replays again.
    session.Root()->Update();
    session.Root()->Update();
    TickSelected(L"ReplayYes");
    EXPECT_EQ(game.m_DefaultCameraMode, 0);
}

TEST(ResultsMenu, TheEditorsReplayKeepsItsCameraView) {
    tbMenuSession session(L"Editor");
    session.game->m_DefaultCameraMode = 2;
    session.game->ShowReplayInstructions();
    EXPECT_EQ(session.game->m_DefaultCameraMode, 2);
    EXPECT_EQ(Tamber::g_SuppressScoring, 1);
}

TEST(ResultsMenu, GoingBackFromAnAchievementsPageShowsTheReportAgain) {
    tbMenuSession session(L"Campaign");
    ShowResults(session);
    session.ShowPage(L"GameMenu/Achievements/Achievements.xml");
    session.Press(kBrake);
    session.game->RenderResultsMenu(0);
    session.game->m_GameMenu->Update(0);
    EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Report/Report.xml"));
}

TEST(ResultsMenu, GoingBackFromAnAchievementsPageOfThePauseMenuShowsThePausePageInEveryMode) {
    for (const wchar_t* mode : {L"Campaign", L"Racing", L"FreeRide", L"Editor"}) {
        tbMenuSession session(mode);
        session.OpenPauseMenu();
        session.ShowPage(L"GameMenu/Achievements/Achievements.xml");
        session.Press(kBrake);
        session.game->RenderPauseMenu(0);
        session.game->m_GameMenu->Update(0);
        EXPECT_EQ(session.Current(), session.Page(L"GameMenu/Pause/Pause.xml")) << std::wstring(mode).size();
    }
}

TEST(ResultsMenu, TheGameDrawsTheReportItselfOnceTheResultsAreOpen) {
    tbMenuSession session(L"Campaign");
    ShowResults(session);
    GUI::tbIPage* report = session.Page(L"GameMenu/Report/Report.xml");
    ASSERT_NE(report, nullptr);
    session.game->RenderResultsMenu(0);
    EXPECT_EQ(report->IsEnabled(), 0) << "the menu no longer ticks or draws it";
}

}  // namespace
