/*
 * Builds, dresses and removes the pieces of the track. AddTrackPiece turns a preset into one piece
 * for each pair of neighbouring nodes, with a spline, four markers at its end, a loft along the
 * spline and entities spread over it. Pieces of the player's track are then passed to the
 * followers through HandOverTrackSplines. RemoveLastTrackPiece takes all of this apart again and
 * puts the selection and the support cursor right. A piece is known to the track list, the
 * selection lists and the quad tree, so whatever is added in building needs its counterpart in
 * removal.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/core/Element/Instance.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/spline/Distribution/EntityDistribution.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/Selection.h"
#include "game/track/TrackLooks/TrackLooks.h"
#include "game/track/TrackPlacement/TrackFrame.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// The see-through style of the link buffer, which the ride never follows.
constexpr int kLinkBufferStyle = 3;
// The drop turn that the Racing parks and the editor lay mirrored.
constexpr int kMirroredPreset = 21;
constexpr float kMarkerScale = 0.5f;
// Below the smallest size in UpdateTrackSelection, so the arrow of a new, selected piece grows
// from almost nothing.
constexpr float kArrowScale = 0.01f;
// Where the placement cursor goes back to on a shortened track, as a share
// of the last piece's length.
constexpr float kCursorShare = 0.9f;

// Gives names such as "Track Piece 4 Segement 0". The spline, loft and markers of a piece are all
// named from this text, and CreatePieceLoft refers to the spline by it, so the parts must be built
// from the same string.
std::wstring SegmentName(const std::wstring& piece, std::size_t segment) {
    return piece + L" Segement " + std::to_wstring(segment);
}

}  // namespace

// Returns the piece of the last segment, or null when the track limit refuses it or the preset has
// fewer than two nodes. The limit is not applied to an empty track, in the riding modes or when
// checkLength is false.
tbTrackPiece* tbGame::AddTrackPiece(const std::wstring& name, int preset, int style, bool checkLength,
                                    const tbPlacement* placement, bool objectivePiece) {
    if (checkLength && g_Report.TrackLength >= g_MaxTrackPieces && !m_TrackPieceList.empty() &&
        !IsRidingMode(g_GameMode)) {
        ShowTrackLimitPage();
        return nullptr;
    }
    m_SelectedTrackPiece = static_cast<int>(m_TrackPieceList.size()) - 1;
    // Fixed before the segments: each stands in the frame of the track's end
    // as it was before the piece.
    std::optional<tbTrackFrame> start;
    // A given placement goes before the end of the track. With neither, start stays empty and
    // PlaceTrackNode is given null.
    if (placement != nullptr) {
        start = TrackFrameAt(placement->position, placement->rotation);
    } else if (!m_TrackPieceList.empty()) {
        const tbISpline& last = *m_TrackPieceList.back()->spline;
        const tbISplineNode& end = *last.GetNode(last.GetNodeCount() - 1);
        start = TrackFrameAt(end.GetPosition(), end.GetNodeRotation());
    }
    const tbTrackPreset& shape = *m_TrackPresetList.at(static_cast<std::size_t>(preset));
    const bool mirrored =
        preset == kMirroredPreset && (g_GameMode == kModeRacing || g_GameMode == kModeEditor);
    tbTrackPiece* piece = nullptr;
    // Four nodes make three pieces, from nodes 0-1, 1-2 and 2-3. Written as s + 1 because size() -
    // 1 would wrap around for an empty preset.
    for (std::size_t s = 0; s + 1 < shape.nodes.size(); ++s) {
        const std::wstring segment = SegmentName(name, s);
        auto made = std::make_unique<tbTrackPiece>();
        made->spline =
            tbISplineManager::GetInstance()->CreateSpline(segment + L" Spline", {}, {}, 0, nullptr);
        for (std::size_t j = 0; j < 2; ++j) {
            const tbTrackNode& node = *shape.nodes[s + j];
            const tbPlacedTrackNode placed =
                PlaceTrackNode(node, static_cast<int>(s + j), start ? &*start : nullptr, mirrored);
            pm::Vec3 p = placed.position;
            const pm::Vec3 r = placed.rotation;
            // Lifted to the ground before the node and the markers are made, so both get the same
            // height.
            p.y = std::max(p.y, GetGroundHeight(p.x, p.y, p.z));
            made->spline->AddNode(j == 0 ? L"0" : L"1", p, r, node.stepCount, node.inTangentLength,
                                  node.outTangentLength, node.bankEaseOut, node.bankEaseIn, 0, nullptr);
            // Markers stand at the end node only; the start of a piece is marked by the piece
            // before it.
            if (j == 1) {
                CreatePieceMarkers(*made, segment, p, r);
            }
        }
        made->spline->ComputeBounds();
        made->loft = CreatePieceLoft(segment, style, made->loftInstance);
        // One slot for each part of the style's look. DistributeEntities and RemoveLastTrackPiece
        // match slots and parts by index.
        made->entities.resize(m_LoftEntityList.at(static_cast<std::size_t>(style))->parts.size());
        for (std::unique_ptr<tbTrackPieceEntity>& entity : made->entities) {
            entity = std::make_unique<tbTrackPieceEntity>();
        }
        // No entities are laid out while the glider flies straight; AppendTrackPiece keeps to the
        // same rule as the piece grows.
        if (!(m_TrainFlying && IsGliderInStraightFlight())) {
            DistributeEntities(*made->spline, style, made->entities, 1.0f);
        }
        made->presetIndex = preset;
        made->styleIndex = style;
        made->objectivePiece = objectivePiece;
        // The track list holds its pieces by plain pointer; DestroyAllTrack
        // and RemoveLastTrackPiece delete them.
        piece = made.release();
        m_TrackPieceList.push_back(piece);
        // Only the first segment asks for an exclusive selection, so that the later segments of
        // the preset can join it.
        SelectTrackPiece(piece, s == 0);
    }
    m_SelectedTrackPiece = static_cast<int>(m_TrackPieceList.size()) - 1;
    // The link buffer and the objectives' sections are not ridden yet. TryLinkTrack hands the
    // splines over once a section has joined the track.
    if (style != kLinkBufferStyle && !objectivePiece) {
        HandOverTrackSplines();
        if (m_TrackPieceList.size() == 1 && m_SupportPlacementFollower != nullptr) {
            m_SupportPlacementFollower->SetSpeed(0.0f);
            m_SupportPlacementFollower->Update();
        }
    }
    return piece;
}

// False as well when there is no controller or it is not a glider, since the cast then gives null.
bool tbGame::IsGliderInStraightFlight() const {
    const auto* glider = dynamic_cast<const Input::tbIControllerGlider*>(m_GliderController);
    return glider != nullptr && glider->IsStraightFlight();
}

void tbGame::ShowTrackLimitPage() {
    if (m_GameMenu == nullptr) {
        return;
    }
    if (GUI::tbIPage* page = m_GameMenu->GetPage(m_MenuFolder + L"MaxTrack/MaxTrack.xml"); page != nullptr) {
        m_GameMenu->SetPage(page, 0.0f);
    }
}

void tbGame::CreatePieceMarkers(tbTrackPiece& piece, const std::wstring& segment, const pm::Vec3& position,
                                const pm::Vec3& rotation) {
    struct tbMarkerKind {
        const wchar_t* suffix;
        float scale;
        tbInstance* tbTrackPiece::*marker;
        // The editor shows it from the start; the riding modes never do.
        bool shownInEditor;
    };
    // The order has to match m_TrackNodeMeshes, because kind k is an instance of mesh k.
    // RemoveLastTrackPiece lists the markers in this order too, to give each one back to the mesh
    // that made it.
    static constexpr std::array<tbMarkerKind, 4> kKinds = {{
        {L" NodeNormal", kMarkerScale, &tbTrackPiece::markerNormal, false},
        {L" NodeSelected", kMarkerScale, &tbTrackPiece::markerSelected, true},
        {L" NodeLocked", kMarkerScale, &tbTrackPiece::markerLocked, false},
        {L" NodeArrow", kArrowScale, &tbTrackPiece::markerArrow, true},
    }};
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const float scale = kKinds[k].scale;
        tbInstance* marker = m_TrackNodeMeshes[k]->CreateInstance(segment + kKinds[k].suffix, position,
                                                                  {scale, scale, scale}, rotation, 1);
        m_QuadTree->InsertNode(marker);
        // The markers exist in every mode and are merely disabled, so other code can read
        // positions from markerNormal even while it is hidden.
        if (!kKinds[k].shownInEditor || IsRidingMode(g_GameMode)) {
            marker->SetEnabled(0);
        }
        piece.*kKinds[k].marker = marker;
    }
}

tbILoft* tbGame::CreatePieceLoft(const std::wstring& segment, int style, tbInstance*& instance) {
    // Plain pointers into the style's list, which keeps owning the descriptions.
    std::vector<const Mesh::tbLoftDesc*> descs;
    for (const std::unique_ptr<Mesh::tbLoftDesc>& desc :
         m_TrackLoftDescList.at(static_cast<std::size_t>(style))->descs) {
        descs.push_back(desc.get());
    }
    tbILoft* loft =
        tbIMeshManager::GetInstance()->CreateLoftFromDescs(segment, segment + L" Spline", descs, 0, nullptr);
    // A loft's groups are loft groups.
    static_cast<tbILoftGroup*>(loft->GetMeshGroup(0))->SetUserValue(1);
    instance = loft->CreateInstance(segment + L" Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    m_QuadTree->InsertNode(instance);
    return loft;
}

// Can be called again whenever the spline changes: the instances already in a slot are passed back
// in, and the slot's list is kept for the next call.
int tbGame::DistributeEntities(tbISpline& spline, int style,
                               std::vector<std::unique_ptr<tbTrackPieceEntity>>& entities,
                               float endFraction) {
    const tbLoftEntity& look = *m_LoftEntityList.at(static_cast<std::size_t>(style));
    for (std::size_t j = 0; j < look.parts.size() && j < entities.size(); ++j) {
        const tbLoftEntityPart& part = *look.parts[j];
        tbEntityGroup group(L"Entity Group");
        group.templates = {part.mesh};
        // Minimum and maximum are set alike here and below, so offset, scale and spacing have no
        // range to vary in.
        group.offsetMin = part.offset;
        group.offsetMax = part.offset;
        group.scaleMin = part.scale;
        group.scaleMax = part.scale;
        group.headingOnly = part.keepLevel ? 1 : 0;
        tbDistributeEntityDesc desc(L"Distribute Entity Description");
        desc.groups = {&group};
        desc.lastNodeMin = {0.0f, 1.0f};
        desc.lastNodeMax = {0.0f, 1.0f};
        desc.endMin = {1.0f, 1.0f, endFraction};
        desc.endMax = {1.0f, 1.0f, endFraction};
        desc.stepMin = {0.0f, 0.0f, part.spacing};
        desc.stepMax = {0.0f, 0.0f, part.spacing};
        std::vector<tbINode*>& instances = entities[j]->instances;
        // Instances counted here are in the quad tree already and only need their place checked.
        // If 10 become 13, numbers 0 to 9 are checked and 10 to 12 are inserted.
        const std::size_t reused = instances.size();
        spline.DistributeEntities(desc, instances);
        for (std::size_t k = 0; k < instances.size(); ++k) {
            if (k < reused) {
                m_QuadTree->VerifyNodePlacement(instances[k]);
            } else {
                m_QuadTree->InsertNode(instances[k]);
            }
        }
    }
    return 1;
}

int tbGame::SelectTrackPiece(tbTrackPiece* piece, bool exclusive) {
    SelectInLists(piece, exclusive, m_SelectTrackPieceList, m_UnselectTrackPieceList);
    return 1;
}

// Leaves at least one piece, on which the selection and the cursor can fall back.
int tbGame::RemoveLastTrackPiece() {
    if (m_TrackPieceList.size() < 2) {
        return 1;
    }
    tbTrackPiece* piece = m_TrackPieceList.back();
    m_TrackPieceList.pop_back();
    // Pieces of an objective and opening pieces leave the list but are not deleted here.
    if (piece->objectivePiece || IsOpeningPiece(piece)) {
        return 1;
    }
    // With the piece already taken off, the size is its former index: of 6 pieces the last had
    // index 5.
    DeleteSupportsOnPiece(static_cast<int>(m_TrackPieceList.size()));
    const std::array<tbInstance*, 4> markers = {piece->markerNormal, piece->markerSelected,
                                                piece->markerLocked, piece->markerArrow};
    for (std::size_t k = 0; k < markers.size(); ++k) {
        // Out of the quad tree before it is deleted, so that the tree never holds a pointer to a
        // dead instance. The entities and the loft below follow the same order.
        m_QuadTree->RemoveNode(markers[k]);
        m_TrackNodeMeshes[k]->DeleteInstance(markers[k]);
    }
    const tbLoftEntity& look = *m_LoftEntityList.at(static_cast<std::size_t>(piece->styleIndex));
    for (std::size_t j = 0; j < piece->entities.size(); ++j) {
        for (tbINode* instance : piece->entities[j]->instances) {
            m_QuadTree->RemoveNode(instance);
            // The mesh that made the instance deletes it, found by the piece's own style rather
            // than the current m_TrackStyle.
            look.parts[j]->mesh->DeleteInstance(dynamic_cast<tbInstance*>(instance));
        }
    }
    m_QuadTree->RemoveNode(piece->loftInstance);
    piece->loft->DeleteInstance(piece->loftInstance);
    // The loft goes before the spline it runs along.
    tbIMeshManager::GetInstance()->DeleteLoft(piece->loft, 1);
    tbISplineManager::GetInstance()->DeleteSpline(piece->spline, 1);
    // Both lists are cleared of the piece before it is deleted, because UpdateTrackSelection
    // follows their pointers.
    std::erase(m_SelectTrackPieceList, piece);
    std::erase(m_UnselectTrackPieceList, piece);
    delete piece;
    SelectTrackPiece(m_TrackPieceList.back(), true);
    m_SelectedTrackPiece = static_cast<int>(m_TrackPieceList.size()) - 1;
    // The followers get a list without the deleted spline before the cursor is moved and updated.
    HandOverTrackSplines();
    // Only a cursor that stood on the removed piece is moved. It goes to 90 percent of the new
    // last piece: 45 on a length of 50.
    if (m_SupportPlacementFollower != nullptr &&
        m_SupportPlacementFollower->GetSplineIndex() > m_SelectedTrackPiece) {
        m_SupportPlacementFollower->SetSplineIndex(m_SelectedTrackPiece);
        m_SupportPlacementFollower->SetDistance(kCursorShare * m_TrackPieceList.back()->spline->GetLength());
        m_SupportPlacementFollower->SetSpeed(0.0f);
        m_SupportPlacementFollower->Update();
    }
    return 1;
}

}  // namespace Tamber
