/*
 * Checks how a stored shape node is carried into the world. A start position and rotation make a
 * frame, and a node is placed through that frame, or left as stored when the frame is null. The
 * node's index matters, because the frame's roll and the mirroring treat nodes differently by
 * their place in the shape. Mirroring is tested without a frame, so its effect shows directly in
 * the stored values.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "game/track/TrackPlacement/TrackFrame.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/track/tests/TrackTestSupport.h"

namespace {

using Tamber::PlaceTrackNode;
using Tamber::tbTrackNode;

constexpr float kPi = std::numbers::pi_v<float>;

// Steps, tangent lengths and bank eases stay at their defaults, as just position and rotation are
// compared here.
tbTrackNode Node(platform::math::Vec3 position, platform::math::Vec3 rotation = {}) {
    tbTrackNode node;
    node.position = position;
    node.rotation = rotation;
    return node;
}

TEST(TrackFrameTest, WithoutAFrameANodeStandsWhereItIsStored) {
    const Tamber::tbPlacedTrackNode placed =
        PlaceTrackNode(Node({0.0f, 0.0f, -84.0f}, {0.1f, 0.2f, 0.3f}), 0, nullptr, false);
    EXPECT_TRUE(SameVector(placed.position, {0.0f, 0.0f, -84.0f}));
    EXPECT_TRUE(SameVector(placed.rotation, {0.1f, 0.2f, 0.3f}));
}

// A frame's forward, up and right carry the node's z, y and x: turned a
// quarter back by yaw 3 pi / 2, forward is -x; pitched by 3 pi / 2, forward
// is +y.
TEST(TrackFrameTest, AFramesYawAndPitchCarryTheNodeIntoTheWorld) {
    struct Case {
        platform::math::Vec3 start;
        platform::math::Vec3 rotation;
        platform::math::Vec3 node;
        platform::math::Vec3 world;
    };
    // In the first case forward is -x, so 59.632 - 100 gives -40.368. In the second the node's x
    // of 10 runs along +z, 48.016 + 10, and its y adds 5 to the height.
    for (const Case& c :
         {Case{{59.632f, 82.5f, 48.016f},
               {1.5f * kPi, 0.0f, 0.0f},
               {0.0f, 0.0f, 100.0f},
               {-40.368f, 82.5f, 48.016f}},
          Case{{59.632f, 82.5f, 48.016f},
               {1.5f * kPi, 0.0f, 0.0f},
               {10.0f, 5.0f, 0.0f},
               {59.632f, 87.5f, 58.016f}},
          Case{{0.0f, 60.0f, 0.0f}, {0.0f, 1.5f * kPi, 0.0f}, {0.0f, 0.0f, 100.0f}, {0.0f, 160.0f, 0.0f}},
          Case{{0.0f, 60.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 5.0f}, {3.0f, 64.0f, 5.0f}}}) {
        const Tamber::tbTrackFrame frame = Tamber::TrackFrameAt(c.start, c.rotation);
        // The tolerance is wide because the sine and cosine of a rounded 3 pi / 2 are not exact,
        // and the error grows with the 100 feet of distance.
        EXPECT_TRUE(NearVector(PlaceTrackNode(Node(c.node), 1, &frame, false).position, c.world, 1e-3f));
    }
}

// The frame's yaw and pitch join every node's; its roll joins the first
// node's alone, and the frame ignores it.
TEST(TrackFrameTest, TheFramesRollGoesToTheFirstNodeOnly) {
    const Tamber::tbTrackFrame frame = Tamber::TrackFrameAt({0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 1.0f});
    const tbTrackNode node = Node({0.0f, 0.0f, 100.0f}, {0.1f, 0.2f, 0.3f});
    // The angles are added one by one: 0.1 + 0.5, 0.2 + 0.25 and, for node 0 alone, 0.3 + 1.0.
    EXPECT_TRUE(NearVector(PlaceTrackNode(node, 0, &frame, false).rotation, {0.6f, 0.45f, 1.3f}, 1e-6f));
    EXPECT_TRUE(NearVector(PlaceTrackNode(node, 1, &frame, false).rotation, {0.6f, 0.45f, 0.3f}, 1e-6f));
    EXPECT_TRUE(NearVector(PlaceTrackNode(node, 2, &frame, false).rotation, {0.6f, 0.45f, 0.3f}, 1e-6f));
    const Tamber::tbTrackFrame unrolled = Tamber::TrackFrameAt({0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 0.0f});
    // Frames with roll 1 and roll 0 must place the node at the same spot.
    EXPECT_TRUE(NearVector(PlaceTrackNode(node, 1, &frame, false).position,
                           PlaceTrackNode(node, 1, &unrolled, false).position, 1e-4f));
}

TEST(TrackFrameTest, AMirroredShapeIsFlippedAcrossAndLoweredWithItsMiddleNodeTurnedBack) {
    const tbTrackNode middle = Node({75.0f, 70.0f, 50.0f}, {-4.1015f, 0.7033f, 7.06858f});
    const Tamber::tbPlacedTrackNode placed = PlaceTrackNode(middle, 1, nullptr, true);
    // Mirroring negates x and lowers y by 110, so 70 becomes -40; z is kept.
    EXPECT_TRUE(SameVector(placed.position, {-75.0f, -40.0f, 50.0f}));
    // Yaw and roll change sign for the middle node, while pitch stays, since a climb remains a
    // climb when flipped left to right.
    EXPECT_TRUE(SameVector(placed.rotation, {4.1015f, 0.7033f, -7.06858f}));
    const tbTrackNode end = Node({100.0f, 10.0f, -70.0f}, {3.14159f, 0.0f, 0.0f});
    // Node 2 keeps its rotation although its position is mirrored like the middle one's: 10 - 110
    // gives -100.
    EXPECT_TRUE(SameVector(PlaceTrackNode(end, 2, nullptr, true).rotation, {3.14159f, 0.0f, 0.0f}));
    EXPECT_TRUE(SameVector(PlaceTrackNode(end, 2, nullptr, true).position, {-100.0f, -100.0f, -70.0f}));
}

}  // namespace
