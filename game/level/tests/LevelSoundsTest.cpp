#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/audio/Sound/ISound.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/physics/PhysicsBox/PhysicsBox.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "game/level/LevelSounds.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "platform/audio/Device.h"
#include "platform/os/Text.h"

namespace {

using Tamber::tbGame;

// The program's audio manager on the null device, noting the music calls.
class RecordingAudio : public Tamber::Audio::tbAudioManagerPlatform {
public:
    int PlayMusicCue(std::wstring_view cue) override {
        calls.push_back("PlayMusicCue " + platform::os::ToUtf8(cue));
        return tbAudioManagerPlatform::PlayMusicCue(cue);
    }
    int StopMusic() override {
        calls.push_back("StopMusic");
        return tbAudioManagerPlatform::StopMusic();
    }
    std::vector<std::string> calls;
};

class LevelSoundsTest : public ::testing::Test {
protected:
    LevelSoundsTest() {
        platform::audio::SetDeviceFactory(platform::audio::MakeNullDevice);
        audio = m_Audio.Create<Tamber::Audio::tbAudioManager, RecordingAudio>();
        audio->Initialize();
    }
    ~LevelSoundsTest() override {
        Tamber::Tamber* root = session.Root();
        while (Tamber::tbIProcess* game = root->FindProcess(L"Game Instance")) {
            root->DeleteProcess(game, 0);
        }
        audio->Shutdown();
        platform::audio::SetDeviceFactory({});
        m_Audio.Clear();
    }

    Tamber::Testing::tbGameSession session;
    RecordingAudio* audio = nullptr;

private:
    Tamber::tbManagerOwner m_Audio;
};

// The five effect sounds by their indices, each an instance named after its
// wave file that follows no node and is heard at full strength out to 10000
// ft, ticking with the world.
TEST_F(LevelSoundsTest, TheFiveLevelSoundsAreListedInOrderAndHeardAcrossThePark) {
    tbGame* game = session.StartGame(L"Level1", L"Campaign");
    ASSERT_EQ(Tamber::g_LevelSounds.size(), 5u);
    const wchar_t* files[] = {L"Common\\Audio\\03_instructions.wav", L"Common\\Audio\\levelup.wav",
                              L"Common\\Audio\\Explosion\\explosion_small.wav",
                              L"Common\\Audio\\Explosion\\SMLEXPL1.wav",
                              L"Common\\Audio\\02_ram_appearL.wav"};
    for (std::size_t i = 0; i < 5; ++i) {
        auto* instance = dynamic_cast<Tamber::tbInstance*>(Tamber::g_LevelSounds[i]);
        ASSERT_NE(instance, nullptr) << i;
        EXPECT_EQ(instance->GetName(), std::wstring(files[i]) + L" Instance");
        ASSERT_NE(audio->FindSound(files[i]), nullptr) << i;
        EXPECT_EQ(audio->FindSound(files[i])->GetInstance(0), instance) << i;
        auto* element = dynamic_cast<Tamber::Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0));
        ASSERT_NE(element, nullptr) << i;
        EXPECT_EQ(element->GetMinDistance(), 10000.0f) << i;
        EXPECT_EQ(element->GetMaxDistance(), 10000.0f) << i;
        EXPECT_EQ(element->GetFollowNode(), nullptr) << i;
    }
    // One more joins the list's end and subscribes on the world with its
    // next queued changes.
    game->m_World->Fire(Tamber::Events::kApplyQueued);
    const std::size_t entries = game->m_World->GetActiveEntries().size();
    game->LoadLevelSound(L"Level1\\Audio\\PlatformHum.wav");
    ASSERT_EQ(Tamber::g_LevelSounds.size(), 6u);
    EXPECT_EQ(dynamic_cast<Tamber::tbInstance*>(Tamber::g_LevelSounds.back())->GetName(),
              L"Level1\\Audio\\PlatformHum.wav Instance");
    EXPECT_EQ(game->m_World->GetActiveEntries().size(), entries);
    game->m_World->Fire(Tamber::Events::kApplyQueued);
    EXPECT_GT(game->m_World->GetActiveEntries().size(), entries);
}

// A sound is played by its index: the one asked for, not its neighbours;
// asking past the list does nothing.
TEST_F(LevelSoundsTest, ASoundPlaysByItsIndexAlone) {
    session.StartGame(L"Level1", L"Campaign");
    auto element = [](std::size_t sound) {
        auto* instance = dynamic_cast<Tamber::tbInstance*>(Tamber::g_LevelSounds.at(sound));
        return dynamic_cast<Tamber::Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0));
    };
    EXPECT_EQ(Tamber::PlayLevelSound(Tamber::kHitExplosionSound), 1);
    EXPECT_EQ(Tamber::PlayLevelSound(Tamber::g_LevelSounds.size()), 1);
    for (std::size_t sound = 0; sound < Tamber::g_LevelSounds.size(); ++sound) {
        EXPECT_EQ(element(sound)->GetPlayRequest(), sound == Tamber::kHitExplosionSound ? 1 : 0) << sound;
    }
}

// The objectives' sounds: a token's new hit sets off the hit explosion, a
// repeated one nothing; a popup's rise asks for the level-up sound on every
// step when its rise sound is 0 or more, never when it is negative.
TEST_F(LevelSoundsTest, ObjectivesPlayTheHitExplosionAndTheLevelUpSound) {
    session.StartGame(L"Level1", L"Campaign");
    auto request = [](std::size_t sound) {
        auto* instance = dynamic_cast<Tamber::tbInstance*>(Tamber::g_LevelSounds.at(sound));
        auto* element = dynamic_cast<Tamber::Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0));
        const int value = element->GetPlayRequest();
        element->SetPlayRequest(0);
        return value;
    };
    Tamber::Physics::tbIPhysicsBox* car = Tamber::Physics::tbIPhysicsManager::GetInstance()->CreateBox(
        L"Car", {1.0f, 1.0f, 1.0f}, 1.0f, true, nullptr, false, nullptr);
    car->SetKinematic(true);
    car->SetCategoryBits(1);
    tbGame::tbObjective objective(L"Gem", {}, 0, 500, 1000, 50, 1, 0);
    tbGame::tbToken token(nullptr, nullptr, 0, 0, nullptr);
    token.objective = &objective;
    request(Tamber::kHitExplosionSound);
    token.Hit(car);
    EXPECT_EQ(request(Tamber::kHitExplosionSound), 1);
    token.Hit(car);
    EXPECT_EQ(request(Tamber::kHitExplosionSound), 0);

    Tamber::tbInstance text({}, L"Popup", {640.0f, 512.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1);
    for (const int riseSound : {0, -1}) {
        tbGame::tbObjectiveHUD popup(&text, session.Root()->GetEventManager(), nullptr, riseSound);
        request(Tamber::kLevelUpSound);
        popup.Rise(0);
        EXPECT_EQ(request(Tamber::kLevelUpSound), riseSound >= 0 ? 1 : 0) << riseSound;
        popup.Rise(0);
        EXPECT_EQ(request(Tamber::kLevelUpSound), riseSound >= 0 ? 1 : 0) << riseSound;
    }
}

// The set-up starts the list afresh, so a new game's indices are 0 to 4
// whatever the last one left; the game's end leaves none behind.
TEST_F(LevelSoundsTest, EveryGameListsItsOwnFiveAndItsEndEmptiesTheList) {
    Tamber::Audio::tbISoundInstance* stale = nullptr;
    Tamber::g_LevelSounds.assign(3, stale);
    session.StartGame(L"Level1", L"Racing");
    ASSERT_EQ(Tamber::g_LevelSounds.size(), 5u);
    EXPECT_EQ(std::count(Tamber::g_LevelSounds.begin(), Tamber::g_LevelSounds.end(), stale), 0);
    Tamber::Tamber* root = session.Root();
    root->DeleteProcess(root->FindProcess(L"Game Instance"), 0);
    EXPECT_TRUE(Tamber::g_LevelSounds.empty());
}

// The options' defaults have the music on: the level's cue replaces the
// menus'. With it off the level only stops what plays.
TEST_F(LevelSoundsTest, TheMusicOptionPlaysTheLevelsCueOrOnlyStopsTheMusic) {
    tbGame* game = session.StartGame(L"Level1", L"FreeRide");
    EXPECT_EQ(game->m_Options.MusicOn, 1);
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"PlayMusicCue FullGameMix1"}));
    audio->calls.clear();
    game->m_Options.MusicOn = 0;
    Tamber::StartOrStopLevelMusic(*game);
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"StopMusic"}));
}

}  // namespace
