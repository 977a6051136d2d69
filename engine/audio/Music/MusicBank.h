#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber::Audio {

struct tbMusicCategory {
    std::wstring name;
    float volume = 1.0f;
};

// One cue: a tune played from a wave file, its index the order of its line.
struct tbMusicCue {
    std::wstring name;
    std::wstring file;
    int category = 0;
    bool loop = false;
    int line = 0;
};

// A music bank as its ".cues" manifest describes it, one entry a line
// ('#' starts a comment):
//   category <name> <volume>
//   cue <name> <wave file> <category> loop|once
// A cue's category must be listed before it; names are unique.
struct tbMusicBank {
    std::vector<tbMusicCategory> categories;
    std::vector<tbMusicCue> cues;

    // The index of the cue or category of that name, or -1.
    int FindCue(std::wstring_view name) const;
    int FindCategory(std::wstring_view name) const;
};

// Parses a manifest. False with `error` naming `source` and the line at the
// first fault; `bank` is then left as it was.
bool ParseMusicBank(std::string_view text, std::string_view source, tbMusicBank& bank, std::string& error);

// A tune's samples: 16-bit PCM, one or two channels interleaved.
struct tbMusicTrack {
    std::vector<std::uint8_t> samples;
    int channels = 0;
    int sampleRate = 0;
};

// The tune of a music wave file: 16-bit PCM, mono or stereo, 11025 to 48000
// Hz. False with `error` saying what is wrong.
bool DecodeMusicTrack(const std::vector<std::uint8_t>& file, tbMusicTrack& track, std::string& error);

}  // namespace Tamber::Audio
