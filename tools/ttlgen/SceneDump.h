#pragma once

#include <string>

#include "engine/project/SceneFile/SceneRecords.h"

namespace tools::ttlgen {

// A readable listing of a file's records: per scene its textures, models
// with their meshes, placements, trees, sounds, environment, water and
// terrain, then the file's blocks.
std::string DumpSceneFile(const Tamber::Project::tbSceneFile& file);

}  // namespace tools::ttlgen
