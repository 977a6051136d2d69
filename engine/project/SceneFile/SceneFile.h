#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/project/SceneFile/SceneRecords.h"

namespace Tamber::Project {

// Reads a whole scene project file from its bytes. Every count is checked
// against its list's capacity and against the bytes that remain, every
// name is read within its field, and the indices between records (a
// placement's model, a model's children and tree, a layer's and the radar's
// textures) are checked, children without cycles. Any fault fails the whole
// file: null, with `error` naming `fileName` and the offset; nothing of it is
// kept.
std::unique_ptr<tbSceneFile> ReadSceneFile(std::span<const std::uint8_t> bytes, std::string_view fileName,
                                           std::string& error);

// The bytes ReadSceneFile reads back into `file`: each record's image with
// its named fields written over it, each list behind its count. False with
// `error` when a name does not fit its field or a list is over its capacity.
bool WriteSceneFile(const tbSceneFile& file, std::vector<std::uint8_t>& out, std::string& error);

// The selection index of the tail blocks: -1 without any, else 0.
int TailSelection(const tbSceneFile& file);

}  // namespace Tamber::Project
