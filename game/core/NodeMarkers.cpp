/*
 * Builds the marker meshes for track and support nodes and the cursor that shows where the next
 * support would go. One table drives it: each row yields a material and a static mesh, and the
 * meshes are then dealt out to the track markers, the support markers and the cursor by their
 * position in the table. The cursor is a node and an arrow carried by one follow spline, which the
 * support code later reads and moves. The quad tree must exist before this runs.
 */
#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/Element/Instance.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/spline/FollowSpline/FollowSpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"

namespace Tamber {
namespace {

// A marker mesh: its name, part file, material and colour texture.
struct tbMarkerLook {
    const wchar_t* mesh;
    const wchar_t* part;
    const wchar_t* material;
    const wchar_t* colour;
};

// The four track markers, the four support markers, then the placement cursor.
constexpr std::array<tbMarkerLook, 9> kMarkerLooks = {{
    {L"Track Node Normal", L"Models\\Node.stm", L"Track Node Normal Material", L"Textures\\cyan.tga"},
    {L"Track Node Selected", L"Models\\Node.stm", L"Track Node Selected Material", L"Textures\\red.tga"},
    {L"Track Node Locked", L"Models\\Node.stm", L"Track Node Locked Material", L"Textures\\orange.tga"},
    {L"Track Node Arrow", L"Models\\NodeArrow.stm", L"Track Node Arrow Material", L"Textures\\nodearrow.tga"},
    {L"Support Node Normal", L"Models\\Node.stm", L"Support Node Normal Material", L"Textures\\purple.tga"},
    {L"Support Node Selected", L"Models\\Node.stm", L"Support Node Selected Material", L"Textures\\red.tga"},
    {L"Support Node Locked", L"Models\\Node.stm", L"Support Node Locked Material", L"Textures\\orange.tga"},
    {L"Support Node Arrow", L"Models\\NodeArrow.stm", L"Support Node Arrow Material",
     L"Textures\\nodearrow.tga"},
    {L"Support Placement Node", L"Models\\Node.stm", L"Support Placement Node Material",
     L"Textures\\yellow.tga"},
}};
constexpr float kCursorScale = 0.5f;
// The cursor rides this far above the track along its up.
constexpr float kCursorLift = 5.0f;
constexpr float kCursorStartDistance = 77.0f;

}  // namespace

int tbGame::CreateNodeMarkers() {
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    // The meshes below refer to these materials by name, so the materials are made first.
    for (const tbMarkerLook& look : kMarkerLooks) {
        materials->CreateMaterialFromDescription(
            look.material,
            Material::tbMaterialDescription(look.colour, L"Textures\\blank_normal.tga",
                                            L"Bumped Vertex Shader", L"Bumped Pixel Shader"),
            0, 1, 0, nullptr);
    }
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    // Slot k holds the mesh of row k, so the table's order alone decides which member a mesh ends
    // up in.
    std::array<tbIStaticMesh*, kMarkerLooks.size()> made{};
    for (std::size_t k = 0; k < kMarkerLooks.size(); ++k) {
        made[k] = meshes->CreateStaticMesh(kMarkerLooks[k].mesh, kMarkerLooks[k].part,
                                           kMarkerLooks[k].material, nullptr, 0, nullptr);
    }
    // The member arrays' sizes cut the table: with four markers each, rows 0 to 3 go to the track,
    // rows 4 to 7 to the supports and row 8 is the cursor. A row added or moved shifts the rest.
    std::copy_n(made.begin(), m_TrackNodeMeshes.size(), m_TrackNodeMeshes.begin());
    std::copy_n(made.begin() + m_TrackNodeMeshes.size(), m_SupportNodeMeshes.size(),
                m_SupportNodeMeshes.begin());
    m_SupportPlacementMesh = made.back();
    // Both cursor parts start disabled and at the default position; the follow spline gives them
    // their place.
    auto placeCursor = [this](tbIStaticMesh& mesh, const wchar_t* name) {
        tbInstance* cursor = mesh.CreateInstance(name, {}, {kCursorScale, kCursorScale, kCursorScale}, {}, 1);
        m_QuadTree->InsertNode(cursor);
        cursor->SetEnabled(0);
        return cursor;
    };
    m_SupportPlacementNode = placeCursor(*m_SupportPlacementMesh, L"Support Placement Node Instance");
    // Index 3 is the track's arrow row, so the cursor borrows that mesh instead of having an arrow
    // of its own.
    m_SupportPlacementArrow = placeCursor(*m_TrackNodeMeshes[3], L"Support Placement NodeArrow Instance");
    std::vector<tbFollowSplineInstance*> followers;
    // The game keeps ownership of the followers, while the follow spline is given plain pointers,
    // so they must outlive it.
    for (std::size_t k = 0; k < m_PlacementFollowers.size(); ++k) {
        m_PlacementFollowers[k] = std::make_unique<tbFollowSplineInstance>();
        m_PlacementFollowers[k]->node = k == 0 ? m_SupportPlacementNode : m_SupportPlacementArrow;
        m_PlacementFollowers[k]->offset = {0.0f, kCursorLift, 0.0f};
        followers.push_back(m_PlacementFollowers[k].get());
    }
    // The spline list starts empty, and the zero speed keeps the cursor at its start distance
    // until other code moves it.
    m_SupportPlacementFollower = tbISplineManager::GetInstance()->CreateFollowSpline(
        L"Support Placement Node Follow Spline", {}, followers, 0, kCursorStartDistance, 0.0f, 0, nullptr);
    return 1;
}

}  // namespace Tamber
