/*
 * Reads the whole file before parsing, so a failed read returns early and never touches `out`.
 */
#include "platform/os/Files.h"
#include "platform/xfile/XFile.h"

namespace platform::xfile {

bool LoadText(const std::filesystem::path& path, XScene& out, std::string& error) {
    const auto bytes = platform::os::ReadWholeFile(path, error);
    if (!bytes) {
        return false;
    }
    return ParseText(*bytes, path.string(), out, error);
}

}  // namespace platform::xfile
