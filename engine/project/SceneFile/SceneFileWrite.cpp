/*
 * Turns a tbSceneFile back into the byte stream that the reader expects. WriteSceneFile empties
 * the output and runs a tbSceneFileWriter, which appends each record's image, with counts before
 * the lists that need them. Records with named fields are first stored into a temporary image, so
 * the source file is not changed. Limits are checked on the way, and the first failure ends the
 * run with a message. The order of the calls is the file format, so a change here needs the same
 * change in the reader.
 */
#include <fmt/format.h>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "platform/os/LittleEndian.h"

namespace Tamber::Project {
namespace {

// Appends a file's records in the order the reader reads them, stopping at
// the first record that cannot be stored.
class tbSceneFileWriter {
public:
    tbSceneFileWriter(std::vector<std::uint8_t>& out, std::string& error) : m_Out(out), m_Error(error) {}

    bool Write(const tbSceneFile& file) {
        PutI32(file.header);
        if (!PutCount(file.scenes.size(), Capacity::kScenes, "scene")) {
            return false;
        }
        for (const auto& scene : file.scenes) {
            if (!WriteScene(*scene)) {
                return false;
            }
        }
        PutImage(file.projectBlock);
        // These blocks have no count in the stream; the reader takes one for each scene. With 2
        // scenes and 3 blocks it would read the tail count out of the third block.
        if (file.sceneBlocks.size() != file.scenes.size()) {
            return Fail(fmt::format("{} per-scene blocks for {} scenes", file.sceneBlocks.size(),
                                    file.scenes.size()));
        }
        for (const tbImage& block : file.sceneBlocks) {
            PutImage(block);
        }
        return PutImages(file.tailBlocks, Capacity::kTailBlocks, "tail block");
    }

private:
    bool Fail(const std::string& what) {
        m_Error = fmt::format("Scene project not written: {}", what);
        return false;
    }

    // Into an image, as the records' own helper does.
    static void PutI32(tbImage& image, std::size_t offset, std::int32_t value) {
        // The qualified name matters: inside the class, PutI32 finds the members first, and an
        // unqualified call would call this function again without end.
        Project::PutI32(image, offset, value);
    }

    void PutI32(std::int32_t value) {
        const std::size_t at = m_Out.size();
        // The room must exist first, because PutU32 writes through a plain pointer and does not
        // grow the vector.
        m_Out.resize(at + 4);
        platform::os::PutU32(m_Out.data() + at, static_cast<std::uint32_t>(value));
    }

    // Appends the bytes with no length before them; the reader knows the size from the kind of
    // record.
    void PutImage(const tbImage& image) { m_Out.insert(m_Out.end(), image.begin(), image.end()); }

    bool PutCount(std::size_t count, int capacity, std::string_view kind) {
        // Compared as size_t before the count is narrowed to 32 bits, so an oversized list cannot
        // slip through as a small or negative number. The reader refuses counts above the same
        // capacities.
        if (count > static_cast<std::size_t>(capacity)) {
            return Fail(fmt::format("{} {} records, more than the {} a list holds", count, kind, capacity));
        }
        PutI32(static_cast<std::int32_t>(count));
        return true;
    }

    bool PutImages(const std::vector<tbImage>& images, int capacity, std::string_view kind) {
        if (!PutCount(images.size(), capacity, kind)) {
            return false;
        }
        for (const tbImage& image : images) {
            PutImage(image);
        }
        return true;
    }

    bool PutValues(const std::vector<std::uint32_t>& values, std::string_view kind) {
        if (!PutCount(values.size(), Capacity::kValues, kind)) {
            return false;
        }
        for (const std::uint32_t value : values) {
            PutI32(static_cast<std::int32_t>(value));
        }
        return true;
    }

    template <class Record, class Store>
    bool PutRecord(const Record& record, std::string_view kind, Store store) {
        // A new image for each record, appended only after `store` succeeds, so a name that does
        // not fit leaves no half-stored record in the output.
        tbImage image;
        std::string what;
        if (!store(record, image, what)) {
            return Fail(fmt::format("a {}: {}", kind, what));
        }
        PutImage(image);
        return true;
    }

    // Follows ReadScene step by step. Objects, models and sounds are written from their images and
    // not from scene.record, so a change made only in that record does not reach the file.
    bool WriteScene(const tbScene& scene) {
        PutImage(scene.image);
        if (!WriteRadar(scene.radar) || !WriteTypedBlocks(scene.typedBlocks) ||
            !WriteItemBlocks(scene.itemBlocks) ||
            !PutImages(scene.objects, Capacity::kObjects, "object record") ||
            !PutImages(scene.blocks204, Capacity::kBlocks204, "204-byte block") ||
            !PutImages(scene.blocks1808, Capacity::kBlocks1808, "1808-byte block") ||
            !PutCount(scene.textures.size(), Capacity::kTextures, "texture")) {
            return false;
        }
        // Textures go one by one through PutRecord, since their named fields must be stored into
        // the image; that is why their count is put separately above.
        for (const tbTextureRecord& texture : scene.textures) {
            if (!PutRecord(texture, "texture record", WriteTextureRecord)) {
                return false;
            }
        }
        if (!WriteModels(scene.models) || !WritePlacements(scene.placements) ||
            !PutCount(scene.trees.size(), Capacity::kTrees, "tree")) {
            return false;
        }
        // Trees have no image in the scene; each is written straight to the end of the output.
        for (const auto& tree : scene.trees) {
            ProceduralGardens::WriteTreeRecord(*tree, m_Out);
        }
        if (!PutImages(scene.sounds, Capacity::kSounds, "sound record")) {
            return false;
        }
        tbImage environment;
        WriteEnvironmentRecord(scene.environment, environment);
        PutImage(environment);
        PutImage(scene.block584);
        tbImage water;
        WriteWaterRecord(scene.water, water);
        PutImage(water);
        return PutRecord(scene.terrain, "terrain record", WriteTerrainRecord) &&
               PutImages(scene.blocks284, Capacity::kBlocks284, "284-byte block");
    }

    bool WriteRadar(const tbRadarRecord& radar) {
        // PutCount has no part here, because the reader finds the three counts inside the radar
        // record. The limit is therefore tested by hand, before anything of the radar is appended.
        for (const auto* items : {&radar.itemsA, &radar.itemsB, &radar.itemsC}) {
            if (items->size() > static_cast<std::size_t>(Capacity::kRadarItems)) {
                return Fail(fmt::format("{} radar items in one list, more than {}", items->size(),
                                        Capacity::kRadarItems));
            }
        }
        tbImage image;
        WriteRadarRecord(radar, image);
        PutImage(image);
        for (const auto* items : {&radar.itemsA, &radar.itemsB, &radar.itemsC}) {
            for (const tbImage& item : *items) {
                PutImage(item);
            }
        }
        return true;
    }

    bool WriteTypedBlocks(const std::vector<tbTypedBlock>& blocks) {
        if (!PutCount(blocks.size(), Capacity::kTypedBlocks, "typed block")) {
            return false;
        }
        for (const tbTypedBlock& block : blocks) {
            // The reader works out the length of the extra block from the type alone, so any other
            // size would shift everything behind it.
            if (block.extra.size() != TypedExtraSize(block.type)) {
                return Fail(fmt::format("a typed block of type {} with a {}-byte extra block", block.type,
                                        block.extra.size()));
            }
            tbImage image;
            WriteTypedBlock(block, image);
            PutImage(image);
            PutImage(block.extra);
            // Only this type has a counted item list behind its extra block; for other types the
            // reader expects the next block at once.
            if (block.type == kTypedBlockWithItems &&
                !PutImages(block.items, Capacity::kTypedItems, "typed block item")) {
                return false;
            }
        }
        return true;
    }

    bool WriteItemBlocks(const std::vector<tbItemBlock>& blocks) {
        if (!PutCount(blocks.size(), Capacity::kItemBlocks, "1180-byte block")) {
            return false;
        }
        for (const tbItemBlock& block : blocks) {
            PutImage(block.image);
            if (!PutImages(block.firstItems, Capacity::kItemBlockItems, "204-byte item") ||
                !PutImages(block.secondItems, Capacity::kItemBlockItems, "208-byte item")) {
                return false;
            }
        }
        return true;
    }

    bool WriteModels(const std::vector<tbModelImages>& models) {
        if (!PutCount(models.size(), Capacity::kModels, "model")) {
            return false;
        }
        for (const tbModelImages& model : models) {
            // A copy, because the counts are written into it and `file` is const.
            tbImage image = model.image;
            // The model image states its list sizes a second time, besides the counts in the
            // stream. After a third mesh is added to a model loaded with 2, both places say 3. A
            // list over its capacity still fails in the calls below.
            PutI32(image, kModelValueCount, static_cast<std::int32_t>(model.values.size()));
            PutI32(image, kModelLayerCount, static_cast<std::int32_t>(model.layers.size()));
            PutI32(image, kModelMeshCount, static_cast<std::int32_t>(model.meshes.size()));
            PutImage(image);
            if (!PutValues(model.values, "model value") ||
                !PutImages(model.layers, Capacity::kMaterialLayers, "material layer") ||
                !PutCount(model.meshes.size(), Capacity::kMeshes, "mesh")) {
                return false;
            }
            for (const tbMeshImages& mesh : model.meshes) {
                // The same for the four list counts in the mesh image.
                tbImage meshImage = mesh.image;
                PutI32(meshImage, kMeshFragmentCount, static_cast<std::int32_t>(mesh.fragments.size()));
                PutI32(meshImage, kMeshValueCount, static_cast<std::int32_t>(mesh.values.size()));
                PutI32(meshImage, kMeshLightCount, static_cast<std::int32_t>(mesh.lights.size()));
                PutI32(meshImage, kMeshSoundCount, static_cast<std::int32_t>(mesh.soundAttachments.size()));
                PutImage(meshImage);
                if (!PutImages(mesh.fragments, Capacity::kFragments, "fragment record") ||
                    !PutValues(mesh.values, "mesh value") ||
                    !PutImages(mesh.lights, Capacity::kLights, "light record") ||
                    !PutImages(mesh.soundAttachments, Capacity::kSoundAttachments, "sound attachment")) {
                    return false;
                }
            }
        }
        return true;
    }

    bool WritePlacements(const std::vector<tbPlacementRecord>& placements) {
        if (!PutCount(placements.size(), Capacity::kPlacements, "placement")) {
            return false;
        }
        for (const tbPlacementRecord& placement : placements) {
            if (!PutRecord(placement, "placement record", WritePlacementRecord) ||
                !PutValues(placement.values, "placement value")) {
                return false;
            }
        }
        return true;
    }

    // Belongs to the caller, as does the error string; both must outlive the writer.
    std::vector<std::uint8_t>& m_Out;
    std::string& m_Error;
};

}  // namespace

bool WriteSceneFile(const tbSceneFile& file, std::vector<std::uint8_t>& out, std::string& error) {
    // The writer only appends, so old content would end up in front of the header. After a failure
    // `out` still holds the bytes written up to that point, and only a result of true makes it a
    // whole file.
    out.clear();
    error.clear();
    return tbSceneFileWriter(out, error).Write(file);
}

}  // namespace Tamber::Project
