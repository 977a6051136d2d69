/*
 * Steps a tbBonesRig frame by frame and checks its clock, its sequence state and the places where
 * skinned vertices land. A test maps animation numbers to clips, lists sequences whose slots hold
 * those numbers, and then updates a fresh rig. Each slot leads through the part's animation map to
 * a clip index and a rate, and the clip source turns the index into a clip. At rate 30 a full
 * frame step is expected to add 120 ticks, so a clip of 480 ticks lasts four updates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/mesh/Bones/BonesRig.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "platform/math/Math.h"

namespace {

using bones_test::Elements;
using bones_test::ExpectNear;
using bones_test::TestClipSource;
using platform::math::Matrix;
using platform::math::Vec3;
using Tamber::Mesh::tbBonesClipData;
using Tamber::Mesh::tbBonesMeshDataBasePart;
using Tamber::Mesh::tbBonesRig;

// A clip of `length` ticks with one channel that has no bone in the skin.
tbBonesClipData PlainClip(float length) {
    // The channel matches no bone, so the skeleton stays in its rest pose and a test can look at
    // timing alone.
    tbBonesClipData clip;
    clip.length = length;
    Tamber::Mesh::tbBonesChannel channel;
    channel.boneName = "Nothing";
    clip.channels.push_back(channel);
    return clip;
}

class BonesRigTest : public bones_test::RootTest {
protected:
    // The fixture is constructed before SetUp starts the root, so the part gets only its
    // description here and its contents later.
    BonesRigTest() : m_Part(Tamber::tbMeshPartDesc{L"arm.bpf", {}, -1}, 0) {}

    void SetUp() override {
        // This override hides the base SetUp, so it must call it: the base TearDown shuts down the
        // root that is started there.
        bones_test::RootTest::SetUp();
        bones_test::FillPart(m_Part, bones_test::TwoBoneSkin());
    }

    // Animation number n plays clip `clip` at `rate`.
    void Map(int n, int clip, float rate = 30.0f) {
        // A later call for the same n replaces both clip and rate, which lets a test remap a slot
        // between rigs.
        m_Part.animationMap.clips[n] = clip;
        m_Part.animationMap.rates[n] = rate;
    }

    // Returns the result of the last update only, and 1 when frames is 0. To catch the first
    // failing frame, step one frame at a time, as the test of missing sequences does.
    int Step(tbBonesRig& rig, int frames = 1, float frameStep = 1.0f) {
        int result = 1;
        for (int i = 0; i < frames; ++i) {
            result = rig.UpdatePose(m_Part, m_Source, frameStep);
        }
        return result;
    }

    // The vertex as the skinning shader computes it: the weighted sum of the
    // position through the rig's bone matrices.
    Vec3 Skin(const tbBonesRig& rig, int vertex) const {
        const Tamber::Mesh::tbSkinnedVertex& v = m_Part.vertices[vertex];
        // Indices are stored as floats. The unused ones in the test skin are 0 with weight 0, but
        // they must still name a real bone, because the loop dereferences all three.
        const float indices[3] = {v.blendIndices.x, v.blendIndices.y, v.blendIndices.z};
        const float weights[3] = {v.blendWeights.x, v.blendWeights.y, v.blendWeights.z};
        Vec3 sum;
        for (int i = 0; i < 3; ++i) {
            // The palette index serves directly as the bone number. That holds because the test
            // skin's bone map is {0, 1}; a reordered map would need a lookup here.
            const Matrix& bone = rig.GetBone(static_cast<int>(indices[i]))->skinning;
            sum = sum + weights[i] *
                            platform::math::TransformCoord({v.position.x, v.position.y, v.position.z}, bone);
        }
        return sum;
    }

    // Part and clip source are handed to the rig at each update, so a test can change sequences or
    // clips between two steps.
    tbBonesMeshDataBasePart m_Part;
    TestClipSource m_Source;
};

TEST_F(BonesRigTest, StartsAtSequenceZeroWithIdentityBones) {
    tbBonesRig rig(L"Arm Element 0 BonesRig", 2);
    EXPECT_EQ(rig.GetName(), L"Arm Element 0 BonesRig");
    EXPECT_EQ(rig.GetBoneCount(), 2);
    EXPECT_EQ(rig.GetSequence(), 0);
    EXPECT_EQ(rig.GetStep(), 0);
    EXPECT_EQ(rig.GetClipTime(), 0.0f);
    const Matrix identity = platform::math::Identity();
    // Identity matrices leave the vertices where the mesh has them, so a rig that was never
    // updated shows the skin undeformed. Nothing has been computed yet, so the comparison can be
    // exact.
    EXPECT_EQ(Elements(rig.GetBone(1)->skinning), Elements(identity));
    // With two bones the valid indices are 0 and 1; both sides of that range must give null.
    EXPECT_EQ(rig.GetBone(2), nullptr);
    EXPECT_EQ(rig.GetBone(-1), nullptr);
}

TEST_F(BonesRigTest, TheTwoBoneSkinBendsAsTheClipSays) {
    Map(0, m_Source.AddClip(bones_test::BendClip()));
    m_Source.sequences = {{.slots = {0}}};
    tbBonesRig rig(L"Arm BonesRig", 2);

    // Tick 120: Upper turned 45 degrees. In mesh space the rig's half turn
    // about y mirrors x, so the turn about the elbow (0, 5.33, 0) carries the
    // point 1 above it to (sin 45, 5.33 + cos 45, 0).
    ASSERT_EQ(Step(rig), 1);
    EXPECT_EQ(rig.GetClipTime(), 120.0f);
    // The sine and the cosine of 45 degrees are the same number, so h serves for both the x and
    // the y offset.
    const float h = std::sqrt(0.5f);
    ExpectNear(Skin(rig, 0), {0.0f, 4.33f, 0.0f});
    ExpectNear(Skin(rig, 1), {h, 5.33f + h, 0.0f});
    ExpectNear(Skin(rig, 2), {0.0f, 5.33f, 0.0f});

    // Tick 240: a quarter turn, the upper point now level with the elbow.
    ASSERT_EQ(Step(rig), 1);
    ExpectNear(Skin(rig, 0), {0.0f, 4.33f, 0.0f});
    ExpectNear(Skin(rig, 1), {1.0f, 5.33f, 0.0f});
    ExpectNear(Skin(rig, 2), {0.0f, 5.33f, 0.0f});
}

TEST_F(BonesRigTest, ABlendedVertexFollowsBothBones) {
    tbBonesClipData clip = bones_test::BendClip();
    // Upper keeps its rest offset of 2 above Lower through explicit keys, so the elbow moves only
    // by what Lower does.
    clip.channels[0].positionKeys = {{0, {0.0f, 2.0f, 0.0f}}, {480, {0.0f, 2.0f, 0.0f}}};
    Tamber::Mesh::tbBonesChannel lower;
    lower.boneName = "Lower";
    lower.positionKeys = {{0, {0.0f, 0.0f, 0.0f}}, {240, {0.0f, 0.0f, 4.0f}}, {480, {0.0f, 0.0f, 0.0f}}};
    clip.channels.push_back(lower);
    Map(0, m_Source.AddClip(clip));
    m_Source.sequences = {{.slots = {0}}};
    tbBonesRig rig(L"Arm BonesRig", 2);

    Step(rig, 2);
    // Lower moved 4 along its z, which the half turn makes -z in mesh space;
    // Upper rides along and turns a quarter. The elbow vertex is the average
    // of the elbow as each bone carries it, both at (0, 5.33, -4).
    ExpectNear(Skin(rig, 0), {0.0f, 4.33f, -4.0f});
    ExpectNear(Skin(rig, 1), {1.0f, 5.33f, -4.0f});
    ExpectNear(Skin(rig, 2), {0.0f, 5.33f, -4.0f});
}

TEST_F(BonesRigTest, AdvancesByTheRateOfTheSlot) {
    // A length of 1000 keeps the clip from running out, so the clock shows nothing but the
    // advance: 120 for a full step, then 60 more for half a step.
    Map(0, m_Source.AddClip(PlainClip(1000.0f)));
    Map(1, m_Source.AddClip(PlainClip(1000.0f)), 15.0f);
    m_Source.sequences = {{.slots = {0}}, {.slots = {1}}};
    tbBonesRig rig(L"Rig", 2);
    Step(rig);
    EXPECT_EQ(rig.GetClipTime(), 120.0f);
    Step(rig, 1, 0.5f);
    EXPECT_EQ(rig.GetClipTime(), 180.0f);

    tbBonesRig slow(L"Slow", 2);
    slow.ResetPose();
    // The sequence now plays animation 1, whose rate of 15 gives half the ticks per frame, 60.
    m_Source.sequences[0].slots = {1};
    Step(slow);
    EXPECT_EQ(slow.GetClipTime(), 60.0f);
}

// The fallback must take slot 0's rate along with its clip: 240 ticks come from rate 60, while
// rate 30 would give 120.
TEST_F(BonesRigTest, AnUnmappedSlotPlaysSlotZero) {
    Map(0, m_Source.AddClip(PlainClip(1000.0f)), 60.0f);
    m_Source.sequences = {{.slots = {7}}};
    tbBonesRig rig(L"Rig", 2);
    ASSERT_EQ(Step(rig), 1);
    EXPECT_EQ(rig.GetClipTime(), 240.0f);
}

TEST_F(BonesRigTest, MovesThroughTheEntriesAndLoopsAtTheContinueStep) {
    Map(0, m_Source.AddClip(PlainClip(480.0f)));
    Map(1, m_Source.AddClip(PlainClip(480.0f)));
    m_Source.sequences = {{.slots = {0, 1}, .continueStep = 0, .startTime = 0.0f}};
    tbBonesRig rig(L"Rig", 2);
    // Three updates reach tick 360. The fourth reaches 480, which equals the length and already
    // counts as the end, so the next entry starts at tick 0 within that update.
    Step(rig, 3);
    EXPECT_EQ(rig.GetStep(), 0);
    Step(rig);
    EXPECT_EQ(rig.GetStep(), 1);
    EXPECT_EQ(rig.GetClipTime(), 0.0f);
    Step(rig, 3);
    EXPECT_EQ(rig.GetStep(), 1);
    Step(rig);
    EXPECT_EQ(rig.GetStep(), 0);
    EXPECT_EQ(rig.GetClipTime(), 0.0f);
}

TEST_F(BonesRigTest, LoopingBackStartsAtTheStartTime) {
    Map(0, m_Source.AddClip(PlainClip(480.0f)));
    Map(1, m_Source.AddClip(PlainClip(480.0f)));
    m_Source.sequences = {{.slots = {0, 1}, .continueStep = 1, .startTime = 0.5f}};
    tbBonesRig rig(L"Rig", 2);
    // Four updates finish the first entry and four more the second. The continue step then selects
    // entry 1 again, and the start time is used as a tick, so the clock reads 0.5 and not 0.
    Step(rig, 8);
    EXPECT_EQ(rig.GetStep(), 1);
    EXPECT_EQ(rig.GetClipTime(), 0.5f);
}

TEST_F(BonesRigTest, AContinueStepOfMinusOneHoldsTheLastClipAtItsLastTick) {
    Map(0, m_Source.AddClip(PlainClip(480.0f)));
    Map(1, m_Source.AddClip(PlainClip(300.0f)));
    m_Source.sequences = {{.slots = {0, 1}, .continueStep = -1}};
    tbBonesRig rig(L"Rig", 2);
    Step(rig, 4);
    EXPECT_EQ(rig.GetStep(), 1);
    // The second clip goes 120, 240, 360; the last is past its length of 300, so the clock is set
    // to length minus one, 299.
    Step(rig, 3);
    EXPECT_EQ(rig.GetStep(), 1);
    EXPECT_EQ(rig.GetClipTime(), 299.0f);
    // Held: every further frame runs past the end and comes back to it.
    Step(rig, 5);
    EXPECT_EQ(rig.GetStep(), 1);
    EXPECT_EQ(rig.GetClipTime(), 299.0f);
}

TEST_F(BonesRigTest, TheSpeedFactorScalesEverySequenceButZeroAnd112) {
    Map(0, m_Source.AddClip(PlainClip(100000.0f)));
    // Sequence 112 needs 113 entries to exist. They all play animation 0, so the sequence number
    // alone decides whether the factor of 2 applies.
    m_Source.sequences.resize(113, {.slots = {0}});
    for (const auto& [sequence, expected] :
         std::vector<std::pair<int, float>>{{0, 120.0f}, {5, 240.0f}, {112, 120.0f}}) {
        SCOPED_TRACE(sequence);
        tbBonesRig rig(L"Rig", 2);
        rig.SetSpeedFactor(2.0f);
        if (sequence != 0) {
            rig.RequestSequence(sequence, 10.0f, 1);
            // Run out the first clip so the request turns into a fade.
            m_Source.clips[0] = std::make_unique<Tamber::Mesh::tbBonesAnimation>(
                Tamber::tbDescBonesAnimation(L"Short", L"short.bon"), PlainClip(100.0f));
            Step(rig, 2);
            // The long clip returns before the measurement, so the step below cannot reach an end.
            // The advance is measured as a difference because the new sequence need not stand at
            // tick 0.
            m_Source.clips[0] = std::make_unique<Tamber::Mesh::tbBonesAnimation>(
                Tamber::tbDescBonesAnimation(L"Long", L"long.bon"), PlainClip(100000.0f));
            ASSERT_EQ(rig.GetSequence(), sequence);
            const float start = rig.GetClipTime();
            Step(rig);
            EXPECT_EQ(rig.GetClipTime() - start, expected);
        } else {
            Step(rig);
            EXPECT_EQ(rig.GetClipTime(), expected);
        }
    }
}

TEST_F(BonesRigTest, WithoutAdvanceTheTimeStaysAndThePoseIsStillComputed) {
    Map(0, m_Source.AddClip(bones_test::BendClip()));
    m_Source.sequences = {{.slots = {0}}};
    tbBonesRig rig(L"Rig", 2);
    Step(rig, 2);
    rig.SetAdvance(false);
    // Two updates brought the clock to 240, the quarter turn. Three more without advance must keep
    // both that tick and its pose.
    Step(rig, 3);
    EXPECT_EQ(rig.GetClipTime(), 240.0f);
    ExpectNear(Skin(rig, 1), {1.0f, 5.33f, 0.0f});
}

// An unmapped animation 0 is no error: the update returns 1 and leaves the clock at 0, unlike the
// cases in the next test, which return 0.
TEST_F(BonesRigTest, NoPoseWhileAnimationZeroHasNoClip) {
    m_Source.sequences = {{.slots = {0}}};
    tbBonesRig rig(L"Rig", 2);
    EXPECT_EQ(Step(rig), 1);
    EXPECT_EQ(rig.GetClipTime(), 0.0f);
}

TEST_F(BonesRigTest, MissingSequencesEntriesAndClipsFailWithoutTouchingTheBones) {
    Map(0, m_Source.AddClip(bones_test::BendClip()));
    struct Case {
        const char* what;
        std::vector<TestClipSource::Sequence> sequences;
        int clipOfSlot1;
    };
    // The test source reports a missing sequence and one without slots in the same way, as no
    // sequence. Slot 1 matters only to the case that maps it to clip 9, which the source answers
    // with null.
    const std::vector<Case> cases = {
        {"no sequence 0", {}, 0},
        {"an empty sequence", {{.slots = {}}}, 0},
        {"a slot number outside the map", {{.slots = {200}}}, 0},
        {"a negative slot number", {{.slots = {-4}}}, 0},
        {"a clip index that names no clip", {{.slots = {1}}}, 9},
        {"a continue step outside the sequence", {{.slots = {0}, .continueStep = 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Source.sequences = c.sequences;
        Map(1, c.clipOfSlot1);
        tbBonesRig rig(L"Rig", 2);
        int result = 1;
        Matrix before;
        // Up to five updates are needed because a bad continue step shows only when the 480-tick
        // clip ends, on the fourth. By then the bones have moved, so the matrix is saved before
        // each update and compared with the one from just before the failure.
        for (int i = 0; i < 5 && result == 1; ++i) {
            before = rig.GetBone(1)->skinning;
            result = Step(rig);
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Elements(rig.GetBone(1)->skinning), Elements(before));
    }
}

TEST_F(BonesRigTest, ARequestedSequenceCrossFadesOnceTheCurrentOneRunsOut) {
    tbBonesClipData bend = bones_test::BendClip();
    // Cut to 240 ticks, the clip ends on the second update, while the quarter-turn key at 240
    // still shapes the motion up to there.
    bend.length = 240.0f;
    Map(0, m_Source.AddClip(bend));
    Map(1, m_Source.AddClip(PlainClip(480.0f)));
    m_Source.sequences = {{.slots = {0}}, {.slots = {1}, .mode = 5}};
    tbBonesRig rig(L"Rig", 2);
    rig.RequestSequence(1, 0.5f, 1);
    Step(rig);
    EXPECT_EQ(rig.GetState(), 1);
    // The clip runs out: its last tick is held and the fade begins, the
    // skinning matrices half the bend at tick 239 and half the rest pose of
    // the next clip at tick 0 (mode 5).
    Step(rig);
    EXPECT_EQ(rig.GetState(), 2);
    EXPECT_EQ(rig.GetClipTime(), 239.0f);
    EXPECT_EQ(rig.GetFadeFactor(), 0.5f);
    // The angle grows evenly with the ticks, so tick 239 is 239/240 of the quarter turn. Halving
    // the matrices averages the two vertex positions: (sin, 5.33 + cos) with the rest position (0,
    // 6.33).
    const float angle = 239.0f / 240.0f * bones_test::kPi / 2.0f;
    ExpectNear(Skin(rig, 1), {0.5f * std::sin(angle), 5.33f + 0.5f * (1.0f + std::cos(angle)), 0.0f});
    // The second fade frame completes the change. The new clip is shown at tick 0 and is not
    // advanced in the same update.
    Step(rig);
    EXPECT_EQ(rig.GetState(), 0);
    EXPECT_EQ(rig.GetSequence(), 1);
    EXPECT_EQ(rig.GetClipTime(), 0.0f);
    ExpectNear(Skin(rig, 1), {0.0f, 6.33f, 0.0f});
}

TEST_F(BonesRigTest, ResetPoseGoesBackToTheStart) {
    Map(0, m_Source.AddClip(bones_test::BendClip()));
    m_Source.sequences = {{.slots = {0}}, {.slots = {0}}};
    tbBonesRig rig(L"Rig", 2);
    rig.RequestSequence(1, 1.0f, 0);
    rig.SetSpeedFactor(3.0f);
    // Two updates bend the arm and move the clock, so the identity matrix and the zero time below
    // can only come from the reset.
    Step(rig, 2);
    EXPECT_EQ(rig.ResetPose(), 1);
    EXPECT_EQ(rig.GetClipTime(), 0.0f);
    EXPECT_EQ(rig.GetState(), 0);
    EXPECT_EQ(rig.GetSequence(), 0);
    const Matrix identity = platform::math::Identity();
    EXPECT_EQ(Elements(rig.GetBone(1)->skinning), Elements(identity));
}

}  // namespace
