#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::os {

// The outcome of resolving a data name: the path on disk, or why it was refused.
struct PathResult {
    bool ok = false;
    std::filesystem::path path;
    std::string error;
};

// Resolves a data name as the game's data files spell it: '\' and '/' both
// separate, a leading separator means the root itself, and each component
// matches an existing entry case-insensitively (an exact match wins). A
// component that matches nothing is kept as written, so new files can be
// named. Names that would leave the root ("..", absolute paths, drive
// letters) are refused with an error naming them.
PathResult ResolveUnder(const std::filesystem::path& root, std::wstring_view name);

// The data root: WHIRLCREST_DATA when set, else "data" next to the executable.
// SetDataRoot overrides both (tests lay out their own data sets).
std::filesystem::path DataRoot();
void SetDataRoot(const std::filesystem::path& root);

// The folder that stands for the player's documents: WHIRLCREST_HOME, else
// $XDG_DATA_HOME, else ~/.local/share. Created on first use.
std::filesystem::path SaveFolder();

// A data name resolved under the data root.
PathResult ResolveDataPath(std::wstring_view name);

// The resource (type, id) as the file Resources/<type>/<id> under the data root.
PathResult ResolveResource(std::wstring_view type, std::wstring_view id);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

}  // namespace platform::os
