#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/mesh/Mesh/SceneRecord.h"

namespace Tamber {

// The records of a scene project file as the file stores them: fixed-size
// little-endian images, read field by field at their offsets. Each reader
// takes the bytes from the record's start (more than the record is fine),
// the file's name and the record's offset in it for messages. A reader that
// fails leaves `out` as it was and says why in `error`; an image shorter
// than its record is refused whole. The lists a record announces (a model's
// mesh records, a mesh record's attachments and sound links) follow it in
// the file: the readers give their stated counts, checked against the
// records' capacities, and leave the lists to the caller.
inline constexpr std::size_t kProjectObjectSize = 488;
inline constexpr std::size_t kProjectModelSize = 912;
inline constexpr std::size_t kProjectModelMeshSize = 792;
inline constexpr std::size_t kProjectAttachmentSize = 212;
inline constexpr std::size_t kProjectSoundLinkSize = 228;
inline constexpr std::size_t kSoundRecordSize = 288;

// Where a record sits, for messages.
struct tbRecordSource {
    std::string_view file;
    std::size_t offset = 0;
};

// With the loader's fix-ups: the radius becomes the length of half the box
// sizes and the park-for-good word is cleared.
bool ReadProjectObject(std::span<const std::uint8_t> image, const tbRecordSource& source,
                       tbProjectObject& out, std::string& error);

// The model's own fields and scene link (`scene`, not owned); the instance
// setting is lowered to 10 when above it on a model that is not scattered.
// `meshCount`: the mesh records that follow, 0 to tbProjectModel::kMaxParts.
bool ReadProjectModel(std::span<const std::uint8_t> image, const tbRecordSource& source,
                      const tbSceneRecord* scene, tbProjectModel& out, int& meshCount, std::string& error);

// The counts of the records that follow a mesh record, each 0 to 50.
struct tbProjectModelMeshCounts {
    int attachments = 0;
    int soundLinks = 0;
};

bool ReadProjectModelMesh(std::span<const std::uint8_t> image, const tbRecordSource& source,
                          tbProjectModelMesh& out, tbProjectModelMeshCounts& counts, std::string& error);
bool ReadProjectAttachment(std::span<const std::uint8_t> image, const tbRecordSource& source,
                           tbProjectAttachment& out, std::string& error);
bool ReadProjectSoundLink(std::span<const std::uint8_t> image, const tbRecordSource& source,
                          tbProjectSoundLink& out, std::string& error);
bool ReadSoundRecord(std::span<const std::uint8_t> image, const tbRecordSource& source, tbSoundRecord& out,
                     std::string& error);

}  // namespace Tamber
