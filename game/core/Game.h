#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "game/trackimage/Workshop/LocalWorkshop.h"
#include "game/train/TrainRecords.h"
#include "platform/math/Types.h"

namespace platform::store {
struct UGCDownloaded;
}  // namespace platform::store

namespace Tamber {

class tbAnimationInstance;
class tbICamera;
class tbIEntity;
class tbIFollowSpline;
class tbINode;
class tbIParameters;
class tbIPrimitive;
class tbIQuadTree;
class tbILoft;
class tbInstance;
class tbISpline;
class tbSplineStep;
class tbIStaticMesh;
struct tbFollowSplineInstance;
struct tbLoftEntity;
struct tbPlacement;
struct tbParkLight;
struct tbRideSituation;
struct tbStage;
struct tbSupportConfig;
struct tbSupportGroup;
struct tbSupportPiece;
struct tbSupportPrimitiveDesc;
struct tbTrackLoftDesc;
struct tbTrackPiece;
struct tbTrackPieceEntity;
struct tbTrackPreset;
namespace Material {
class tbITexture;
}
namespace Mesh {
class tbLoftLODDesc;
class tbPrimitiveDesc;
class tbPrimitiveLODDesc;
}  // namespace Mesh
namespace GUI {
class tbIMenu;
class tbIPage;
}  // namespace GUI
namespace Input {
class tbIController;
}
namespace Physics {
class tbIPhysics;
}
namespace Particle {
class tbIParticleEmitter;
}
namespace Project {
class tbIProject;
}
namespace Terrain {
class tbITerrain;
}

// The running game, "Game Instance": one process from the moment a level is
// chosen until the application switches back to the menus. Its constructor
// runs the level set-up; from then on it lives on the root's events. Its
// operations are split by concern over the folders of game/ (core: the
// process, its frame and teardown; level: the level set-up; track: the track
// model); every one works on the data model below, which they all share.
// Operations returning an int return 1. Main thread only.
class tbGame : public tbProcess, public tbEventManager {
public:
    // The results report, declared with the game-wide globals.
    struct tbReport;
    // A track objective: a pre-placed section the player links (TrackObjective.h).
    struct tbTrack;
    // The objectives (game/objectives/ObjectiveModel.h and ObjectiveKinds.h).
    struct tbObjectiveGroup;
    struct tbObjective;
    class tbObjectiveInstance;
    class tbObjectiveHUD;
    class tbToken;
    class tbArrow;
    class tbGeneric;
    // One link candidate of the guidance (game/objectives/Guidance.h).
    struct tbClosestTrack;
    // The set pieces and rides (game/rides/RideKinds.h and SetPieceKinds.h).
    struct tbPhysicsCollisionData;
    class tbGenericArray;
    class tbDino;
    class tbSeamonster;
    class tbFerrisWheel;
    class tbWindmill;
    class tbCarousel;
    class tbCondor;
    class tbFerris;
    class tbBiplane;
    class tbSpaceShuttle;
    class tbCastle;
    class tbDayNightDay;
    class tbDayNightNight;

    // One stunt recogniser (game/train/StuntRecognition.h): 0 idle, else the
    // input variant that started the stunt; the radians turned and the
    // angles of the last frame, each as (yaw, pitch, roll).
    struct tbStunt {
        virtual ~tbStunt() = default;
        std::int32_t state = 0;
        platform::math::Vec3 turnSum;
        platform::math::Vec3 lastAngles;
    };
    // The player's options, with a player's defaults until a profile is
    // read: the track colours (r, g, b), the glider's sensitivity, the two
    // volumes and the switches (0 off, 1 on); InvertYAxis inverts the stick.
    struct tbOptions {
        virtual ~tbOptions() = default;
        platform::math::Vec3 RailColour{1.0f, 0.0f, 0.0f};
        platform::math::Vec3 SupportColour{1.0f, 1.0f, 1.0f};
        platform::math::Vec3 TieColour{1.0f, 0.0f, 0.0f};
        float ControlSensitivity = 0.3f;
        float SfxVolume = 1.0f;
        float MusicVolume = 1.0f;
        std::uint8_t TreesOn = 1;
        std::uint8_t WindOn = 1;
        std::uint8_t InvertYAxis = 1;
        // The level's music plays (1) or the level starts silent (0).
        std::uint8_t MusicOn = 1;
        // Kept in the profile for switches and values to come.
        std::array<std::uint8_t, 10> ReservedFlags{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        std::array<std::int32_t, 10> ReservedValues{};
    };

    // The columns of a row of m_OpeningPieces, in the level set-up's order.
    enum tbOpeningDirection { kOpeningNorth, kOpeningWest, kOpeningEast, kOpeningSouth, kOpeningDirections };

    // Copies the tbDescGame (anything else, or none, is the fatal "Game
    // Parameter Is Invalid") and runs the level set-up.
    explicit tbGame(const tbIParameters* description);
    // Tears the level down (TearDownLevel), then the members go.
    ~tbGame() override;
    tbGame(const tbGame&) = delete;
    tbGame& operator=(const tbGame&) = delete;

    const std::wstring& GetName() const override { return m_Name; }
    // Subscribes the frame, render, pause, resume, reset and after-render
    // handlers, the results step, the menus' frame count and the pause and
    // results menus' after-render handlers on `events` (the root's bus), in
    // that order.
    int RegisterEvents(tbIEventManager* events) override;

    // Event handlers; the argument is ignored.
    int OnFrame(std::uintptr_t argument);
    int OnRender(std::uintptr_t argument);
    int OnResume(std::uintptr_t argument);
    int OnReset(std::uintptr_t argument);
    int OnAfterRender(std::uintptr_t argument);

    // The level set-up: everything the level needs, once, from the constructor.
    int InitLevel();
    // One level sound of the wave file `waveFile` (its sound's name too): an
    // instance "<waveFile> Instance" heard at full strength out to 10000 ft
    // and following no node, appended to g_LevelSounds and queued on the
    // world. Nothing without an audio manager. Returns 1.
    int LoadLevelSound(const std::wstring& waveFile);
    // Steps of the level set-up whose own parts come later, in the small
    // form the level needs until then (game/level/LevelStandIns.cpp).
    // LoadStage reads the headers of the 31 layout tables and takes the
    // current slot's (FreeRide: 80 mph and 120 s); CopyStageHeader takes the
    // header of `slot` (0 to 30) into the run's launch speed, time and stars.
    int BuildHud();
    int LoadStage();
    int CopyStageHeader(int slot);
    int BuildRadar();
    int BuildReport();
    int EmptyModeStep();
    int OptionsToPage();
    int ResetObjectives(int argument);
    // Releases the game's own records in their order; the destructor runs it.
    int TearDownLevel();
    // Deletes the link buffer piece, every built piece that is neither an
    // objective's nor an opening piece, then the opening pieces; empties
    // m_TrackPieceList.
    int DestroyAllTrack();
    // One of m_OpeningPieces, which owns it.
    bool IsOpeningPiece(const tbTrackPiece* piece) const;
    // Hands the splines of m_TrackPieceList, in riding order, to every
    // follower that rides the built track. Call after every change of the list.
    int HandOverTrackSplines();
    // The height the train and supports stand on at (x, z); y is ignored.
    float GetGroundHeight(float x, float y, float z) const;

    // Lays one piece per segment of `preset` in `style`: at `placement`, or
    // continuing the track's end, or in the world's frame on an empty track.
    // Every segment's piece joins m_TrackPieceList and the selection.
    // Returns the last piece laid, or null when the editor's track limit
    // (`checkLength`) refuses it; then nothing is built.
    tbTrackPiece* AddTrackPiece(const std::wstring& name, int preset, int style, bool checkLength,
                                const tbPlacement* placement, bool objectivePiece);
    // Grows the track behind the flying glider, one step a frame, a new
    // piece every 100 steps.
    int AppendTrackPiece();
    // Ends the growing piece where it stands.
    void FreezeGrowingPiece();
    // Places the loft-entity copies of `style` along `spline` up to
    // `endFraction` of its length, reusing the copies `entities` holds.
    int DistributeEntities(tbISpline& spline, int style,
                           std::vector<std::unique_ptr<tbTrackPieceEntity>>& entities, float endFraction);
    // Selects `piece`; `exclusive` lets go of every other unlocked piece.
    int SelectTrackPiece(tbTrackPiece* piece, bool exclusive);
    // Takes the last piece off the track and deletes it with its markers,
    // entities, loft and spline; an objective's or an opening piece only
    // leaves the list, as its owner keeps it.
    // Nothing happens on a track of fewer than two pieces.
    int RemoveLastTrackPiece();
    // The node-marker materials and meshes, the support placement cursor and
    // its follow spline.
    int CreateNodeMarkers();
    // The editor's frame: the selected and let-go pieces' markers, then the
    // selected end nodes dragged by the stick or the mouse (button 4 lifts),
    // the pieces on both sides of a moved node reshaped. Only between runs.
    int UpdateTrackSelection();
    // The same for supports while support placement is on, which nothing
    // turns on.
    int UpdateSupportSelection();
    // The support descriptions of the twenty types, the groups and the
    // configurations; once, from the level set-up after the node markers.
    int CreateSupportDescs();
    // The support type under `current` from the track's shape there and a
    // step of the same spline a little behind (`earlier`): a new group draws
    // its member, within a group the type stays.
    int ChooseSupportType(const tbSplineStep& current, const tbSplineStep& earlier);
    // Places one support of `type` named `name`: under `placement` and turned
    // with it, or under the support placement cursor when null. Its markers
    // ride `splines` (null: the built track) from the cursor's place; its
    // legs reach the ground and its bracing repeats down to it. It joins
    // m_SupportPieceList as the one selected support.
    // With `clearance` nothing is placed where a ground leg would pass
    // through built track or a support blocker.
    int AddSupportPiece(const std::wstring& name, int type, const tbPlacement* placement,
                        const std::vector<tbISpline*>* splines, bool clearance);
    // Whether the segment from `start` towards `end` (unbounded past it)
    // meets a built piece's track.
    bool SegmentHitsTrack(const platform::math::Vec3& start, const platform::math::Vec3& end) const;
    // Whether the ray from `start` towards `end` meets a support blocker's box.
    bool IsRayBlocked(const platform::math::Vec3& start, const platform::math::Vec3& end) const;
    // Whether the ray from `start` towards `end` meets one of the boxes that
    // cover `piece`'s built steps ten at a time.
    bool ProbeTrackPieceBoxes(const platform::math::Vec3& start, const platform::math::Vec3& end,
                              const tbTrackPiece& piece) const;
    // Moves every support standing on spline `index` back under its markers
    // after the piece there changed shape; the legs keep their fit.
    int ReseatSupportsOnPiece(int index);
    // Whether the train's probe segment from `start` to `end` strikes
    // `support`. A support placed less than 10 s ago is knocked away instead
    // (deleted; `stop` is set, as the support list changed) and is no strike.
    bool ProbeSupport(const platform::math::Vec3& start, tbSupportPiece* support,
                      const platform::math::Vec3& end, bool& stop);
    // The look-ahead over those of `supports` near `point` (the player's
    // supports, or a track objective's): true when one is struck.
    bool ProbeSupportsAhead(const platform::math::Vec3& point, const platform::math::Vec3& forward,
                            const platform::math::Vec3& side,
                            const std::vector<std::unique_ptr<tbSupportPiece>>& supports);
    // The supports of growing track: one under the glider once it has flown
    // 30 feet from the last, unless it flies straight.
    int PlaceGrowthSupport();
    // The player's supports have reached g_MaxSupportPieces; the editor then
    // shows its page.
    bool SupportLimitReached();

    // Linking (game/core/TrackLinking.cpp). Within reach of `target`'s start
    // the see-through bridge from the glider to it shows; on the link key
    // (or at once without `keyRequired`) the growing piece ends, a bridge is
    // built, `objective`'s pieces (none: a link back to the track's start)
    // join the track with supports under the bridge, and the train rides on.
    // 0 out of reach, else 1.
    int TryLinkTrack(tbTrackPiece* target, tbTrack* objective, bool keyRequired);
    // Hides the see-through bridge and what stands along it; true when it
    // was showing.
    bool HideLinkBuffer();
    // Joins the end of the built track to its first piece (the train then
    // runs round and round), or opens it again 100 feet along world -z.
    int SetCircuitClosed(bool closed);
    // The guidance (game/objectives/Guidance.cpp): the help arrow over the
    // next objective, the link to its section, the tokens drawn to the train
    // and collected, and, while flying on a level without a station, the
    // link back to the track's start that closes the circuit.
    int UpdateGuidance();
    // Walks the cursor along `splines` and places a support every 30 feet
    // (the group rule picks each type), or by the steps of the support
    // configuration `configIndex` (-1 none). The cursor gets its own spline
    // list back.
    int BuildSupportsAlong(const std::vector<tbISpline*>& splines, int configIndex);
    // Selects `support`; `exclusive` lets go of every other unlocked support.
    int SelectSupportPiece(tbSupportPiece* support, bool exclusive);
    // Deletes `support` with its follow spline, markers, instance and
    // primitive, and takes it out of every support list.
    int DeleteSupportPiece(tbSupportPiece* support);
    // Prebuilt track images (PrebuiltTrack.cpp). The frame's step: one
    // pending request a frame, the number's before the path's.
    int UpdateWorkshopRequests();
    // Loads the image of the selected Workshop entry, when the request's name
    // lies inside the Workshop folders and the image is sound, lays it on the
    // track and starts an unscored run on it. A refused image logs one error
    // naming the file and changes nothing.
    int LoadWorkshopTrack();
    // Lays `image`'s pieces after the built track and its supports after
    // those standing, and takes over its circuit and placement cursor. The
    // image must have been read by ReadTrackImage.
    int BuildTrackImage(const tbTrackImage& image);
    // A replay of the run: scoring off, the ride camera's view back from
    // the fly-by, the run and the train reset, and the instructions page
    // before the game process's first replay (game/menus/ResultsMenu.cpp).
    int ShowReplayInstructions();
    // Deletes the supports whose markers ride spline `index`, keeping the
    // order of the others.
    int DeleteSupportsOnPiece(int index);
    // The glider flies straight (a jump): no entities, supports or visible
    // growth under it.
    bool IsGliderInStraightFlight() const;

    // Appends the rows of one level slot's layout table to `stages` and
    // writes its header values: the table `resourceId` (Resources/MI/<id>),
    // or the file `fileName` when the id is negative. In FreeRide only the
    // last track row and the placement rows. 0, with nothing written, when
    // the table cannot be opened; a table cut short is the fatal "Scan
    // Resource Error".
    static int ReadStageLayout(std::wstring_view fileName, std::vector<std::unique_ptr<tbStage>>& stages,
                               bool& startFlag, int& launchSpeed, int& timeLimit, int& starScore1,
                               int& starScore2, int& starScore3, int resourceId);
    // Appends the placements of a placement list to `placements`: 1, or 0
    // and one warning naming the file when it cannot be opened.
    static int ReadPlacementList(std::wstring_view fileName,
                                 std::vector<std::unique_ptr<tbPlacement>>& placements);

    // The train (game/train): the steel train's description in full or low
    // detail, appended to m_TrainDescList; the train built from the one at
    // m_TrainDescIndex, appended to m_TrainList.
    int MakeSteelTrainDesc();
    int MakeSteelTrainDescLowPoly();
    void BuildTrain();
    // The train's hits on level objects (game/rides/TrainHits.cpp): what a
    // car touching `argument` (a body, or 0 for the ground) does: break a
    // landmark or a body's own explosions, or crash the train.
    int OnTrainHitObject(std::uintptr_t argument);
    // The car boxes' collision callback, inside the physics step: it only
    // records the other body. RunTrainHits, after the step, runs
    // OnTrainHitObject on every record still alive, in contact order.
    int RecordTrainHit(std::uintptr_t argument);
    int RunTrainHits();
    // Starts `explosion` (null or running: nothing), scores it unless
    // scoring is suppressed and plays the next hit voice. Returns 1.
    int BreakObject(Particle::tbIParticleEmitter* explosion);
    struct tbTrainHitRecord {
        Physics::tbIPhysics* body = nullptr;
        std::weak_ptr<const void> alive;
    };
    std::vector<tbTrainHitRecord> m_TrainHitRecords;

    // The ride (game/train): the train's states from the station to the
    // results or the crash, run once a frame while a run is active and the
    // opening fly-over is over.
    int UpdateFlow();
    // Sets the level's water and the sky's reflection to `light`, as the
    // flow does on day-night sections (game/train/ParkLight.cpp).
    void ApplyParkLight(const tbParkLight& light);
    // The cars become falling bodies; the train's state is 101.
    void CrashTrain();
    // The train is about to run into the built track.
    bool CheckCollisionAhead();
    // The look-ahead's track objectives of the current level: their
    // supports, then the pieces of those not yet linked.
    bool StrikesTrackObjectiveAhead(const platform::math::Vec3& point, const platform::math::Vec3& forward,
                                    const platform::math::Vec3& side);
    bool IsPointNearTrackPiece(const platform::math::Vec3& point, const tbTrackPiece& piece) const;
    // The results of a run that came back to the station.
    void ShowResults();
    // The flying train's glider: made by the level set-up in the riding
    // modes, stepped every frame while the train flies and held over the
    // ground; the crashed cars' contacts with the ground.
    int CreateGliderController();
    int UpdateGlider();
    int CollideTrainWithTerrain();
    int RespondToTerrainHit(Physics::tbIPhysics* body, const platform::math::Vec3& point, float friction,
                            float secondValue);
    // Slows `body` to `factor` x 10 at most, per frame step.
    int ClampBodySpeed(Physics::tbIPhysics* body, float factor);
    // The glider, and its controller, on `height` with its nose level.
    void HoldGliderAt(float height);
    // The cameras: the four linked-node controllers (three ride with the
    // fifth part, one orbits the selected piece), the camera key's cycle, the
    // active controller's step, and, with stereo on, the keys that tune the
    // eyes and each eye's view.
    int CreateCameraControllers();
    int CycleCamera(bool backward);
    int UpdateCameraControllers();
    int UpdateStereoKeys();
    int ApplyStereoEyeView();
    // A new run: the train back at the station with the ride camera, the
    // statistics cleared.
    int ResetTrainState();
    int ResetStatistics();
    // Before every run (game/hud/RunReset.cpp): no run active, the goal
    // pages down, the run's hints and timers re-armed, the free camera
    // active with the run's start view, physics paused, the run's objectives
    // at rest (hidden ones hidden), every ride armed, the train's parts and
    // sounds off, the glider stopped and the run clock at 0.
    int ResetRun();
    // The track back to its opening pieces.
    int ClearZiruzur();
    // The restart handlers of the menus' buttons.
    int OnRideAgain(std::uintptr_t argument);
    int OnShufflePark(std::uintptr_t argument);
    int OnCongratulationsExit(std::uintptr_t argument);
    // The pause-menu step of the frame (game/hud/PlayKeys.cpp): the pause
    // menu's opening (OpenPauseMenuOnKeys), then the play keys.
    int UpdatePauseMenu();
    // On the root's update even while it is paused: after a crash, or with
    // the results up, a press of the select button starts the next run.
    int UpdateResultsStep(std::uintptr_t argument);

    // The tutorial step of the frame: the run's clock and track statistics,
    // then the stunts while scoring is on.
    int UpdateTutorialPrompts();
    // While the train flies: the goal prompt, the four stunt recognisers on
    // the lead part's turn and the held input, scoring what they complete,
    // and the stunt popup's timer.
    void DetectStunts();
    // The intro step of the frame: the opening fly-over and intro pages.
    int UpdateIntroPages();

    // The tutorial prompts and the opening sequence (game/hud/TutorialPrompts*,
    // IntroPages*). UpdateLevelPrompts is the second half of the tutorial
    // step outside FreeRide: the level's hints, target speeds and lesson from
    // the next objective, the turn-around warning and the stunt goal's
    // countdown. Returns 1.
    // Their run state (jumpHintPending ...) is kept with the run reset's.
    int UpdateLevelPrompts();
    // The campaign's intro page has been shown in this game process; each
    // level number's instruction step has run.
    bool introShown = false;
    std::array<std::uint8_t, 52> instructionsShown{};

    // The game menu and the level's goals (game/level/GameMenuSetUp*,
    // GoalTexts*). Each returns 1.
    //
    // The game menu "Game Menu" from m_MenuFolder + "MainMenu.xml" on the
    // game's own events, the option swatches, the controller-cue pictures,
    // the racing-goal pages, and the mode's page and button handlers. A page,
    // button, picture or texture the menu lacks is logged once by name and
    // its step skipped; without a GUI manager there is no menu.
    int SetUpGameMenu();
    // g_LevelGoalCount, g_MaxTrackPieces and g_MaxSupportPieces for the mode
    // and g_LevelIndex, and the goal box's training or power-up texts.
    int SetGoalTexts();
    // Handlers the game menu hooks, each taking the event argument.
    int OptionsFromPage(std::uintptr_t argument);
    int UpdateLevelTiles(std::uintptr_t argument);
    int ShowAchievementsFromPause(std::uintptr_t argument);
    int ShowAchievementsFromResults(std::uintptr_t argument);
    int ShowReplayInstructions(std::uintptr_t argument);
    int NextLevel(std::uintptr_t argument);
    int OnReplayNo(std::uintptr_t argument);
    // The pause and results menus and the Workshop list (game/menus). Each
    // returns 1 unless it says otherwise.
    //
    // Pause held, or Escape newly pressed, opens the pause menu: true when
    // it did. Nothing while the level's start is pending.
    bool OpenPauseMenuOnKeys();
    // Disables the pages the game ticks and draws itself, asks for the
    // pause, makes the mode's pause page current, rewinds the slides, puts
    // the achievements pages' pieces in their start places and asks for the
    // leaderboards again.
    int OpenPauseMenu();
    // The results' opening (game/menus/ResultsMenu.cpp). OpenResultsMenu
    // disables the pages the results handler ticks and draws itself, asks
    // for the pause, opens the report and makes its page current;
    // PlayResultsSlides rewinds and plays the report's slides (ResultsHide
    // only rewound), ticks the report once and puts the achievements pages'
    // pieces in their start places.
    int OpenResultsMenu();
    int PlayResultsSlides();
    // The after-render handlers (root event 0x40000): while the engine is
    // paused and their menu is open, each frame they tick the menu's pages
    // (on the first stereo eye only), draw them over the tone-mapped scene
    // with the menus' own camera, and go back from the achievements and
    // Workshop pages.
    int RenderPauseMenu(std::uintptr_t argument);
    int RenderResultsMenu(std::uintptr_t argument);
    // The achievements steps of both handlers (game/menus/MenuSteps.cpp):
    // the leaderboard title and rows, m_HighlightedLevel from the current
    // achievements page, the thirty levels' medals and (results only) the
    // run's medal.
    int UpdateLeaderboardRows();
    int UpdateHighlightedLevel();
    int UpdateMedals();
    int UpdateResultsMedal();
    // "WorkshopDownload"'s selected-state hook, also run by the pad's
    // accelerate on the Workshop page: asks the store for the content of the
    // entry "WorkshopList" chooses, once per selection. Nothing for an index
    // outside the entries, without a store or when the store refuses.
    int RequestWorkshopDownload(std::uintptr_t argument);
    // The download's answer. An I/O failure changes nothing. Otherwise, in
    // Campaign on a highlighted open level, that level is gone to, else the
    // coaster is cleared; then the chosen entry becomes the selected one
    // with the answer kept and the track-image loader is asked to load the
    // answer's file.
    int OnWorkshopDownloaded(const platform::store::UGCDownloaded& result, bool ioFailure);
    // The Workshop page's "WorkshopDownload" button, enabled without a pad
    // exactly when the highlighted level is open.
    void UpdateWorkshopDownloadButton();
    // Counts the game's updates, for FirstTickOfSelection (root event 2).
    int CountMenuFrame(std::uintptr_t argument);
    // Whether a selected-state hook runs on the first tick of a selection:
    // `lastFrame` keeps the frame of the hook's previous run, and a hook
    // that ran in this or the previous frame is still in the same selection.
    bool FirstTickOfSelection(std::int64_t& lastFrame);
    // leaderboardView (0 global, 1 friends) and highlightedLevel (the level
    // of the highlighted tile), kept for the life of the game process.
    int m_LeaderboardView = 0;
    int m_HighlightedLevel = 0;
    bool m_ReplayInstructionsShown = false;
    std::int64_t m_MenuFrame = 0;
    std::int64_t m_ReplaySelectionFrame = -2;
    std::int64_t m_DownloadSelectionFrame = -2;
    // The download waited for (unbound when the game process ends) and the
    // answers kept by entry (game/menus/WorkshopList.cpp); made on the first request.
    class tbWorkshopDownload;
    struct tbWorkshopDownloadRelease {
        void operator()(tbWorkshopDownload* download) const;
    };
    std::unique_ptr<tbWorkshopDownload, tbWorkshopDownloadRelease> m_WorkshopDownload;
    // The Options page's colour swatches, which the options tint.
    Material::tbITexture* railSwatchTexture = nullptr;
    Material::tbITexture* supportSwatchTexture = nullptr;
    Material::tbITexture* tieSwatchTexture = nullptr;
    // "RacingGoal/RacingGoal2.xml" to "RacingGoal/RacingGoal10.xml" of the
    // game menu, in that order (null where the menu lacks one).
    std::array<GUI::tbIPage*, 9> racingGoalPages{};

    // The data model, shared by every concern of the game.
    std::wstring m_Name;
    std::wstring m_ArgumentName;
    std::vector<std::wstring> m_ArgumentList;
    std::vector<std::int32_t> m_ArgumentList2;
    // The events of the level's world "World 1": fired every frame and every render.
    tbEventManager* m_World = nullptr;
    GUI::tbIMenu* m_GameMenu = nullptr;
    int m_FramesPerSecond = 0;
    tbIQuadTree* m_QuadTree = nullptr;
    std::vector<std::unique_ptr<tbTrackPreset>> m_TrackPresetList;
    // The built track in riding order. Pieces of objectives belong to them,
    // the opening pieces to m_OpeningPieces; DestroyAllTrack deletes the rest.
    std::vector<tbTrackPiece*> m_TrackPieceList;
    int m_SelectedTrackPiece = -1;
    // Normal, selected, locked, arrow.
    std::array<tbIStaticMesh*, 4> m_TrackNodeMeshes{};
    int m_TrainDescIndex = 0;
    // The first train is the player's.
    std::vector<std::unique_ptr<tbTrain>> m_TrainList;
    std::vector<tbTrainDesc> m_TrainDescList;
    // Camera controllers by camera mode (0 to 3); mode 4 is the fly-through.
    std::vector<Input::tbIController*> m_CameraControllerList;
    int m_CameraMode = 3;
    int m_DefaultCameraMode = 0;
    int m_FreeCameraStep = 3;
    bool m_RideActive = false;
    tbICamera* m_FreeCamera = nullptr;
    tbICamera* m_RideCamera = nullptr;
    std::vector<tbTrackPiece*> m_SelectTrackPieceList;
    std::vector<tbTrackPiece*> m_UnselectTrackPieceList;
    tbIFollowSpline* m_SupportPlacementFollower = nullptr;
    float m_ParSpeed = 7.0f;
    Terrain::tbITerrain* m_Terrain = nullptr;
    GUI::tbIPage* m_RidePage = nullptr;
    bool m_IntroPagesUp = true;
    bool m_IntroPending = false;
    bool m_OpeningCameraRunning = true;
    tbINode* m_GliderNode = nullptr;
    Input::tbIController* m_GliderController = nullptr;
    int m_GrowthStep = 0;
    bool m_TrainFlying = false;
    bool m_CircuitClosed = false;
    platform::math::Vec3 m_LastGrowthPoint;
    platform::math::Vec3 m_LastSupportPoint;
    int m_TrackPieceCounter = 0;
    int m_SupportPieceCounter = 0;
    std::unique_ptr<tbTrackPiece> m_LinkBufferPiece;
    bool m_CameraAutoAdjust = false;
    // Stereo: the eye separation (0 to 0.5) and convergence (1 to 100), as
    // the popups show them, and the eye of the next pass with the view it
    // was taken from.
    float m_StereoEyeSeparation = 0.0f;
    int m_StereoEyeSeparationShown = 0;
    float m_StereoConvergence = 0.0f;
    int m_StereoConvergenceShown = 0;
    bool m_StereoLeftEye = true;
    platform::math::Vec3 m_StereoEyePosition;
    platform::math::Vec3 m_StereoEyeDirection{0.0f, 0.0f, 1.0f};
    platform::math::Vec3 m_StereoEyeUp{0.0f, 1.0f, 0.0f};
    platform::math::Vec3 m_StereoEyeSide{1.0f, 0.0f, 0.0f};
    GUI::tbIPage* m_ConvergencePopupPage = nullptr;
    GUI::tbIPage* m_EyePopupPage = nullptr;
    // The last piece of the level's station, and whether the track is linked to it.
    tbTrackPiece* m_StationPiece = nullptr;
    bool m_StationLinked = false;
    std::wstring m_MenuFolder;
    std::wstring m_LevelFolder;
    // The level set-up's: the opening camera flight (null without one), the
    // projects it keeps, the names of the station's meshes, the number of
    // levels, the layout tables' headers by slot and the run's star scores.
    tbAnimationInstance* m_OpeningAnimation = nullptr;
    Project::tbIProject* m_ObjectivesProject = nullptr;
    Project::tbIProject* m_AchievementsProject = nullptr;
    std::vector<std::wstring> m_StationMaterialNames;
    int m_LevelCount = 0;
    struct tbStageHeader {
        int launchSpeed = 0;
        int timeLimit = 0;
        std::array<int, 3> starScores{};
    };
    std::vector<tbStageHeader> m_StageHeaders;
    std::array<int, 3> m_StarScores{};
    // Two rows of four (see tbOpeningDirection): the placed first pieces,
    // then the piece that continues each.
    std::array<std::unique_ptr<tbTrackPiece>, std::size_t{2} * kOpeningDirections> m_OpeningPieces;
    bool m_FirstOpening = true;
    int m_DetailLevel = 4;
    bool m_UseEnvironmentMaps = true;
    bool m_UseLensFlares = true;
    bool m_UseAnimatedChain = true;
    // Raised by the opening; a level without one opens on the harnesses alone.
    tbINode* m_CastleDoor = nullptr;
    int m_TrackStyle = 0;
    float m_ChaseDistance = 100.0f;
    float m_RideTime = 0.0f;
    float m_TimeLimit = 0.0f;
    // The run reset and the pause (game/hud/RunReset.cpp). OnPause, on the
    // root's pause event: the racing-goal pages down (the stunt goal and the
    // target speed stay over the stunt goal or hint page), the game's own
    // processes paused, mouse look off and the pointer shown (but over the
    // hint page; no pointer over the replay question), a pending Return
    // taken. Returns 1.
    int OnPause(std::uintptr_t argument);
    // The run's two hint pages may show; the vertical-control lesson's
    // seconds left and step; the replay's camera was switched for a ride
    // piece; the pause showed the pointer (OnResume hides it again).
    bool jumpHintPending = true;
    bool loopHintPending = true;
    float tutorialTimer = 0.0f;
    std::int32_t tutorialStep = 0;
    bool replayCameraSwitched = false;
    bool m_CursorShown = false;
    // The ride HUD (game/hud): the stars, the multiplier and energy bars and
    // the out-of-energy warning (null until BuildHud makes them), the mph
    // the target-speed popup shows, and the warning's seconds left and
    // seconds to its next blink.
    tbInstance* m_BronzeStar = nullptr;
    tbInstance* m_SilverStar = nullptr;
    tbInstance* m_GoldStar = nullptr;
    tbInstance* m_ScoreBar = nullptr;
    tbInstance* m_EnergyBar = nullptr;
    tbInstance* m_OutOfEnergy = nullptr;
    int m_TargetSpeed = 0;
    float m_OutOfEnergyTimer = 0.0f;
    float m_OutOfEnergyBlink = 0.0f;
    // The run's results report is up.
    bool m_ResultsShown = false;
    // The next of the alternating hit voices, and the next track section guided to.
    int m_HitVoice = 2;
    int m_LinkTarget = -1;
    float m_GliderSkimTime = 0.0f;
    float m_GroundSkimTime = 0.0f;
    bool m_OptionsChanged = false;
    bool m_ReportOpened = false;
    // The select buttons (0, 19 and 20) as the stand-in results step saw them
    // in the previous frame: the wait after a crash polls the input again, so
    // the input record's own previous state no longer tells a new press.
    std::array<bool, 3> m_ResultsButtonsHeld{};
    // The track looks: the four sweep levels every style shares, then per
    // style its loft descriptions and its loft entity.
    std::vector<std::unique_ptr<Mesh::tbLoftLODDesc>> m_TrackLODDescList;
    std::vector<std::unique_ptr<tbTrackLoftDesc>> m_TrackLoftDescList;
    std::vector<std::unique_ptr<tbLoftEntity>> m_LoftEntityList;
    // The tintable track textures the colour options change.
    Material::tbITexture* m_RailTexture = nullptr;
    Material::tbITexture* m_RailBridgeTexture = nullptr;
    Material::tbITexture* m_TieTexture = nullptr;
    Material::tbITexture* m_TieBridgeTexture = nullptr;
    Material::tbITexture* m_SupportTexture = nullptr;
    // Normal, selected, locked, arrow.
    std::array<tbIStaticMesh*, 4> m_SupportNodeMeshes{};
    tbIStaticMesh* m_SupportPlacementMesh = nullptr;
    tbInstance* m_SupportPlacementNode = nullptr;
    tbInstance* m_SupportPlacementArrow = nullptr;
    // What m_SupportPlacementFollower carries: the node, then the arrow.
    std::array<std::unique_ptr<tbFollowSplineInstance>, 2> m_PlacementFollowers;
    // What supports are built from: the one level every support shares, each
    // type's description by type index, the groups and the configurations.
    std::vector<std::unique_ptr<Mesh::tbPrimitiveLODDesc>> m_SupportLODDescList;
    std::vector<std::unique_ptr<tbSupportPrimitiveDesc>> m_SupportDescList;
    std::vector<std::unique_ptr<tbSupportGroup>> m_SupportGroupList;
    std::vector<std::unique_ptr<tbSupportConfig>> m_SupportConfigList;
    // The group of the last type chosen and its member drawn on entering it.
    int m_SupportGroupIndex = -1;
    int m_SupportGroupMember = -1;
    // The placed supports in placement order, and the selection.
    std::vector<std::unique_ptr<tbSupportPiece>> m_SupportPieceList;
    std::vector<tbSupportPiece*> m_SelectSupportPieceList;
    std::vector<tbSupportPiece*> m_UnselectSupportPieceList;
    int m_SelectedSupportPiece = -1;
    // Stunts: the recognisers, the popup and goal pages, the open stunt goal
    // (-1 none) with its seconds left, and the goal's prompt pictures.
    tbStunt m_LoopStunt;
    tbStunt m_BarrelRollStunt;
    tbStunt m_CorkscrewStunt;
    tbStunt m_HelixStunt;
    GUI::tbIPage* m_StuntPopupPage = nullptr;
    GUI::tbIPage* m_StuntGoalPage = nullptr;
    float m_StuntPopupTime = 0.0f;
    std::int32_t m_PendingStuntGoal = -1;
    float m_StuntGoalTime = 0.0f;
    std::array<tbINode*, 26> m_StuntPromptList{};
    float m_StuntPromptTime = 0.0f;
    tbOptions m_Options;
    // The Workshop's items, the one the list page chose (-1 none), and the
    // two load requests: a number (-1 none) and a path (empty none).
    tbWorkshopEntryList m_WorkshopEntryList;
    int m_SelectedWorkshopEntry = -1;
    int m_WorkshopTrackNumber = -1;
    std::wstring m_WorkshopTrackPath;
    // The track came from an image: the collision look-ahead ignores the
    // track objectives.
    bool m_PrebuiltTrackLoaded = false;
    // Support placement in the editor: false from construction on.
    bool m_SupportPlacementMode = false;
    // The pages of the link prompts (none until the game menu has them) and
    // the level-1 link tutorial's state.
    GUI::tbIPage* m_RacingGoal2Page = nullptr;
    GUI::tbIPage* m_RacingGoal3Page = nullptr;
    GUI::tbIPage* m_RacingGoal7Page = nullptr;
    bool m_LinkTutorialPending = false;
    bool m_LinkTutorialShown = false;

    // The objectives (game/objectives). The level's objective groups by
    // level slot, every instance the builders made (in creation order), the
    // score popups they carry (not owned) and the help arrow's objective (no
    // group's). LoadStage and ResetObjectives are declared with the set-up's
    // steps.
    int SetUpObjectives(const std::wstring& stagePath);
    tbObjective* BuildTrackObjective(bool hidden, const std::wstring& name, int preset, int style,
                                     int supportConfig);
    tbObjective* BuildArrowObjectives(const std::wstring& name, bool hidden, int arrowKind);
    tbObjective* BuildTokenObjectives(const std::wstring& name, bool hidden,
                                      const std::vector<tbObjective*>& slotObjectives, int stunt,
                                      int tokenKind);
    tbObjective* BuildGenericObjectives(const std::wstring& name, bool hidden, int count, int pattern,
                                        int staticBodies);
    tbObjective* BuildPhysicsObjectives(const std::wstring& name, bool hidden, int levelSlot,
                                        const std::vector<tbObjective*>& slotObjectives);
    int UpdateArrowObjective(tbArrow& arrow, tbIQuadTree* quadTree);
    void PlaceTrackObjective(tbTrack& track, tbObjectiveGroup& group, const tbPlacement& place);
    int ClearObjectiveHits();
    // Deletes the help arrow's objective, the groups and the instances.
    int DeleteObjectives();
    // The guidance's steps (game/objectives/Guidance.cpp) on the current
    // level's group (the level index clamped to the groups).
    tbObjectiveGroup* CurrentObjectiveGroup() const;
    void GuideHelpArrow(tbObjectiveGroup& group);
    bool GuideNextLink(const tbObjectiveGroup& group);
    // Step 3 over the group: tokens, and the link candidates while a link
    // target is chosen and nothing was `linked`.
    void GuideTokens(tbObjectiveGroup& group, float frameScale, bool linked, tbClosestTrack* candidates,
                     int& count);
    void CollectToken(tbToken& token, std::size_t k);
    // While a link target is being chosen: `track` (objective `objectiveIndex`
    // of the current group, `n` objectives) joins `candidates` (at most 10,
    // `count` held) when its start is within one and a half link reaches
    // of the glider.
    void GatherLinkCandidate(tbTrack& track, int objectiveIndex, int n, tbClosestTrack* candidates,
                             int& count) const;
    // The chosen candidate of the sorted `candidates` offered to the link;
    // a made link ends the choice. True when it was in reach.
    bool GuideChosenLink(tbClosestTrack* candidates, int count, int n);
    // The camera eases after a link to the sections that change the ride's
    // pace; `piecesBefore` is the section's piece count before the link.
    void EaseAfterLink(const tbTrack& track, std::size_t piecesBefore);
    // Whether the glider may link to a section starting with `first`: one
    // that needs straight flight is linked only in it.
    bool MayLinkTo(const tbTrackPiece& first) const;
    std::vector<std::unique_ptr<tbObjectiveGroup>> m_ObjectiveGroupList;
    std::vector<std::unique_ptr<tbObjectiveInstance>> m_ObjectiveInstanceList;
    std::vector<tbObjectiveHUD*> m_ScorePopupList;
    std::unique_ptr<tbObjective> m_HelpArrow;
    int m_PieceCounter = 0;
    // The set-piece and ride builders (game/rides). Every one builds hidden
    // for `levelSlot` and returns the objective, or null (one warning) when
    // the park lacks one of its meshes; BuildSetPiece picks one by row name.
    tbObjective* BuildSetPiece(const std::wstring& rowName, int levelSlot,
                               const std::vector<tbObjective*>& slotObjectives);
    tbObjective* BuildBiplaneObjective(bool hidden, int levelSlot);
    tbObjective* BuildShuttleObjective(bool hidden, int levelSlot);
    tbObjective* BuildFerrisWheelObjective(bool hidden, int levelSlot);
    tbObjective* BuildDayRide(bool hidden, int levelSlot);
    tbObjective* BuildNightRide(bool hidden, int levelSlot);
    tbObjective* BuildCastleObjective(bool hidden, int levelSlot);
    tbObjective* BuildDinoRide(bool hidden, int levelSlot, const std::vector<tbObjective*>& slotObjectives);
    tbObjective* BuildSeamonsterRide(bool hidden, int levelSlot,
                                     const std::vector<tbObjective*>& slotObjectives);
    tbObjective* BuildFerrisWheelRide(bool hidden, int levelSlot,
                                      const std::vector<tbObjective*>& slotObjectives);
    tbObjective* BuildWindmillRide(bool hidden, int levelSlot,
                                   const std::vector<tbObjective*>& slotObjectives);
    tbObjective* BuildCarouselRide(bool hidden, int levelSlot,
                                   const std::vector<tbObjective*>& slotObjectives);
    tbObjective* BuildCondorRide(bool hidden, int levelSlot, const std::vector<tbObjective*>& slotObjectives);
    // The bodies of a ride's parts: the reused instance (then nothing else)
    // or the part meshes, their bodies (disabled) and one collision part set
    // per part. Returns 1.
    int CreateRideBodies(bool hidden, int levelSlot, const std::vector<tbObjective*>& slotObjectives,
                         const std::vector<std::wstring>& partNames,
                         std::vector<tbObjectiveInstance*>& instances, std::vector<tbIEntity*>& partMeshes,
                         std::vector<Physics::tbIPhysics*>& bodies,
                         std::vector<std::unique_ptr<tbPhysicsCollisionData>>& collisionSets);
    // Where a level slot's row has no mesh, each missing mesh is reported once.
    std::vector<std::wstring> m_MissingObjectiveMeshes;

    // The radar and the play keys (game/hud/Radar*, PlayKeys*). The radar's
    // instance (null outside the campaign); the link choice, -1 off and 0
    // while a link target is being chosen; the replay switched the view for
    // a ride piece.
    tbInstance* m_Radar = nullptr;
    int m_LinkSelection = -1;
    bool m_ReplayCameraSwitched = false;
    // One step of the ride camera's pitch and distance towards the targets
    // of the piece the train is on; arrived, m_CameraAutoAdjust clears.
    void EaseRideCamera();

    // The player's profile and the level progression (game/profile).
    //
    // Reads the mode's profile file (ProfileFilePath) into m_Options,
    // g_LevelIndex, g_UnlockedLevels and the groups' locked flags and best
    // scores, then takes the four options the application shares from its
    // record. A file too short for what it announces is not used and is
    // set aside as "<name>.bad", with one warning; bad values in a whole one
    // take defaults or are clamped, each with one warning. FreeRide always
    // opens on level 21 with 21 levels. Returns 1.
    int LoadProfile();
    // Pushes the four shared options into the application's record, writes
    // the options file and writes the profile through a temporary file: on
    // failure the old file stays and one error is logged. Returns 1.
    int SaveProfile();
    // Hooks GoToLevel on the selected state of every level tile ("Achievement
    // N", in Racing "RacingAchievement N", N = 1 to 79) with argument N.
    int RegisterLevelTiles();
    // The tiles' hook: scoring back on, level `argument` (when it is one of
    // the mode's) with its park and goals, and a new run. Acts once per
    // selection: calls in consecutive frames are one selection, so a tile
    // held selected restarts once.
    int GoToLevel(std::uintptr_t argument);
    // NextLevel and OnReplayNo, the results' "ResultsResume" and the
    // replay's "ReplayNo" hooks (declared with the game menu's handlers),
    // act once per selection as GoToLevel does. Both run ContinueToNextLevel.
    //
    // Scoring back on, the ride camera, and (but in the editor) a level
    // advance after a run that did not crash, the profile saved and a new
    // run. Returns 1.
    int ContinueToNextLevel();
    // Campaign and Racing: after a run with a star below the mode's last
    // level and below the open levels, the next level; reaching level 30
    // unlocks achievement 3.
    int AdvanceLevel();
    // Campaign and Racing, after a run with a star on one of the mode's
    // levels: g_UnlockedLevels from the count of levels whose best score
    // reaches a first star score above 0 (achievement 8 at 30).
    int UpdateUnlockedLevels();
    // Riding modes: clears the hidden flags and the locks of groups 0 to
    // g_UnlockedLevels (every group on Racing's level 11). Returns the last
    // group that was locked, or -1 (also in the editor).
    int DeselectObjectiveGroups();
    // The results' bookkeeping of a run that came back to the station: the
    // level's best score (Campaign and Racing), the leaderboard and the
    // campaign achievements (Campaign only), the ride count, and in Campaign
    // and Racing the open levels, their groups and the profile.
    int RecordFinishedRun();
    // Whether a once-per-selection hook whose last call was in frame
    // `lastCall` starts a new selection now; records this call.
    bool StartsSelection(std::int64_t& lastCall) const;
    // The frames the game has run (paused or not), and the frame of each
    // once-per-selection hook's last call with what it was called for.
    std::int64_t m_FrameCount = 0;
    std::int64_t m_GoToLevelFrame = -2;
    std::uintptr_t m_GoToLevelArgument = 0;
    std::int64_t m_NextLevelFrame = -2;
    std::int64_t m_ReplayNoFrame = -2;

    // The park's scenery, trees and props, its lighting and the options
    // applied to it (game/level/ParkScenery*, ParkProps*, LevelLighting*,
    // LevelOptions*). Each returns 1.
    //
    // Makes the running level follow m_Options: track colours, glider
    // sensitivity, volumes, stick inversion, wind, trees.
    int ApplyOptions();
    // Records the rest positions of the vegetation, lamps and flares and reads
    // the level's tree table; in Racing and the editor it also makes the
    // lightmapped station materials. Once, from the level set-up.
    int PrepareParkScenery();
    // The opening, exit, lighting and trees for the mode and g_LevelIndex,
    // then the launch area; hands the track's splines over. Repeatable.
    int BuildParkScenery();
    // Turns the station meshes and their flares to stationVariant's exit
    // (nothing on "Kids").
    int PlaceLaunchArea();
    int RestoreVegetationPositions();
    // The Trees option off: trunks and garden trees of even index, all grass.
    int HideTrees();
    // The Trees option on: every trunk, garden tree and grass; nothing while
    // the option is off.
    int ShowTrees();
    // Campaign only: the current level's entries of the level tree table.
    int HideLevelTrees();
    int SetStreetFurnitureEnabled(int enabled);
    // 0 the dim look of Racing, 2 the scene project's look with HDR
    // measuring; other variants do nothing. The variant is kept for
    // RestoreLevelExposure.
    void SetLevelLighting(int variant);
    // The HDR settings of the last SetLevelLighting variant, for the resume
    // after a menu changed them.
    void RestoreLevelExposure();
    int CreateLightmappedStationMaterials();
    // Enabled and rest-enabled of every instance of `mesh`; nothing for null.
    int SetMeshVisible(tbIEntity* mesh, int visible);
    // The station exit: 0 West, 1 North, 2 East, 3 South.
    int stationVariant = 0;
    // How near the ride train draws (three times as far) and collects
    // tokens: 30, and 10 in the parks of Campaign and FreeRide.
    float guidanceRange = 30.0f;
    // The station's static meshes that PlaceLaunchArea turns.
    std::vector<std::wstring> stationMaterialNames;
    // Rest positions as PrepareParkScenery found them.
    std::vector<platform::math::Vec3> vegetationRestPositions;
    std::vector<platform::math::Vec3> lampRestPositions;
    std::vector<platform::math::Vec3> lampFlareRestPositions;
    std::vector<platform::math::Vec3> launchFlareRestPositions;
    std::vector<platform::math::Vec3> launchFlare1RestPositions;
    std::vector<platform::math::Vec3> launchFlare2RestPositions;
    // How many instances each entity gave each list when recording (keyed by
    // list and entity name), so restoring hands every entity its own
    // positions even when another has come or gone since.
    std::vector<std::pair<std::wstring, int>> m_RecordedInstanceCounts;
    // The tree instances each Campaign level hides, by level number.
    std::vector<std::vector<std::wstring>> m_LevelTreeTable;
    int m_LevelLightingVariant = 2;

private:
    // The ride's steps (game/train/RideFlow.cpp).
    int StationIndex() const;
    tbRideSituation RideSituation(const tbTrain& train) const;
    bool StepOpening(tbTrain& train, float frameScale, float delta);
    float SpeedOnTrackOrInAir(const tbTrain& train, float frameScale);
    void ParkFollowerAtTrackEnd(const tbTrain& train);
    void StepRide(tbTrain& train, float frameScale, float delta);
    bool StepArrival(tbTrain& train, float frameScale, float delta);
    void LeaveTrackEnd(const tbTrain& train, float remaining);
    void CheckRunLimits(tbTrain& train, int previousIndex);
    void CheckUnscoredRun(tbTrain& train, int previousIndex, float previousDistance);
    void UpdateGValues(const tbTrain& train, const platform::math::Vec3& position,
                       const platform::math::Vec3& direction, const platform::math::Vec3& up);
    void MoveTrain(tbTrain& train);
    bool StepCrash(tbTrain& train, float delta);
    void HoldFlightFloor(const tbTrain& train, float delta);

    void CreateSupportMarkers(tbSupportPiece& support, const std::wstring& name,
                              const platform::math::Vec3& position, const platform::math::Vec3& rotation);
    // Builds the support's primitive from `descs` at `origin` turned by
    // `pitch`, files its instance in the quad tree, stamps its placement time,
    // and lists, selects and builds it; returns the listed support.
    tbSupportPiece* PlaceSupportPrimitive(std::unique_ptr<tbSupportPiece> support, const std::wstring& name,
                                          const platform::math::Vec3& origin, float pitch,
                                          const std::vector<const Mesh::tbPrimitiveDesc*>& descs,
                                          float placementTime);
    // Where the segment from `from` to `to` meets the ground: the terrain, or
    // what answers the world's ground pick.
    std::optional<platform::math::Vec3> FindGround(const platform::math::Vec3& from,
                                                   const platform::math::Vec3& to) const;
    // How far the ground lies below a support's origin, for its bracing.
    float MeasureSupportHeight(const platform::math::Vec3& origin) const;
    // Whether no ground leg of `desc`, standing under `position` turned by
    // `rotation`, passes through built track or a support blocker.
    bool LegsAreClear(const tbSupportPrimitiveDesc& desc, const platform::math::Vec3& position,
                      const platform::math::Vec3& rotation) const;
    // `piece` as a bridge from the glider to its markers, `span` feet away.
    void ShapeBridge(tbTrackPiece& piece, float span);
    // After a piece's nodes moved: its steps, loft, place and entities anew.
    void ReshapePiece(tbTrackPiece& piece);
    // The bridge's supports every 30 feet from the start of spline `bridge`.
    void PlaceBridgeSupports(int bridge, const platform::math::Vec3& frozenAt);
    void ShowTrackLimitPage();
    void CreatePieceMarkers(tbTrackPiece& piece, const std::wstring& segment,
                            const platform::math::Vec3& position, const platform::math::Vec3& rotation);
    tbILoft* CreatePieceLoft(const std::wstring& segment, int style, tbInstance*& instance);
    // The next growing piece, continuing the finished one; null when the
    // track limit refuses it.
    tbTrackPiece* StartGrowingPiece();
};

}  // namespace Tamber
