/*
 * Generates a data set by turning description files into textures, glyph grids and sounds, copying
 * shader sources to their data names, and drawing the track and water textures. The steps run in a
 * fixed order and share no state but the two root folders and the error string. Within a step a
 * source is read, parsed and then written, and the first fault ends the whole run with a message.
 * Nothing is rolled back, so files written before a fault stay in the output folder.
 */
#include "tools/assetgen/DataLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "tools/assetgen/GlyphGrid.h"
#include "tools/assetgen/SoundDescription.h"
#include "tools/assetgen/TextureDescription.h"
#include "tools/assetgen/TrackTextures.h"
#include "tools/assetgen/WaterTextures.h"

namespace tools::assetgen {
namespace {

namespace fs = std::filesystem;

// Copies the bytes as they are, without converting line ends or checking the encoding. On failure
// `text` keeps its old content and `error` comes from the file reader.
bool ReadText(const fs::path& path, std::string& text, std::string& error) {
    auto bytes = platform::os::ReadWholeFile(path, error);
    if (!bytes) {
        return false;
    }
    text.assign(bytes->begin(), bytes->end());
    return true;
}

// A data name as a path under `root`; refuses names that leave it.
bool Target(const fs::path& root, std::string_view name, fs::path& path, std::string& error) {
    const platform::os::PathResult resolved = platform::os::ResolveUnder(root, platform::os::FromUtf8(name));
    if (!resolved.ok) {
        error = resolved.error;
        return false;
    }
    path = resolved.path;
    return true;
}

// The descriptions (*.txt) in `folder`, in name order; none when it is absent.
std::vector<fs::path> Descriptions(const fs::path& folder) {
    std::vector<fs::path> descriptions;
    // A missing folder counts as having no descriptions, because directory_iterator would throw on
    // it. Subfolders are not searched, and the extension is compared exactly, so "A.TXT" is passed
    // over.
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".txt") {
                descriptions.push_back(entry.path());
            }
        }
    }
    // The order in which a directory iterator returns entries is unspecified. Sorting makes runs
    // repeatable, including which fault is reported when several descriptions are bad.
    std::sort(descriptions.begin(), descriptions.end());
    return descriptions;
}

bool GenerateTextures(const fs::path& sourceRoot, const fs::path& outputRoot, std::string& error) {
    for (const fs::path& source : Descriptions(sourceRoot / "Textures")) {
        std::string text;
        TextureDescription description;
        if (!ReadText(source, text, error) ||
            !ParseTextureDescription(text, source.string(), description, error)) {
            return false;
        }
        // The main output and its copies are treated alike: each name is resolved under the output
        // root and the texture is written anew for it. The description is parsed just once.
        std::vector<std::string> names = {description.output};
        names.insert(names.end(), description.copies.begin(), description.copies.end());
        for (const std::string& name : names) {
            fs::path output;
            if (!Target(outputRoot, name, output, error) || !WriteTexture(description, output, error)) {
                return false;
            }
        }
    }
    return true;
}

// Unlike the texture and sound steps, this one hands the output root itself to the writer, which
// places the grid's files from the names in the description.
bool GenerateGlyphGrids(const fs::path& sourceRoot, const fs::path& outputRoot, std::string& error) {
    for (const fs::path& source : Descriptions(sourceRoot / "Fonts")) {
        std::string text;
        GlyphGridDescription description;
        if (!ReadText(source, text, error) ||
            !ParseGlyphGridDescription(text, source.string(), description, error) ||
            !WriteGlyphGrid(description, outputRoot, error)) {
            return false;
        }
    }
    return true;
}

// One description can name several wave files, and each name is resolved and written in turn. If a
// name fails, those before it have already been written.
bool GenerateSounds(const fs::path& sourceRoot, const fs::path& outputRoot, std::string& error) {
    for (const fs::path& source : Descriptions(sourceRoot / "Sounds")) {
        std::string text;
        SoundDescription description;
        if (!ReadText(source, text, error) ||
            !ParseSoundDescription(text, source.string(), description, error)) {
            return false;
        }
        for (const std::string& name : description.outputs) {
            fs::path output;
            if (!Target(outputRoot, name, output, error) || !WriteSound(description, output, error)) {
                return false;
            }
        }
    }
    return true;
}

bool LayOutShaders(const fs::path& sourceRoot, const fs::path& outputRoot, std::string& error) {
    const fs::path manifest = sourceRoot / "Shaders" / "Shaders.txt";
    // Shaders are optional: without a manifest the step succeeds and does nothing.
    if (!fs::exists(manifest)) {
        return true;
    }
    std::string text;
    if (!ReadText(manifest, text, error)) {
        return false;
    }
    int lineNumber = 0;
    std::size_t at = 0;
    // The comparison is <= so that a last line without a newline is still handled and the loop
    // still ends. For "a b\n", of size 4, the first pass ends at 3 and sets `at` to 4; the second
    // sees an empty line and sets it to 5. std::min turns the npos of a failed search into the end
    // of the text.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // A '#' starts a comment anywhere in the line, even inside a word, so names in the
        // manifest cannot contain one. Blank and comment-only lines are skipped but still counted,
        // which keeps reported line numbers right.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = platform::os::SplitWords(line);
        if (words.empty()) {
            continue;
        }
        const std::string where = fmt::format("{}:{}", manifest.string(), lineNumber);
        if (words.size() < 2) {
            error = where + ": a source needs at least one data name";
            return false;
        }
        fs::path source;
        // Collects the bare message of a failed call, so that `error` can be put together with the
        // manifest's name and line in front.
        std::string fault;
        if (!Target(sourceRoot / "Shaders", words[0], source, fault)) {
            error = fmt::format("{}: {}", where, fault);
            return false;
        }
        auto bytes = platform::os::ReadWholeFile(source, fault);
        if (!bytes) {
            error = fmt::format("{}: {}", where, fault);
            return false;
        }
        // The first word is the source; the others are data names, and each receives the same
        // bytes unchanged. The source is read once, before any of its copies is written.
        for (std::size_t i = 1; i < words.size(); ++i) {
            fs::path output;
            if (!Target(outputRoot, words[i], output, fault) ||
                !platform::os::WriteFileAtomically(output, *bytes, fault)) {
                error = fmt::format("{}: {}", where, fault);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The && chain stops at the first step that fails, so `error` holds that step's message and later
// steps do not run. The last two steps take no source root, as they read no descriptions.
bool GenerateDataSet(const fs::path& sourceRoot, const fs::path& outputRoot, std::string& error) {
    return GenerateTextures(sourceRoot, outputRoot, error) &&
           GenerateGlyphGrids(sourceRoot, outputRoot, error) &&
           GenerateSounds(sourceRoot, outputRoot, error) && LayOutShaders(sourceRoot, outputRoot, error) &&
           GenerateTrackTextures(outputRoot, error) && GenerateWaterTextures(outputRoot, error);
}

}  // namespace tools::assetgen
