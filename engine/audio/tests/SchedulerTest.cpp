/*
 * Tests how the audio manager shares 32 device sources among the elements that ask for one. Each
 * test makes elements with a hand-set distance, queues them and runs one update, then reads the
 * slots, the playing flags and the device's log. An update empties the queue, so an element has to
 * be queued again for each update that should consider it. Many tests clear the log after the
 * set-up, so that only the calls of the step under test remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/Sound/Sound.h"
#include "engine/audio/SoundData/SoundData.h"
#include "engine/audio/SoundElement/SoundElement.h"
#include "engine/audio/tests/AudioTestSupport.h"

namespace audio_test {
namespace {

using Tamber::Audio::tbISound;
using Tamber::Audio::tbSound;
using Tamber::Audio::tbSoundElement;
using Tamber::Audio::tbSoundInstance;

// The scheduler on a recording device: requests are queued by hand, with
// their elements' distances set, and served by the manager's update.
class SchedulerTest : public RecordingAudioTest {
protected:
    void SetUp() override {
        RecordingAudioTest::SetUp();
        m_Sound = static_cast<tbSound*>(
            m_Manager->CreateSound(L"Beep", WriteTone("beep.wav"), nullptr, 0, nullptr));
        ASSERT_NE(m_Sound, nullptr);
    }

    // The element of a new instance of the sound.
    tbSoundElement* NewElement(float distance, int looping = 1) {
        // The instance count goes into the name, so each new instance gets its own as long as none
        // is deleted in between.
        auto* instance = static_cast<tbSoundInstance*>(m_Sound->CreateInstance(
            L"I" + std::to_wstring(m_Sound->GetInstanceCount()), {}, {1.0f, 1.0f, 1.0f}, {}, 0));
        tbSoundElement* element = instance->GetSoundGroup(0)->GetSoundElement(0);
        element->SetDistance(distance);
        element->SetLooping(looping);
        // Only marks the wish to play. The scheduler does not see the element until Queue passes
        // it on.
        element->SetPlayRequest(1);
        return element;
    }

    void Queue(tbSoundElement* element) {
        // All elements share the sound data of the sound's one group, so they differ only in their
        // own settings.
        m_Manager->QueueRequest(element, m_Sound->GetGroup(0)->GetSoundData());
    }

    void Serve(const std::vector<tbSoundElement*>& elements) {
        for (tbSoundElement* element : elements) {
            Queue(element);
        }
        m_Manager->Update();
    }

    tbSound* m_Sound = nullptr;
};

TEST_F(SchedulerTest, TheNearestRequestGetsTheLowestSlotAndEqualDistancesKeepTheirOrder) {
    tbSoundElement* a = NewElement(5.0f);
    tbSoundElement* b = NewElement(5.0f);
    tbSoundElement* c = NewElement(1.0f);
    Serve({a, b, c});
    EXPECT_EQ(c->GetBufferSlot(), 0);
    // With equal distances the request queued later gets the lower slot: a was queued before b,
    // yet b has slot 1 and a has slot 2.
    EXPECT_EQ(b->GetBufferSlot(), 1);
    EXPECT_EQ(a->GetBufferSlot(), 2);
    EXPECT_EQ(m_Manager->GetQueuedRequestCount(), 0);
}

TEST_F(SchedulerTest, AStartedSlotIsLoadedRewoundPlacedAndPlayedInThatOrder) {
    tbSoundElement* element = NewElement(3.0f, 0);
    const float position[3] = {1.0f, 2.0f, 3.0f};
    element->SetSoundPosition(position);
    element->SetMinDistance(5.0f);
    element->SetMaxDistance(50.0f);
    m_Device->log.clear();
    Serve({element});
    // The create call shows that the buffer is made when a slot first starts, not when the sound
    // is created, since the log was cleared after that. Its 4410 bytes are 2205 frames of 2 bytes.
    const std::vector<std::string> expected = {"create 4410 1 22050", "attach 0 1", "rewind 0",
                                               "position 0 1 2 3",    "min 0 5",    "max 0 50",
                                               "play 0 once"};
    ASSERT_GE(m_Device->log.size(), expected.size());
    // Compares only the first seven calls, so the update may add others after them.
    EXPECT_EQ(std::vector<std::string>(m_Device->log.begin(), m_Device->log.begin() + 7), expected);
    EXPECT_EQ(element->IsPlaying(), 1);
    EXPECT_EQ(m_Manager->IsSlotInUse(0), 1);
}

TEST_F(SchedulerTest, BeyondThirtyTwoRequestsThePlayingFarOnesStopAndKeepTheirRequests) {
    std::vector<tbSoundElement*> far;
    far.reserve(32);
    for (int i = 0; i < 32; ++i) {
        // The distances run from 10 to 41 and fill all 32 slots.
        far.push_back(NewElement(10.0f + static_cast<float>(i)));
    }
    Serve(far);
    std::vector<tbSoundElement*> near;
    near.reserve(8);
    for (int i = 0; i < 8; ++i) {
        near.push_back(NewElement(1.0f + static_cast<float>(i)));
    }
    std::vector<tbSoundElement*> all = far;
    all.insert(all.end(), near.begin(), near.end());
    Serve(all);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        // Of 40 requests, the 8 near ones and the 24 nearest far ones, at 10 to 33, get the 32
        // slots. The far ones from index 24, at 34 to 41, have to stop.
        EXPECT_EQ(far[i]->IsPlaying(), i < 24 ? 1 : 0);
        // The request stays set, so a stopped element can still be considered once there is room.
        EXPECT_EQ(far[i]->GetPlayRequest(), 1);
    }
    for (tbSoundElement* element : near) {
        EXPECT_EQ(element->IsPlaying(), 1);
    }
}

TEST_F(SchedulerTest, AnEndedOneShotKeepsItsSlotWhileMoreThanThirtyTwoAreQueued) {
    tbSoundElement* shot = NewElement(50.0f, 0);
    Serve({shot});
    ASSERT_EQ(shot->GetBufferSlot(), 0);
    std::vector<tbSoundElement*> crowd;
    crowd.reserve(31);
    for (int i = 0; i < 31; ++i) {
        crowd.push_back(NewElement(1.0f));
    }
    // The one-shot is not queued here but still sounds in slot 0, so the 31 others fill the
    // remaining slots.
    Serve(crowd);
    // The one-shot ends and its element lets go (as its group update does).
    m_Device->playing[0] = false;
    shot->SetPlaying(0);
    shot->SetPlayRequest(0);
    std::vector<tbSoundElement*> overflow = crowd;
    for (int i = 0; i < 2; ++i) {
        overflow.push_back(NewElement(90.0f));
        // A new element starts with slot number 0, the slot under test, so these two are moved off
        // it.
        overflow.back()->SetBufferSlot(31);
    }
    // 31 and 2 make 33 requests, one over the limit, and in such an update the idle slot 0 is not
    // given back.
    Serve(overflow);
    EXPECT_EQ(m_Manager->IsSlotInUse(0), 1);
    // With 31 requests the update is within the limit again and frees the slot.
    Serve(crowd);
    EXPECT_EQ(m_Manager->IsSlotInUse(0), 0);
}

TEST_F(SchedulerTest, VolumeAndFrequencyReachTheSlotOnlyWhenTheyChange) {
    tbSoundElement* element = NewElement(1.0f);
    Serve({element});
    EXPECT_TRUE(m_Device->Calls("frequency").empty()) << "factor 0 leaves the file's own rate";
    // The element starts with its sent volume equal to its volume, so there is nothing to send.
    EXPECT_TRUE(m_Device->Calls("volume").empty());
    element->SetVolume(0.5f);
    Serve({element});
    EXPECT_EQ(m_Device->Calls("volume"), std::vector<std::string>{"volume 0 -2000"});
    element->SetFrequency(0.5f);
    Serve({element});
    // Going back to 0 is a change like any other, so it sends the base value of 44000.
    element->SetFrequency(0.0f);
    Serve({element});
    EXPECT_EQ(m_Device->Calls("frequency"),
              (std::vector<std::string>{"frequency 0 60500", "frequency 0 44000"}));
}

TEST_F(SchedulerTest, SlotValuesFollowTheirFormulas) {
    struct Case {
        float master;
        float volume;
        float factor;
        std::string expectedVolume;
        std::string expectedFrequency;
    };
    // The volume is -4000 * (1 - master * volume): 0.5 * 0.25 = 0.125 gives -3500. The frequency
    // is 44000 + 33000 * factor: -1 gives 11000 and 0.1 gives 47300.
    const Case cases[] = {
        {1.0f, 1.0f, 0.1f, "volume 0 0", "frequency 0 47300"},
        {0.5f, 0.25f, -1.0f, "volume 0 -3500", "frequency 0 11000"},
        {1.0f, 0.0f, 1.0f, "volume 0 -4000", "frequency 0 77000"},
    };
    for (const Case& c : cases) {
        m_Device->log.clear();
        m_Manager->SetMasterVolume(c.master);
        m_Manager->SetSlotVolume(0, c.volume);
        m_Manager->SetSlotFrequency(0, c.factor);
        // The whole log is compared, so this also shows that setting the master volume makes no
        // device call of its own here.
        EXPECT_EQ(m_Device->log, (std::vector<std::string>{c.expectedVolume, c.expectedFrequency}));
    }
}

TEST_F(SchedulerTest, APlayingElementSendsItsPositionOnlyWhenItMoved) {
    tbSoundElement* element = NewElement(1.0f);
    Serve({element});
    // Starting a slot sends the position too, so that call is removed before counting.
    m_Device->log.clear();
    Serve({element});
    EXPECT_TRUE(m_Device->Calls("position").empty());
    const float moved[3] = {4.0f, 0.0f, 0.0f};
    element->SetSoundPosition(moved);
    Serve({element});
    EXPECT_EQ(m_Device->Calls("position"), std::vector<std::string>{"position 0 4 0 0"});
}

TEST_F(SchedulerTest, ARewindRequestRestartsTheSlotOnce) {
    tbSoundElement* element = NewElement(1.0f);
    Serve({element});
    m_Device->log.clear();
    element->SetRewindRequest(1);
    Serve({element});
    // The first update clears the request, so this second one must not rewind again.
    Serve({element});
    EXPECT_EQ(m_Device->Calls("rewind"), std::vector<std::string>{"rewind 0"});
    EXPECT_EQ(element->GetRewindRequest(), 0);
}

TEST_F(SchedulerTest, AFailedLoadLeavesTheSlotFreeAndTheElementWaiting) {
    // Must be set before the update, because the buffer is attached when the slot starts.
    m_Device->attachSucceeds = false;
    tbSoundElement* element = NewElement(1.0f);
    Serve({element});
    EXPECT_EQ(element->IsPlaying(), 0);
    EXPECT_EQ(m_Manager->IsSlotInUse(0), 0);
    EXPECT_TRUE(m_Device->Calls("play").empty());
}

TEST_F(SchedulerTest, TheListenerFollowsTheActiveCamera) {
    Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(L"Eye", {1.0f, 2.0f, 3.0f}, {}, 1.0f, 100.0f,
                                                                 1.0f, 1.0f, 0, nullptr);
    m_Device->log.clear();
    m_Manager->Update();
    // An unrotated camera looks along +z with +y up. The commit comes last, after both listener
    // values are set.
    EXPECT_EQ(m_Device->log,
              (std::vector<std::string>{"orientation 0 0 1 0 1 0", "listener 1 2 3", "commit"}));
}

TEST_F(SchedulerTest, WithoutACameraTheListenerStaysWhereItWas) {
    m_Device->log.clear();
    m_Manager->Update();
    // Without a camera even the commit is left out.
    EXPECT_TRUE(m_Device->log.empty());
}

TEST_F(SchedulerTest, ResetSubscribesTheSchedulerAgainAndStopsEverySource) {
    m_Manager->Reset();
    // The log was not cleared, so 32 is the number of stops since SetUp, one for each source.
    EXPECT_EQ(m_Device->Calls("stop").size(), 32u);
    EXPECT_EQ(m_Manager->GetSoundCount(), 0u);
    // Reset removed the sound that m_Sound pointed to, so a new one must be made before NewElement
    // can be used.
    m_Sound =
        static_cast<tbSound*>(m_Manager->CreateSound(L"Beep", WriteTone("beep.wav"), nullptr, 0, nullptr));
    tbSoundElement* element = NewElement(1.0f);
    Serve({element});
    EXPECT_EQ(element->IsPlaying(), 1);
}

TEST_F(SchedulerTest, AFullQueueDropsTheHundredAndFirstRequest) {
    tbSoundElement* element = NewElement(1.0f);
    // The same element is queued each time, so the count also shows that duplicates are not
    // merged.
    for (int i = 0; i < 101; ++i) {
        Queue(element);
    }
    EXPECT_EQ(m_Manager->GetQueuedRequestCount(), 100);
}

TEST_F(SchedulerTest, AnElementDeletedWhileHoldingASlotFreesItAndDropsItsRequests) {
    tbSoundElement* element = NewElement(1.0f);
    Serve({element});
    ASSERT_EQ(m_Manager->IsSlotInUse(0), 1);
    // Leaves a request waiting in the queue, so that the deletion has both a slot and a request to
    // clear.
    Queue(element);
    m_Device->log.clear();
    m_Sound->DeleteInstance(m_Sound->GetInstance(0));
    EXPECT_EQ(m_Manager->IsSlotInUse(0), 0);
    EXPECT_FALSE(m_Device->IsPlaying(0));
    EXPECT_EQ(m_Manager->GetQueuedRequestCount(), 0);
    // Would reach the deleted element if its request were still queued.
    m_Manager->Update();
}

TEST_F(SchedulerTest, WithoutADeviceInitializeFailsAndNoSlotLoads) {
    // The factory is consulted by Initialize, so it has to be replaced before the new manager is
    // initialised. m_Device still refers to the first manager's device and is not read here.
    platform::audio::SetDeviceFactory([] { return platform::audio::MakeNullDevice(); });
    m_Manager->Shutdown();
    CreateAudioManager();
    EXPECT_EQ(m_Manager->Initialize(), Tamber::Audio::kAudioFailed);
    // Sounds can be created without a device; only loading one into a slot fails.
    m_Sound =
        static_cast<tbSound*>(m_Manager->CreateSound(L"Beep", WriteTone("beep.wav"), nullptr, 0, nullptr));
    tbSoundElement* element = NewElement(1.0f);
    Serve({element});
    EXPECT_EQ(element->IsPlaying(), 0);
    EXPECT_EQ(m_Manager->LoadSlot(0, m_Sound->GetGroup(0)->GetSoundData()), Tamber::Audio::kAudioFailed);
}

}  // namespace
}  // namespace audio_test
