/*
 * Turns the names used in data files into paths on disk and finds the folders for data and saves.
 * ResolveResource checks its two parts and passes the joined name to ResolveDataPath, which
 * resolves it under DataRoot through ResolveUnder. That walks the name one component at a time, so
 * each folder is looked up inside the one already matched.
 */
#include "platform/os/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/os/Text.h"

namespace platform::os {
namespace {

std::optional<std::filesystem::path> g_dataRootOverride;

// Empty parts are dropped, so a leading, doubled or trailing separator has no effect: "\a//b/"
// gives "a" and "b".
std::vector<std::wstring> SplitComponents(std::wstring_view name) {
    std::vector<std::wstring> components;
    std::wstring current;
    for (wchar_t c : name) {
        if (c == L'\\' || c == L'/') {
            if (!current.empty()) {
                components.push_back(current);
                current.clear();
            }
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        components.push_back(current);
    }
    return components;
}

// Finds the entry of `folder` called `component`, ignoring ASCII case.
std::wstring MatchEntry(const std::filesystem::path& folder, const std::wstring& component) {
    std::error_code error;
    // The exact spelling is tried first, which also saves scanning the folder in the usual case.
    if (std::filesystem::exists(folder / component, error)) {
        return component;
    }
    // If the folder can't be opened, the loop has no entries and the name is kept as written.
    // Among entries that differ only in case, the first one listed wins, and that order is
    // unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::wstring entryName = entry.path().filename().wstring();
        if (EqualsIgnoringAsciiCase(entryName, component)) {
            return entryName;
        }
    }
    return component;
}

// A variable set to an empty string counts as unset.
std::filesystem::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    return std::filesystem::path(value);
}

}  // namespace

PathResult ResolveUnder(const std::filesystem::path& root, std::wstring_view name) {
    PathResult result;
    const std::string quoted = "\"" + ToUtf8(name) + "\"";
    if (name.size() >= 2 && name[1] == L':') {
        result.error = "the data name " + quoted + " names a drive and leaves the data folder";
        return result;
    }
    std::filesystem::path path = root;
    for (const std::wstring& component : SplitComponents(name)) {
        if (component == L".") {
            continue;
        }
        // Refused even where the path would stay inside the root, as in "a/../b".
        if (component == L"..") {
            result.error = "the data name " + quoted + " leaves the data folder";
            return result;
        }
        // If the disk holds "Maps/One.dat", the name "maps\one.dat" first becomes Maps, and
        // one.dat is then searched for in that folder.
        path /= MatchEntry(path, component);
    }
    result.ok = true;
    result.path = path;
    return result;
}

// Looked up afresh on each call, so a later SetDataRoot or a changed variable takes effect at
// once.
std::filesystem::path DataRoot() {
    if (g_dataRootOverride) {
        return *g_dataRootOverride;
    }
    if (auto fromEnvironment = FromEnvironment("WHIRLCREST_DATA"); !fromEnvironment.empty()) {
        return fromEnvironment;
    }
    return ExecutableFolder() / "data";
}

void SetDataRoot(const std::filesystem::path& root) {
    g_dataRootOverride = root;
}

std::filesystem::path SaveFolder() {
    std::filesystem::path folder = FromEnvironment("WHIRLCREST_HOME");
    if (folder.empty()) {
        folder = FromEnvironment("XDG_DATA_HOME");
    }
    if (folder.empty()) {
        // Only HOME gets a subfolder added; the other two variables name the folder itself.
        folder = FromEnvironment("HOME") / ".local" / "share";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

PathResult ResolveDataPath(std::wstring_view name) {
    return ResolveUnder(DataRoot(), name);
}

PathResult ResolveResource(std::wstring_view type, std::wstring_view id) {
    std::wstring name = L"Resources/";
    name += type;
    name += L'/';
    name += id;
    // Each part must be exactly one component: "" has none and "a/b" has two. A ".." passes this
    // test but is refused by ResolveUnder.
    if (SplitComponents(type).size() != 1 || SplitComponents(id).size() != 1) {
        PathResult refused;
        refused.error = "the resource name \"" + ToUtf8(name) + "\" is not a type and an id";
        return refused;
    }
    return ResolveDataPath(name);
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // On Linux this link points to the running program's file. If it can't be read, the working
    // directory stands in.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return self.parent_path();
}

}  // namespace platform::os
