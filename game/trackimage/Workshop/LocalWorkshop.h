#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/trackimage/TrackImageFile/TrackImageFile.h"
#include "platform/os/Paths.h"

namespace Tamber {

// The Workshop is local: its items are the track images in the "Workshop"
// folders of the data set and of the player's save folder.

// One item of the Workshop list.
struct tbWorkshopEntry {
    // The item's index in the list.
    std::uint64_t contentHandle = 0;
    // The file's size in bytes.
    std::int32_t contentSize = 0;
    // The file's name inside its folder, as the list page shows it.
    std::wstring name;
    std::filesystem::path path;
};

using tbWorkshopEntryList = std::vector<tbWorkshopEntry>;

// The data set's "Workshop" folder, then the save folder's.
std::vector<std::filesystem::path> WorkshopFolders();

// The ".wcr" files (any case) directly inside `folders`, folder by folder,
// each folder's sorted by name. A missing folder holds none; a file too
// large for its size to be stated is left out with a warning.
tbWorkshopEntryList ListWorkshopEntries(std::span<const std::filesystem::path> folders);

// Copies the content of the entry with `contentHandle` into `buffer`, as
// far as both reach, and returns how many bytes it copied: 0 for a handle
// no entry has or a file that cannot be read.
std::int32_t UGCRead(const tbWorkshopEntryList& entries, std::uint64_t contentHandle,
                     std::span<std::uint8_t> buffer);

// The file a request name ("Tracks/Track3.wcr", say) names in the first of
// `folders` that holds it, else in the first folder. Only ".wcr" names
// inside the folders resolve: an absolute name, a drive, "..", or another
// extension is refused with an error naming it.
platform::os::PathResult ResolveWorkshopName(std::span<const std::filesystem::path> folders,
                                             std::wstring_view name);

enum class tbWorkshopRead {
    // No entry is selected, or the index is outside the list: nothing read.
    kNoEntry,
    // The content was read and refused; the error names the entry.
    kRefused,
    kRead,
};

// Reads the image of entry `selected`: its content must be at most
// kMaxTrackImageSize bytes, all of which are read, and a sound image.
tbWorkshopRead ReadWorkshopImage(const tbWorkshopEntryList& entries, int selected, tbTrackImage& image,
                                 std::string& error);

}  // namespace Tamber
