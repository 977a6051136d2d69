#pragma once

#include <array>
#include <cstddef>

namespace Tamber {

class tbGame;

// The level's effect sounds in the order of their indices in
// g_LevelSounds: the instructions, the level-up, the small explosion, the
// hit explosion and the ram.
inline constexpr std::array<const wchar_t*, 5> kLevelSoundFiles = {
    L"Common\\Audio\\03_instructions.wav",
    L"Common\\Audio\\levelup.wav",
    L"Common\\Audio\\Explosion\\explosion_small.wav",
    L"Common\\Audio\\Explosion\\SMLEXPL1.wav",
    L"Common\\Audio\\02_ram_appearL.wav",
};

// Indices into g_LevelSounds, in the order of kLevelSoundFiles.
enum tbLevelSound : std::size_t {
    kInstructionsSound = 0,
    kLevelUpSound = 1,
    kSmallExplosionSound = 2,
    kHitExplosionSound = 3,
    kRamSound = 4,
};

// Asks the level's sound `sound` to play (its first element's play
// request); nothing when the level has no such sound. Returns 1.
int PlayLevelSound(std::size_t sound);

// The music cue the level plays.
inline constexpr const wchar_t* kLevelMusicCue = L"FullGameMix1";

// tbGame::LoadLevelSound for each of kLevelSoundFiles, in order. Returns 1.
int CreateLevelSounds(tbGame& game);

// Plays the level's music cue when the options have the music on, else
// stops whatever the menus left playing. Nothing without an audio manager.
// Returns 1.
int StartOrStopLevelMusic(const tbGame& game);

}  // namespace Tamber
