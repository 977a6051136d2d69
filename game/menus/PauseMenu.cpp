// The pause and results menus: pages of the game menu over the frozen game,
// which the game ticks and draws itself after the scene while a menu is up.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/ICameraManager.h"
#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Animation/IAnimationInstance.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/IFrameworkManager.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Page/IPage.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/light/HDR/IHDR.h"
#include "engine/light/ILightManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/menus/MenuPages.h"
#include "game/menus/MenuSteps.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// Buttons of input record 0.
constexpr int kAccelerateButton = 0;
constexpr int kBrakeButton = 1;
constexpr int kPauseButton = 10;
constexpr int kEscapeButton = 18;

constexpr pm::Vec3 kMenuCameraPosition{0.0f, 20.0f, -50.0f};
constexpr pm::Vec3 kMenuCameraDirection{0.0f, 0.0f, 1.0f};
constexpr pm::Vec3 kMenuCameraUp{0.0f, 1.0f, 0.0f};

// True only on the tick a button goes down: 1 now and 0 before gives true, while a held button (1
// and 1) gives false.
bool NewlyPressed(const Input::tbInputState& state, int button) {
    return state.Buttons[button] != 0 && state.PreviousButtons[button] == 0;
}

// One family of handlers: the pause menu's or the results menu's.
struct tbMenuFamily {
    // Also picks the flag that says the menu is open, and leaves out the Options, Help and
    // download steps, which only the pause menu has.
    bool results;
    // Looked up as it stands, for ticking and drawing the page.
    std::wstring_view basePage;
    // Appended to m_MenuFolder when the page is made the current one.
    std::wstring_view basePageInFolder;
    // Forwards it takes the base page away; backwards from its last frame it brings the page back.
    std::wstring_view hideSlide;
};
constexpr tbMenuFamily kPauseFamily{.results = false,
                                    .basePage = kPausePage,
                                    .basePageInFolder = kPausePageInFolder,
                                    .hideSlide = kPauseHideSlide};
constexpr tbMenuFamily kResultsFamily{.results = true,
                                      .basePage = kReportPage,
                                      .basePageInFolder = kReportPageInFolder,
                                      .hideSlide = kResultsHideSlide};

// The active camera's pose, kept while the menus' camera stands in for it.
struct tbCameraPose {
    pm::Vec3 position;
    pm::Vec3 direction;
    pm::Vec3 up;
};

tbCameraPose PoseOf(const tbICamera& camera) {
    return {camera.GetPosition(), camera.GetDirection(), camera.GetUp()};
}

void Place(tbICamera& camera, const tbCameraPose& pose) {
    camera.SetPosition(pose.position);
    camera.SetDirection(pose.direction);
    camera.SetUp(pose.up);
}

// Compares page pointers, not names. The null test comes first because GetPage can return null for
// an achievements page the menu lacks, and a null `page` would then match it.
int AchievementsPageIndex(const tbGame& game, const GUI::tbIPage* page) {
    if (page == nullptr || game.m_GameMenu == nullptr) {
        return -1;
    }
    for (std::size_t k = 0; k < kAchievementsPages.size(); ++k) {
        if (page == game.m_GameMenu->GetPage(kAchievementsPages[k])) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Null without a GUI manager or a current menu, so a caller tests its own page for null before
// comparing the two; otherwise two nulls would count as a match.
GUI::tbIPage* CurrentPageOfCurrentMenu() {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    GUI::tbIMenu* menu = gui != nullptr ? gui->GetCurrentMenu() : nullptr;
    return menu != nullptr ? menu->GetCurrentPage() : nullptr;
}

// Step 8 of the pause handler: each toggle shows its selected label while
// highlighted and its normal one otherwise.
void ShowToggleLabels(const GUI::tbIPage& options) {
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    const int highlight = options.GetHighlightIndex();
    for (const tbToggleLabels& toggle : kOptionsToggleLabels) {
        const bool highlighted = highlight == toggle.highlightIndex;
        for (const auto& [name, shown] :
             {std::pair{toggle.normal, !highlighted}, std::pair{toggle.selected, highlighted}}) {
            GUI::tbIFont* label = gui->GetFont(name);
            tbInstance* instance = label != nullptr ? label->GetInstance(0) : nullptr;
            if (instance != nullptr) {
                instance->SetEnabled(shown ? 1 : 0);
            }
        }
    }
}

// Step 10: the scene so far goes through the HDR chain into the back buffer
// now, so that the menu's pieces, drawn after it, are neither tone-mapped nor
// darkened by the menu's middle grey. With stereo the chain waits for the
// second eye's scene.
void FinishSceneUnderMenu() {
    Tamber* root = Tamber::GetInstance();
    root->EndFrame(0);
    // Without stereo every call is the last eye. With it, eye 2 runs the chain, and the other eye
    // only closes and reopens the frame.
    const bool lastEye = !root->IsStereoEnabled() || root->GetStereoEye() == 2;
    Light::tbIHDR* hdr = Light::tbILightManager::GetInstance()->GetHDR();
    if (lastEye && hdr != nullptr) {
        hdr->Render(0);
    }
    // Reopens the frame closed above, because the caller goes on to draw the menu and expects to
    // be inside a frame.
    root->BeginFrame(0);
}

}  // namespace

// The reversed flag has to be cleared first, since PlaySlideBackwardsFromEnd leaves it set. The
// frame is not touched, so a slide stopped halfway goes on from there.
void PlaySlideForwards(tbIAnimationInstance& slide) {
    slide.SetReversed(0);
    if (tbINode* target = slide.GetTarget()) {
        target->SetEnabled(1);
    }
    slide.Play();
}

void PlaySlideBackwardsFromEnd(tbIAnimationInstance& slide) {
    // Frames count from 0, so a slide of 30 frames starts its way back at frame 29.
    slide.SetFrameIndex(slide.GetFrameCount() - 1);
    slide.SetReversed(1);
    slide.Play();
}

bool SlideBeforeItsEnd(const tbIAnimationInstance& slide) {
    // The position can lie between frames: with 30 frames, 28.5 is before the end and 29.0 is not.
    return slide.GetFrame() < static_cast<float>(slide.GetFrameCount() - 1);
}

tbIAnimationInstance* FindSlide(std::wstring_view name) {
    const std::wstring animationName = std::wstring(name) + L" Animation";
    const tbIAnimation* animation = Tamber::GetInstance()->FindAnimation(animationName);
    // One null covers three cases: no such animation, no such instance, or an instance that is not
    // a tbIAnimationInstance. Callers need a single test.
    return animation != nullptr
               ? dynamic_cast<tbIAnimationInstance*>(animation->FindInstance(animationName + L" Instance"))
               : nullptr;
}

void PlaceAchievementsPieces(const tbGame& game) {
    for (std::size_t k = 0; k < kAchievementsPages.size(); ++k) {
        tbIAnimationInstance* slide = FindSlide(kAchievementsSlides[k]);
        if (slide != nullptr) {
            slide->SetFrameIndex(0);
            slide->Play();
        }
        // The tick has to fall between Play and Stop, so that the page is updated while its slide
        // is playing from frame 0. The page is ticked even when its slide is missing.
        if (GUI::tbIPage* page = game.m_GameMenu->GetPage(kAchievementsPages[k])) {
            page->Update(0);
        }
        if (slide != nullptr) {
            slide->Stop();
        }
    }
}

bool tbGame::OpenPauseMenuOnKeys() {
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    if (state == nullptr || m_IntroPagesUp) {
        return false;
    }
    // The pause button counts for as long as it is down, Escape only on the tick it goes down.
    if (state->Buttons[kPauseButton] == 0 && !NewlyPressed(*state, kEscapeButton)) {
        return false;
    }
    OpenPauseMenu();
    return true;
}

// Prepares everything the pause handler relies on: pages switched off, the game paused, the open
// flag set, the mode's page current and the slides rewound. Without a game menu it changes
// nothing, so the game is not paused either.
int tbGame::OpenPauseMenu() {
    if (m_GameMenu == nullptr) {
        return 1;
    }
    Tamber* root = Tamber::GetInstance();
    GUI::tbIPage* pausePage = m_GameMenu->GetPage(kPausePage);
    for (std::wstring_view name : {kPausePage, kAchievementsPages[0], kAchievementsPages[1],
                                   kAchievementsPages[2], kOptionsPage, kHelpPage, kWorkshopPage}) {
        if (GUI::tbIPage* page = m_GameMenu->GetPage(name)) {
            // RenderGameMenuFamily ticks and draws these pages itself, so their own updating is
            // switched off here.
            page->SetEnabled(0);
        }
    }
    root->SetPaused(true);
    // RenderGameMenuFamily reads this flag as "the pause menu is open"; with the game paused but
    // the flag unset, it would return at once.
    m_OptionsChanged = true;
    // Racing has its own page, campaign and free ride share the plain one, and every other mode
    // gets the editor's.
    const std::wstring_view modePage = g_GameMode == kModeRacing ? kRacingPausePageInFolder
                                       : g_GameMode == kModeCampaign || g_GameMode == kModeFreeRide
                                           ? kPausePageInFolder
                                           : kEditorPausePageInFolder;
    m_GameMenu->SetPage(m_GameMenu->GetPage(m_MenuFolder + std::wstring(modePage)), 0.0f);
    for (std::wstring_view name : kPauseOpeningSlides) {
        if (tbIAnimationInstance* slide = FindSlide(name)) {
            slide->SetFrameIndex(0);
            // The hide slide is only rewound, because playing it would carry the base page away.
            // Standing at frame 0 also lets the achievements button work again, since
            // ShowAchievementsFrom refuses once this slide is at its end.
            if (name != kPauseHideSlide) {
                slide->Play();
            }
        }
    }
    // The list is filled and the slides are rewound before the page ticks below, so the menu
    // starts from current entries and first frames.
    FillWorkshopList(*this);
    if (pausePage != nullptr) {
        pausePage->Update(0);
    }
    PlaceAchievementsPieces(*this);
    if (Framework::tbIFrameworkManagerPlatform* framework =
            Framework::tbIFrameworkManagerPlatform::PeekInstance()) {
        framework->RefreshLeaderboards();
    }
    return 1;
}

namespace {

// Needs the game menu, which RenderGameMenuFamily has already tested. Only the achievements pages
// and the Workshop lead back from here; on any other page the call does nothing.
void GoBackFromMenuPage(tbGame& game, bool results) {
    const tbMenuFamily& family = results ? kResultsFamily : kPauseFamily;
    GUI::tbIMenu& menu = *game.m_GameMenu;
    GUI::tbIPage* current = menu.GetCurrentPage();
    // The base page becomes current first, then its hide slide runs backwards so that its pieces
    // return.
    const auto backToBase = [&] {
        menu.SetPage(menu.GetPage(game.m_MenuFolder + std::wstring(family.basePageInFolder)), 0.0f);
        if (tbIAnimationInstance* hide = FindSlide(family.hideSlide)) {
            PlaySlideBackwardsFromEnd(*hide);
        }
    };
    // Two slides run backwards together: the achievements page's own, which takes it out, and the
    // base page's, which brings that one in.
    if (const int k = AchievementsPageIndex(game, current); k >= 0) {
        if (tbIAnimationInstance* slide = FindSlide(kAchievementsSlides[static_cast<std::size_t>(k)])) {
            PlaySlideBackwardsFromEnd(*slide);
        }
        backToBase();
    } else if (current != nullptr && current == menu.GetPage(kWorkshopPage)) {
        if (g_GameMode == kModeCampaign) {
            // Levels up to 10 return to the first achievements page, 11 to 20 to the second and
            // the rest to the third: level 15 fails the test against 11, passes the one against 21
            // and gives page 1.
            const std::size_t page = game.m_HighlightedLevel < 11 ? 0 : game.m_HighlightedLevel < 21 ? 1 : 2;
            menu.SetPage(menu.GetPage(game.m_MenuFolder + std::wstring(kAchievementsPagesInFolder[page])),
                         0.0f);
        } else {
            backToBase();
        }
    }
}

// One pass of an open menu: swap in the menu camera, tick the pages, finish the scene, draw the
// menu over it, put the camera back, then read the buttons. Buttons come last, so a page change
// they cause is first drawn on the next pass.
int RenderGameMenuFamily(tbGame& game, const tbMenuFamily& family) {
    Tamber* root = Tamber::GetInstance();
    const bool open = family.results ? game.m_ReportOpened : game.m_OptionsChanged;
    // Both handlers share this body, so each needs its own flag besides the pause; otherwise one
    // menu would also run while the other is open.
    if (!root->IsPaused() || !open || game.m_GameMenu == nullptr) {
        return 1;
    }
    GUI::tbIMenu& menu = *game.m_GameMenu;
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    const Input::tbInputState* state = input != nullptr ? input->GetState(0) : nullptr;
    // In stereo the handler runs once per eye: the pages move on the first.
    const bool firstEye = !root->IsStereoEnabled() || root->GetStereoEye() != 2;

    // These have to be set before FinishSceneUnderMenu, which runs the HDR chain for the scene
    // behind the menu.
    if (Light::tbIHDR* hdr = Light::tbILightManager::GetInstance()->GetHDR()) {
        hdr->SetMeasureLuminance(0);
        hdr->SetMiddleGray(kMenuMiddleGray);
    }
    tbICamera* camera = tbICameraManager::GetInstance()->GetActiveCamera();
    // Filled only when there is an active camera; the restore after drawing makes the same test,
    // so an unfilled pose is never put back.
    tbCameraPose saved;
    if (camera != nullptr) {
        saved = PoseOf(*camera);
        Place(*camera, {kMenuCameraPosition, kMenuCameraDirection, kMenuCameraUp});
    }

    GUI::tbIPage* base = menu.GetPage(family.basePage);
    std::array<GUI::tbIPage*, 3> achievements{};
    for (std::size_t k = 0; k < achievements.size(); ++k) {
        achievements[k] = menu.GetPage(kAchievementsPages[k]);
    }
    // Left null for the results menu, so the shared tick and draw loops below skip Options and
    // Help without a test of the family.
    GUI::tbIPage* options = family.results ? nullptr : menu.GetPage(kOptionsPage);
    GUI::tbIPage* help = family.results ? nullptr : menu.GetPage(kHelpPage);
    GUI::tbIPage* workshop = menu.GetPage(kWorkshopPage);
    // Asked once, before any page ticks, so that ticking, drawing and the download test all use
    // the same answer even if a tick changes the current page.
    const bool onWorkshop = workshop != nullptr && CurrentPageOfCurrentMenu() == workshop;

    if (firstEye) {
        game.UpdateLeaderboardRows();
        for (GUI::tbIPage* page : {base, achievements[0], achievements[1], achievements[2], options}) {
            if (page != nullptr) {
                page->Update(0);
            }
        }
        if (!family.results) {
            if (tbICollection* collection = root->FindCollection(kOptionsCollection)) {
                collection->MarkDirty();
            }
            if (help != nullptr) {
                help->Update(0);
            }
        }
        if (onWorkshop) {
            if (!family.results) {
                game.UpdateWorkshopDownloadButton();
            }
            workshop->Update(0);
        }
        // The highlighted level is refreshed only while an achievements page is current. On the
        // Workshop page this step is skipped, and going back and downloading there use the level
        // chosen before.
        if (AchievementsPageIndex(game, menu.GetCurrentPage()) >= 0) {
            game.UpdateHighlightedLevel();
        }
        if (options != nullptr && CurrentPageOfCurrentMenu() == options) {
            ShowToggleLabels(*options);
        }
        game.UpdateMedals();
        if (family.results) {
            game.UpdateResultsMedal();
        }
    }

    // Outside the first-eye block, because every eye has its own scene to finish.
    FinishSceneUnderMenu();
    // Drawn whichever page is current, because the base page leaves by its hide slide and has to
    // stay visible while it moves.
    if (base != nullptr) {
        base->Render(0);
    }
    // The achievements pages, Options, Help and the Workshop lie on the
    // screen itself, not on pieces that slide away: each shows only while it
    // is the current page.
    for (GUI::tbIPage* page : {achievements[0], achievements[1], achievements[2], options, help}) {
        if (page != nullptr && CurrentPageOfCurrentMenu() == page) {
            page->Render(0);
        }
    }
    if (onWorkshop) {
        workshop->Render(0);
    }
    RenderState::tbIRenderStateManager::GetInstance()->Render(0);
    GUI::tbIGUIManager::GetInstance()->Render(0);
    tbIMeshManager::GetInstance()->Render(0);
    // Only now, after the three managers have rendered, may the game's camera return; earlier, the
    // menu would be drawn from the game's view.
    if (camera != nullptr) {
        Place(*camera, saved);
    }

    // The second eye stops here, or one press would act twice in a stereo frame. A missing input
    // state also ends the pass before the reads below.
    if (!firstEye || state == nullptr) {
        return 1;
    }
    // The brake button needs a fresh press, while Escape counts as long as it is down.
    if (NewlyPressed(*state, kBrakeButton) || state->Buttons[kEscapeButton] != 0) {
        GoBackFromMenuPage(game, family.results);
    }
    // `input` needs no null test here, since a non-null state can only have come from it. The
    // fresh press keeps a held button from asking for the download on every pass.
    if (!family.results && onWorkshop && NewlyPressed(*state, kAccelerateButton) &&
        input->IsJoystickPresent() == 1) {
        DownloadChosenWorkshopEntry(game);
    }
    return 1;
}

}  // namespace

int tbGame::RenderPauseMenu(std::uintptr_t /*argument*/) {
    return RenderGameMenuFamily(*this, kPauseFamily);
}

int tbGame::RenderResultsMenu(std::uintptr_t /*argument*/) {
    return RenderGameMenuFamily(*this, kResultsFamily);
}

namespace {

// Both buttons slide the base page away and the first achievements page in,
// once: afterwards the hide slide stands at its end.
int ShowAchievementsFrom(tbGame& game, std::wstring_view hideSlide) {
    tbIAnimationInstance* hide = FindSlide(hideSlide);
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::PeekInstance();
    GUI::tbIMenu* menu = gui != nullptr ? gui->GetCurrentMenu() : nullptr;
    // The hide slide's position is the only record that the button has already worked. With 30
    // frames, calls go on until frame 29 and then return here.
    if (hide == nullptr || !SlideBeforeItsEnd(*hide) || game.m_GameMenu == nullptr) {
        return 1;
    }
    PlaySlideForwards(*hide);
    if (menu != nullptr) {
        // Waiting is off while the page changes and goes on again only once the first page's slide
        // has been started; without that slide it stays off.
        menu->SetWaitForAnimations(0);
    }
    game.m_GameMenu->SetPage(
        game.m_GameMenu->GetPage(game.m_MenuFolder + std::wstring(kAchievementsPagesInFolder[0])), 0.0f);
    tbIAnimationInstance* first = FindSlide(kAchievementsSlides[0]);
    if (first != nullptr && SlideBeforeItsEnd(*first)) {
        PlaySlideForwards(*first);
        if (menu != nullptr) {
            menu->SetWaitForAnimations(1);
        }
    }
    return 1;
}

}  // namespace

int tbGame::ShowAchievementsFromPause(std::uintptr_t /*argument*/) {
    return ShowAchievementsFrom(*this, kPauseHideSlide);
}

int tbGame::ShowAchievementsFromResults(std::uintptr_t /*argument*/) {
    return ShowAchievementsFrom(*this, kResultsHideSlide);
}

int tbGame::CountMenuFrame(std::uintptr_t /*argument*/) {
    // The clock for FirstTickOfSelection, which takes a gap in this count as the end of a
    // selection.
    ++m_MenuFrame;
    return 1;
}

bool tbGame::FirstTickOfSelection(std::int64_t& lastFrame) {
    // A hook that runs every tick sees its last frame directly before this one: with 10 stored,
    // frame 11 gives 11 < 11, false. After a pause, frame 14 gives 11 < 14, true, a new selection.
    const bool first = lastFrame + 1 < m_MenuFrame;
    // Stored on every call, not just the first, so a long selection stays one selection. Each hook
    // needs its own lastFrame, or two would hide each other's gaps.
    lastFrame = m_MenuFrame;
    return first;
}

}  // namespace Tamber
