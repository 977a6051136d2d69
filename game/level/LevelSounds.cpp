/*
 * Loads the level's effect sounds into g_LevelSounds, plays them by index and switches the music
 * cue. CreateLevelSounds has to run first: it loads the sounds in the order of kLevelSoundFiles,
 * the order the tbLevelSound indices count on, and PlayLevelSound later looks them up there. The
 * functions return 1 whether or not anything was loaded or played, so a caller can't tell a
 * missing audio manager from success.
 */
#include "game/level/LevelSounds.h"

#include <string>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/audio/Sound/ISound.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"

namespace Tamber {
namespace {

// Heard at full strength everywhere in the park.
constexpr float kLevelSoundDistance = 10000.0f;

}  // namespace

int tbGame::LoadLevelSound(const std::wstring& waveFile) {
    Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance();
    if (audio == nullptr) {
        return 1;
    }
    Audio::tbISound* sound = audio->CreateSound(waveFile, waveFile, nullptr, 0, nullptr);
    if (sound == nullptr) {
        return 1;
    }
    tbInstance* instance = sound->CreateInstance(waveFile + L" Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 0);
    if (instance == nullptr) {
        return 1;
    }
    tbElement* first = instance->GetGroupCount() > 0 ? instance->GetGroup(0)->GetElement(0) : nullptr;
    if (auto* element = dynamic_cast<Audio::tbISoundElement*>(first)) {
        element->SetMinDistance(kLevelSoundDistance);
        element->SetMaxDistance(kLevelSoundDistance);
        element->SetFollowNode(nullptr);
    }
    g_LevelSounds.push_back(dynamic_cast<Audio::tbISoundInstance*>(instance));
    // Without a world the sound still goes into the list above, but nothing is queued for its
    // events.
    if (m_World != nullptr) {
        m_World->QueueRegisterEvents(dynamic_cast<tbIProcess*>(instance));
    }
    return 1;
}

int CreateLevelSounds(tbGame& game) {
    for (const wchar_t* waveFile : kLevelSoundFiles) {
        game.LoadLevelSound(waveFile);
    }
    return 1;
}

int PlayLevelSound(std::size_t sound) {
    // Each step turns a failed lookup into null for the next: with five sounds loaded, index 5
    // fails the size test, so instance, group and element all come out null and no play is asked
    // for.
    auto* instance = sound < g_LevelSounds.size() ? dynamic_cast<tbInstance*>(g_LevelSounds[sound]) : nullptr;
    tbGroup* group = instance != nullptr && instance->GetGroupCount() > 0 ? instance->GetGroup(0) : nullptr;
    tbElement* first = group != nullptr && group->GetElementCount() > 0 ? group->GetElement(0) : nullptr;
    if (auto* element = dynamic_cast<Audio::tbISoundElement*>(first)) {
        element->SetPlayRequest(1);
    }
    return 1;
}

int StartOrStopLevelMusic(const tbGame& game) {
    Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance();
    if (audio == nullptr) {
        return 1;
    }
    if (game.m_Options.MusicOn != 0) {
        audio->PlayMusicCue(kLevelMusicCue);
    } else {
        audio->StopMusic();
    }
    return 1;
}

}  // namespace Tamber
