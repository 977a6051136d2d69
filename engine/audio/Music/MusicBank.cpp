#include "engine/audio/Music/MusicBank.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/audio/WaveFile.h"
#include "platform/os/Text.h"

namespace Tamber::Audio {
namespace {

template <class List>
int FindByName(const List& list, std::wstring_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ParseVolume(std::string_view word, float& volume) {
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), volume);
    return fault == std::errc() && end == word.data() + word.size() && volume >= 0.0f;
}

// One line into `bank`; the fault in `error` otherwise.
bool ParseLine(const std::vector<std::string_view>& words, tbMusicBank& bank, std::string& error) {
    if (words[0] == "category") {
        float volume = 0.0f;
        if (words.size() != 3 || !ParseVolume(words[2], volume)) {
            error = "a category needs a name and a volume of 0 or more";
            return false;
        }
        const std::wstring name = platform::os::FromUtf8(words[1]);
        if (bank.FindCategory(name) >= 0) {
            error = "the category " + std::string(words[1]) + " is listed twice";
            return false;
        }
        bank.categories.push_back({name, volume});
        return true;
    }
    if (words[0] == "cue") {
        if (words.size() != 5 || (words[4] != "loop" && words[4] != "once")) {
            error = "a cue needs a name, a wave file, a category and loop or once";
            return false;
        }
        const std::wstring name = platform::os::FromUtf8(words[1]);
        const int category = bank.FindCategory(platform::os::FromUtf8(words[3]));
        if (category < 0) {
            error = "the category " + std::string(words[3]) + " is not listed before the cue";
            return false;
        }
        if (bank.FindCue(name) >= 0) {
            error = "the cue " + std::string(words[1]) + " is listed twice";
            return false;
        }
        bank.cues.push_back({name, platform::os::FromUtf8(words[2]), category, words[4] == "loop", 0});
        return true;
    }
    error = "unknown entry " + std::string(words[0]);
    return false;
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
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = platform::os::SplitWords(line);
        if (words.empty()) {
            continue;
        }
        std::string fault;
        if (!ParseLine(words, parsed, fault)) {
            error = fmt::format("{}:{}: {}", source, lineNumber, fault);
            return false;
        }
        if (words[0] == "cue") {
            parsed.cues.back().line = lineNumber;
        }
    }
    bank = std::move(parsed);
    return true;
}

bool DecodeMusicTrack(const std::vector<std::uint8_t>& file, tbMusicTrack& track, std::string& error) {
    platform::audio::WaveFile wave = platform::audio::ReadWave(file);
    const platform::audio::WaveFormat& format = wave.format;
    if (format.formatTag != 1 || format.bitsPerSample != 16) {
        error = "not 16-bit PCM";
    } else if (format.channels != 1 && format.channels != 2) {
        error = "neither mono nor stereo";
    } else if (format.samplesPerSecond < 11025 || format.samplesPerSecond > 48000) {
        error = "a rate outside 11025 to 48000 Hz";
    } else if (!wave.hasData || wave.samples.empty()) {
        error = "no samples";
    } else {
        track.samples = std::move(wave.samples);
        track.channels = format.channels;
        track.sampleRate = static_cast<int>(format.samplesPerSecond);
        return true;
    }
    return false;
}

}  // namespace Tamber::Audio
