/*
 * Checks the steel train twice, first as a plain description and then as the objects built from it
 * in a running game. The description tests compare what SteelTrainDesc returns with fixed counts,
 * distances and file names, without starting a game. The BuiltTrainTest cases start a campaign
 * session and inspect the first train in the game's list. DistancesBehindTheFront links the two
 * halves: it turns the spacings into running distances, which are checked against numbers first
 * and later against node positions on a straight spline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Node/INode.h"
#include "engine/material/Material/IMaterial.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "game/core/Game.h"
#include "game/core/tests/GameSession.h"
#include "game/train/SteelTrain.h"
#include "game/train/TrainBuild.h"

namespace {

namespace pm = platform::math;
using Tamber::tbTrain;
using Tamber::tbTrainDesc;

// The distance of every part behind the front bogie, from the spacings.
std::vector<float> DistancesBehindTheFront(const tbTrainDesc& desc) {
    std::vector<float> distances;
    float behind = 0.0f;
    for (const Tamber::tbTrainPartDesc& part : desc.parts) {
        // Each spacing is measured from the part before it, so the distances are a running sum.
        // The first part is the reference at 0 and its own spacing is ignored. A negative spacing
        // moves a part forward again.
        behind += distances.empty() ? 0.0f : part.spacing;
        distances.push_back(behind);
    }
    return distances;
}

TEST(SteelTrainTest, TheTrainHasItsFiftyThreePartsInRidingOrder) {
    const tbTrainDesc desc = Tamber::SteelTrainDesc(true);
    ASSERT_EQ(desc.parts.size(), 53u);
    std::map<std::wstring, int> models;
    for (const Tamber::tbTrainPartDesc& part : desc.parts) {
        // Counts by bare file name. With no backslash in the path, rfind gives npos, and npos + 1
        // wraps to 0, which keeps the whole string.
        ++models[part.model.substr(part.model.rfind(L'\\') + 1)];
    }
    EXPECT_EQ(models[L"t_s1_c1h.x"] + models[L"t_s1_c3h.x"], 8) << "bogies";
    EXPECT_EQ(models[L"t_s1_c2h.x"] + models[L"t_s1_c4h.x"], 7) << "car bodies";
    EXPECT_EQ(models[L"t_s1_hrh.x"], 14) << "harnesses";
    // The four groups add up to the whole train: 8 + 7 + 14 + 24 = 53.
    EXPECT_EQ(models[L"t_s1_wlh.x"] + models[L"t_s1_wsh.x"], 24) << "wheels";

    const std::vector<float> behind = DistancesBehindTheFront(desc);
    std::vector<float> bodies;
    std::vector<float> bogies;
    for (std::size_t i = 0; i < desc.parts.size(); ++i) {
        const std::wstring& model = desc.parts[i].model;
        // Only the seven c3h bogies are collected below; the front bogie is the c1h model and
        // stands at distance 0.
        if (model.ends_with(L"c2h.x") || model.ends_with(L"c4h.x")) {
            bodies.push_back(behind[i]);
        } else if (model.ends_with(L"c3h.x")) {
            bogies.push_back(behind[i]);
        }
    }
    // Both lists repeat every 7.561: 3.5 + 7.561 = 11.061 for the second body, and 7.008 + 7.561 =
    // 14.569 for the second of these bogies. A changed spacing in one car shifts every later entry
    // too.
    const std::vector<float> expectedBodies{3.5f, 11.061f, 18.622f, 26.183f, 33.744f, 41.305f, 48.866f};
    const std::vector<float> expectedBogies{7.008f, 14.569f, 22.13f, 29.691f, 37.252f, 44.813f, 52.374f};
    // The sizes are asserted, not just expected, because the loop indexes all four vectors with
    // one counter.
    ASSERT_EQ(bodies.size(), expectedBodies.size());
    ASSERT_EQ(bogies.size(), expectedBogies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_NEAR(bodies[i], expectedBodies[i], 1e-3f);
        EXPECT_NEAR(bogies[i], expectedBogies[i], 1e-3f);
    }
    EXPECT_NEAR(behind[2], -0.547f, 1e-6f) << "the front bogie's front upper wheel rides ahead of it";
    EXPECT_EQ(desc.sounds.size(), 6u);
    EXPECT_EQ(desc.sounds[5].file, L"Level1\\Audio\\Steel\\Cr3.wav");
}

TEST(SteelTrainTest, LowDetailReadsTheSameTrainFromTheLowDetailFiles) {
    const tbTrainDesc full = Tamber::SteelTrainDesc(true);
    const tbTrainDesc low = Tamber::SteelTrainDesc(false);
    ASSERT_EQ(low.parts.size(), full.parts.size());
    // Part 4 is the first car body. Its low detail model differs in folder and in extension, .stm
    // instead of .x.
    EXPECT_EQ(low.parts[4].model, L"Level1_LP\\Models\\steel\\t_s1_c2h.stm");
    EXPECT_EQ(low.parts[4].texture, Tamber::SteelTrainFrameTexture(false));
    EXPECT_EQ(full.parts[4].texture, L"Level1\\Textures\\steel\\TrainFrame.tga");
    // Spacing and kind must match part by part, so that the detail setting changes the files read
    // but not the layout of the train.
    for (std::size_t i = 0; i < full.parts.size(); ++i) {
        EXPECT_EQ(low.parts[i].spacing, full.parts[i].spacing);
        EXPECT_EQ(low.parts[i].kind, full.parts[i].kind);
    }
}

TEST(TrainBuildTest, TheNormalMapTakesAnNBeforeTheExtension) {
    EXPECT_EQ(Tamber::NormalMapName(L"Level1\\Textures\\steel\\TrainWheels.tga"),
              L"Level1\\Textures\\steel\\TrainWheelsN.tga");
}

// Starts a fresh game for each test. The session must stay declared above the game pointer,
// because members are initialised in declaration order and the pointer comes from the session.
class BuiltTrainTest : public ::testing::Test {
protected:
    const tbTrain& Train() const { return *game->m_TrainList.front(); }

    Tamber::Testing::tbGameSession session;
    Tamber::tbGame* game = session.StartGame(L"Level1", L"Campaign");
};

TEST_F(BuiltTrainTest, ThePartsShareTheirCounterAcrossTheirThreeNames) {
    ASSERT_EQ(game->m_TrainList.size(), 1u);
    const tbTrain& train = Train();
    ASSERT_EQ(train.parts.size(), 53u);
    // Bogies and car bodies share one list, 8 + 7 = 15, so the three lists together cover the 53
    // parts.
    EXPECT_EQ(train.bodies.size(), 15u);
    EXPECT_EQ(train.wheels.size(), 24u);
    EXPECT_EQ(train.harnesses.size(), 14u);
    const Tamber::tbTrainPart& sixth = *train.parts[5];
    const std::wstring model = L"Level1\\Models\\steel\\t_s1_hrh.x";
    // The number is the part's zero-based index, so the sixth part carries 5 in all three names.
    // The spelling differs: the box name has no space before the number.
    EXPECT_EQ(sixth.instance->GetName(), model + L" Instance 5");
    // The box and the node are held through their own interfaces, so the name is reached by
    // casting to the process interface.
    EXPECT_EQ(dynamic_cast<const Tamber::tbIProcess*>(sixth.box)->GetName(), model + L" PhysicsBox5");
    EXPECT_EQ(dynamic_cast<const Tamber::tbIProcess*>(sixth.node)->GetName(), model + L" FollowSplineNode 5");
    EXPECT_EQ(train.harnesses[0]->part, &sixth);
    EXPECT_EQ(train.parts[6]->instance->GetName(), model + L" Instance 6") << "the car's other harness";
    // Compares pointers, not contents: two parts with the same model must hold the very same mesh
    // object.
    EXPECT_EQ(train.parts[5]->mesh, train.parts[6]->mesh) << "one mesh per model";
}

TEST_F(BuiltTrainTest, TheSevenCarBodiesShareTheReflectingMaterialAndTheOthersThreeBumpedOnes) {
    std::map<std::wstring, int> partsOnMaterial;
    for (const auto& part : Train().parts) {
        // Counts parts by the material of their mesh's first group. Materials carry the path of
        // their texture as a name, which is why the frame's texture path serves as a key below.
        ++partsOnMaterial[part->mesh->GetMeshGroup(0)->GetMaterial()->GetName()];
    }
    const std::wstring frame = L"Level1\\Textures\\steel\\TrainFrame.tga";
    EXPECT_EQ(partsOnMaterial[frame], 7);
    Tamber::Material::tbIMaterialManager* materials = Tamber::Material::tbIMaterialManager::GetInstance();
    EXPECT_NE(materials->FindTexture(L"Level1\\Textures\\steel\\TrainFrameN.tga"), nullptr);
    EXPECT_NE(materials->FindTexture(L"Level1\\Textures\\Steel\\Cref_track.dds"), nullptr);
    int others = 0;
    for (const auto& [material, count] : partsOnMaterial) {
        if (material != frame) {
            others += count;
            // The material's name doubles as its texture path, so the normal map's name can be
            // derived from it.
            EXPECT_NE(materials->FindTexture(Tamber::NormalMapName(material)), nullptr) << material;
        }
    }
    // The 53 parts less the 7 car bodies.
    EXPECT_EQ(others, 46);
    EXPECT_EQ(partsOnMaterial.size(), 4u) << "the frame and three bumped materials";
}

TEST_F(BuiltTrainTest, TheBoxesAreTheInstancesSizeCarriedKinematicallyByTheTrack) {
    for (const auto& part : Train().parts) {
        // The box must match the instance's bounds in width and height; along the track only a
        // positive length is required here, and the car body's length is bounded separately below.
        const pm::Box& bounds = part->instance->GetBoundingBox();
        const pm::Vec3 size = part->box->GetSize();
        EXPECT_NEAR(size.x, bounds.max.x - bounds.min.x, 1e-4f);
        EXPECT_NEAR(size.y, bounds.max.y - bounds.min.y, 1e-4f);
        EXPECT_GT(size.z, 0.0f);
        EXPECT_TRUE(part->box->IsKinematic());
        EXPECT_EQ(part->box->GetCategoryBits(), 1u);
        EXPECT_EQ(part->box->GetCollideBits(), 2u);
    }
    const pm::Vec3 body = Train().parts[4]->box->GetSize();
    EXPECT_GT(body.z, 5.0f) << "a car is about 7 ft long";
    EXPECT_LT(body.z, 8.0f);
}

TEST_F(BuiltTrainTest, OnAStraightEveryPartStandsItsDistanceBehindTheFrontAtItsOffset) {
    Tamber::tbISplineManager* splines = Tamber::tbISplineManager::GetInstance();
    Tamber::tbISpline* straight = splines->CreateSpline(L"Straight", {}, {}, 0, nullptr);
    // Eleven nodes, since the loop includes both ends, run along z from 0 to 100 at a height of
    // 100. On such a line the distance travelled equals z, so expected positions need no curve
    // arithmetic.
    constexpr int kSegments = 10;
    for (int i = 0; i <= kSegments; ++i) {
        straight->AddNode(std::to_wstring(i), {0.0f, 100.0f, 10.0f * static_cast<float>(i)}, {}, 20,
                          10.0f / 3.0f, 10.0f / 3.0f, 0.0f, 0.0f, 0, nullptr);
    }
    straight->ComputeBounds();
    Tamber::tbIFollowSpline& follower = *Train().follower;
    // The start position is set in full, and the speed is zeroed, before the single Update, so
    // that it places the nodes at the start distance without moving the train on.
    follower.SetSplines({straight});
    follower.SetSplineIndex(0);
    follower.SetStepIndex(0);
    follower.SetDistance(Tamber::kTrainStartDistance);
    follower.SetSpeed(0.0f);
    follower.Update();
    const std::vector<float> behind = DistancesBehindTheFront(Tamber::SteelTrainDesc(true));
    for (std::size_t i = 0; i < Train().parts.size(); ++i) {
        const Tamber::tbTrainPart& part = *Train().parts[i];
        const pm::Vec3 at = part.node->GetPosition();
        // The front stands at z = 77 and the others trail towards 0. The rearmost bogie, 52.374
        // behind, comes to 24.626 before its offset, still on the straight.
        EXPECT_NEAR(at.z, 77.0f - behind[i] + part.offset.z, 2e-3f) << i;
        EXPECT_NEAR(at.y, 100.0f + part.offset.y, 1e-4f) << i;
    }
    const pm::Vec3 harness = Train().parts[5]->node->GetPosition();
    EXPECT_NEAR(harness.y - 100.0f, 3.344f, 1e-4f);
    // The first harness is seated relative to its car body, which is 3.5 behind the front: 77 -
    // 3.5 - 2.854 = 70.646 along z, at a height of 103.344.
    EXPECT_NEAR(harness.z - (77.0f - 3.5f), -2.854f, 2e-3f);
}

}  // namespace
