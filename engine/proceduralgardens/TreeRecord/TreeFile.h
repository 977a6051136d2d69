#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"

namespace Tamber::ProceduralGardens {

// Branch records nest (child or next) at most this deep below the root.
inline constexpr int kMaxBranchDepth = 64;
// The ranges a branch record's ring detail must lie in.
inline constexpr std::int32_t kMaxSamples = 256;
inline constexpr std::int32_t kMaxSides = 64;

// Reads one tree record and the branch and leaf records after it, from
// `offset` in `bytes`: the tree record, the root branch record, then for
// every branch record its child's records, its next's, then its leaf record.
// Advances `offset` past them. On a short read, a ring detail out of range
// or nesting deeper than kMaxBranchDepth returns null with `error` naming
// `fileName` and the offset; nothing is kept.
std::unique_ptr<tbTreeRecord> ReadTreeRecord(std::span<const std::uint8_t> bytes, std::size_t& offset,
                                             std::string_view fileName, std::string& error);

// A stand-alone tree file: a header word (kept, never checked) and one tree.
struct tbTreeFile {
    std::int32_t header = 0;
    std::unique_ptr<tbTreeRecord> tree;
};
// The whole of `bytes` as a tree file; bytes after the tree are ignored.
// Nothing on failure, with `error` as ReadTreeRecord sets it.
std::optional<tbTreeFile> ReadTreeFile(std::span<const std::uint8_t> bytes, std::string_view fileName,
                                       std::string& error);

// Appends the records ReadTreeRecord reads: every image as read with the
// named fields written over it; a flag word reads as it was read while its
// record is there (1 for one added since), 0 once it is gone.
void WriteTreeRecord(const tbTreeRecord& tree, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> WriteTreeFile(const tbTreeFile& file);

// The text field a record's image begins with, up to its first NUL.
std::wstring GetRecordName(std::span<const std::uint8_t> image);
// Writes `name` there, NUL-padded; false (nothing written) when it is longer
// than 49 code units.
bool SetRecordName(std::span<std::uint8_t> image, std::wstring_view name);

}  // namespace Tamber::ProceduralGardens
