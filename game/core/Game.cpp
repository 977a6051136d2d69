/*
 * Creates a level's game process, connects it to the root's events and takes it apart again. The
 * constructor copies what it needs from the description and then runs the level set-up; the
 * destructor runs the teardown while the members are still alive. Much of the teardown is about
 * ownership, because several lists hold plain pointers to pieces that other members own. Some
 * state lives outside the game and has to be reset by hand.
 */
#include "game/core/Game.h"

#include <algorithm>

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/Tamber.h"
#include "engine/light/ILightManager.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/spline/FollowSpline/FollowSpline.h"
#include "game/core/DescGame.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/track/Supports/SupportDescs.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackLooks/TrackLooks.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace Tamber {
namespace {

// The cast yields null both for a missing description and for one of another type, so a single
// check covers the two. ShowFatalError must not return, as the reference is formed right after it.
const tbDescGame& RequireGameDesc(const tbIParameters* description) {
    const auto* game = dynamic_cast<const tbDescGame*>(description);
    if (game == nullptr) {
        ShowFatalError(L"Game Parameter Is Invalid");
    }
    return *game;
}

}  // namespace

// The process part keeps an empty name: the game answers with m_Name.
tbGame::tbGame(const tbIParameters* description) {
    const tbDescGame& desc = RequireGameDesc(description);
    m_Name = desc.GetName();
    m_ArgumentName = desc.arguments.name;
    m_ArgumentList = desc.arguments.strings;
    m_ArgumentList2 = desc.arguments.numbers;
    m_WorkshopEntryList = ListWorkshopEntries(WorkshopFolders());
    // Runs last, so the name, the arguments and the Workshop entries are already in place for the
    // level set-up.
    InitLevel();
}

tbGame::~tbGame() {
    TearDownLevel();
}

int tbGame::RegisterEvents(tbIEventManager* events) {
    events->Subscribe(Events::kUpdate, MakeDelegate(this, &tbGame::OnFrame), this);
    events->Subscribe(Events::kRender, MakeDelegate(this, &tbGame::OnRender), this);
    events->Subscribe(Events::kPauseSet, MakeDelegate(this, &tbGame::OnPause), this);
    events->Subscribe(Events::kPauseCleared, MakeDelegate(this, &tbGame::OnResume), this);
    events->Subscribe(Events::kReset, MakeDelegate(this, &tbGame::OnReset), this);
    events->Subscribe(Events::kManagersRender, MakeDelegate(this, &tbGame::OnAfterRender), this);
    events->Subscribe(Events::kUpdate, MakeDelegate(this, &tbGame::UpdateResultsStep), this);
    // The menus: the selections' frame count, and the pages over the scene.
    events->Subscribe(Events::kUpdate, MakeDelegate(this, &tbGame::CountMenuFrame), this);
    events->Subscribe(Events::kManagersRender, MakeDelegate(this, &tbGame::RenderPauseMenu), this);
    events->Subscribe(Events::kManagersRender, MakeDelegate(this, &tbGame::RenderResultsMenu), this);
    return 1;
}

int tbGame::OnReset(std::uintptr_t /*argument*/) {
    // The game is an event manager itself: this passes the root's reset on to those subscribed to
    // the game's own bus.
    Fire(Events::kReset);
    return 1;
}

int tbGame::OnAfterRender(std::uintptr_t /*argument*/) {
    return 1;
}

int tbGame::TearDownLevel() {
    // Fired first, so that listeners hear of the shutdown while the level's objects still exist.
    Fire(Events::kShutdown);
    DeleteObjectives();
    DestroyAllTrack();
    // The two selection lists point into m_SupportPieceList, which owns the supports, so they are
    // emptied before it.
    m_SelectSupportPieceList.clear();
    m_UnselectSupportPieceList.clear();
    m_SupportPieceList.clear();
    m_TrainList.clear();
    m_TrackPresetList.clear();
    m_LoftEntityList.clear();
    // Each style's record deletes its profiles and loft descriptions; the
    // levels they share go last.
    m_TrackLoftDescList.clear();
    m_TrackLODDescList.clear();
    // Each support description deletes its cylinders; the level they share
    // goes last.
    m_SupportConfigList.clear();
    m_SupportGroupList.clear();
    m_SupportDescList.clear();
    m_SupportLODDescList.clear();
    // The pause, the shadow map, the sound list and the radar pointer are held outside the game.
    // Destroying the members would not reset them, and the next level would start with them.
    Tamber::GetInstance()->SetPaused(false);
    Light::tbILightManager::GetInstance()->SetStaticShadowMap(nullptr);
    g_LevelSounds.clear();
    g_Radar = nullptr;
    return 1;
}

// Compares addresses only. A null piece would match an empty slot.
bool tbGame::IsOpeningPiece(const tbTrackPiece* piece) const {
    return std::any_of(
        m_OpeningPieces.begin(), m_OpeningPieces.end(),
        [piece](const std::unique_ptr<tbTrackPiece>& opening) { return opening.get() == piece; });
}

int tbGame::DestroyAllTrack() {
    m_LinkBufferPiece.reset();
    // Deletes just the pieces that nobody else owns. Of a list with one opening piece, two built
    // pieces and one objective piece, the two built ones are deleted.
    for (tbTrackPiece* piece : m_TrackPieceList) {
        if (!piece->objectivePiece && !IsOpeningPiece(piece)) {
            delete piece;
        }
    }
    m_TrackPieceList.clear();
    m_SelectTrackPieceList.clear();
    m_UnselectTrackPieceList.clear();
    m_SelectedTrackPiece = -1;
    // Must follow the loop above: with the slots already empty, IsOpeningPiece would no longer
    // recognise the opening pieces and they would be deleted a second time.
    for (std::unique_ptr<tbTrackPiece>& opening : m_OpeningPieces) {
        opening.reset();
    }
    return 1;
}

}  // namespace Tamber
