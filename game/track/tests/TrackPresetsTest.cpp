/*
 * Checks the 88 track presets made for a game mode: their node counts, jump kinds, step counts,
 * converted values and layout names. A preset is known by its index in the list, and the count
 * table, the jump lists and the name look-up all rest on that order, so inserting a preset in the
 * middle would shift them all. Make builds a fresh list for each call. Racing is checked as a
 * difference from the campaign list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "game/track/TrackPresets/TrackPresetValues.h"
#include "game/track/TrackPresets/TrackPresets.h"
#include "game/track/tests/TrackTestSupport.h"

namespace {

using Tamber::tbTrackPreset;
using Presets = std::vector<std::unique_ptr<tbTrackPreset>>;

constexpr int kCampaign = 0;
constexpr int kRacing = 1;

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A test
// therefore goes on with the list even after a failed call.
Presets Make(int gameMode) {
    Presets presets;
    EXPECT_EQ(Tamber::CreateTrackPresets(gameMode, presets), 1);
    return presets;
}

void ExpectSameNodes(const tbTrackPreset& a, const tbTrackPreset& b) {
    // Stops before the loop could index past the shorter list. The fatal failure leaves only this
    // function; the calling test goes on.
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        const Tamber::tbTrackNode& p = *a.nodes[i];
        const Tamber::tbTrackNode& q = *b.nodes[i];
        EXPECT_TRUE(SameVector(p.position, q.position)) << "node " << i;
        EXPECT_TRUE(SameVector(p.rotation, q.rotation)) << "node " << i;
        EXPECT_EQ(p.stepCount, q.stepCount);
        EXPECT_EQ(p.inTangentLength, q.inTangentLength);
        EXPECT_EQ(p.outTangentLength, q.outTangentLength);
        EXPECT_EQ(p.bankEaseOut, q.bankEaseOut);
        EXPECT_EQ(p.bankEaseIn, q.bankEaseIn);
    }
}

TEST(TrackPresetsTest, EveryPresetHasItsNodeCountJumpKindAndHundredStepsANode) {
    // Indexed by preset, so entry 31 says that preset 31 has 17 nodes. The size is fixed by
    // kTrackPresetCount: a missing entry would become a 0 at the end and fail the comparison.
    constexpr std::array<int, Tamber::kTrackPresetCount> kNodeCounts = {
        2, 2,  2, 2, 2, 2, 5, 2, 3, 3, 3, 2, 2, 3, 3, 5, 5,  5, 2, 2, 3, 3, 3, 3, 9, 2, 3, 4, 4, 5,
        4, 17, 3, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 6, 6, 4,  2, 2, 2, 6, 3, 2, 4, 2, 2, 2, 2, 2, 2,
        3, 4,  2, 2, 3, 2, 2, 3, 5, 2, 2, 2, 3, 8, 8, 2, 13, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2};
    // Fourteen starts and eight ends, with no index in both lists; the other 66 presets must have
    // no jump kind.
    constexpr std::array kJumpStarts = {35, 40, 42, 46, 51, 59, 62, 65, 66, 68, 70, 72, 75, 87};
    constexpr std::array kJumpEnds = {36, 37, 41, 47, 63, 67, 69, 71};
    const Presets presets = Make(kCampaign);
    ASSERT_EQ(presets.size(), 88u);
    for (int index = 0; index < Tamber::kTrackPresetCount; ++index) {
        const tbTrackPreset& preset = *presets[static_cast<std::size_t>(index)];
        EXPECT_EQ(static_cast<int>(preset.nodes.size()), kNodeCounts[static_cast<std::size_t>(index)])
            << "preset " << index;
        // Starting from none means that an unlisted preset which gains a jump kind fails just as a
        // listed one that loses it.
        int jumpKind = Tamber::kJumpNone;
        if (std::find(kJumpStarts.begin(), kJumpStarts.end(), index) != kJumpStarts.end()) {
            jumpKind = Tamber::kJumpStart;
        } else if (std::find(kJumpEnds.begin(), kJumpEnds.end(), index) != kJumpEnds.end()) {
            jumpKind = Tamber::kJumpEnd;
        }
        EXPECT_EQ(preset.jumpKind, jumpKind) << "preset " << index;
        for (const auto& node : preset.nodes) {
            EXPECT_EQ(node->stepCount, 100) << "preset " << index;
        }
    }
}

TEST(TrackPresetsTest, TheAcceleratorsAndTheStationRepeatTheirShapes) {
    for (const int mode : {kCampaign, kRacing}) {
        const Presets presets = Make(mode);
        // Equality must hold in both modes. Racing lifts 25 and 43 alike, and leaves both 0 and 54
        // where they are, so neither pair drifts apart.
        ExpectSameNodes(*presets[25], *presets[43]);
        ExpectSameNodes(*presets[0], *presets[54]);
    }
}

// Values as the table converted them: tangents a third of the record's, a
// stored 2 pi - r roll back to r.
TEST(TrackPresetsTest, SpotValuesAreTheConvertedOnes) {
    const Presets presets = Make(kCampaign);
    const Tamber::tbTrackNode& cobra = *presets[17]->nodes[2];
    EXPECT_FLOAT_EQ(cobra.rotation.z, 0.785485f);
    EXPECT_FLOAT_EQ(cobra.rotation.x, 4.71239f);
    EXPECT_TRUE(SameVector(cobra.position, {-25.0f, 60.0f, 0.0f}));
    // A third of 130; the helix's 27.8333 below is a third of 83.5 in the same way. Neither is
    // exact in a float, hence the tolerant comparison, while 0.5 and 100 can be compared exactly.
    EXPECT_FLOAT_EQ(cobra.inTangentLength, 43.3333f);
    EXPECT_EQ(cobra.bankEaseOut, 100.0f);
    EXPECT_EQ(cobra.bankEaseIn, 100.0f);
    const Tamber::tbTrackNode& helix = *presets[11]->nodes[1];
    // About 7 pi / 4: an angle above pi stays positive and is not wrapped to a negative one.
    EXPECT_FLOAT_EQ(helix.rotation.z, 5.49779f);
    EXPECT_FLOAT_EQ(helix.outTangentLength, 27.8333f);
    EXPECT_TRUE(SameVector(presets[0]->nodes[0]->position, {0.0f, 0.0f, -84.0f}));
    EXPECT_TRUE(SameVector(presets[2]->nodes[1]->position, {0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(presets[2]->nodes[1]->inTangentLength, 0.5f);
    // The two eases differ here, so swapped fields would show up, which the equal values of preset
    // 17 could not reveal.
    const Tamber::tbTrackNode& barrel = *presets[10]->nodes[0];
    EXPECT_EQ(barrel.bankEaseOut, 100.0f);
    EXPECT_EQ(barrel.bankEaseIn, 0.0f);
}

TEST(TrackPresetsTest, RacingRaisesExactlyThePresetsThreeToThirtyThreeAndFortyThreeByTen) {
    const Presets campaign = Make(kCampaign);
    const Presets racing = Make(kRacing);
    for (std::size_t index = 0; index < campaign.size(); ++index) {
        // Preset 43 lies outside the block but has the same nodes as 25, which is inside it, so it
        // has to rise as well.
        const bool raised = (index >= 3 && index <= 33) || index == 43;
        // Fatal, since the loop below uses one node index for both lists.
        ASSERT_EQ(campaign[index]->nodes.size(), racing[index]->nodes.size());
        for (std::size_t n = 0; n < campaign[index]->nodes.size(); ++n) {
            const platform::math::Vec3 a = campaign[index]->nodes[n]->position;
            const platform::math::Vec3 b = racing[index]->nodes[n]->position;
            EXPECT_EQ(b.x - a.x, 0.0f) << "preset " << index;
            EXPECT_EQ(b.y - a.y, raised ? 10.0f : 0.0f) << "preset " << index << " node " << n;
            EXPECT_EQ(b.z - a.z, 0.0f) << "preset " << index;
            EXPECT_TRUE(SameVector(campaign[index]->nodes[n]->rotation, racing[index]->nodes[n]->rotation));
        }
    }
}

TEST(TrackPresetsTest, LayoutNamesFindTheirPresets) {
    struct Case {
        std::string_view name;
        int preset;
    };
    // Several names may lead to one preset: Acc50 and Brake100 both give 25, while Acc100 gives
    // 43. An unknown name gives -1, which is not an index into the preset list.
    for (const Case c :
         {Case{"Straight", 0}, Case{"Acc50", 25}, Case{"Brake100", 25}, Case{"StraightShort", 48},
          Case{"StraightShortDown", 48}, Case{"RollUp", 57}, Case{"RollUp2", 57}, Case{"DayNightDay", 61},
          Case{"DayNightNight", 61}, Case{"Acc100", 43}, Case{"Station", 54}, Case{"JumpStartSkatepark3", 87},
          Case{"Nothing", -1}}) {
        EXPECT_EQ(Tamber::FindTrackPresetByLayoutName(c.name), c.preset) << c.name;
    }
}

}  // namespace
