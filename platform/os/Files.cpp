/*
 * Reads whole files into memory and replaces files in one step. Writing goes through a temporary
 * file that takes the target's name only after its bytes are flushed and closed. A step that fails
 * before then removes the temporary file and leaves the target alone.
 */
#include "platform/os/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform::os {
namespace {

std::string Describe(const std::filesystem::path& path, const char* what) {
    return "\"" + path.string() + "\": " + what + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = Describe(path, "cannot open");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = Describe(path, "cannot read");
        return std::nullopt;
    }
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    // The result isn't checked here: if the folder is still missing, opening the temporary file
    // fails and reports it.
    std::error_code folderError;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), folderError);
    }
    // The same folder means the same file system, which rename needs. O_TRUNC empties a leftover
    // from an earlier run.
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe(temporary, "cannot create");
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The message is built first, because close and unlink may change errno.
            error = Describe(temporary, "cannot write");
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        // write may take fewer bytes than asked: after 70 of 100, the next round offers the
        // remaining 30.
        written += static_cast<size_t>(n);
    }
    // Without this flush the new name could reach the disk before the data, and a crash would
    // leave an empty or partial file.
    if (::fsync(fd) != 0) {
        error = Describe(temporary, "cannot flush");
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Describe(temporary, "cannot close");
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Describe(path, "cannot replace");
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform::os
