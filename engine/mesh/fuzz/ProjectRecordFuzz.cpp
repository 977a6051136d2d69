#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cmake/FuzzCheck.h"
#include "engine/mesh/Mesh/ProjectRecordImages.h"

using wc_fuzz::Require;

namespace {

// A reader accepts only images that hold its whole record, and says why it
// refuses one. Returns whether it accepted.
template <class Record, class Read>
bool Check(std::span<const std::uint8_t> bytes, std::size_t size, Record& out, Read read) {
    std::string error;
    const bool accepted = read(bytes, out, error);
    Require(!accepted || bytes.size() >= size);
    Require(accepted || !error.empty());
    return accepted;
}

}  // namespace

// Feeds arbitrary bytes to every record reader of a scene project: the
// counts they pass on stay within the records' capacities, and the object
// record always comes out with the loader's fix-ups.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const Tamber::tbRecordSource source{"fuzz.ttl", 0};

    Tamber::tbProjectObject object;
    object.parkForGood = 7;
    const bool objectRead =
        Check(bytes, Tamber::kProjectObjectSize, object, [&](auto image, auto& out, std::string& error) {
            return Tamber::ReadProjectObject(image, source, out, error);
        });
    Require(objectRead == (size >= Tamber::kProjectObjectSize));
    Require(object.parkForGood == (objectRead ? 0 : 7));

    Tamber::tbProjectModel model;
    int meshes = -1;
    Check(bytes, Tamber::kProjectModelSize, model, [&](auto image, auto& out, std::string& error) {
        return Tamber::ReadProjectModel(image, source, nullptr, out, meshes, error);
    });
    Require(meshes <= Tamber::tbProjectModel::kMaxParts);

    Tamber::tbProjectModelMesh mesh;
    Tamber::tbProjectModelMeshCounts counts{-1, -1};
    Check(bytes, Tamber::kProjectModelMeshSize, mesh, [&](auto image, auto& out, std::string& error) {
        return Tamber::ReadProjectModelMesh(image, source, out, counts, error);
    });
    Require(counts.attachments <= Tamber::tbProjectAttachment::kMaxPerVariant);
    Require(counts.soundLinks <= Tamber::tbProjectSoundLink::kMaxPerVariant);

    Tamber::tbProjectAttachment attachment;
    Check(bytes, Tamber::kProjectAttachmentSize, attachment, [&](auto image, auto& out, std::string& error) {
        return Tamber::ReadProjectAttachment(image, source, out, error);
    });
    Tamber::tbProjectSoundLink link;
    Check(bytes, Tamber::kProjectSoundLinkSize, link, [&](auto image, auto& out, std::string& error) {
        return Tamber::ReadProjectSoundLink(image, source, out, error);
    });
    Tamber::tbSoundRecord sound;
    Check(bytes, Tamber::kSoundRecordSize, sound, [&](auto image, auto& out, std::string& error) {
        return Tamber::ReadSoundRecord(image, source, out, error);
    });
    Require(sound.name.size() <= 50);
    return 0;
}
