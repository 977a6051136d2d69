#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/project/SceneFile/SceneFile.h"

namespace project_test {

// A file of `scenes` empty scenes.
std::unique_ptr<Tamber::Project::tbSceneFile> MakeEmptyFile(int scenes);
// One scene with every list filled: models with meshes carrying fragments,
// lights and sound attachments, placements with values, a tree whose root
// has a child, a sibling and a leaf, radar lists of 2, 0 and 1 items, typed
// blocks of types 99 and 100 to 105, and two tail blocks.
std::unique_ptr<Tamber::Project::tbSceneFile> MakeFullFile();
// The writer's bytes; fails the test when it refuses.
std::vector<std::uint8_t> Bytes(const Tamber::Project::tbSceneFile& file);
// An image of `size` bytes counting up from `seed`.
Tamber::Project::tbImage Pattern(std::size_t size, std::uint8_t seed);

}  // namespace project_test
