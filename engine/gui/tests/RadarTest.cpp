/*
 * Checks the radar: where its disc and blips are placed, which mesh a blip joins, and which camera
 * it is drawn through. The fixture writes the blip model and texture, creates the materials and
 * makes a viewer camera active, since a radar is created from those materials and placed relative
 * to that camera. AddBlip ties a blip instance to a node, and firing kUpdate on the radar's
 * instance then moves, hides, enables or disables the blips. Positions and enabled states must
 * therefore be read after an update, while blip counts and names change at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Node/INode.h"
#include "engine/gui/Radar/IRadar.h"
#include "engine/gui/Radar/Radar.h"
#include "engine/gui/tests/GuiTestSupport.h"
#include "engine/material/Texture/ITexture.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/StaticMeshData/PartFile.h"
#include "platform/math/Math.h"

namespace gui_test {
namespace {

using Tamber::tbINode;
using Tamber::tbInstance;
using Tamber::GUI::tbRadar;
namespace pm = platform::math;

// A viewer at the origin looking along +z with up +y (heading 0): the radar
// centre is 25 feet ahead, 13.3 to the left and 7.8 below.
constexpr pm::Vec3 kCentre{-13.3f, -7.8f, 25.0f};

class RadarTest : public ::testing::Test {
protected:
    // The files come first, then the materials that name them, and the radar is left to the tests,
    // which choose its friendly material through Create.
    void SetUp() override {
        ASSERT_TRUE(m_Session.Ready());
        Tamber::Mesh::tbPartGeometry square;
        // Corners of a unit square, clockwise from the top left. Only the first entry spells out
        // std::pair, because it fixes the element type for the others.
        for (const auto& [x, y] : {std::pair{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}) {
            Tamber::Mesh::tbStaticMeshVertex vertex{};
            vertex.position = {x, y, 0.0f, 0.0f};
            square.vertices.push_back(vertex);
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        square.indices = {0, 1, 2, 0, 2, 3};
        m_Data.WriteBytes("Common/Models/hud_radar_enemy.stm", Tamber::Mesh::WritePartFile(square));
        m_Data.WriteTexture("Common/Textures/hud_radar_enemy_1.tga", 1, 1, {0xFFFFFFFFu});
        auto* materials = Tamber::Material::tbMaterialManager::GetInstance();
        for (const auto& [material, texture] :
             {std::pair{L"Radar Material", L"Textures\\White.tga"},
              {L"Radar Blip Material", L"Common\\Textures\\hud_radar_enemy_1.tga"},
              {L"Radar Blip 2 Material", L"Textures\\White.tga"}}) {
            materials->CreateSimpleMaterial(material, texture, L"Unlit Vertex Shader", L"Unlit Pixel Shader",
                                            0, 0, 0, nullptr);
        }
        Tamber::Camera::tbCameraManager* cameras = Tamber::Camera::tbCameraManager::GetInstance();
        // At the origin with no rotation, which is the viewer kCentre was worked out for; a test
        // that moves it cannot compare with kCentre.
        m_Viewer = cameras->CreateCamera(L"Viewer", {}, {}, 1.0f, 1400.0f, 1.0f, 1.0f, 0, nullptr);
        cameras->SetActiveCamera(m_Viewer);
    }
    // Gives null when no radar comes back or it is not a tbRadar. Calling it also sets up the
    // radar's camera and the blip texture's tint, so some tests ignore the result.
    tbRadar* Create(const std::wstring& friendlyMaterial) {
        return dynamic_cast<tbRadar*>(m_Session.Gui()->CreateRadar(
            L"Radar", L"Radar Material", L"Radar Blip Material", friendlyMaterial, 0, nullptr));
    }
    tbINode* Node(const std::wstring& name, const pm::Vec3& position) {
        tbINode* node = m_Session.Root()->CreateNode(name);
        node->SetPosition(position);
        return node;
    }
    // The node must have a blip: FindBlip returns null for one without, and the result is used
    // unchecked.
    static const Tamber::tbElement* BlipElement(const tbRadar& radar, const tbINode* node) {
        return radar.FindBlip(node)->GetGroup(0)->GetElement(0);
    }

    ScratchData m_Data;
    GuiSession m_Session{64, 64};
    Tamber::tbICamera* m_Viewer = nullptr;
};

TEST_F(RadarTest, AnInstanceHasHalfItsScaleAndItsDiscFollowsTheViewer) {
    tbRadar* radar = Create(L"Radar Blip 2 Material");
    ASSERT_NE(radar, nullptr);
    tbInstance* instance = radar->CreateInstance(L"Radar Instance", {}, {30.0f, 30.0f, 30.0f}, {}, 0);
    // Asked for 30, the instance keeps 15.
    EXPECT_EQ(instance->GetScale().x, 15.0f);
    // The disc is placed during the update, from the active camera, and not when the instance is
    // created.
    instance->Fire(Tamber::Events::kUpdate);
    const pm::Vec3 disc = instance->GetGroup(0)->GetElement(0)->GetPosition();
    EXPECT_NEAR(disc.x, kCentre.x, 1e-4f);
    EXPECT_NEAR(disc.y, kCentre.y, 1e-4f);
    EXPECT_NEAR(disc.z, kCentre.z, 1e-4f);
    EXPECT_EQ(m_Session.Gui()->GetRadar(L"Radar"), radar);
}

TEST_F(RadarTest, ABlipSitsAtItsNodesOffsetInRadarUnitsAndHidesBeyondRange) {
    tbRadar* radar = Create(L"Radar Blip 2 Material");
    tbInstance* instance = radar->CreateInstance(L"Radar Instance", {}, {30.0f, 30.0f, 30.0f}, {}, 0);
    // One radar unit is 500 feet: 500 to the right gives an offset of 1.0 in x, and 1100 ahead
    // gives 1100 / 500 = 2.2. The third node, at 1300, is out of range.
    tbINode* right = Node(L"Right", {500.0f, 0.0f, 0.0f});
    tbINode* near = Node(L"Near", {0.0f, 0.0f, 1100.0f});
    tbINode* far = Node(L"Far", {0.0f, 0.0f, 1300.0f});
    for (tbINode* node : {right, near, far}) {
        radar->AddBlip(node, 0);
    }
    instance->Fire(Tamber::Events::kUpdate);
    const pm::Vec3 offset = BlipElement(*radar, right)->GetPosition() - kCentre;
    EXPECT_NEAR(offset.x, 1.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-4f);
    // Distance ahead of the viewer becomes height on the disc, so a node's z shows up in the
    // blip's y.
    EXPECT_NEAR(BlipElement(*radar, near)->GetPosition().y, kCentre.y + 2.2f, 1e-4f);
    // An out-of-range blip is moved far down rather than removed, so FindBlip still returns it.
    EXPECT_LT(BlipElement(*radar, far)->GetPosition().y, -99000.0f);
}

TEST_F(RadarTest, ADisabledRadarDisablesItsBlipsUntilItIsEnabledAgain) {
    tbRadar* radar = Create(L"Radar Blip 2 Material");
    tbInstance* instance = radar->CreateInstance(L"Radar Instance", {}, {30.0f, 30.0f, 30.0f}, {}, 0);
    tbINode* node = Node(L"Gem", {100.0f, 0.0f, 100.0f});
    radar->AddBlip(node, 1);
    instance->SetEnabled(0);
    // The blips take over the radar's state only here, so a disabled instance must still react to
    // kUpdate.
    instance->Fire(Tamber::Events::kUpdate);
    EXPECT_EQ(BlipElement(*radar, node)->GetEnabled(), 0);
    instance->SetEnabled(1);
    instance->Fire(Tamber::Events::kUpdate);
    EXPECT_EQ(BlipElement(*radar, node)->GetEnabled(), 1);
}

TEST_F(RadarTest, ASecondBlipOfANodeReplacesAndDeletesTheFirst) {
    tbRadar* radar = Create(L"Radar Blip 2 Material");
    tbINode* node = Node(L"Token", {});
    radar->AddBlip(node, 0);
    // The second argument picks the mesh: 0 enemy, 1 friendly. The new blip goes to the other
    // mesh, so the old one has to be deleted from the mesh it was made in.
    radar->AddBlip(node, 1);
    EXPECT_EQ(radar->GetBlipMesh()->GetInstanceCount(), 0);
    ASSERT_EQ(radar->GetFriendlyBlipMesh()->GetInstanceCount(), 1);
    EXPECT_EQ(radar->FindBlip(node), radar->GetFriendlyBlipMesh()->GetInstance(0));
    EXPECT_EQ(radar->FindBlip(node)->GetName(), L"Blip 2 Instance");
    EXPECT_EQ(radar->RemoveBlip(node), 1);
    EXPECT_EQ(radar->GetFriendlyBlipMesh()->GetInstanceCount(), 0);
    EXPECT_EQ(radar->FindBlip(node), nullptr);
    // Removing a blip that is already gone also returns 1, so the result does not tell whether
    // there was one.
    EXPECT_EQ(radar->RemoveBlip(node), 1);
}

TEST_F(RadarTest, AFriendlyBlipWithoutAFriendlyMeshIsAnEnemyBlip) {
    tbRadar* radar = Create(L"");
    EXPECT_EQ(radar->GetFriendlyBlipMesh(), nullptr);
    tbINode* node = Node(L"Friend", {});
    // The friendly flag is set, yet with no friendly mesh the blip falls back to the enemy mesh
    // and takes its instance name.
    radar->AddBlip(node, 1);
    ASSERT_EQ(radar->GetBlipMesh()->GetInstanceCount(), 1);
    EXPECT_EQ(radar->FindBlip(node)->GetName(), L"Blip Instance");
    radar->RemoveBlip(node);
    EXPECT_EQ(radar->GetBlipMesh()->GetInstanceCount(), 0);
}

TEST_F(RadarTest, EnemyBlipsAreTintedRedAndTheRadarCameraIsOrthographic) {
    // Called for its side effects: the tint and the camera checked below come from creating the
    // radar.
    Create(L"");
    const Tamber::Material::tbITexture* texture =
        Tamber::Material::tbMaterialManager::GetInstance()->FindTexture(
            L"Common\\Textures\\hud_radar_enemy_1.tga");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetConstant().x, 1.0f);
    EXPECT_EQ(texture->GetConstant().y, 0.0f);
    EXPECT_EQ(texture->GetConstant().z, 0.0f);
    const Tamber::tbICamera* camera =
        Tamber::Camera::tbCameraManager::GetInstance()->FindCamera(L"Radar Camera");
    ASSERT_NE(camera, nullptr);
    // Mode 1 is the orthographic projection.
    EXPECT_EQ(camera->GetProjectionMode(), 1);
}

TEST_F(RadarTest, ARadarMeshDrawsThroughTheRadarCameraAndRestoresTheViewer) {
    tbRadar* radar = Create(L"");
    // A position away from the origin shows that the radar camera takes over the viewer's place.
    m_Viewer->SetPosition({3.0f, 4.0f, 5.0f});
    auto* events = dynamic_cast<Tamber::tbEventManager*>(radar->GetBacking());
    Tamber::tbICamera* seen = nullptr;
    // Subscribes to the mesh's own render event, so it runs in the middle of the draw, the only
    // time the radar camera is active. A local class cannot use the test's variables, so it
    // reports through a pointer.
    struct Watcher : Tamber::tbProcess {
        Tamber::tbICamera** seen = nullptr;
        int Look(std::uintptr_t) {
            *seen = Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera();
            return 1;
        }
    } watcher;
    watcher.seen = &seen;
    events->AddEvent(Tamber::Events::kRender, Tamber::MakeDelegate(&watcher, &Watcher::Look), &watcher, 0,
                     Tamber::kForever, 0.0f, 1, 1);
    // kApplyQueued goes along so that the event just added already takes part in this firing.
    events->Fire(Tamber::Events::kApplyQueued | Tamber::Events::kRender);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->GetName(), L"Radar Camera");
    EXPECT_EQ(seen->GetPosition().x, 3.0f);
    // Once the firing is over the viewer is active again, so whatever is drawn next uses the right
    // camera.
    EXPECT_EQ(Tamber::Camera::tbCameraManager::GetInstance()->GetActiveCamera(), m_Viewer);
}

}  // namespace
}  // namespace gui_test
