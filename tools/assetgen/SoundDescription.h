#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tools::assetgen {

// A sound described in text, one command a line ('#' starts a comment):
//   output <data name>        a .wav to write; more lines write copies
//   rate <hz>                 11025 to 48000 (default 22050)
//   channels 1|2              (default 1)
//   length <seconds>          above 0, at most 60 (required, before any voice)
//   tone <wave> <hz> <start> <seconds> <gain> [options]
//   noise <start> <seconds> <gain> [options]
//   melody <wave> <start> <step> <gain> [options] : <note>...
// Waves: sine, square, triangle, saw. Options, each a word and a value:
// sweep <hz> (the tone glides there), attack <s>, release <s> (linear
// ramps), pan <-1..1> (stereo only), smooth <0..1> (noise: the share of the
// previous sample kept, darker as it grows). A melody plays one note every
// step: C4, Fs3 (sharp), Bb5 (flat) ... or '-' for a rest, each with a short attack and a
// release of a third of the step. Voices add up and are clipped to full scale.
struct SoundVoice {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    double frequency = 0.0;
    double sweepTo = 0.0;
    double start = 0.0;
    double length = 0.0;
    double gain = 0.0;
    double attack = 0.0;
    double release = 0.0;
    double pan = 0.0;
    double smooth = 0.0;
};

struct SoundDescription {
    std::vector<std::string> outputs;
    int rate = 22050;
    int channels = 1;
    double length = 0.0;
    std::vector<SoundVoice> voices;
};

// Parses a description. False with `error` naming `source` and the line when
// the text is malformed; `out` is then left as it was.
bool ParseSoundDescription(std::string_view text, std::string_view source, SoundDescription& out,
                           std::string& error);

// The mixed samples, interleaved when stereo, 16-bit.
std::vector<std::int16_t> SynthesizeSound(const SoundDescription& description);

// Writes the sound as a 16-bit PCM wave file to `path`, through a temporary
// file. False with `error` naming the file on failure.
bool WriteSound(const SoundDescription& description, const std::filesystem::path& path, std::string& error);

}  // namespace tools::assetgen
