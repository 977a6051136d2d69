#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tamber {
class tbIEventManager;
}

namespace Tamber::Audio {

class tbISound;
class tbISoundData;
class tbISoundElement;

// The failure code of an operation that could not reach the sound device.
inline constexpr int kAudioFailed = static_cast<int>(0x80004005u);

// The number of buffer slots, 0 to kSlotCount - 1: the 3D sources the
// scheduler hands to the nearest requesting elements.
inline constexpr int kSlotCount = 32;

// One wave file of a sound, with its flag (stored, read by nothing).
struct tbSoundFile {
    std::wstring waveFile;
    int flag = 0;
};

// The single owner of sound effects and music. Sounds and sound data are
// processes made by type name ("tbSound", "tbSoundData") and kept in the
// manager's lists; names are unique within a list, so creating an existing
// name returns the existing object. Elements raise play requests during the
// frame; the scheduler, the first handler of the manager's own update, serves
// them at the next frame's update. Operations return 1 unless a result is
// named. Main thread only.
class tbIAudioManager {
public:
    // The registered audio manager, or null while there is none.
    static tbIAudioManager* PeekInstance();

    virtual ~tbIAudioManager() = default;

    // "AudioManager".
    virtual const std::wstring& GetName() const = 0;
    // Adds the statistics page, registers the creators, subscribes the
    // scheduler and opens the sound device; kAudioFailed when there is no
    // device (effects and music then stay silent).
    virtual int Initialize() = 0;
    // Fires Events::kApplyQueuedAndUpdate on the manager's own event manager
    // (the scheduler, then the sounds' group updates), then the music tick.
    virtual int Update() = 0;
    // Fires Events::kRender on the manager's own event manager.
    virtual int Render() = 0;
    // Queues the deletion of the sounds of the root's current context.
    virtual int UnloadContext() = 0;
    // Deletes every sound at once, stops every slot and subscribes the
    // scheduler again.
    virtual int Reset() = 0;
    // Deletes every sound, ends the music and the device; the owner destroys
    // the manager.
    virtual int Shutdown() = 0;

    // A play request for the next scheduling; beyond 100 a frame it is dropped.
    virtual int QueueRequest(tbISoundElement* element, tbISoundData* data) = 0;
    // No effect.
    virtual int CancelRequest(int slot, int value) = 0;
    // Clears the slot's in-use flag and stops it.
    virtual int FreeSlot(int slot) = 0;
    // 1 while the slot plays, else 0.
    virtual int IsSlotPlaying(int slot) = 0;
    // Returns 1 (not the count).
    virtual int GetRequestCount() = 0;
    // Keeps the low byte of `flag`.
    virtual int SetSlotInUse(int slot, int flag) = 0;
    virtual int IsSlotInUse(int slot) = 0;
    virtual int StopSlot(int slot) = 0;
    // Deferred until CommitListener, as are the distances and the listener.
    virtual int SetSlotPosition(int slot, float x, float y, float z) = 0;
    // Gives the slot the sound data's samples (stopped, full volume, the
    // file's rate); kAudioFailed when the device cannot take them.
    virtual int LoadSlot(int slot, tbISoundData* data) = 0;
    // Back to the start; a playing slot plays on.
    virtual int RewindSlot(int slot) = 0;
    virtual int SetSlotMinDistance(int slot, float distance) = 0;
    virtual int SetSlotMaxDistance(int slot, float distance) = 0;
    virtual int PlaySlot(int slot, int looping) = 0;
    virtual int SetListenerOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                       float topZ) = 0;
    virtual int SetListenerPosition(float x, float y, float z) = 0;
    // Applies the deferred 3D settings together.
    virtual int CommitListener() = 0;
    // `volume` 0..1 times the master volume, as hundredths of a decibel
    // trunc(m·v·4000) − 4000; above 0 the slot keeps its volume.
    virtual int SetSlotVolume(int slot, float volume) = 0;
    // trunc(f·33000 + 44000) Hz.
    virtual int SetSlotFrequency(int slot, float factor) = 0;
    // Running slots take it at their next volume change.
    virtual int SetMasterVolume(float volume) = 0;

    // The sound of that name, or null.
    virtual tbISound* FindSound(std::wstring_view name) = 0;
    // A sound of one group per wave file; made now or, `deferred` 1, at the
    // root's next update (then null). Registered on `eventManager` when given.
    virtual tbISound* CreateSoundFromList(std::wstring name, const std::vector<tbSoundFile>& files,
                                          int deferred, tbIEventManager* eventManager) = 0;
    // A sound of one wave file (flag 0). `sceneRecord` is the scene's sound
    // record it was placed from (null from menus and game): kept, not owned.
    virtual tbISound* CreateSound(std::wstring name, std::wstring waveFile, const void* sceneRecord,
                                  int deferred, tbIEventManager* eventManager) = 0;
    virtual int DeleteSound(tbISound* sound, int deferred) = 0;
    virtual tbISoundData* FindSoundData(std::wstring_view name) = 0;
    // Sound data reading `waveFile` at once; a bad file is fatal.
    virtual tbISoundData* CreateSoundData(std::wstring name, std::wstring waveFile, int flag, int deferred,
                                          tbIEventManager* eventManager) = 0;
    virtual int DeleteSoundData(tbISoundData* data, int deferred) = 0;

    // Loads the music bank `bank` + ".cues" (dropping a loaded one first);
    // "MenuMusic" becomes current and starts at the next tick. A bad or
    // missing bank is logged once and leaves no music; kAudioFailed then.
    virtual int LoadMusic(std::wstring_view bank) = 0;
    // Stops the current cue at once; nothing before a bank is loaded.
    virtual int StopMusic() = 0;
    // At the next tick once the bank is ready: restarts the current cue.
    virtual int RequestNextSong() = 0;
    // Stops the current cue and plays the named one; an empty or unknown
    // name leaves silence and no current cue.
    virtual int PlayMusicCue(std::wstring_view cue) = 0;
    // Scales the category "Default"; 1 is the authored level.
    virtual int SetMusicVolume(float volume) = 0;
};

}  // namespace Tamber::Audio
