/*
 * Reads a text description of a sound and synthesizes it into 16-bit samples for a wave file.
 * ParseLine turns tone, noise and melody lines into SoundVoice entries, a melody giving one voice
 * per note. SynthesizeSound runs each voice through Oscillator, smoothing and Envelope, and adds
 * it to a shared mix that is clipped at the end. The line giving the length must come before any
 * voice, since start times are checked against it as they are read. One NoiseSource serves a whole
 * synthesis, so the order of the voices matters to the noise.
 */
#include "tools/assetgen/SoundDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/audio/WaveFile.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace tools::assetgen {
namespace {

// In seconds. It bounds the mix: at 48000 Hz in stereo, 60 seconds are 5,760,000 values.
constexpr double kLongest = 60.0;

// The whole word must be a number. from_chars also accepts "inf" and "nan", which the last test
// turns away before they reach the range checks.
std::optional<double> Number(std::string_view word) {
    double value = 0.0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Noise is left out because it has a command of its own, so "tone noise" is refused.
std::optional<SoundVoice::Wave> WaveNamed(std::string_view word) {
    if (word == "sine") {
        return SoundVoice::Wave::Sine;
    }
    if (word == "square") {
        return SoundVoice::Wave::Square;
    }
    if (word == "triangle") {
        return SoundVoice::Wave::Triangle;
    }
    if (word == "saw") {
        return SoundVoice::Wave::Saw;
    }
    return std::nullopt;
}

// C4 is 261.63 Hz; 's' after the letter raises and 'b' lowers a semitone ('#' starts a comment).
std::optional<double> NoteFrequency(std::string_view note) {
    // Semitones above C, listed from A to G. Octaves start at C, which is why A and B hold the
    // highest values.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == 's' || note[at] == 'b') {
        // May leave the octave: Cb4 has semitone -1 and comes out as B3.
        semitone += note[at] == 's' ? 1 : -1;
        ++at;
    }
    // The length is tested first, so for "Cs", which has no octave, nothing is read past the end.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') {
        return std::nullopt;
    }
    // Numbers the notes so that A4 is 69, the 440 Hz reference. C4 is 12 * 5 + 0 = 60, nine
    // semitones lower, and gives 261.63 Hz.
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Reads "name value" pairs into the voice; the fault, or an empty string.
std::string ParseOptions(const std::vector<std::string_view>& words, std::size_t from, SoundVoice& voice,
                         int channels) {
    for (std::size_t i = from; i < words.size(); i += 2) {
        if (i + 1 >= words.size()) {
            return fmt::format("the option '{}' has no value", words[i]);
        }
        const std::optional<double> value = Number(words[i + 1]);
        if (!value) {
            return fmt::format("'{}' is not a number", words[i + 1]);
        }
        // A known name with a value out of range falls through to the last branch, like an unknown
        // name. `pan` needs two channels at this point, so the channels must be set before the
        // voice that uses it.
        if (words[i] == "sweep" && *value > 0.0) {
            voice.sweepTo = *value;
        } else if (words[i] == "attack" && *value >= 0.0) {
            voice.attack = *value;
        } else if (words[i] == "release" && *value >= 0.0) {
            voice.release = *value;
        } else if (words[i] == "pan" && *value >= -1.0 && *value <= 1.0 && channels == 2) {
            voice.pan = *value;
        } else if (words[i] == "smooth" && *value >= 0.0 && *value < 1.0) {
            voice.smooth = *value;
        } else {
            return fmt::format("the option '{} {}' is unknown or out of range here", words[i], words[i + 1]);
        }
    }
    return {};
}

// The voice's timing and gain: start, seconds and gain at `at`.
std::string ParseTiming(const std::vector<std::string_view>& words, std::size_t at, SoundVoice& voice,
                        double soundLength) {
    // Reads three words without checking that they exist; callers test their argument count first.
    const std::optional<double> start = Number(words[at]);
    const std::optional<double> length = Number(words[at + 1]);
    const std::optional<double> gain = Number(words[at + 2]);
    // A length of 0 is refused because SynthesizeSound divides by it.
    if (!start || !length || !gain || *start < 0.0 || *length <= 0.0 || *gain < 0.0 || *gain > 1.0) {
        return "start, length and gain must be numbers: start and length from 0, gain 0 to 1";
    }
    // Only the start has to lie within the sound. A voice may run on past the end, where
    // SynthesizeSound cuts it off.
    if (*start >= soundLength) {
        return "the voice starts after the sound ends";
    }
    voice.start = *start;
    voice.length = *length;
    voice.gain = *gain;
    return {};
}

std::string ParseLine(const std::vector<std::string_view>& words, SoundDescription& d) {
    const std::string_view command = words[0];
    const std::size_t arguments = words.size() - 1;
    auto needsLength = [&]() -> std::string {
        return d.length > 0.0 ? std::string() : fmt::format("'{}' comes after 'length'", command);
    };
    if (command == "output") {
        if (arguments != 1 || !words[1].ends_with(".wav")) {
            return "'output' takes one data name ending in .wav";
        }
        // May be given several times; each line adds another name.
        d.outputs.emplace_back(words[1]);
        return {};
    }
    if (command == "rate" || command == "channels" || command == "length") {
        // A missing, surplus or malformed value becomes -1, which lies outside all three ranges,
        // so one message covers these cases.
        const double value = arguments == 1 ? Number(words[1]).value_or(-1.0) : -1.0;
        if (command == "rate" && value >= 11025 && value <= 48000 && value == std::floor(value)) {
            d.rate = static_cast<int>(value);
        } else if (command == "channels" && (value == 1 || value == 2)) {
            d.channels = static_cast<int>(value);
        } else if (command == "length" && value > 0.0 && value <= kLongest) {
            d.length = value;
        } else {
            return fmt::format("'{}' takes one value in its range", command);
        }
        return {};
    }
    if (command == "tone") {
        SoundVoice voice;
        if (std::string fault = needsLength(); !fault.empty()) {
            return fault;
        }
        if (arguments < 5) {
            return "'tone' takes a wave, a frequency, a start, a length and a gain";
        }
        const std::optional<SoundVoice::Wave> wave = WaveNamed(words[1]);
        const std::optional<double> frequency = Number(words[2]);
        if (!wave || !frequency || *frequency <= 0.0) {
            return "'tone' needs a wave (sine, square, triangle, saw) and a frequency above 0";
        }
        voice.wave = *wave;
        voice.frequency = *frequency;
        // Equal ends mean a steady pitch. This has to come before ParseOptions, which overwrites
        // it when a sweep is given.
        voice.sweepTo = *frequency;
        if (std::string fault = ParseTiming(words, 3, voice, d.length); !fault.empty()) {
            return fault;
        }
        // The options start after the command and its five values.
        if (std::string fault = ParseOptions(words, 6, voice, d.channels); !fault.empty()) {
            return fault;
        }
        d.voices.push_back(voice);
        return {};
    }
    if (command == "noise") {
        SoundVoice voice;
        // No frequency is read: Oscillator ignores the phase for noise.
        voice.wave = SoundVoice::Wave::Noise;
        if (std::string fault = needsLength(); !fault.empty()) {
            return fault;
        }
        if (arguments < 3) {
            return "'noise' takes a start, a length and a gain";
        }
        if (std::string fault = ParseTiming(words, 1, voice, d.length); !fault.empty()) {
            return fault;
        }
        if (std::string fault = ParseOptions(words, 4, voice, d.channels); !fault.empty()) {
            return fault;
        }
        d.voices.push_back(voice);
        return {};
    }
    if (command == "melody") {
        if (std::string fault = needsLength(); !fault.empty()) {
            return fault;
        }
        // The colon separates the voice's values and options from the notes. In "melody sine 0
        // 0.25 0.5 : C4 - E4" it is word 5, the lowest index allowed, and the notes start at 0 and
        // 0.5 seconds.
        const auto colon = std::find(words.begin(), words.end(), std::string_view(":"));
        const auto optionsEnd = static_cast<std::size_t>(colon - words.begin());
        const std::optional<SoundVoice::Wave> wave = arguments >= 4 ? WaveNamed(words[1]) : std::nullopt;
        if (!wave || colon == words.end() || optionsEnd < 5) {
            return "'melody' takes a wave, a start, a step and a gain, then ':' and its notes";
        }
        // A pattern for the whole melody: the loop below changes its start and pitch and stores a
        // copy for each note.
        SoundVoice note;
        note.wave = *wave;
        if (std::string fault = ParseTiming(words, 2, note, d.length); !fault.empty()) {
            return fault;
        }
        // Ends before the colon, or ParseOptions would take the notes for options.
        const std::vector<std::string_view> options(words.begin(), colon);
        if (std::string fault = ParseOptions(options, 5, note, d.channels); !fault.empty()) {
            return fault;
        }
        const double step = note.length;
        // A step of 0.25 gives an attack of 0.01 and a release of 0.083 seconds. Steps under 0.04
        // shorten the attack to a quarter, so the two fill at most 7/12 of a note and do not
        // overlap.
        note.attack = std::min(0.01, step / 4.0);
        note.release = step / 3.0;
        // The start advances in the loop's header so that a rest, which skips the body, still
        // takes up its step.
        for (auto it = colon + 1; it != words.end(); ++it, note.start += step) {
            if (*it == "-") {
                continue;
            }
            const std::optional<double> frequency = NoteFrequency(*it);
            if (!frequency) {
                return fmt::format("'{}' is not a note (C4, Fs3, Bb5) or a rest (-)", *it);
            }
            note.frequency = *frequency;
            note.sweepTo = *frequency;
            // The later notes' starts are not checked against the sound's length; one that begins
            // after the end adds no frames in SynthesizeSound.
            d.voices.push_back(note);
        }
        return {};
    }
    return fmt::format("unknown command '{}'", command);
}

// The generator shared by every description: the engine's 15-bit recipe,
// so that the data set is the same on every machine.
class NoiseSource {
public:
    double Next() {
        // Relies on unsigned arithmetic wrapping at 32 bits. Bits 16 to 30 give 0 to 32767, which
        // the next step maps onto -1 to 1; the first draw is 41, or about -0.9975.
        m_State = m_State * 214013u + 2531011u;
        return static_cast<double>((m_State >> 16) & 0x7FFF) / 16383.5 - 1.0;
    }

private:
    std::uint32_t m_State = 1;
};

double Oscillator(SoundVoice::Wave wave, double phase, NoiseSource& noise) {
    // The phase counts whole cycles, so its fraction is the place within the current one.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case SoundVoice::Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * cycle);
        case SoundVoice::Wave::Square:
            return cycle < 0.5 ? 1.0 : -1.0;
        case SoundVoice::Wave::Triangle:
            // Starts at 1, falls to -1 in mid-cycle and climbs back.
            return 4.0 * std::abs(cycle - 0.5) - 1.0;
        case SoundVoice::Wave::Saw:
            return 2.0 * cycle - 1.0;
        case SoundVoice::Wave::Noise:
            // Takes one draw per frame, whatever the phase.
            return noise.Next();
    }
    return 0.0;
}

// The voice's level from 0 to 1 at `t` seconds after its own start.
double Envelope(const SoundVoice& voice, double t) {
    double level = 1.0;
    // The test for a positive attack also keeps the division from dividing by 0, as the one for
    // the release does below.
    if (voice.attack > 0.0 && t < voice.attack) {
        level = t / voice.attack;
    }
    const double left = voice.length - t;
    if (voice.release > 0.0 && left < voice.release) {
        // Where attack and release overlap, the lower level counts. With a length of 1 and 0.8 for
        // both, at 0.6 the attack gives 0.75 and the release 0.5, so the level is 0.5.
        level = std::min(level, left / voice.release);
    }
    return std::max(level, 0.0);
}

}  // namespace

bool ParseSoundDescription(std::string_view text, std::string_view source, SoundDescription& out,
                           std::string& error) {
    SoundDescription d;
    const auto readLine = [&d](const std::vector<std::string_view>& words, int) {
        return ParseLine(words, d);
    };
    if (!platform::os::ReadWordLines(text, source, readLine, error)) {
        return false;
    }
    // Needs the whole text, since a missing line is not a fault of any single one.
    if (d.outputs.empty() || d.length <= 0.0) {
        error = fmt::format("{}: a sound needs an output and a length", source);
        return false;
    }
    out = std::move(d);
    return true;
}

std::vector<std::int16_t> SynthesizeSound(const SoundDescription& d) {
    const auto frames = static_cast<std::size_t>(std::lround(d.length * d.rate));
    const auto channels = static_cast<std::size_t>(d.channels);
    // Frames lie one after another with their channels side by side. Sums may pass 1 here, as
    // clipping waits until all voices are in.
    std::vector<double> mix(frames * channels, 0.0);
    // Created afresh for each call, so a description gives the same noise each time; an added
    // noise voice shifts the noise of those after it.
    NoiseSource noise;
    for (const SoundVoice& voice : d.voices) {
        const auto first = static_cast<std::size_t>(std::lround(voice.start * d.rate));
        // Cuts the voice at the end of the sound. If it starts beyond that, `last` is below
        // `first` and the loop does not run.
        const std::size_t last =
            std::min(frames, first + static_cast<std::size_t>(std::lround(voice.length * d.rate)));
        // Panning lowers the far side and leaves the near one at full gain: a pan of 0.5 gives the
        // left half the gain and the right all of it.
        const double gains[2] = {voice.gain * std::min(1.0, 1.0 - voice.pan),
                                 voice.gain * std::min(1.0, 1.0 + voice.pan)};
        double phase = 0.0;
        double previous = 0.0;
        for (std::size_t frame = first; frame < last; ++frame) {
            const double t = static_cast<double>(frame - first) / d.rate;
            // Moves evenly from one pitch to the other over the voice's full length: from 400 to
            // 800 Hz it is at 600 halfway. A voice cut short by the sound's end does not reach the
            // second pitch.
            const double frequency = voice.frequency + (voice.sweepTo - voice.frequency) * (t / voice.length);
            double value = Oscillator(voice.wave, phase, noise);
            // Mixes in the previous output, which dulls high frequencies; 0 leaves the wave as it
            // is. A value of 1 would hold the voice at silence, so ParseOptions stops short of it.
            value = voice.smooth * previous + (1.0 - voice.smooth) * value;
            previous = value;
            // Adds up the phase step by step, so a changing frequency bends the wave without a
            // jump. The first frame uses phase 0.
            phase += frequency / d.rate;
            const double level = value * Envelope(voice, t);
            for (std::size_t c = 0; c < channels; ++c) {
                // A single channel takes the plain gain, without panning.
                mix[frame * channels + c] += level * (channels == 1 ? voice.gain : gains[c]);
            }
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    // Clips what the voices add up to beyond full scale, which would not fit 16 bits. Both limits
    // use 32767, so -1 becomes -32767.
    std::transform(mix.begin(), mix.end(), samples.begin(), [](double v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    });
    return samples;
}

// Writes one file and does not look at the description's outputs, so each of those names needs a
// call with its own path.
bool WriteSound(const SoundDescription& description, const std::filesystem::path& path, std::string& error) {
    const std::vector<std::uint8_t> file =
        platform::audio::EncodeWave(description.channels, description.rate, SynthesizeSound(description));
    return platform::os::WriteFileAtomically(path, file, error);
}

}  // namespace tools::assetgen
