/*
 * Turns ".wcr" files on disk into the Workshop list and hands the bytes of a chosen item to the
 * track image reader. ListWorkshopEntries takes a snapshot of order and sizes, while UGCRead opens
 * the file afresh, so ReadWorkshopImage compares the two and refuses an item that no longer yields
 * its listed size. A handle is an index, so it is valid only with the list it came from.
 * ResolveWorkshopName works apart from the list, straight from a name to a path.
 */
#include "game/trackimage/Workshop/LocalWorkshop.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {

namespace {

namespace fs = std::filesystem;

constexpr std::wstring_view kImageExtension = L".wcr";
constexpr std::wstring_view kWorkshopFolder = L"Workshop";

// extension() starts at the last dot, so "a.wcr.txt" fails, as does a name without a dot.
bool HasImageExtension(const fs::path& path) {
    return platform::os::EqualsIgnoringAsciiCase(path.extension().wstring(), kImageExtension);
}

// The image files directly inside `folder`, sorted by name.
std::vector<fs::path> ImageFilesIn(const fs::path& folder) {
    // A folder that cannot be opened gives an end iterator, so the loop does not run and the
    // result is empty.
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && HasImageExtension(entry.path())) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, and handles count through this one. The
    // comparison is case-sensitive: "A.WCR" comes before "b.wcr".
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<fs::path> WorkshopFolders() {
    return {platform::os::DataRoot() / kWorkshopFolder, platform::os::SaveFolder() / kWorkshopFolder};
}

tbWorkshopEntryList ListWorkshopEntries(std::span<const fs::path> folders) {
    tbWorkshopEntryList entries;
    for (const fs::path& folder : folders) {
        for (const fs::path& file : ImageFilesIn(folder)) {
            std::error_code error;
            const std::uintmax_t size = fs::file_size(file, error);
            // The size must fit the int32 contentSize, so 2147483647 bytes is the largest listed.
            if (error || size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
                platform::os::LogWarningOnce(file.string(),
                                             file.string() + ": the Workshop item's size cannot be stated");
                continue;
            }
            tbWorkshopEntry& entry = entries.emplace_back();
            // Taken after the entry is added, so the first gets 0; a skipped file leaves no gap.
            entry.contentHandle = entries.size() - 1;
            entry.contentSize = static_cast<std::int32_t>(size);
            entry.name = file.filename().wstring();
            entry.path = file;
        }
    }
    return entries;
}

std::int32_t UGCRead(const tbWorkshopEntryList& entries, std::uint64_t contentHandle,
                     std::span<std::uint8_t> buffer) {
    if (contentHandle >= entries.size()) {
        return 0;
    }
    const tbWorkshopEntry& entry = entries[contentHandle];
    std::ifstream in(entry.path, std::ios::binary);
    // The listed size caps the read, so bytes the file has gained since then are not copied.
    const std::size_t wanted = std::min(buffer.size(), static_cast<std::size_t>(entry.contentSize));
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(wanted));
    // gcount is what really arrived: 0 when the file did not open, fewer than `wanted` when it has
    // shrunk.
    return static_cast<std::int32_t>(in.gcount());
}

platform::os::PathResult ResolveWorkshopName(std::span<const fs::path> folders, std::wstring_view name) {
    platform::os::PathResult refused;
    const std::string quoted = "\"" + platform::os::ToUtf8(name) + "\"";
    if (folders.empty()) {
        refused.error = "there is no Workshop folder to find " + quoted + " in";
        return refused;
    }
    // front() needs a non-empty name; an empty one goes on to fail the extension test.
    if (!name.empty() && (name.front() == L'/' || name.front() == L'\\')) {
        refused.error = "the Workshop name " + quoted + " is absolute";
        return refused;
    }
    if (!HasImageExtension(fs::path(name))) {
        refused.error = "the Workshop name " + quoted + " is not a \".wcr\" track image";
        return refused;
    }
    platform::os::PathResult first;
    for (const fs::path& folder : folders) {
        platform::os::PathResult result = platform::os::ResolveUnder(folder, name);
        // A refusal ends the search at once; later folders are not tried.
        if (!result.ok) {
            return result;
        }
        std::error_code error;
        if (fs::is_regular_file(result.path, error)) {
            return result;
        }
        if (!first.ok) {
            first = result;
        }
    }
    return first;
}

tbWorkshopRead ReadWorkshopImage(const tbWorkshopEntryList& entries, int selected, tbTrackImage& image,
                                 std::string& error) {
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries.size()) {
        return tbWorkshopRead::kNoEntry;
    }
    const tbWorkshopEntry& entry = entries[static_cast<std::size_t>(selected)];
    const std::string name = platform::os::ToUtf8(entry.name);
    // Checked before the buffer is allocated, which bounds its memory. The negative test comes
    // first because the cast would turn -1 into a huge number.
    if (entry.contentSize < 0 || static_cast<std::size_t>(entry.contentSize) > kMaxTrackImageSize) {
        error = fmt::format("{}: byte 0: the item is {} bytes, not 0 to {}", name, entry.contentSize,
                            kMaxTrackImageSize);
        return tbWorkshopRead::kRefused;
    }
    std::vector<std::uint8_t> content(static_cast<std::size_t>(entry.contentSize));
    const std::int32_t copied = UGCRead(entries, entry.contentHandle, content);
    // Byte `copied` is the first one missing: 100 of 12527 bytes read reports byte 100.
    if (copied != entry.contentSize) {
        error = fmt::format("{}: byte {}: only {} of the item's {} bytes could be read", name, copied, copied,
                            entry.contentSize);
        return tbWorkshopRead::kRefused;
    }
    return ReadTrackImage(content, name, image, error) ? tbWorkshopRead::kRead : tbWorkshopRead::kRefused;
}

}  // namespace Tamber
