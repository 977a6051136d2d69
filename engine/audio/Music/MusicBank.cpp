/*
 * Turns a cue manifest into a music bank and a wave file into a playable track. ParseMusicBank
 * hands each line's words to ParseLine, which appends to a scratch bank and reports a fault as
 * text, with an empty string for success. Cues refer to their category by index, which holds
 * because categories are only appended during parsing. Both public functions write their result
 * only on success.
 */
#include "engine/audio/Music/MusicBank.h"

#include <charconv>

#include "platform/audio/WaveFile.h"
#include "platform/os/Text.h"

namespace Tamber::Audio {
namespace {

template <class List>
int FindByName(const List& list, std::wstring_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The match is exact, including case.
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ParseVolume(std::string_view word, float& volume) {
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), volume);
    // The whole word must be a number, so "0.5" passes while "0.5x" and "-1" fail. The comparison
    // also turns away NaN.
    return fault == std::errc() && end == word.data() + word.size() && volume >= 0.0f;
}

// One line into `bank`; its fault, or an empty string.
std::string ParseLine(const std::vector<std::string_view>& words, tbMusicBank& bank) {
    // Expects at least one word. For example, "category Default 0.8" has three words, and "cue
    // Theme theme.wav Default loop" has five.
    if (words[0] == "category") {
        float volume = 0.0f;
        if (words.size() != 3 || !ParseVolume(words[2], volume)) {
            return "a category needs a name and a volume of 0 or more";
        }
        const std::wstring name = platform::os::FromUtf8(words[1]);
        // Checked before the append, so a name leads to one index.
        if (bank.FindCategory(name) >= 0) {
            return "the category " + std::string(words[1]) + " is listed twice";
        }
        bank.categories.push_back({name, volume});
        return {};
    }
    if (words[0] == "cue") {
        if (words.size() != 5 || (words[4] != "loop" && words[4] != "once")) {
            return "a cue needs a name, a wave file, a category and loop or once";
        }
        const std::wstring name = platform::os::FromUtf8(words[1]);
        const int category = bank.FindCategory(platform::os::FromUtf8(words[3]));
        if (category < 0) {
            return "the category " + std::string(words[3]) + " is not listed before the cue";
        }
        if (bank.FindCue(name) >= 0) {
            return "the cue " + std::string(words[1]) + " is listed twice";
        }
        // The line number is unknown here; the 0 is replaced by readLine in ParseMusicBank.
        bank.cues.push_back({name, platform::os::FromUtf8(words[2]), category, words[4] == "loop", 0});
        return {};
    }
    return "unknown entry " + std::string(words[0]);
}

}  // namespace

int tbMusicBank::FindCue(std::wstring_view name) const {
    return FindByName(cues, name);
}

int tbMusicBank::FindCategory(std::wstring_view name) const {
    return FindByName(categories, name);
}

bool ParseMusicBank(std::string_view text, std::string_view source, tbMusicBank& bank, std::string& error) {
    tbMusicBank parsed;
    const auto readLine = [&parsed](const std::vector<std::string_view>& words, int line) {
        std::string fault = ParseLine(words, parsed);
        // Words alone do not prove a cue was added; the empty fault does, so back() is the cue of
        // this line.
        if (fault.empty() && words[0] == "cue") {
            parsed.cues.back().line = line;
        }
        return fault;
    };
    if (!platform::os::ReadWordLines(text, source, readLine, error)) {
        return false;
    }
    // Reached only when the whole text parsed, so a fault halfway leaves the caller's bank
    // untouched.
    bank = std::move(parsed);
    return true;
}

bool DecodeMusicTrack(const std::vector<std::uint8_t>& file, tbMusicTrack& track, std::string& error) {
    platform::audio::WaveFile wave = platform::audio::ReadWave(file);
    const platform::audio::WaveFormat& format = wave.format;
    // The checks run in order and the first failure sets the message, so an 8-bit file with no
    // samples is reported as not 16-bit PCM.
    if (format.formatTag != 1 || format.bitsPerSample != 16) {
        error = "not 16-bit PCM";
    } else if (format.channels != 1 && format.channels != 2) {
        // Both limits are accepted: 11025 and 48000 pass, 11024 and 48001 do not.
        error = "neither mono nor stereo";
    } else if (format.samplesPerSecond < 11025 || format.samplesPerSecond > 48000) {
        error = "a rate outside 11025 to 48000 Hz";
    } else if (!wave.hasData || wave.samples.empty()) {
        error = "no samples";
    } else {
        // Moving the samples out leaves wave.format intact, so the reference can still be read
        // below.
        track.samples = std::move(wave.samples);
        track.channels = format.channels;
        track.sampleRate = static_cast<int>(format.samplesPerSecond);
        return true;
    }
    return false;
}

}  // namespace Tamber::Audio
