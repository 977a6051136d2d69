#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "game/train/TrainRecords.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbICamera;
class tbIFollowSpline;
class tbINode;
class tbIParameters;
class tbIQuadTree;
class tbILoft;
class tbInstance;
class tbISpline;
class tbSplineStep;
class tbIStaticMesh;
struct tbFollowSplineInstance;
struct tbLoftEntity;
struct tbPlacement;
struct tbStage;
struct tbSupportConfig;
struct tbSupportGroup;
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
class tbPrimitiveLODDesc;
}  // namespace Mesh
namespace GUI {
class tbIMenu;
class tbIPage;
}  // namespace GUI
namespace Input {
class tbIController;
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
    // Subscribes the frame, render, resume, reset and after-render handlers
    // on `events` (the root's bus), in that order.
    int RegisterEvents(tbIEventManager* events) override;

    // Event handlers; the argument is ignored.
    int OnFrame(std::uintptr_t argument);
    int OnRender(std::uintptr_t argument);
    int OnResume(std::uintptr_t argument);
    int OnReset(std::uintptr_t argument);
    int OnAfterRender(std::uintptr_t argument);

    // The level set-up: everything the level needs, once, from the constructor.
    int InitLevel();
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
    // The support descriptions of the twenty types, the groups and the
    // configurations; once, from the level set-up after the node markers.
    int CreateSupportDescs();
    // The support type under `current` from the track's shape there and a
    // step of the same spline a little behind (`earlier`): a new group draws
    // its member, within a group the type stays.
    int ChooseSupportType(const tbSplineStep& current, const tbSplineStep& earlier);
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
    // What a train part's box calls when it touches `argument` (a body).
    int OnTrainHitObject(std::uintptr_t argument);

    // The tutorial step of the frame: the run's clock and track statistics.
    int UpdateTutorialPrompts();
    // The intro step of the frame: the opening fly-over and intro pages.
    int UpdateIntroPages();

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
    bool m_OpeningCameraRunning = true;
    tbINode* m_GliderNode = nullptr;
    Input::tbIController* m_GliderController = nullptr;
    int m_GrowthStep = 0;
    bool m_TrainFlying = false;
    platform::math::Vec3 m_LastGrowthPoint;
    platform::math::Vec3 m_LastSupportPoint;
    int m_TrackPieceCounter = 0;
    int m_SupportPieceCounter = 0;
    std::unique_ptr<tbTrackPiece> m_LinkBufferPiece;
    std::wstring m_MenuFolder;
    std::wstring m_LevelFolder;
    // Two rows of four (see tbOpeningDirection): the placed first pieces,
    // then the piece that continues each.
    std::array<std::unique_ptr<tbTrackPiece>, 2 * kOpeningDirections> m_OpeningPieces;
    int m_DetailLevel = 4;
    bool m_UseEnvironmentMaps = true;
    bool m_UseLensFlares = true;
    bool m_UseAnimatedChain = true;
    int m_TrackStyle = 0;
    float m_RideTime = 0.0f;
    float m_TimeLimit = 0.0f;
    // The run's results report is up.
    bool m_ResultsShown = false;
    bool m_OptionsChanged = false;
    bool m_ReportOpened = false;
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

private:
    void ShowTrackLimitPage();
    void CreatePieceMarkers(tbTrackPiece& piece, const std::wstring& segment,
                            const platform::math::Vec3& position, const platform::math::Vec3& rotation);
    tbILoft* CreatePieceLoft(const std::wstring& segment, int style, tbInstance*& instance);
    // The next growing piece, continuing the finished one; null when the
    // track limit refuses it.
    tbTrackPiece* StartGrowingPiece();
};

}  // namespace Tamber
