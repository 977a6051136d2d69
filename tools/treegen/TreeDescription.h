#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"

namespace tools::treegen {

// A tree written as text, one field a line, named as the records name them:
//
//   Name SmallTree            the tree record's text
//   Root                      the root branch record, up to its End
//     Length 24               a field: a name and its number (three for a vector)
//     Child ... End           the child record, and inside it
//     Next ... End            the next record, and
//     Leaf ... End            the leaf record
//   End
//
// '#' starts a comment. Unknown fields, bad numbers, misplaced blocks and
// ring detail out of range are refused: null, with `error` naming the file
// and the line.
std::unique_ptr<Tamber::ProceduralGardens::tbTreeRecord> ParseTreeDescription(std::string_view text,
                                                                              std::string_view fileName,
                                                                              std::string& error);

// The description `<folder>/<name>.txt`, parsed; null with `error` set when
// it cannot be read or parsed.
std::unique_ptr<Tamber::ProceduralGardens::tbTreeRecord> LoadTreeDescription(
    const std::filesystem::path& folder, std::string_view name, std::string& error);

}  // namespace tools::treegen
