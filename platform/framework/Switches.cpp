/*
 * Turns the command line into a Switches value. SetCommandLine stores the arguments without the
 * program's name, CommandLineArguments hands them out, and ParseSwitches walks such a list once,
 * splitting off a ":value" or taking a number from the next argument. Bad numbers add a line to
 * `problems` and leave the default. A range check after the loop puts back the default for fields
 * that hold unusable values.
 */
#include "platform/framework/Switches.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace platform::framework {
namespace {

std::vector<std::string>& StoredArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// The whole text has to be the number: "12px", " 12" and "" all give nullopt, because from_chars
// must succeed and also stop exactly at the end.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [pointer, code] = std::from_chars(text.data(), end, value);
    if (code != std::errc() || pointer != end) {
        return std::nullopt;
    }
    return value;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace

Switches ParseSwitches(std::span<const std::string> arguments, std::vector<std::string>& problems) {
    Switches switches;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) {
            continue;
        }
        argument.remove_prefix(1);
        std::optional<std::string_view> value;
        // The split is at the first colon, so later colons stay in the value. "-width:" gives an
        // empty value that is still present, so it is reported as not a number instead of taking
        // the next argument.
        if (const std::size_t colon = argument.find(':'); colon != std::string_view::npos) {
            value = argument.substr(colon + 1);
            argument = argument.substr(0, colon);
        }
        const std::string name = Lower(argument);
        // A number may also come as the next argument.
        auto number = [&]<class Number>(Number& target) {
            std::string_view text;
            if (value) {
                text = *value;
            } else if (i + 1 < arguments.size() && ParseNumber<Number>(arguments[i + 1])) {
                // Advancing the loop's own index consumes the number. An argument that does not
                // parse is not consumed, so in "-width -windowed" the second is still read as a
                // switch.
                text = arguments[++i];
            } else {
                problems.push_back("-" + name + " needs a number");
                return false;
            }
            if (const std::optional<Number> parsed = ParseNumber<Number>(text)) {
                target = *parsed;
                return true;
            }
            problems.push_back("-" + name + ": \"" + std::string(text) + "\" is not a number");
            return false;
        };
        if (name == "windowed") {
            switches.windowed = true;
        } else if (name == "fullscreen") {
            switches.fullscreen = true;
        } else if (name == "width") {
            number(switches.width);
        } else if (name == "height") {
            number(switches.height);
        } else if (name == "startx") {
            // number() stands first so that || cannot skip it. With the operands swapped, a
            // -startx after a good -starty would never be parsed.
            switches.positioned = number(switches.startX) || switches.positioned;
        } else if (name == "starty") {
            switches.positioned = number(switches.startY) || switches.positioned;
        } else if (name == "forcevsync") {
            switches.forceVsync = true;
        } else if (name == "constantframetime") {
            switches.constantFrameTime = true;
            // The frame time is optional: only "-constantframetime:0.05" or a following number sets it.
            if (value || (i + 1 < arguments.size() && ParseNumber<float>(arguments[i + 1]))) {
                number(switches.frameTime);
            }
        } else if (name == "quitafterframe") {
            number(switches.quitAfterFrame);
        } else if (name == "noerrormsgboxes") {
            switches.noErrorMessageBoxes = true;
        } else if (name == "nostats") {
            switches.noStats = true;
        } else if (name == "audition") {
            switches.audition = true;
        } else if (name == "dumplastframe") {
            switches.dumpLastFrame = true;
        }
    }
    // The negated comparison catches zero and NaN as well as negative frame times. One message
    // covers all the bad fields, but each is restored by itself: width -5 with height 600 becomes
    // 0 and 600.
    if (switches.width < 0 || switches.height < 0 || switches.quitAfterFrame < 0 ||
        !(switches.frameTime > 0.0f)) {
        problems.emplace_back("negative sizes, frame counts and frame times are ignored");
        const Switches defaults;
        switches.width = switches.width < 0 ? defaults.width : switches.width;
        switches.height = switches.height < 0 ? defaults.height : switches.height;
        switches.quitAfterFrame =
            switches.quitAfterFrame < 0 ? defaults.quitAfterFrame : switches.quitAfterFrame;
        switches.frameTime = switches.frameTime > 0.0f ? switches.frameTime : defaults.frameTime;
    }
    return switches;
}

void SetCommandLine(int argc, const char* const* argv) {
    std::vector<std::string>& stored = StoredArguments();
    stored.clear();
    for (int i = 1; i < argc; ++i) {
        stored.emplace_back(argv[i]);
    }
}

const std::vector<std::string>& CommandLineArguments() {
    // This refers to the stored list itself, so a later SetCommandLine changes what the caller
    // sees.
    return StoredArguments();
}

}  // namespace platform::framework
