/*
 * Tests animations, their instances and the key-file decoder. Most tests write a key file or list
 * keys directly, build an animation with Make, create an instance on a node and then step it by
 * hand with ForwardUpdate, comparing the target's pose after each step. A frame is a position
 * among the keys: 0 is the first key, 1 the second, and 0.5 lies half-way between them. The
 * expected poses follow from linear steps between keys, and a tolerance of 0 marks values that
 * must be exact.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "engine/core/Animation/Animation.h"
#include "engine/core/Animation/AnimationInstance.h"
#include "engine/core/Animation/KeyFile.h"
#include "engine/core/Collection/Collection.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Node/Node.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/tests/KernelFixture.h"
#include "platform/math/tests/MathTestSupport.h"
#include "platform/os/Fatal.h"
#include "platform/os/Log.h"

namespace {

namespace pm = platform::math;
using pm::testing::ExpectVecNear;
using Tamber::tbAnimationKey;

// A key file image: the count, then the given floats, little-endian.
std::vector<std::uint8_t> KeyFileBytes(std::int32_t count, std::initializer_list<float> floats) {
    std::vector<std::uint8_t> bytes;
    const auto put = [&bytes](std::uint32_t word) {
        // Writes the lowest byte first, whatever the host's byte order: the count 2 becomes 2, 0,
        // 0, 0.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    };
    put(static_cast<std::uint32_t>(count));
    for (float value : floats) {
        // Stores the float's exact bits, so the values read back can be compared without
        // tolerance.
        put(std::bit_cast<std::uint32_t>(value));
    }
    return bytes;
}

// Only the position is required; without further arguments the key has zero angles and a scale of
// 1. The extra field keeps its default.
tbAnimationKey Key(pm::Vec3 position, pm::Vec3 yawPitchRoll = {}, pm::Vec3 scale = {1, 1, 1}) {
    tbAnimationKey key;
    key.position = position;
    key.yawPitchRoll = yawPitchRoll;
    key.scale = scale;
    return key;
}

// Gives each test a fresh folder, a warning count of zero and one target node. The fixture owns
// every animation made through Make, so tests can hold plain references and instance pointers
// until TearDown.
class AnimationTest : public kernel_test::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // The warning count is global, so it is cleared here; otherwise the exact counts expected
        // below would depend on earlier tests.
        platform::os::ResetWarningsForTests();
        m_Folder = wc_test::FreshTempFolder("whirlcrest-keys");
        m_Target = std::make_unique<Tamber::tbNode>(&m_NodeDesc);
    }
    void TearDown() override {
        // Instances keep a pointer to their target, so the animations go before the node, and both
        // go before the kernel set up by the base class.
        m_Animations.clear();
        m_Target.reset();
        KernelTest::TearDown();
    }

    std::wstring WriteKeyFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = m_Folder / name;
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before an animation reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.wstring();
    }
    Tamber::tbAnimation& Make(std::vector<tbAnimationKey> keys, std::wstring keyFile = L"") {
        const Tamber::tbDescAnimation desc(L"Swing", std::move(keyFile), std::move(keys));
        // The vector holds pointers, so a reference returned earlier stays valid when a later call
        // makes the vector grow.
        m_Animations.push_back(std::make_unique<Tamber::tbAnimation>(&desc));
        return *m_Animations.back();
    }
    static std::vector<tbAnimationKey> KeysOf(const Tamber::tbAnimation& animation) {
        std::vector<tbAnimationKey> keys;
        animation.GetKeys(keys);
        return keys;
    }
    // Steps the instance directly, without an event bus; the argument 0 stands in for the event's.
    static void Updates(Tamber::tbAnimationInstance& instance, int count) {
        for (int i = 0; i < count; ++i) {
            instance.ForwardUpdate(0);
        }
    }

    std::filesystem::path m_Folder;
    const Tamber::tbDescNode m_NodeDesc{L"Target"};
    std::unique_ptr<Tamber::tbNode> m_Target;
    std::vector<std::unique_ptr<Tamber::tbAnimation>> m_Animations;
};

TEST_F(AnimationTest, ReadsTheKeyFileFieldByField) {
    // Each record is six floats, position then angles, so these twelve make two keys. Scale and
    // extra are not in the file and are expected to be 1.
    const std::wstring path = WriteKeyFile("keys.bin", KeyFileBytes(2, {1, 2, 3, 0.5f, -0.25f, 0.125f,  //
                                                                        -4, 5, -6, 1, 2, 3}));
    const Tamber::tbAnimation& animation = Make({Key({9, 9, 9})}, path);
    EXPECT_EQ(animation.GetName(), L"Swing");
    EXPECT_EQ(animation.GetKeyFileName(), path);
    const auto keys = KeysOf(animation);
    ASSERT_EQ(keys.size(), 3u);
    // The Desc's keys come first, the file's after them.
    ExpectVecNear(keys[0].position, {9, 9, 9}, 0.0f);
    ExpectVecNear(keys[1].position, {1, 2, 3}, 0.0f);
    ExpectVecNear(keys[1].yawPitchRoll, {0.5f, -0.25f, 0.125f}, 0.0f);
    ExpectVecNear(keys[1].scale, {1, 1, 1}, 0.0f);
    ExpectVecNear(keys[1].extra, {1, 1, 1}, 0.0f);
    ExpectVecNear(keys[2].position, {-4, 5, -6}, 0.0f);
    ExpectVecNear(keys[2].yawPitchRoll, {1, 2, 3}, 0.0f);
    EXPECT_EQ(platform::os::WarningCount(), 0);
}

TEST_F(AnimationTest, ATruncatedKeyFileGivesExactlyItsCompleteRecords) {
    // Five records are announced, but fourteen floats and one byte follow. That is 57 bytes after
    // the count, or two records of 24 with 9 bytes left over, so two keys are expected.
    std::vector<std::uint8_t> bytes = KeyFileBytes(5, {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0});
    bytes.push_back(0x7f);
    const std::wstring path = WriteKeyFile("short.bin", bytes);
    const auto keys = KeysOf(Make({}, path));
    ASSERT_EQ(keys.size(), 2u);
    ExpectVecNear(keys[1].position, {2, 0, 0}, 0.0f);
    EXPECT_EQ(platform::os::WarningCount(), 1);
    // Logged once per file, however often it is read.
    Make({}, path);
    EXPECT_EQ(platform::os::WarningCount(), 1);
}

TEST_F(AnimationTest, DecodingCountsOnlyWhatTheBytesHold) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int keys;
        bool complete;
    };
    // The cases cover a count cut short, a zero and a negative count (both complete with no keys),
    // bytes left over after the last record, and counts larger than the data. The largest positive
    // count with one record present must still give just one key.
    const Case cases[] = {
        {{}, 0, false},
        {{1, 0, 0}, 0, false},
        {KeyFileBytes(0, {}), 0, true},
        {KeyFileBytes(-3, {1, 2, 3, 4, 5, 6}), 0, true},
        {KeyFileBytes(1, {1, 2, 3, 4, 5, 6, 7}), 1, true},
        {KeyFileBytes(2, {1, 2, 3, 4, 5, 6, 7}), 1, false},
        {KeyFileBytes(0x7fffffff, {1, 2, 3, 4, 5, 6}), 1, false},
    };
    for (const Case& c : cases) {
        std::vector<tbAnimationKey> keys;
        // Starts as the opposite of the expected value, so the test fails if the decoder leaves
        // the flag unset.
        bool complete = !c.complete;
        EXPECT_EQ(Tamber::DecodeKeyFile(c.bytes, keys, &complete), c.keys);
        EXPECT_EQ(keys.size(), static_cast<std::size_t>(c.keys));
        EXPECT_EQ(complete, c.complete);
    }
}

// An unreadable file costs one warning but does not discard the keys given in the Desc.
TEST_F(AnimationTest, AKeyFileThatCannotBeOpenedGivesNoKeys) {
    const auto keys = KeysOf(Make({Key({1, 0, 0})}, (m_Folder / "missing.bin").wstring()));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(platform::os::WarningCount(), 1);
}

// With the default speed an update advances the frame by 0.2. Between x 0 and x 10 that gives 2
// after one update and 8 after four; the fifth reaches the last key, stops the run and sets the
// exact end pose.
TEST_F(AnimationTest, AForwardRunMovesTheTargetAFifthOfAKeyPerUpdate) {
    const std::wstring path =
        WriteKeyFile("line.bin", KeyFileBytes(2, {0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0}));
    Tamber::tbAnimation& animation = Make({}, path);
    Tamber::tbAnimationInstance* instance = animation.CreateInstance(L"Player", m_Target.get(), 0);
    instance->Play();
    ASSERT_EQ(instance->IsPlaying(), 1);
    instance->ForwardUpdate(0);
    EXPECT_NEAR(instance->GetFrame(), 0.2f, 1e-6f);
    ExpectVecNear(m_Target->GetPosition(), {2, 0, 0}, 1e-5f);
    Updates(*instance, 3);
    ExpectVecNear(m_Target->GetPosition(), {8, 0, 0}, 1e-5f);
    EXPECT_EQ(instance->IsPlaying(), 1);
    instance->ForwardUpdate(0);
    EXPECT_EQ(instance->IsPlaying(), 0);
    EXPECT_EQ(instance->GetFrame(), 1.0f);
    ExpectVecNear(m_Target->GetPosition(), {10, 0, 0}, 0.0f);
}

// Speed 2 means two updates per key, so the frames are 0.5, 1 and 1.5. Half-way, x is 2 between 0
// and 4, the scale 2 between 1 and 3, and the second angle 0.75 between 0.5 and 1. At frame 1.5, z
// is 10 between 0 and 20.
TEST_F(AnimationTest, SamplesBetweenAndAtKeys) {
    Tamber::tbAnimation& animation = Make(
        {Key({0, 0, 0}, {0, 0.5f, 0}, {1, 1, 1}), Key({4, 8, 0}, {1, 1, 0}, {3, 1, 1}), Key({4, 8, 20})});
    Tamber::tbAnimationInstance* instance = animation.CreateInstance(L"Player", m_Target.get(), 0);
    EXPECT_EQ(instance->GetFrameCount(), 3);
    instance->SetSpeed(2.0f);
    instance->Play();
    instance->ForwardUpdate(0);
    // Half-way from key 0 to key 1.
    ExpectVecNear(m_Target->GetPosition(), {2, 4, 0}, 1e-6f);
    ExpectVecNear(m_Target->GetScale(), {2, 1, 1}, 1e-6f);
    pm::Vec3 direction;
    pm::Vec3 up;
    Tamber::AnglesToVectors({0.5f, 0.75f, 0}, direction, up);
    ExpectVecNear(m_Target->GetDirection(), direction, 1e-6f);
    ExpectVecNear(m_Target->GetUp(), up, 1e-6f);
    // Exactly on key 1.
    instance->ForwardUpdate(0);
    EXPECT_EQ(instance->GetFrame(), 1.0f);
    ExpectVecNear(m_Target->GetPosition(), {4, 8, 0}, 0.0f);
    ExpectVecNear(m_Target->GetScale(), {3, 1, 1}, 0.0f);
    instance->ForwardUpdate(0);
    ExpectVecNear(m_Target->GetPosition(), {4, 8, 10}, 1e-6f);
}

// From yaw 3.0 to -3.0 the plain difference is 6, but the way through pi is only about 0.283. Half
// of that gives a yaw of about 3.14, which faces -z; plain interpolation would give yaw 0 and face
// +z.
TEST_F(AnimationTest, TheYawTurnsTheShortWay) {
    Tamber::tbAnimation& animation = Make({Key({}, {3.0f, 0, 0}), Key({}, {-3.0f, 0, 0})});
    Tamber::tbAnimationInstance* instance = animation.CreateInstance(L"Player", m_Target.get(), 0);
    instance->SetSpeed(2.0f);
    instance->Play();
    instance->ForwardUpdate(0);
    // From 3.0 the short way through pi: half of 0.283 on.
    pm::Vec3 direction;
    pm::Vec3 up;
    Tamber::AnglesToVectors({3.0f + 0.5f * (6.2831855f - 6.0f), 0, 0}, direction, up);
    ExpectVecNear(m_Target->GetDirection(), direction, 1e-6f);
    EXPECT_LT(m_Target->GetDirection().z, -0.99f);
}

// Creating an instance moves and turns the target at once, before any Play. The scale of 4 set
// beforehand must survive although the first key says 2. A yaw of a quarter turn faces +x.
TEST_F(AnimationTest, PlacesTheTargetAtTheFirstKeyButLeavesItsScale) {
    m_Target->SetScale({4, 4, 4});
    Tamber::tbAnimation& animation = Make({Key({1, 2, 3}, {1.5707964f, 0, 0}, {2, 2, 2}), Key({})});
    Tamber::tbAnimationInstance* instance = animation.CreateInstance(L"Player", m_Target.get(), 3);
    ExpectVecNear(m_Target->GetPosition(), {1, 2, 3}, 0.0f);
    ExpectVecNear(m_Target->GetDirection(), {1, 0, 0}, 1e-6f);
    ExpectVecNear(m_Target->GetScale(), {4, 4, 4}, 0.0f);
    EXPECT_EQ(instance->GetTarget(), m_Target.get());
    EXPECT_EQ(instance->GetEndFlags(), 3);
    EXPECT_EQ(instance->IsPlaying(), 0);
    EXPECT_EQ(instance->GetFrame(), 0.0f);
}

// A reversed run has nowhere to go from frame 0, so Play is refused there and accepted from 0.5.
// Any non-zero argument to SetReversed reads back as 1, and the instance needs no target for this.
TEST_F(AnimationTest, AReversedRunAtTheFirstKeyDoesNotStart) {
    Tamber::tbAnimationInstance* instance = Make({Key({}), Key({1, 0, 0})}).CreateInstance(L"P", nullptr, 0);
    instance->SetReversed(7);
    EXPECT_EQ(instance->IsReversed(), 1);
    instance->Play();
    EXPECT_EQ(instance->IsPlaying(), 0);
    instance->SetFrame(0.5f);
    instance->Play();
    EXPECT_EQ(instance->IsPlaying(), 1);
}

TEST_F(AnimationTest, TheEndFlagsDisableTheTargetExactlyAtTheEnds) {
    Tamber::tbAnimation& animation = Make({Key({}), Key({1, 0, 0})});
    Tamber::tbAnimationInstance* forward =
        animation.CreateInstance(L"Forward", m_Target.get(), Tamber::kAnimationDisableAtLastKey);
    forward->Play();
    // Four steps of 0.2 leave the frame short of the last key, so the target must still be
    // enabled; the fifth reaches the key and disables it.
    Updates(*forward, 4);
    EXPECT_EQ(m_Target->GetEnabled(), 1);
    forward->ForwardUpdate(0);
    EXPECT_EQ(m_Target->GetEnabled(), 0);

    m_Target->SetEnabled(1);
    Tamber::tbAnimationInstance* backward =
        animation.CreateInstance(L"Backward", m_Target.get(), Tamber::kAnimationDisableAtFirstKey);
    // The reversed run has to start from the last key, since Play would not start it at frame 0.
    backward->ToggleDirection();
    backward->SetFrameIndex(1);
    backward->Play();
    // Single-precision steps of 0.2 leave the frame a hair above 0 after five
    // updates: the target stays enabled until the update that leaves the keys.
    int updates = 0;
    // The limit of 10 keeps a run that never ends from hanging the test.
    while (backward->IsPlaying() != 0 && updates < 10) {
        EXPECT_EQ(m_Target->GetEnabled(), 1) << "update " << updates;
        backward->ForwardUpdate(0);
        ++updates;
    }
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(m_Target->GetEnabled(), 0);
    EXPECT_EQ(backward->GetFrame(), 0.0f);
    ExpectVecNear(m_Target->GetPosition(), {0, 0, 0}, 0.0f);

    // Without the flag of that end the target stays enabled.
    m_Target->SetEnabled(1);
    Tamber::tbAnimationInstance* other =
        animation.CreateInstance(L"Other", m_Target.get(), Tamber::kAnimationDisableAtFirstKey);
    other->Play();
    Updates(*other, 5);
    EXPECT_EQ(other->IsPlaying(), 0);
    EXPECT_EQ(m_Target->GetEnabled(), 1);
}

// Unlike a reversed run at the first key, a forward run at the last key does start again. It ends
// on the next update, with frame and position unchanged.
TEST_F(AnimationTest, PlayingAnEndedForwardRunEndsAtTheNextUpdate) {
    Tamber::tbAnimationInstance* instance =
        Make({Key({}), Key({5, 0, 0})}).CreateInstance(L"Player", m_Target.get(), 0);
    instance->Play();
    Updates(*instance, 5);
    ASSERT_EQ(instance->IsPlaying(), 0);
    instance->Play();
    EXPECT_EQ(instance->IsPlaying(), 1);
    instance->ForwardUpdate(0);
    EXPECT_EQ(instance->IsPlaying(), 0);
    EXPECT_EQ(instance->GetFrame(), 1.0f);
    ExpectVecNear(m_Target->GetPosition(), {5, 0, 0}, 0.0f);
}

// Speed 2 gives steps of a half and speed 1 steps of a whole key, so speed 0 has no finite step.
// The run must finish on the last key in one update.
TEST_F(AnimationTest, AZeroSpeedEndsTheRunInsteadOfLeavingTheKeys) {
    Tamber::tbAnimationInstance* instance =
        Make({Key({}), Key({5, 0, 0})}).CreateInstance(L"Player", m_Target.get(), 0);
    instance->SetSpeed(0.0f);
    instance->Play();
    instance->ForwardUpdate(0);
    EXPECT_EQ(instance->IsPlaying(), 0);
    EXPECT_EQ(instance->GetFrame(), 1.0f);
    ExpectVecNear(m_Target->GetPosition(), {5, 0, 0}, 0.0f);
}

// Speed 1 covers a whole key per update, so one step lands on the second key. A collection must
// receive that pose as its rest position, rotation and scale as well as its current position.
TEST_F(AnimationTest, ACollectionTargetAlsoTakesThePoseAsItsRestPose) {
    const Tamber::tbDescCollection desc(L"Ride", {}, {1, 1, 1}, {});
    Tamber::tbCollection collection(&desc);
    Tamber::tbAnimationInstance* instance =
        Make({Key({}), Key({10, 0, 0}, {1.0f, 0, 0}, {2, 2, 2})}).CreateInstance(L"Player", &collection, 0);
    instance->SetSpeed(1.0f);
    instance->Play();
    instance->ForwardUpdate(0);
    ExpectVecNear(collection.GetRestPosition(), {10, 0, 0}, 0.0f);
    ExpectVecNear(collection.GetRestRotation(), {1.0f, 0, 0}, 1e-6f);
    ExpectVecNear(collection.GetRestScale(), {2, 2, 2}, 0.0f);
    ExpectVecNear(collection.GetPosition(), {10, 0, 0}, 0.0f);
}

TEST_F(AnimationTest, AnInstanceUpdatesOnTheEventsItIsRegisteredFor) {
    Tamber::tbAnimationInstance* instance =
        Make({Key({}), Key({5, 0, 0})}).CreateInstance(L"Player", m_Target.get(), 0);
    Tamber::tbEventManager bus;
    instance->RegisterEvents(&bus);
    // Registration is only queued, so the subscription becomes active when the bus handles
    // kApplyQueued. Without this step the list of active entries would still be empty.
    bus.Fire(Tamber::Events::kApplyQueued);
    ASSERT_EQ(bus.GetActiveEntries().size(), 1u);
    EXPECT_EQ(bus.GetActiveEntries()[0]->GetEventMask(), Tamber::Events::kUpdate);
    instance->Play();
    bus.Fire(Tamber::Events::kUpdate);
    // One update event is one step of 0.2 between x 0 and x 5, hence x 1.
    ExpectVecNear(m_Target->GetPosition(), {1, 0, 0}, 1e-6f);
}

// Instances are indexed in creation order, and deleting one closes the gap: after the first is
// gone, the second is at index 0. An unknown name or an index past the end gives null.
TEST_F(AnimationTest, KeepsFindsAndDeletesItsInstances) {
    Tamber::tbAnimation& animation = Make({Key({})});
    Tamber::tbAnimationInstance* first = animation.CreateInstance(L"First", nullptr, 0);
    Tamber::tbAnimationInstance* second = animation.CreateInstance(L"Second", nullptr, 0);
    EXPECT_EQ(animation.GetInstanceCount(), 2);
    EXPECT_EQ(animation.FindInstance(L"Second"), second);
    EXPECT_EQ(animation.FindInstance(L"Third"), nullptr);
    EXPECT_EQ(animation.GetInstance(0), first);
    EXPECT_EQ(animation.GetInstance(2), nullptr);
    EXPECT_EQ(animation.DeleteInstance(first), 1);
    EXPECT_EQ(animation.GetInstanceCount(), 1);
    EXPECT_EQ(animation.GetInstance(0), second);

    Tamber::tbAnimation& other = Make({Key({})});
    // An instance can only be deleted through the animation that made it; doing so through another
    // is fatal and leaves that animation's own instance in place.
    Tamber::tbAnimationInstance* stranger = other.CreateInstance(L"Stranger", nullptr, 0);
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { animation.DeleteInstance(stranger); }),
              "Unable to find instance to delete");
    EXPECT_EQ(animation.GetInstanceCount(), 1);
}

// A null Desc must end in the fatal error that names the constructor, not in a read through the
// null pointer.
TEST_F(AnimationTest, AMissingDescIsFatal) {
    EXPECT_EQ(platform::os::CaptureFatalMessage([] { Tamber::tbAnimation animation(nullptr); }),
              "Animation constructor error");
}

}  // namespace
