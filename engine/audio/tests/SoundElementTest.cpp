/*
 * Checks how placed sounds ask for, get and give up the device's buffers, using a recording device
 * in place of real output. A test places an instance, sets a play request on its element or plays
 * the whole instance, then steps frames: the scene update lets instances report, and the manager
 * update acts on the requests. Since a request made before one frame is playing only after the
 * second, most tests step two frames before they look at playback. The later tests cover
 * ownership: deleting instances, sharing sound data, and unloading a context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/Sound/Sound.h"
#include "engine/audio/SoundData/SoundData.h"
#include "engine/audio/SoundElement/SoundElement.h"
#include "engine/audio/tests/AudioTestSupport.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/Tamber.h"
#include "platform/os/Fatal.h"

namespace audio_test {
namespace {

using Tamber::Audio::tbSound;
using Tamber::Audio::tbSoundElement;
using Tamber::Audio::tbSoundFile;
using Tamber::Audio::tbSoundInstance;

// Sounds placed in a scene whose update the test fires, heard by a camera at
// the origin, on a recording device.
class SoundElementTest : public RecordingAudioTest {
protected:
    void SetUp() override {
        RecordingAudioTest::SetUp();
        // The listener sits at the origin, so an instance's distance is simply the length of its
        // position.
        Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(L"Ears", {}, {}, 1.0f, 1000.0f, 1.0f,
                                                                     1.0f, 0, nullptr);
        m_Loop =
            static_cast<tbSound*>(m_Manager->CreateSound(L"Hum", WriteTone("hum.wav"), nullptr, 0, nullptr));
    }

    // Names follow the sound's current instance count, I0 then I1, so a name comes round again
    // once an instance has been deleted. The scene is fired once after registration so that the
    // instance is hooked up before the first frame.
    tbSoundInstance* Place(tbSound* sound, const platform::math::Vec3& position) {
        auto* instance = static_cast<tbSoundInstance*>(sound->CreateInstance(
            L"I" + std::to_wstring(sound->GetInstanceCount()), position, {1.0f, 1.0f, 1.0f}, {}, 0));
        instance->RegisterEvents(&m_Scene);
        m_Scene.Fire(Tamber::Events::kApplyQueued);
        return instance;
    }

    static tbSoundElement* ElementOf(tbSoundInstance* instance, int group = 0) {
        return instance->GetSoundGroup(group)->GetSoundElement(0);
    }

    // One frame: the scene's update (the instances report), then the manager's.
    void Frame() {
        m_Scene.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        m_Manager->Update();
    }

    Tamber::tbEventManager m_Scene;
    // Elements of this sound act as one-shots until a test calls SetLooping(1) on them.
    tbSound* m_Loop = nullptr;
};

TEST_F(SoundElementTest, InstancesNameTheirGroupsAndElements) {
    // Each file in the list becomes its own group, so two files give groups 0 and 1, each
    // numbering its elements from 0.
    auto* pair = static_cast<tbSound*>(m_Manager->CreateSoundFromList(
        L"Pair", {tbSoundFile{WriteTone("a.wav"), 0}, tbSoundFile{WriteTone("b.wav"), 0}}, 0, nullptr));
    tbSoundInstance* instance =
        static_cast<tbSoundInstance*>(pair->CreateInstance(L"N", {}, {1.0f, 1.0f, 1.0f}, {}, 0));
    ASSERT_EQ(instance->GetGroupCount(), 2);
    EXPECT_EQ(instance->GetGroup(0)->GetName(), L"N Group 0");
    EXPECT_EQ(instance->GetGroup(1)->GetName(), L"N Group 1");
    EXPECT_EQ(instance->GetGroup(1)->GetElement(0)->GetName(), L"N Group 1 Element 0");
    EXPECT_EQ(pair->FindInstance(L"N"), instance);
}

// The distance is already known after the first frame, when the sound is not yet playing; playback
// begins with the second.
TEST_F(SoundElementTest, ARequestOfOneFrameIsServedAtTheNext) {
    tbSoundElement* element = ElementOf(Place(m_Loop, {0.0f, 0.0f, 20.0f}));
    element->SetLooping(1);
    element->SetPlayRequest(1);
    Frame();
    EXPECT_EQ(element->IsPlaying(), 0);
    EXPECT_FLOAT_EQ(element->GetDistance(), 20.0f);
    Frame();
    EXPECT_EQ(element->IsPlaying(), 1);
}

TEST_F(SoundElementTest, AParkedSourceDropsTheRequestUnlessAOneShotPlaysOn) {
    struct Case {
        float height;
        int looping;
        int expectedRequest;
        int expectedPlaying;
    };
    // At both heights a looping element loses its request and stops, while a one-shot keeps both
    // and plays to its end.
    const Case cases[] = {
        {-100000.0f, 1, 0, 0},
        {-10000.0f, 1, 0, 0},
        {-100000.0f, 0, 1, 1},
        {-10000.0f, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " looping " << c.looping);
        tbSoundInstance* instance = Place(m_Loop, {0.0f, 0.0f, 5.0f});
        tbSoundElement* element = ElementOf(instance);
        element->SetLooping(c.looping);
        element->SetPlayRequest(1);
        Frame();
        Frame();
        ASSERT_EQ(element->IsPlaying(), 1);
        instance->SetPosition({0.0f, c.height, 5.0f});
        // One frame is enough here: the request is dropped and the loop stopped in the same step,
        // unlike a start, which takes two.
        Frame();
        EXPECT_EQ(element->GetPlayRequest(), c.expectedRequest);
        EXPECT_EQ(element->IsPlaying(), c.expectedPlaying);
        // Removing the instance leaves the next case with a single source to look at.
        m_Loop->DeleteInstance(instance);
    }
}

TEST_F(SoundElementTest, ANegativeMaximumDistanceCountsByItsSize) {
    struct Case {
        float distance;
        int expectedRequest;
    };
    // A maximum of -50 works as 50, and the limit itself is out of range: 40 keeps its request, 50
    // and 60 lose theirs.
    for (const Case c : {Case{40.0f, 1}, Case{50.0f, 0}, Case{60.0f, 0}}) {
        SCOPED_TRACE(c.distance);
        tbSoundInstance* instance = Place(m_Loop, {0.0f, 0.0f, c.distance});
        tbSoundElement* element = ElementOf(instance);
        element->SetMaxDistance(-50.0f);
        element->SetPlayRequest(1);
        Frame();
        EXPECT_EQ(element->GetPlayRequest(), c.expectedRequest);
        EXPECT_EQ(m_Manager->GetQueuedRequestCount(), c.expectedRequest);
        m_Loop->DeleteInstance(instance);
        // Runs the manager once more after the deletion, so that the queue count of the next case
        // starts without this one's request.
        m_Manager->Update();
    }
}

// The ambient element lies at 500 and asks second, yet it reports distance 0 and so takes slot 0
// ahead of the element at distance 2.
TEST_F(SoundElementTest, AnAmbientElementIsNeverOutOfRangeAndSortsFirst) {
    tbSoundElement* near = ElementOf(Place(m_Loop, {0.0f, 0.0f, 2.0f}));
    tbSoundElement* ambient = ElementOf(Place(m_Loop, {0.0f, 0.0f, 500.0f}));
    ambient->SetAmbient(1);
    near->SetPlayRequest(1);
    ambient->SetPlayRequest(1);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(ambient->GetDistance(), 0.0f);
    EXPECT_EQ(ambient->GetBufferSlot(), 0);
    EXPECT_EQ(near->GetBufferSlot(), 1);
}

TEST_F(SoundElementTest, GroupOneSendsItsPositionEveryFrameGroupZeroOnlyWhenMoved) {
    auto* pair = static_cast<tbSound*>(m_Manager->CreateSoundFromList(
        L"Pair", {tbSoundFile{WriteTone("a.wav"), 0}, tbSoundFile{WriteTone("b.wav"), 0}}, 0, nullptr));
    tbSoundInstance* instance = Place(pair, {5.0f, 0.0f, 0.0f});
    instance->Play();
    Frame();
    Frame();
    const int slot0 = ElementOf(instance, 0)->GetBufferSlot();
    const int slot1 = ElementOf(instance, 1)->GetBufferSlot();
    // The device log tells the groups apart by slot number alone, so the counts below need two
    // different slots.
    ASSERT_NE(slot0, slot1);
    // Drops the calls made while starting up, leaving only those of steady playback to count.
    m_Device->log.clear();
    Frame();
    Frame();
    EXPECT_TRUE(m_Device->Calls("position " + std::to_string(slot0)).empty());
    // Two frames give two position calls for group 1, and none for group 0, which has not moved.
    EXPECT_EQ(m_Device->Calls("position " + std::to_string(slot1)).size(), 2u);
    instance->SetPosition({6.0f, 0.0f, 0.0f});
    Frame();
    Frame();
    // The log was not cleared again, so this single call is the only one for group 0 in all four
    // frames: one move, one update.
    EXPECT_EQ(m_Device->Calls("position " + std::to_string(slot0)).size(), 1u);
}

TEST_F(SoundElementTest, AnEndedOneShotLetsGoOfItsRequest) {
    tbSoundElement* element = ElementOf(Place(m_Loop, {0.0f, 0.0f, 2.0f}));
    element->SetPlayRequest(1);
    Frame();
    Frame();
    ASSERT_EQ(element->IsPlaying(), 1);
    // Plays the part of the device reaching the end of the buffer. The next frame must notice it
    // and clear both the request and the playing state, or the one-shot would start again.
    m_Device->playing[static_cast<std::size_t>(element->GetBufferSlot())] = false;
    Frame();
    EXPECT_EQ(element->GetPlayRequest(), 0);
    EXPECT_EQ(element->IsPlaying(), 0);
}

// Stop silences the element at once but does not withdraw its request, so two more frames bring it
// back.
TEST_F(SoundElementTest, StoppingAnInstanceLeavesItsRequestsToStartAgain) {
    tbSoundInstance* instance = Place(m_Loop, {0.0f, 0.0f, 2.0f});
    instance->Play();
    Frame();
    Frame();
    instance->Stop();
    EXPECT_EQ(ElementOf(instance)->IsPlaying(), 0);
    Frame();
    Frame();
    EXPECT_EQ(ElementOf(instance)->IsPlaying(), 1);
}

TEST_F(SoundElementTest, DeletingAPlayingLoopsInstanceFreesItsSlot) {
    tbSoundInstance* instance = Place(m_Loop, {0.0f, 0.0f, 2.0f});
    tbSoundElement* element = ElementOf(instance);
    element->SetLooping(1);
    element->SetPlayRequest(1);
    Frame();
    Frame();
    // The slot is saved first, because the element goes away with its instance.
    const int slot = element->GetBufferSlot();
    ASSERT_EQ(m_Manager->IsSlotInUse(slot), 1);
    // Only the scene is fired, so the instance has reported but the manager has not yet run when
    // the deletion comes. The update further down must then leave no request queued for the
    // deleted element.
    m_Scene.Fire(Tamber::Events::kApplyQueuedAndUpdate);
    m_Loop->DeleteInstance(instance);
    EXPECT_EQ(m_Manager->IsSlotInUse(slot), 0);
    EXPECT_FALSE(m_Device->IsPlaying(slot));
    m_Manager->Update();
    EXPECT_EQ(m_Manager->GetQueuedRequestCount(), 0);
}

TEST_F(SoundElementTest, DeletingAnInstanceTheSoundDoesNotHaveIsFatal) {
    auto* other =
        static_cast<tbSound*>(m_Manager->CreateSound(L"Other", WriteTone("o.wav"), nullptr, 0, nullptr));
    // The instance is real but belongs to another sound, so the lookup in m_Loop cannot find it.
    tbSoundInstance* stranger = Place(other, {});
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { m_Loop->DeleteInstance(stranger); }),
              "Unable to find instance to delete");
}

TEST_F(SoundElementTest, SoundsOfOneFileShareTheirDataUntilTheLastGoes) {
    const std::wstring file = WriteTone("shared.wav");
    auto* first = m_Manager->CreateSound(L"First", file, nullptr, 0, nullptr);
    auto* second = m_Manager->CreateSound(L"Second", file, nullptr, 0, nullptr);
    // Data is kept under the file path plus " SD", so two sounds of one file get the same object.
    EXPECT_EQ(first->GetGroup(0)->GetSoundData(), second->GetGroup(0)->GetSoundData());
    EXPECT_EQ(m_Manager->FindSoundData(file + L" SD"), first->GetGroup(0)->GetSoundData());
    // Creating a sound under a name already in use returns the existing sound, even with another
    // file.
    EXPECT_EQ(m_Manager->CreateSound(L"First", WriteTone("other.wav"), nullptr, 0, nullptr), first);
    m_Manager->DeleteSound(first, 0);
    // The second sound still needs the data, so deleting the first must not free it; playing an
    // instance afterwards proves that it is usable. It goes when the second sound is deleted.
    ASSERT_NE(m_Manager->FindSoundData(file + L" SD"), nullptr);
    tbSoundInstance* instance = Place(static_cast<tbSound*>(second), {0.0f, 0.0f, 2.0f});
    instance->Play();
    Frame();
    Frame();
    EXPECT_EQ(ElementOf(instance)->IsPlaying(), 1);
    m_Manager->DeleteSound(second, 0);
    EXPECT_EQ(m_Manager->FindSoundData(file + L" SD"), nullptr);
}

TEST_F(SoundElementTest, ASoundKeepsTheSceneRecordItWasPlacedFrom) {
    const int record = 7;
    auto* sound =
        static_cast<tbSound*>(m_Manager->CreateSound(L"Placed", WriteTone("p.wav"), &record, 0, nullptr));
    // Compares addresses: the sound hands back the caller's own pointer. m_Loop was created with
    // null and returns null.
    EXPECT_EQ(sound->GetSceneRecord(), &record);
    EXPECT_EQ(m_Loop->GetSceneRecord(), nullptr);
}

TEST_F(SoundElementTest, UnloadingAContextQueuesTheDeletionOfItsSoundsOnly) {
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    root->SetContext(L"Level");
    m_Manager->CreateSound(L"LevelSound", WriteTone("l.wav"), nullptr, 0, nullptr);
    root->SetContext(L"Level");
    m_Manager->UnloadContext();
    // The two sounds are Hum, made in SetUp before the context was set, and LevelSound. Unloading
    // only queues the deletion, so both still count until the root updates, after which Hum alone
    // remains.
    EXPECT_EQ(m_Manager->GetSoundCount(), 2u) << "deferred to the root's update";
    root->SetContext(L"");
    root->Update();
    EXPECT_EQ(m_Manager->GetSoundCount(), 1u);
    EXPECT_NE(m_Manager->FindSound(L"Hum"), nullptr);
}

}  // namespace
}  // namespace audio_test
