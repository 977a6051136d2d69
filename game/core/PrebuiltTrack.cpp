// Prebuilt track images from the Workshop: the checked image laid as track
// and supports after what the level has built.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Primitive/IPrimitive.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackLooks/TrackLooks.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

// A support's primitive stands this far below its marker along the track's up.
constexpr float kSupportDrop = 4.2f;
// The level lays the first two pieces of an image's track.
constexpr int kFirstImagePiece = 2;
constexpr std::size_t kLastStep = 99;

// Every image laid gets names of its own: the running counter follows the
// number within the image.
std::wstring Numbered(const wchar_t* what, std::size_t number, int counter) {
    return std::wstring(L"PreBuilt Track") + what + std::to_wstring(number) + L"-" + std::to_wstring(counter);
}

// The free-form piece ends where its last stored step stands.
void EndAtLastStep(tbTrackPiece& piece, const tbTrackImagePiece& from) {
    tbISpline& spline = *piece.spline;
    // Step k of the spline is step k - (steps before) of its segment: walk
    // the segments once rather than look each step up from the start.
    std::size_t k = 0;
    for (int n = 0; n + 1 < spline.GetNodeCount() && k < from.steps.size(); ++n) {
        tbISplineNode& segment = *spline.GetNode(n);
        const std::size_t first = k;
        for (; k < from.steps.size() && k - first < static_cast<std::size_t>(segment.GetStepCount()); ++k) {
            segment.SetStep(static_cast<int>(k - first), from.steps[k]);
        }
    }
    const tbSplineStep& last = from.steps.at(kLastStep);
    spline.SetLength(last.distance);
    spline.GetNode(0)->SetLength(last.distance);
    for (tbInstance* marker :
         {piece.markerNormal, piece.markerSelected, piece.markerLocked, piece.markerArrow}) {
        marker->SetPosition(last.position);
        marker->SetDirection(last.forward);
        marker->SetUp(last.up);
    }
    pm::Vec3 angles;
    VectorsToAngles(angles, last.forward, last.up);
    tbISplineNode& end = *spline.GetNode(spline.GetNodeCount() - 1);
    end.SetPosition(last.position);
    end.SetNodeRotation(angles.x, angles.y, angles.z);
    end.SetDirection(last.forward);
    end.SetUp(last.up);
    end.SetOrientation(last.side.x, last.side.y, last.side.z);
}

}  // namespace

int tbGame::UpdateWorkshopRequests() {
    // Two requests in one frame would lay two images at once; the path's
    // waits for the next frame.
    if (m_WorkshopTrackNumber != -1) {
        LoadWorkshopTrack();
        m_WorkshopTrackNumber = -1;
    } else if (!m_WorkshopTrackPath.empty()) {
        LoadWorkshopTrack();
        m_WorkshopTrackPath.clear();
    }
    return 1;
}

int tbGame::LoadWorkshopTrack() {
    if (m_SelectedWorkshopEntry < 0 ||
        static_cast<std::size_t>(m_SelectedWorkshopEntry) >= m_WorkshopEntryList.size()) {
        return 1;
    }
    const std::wstring request = m_WorkshopTrackNumber != -1
                                     ? L"Tracks/Track" + std::to_wstring(m_WorkshopTrackNumber) + L".wcr"
                                     : m_WorkshopTrackPath;
    const platform::os::PathResult resolved = ResolveWorkshopName(WorkshopFolders(), request);
    if (!resolved.ok) {
        platform::os::DebugOutput("error: " + resolved.error);
        return 1;
    }
    tbTrackImage image;
    std::string error;
    if (ReadWorkshopImage(m_WorkshopEntryList, m_SelectedWorkshopEntry, image, error) !=
        tbWorkshopRead::kRead) {
        platform::os::DebugOutput("error: " + error);
        return 1;
    }
    BuildTrackImage(image);
    ShowReplayInstructions();
    return 1;
}

int tbGame::BuildTrackImage(const tbTrackImage& image) {
    tbISplineManager* splines = tbISplineManager::GetInstance();
    // The image's pieces follow the track's end, which a closed circuit
    // has joined to its start: open it first, or opening it for an open
    // image would move the image's own last node.
    SetCircuitClosed(false);
    for (std::size_t i = 0; i < image.pieces.size(); ++i) {
        const tbTrackImagePiece& from = image.pieces[i];
        ++m_TrackPieceCounter;
        const std::wstring segment = Numbered(L" Segement ", i + kFirstImagePiece, m_TrackPieceCounter);
        auto made = std::make_unique<tbTrackPiece>();
        made->spline = splines->CreateSpline(segment + L" Spline", {}, {}, 0, nullptr);
        for (const tbTrackNode* node : {&from.startNode, &from.endNode}) {
            made->spline->AddNode(node == &from.startNode ? L"0" : L"1", node->position, node->rotation,
                                  node->stepCount, node->inTangentLength, node->outTangentLength,
                                  node->bankEaseOut, node->bankEaseIn, 0, nullptr);
        }
        CreatePieceMarkers(*made, segment, from.endNode.position, from.endNode.rotation);
        made->spline->ComputeBounds();
        if (from.presetIndex == kFreeFormPreset) {
            EndAtLastStep(*made, from);
        }
        made->loft = CreatePieceLoft(segment, from.styleIndex, made->loftInstance);
        if (!from.shown) {
            made->loftInstance->SetEnabled(0);
        }
        made->entities.resize(m_LoftEntityList.at(static_cast<std::size_t>(from.styleIndex))->parts.size());
        for (std::unique_ptr<tbTrackPieceEntity>& entity : made->entities) {
            entity = std::make_unique<tbTrackPieceEntity>();
        }
        if (from.shown) {
            DistributeEntities(*made->spline, from.styleIndex, made->entities, 1.0f);
        }
        made->presetIndex = from.presetIndex;
        made->styleIndex = from.styleIndex;
        // The track list holds its pieces by plain pointer; DestroyAllTrack
        // deletes them.
        tbTrackPiece* piece = made.release();
        m_TrackPieceList.push_back(piece);
        SelectTrackPiece(piece, false);
    }
    m_SelectedTrackPiece = static_cast<int>(m_TrackPieceList.size()) - 1;
    HandOverTrackSplines();
    if (m_TrackPieceList.size() == 1) {
        m_SupportPlacementFollower->SetSpeed(0.0f);
        m_SupportPlacementFollower->Update();
    }
    // Closing joins the image's end to the track's start and lets the train
    // run on round the circuit.
    SetCircuitClosed(image.circuitClosed);
    m_StationLinked = image.stationLinked;
    m_ResultsShown = true;
    m_PrebuiltTrackLoaded = true;
    m_SupportPlacementFollower->SetSplineIndex(image.cursorSplineIndex);
    m_SupportPlacementFollower->SetDistance(image.cursorDistance);
    m_SupportPlacementFollower->SetSpeed(0.0f);
    m_SupportPlacementFollower->Update();
    // One chain shared by every support's follow spline, not a copy each.
    auto chain = std::make_shared<std::vector<tbISpline*>>();
    for (const tbTrackPiece* piece : m_TrackPieceList) {
        chain->push_back(piece->spline);
    }
    const std::shared_ptr<const std::vector<tbISpline*>> path = std::move(chain);
    for (std::size_t b = 0; b < image.supports.size(); ++b) {
        const tbTrackImageSupport& from = image.supports[b];
        ++m_SupportPieceCounter;
        auto support = std::make_unique<tbSupportPiece>();
        support->type = from.type;
        CreateSupportMarkers(*support, Numbered(L" Support Marker ", b, m_SupportPieceCounter), from.position,
                             from.rotation);
        const std::vector<tbFollowSplineInstance*> followers = support->MakeMarkerFollowers();
        support->followSpline =
            splines->CreateFollowSpline(Numbered(L" Follow Spline ", b, m_SupportPieceCounter), {}, followers,
                                        from.followSplineIndex, from.followDistance, 0.0f, 0, nullptr);
        support->followSpline->ShareSplines(path);
        support->followSpline->Update();
        // The image's fitted cylinders, not fitted again.
        const Mesh::tbPrimitiveDesc& look =
            *m_SupportDescList.at(static_cast<std::size_t>(from.type))->descs.at(0);
        support->fitted = std::make_unique<tbSupportPrimitiveDesc>();
        support->fitted->type = from.type;
        std::vector<Mesh::tbPrimitiveDataDesc*> shapes;
        for (const Mesh::tbCylinderDesc& cylinder : from.cylinders) {
            support->fitted->cylinders.push_back(std::make_unique<Mesh::tbCylinderDesc>(cylinder));
            shapes.push_back(support->fitted->cylinders.back().get());
        }
        support->fitted->descs.push_back(std::make_unique<Mesh::tbPrimitiveDesc>(
            look.name, std::move(shapes), look.lods, look.material, look.uvMode));
        const std::wstring name = Numbered(L" Support ", b, m_SupportPieceCounter);
        const pm::Vec3 origin = from.position - from.up * kSupportDrop;
        const Mesh::tbPrimitiveDesc* desc = support->fitted->descs.front().get();
        PlaceSupportPrimitive(std::move(support), name, origin, from.rotation.x, {desc},
                              Tamber::GetInstance()->GetTime());
        m_SelectedSupportPiece = static_cast<int>(m_SupportPieceList.size()) - 1;
    }
    return 1;
}

}  // namespace Tamber
