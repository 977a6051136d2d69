/*
 * Decodes fixed-layout, little-endian record images into the scene project's structs. Each reader
 * first checks that the image holds a whole record, because the field accessors do no bounds
 * checks of their own, and then checks any child counts the record states. Only after that are the
 * outputs assigned, so a false return leaves them untouched and puts a message in the error
 * string. The model and mesh readers hand back the number of child records but leave the child
 * lists empty for the caller to fill.
 */
#include "engine/mesh/Mesh/ProjectRecordImages.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/math/Vector.h"
#include "platform/os/LittleEndian.h"

namespace Tamber {
namespace {

namespace os = platform::os;

// The fields of one record image whose size has been checked.
class tbImage {
public:
    // Keeps a view and not a copy, so the bytes must outlive this object.
    explicit tbImage(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}

    // The cast keeps the sign: the bytes FF FF FF FF give -1, which a spawn limit uses for no
    // limit.
    int Int(std::size_t offset) const { return static_cast<std::int32_t>(os::GetU32(At(offset))); }
    float Float(std::size_t offset) const { return os::GetFloat(At(offset)); }
    platform::math::Vec3 Vector(std::size_t offset) const {
        return {Float(offset), Float(offset + 4), Float(offset + 8)};
    }
    tbRange Range(std::size_t offset) const { return {Float(offset), Float(offset + 4)}; }
    // UTF-16 code units up to the first zero or the field's end.
    std::wstring Wide(std::size_t offset, std::size_t bytes) const {
        std::wstring text;
        // The condition asks for both bytes of a unit to lie inside the field. With 100 bytes the
        // last unit is 49, at bytes 98 and 99, so a name that fills its field needs no terminating
        // zero.
        for (std::size_t unit = 0; 2 * unit + 1 < bytes; ++unit) {
            const std::uint16_t code = os::GetU16(At(offset + 2 * unit));
            if (code == 0) {
                break;
            }
            // Each unit becomes one wchar_t; surrogate pairs are not combined.
            text.push_back(static_cast<wchar_t>(code));
        }
        return text;
    }

private:
    const std::uint8_t* At(std::size_t offset) const { return m_Bytes.data() + offset; }

    std::span<const std::uint8_t> m_Bytes;
};

constexpr std::size_t kNameBytes = 100;
constexpr std::size_t kModelNameBytes = 200;

// A longer image passes and its extra bytes are ignored, so callers may hand over more than one
// record's bytes. The error is written only on failure.
bool HasWholeRecord(std::span<const std::uint8_t> image, std::size_t size, std::string_view kind,
                    const tbRecordSource& source, std::string& error) {
    if (image.size() >= size) {
        return true;
    }
    error = fmt::format("\"{}\": the {} record at offset {} ends after {} of its {} bytes", source.file, kind,
                        source.offset, image.size(), size);
    return false;
}

// The capacity itself is allowed: with a capacity of 50, a count of 50 passes while 51 and -1
// fail. Rejecting negatives here means callers can use the count as a loop bound or size.
bool CountFits(int count, int capacity, std::string_view what, std::string_view kind,
               const tbRecordSource& source, std::string& error) {
    if (count >= 0 && count <= capacity) {
        return true;
    }
    error = fmt::format("\"{}\": the {} record at offset {} announces {} {} (0 to {})", source.file, kind,
                        source.offset, count, what, capacity);
    return false;
}

}  // namespace

bool ReadProjectObject(std::span<const std::uint8_t> image, const tbRecordSource& source,
                       tbProjectObject& out, std::string& error) {
    if (!HasWholeRecord(image, kProjectObjectSize, "object", source, error)) {
        return false;
    }
    const tbImage fields(image);
    tbProjectObject object;
    object.name = fields.Wide(0, kNameBytes);
    // A vector covers 12 bytes and a range 8, which shows where neighbouring fields meet: this one
    // ends at 136, and the next read starts at 140. Bytes in such gaps are not read.
    object.boxSize = fields.Vector(124);
    const platform::math::Vec3 half = object.boxSize * 0.5f;
    // Half of the box's diagonal. A box of 2, 4, 4 has halves 1, 2, 2 and gives a radius of 3.
    object.radius = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z);
    object.pullBack = fields.Float(140);
    object.poolSize = fields.Int(144);
    object.innerFraction = fields.Float(148);
    object.innerSpeed = fields.Float(152);
    object.outerSpeed = fields.Float(156);
    object.spawnLimit = fields.Int(164);
    object.spawnInterval = fields.Float(168);
    object.particlesPerSpawn = fields.Int(172);
    object.shape = fields.Int(176);
    object.gravity = fields.Int(180);
    object.scale = fields.Range(184);
    object.growth = fields.Float(192);
    object.scaleLimit = fields.Float(196);
    object.animationSpeed = fields.Float(200);
    object.animationMode = fields.Int(204);
    object.textureStart = fields.Range(208);
    object.modelIndex = fields.Int(216);
    object.placementPosition = fields.Vector(220);
    object.placementDirection = fields.Vector(232);
    object.placementUp = fields.Vector(244);
    object.flags = fields.Int(256);
    object.fadeInMode = fields.Int(260);
    object.fadeInStart = fields.Range(264);
    object.fadeInEnd = fields.Range(272);
    object.fadeOutMode = fields.Int(280);
    object.fadeOutStart = fields.Range(284);
    object.fadeOutEnd = fields.Range(292);
    object.colourMode = fields.Int(324);
    object.colourStart = fields.Range(328);
    object.colourEnd = fields.Range(336);
    object.startColourA = fields.Vector(344);
    object.startColourB = fields.Vector(356);
    object.endColourA = fields.Vector(368);
    object.endColourB = fields.Vector(380);
    object.persistent = fields.Int(408);
    object.followHost = fields.Int(412);
    object.parkForGood = 0;
    out = std::move(object);
    return true;
}

bool ReadProjectModel(std::span<const std::uint8_t> image, const tbRecordSource& source,
                      const tbSceneRecord* scene, tbProjectModel& out, int& meshCount, std::string& error) {
    if (!HasWholeRecord(image, kProjectModelSize, "model", source, error)) {
        return false;
    }
    const tbImage fields(image);
    // Checked before the model is built, so that a bad count changes neither the model nor the
    // caller's count.
    const int meshes = fields.Int(408);
    if (!CountFits(meshes, tbProjectModel::kMaxParts, "mesh records", "model", source, error)) {
        return false;
    }
    tbProjectModel model;
    model.name = fields.Wide(0, kModelNameBytes);
    model.groupValueA = fields.Int(200);
    model.modelKind = fields.Int(204);
    model.batchCopies = fields.Int(420);
    model.crossSection = fields.Int(432);
    model.windFlag = fields.Int(712);
    model.gridFlag = fields.Int(784);
    model.groupValueB = fields.Int(836);
    model.groupValueC = fields.Int(840);
    model.hideWood = fields.Int(848);
    model.swayScale = fields.Float(856);
    model.bendScale = fields.Float(860);
    // The cap applies only without the grid flag: 25 copies become 10 when the flag is 0 and stay
    // 25 when it is set. Counts of 10 or less pass unchanged.
    if (model.batchCopies > 10 && model.gridFlag == 0) {
        model.batchCopies = 10;
    }
    // Only the pointer is stored, so the scene record must outlive the model.
    model.scene = scene;
    // Replaces the whole model: members not read above take their defaults and the parts list
    // becomes empty. Mesh records must therefore be added after this call, or they are lost.
    out = std::move(model);
    meshCount = meshes;
    return true;
}

bool ReadProjectModelMesh(std::span<const std::uint8_t> image, const tbRecordSource& source,
                          tbProjectModelMesh& out, tbProjectModelMeshCounts& counts, std::string& error) {
    if (!HasWholeRecord(image, kProjectModelMeshSize, "mesh", source, error)) {
        return false;
    }
    const tbImage fields(image);
    // Held locally until both pass. The attachments are tested first, so when both counts are out
    // of range the error names the attachments.
    const tbProjectModelMeshCounts stated{fields.Int(316), fields.Int(704)};
    if (!CountFits(stated.attachments, tbProjectAttachment::kMaxPerVariant, "attachments", "mesh", source,
                   error) ||
        !CountFits(stated.soundLinks, tbProjectSoundLink::kMaxPerVariant, "sound links", "mesh", source,
                   error)) {
        return false;
    }
    tbProjectModelMesh mesh;
    mesh.fileName = fields.Wide(0, kNameBytes);
    mesh.value = fields.Float(100);
    mesh.flags = fields.Int(108);
    // The offset is not taken from the image, and both child lists start empty; the counts tell
    // the caller how many entries to read into them.
    out = std::move(mesh);
    counts = stated;
    return true;
}

bool ReadProjectAttachment(std::span<const std::uint8_t> image, const tbRecordSource& source,
                           tbProjectAttachment& out, std::string& error) {
    if (!HasWholeRecord(image, kProjectAttachmentSize, "attachment", source, error)) {
        return false;
    }
    const tbImage fields(image);
    // The values follow the declaration order of tbProjectAttachment. Five of them are integers,
    // so reordering those members would still compile and silently swap their meanings.
    out = {fields.Wide(0, kNameBytes),
           fields.Int(100),
           fields.Int(108),
           fields.Int(112),
           fields.Int(120),
           fields.Int(128)};
    return true;
}

bool ReadProjectSoundLink(std::span<const std::uint8_t> image, const tbRecordSource& source,
                          tbProjectSoundLink& out, std::string& error) {
    if (!HasWholeRecord(image, kProjectSoundLinkSize, "sound link", source, error)) {
        return false;
    }
    const tbImage fields(image);
    // Positional as well: sound index, offset, the two distances, then the ambient, looping and
    // manual flags. Nothing before byte 100 is used.
    out = {fields.Int(100), fields.Vector(104), fields.Float(116), fields.Float(120),
           fields.Int(124), fields.Int(128),    fields.Int(136)};
    return true;
}

bool ReadSoundRecord(std::span<const std::uint8_t> image, const tbRecordSource& source, tbSoundRecord& out,
                     std::string& error) {
    if (!HasWholeRecord(image, kSoundRecordSize, "sound", source, error)) {
        return false;
    }
    // Assigns the name alone, so anything else the caller's record holds is kept, whereas the
    // other readers replace their output whole. The name starts at byte 104 here, not at 0.
    out.name = tbImage(image).Wide(104, kNameBytes);
    return true;
}

}  // namespace Tamber
