// Builds the data set's scene projects: every description <path>.xml under
// the folder given first becomes the ".ttl" it names under the data root
// given second (height maps are read from there, tree descriptions from the
// folder given third). Every text key list <path>.keys becomes the key file
// <path>.sta at the same place under the data root. `wc_ttlgen --dump FILE`
// lists a file's records.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/project/SceneFile/SceneFile.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "tools/ttlgen/KeyList.h"
#include "tools/ttlgen/SceneDescription.h"
#include "tools/ttlgen/SceneDump.h"

namespace {

// The result is the process exit code: 0 after a listing, 1 when the file cannot be read or
// parsed.
int Dump(const std::filesystem::path& path) {
    std::string error;
    const auto bytes = platform::os::ReadWholeFile(path, error);
    // A failed read skips the parse and leaves a null file, so the one check below covers both
    // steps and prints whichever error was set.
    const auto file = bytes ? Tamber::Project::ReadSceneFile(*bytes, path.string(), error) : nullptr;
    if (!file) {
        std::fprintf(stderr, "wc_ttlgen: %s\n", error.c_str());
        return 1;
    }
    // Names in the listing may hold percent signs, so it must not be used as a printf format.
    std::fputs(tools::ttlgen::DumpSceneFile(*file).c_str(), stdout);
    return 0;
}

// Builds the whole output in memory before touching the data root, so a description that fails to
// parse or serialise leaves an earlier result in place.
bool Build(const std::filesystem::path& description, const tools::ttlgen::tbDescriptionFolders& folders,
           std::string& error) {
    const auto text = platform::os::ReadWholeFile(description, error);
    if (!text) {
        return false;
    }
    // The view points into `text`, which has to stay alive for the whole parse.
    const tools::ttlgen::tbSceneDescription scene = tools::ttlgen::ParseSceneDescription(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), description.string(),
        folders, error);
    if (!scene.file) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!Tamber::Project::WriteSceneFile(*scene.file, bytes, error)) {
        error = description.string() + ": " + error;
        return false;
    }
    // The target comes from the name written inside the description, not from where the
    // description lies, so it is resolved against the data root and refused on failure before any
    // folder is made.
    const platform::os::PathResult target =
        platform::os::ResolveUnder(folders.dataRoot, platform::os::FromUtf8(scene.output));
    if (!target.ok) {
        error = description.string() + ": " + target.error;
        return false;
    }
    std::filesystem::create_directories(target.path.parent_path());
    return platform::os::WriteFileAtomically(target.path, bytes, error);
}

// Unlike a scene, a key list does not name its output; its place under the descriptions folder
// decides it.
bool BuildKeys(const std::filesystem::path& list, const std::filesystem::path& descriptions,
               const std::filesystem::path& dataRoot, std::string& error) {
    const auto text = platform::os::ReadWholeFile(list, error);
    if (!text) {
        return false;
    }
    const auto bytes = tools::ttlgen::BuildKeyFile(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), list.string(), error);
    if (!bytes) {
        return false;
    }
    // With descriptions in "d", the list "d/ui/menu.keys" becomes "ui/menu.keys", then
    // "ui/menu.sta" under the data root. The step compares path text only, so `list` must start
    // with the same spelling of the folder, as paths from the iterator in main do.
    std::filesystem::path relative = list.lexically_relative(descriptions);
    relative.replace_extension(".sta");
    const std::filesystem::path target = dataRoot / relative;
    std::filesystem::create_directories(target.parent_path());
    return platform::os::WriteFileAtomically(target, *bytes, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--dump") {
        return Dump(argv[2]);
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: wc_ttlgen <descriptions folder> <data root> <tree descriptions folder>\n"
                     "       wc_ttlgen --dump <file.ttl>\n");
        return 2;
    }
    // Both members are paths, so swapped arguments would still compile: the data root comes first,
    // then the trees.
    const tools::ttlgen::tbDescriptionFolders folders{argv[2], argv[3]};
    std::vector<std::filesystem::path> descriptions;
    std::vector<std::filesystem::path> keyLists;
    std::error_code failure;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1], failure)) {
        // The match is exact, so "a.XML" is passed over.
        if (entry.path().extension() == ".xml") {
            descriptions.push_back(entry.path());
        } else if (entry.path().extension() == ".keys") {
            keyLists.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order. Sorting makes runs repeatable, including which
    // failure is met first; the run stops there, and files already written stay.
    std::sort(keyLists.begin(), keyLists.end());
    for (const std::filesystem::path& list : keyLists) {
        std::string error;
        if (!BuildKeys(list, argv[1], folders.dataRoot, error)) {
            std::fprintf(stderr, "wc_ttlgen: %s\n", error.c_str());
            return 1;
        }
    }
    std::sort(descriptions.begin(), descriptions.end());
    for (const std::filesystem::path& description : descriptions) {
        std::string error;
        if (!Build(description, folders, error)) {
            std::fprintf(stderr, "wc_ttlgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
