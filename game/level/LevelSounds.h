#pragma once

#include <array>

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

// The music cue the level plays.
inline constexpr const wchar_t* kLevelMusicCue = L"FullGameMix1";

// tbGame::LoadLevelSound for each of kLevelSoundFiles, in order. Returns 1.
int CreateLevelSounds(tbGame& game);

// Plays the level's music cue when the options have the music on, else
// stops whatever the menus left playing. Nothing without an audio manager.
// Returns 1.
int StartOrStopLevelMusic(const tbGame& game);

}  // namespace Tamber
