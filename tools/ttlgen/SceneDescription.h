#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/project/SceneFile/SceneRecords.h"

namespace tools::ttlgen {

// Where a description finds what it names by file: the data root (height
// maps) and the tree descriptions.
struct tbDescriptionFolders {
    std::filesystem::path dataRoot;
    std::filesystem::path trees;
};

// A scene project described in XML (docs/formats/scene-project.md): the
// ".ttl" data name it becomes and its records.
struct tbSceneDescription {
    std::string output;
    std::unique_ptr<Tamber::Project::tbSceneFile> file;
};

// Parses one description. Null file with `error` naming `source` and the line
// on the first fault: an unknown element or attribute, a bad number, a name
// that no earlier record of its kind carries, a missing height map.
tbSceneDescription ParseSceneDescription(std::string_view text, std::string_view source,
                                         const tbDescriptionFolders& folders, std::string& error);

}  // namespace tools::ttlgen
