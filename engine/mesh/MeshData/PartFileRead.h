#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamber::Mesh {

class tbMeshDataPart;

// Logs what is wrong with a part (`detail`, prefixed with the part's `name`
// unless `named` says it names the file already), then reports the fatal
// "<text><name>\n".
[[noreturn]] void RefusePart(std::wstring_view text, const std::wstring& name, std::string_view detail,
                             bool named = false);

// Whether `name` is that of an ".x" file: ".x" or ".X" anywhere in it.
bool NamesXFile(const std::wstring& name);

// Opens part file `name` for reading through the file manager and returns
// its size; a file that does not open is the fatal "Unable to open mesh
// file".
int OpenPartFile(const std::wstring& name, std::FILE** handle);

// The whole of part file `name`, read through the file manager (opened as
// OpenPartFile does); an empty file or one that is not read whole is the
// fatal "<refusal><name>\n".
std::vector<std::uint8_t> ReadPartFileBytes(const std::wstring& name, std::wstring_view refusal);

// The bytes of an ".x" part: its data file, or the "Meshes" resource of its
// id. Nothing when the resource is missing (not an error: the data just does
// not draw); a data file that cannot be read is the fatal "Mesh did not load:
// <file>\n".
std::optional<std::vector<std::uint8_t>> ReadXPartBytes(const tbMeshDataPart& part);

}  // namespace Tamber::Mesh
