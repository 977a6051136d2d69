#pragma once

#include <string>
#include <string_view>

namespace Tamber::Audio {

// The manager of the 3D sounds and the music bank, as the application shell drives it. Every
// operation returns 1.
class tbIAudioManager {
public:
    virtual ~tbIAudioManager() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int Initialize() = 0;
    // The manager's share of the frame's update (the global bus's 0x10000).
    virtual int Update() = 0;
    // The manager's share of the frame's render (the global bus's 0x40000).
    virtual int Render() = 0;
    // Drops everything the manager made (the global bus's 64).
    virtual int Reset() = 0;
    // Drops everything and deletes the manager; the next GetInstance makes a new one.
    virtual int Shutdown() = 0;
    // Loads the named music bank; returns 1.
    virtual int LoadMusic(std::wstring_view bank) = 0;
    // Stops the current music cue; returns 1.
    virtual int StopMusic() = 0;
    // Stops the current cue and plays the named one; an empty or unknown
    // name plays nothing. Returns 1.
    virtual int PlayMusicCue(std::wstring_view cue) = 0;
};

}  // namespace Tamber::Audio
