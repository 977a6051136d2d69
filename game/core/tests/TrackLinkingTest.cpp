#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/core/tests/GameSession.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/track/tests/TrackTestSupport.h"
#include "platform/math/Math.h"
#include "platform/os/Fatal.h"

namespace {

using Tamber::tbGame;
using Tamber::tbPlacement;
using Tamber::tbSupportPiece;
using Tamber::tbTrackPiece;
namespace pm = platform::math;

// The glider flying from the end of the opening pair, which runs 184 feet
// along -x from (143.632, 82.5, 48.016).
class TrackLinkingTest : public ::testing::Test {
protected:
    tbGame* Start(const wchar_t* mode) {
        m_Session.reset();
        m_Session = std::make_unique<Tamber::Testing::tbGameSession>();
        game = m_Session->StartGame(L"Level1", mode);
        head = Root()->CreateNode(L"Test Glider");
        const tbISplineOf end = game->m_TrackPieceList.back()->spline;
        position = end->GetNode(end->GetNodeCount() - 1)->GetPosition();
        head->SetPosition(position);
        head->SetDirection({-1.0f, 0.0f, 0.0f});
        head->SetUp({0.0f, 1.0f, 0.0f});
        game->m_GliderNode = head;
        game->m_TrainFlying = true;
        game->m_GrowthStep = 100;
        game->m_LastGrowthPoint = position;
        game->m_LastSupportPoint = position;
        return game;
    }
    using tbISplineOf = Tamber::tbISpline*;
    Tamber::Tamber* Root() const { return m_Session->Root(); }
    // `frames` frames of growth, the glider moving `step` each.
    void Fly(const pm::Vec3& step, int frames) {
        head->SetDirection(pm::Normalize(step));
        for (int frame = 0; frame < frames; ++frame) {
            position = position + step;
            head->SetPosition(position);
            game->AppendTrackPiece();
        }
    }
    Tamber::Input::tbIControllerGlider& Glider() const {
        return *dynamic_cast<Tamber::Input::tbIControllerGlider*>(game->m_GliderController);
    }
    pm::Vec3 TrackStart() const { return game->m_TrackPieceList.front()->spline->GetNode(0)->GetPosition(); }
    static void SetLinkKey(int now, int before) {
        Tamber::Input::tbInputState& state = *Tamber::Input::tbIInputManager::GetInstance()->GetState(0);
        state.Buttons[2] = now;
        state.PreviousButtons[2] = before;
    }

    tbGame* game = nullptr;
    Tamber::tbINode* head = nullptr;
    pm::Vec3 position;

private:
    std::unique_ptr<Tamber::Testing::tbGameSession> m_Session;
};

// 10 feet a frame for 30 frames: a support every time the glider is more
// than 30 feet from the last, under the glider, riding the growing piece;
// none in straight flight.
TEST_F(TrackLinkingTest, GrowingTrackGetsASupportUnderTheGliderEveryThirtyFeet) {
    Start(L"Campaign");
    const std::size_t opening = game->m_SupportPieceList.size();
    const int counter = game->m_SupportPieceCounter;
    const pm::Vec3 from = position;
    Fly({-10.0f, 0.0f, 0.0f}, 30);
    ASSERT_EQ(game->m_SupportPieceList.size(), opening + 7);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const tbSupportPiece& support = *game->m_SupportPieceList[opening + i];
        EXPECT_TRUE(NearVector(support.markerNormal->GetPosition(),
                               from - pm::Vec3{40.0f * static_cast<float>(i + 1), 0.0f, 0.0f}, 1e-3f));
        EXPECT_EQ(support.instance->GetName(),
                  L"Support Piece " + std::to_wstring(counter + static_cast<int>(i) + 1) + L" Instance");
        EXPECT_GE(support.placementTime, 0.0f);
        EXPECT_EQ(support.followSpline->GetSplineIndex(), 2);
    }
    Glider().SetStraightFlight(true);
    Fly({-10.0f, 0.0f, 0.0f}, 10);
    EXPECT_EQ(game->m_SupportPieceList.size(), opening + 7);
}

// The growing piece taken off again takes its supports with it; those on
// the opening stay, in order.
TEST_F(TrackLinkingTest, RemovingTheLastPieceDeletesTheSupportsOnItOnly) {
    Start(L"Campaign");
    std::vector<tbSupportPiece*> opening;
    for (const auto& support : game->m_SupportPieceList) {
        opening.push_back(support.get());
    }
    Fly({-10.0f, 0.0f, 0.0f}, 30);
    ASSERT_GT(game->m_SupportPieceList.size(), opening.size());
    game->RemoveLastTrackPiece();
    ASSERT_EQ(game->m_SupportPieceList.size(), opening.size());
    for (std::size_t i = 0; i < opening.size(); ++i) {
        EXPECT_EQ(game->m_SupportPieceList[i].get(), opening[i]);
    }
    EXPECT_EQ(game->m_SelectedSupportPiece, static_cast<int>(opening.size()) - 1);
}

// A support whose legs would pass through the opening track, or through a
// blocker's box, is not placed; without the check it is.
TEST_F(TrackLinkingTest, ALegThroughBuiltTrackOrABlockerPlacesNothing) {
    Start(L"Campaign");
    const std::size_t before = game->m_SupportPieceList.size();
    const tbPlacement overTrack({100.0f, 112.5f, 48.016f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    game->AddSupportPiece(L"Over Track", 0, &overTrack, nullptr, true);
    EXPECT_EQ(game->m_SupportPieceList.size(), before);
    game->AddSupportPiece(L"Over Track", 0, &overTrack, nullptr, false);
    EXPECT_EQ(game->m_SupportPieceList.size(), before + 1);

    const tbPlacement open({300.0f, 100.0f, 300.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    game->AddSupportPiece(L"Blocker", 0, &open, nullptr, true);
    ASSERT_EQ(game->m_SupportPieceList.size(), before + 2);
    Tamber::g_SupportBlockerList = {game->m_SupportPieceList.back()->instance};
    const tbPlacement overBlocker({300.0f, 130.0f, 300.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    game->AddSupportPiece(L"Over Blocker", 0, &overBlocker, nullptr, true);
    const std::size_t blocked = game->m_SupportPieceList.size();
    Tamber::g_SupportBlockerList.clear();
    EXPECT_EQ(blocked, before + 2);
    game->AddSupportPiece(L"Over Blocker", 0, &overBlocker, nullptr, true);
    EXPECT_EQ(game->m_SupportPieceList.size(), before + 3);
}

// The reach is 150 feet, 75 in straight flight, 100 on Racing level 8
// whatever the flight; exactly at the reach there is no link.
TEST_F(TrackLinkingTest, TheLinkReachesOneHundredFiftyFeetOrLess) {
    struct Case {
        const wchar_t* mode;
        int level;
        bool straight;
        float distance;
        int result;
    };
    for (const Case c : {Case{L"Campaign", 1, false, 150.0f, 0}, Case{L"Campaign", 1, false, 149.5f, 1},
                         Case{L"Campaign", 1, true, 74.9f, 1}, Case{L"Campaign", 1, true, 75.0f, 0},
                         Case{L"Racing", 8, true, 99.5f, 1}, Case{L"Racing", 8, false, 100.0f, 0},
                         Case{L"Racing", 7, true, 99.5f, 0}}) {
        SCOPED_TRACE(c.distance);
        Start(c.mode);
        Tamber::g_LevelIndex = c.level;
        Glider().SetStraightFlight(c.straight);
        head->SetPosition(TrackStart() + pm::Vec3{0.0f, c.distance, 0.0f});
        SetLinkKey(0, 0);
        EXPECT_EQ(game->TryLinkTrack(game->m_TrackPieceList.front(), nullptr, true), c.result);
        EXPECT_EQ(game->m_LinkBufferPiece->loftInstance->GetEnabled(), c.result);
        EXPECT_TRUE(game->m_TrainFlying);
        Tamber::g_LevelIndex = 1;
    }
}

// Flying back towards the station: the preview shows; a key held from
// before it showed does not link, a new press does.
TEST_F(TrackLinkingTest, ALinkKeyHeldFromBeforeThePreviewDoesNotLink) {
    Start(L"Campaign");
    Fly({10.0f, 0.0f, 6.0f}, 12);
    ASSERT_LT(pm::Length(position - TrackStart()), 150.0f);
    SetLinkKey(1, 0);
    game->UpdateGuidance();
    EXPECT_TRUE(game->m_TrainFlying);
    EXPECT_EQ(game->m_LinkBufferPiece->loftInstance->GetEnabled(), 1);
    SetLinkKey(1, 1);
    game->UpdateGuidance();
    EXPECT_TRUE(game->m_TrainFlying);
    SetLinkKey(0, 1);
    game->UpdateGuidance();
    EXPECT_TRUE(game->m_TrainFlying);
    SetLinkKey(1, 0);
    game->UpdateGuidance();
    EXPECT_FALSE(game->m_TrainFlying);
    EXPECT_TRUE(game->m_CircuitClosed);
    EXPECT_EQ(game->m_LinkBufferPiece->loftInstance->GetEnabled(), 0);
}

// The link back to the first piece: the growing piece ends, the bridge from
// the glider to the track's start is the last piece with a support every 30
// feet of it, and the circuit closes on the start.
TEST_F(TrackLinkingTest, TheBridgeBackToTheStartEndsTheTrackOnSupportsAndClosesTheCircuit) {
    Start(L"Campaign");
    Fly({10.0f, 0.0f, 6.0f}, 12);
    const std::size_t pieces = game->m_TrackPieceList.size();
    const std::size_t supports = game->m_SupportPieceList.size();
    const float speed = 40.0f;
    game->m_GliderController->SetSpeed(speed);
    ASSERT_EQ(game->TryLinkTrack(game->m_TrackPieceList.front(), nullptr, false), 1);
    EXPECT_FALSE(game->m_TrainFlying);
    EXPECT_EQ(game->m_GrowthStep, 100);
    ASSERT_EQ(game->m_TrackPieceList.size(), pieces + 1);
    const tbTrackPiece& bridge = *game->m_TrackPieceList.back();
    EXPECT_EQ(bridge.presetIndex, 1);
    EXPECT_TRUE(NearVector(bridge.spline->GetNode(0)->GetPosition(), position, 1e-3f));
    EXPECT_TRUE(NearVector(bridge.spline->GetNode(1)->GetPosition(), TrackStart(), 1e-3f));
    const auto bridgeIndex = static_cast<int>(pieces);
    const int expected = static_cast<int>(bridge.spline->GetLength() / 30.0f);
    ASSERT_GT(expected, 1);
    ASSERT_EQ(game->m_SupportPieceList.size(), supports + static_cast<std::size_t>(expected));
    for (int i = 0; i < expected; ++i) {
        const tbSupportPiece& support = *game->m_SupportPieceList[supports + static_cast<std::size_t>(i)];
        EXPECT_EQ(support.followSpline->GetSplineIndex(), bridgeIndex);
        EXPECT_NEAR(support.followSpline->GetDistance(), 30.0f * static_cast<float>(i + 1), 1e-2f);
    }
    EXPECT_EQ(game->m_TrainList.front()->follower->GetSpeed(), speed);
    EXPECT_EQ(game->m_TrainList.front()->follower->GetSplines().size(), pieces + 1);
    game->SetCircuitClosed(true);
    EXPECT_TRUE(game->m_CircuitClosed);
    EXPECT_TRUE(game->m_TrainList.front()->follower->IsLooping());
    EXPECT_TRUE(NearVector(bridge.spline->GetNode(1)->GetPosition(), TrackStart(), 1e-3f));
    // Opening moves the end 100 feet along world -z and ends the looping.
    game->SetCircuitClosed(false);
    EXPECT_FALSE(game->m_TrainList.front()->follower->IsLooping());
    EXPECT_TRUE(NearVector(bridge.spline->GetNode(1)->GetPosition(),
                           TrackStart() - pm::Vec3{0.0f, 0.0f, 100.0f}, 1e-3f));
    EXPECT_TRUE(
        NearVector(bridge.markerNormal->GetPosition(), TrackStart() - pm::Vec3{0.0f, 0.0f, 100.0f}, 1e-3f));
}

// On the closed circuit the train runs from the bridge onto the first piece,
// every car on the curve behind the one before, and stops at the station.
TEST_F(TrackLinkingTest, OnAClosedCircuitTheTrainRunsOnToTheStationAndStops) {
    Start(L"Campaign");
    Fly({10.0f, 0.0f, 6.0f}, 12);
    game->m_GliderController->SetSpeed(30.0f);
    ASSERT_EQ(game->TryLinkTrack(game->m_TrackPieceList.front(), nullptr, false), 1);
    game->SetCircuitClosed(true);
    Tamber::tbTrain& train = *game->m_TrainList.front();
    const int last = static_cast<int>(game->m_TrackPieceList.size()) - 1;
    train.follower->SetSplineIndex(last);
    train.follower->SetStepIndex(0);
    train.follower->SetDistance(0.0f);
    train.follower->SetSpeed(30.0f);
    train.state = Tamber::kTrainRiding;
    train.stateTime = 1.0f;
    game->m_RideActive = true;
    game->m_OpeningCameraRunning = false;
    // No car jumps: each moves a few feet a frame at most, over the joint too.
    std::vector<pm::Vec3> before;
    for (const auto& part : train.parts) {
        before.push_back(part->node->GetPosition());
    }
    bool wrapped = false;
    for (int frame = 0; frame < 600 && train.state == Tamber::kTrainRiding; ++frame) {
        Root()->Render();
        game->UpdateFlow();
        EXPECT_FALSE(train.follower->HasReachedEnd());
        wrapped = wrapped || train.follower->GetSplineIndex() == 0;
        for (std::size_t i = 0; i < train.parts.size(); ++i) {
            const pm::Vec3 now = train.parts[i]->node->GetPosition();
            if (frame > 0) {
                EXPECT_LT(pm::Length(now - before[i]), 5.0f) << "part " << i << ", frame " << frame;
            }
            before[i] = now;
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(Tamber::tbTrainState(train.state), Tamber::kTrainStopped);
    EXPECT_EQ(train.follower->GetSplineIndex(), 0);
    EXPECT_EQ(train.follower->GetDistance(), 77.0f);
}

// A recording section: its pieces join the track behind the bridge, which
// alone gets supports; it is completed once.
struct RecordingSection : tbGame::tbTrack {
    int Complete() override {
        ++completed;
        return 1;
    }
    int completed = 0;
};

TEST_F(TrackLinkingTest, ALinkedSectionJoinsTheTrackBehindTheBridge) {
    Start(L"Campaign");
    Fly({-10.0f, 0.0f, 0.0f}, 12);
    const tbPlacement place(position + pm::Vec3{-100.0f, 0.0f, 0.0f}, {4.712389f, 0.0f, 0.0f},
                            {1.0f, 1.0f, 1.0f});
    const std::size_t pieces = game->m_TrackPieceList.size();
    tbTrackPiece* sectionPiece = game->AddTrackPiece(L"Section", 1, 0, false, &place, true);
    // The section's pieces are its objective's, here the test's.
    const std::unique_ptr<tbTrackPiece> owned(sectionPiece);
    game->m_TrackPieceList.pop_back();
    RecordingSection section;
    section.pieces = {sectionPiece};
    ASSERT_EQ(game->TryLinkTrack(sectionPiece, &section, false), 1);
    EXPECT_EQ(section.completed, 1);
    ASSERT_EQ(game->m_TrackPieceList.size(), pieces + 2);
    EXPECT_EQ(game->m_TrackPieceList.back(), sectionPiece);
    for (const auto& support : game->m_SupportPieceList) {
        EXPECT_LE(support->followSpline->GetSplineIndex(), static_cast<int>(pieces));
    }
    EXPECT_FALSE(game->m_StationLinked);
    game->m_TrackPieceList.pop_back();
    std::erase(game->m_SelectTrackPieceList, sectionPiece);
    std::erase(game->m_UnselectTrackPieceList, sectionPiece);
}

// A refused bridge (the editor's track limit) ends the link there: the
// growing piece stays frozen and the glider flies on.
TEST_F(TrackLinkingTest, ARefusedBridgeLeavesTheFrozenPiece) {
    Start(L"Editor");
    Fly({10.0f, 0.0f, 6.0f}, 12);
    const std::size_t pieces = game->m_TrackPieceList.size();
    const std::size_t supports = game->m_SupportPieceList.size();
    Tamber::g_Report.TrackLength = Tamber::g_MaxTrackPieces;
    EXPECT_EQ(game->TryLinkTrack(game->m_TrackPieceList.front(), nullptr, false), 1);
    Tamber::g_Report.TrackLength = 0;
    EXPECT_EQ(game->m_TrackPieceList.size(), pieces);
    EXPECT_EQ(game->m_SupportPieceList.size(), supports);
    EXPECT_EQ(game->m_GrowthStep, 100);
    EXPECT_TRUE(game->m_TrainFlying);
}

// The train's probe through a support placed 5 s ago knocks it away; one
// placed 15 s ago (or standing from the start) is struck.
TEST_F(TrackLinkingTest, TheTrainKnocksAYoungSupportAwayAndStrikesAnOldOne) {
    struct Case {
        float age;
        bool struck;
        bool kept;
    };
    for (const Case c : {Case{5.0f, false, false}, Case{15.0f, true, true}}) {
        SCOPED_TRACE(c.age);
        Start(L"Campaign");
        // The root's clock runs on with every render.
        for (int frame = 0; frame < 2000 && Root()->GetTime() < 20.0f; ++frame) {
            Root()->Render();
        }
        ASSERT_GE(Root()->GetTime(), 20.0f);
        const tbPlacement open({300.0f, 100.0f, 300.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        game->AddSupportPiece(L"Probed", 0, &open, nullptr, true);
        tbSupportPiece* support = game->m_SupportPieceList.back().get();
        const std::size_t count = game->m_SupportPieceList.size();
        support->placementTime = Root()->GetTime() - c.age;
        bool stop = false;
        EXPECT_FALSE(game->ProbeSupport({290.0f, 80.0f, 300.0f}, support, {295.0f, 80.0f, 300.0f}, stop));
        EXPECT_FALSE(stop);
        EXPECT_EQ(game->ProbeSupport({297.0f, 80.0f, 300.0f}, support, {302.0f, 80.0f, 300.0f}, stop),
                  c.struck);
        EXPECT_EQ(stop, !c.kept);
        EXPECT_EQ(game->m_SupportPieceList.size(), c.kept ? count : count - 1);
        if (!c.kept) {
            EXPECT_EQ(game->m_SelectedSupportPiece, static_cast<int>(count) - 2);
        }
    }
}

// How far `p` lies from the axis of `cylinder` as last built.
float OffAxis(const Tamber::Mesh::tbCylinderDesc& cylinder, const pm::Vec3& p) {
    const pm::Vec3 axis = cylinder.endPoint - cylinder.startPoint;
    const float t = std::clamp(pm::Dot(p - cylinder.startPoint, axis) / pm::Dot(axis, axis), 0.0f, 1.0f);
    return pm::Length(cylinder.startPoint + axis * t - p);
}

// Types 15 and 16 rest a cylinder (0) on a later one (1): placed on the
// track and then re-seated 10 feet higher they build without a fatal
// report, the stub's end on its cross bar each time.
TEST_F(TrackLinkingTest, SupportsOfTypesFifteenAndSixteenReseatWithoutAFatalReport) {
    for (const int type : {15, 16}) {
        SCOPED_TRACE(type);
        Start(L"Campaign");
        game->m_SupportPlacementFollower->SetSplineIndex(0);
        game->m_SupportPlacementFollower->SetDistance(50.0f);
        game->m_SupportPlacementFollower->SetSpeed(0.0f);
        game->m_SupportPlacementFollower->Update();
        ASSERT_EQ(platform::os::CaptureFatalMessage(
                      [&] { game->AddSupportPiece(L"Reseated", type, nullptr, nullptr, false); }),
                  "");
        tbSupportPiece& support = *game->m_SupportPieceList.back();
        const auto& cylinders = support.fitted->cylinders;
        EXPECT_LT(OffAxis(*cylinders[1], cylinders[0]->endPoint), 1e-3f);
        const float before = support.markerNormal->GetPosition().y;
        Tamber::tbISplineNode& node = *game->m_TrackPieceList.front()->spline->GetNode(1);
        node.SetPosition(node.GetPosition() + pm::Vec3{0.0f, 10.0f, 0.0f});
        game->m_TrackPieceList.front()->spline->ComputeBounds();
        EXPECT_EQ(platform::os::CaptureFatalMessage([&] { game->ReseatSupportsOnPiece(0); }), "");
        EXPECT_GT(support.markerNormal->GetPosition().y, before + 1.0f);
        EXPECT_LT(OffAxis(*cylinders[1], cylinders[0]->endPoint), 1e-3f);
    }
}

// At the player's support limit growing track gets no more supports, while
// the names go on counting.
TEST_F(TrackLinkingTest, AtTheSupportLimitGrowingTrackGetsNoSupportsButNamesCount) {
    Start(L"Campaign");
    const std::size_t opening = game->m_SupportPieceList.size();
    const int limit = Tamber::g_MaxSupportPieces;
    Tamber::g_MaxSupportPieces = static_cast<int>(opening) + 2;
    const int counter = game->m_SupportPieceCounter;
    Fly({-10.0f, 0.0f, 0.0f}, 30);
    Tamber::g_MaxSupportPieces = limit;
    EXPECT_EQ(game->m_SupportPieceList.size(), opening + 2);
    EXPECT_EQ(game->m_SupportPieceCounter, counter + 7);
}

}  // namespace
