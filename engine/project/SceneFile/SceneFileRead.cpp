/*
 * Turns the bytes of a scene project into a tbSceneFile, or into one error message. ReadSceneFile
 * runs a tbSceneFileParser, whose one ByteReader moves forward through the header, the scenes, the
 * project and per-scene blocks and the tail blocks. Records are first copied as raw images, and
 * the offsets of some are noted for later messages. Once all of a scene's bytes are read,
 * CheckIndices proves its references, and only then does BuildRecord fill scene.record from the
 * images. A step that meets a fault returns false, which travels up until Read gives null.
 */
#include <fmt/format.h>

#include "engine/core/Helpers/AssetName.h"
#include "engine/mesh/Mesh/ProjectRecordImages.h"
#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "platform/os/LittleEndian.h"

namespace Tamber::Project {
namespace {

// Reads one file front to back, never past its end, stopping at the first
// fault with the message in `error`.
class tbSceneFileParser {
public:
    // The bytes, the name and the error string stay the caller's and are only referred to, so they
    // must outlive the parser.
    tbSceneFileParser(std::span<const std::uint8_t> bytes, std::string_view fileName, std::string& error)
        : m_Bytes(bytes), m_Reader(bytes), m_FileName(fileName), m_Error(error) {}

    // Works once per parser, because nothing sets the reader back to the start.
    std::unique_ptr<tbSceneFile> Read() {
        auto file = std::make_unique<tbSceneFile>();
        int sceneCount = 0;
        if (!m_Reader.ReadI32(file->header) ||
            !ReadCount(sceneCount, Capacity::kScenes, RecordSize::kScene, "scene")) {
            // A header cut short leaves m_Error empty, since ReadI32 writes no message, while a
            // failed ReadCount has already written one. The test keeps that more exact text.
            if (m_Error.empty()) {
                Fail(fmt::format("ends at offset {} inside the header", m_Bytes.size()));
            }
            return nullptr;
        }
        for (int s = 0; s < sceneCount; ++s) {
            // On the heap, so the scene keeps its address when the vector grows; BuildRecord hands
            // out a pointer to the scene's record.
            auto scene = std::make_unique<tbScene>();
            if (!ReadScene(*scene)) {
                return nullptr;
            }
            file->scenes.push_back(std::move(scene));
        }
        if (!ReadImage(file->projectBlock, "project block")) {
            return nullptr;
        }
        // No count stands before the per-scene blocks: there is one for each scene, as large as
        // the project block. The images get their size here because ReadImage reads as many bytes
        // as the image holds.
        file->sceneBlocks.resize(static_cast<std::size_t>(sceneCount), tbImage(RecordSize::kProjectBlock));
        for (tbImage& block : file->sceneBlocks) {
            if (!ReadImage(block, "per-scene block")) {
                return nullptr;
            }
        }
        if (!ReadImages(file->tailBlocks, Capacity::kTailBlocks, RecordSize::kTailBlock, "tail block")) {
            return nullptr;
        }
        return file;
    }

private:
    // Returns false so that a check can report and leave in one statement.
    bool Fail(const std::string& what) {
        m_Error = fmt::format("Scene project \"{}\": {}", m_FileName, what);
        return false;
    }

    // The image's size on entry decides how many bytes are read, so the caller must have sized it.
    // An empty image would read nothing.
    bool ReadImage(tbImage& image, std::string_view kind) {
        const std::size_t start = m_Reader.Offset();
        std::span<const std::uint8_t> bytes;
        if (!m_Reader.ReadBytes(image.size(), bytes)) {
            return Fail(fmt::format("ends at offset {} inside the {} that starts at offset {} ({} bytes)",
                                    m_Bytes.size(), kind, start, image.size()));
        }
        // The image takes its own copy, so the finished file does not depend on the input bytes.
        image.assign(bytes.begin(), bytes.end());
        return true;
    }

    // A count in the stream: at most `capacity`, and no more records of at
    // least `recordSize` bytes than the file has left.
    bool ReadCount(int& count, int capacity, std::size_t recordSize, std::string_view kind) {
        // Taken before the read, so that a message points at the count itself and not at the byte
        // behind it.
        const std::size_t at = m_Reader.Offset();
        std::int32_t value = 0;
        if (!m_Reader.ReadI32(value)) {
            return Fail(fmt::format("ends at offset {} inside the {} count", m_Bytes.size(), kind));
        }
        // `count` is set only when the value passes; on failure the caller's variable keeps what
        // it had.
        return CheckCount(value, capacity, recordSize, kind, at) && (count = value, true);
    }

    // Separate from ReadCount because the radar's counts lie inside its record and not in the
    // stream before each list.
    bool CheckCount(std::int32_t value, int capacity, std::size_t recordSize, std::string_view kind,
                    std::size_t at) {
        // Must come before the size test: a negative value cast to size_t would turn into a huge
        // number, and the capacity keeps the product below small.
        if (value < 0 || value > capacity) {
            return Fail(
                fmt::format("the {} count {} at offset {} is outside 0 to {}", kind, value, at, capacity));
        }
        // Refuses a count the file cannot hold before anything is allocated for it. Three values
        // of 4 bytes need 12; with 10 bytes left the count fails here. For records with lists
        // behind them this is only a lower bound, and the later reads check the rest.
        if (static_cast<std::size_t>(value) * recordSize > m_Reader.Remaining()) {
            return Fail(fmt::format("the {} count {} at offset {} needs {} bytes, {} remain", kind, value, at,
                                    static_cast<std::size_t>(value) * recordSize, m_Reader.Remaining()));
        }
        return true;
    }

    // A count and that many images; `firstOffset`, when given, learns where
    // the first of them starts.
    bool ReadImages(std::vector<tbImage>& images, int capacity, std::size_t size, std::string_view kind,
                    std::size_t* firstOffset = nullptr) {
        int count = 0;
        if (!ReadCount(count, capacity, size, kind)) {
            return false;
        }
        // Taken after the count, so record i starts at this offset plus i times `size`.
        // BuildRecord works out its object and sound offsets that way.
        if (firstOffset != nullptr) {
            *firstOffset = m_Reader.Offset();
        }
        return ReadImageList(images, count, size, kind);
    }

    bool ReadImageList(std::vector<tbImage>& images, int count, std::size_t size, std::string_view kind) {
        for (int i = 0; i < count; ++i) {
            // Created at full size, because that size tells ReadImage how much to read.
            images.emplace_back(size);
            if (!ReadImage(images.back(), kind)) {
                return false;
            }
        }
        return true;
    }

    bool ReadValues(std::vector<std::uint32_t>& values, std::string_view kind) {
        int count = 0;
        if (!ReadCount(count, Capacity::kValues, 4, kind)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            std::int32_t value = 0;
            // The result needs no test: ReadCount has made sure that 4 bytes for each value
            // remain.
            m_Reader.ReadI32(value);
            // Keeps the bits: a stored -1 becomes 0xFFFFFFFF, and the writer's cast turns it back.
            values.push_back(static_cast<std::uint32_t>(value));
        }
        return true;
    }

    // A record read whole, then its named fields; a bad field names the
    // record's offset.
    template <class Record, class Parse>
    bool ReadRecord(Record& record, std::string_view kind, Parse parse) {
        const std::size_t start = m_Reader.Offset();
        if (!ReadImage(record.image, kind)) {
            return false;
        }
        // `parse` describes only the fault; the kind and the record's offset are added here, so
        // the parse functions need not know where the record lies.
        std::string what;
        if (!parse(record, what)) {
            return Fail(fmt::format("in the {} at offset {}: {}", kind, start, what));
        }
        return true;
    }

    // `size` serves only the count check. How much is read for each record follows from the image
    // that a new Record brings with it.
    template <class Record, class Parse>
    bool ReadRecords(std::vector<Record>& records, int capacity, std::size_t size, std::string_view kind,
                     Parse parse) {
        int count = 0;
        if (!ReadCount(count, capacity, size, kind)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            records.emplace_back();
            if (!ReadRecord(records.back(), kind, parse)) {
                return false;
            }
        }
        return true;
    }

    // The chain of && runs strictly left to right and stops at the first fault, so its order is
    // the order of the records in the file. WriteScene must keep the same order. CheckIndices
    // stands behind the last read because it compares indices with the final list sizes.
    bool ReadScene(tbScene& scene) {
        m_SceneStart = m_Reader.Offset();
        // The offset lists are indexed like this scene's own models, meshes and placements.
        // Entries left from the scene before would make messages name wrong places.
        m_ModelOffsets.clear();
        m_MeshOffsets.clear();
        m_PlacementOffsets.clear();
        return ReadImage(scene.image, "scene record") && ReadRadar(scene.radar) &&
               ReadTypedBlocks(scene.typedBlocks) && ReadItemBlocks(scene.itemBlocks) &&
               ReadImages(scene.objects, Capacity::kObjects, RecordSize::kObject, "object record",
                          &m_ObjectsStart) &&
               ReadImages(scene.blocks204, Capacity::kBlocks204, RecordSize::kBlock204, "204-byte block") &&
               ReadImages(scene.blocks1808, Capacity::kBlocks1808, RecordSize::kBlock1808,
                          "1808-byte block") &&
               ReadRecords(scene.textures, Capacity::kTextures, RecordSize::kTexture, "texture record",
                           ReadTextureRecord) &&
               ReadModels(scene.models) && ReadPlacements(scene.placements) && ReadTrees(scene.trees) &&
               ReadImages(scene.sounds, Capacity::kSounds, RecordSize::kSound, "sound record",
                          &m_SoundsStart) &&
               ReadRecord(scene.environment, "environment record",
                          [](tbEnvironmentRecord& record, std::string&) {
                              ReadEnvironmentRecord(record);
                              return true;
                          }) &&
               ReadImage(scene.block584, "584-byte block") &&
               ReadRecord(scene.water, "water record", ReadWaterRecord) &&
               ReadRecord(scene.terrain, "terrain record", ReadTerrainRecord) &&
               ReadImages(scene.blocks284, Capacity::kBlocks284, RecordSize::kBlock284, "284-byte block") &&
               CheckIndices(scene) && BuildRecord(scene);
    }

    bool ReadRadar(tbRadarRecord& radar) {
        const std::size_t start = m_Reader.Offset();
        if (!ReadImage(radar.image, "radar record")) {
            return false;
        }
        ReadRadarRecord(radar);
        // Each list is paired with the place of its count inside the radar image. The lists
        // themselves follow the record one after another, with no counts between them.
        const struct {
            std::vector<tbImage>* items;
            std::size_t countAt;
            std::size_t size;
            const char* kind;
        } lists[] = {{&radar.itemsA, kRadarCountA, RecordSize::kRadarItemA, "radar list A item"},
                     {&radar.itemsB, kRadarCountB, RecordSize::kRadarItemB, "radar list B item"},
                     {&radar.itemsC, kRadarCountC, RecordSize::kRadarItemC, "radar list C item"}};
        for (const auto& list : lists) {
            // The count is checked when its list is next in the stream, so the bytes of the lists
            // before it no longer count as remaining. The offset in the message is that of the
            // field inside the record.
            const std::int32_t count = GetI32(radar.image, list.countAt);
            if (!CheckCount(count, Capacity::kRadarItems, list.size, list.kind, start + list.countAt) ||
                !ReadImageList(*list.items, count, list.size, list.kind)) {
                return false;
            }
        }
        return true;
    }

    bool ReadTypedBlocks(std::vector<tbTypedBlock>& blocks) {
        int count = 0;
        if (!ReadCount(count, Capacity::kTypedBlocks, RecordSize::kTypedBlock, "typed block")) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            tbTypedBlock& block = blocks.emplace_back();
            if (!ReadImage(block.image, "typed block")) {
                return false;
            }
            ReadTypedBlock(block);
            // The file states no length for the extra block; it follows from the type that
            // ReadTypedBlock has just taken from the image.
            block.extra.resize(TypedExtraSize(block.type));
            // A type without extra bytes is complete here, so an item list is looked for only
            // behind an extra block.
            if (block.extra.empty()) {
                continue;
            }
            if (!ReadImage(block.extra, fmt::format("extra block of type {}", block.type))) {
                return false;
            }
            if (block.type == kTypedBlockWithItems &&
                !ReadImages(block.items, Capacity::kTypedItems, RecordSize::kTypedItem, "typed block item")) {
                return false;
            }
        }
        return true;
    }

    // Behind each block's image stand two lists, each with a count of its own, and both must be
    // read even when empty to stay in step with the stream.
    bool ReadItemBlocks(std::vector<tbItemBlock>& blocks) {
        int count = 0;
        if (!ReadCount(count, Capacity::kItemBlocks, RecordSize::kItemBlock, "1180-byte block")) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            tbItemBlock& block = blocks.emplace_back();
            if (!ReadImage(block.image, "1180-byte block") ||
                !ReadImages(block.firstItems, Capacity::kItemBlockItems, RecordSize::kItemBlockFirstItem,
                            "204-byte item") ||
                !ReadImages(block.secondItems, Capacity::kItemBlockItems, RecordSize::kItemBlockSecondItem,
                            "208-byte item")) {
                return false;
            }
        }
        return true;
    }

    // Every list is sized by the count in the stream directly before it, not by the counts held in
    // the model and mesh images.
    bool ReadModels(std::vector<tbModelImages>& models) {
        int count = 0;
        if (!ReadCount(count, Capacity::kModels, RecordSize::kModel, "model record")) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            tbModelImages& model = models.emplace_back();
            // Noted before the image is read. Models vary in length with their lists, so an offset
            // cannot be worked out afterwards as it can for objects.
            m_ModelOffsets.push_back(m_Reader.Offset());
            if (!ReadImage(model.image, "model record") || !ReadValues(model.values, "model value") ||
                !ReadImages(model.layers, Capacity::kMaterialLayers, RecordSize::kMaterialLayer,
                            "material layer")) {
                return false;
            }
            int meshCount = 0;
            if (!ReadCount(meshCount, Capacity::kMeshes, RecordSize::kMesh, "mesh record")) {
                return false;
            }
            for (int m = 0; m < meshCount; ++m) {
                tbMeshImages& mesh = model.meshes.emplace_back();
                // One flat list over all models of the scene: with 2 meshes in model 0, the first
                // mesh of model 1 has entry 2. BuildRecord walks it in the same order.
                m_MeshOffsets.push_back(m_Reader.Offset());
                if (!ReadImage(mesh.image, "mesh record") ||
                    !ReadImages(mesh.fragments, Capacity::kFragments, RecordSize::kFragment,
                                "fragment record") ||
                    !ReadValues(mesh.values, "mesh value") ||
                    !ReadImages(mesh.lights, Capacity::kLights, RecordSize::kLight, "light record") ||
                    !ReadImages(mesh.soundAttachments, Capacity::kSoundAttachments,
                                RecordSize::kSoundAttachment, "sound attachment")) {
                    return false;
                }
            }
        }
        return true;
    }

    bool ReadPlacements(std::vector<tbPlacementRecord>& placements) {
        int count = 0;
        if (!ReadCount(count, Capacity::kPlacements, RecordSize::kPlacement, "placement record")) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            tbPlacementRecord& placement = placements.emplace_back();
            m_PlacementOffsets.push_back(m_Reader.Offset());
            if (!ReadRecord(placement, "placement record", ReadPlacementRecord) ||
                !ReadValues(placement.values, "placement value")) {
                return false;
            }
        }
        return true;
    }

    bool ReadTrees(std::vector<std::unique_ptr<ProceduralGardens::tbTreeRecord>>& trees) {
        int count = 0;
        // The count check takes a tree to be at least a tree record with one branch record.
        if (!ReadCount(count, Capacity::kTrees,
                       ProceduralGardens::tbTreeRecord::kSize + ProceduralGardens::tbBranchRecord::kSize,
                       "tree record")) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            // ReadTreeRecord works on the whole file with an offset of its own, which it moves to
            // the end of the tree.
            std::size_t offset = m_Reader.Offset();
            std::string what;
            auto tree = ProceduralGardens::ReadTreeRecord(m_Bytes, offset, m_FileName, what);
            if (!tree) {
                // Passed on as it is, without Fail, because ReadTreeRecord was given the file name
                // for its own message.
                m_Error = std::move(what);
                return false;
            }
            std::span<const std::uint8_t> skipped;
            // Brings the reader level with the tree parser. If a tree starts at 1000 and `offset`
            // comes back as 1600, 600 bytes are skipped; without this the next read would start
            // inside the tree.
            m_Reader.ReadBytes(offset - m_Reader.Offset(), skipped);
            trees.push_back(std::move(tree));
        }
        return true;
    }

    // A name field that must end within itself; `what` names the record.
    bool CheckName(const tbImage& image, std::size_t field, std::string_view what, std::size_t offset) {
        // Only the success of the read matters here; the name itself is dropped.
        std::wstring name;
        return GetWideName(image, 0, field, name) ||
               Fail(fmt::format("the name of the {} at offset {} has no terminator within its {} bytes", what,
                                offset, field));
    }

    // The objects, models and sounds of the scene record from their images,
    // with the reader's fix-ups: mesh names lower-cased with ".stm".
    bool BuildRecord(tbScene& scene) {
        tbSceneRecord& record = scene.record;
        // Kept apart from m_Error, so that the branches below can tell a fault of the project
        // readers from one CheckName has reported.
        std::string error;
        // The readers receive the file name and offset in their tbRecordSource, so only the
        // leading words are added.
        auto failed = [this, &error] {
            m_Error = fmt::format("Scene project {}", error);
            return false;
        };
        for (std::size_t i = 0; i < scene.objects.size(); ++i) {
            // Objects have a fixed size and lie side by side, so object 2 starts two record sizes
            // behind the first.
            const std::size_t offset = m_ObjectsStart + i * RecordSize::kObject;
            if (!CheckName(scene.objects[i], kNameField, "object record", offset) ||
                !ReadProjectObject(scene.objects[i], {m_FileName, offset}, record.objects.emplace_back(),
                                   error)) {
                // An empty m_Error means that CheckName passed and the fault is in `error`, which
                // failed() passes on. Otherwise the message is already written and must not be
                // replaced.
                return m_Error.empty() ? failed() : false;
            }
        }
        // Runs on across the models, because m_MeshOffsets is one list for the whole scene.
        std::size_t meshIndex = 0;
        // Room for all models at once, so none of them moves while later ones are added.
        record.models.reserve(scene.models.size());
        for (std::size_t m = 0; m < scene.models.size(); ++m) {
            const tbModelImages& images = scene.models[m];
            tbProjectModel& model = record.models.emplace_back();
            int statedMeshes = 0;
            if (!CheckName(images.image, kModelNameField, "model record", m_ModelOffsets[m]) ||
                !ReadProjectModel(images.image, {m_FileName, m_ModelOffsets[m]}, &record, model, statedMeshes,
                                  error)) {
                return m_Error.empty() ? failed() : false;
            }
            // Layers are built straight from the image: one field at byte 0 and five from 32 to
            // 48. Bytes 4 to 31 stay in the image and do not reach the record.
            for (const tbImage& layer : images.layers) {
                model.layers.push_back({GetI32(layer, 0), GetI32(layer, 32), GetI32(layer, 36),
                                        GetI32(layer, 40), GetI32(layer, 44), GetI32(layer, 48)});
            }
            for (const tbMeshImages& meshImages : images.meshes) {
                const std::size_t offset = m_MeshOffsets[meshIndex++];
                const tbRecordSource source{m_FileName, offset};
                tbProjectModelMesh& mesh = model.parts.emplace_back();
                tbProjectModelMeshCounts stated;
                if (!CheckName(meshImages.image, kNameField, "mesh record", offset) ||
                    !ReadProjectModelMesh(meshImages.image, source, mesh, stated, error)) {
                    return m_Error.empty() ? failed() : false;
                }
                ChangeAssetExtension(mesh.fileName, L".stm");
                // Attachments and sound links are read with the mesh's source, so a fault in one
                // is reported at the offset of its mesh.
                for (const tbImage& fragment : meshImages.fragments) {
                    if (!ReadProjectAttachment(fragment, source, mesh.attachments.emplace_back(), error)) {
                        return failed();
                    }
                }
                for (const tbImage& link : meshImages.soundAttachments) {
                    if (!ReadProjectSoundLink(link, source, mesh.soundLinks.emplace_back(), error)) {
                        return failed();
                    }
                }
            }
        }
        for (std::size_t i = 0; i < scene.sounds.size(); ++i) {
            const std::size_t offset = m_SoundsStart + i * RecordSize::kSound;
            if (!ReadSoundRecord(scene.sounds[i], {m_FileName, offset}, record.sounds.emplace_back(),
                                 error)) {
                return failed();
            }
        }
        return true;
    }

    // The indices between the scene's records, once all of them are read.
    bool CheckIndices(const tbScene& scene) {
        // Signed copies of the sizes, so that a negative index compares as negative and is not
        // turned into a large unsigned number.
        const auto textures = static_cast<std::int32_t>(scene.textures.size());
        const auto models = static_cast<std::int32_t>(scene.models.size());
        const auto trees = static_cast<std::int32_t>(scene.trees.size());
        for (const std::int32_t texture : {scene.radar.radarTexture, scene.radar.blipTexture}) {
            // The radar may hold -1 in place of a texture. With 5 textures, -1 to 4 pass, while -2
            // and 5 fail.
            if (texture < -1 || texture >= textures) {
                return Fail(fmt::format("the radar record of the scene at offset {} names texture {} of {}",
                                        m_SceneStart, texture, textures));
            }
        }
        for (std::size_t i = 0; i < scene.placements.size(); ++i) {
            const std::int32_t model = scene.placements[i].modelIndex;
            // Unlike the radar's textures, a placement has no -1 case: it must name a model, so
            // any placement in a scene without models fails.
            if (model < 0 || model >= models) {
                return Fail(fmt::format("the placement record at offset {} names model {} of {}",
                                        m_PlacementOffsets[i], model, models));
            }
        }
        for (std::size_t i = 0; i < scene.models.size(); ++i) {
            if (!CheckModel(scene.models[i], m_ModelOffsets[i], textures, models, trees)) {
                return false;
            }
        }
        // Has to come last: the walk uses child counts and indices without checking them, relying
        // on CheckModel having passed every model.
        return CheckChildCycles(scene.models);
    }

    bool CheckModel(const tbModelImages& model, std::size_t offset, std::int32_t textures,
                    std::int32_t models, std::int32_t trees) {
        const std::int32_t childCount = GetI32(model.image, kModelChildCount);
        // Bounds the loop below, which would otherwise read past the child index array in the
        // image.
        if (childCount < 0 || childCount > Capacity::kChildModels) {
            return Fail(fmt::format("the model record at offset {} has {} child models (0 to {})", offset,
                                    childCount, Capacity::kChildModels));
        }
        // Child indices are 4 bytes each, so child 2 is read 8 bytes behind kModelChildIndices.
        for (std::int32_t c = 0; c < childCount; ++c) {
            const std::int32_t child =
                GetI32(model.image, kModelChildIndices + 4 * static_cast<std::size_t>(c));
            if (child < 0 || child >= models) {
                return Fail(fmt::format("the model record at offset {} names child model {} of {}", offset,
                                        child, models));
            }
        }
        const std::int32_t tree = GetI32(model.image, kModelTreeIndex);
        // The tree index counts only for models of the tree kind; in other models the field may
        // hold any value.
        if (GetI32(model.image, kModelKind) == kModelKindTree && (tree < 0 || tree >= trees)) {
            return Fail(
                fmt::format("the tree model record at offset {} names tree {} of {}", offset, tree, trees));
        }
        for (const tbImage& layer : model.layers) {
            for (int t = 0; t < kLayerTextureCount; ++t) {
                const std::int32_t texture = GetI32(layer, kLayerTextures + 4 * static_cast<std::size_t>(t));
                // -1 ends a layer's textures early, and the slots behind it are not looked at.
                // With 10 textures, 3 followed by -1 passes, while 10 or -2 in place of the 3
                // fails.
                if (texture == -1) {
                    break;
                }
                if (texture < 0 || texture >= textures) {
                    return Fail(
                        fmt::format("a material layer of the model record at offset {} names texture "
                                    "{} of {}",
                                    offset, texture, textures));
                }
            }
        }
        return true;
    }

    // Depth first over the child links; a model met again on its own path
    // is a cycle, which would make every walk of the children endless.
    bool CheckChildCycles(const std::vector<tbModelImages>& models) {
        // OnPath marks the models between the start and the current one; Done marks those whose
        // descendants have all been walked without a cycle.
        enum class Mark : std::uint8_t { Unvisited, OnPath, Done };
        std::vector<Mark> marks(models.size(), Mark::Unvisited);
        struct Frame {
            std::size_t model;
            std::int32_t nextChild;
        };
        // Every model serves as a start, since some may be no one's child and a cycle may be out
        // of reach from model 0. Models already walked are skipped, so each is entered once.
        for (std::size_t start = 0; start < models.size(); ++start) {
            if (marks[start] != Mark::Unvisited) {
                continue;
            }
            // An explicit stack instead of recursion, so a long chain of children does not use up
            // the call stack. It never grows beyond the number of models.
            std::vector<Frame> path{{start, 0}};
            marks[start] = Mark::OnPath;
            while (!path.empty()) {
                // Fetched anew on each pass, because push_back below may move the frames. `frame`
                // must not be used after that call.
                Frame& frame = path.back();
                const tbImage& image = models[frame.model].image;
                if (frame.nextChild == GetI32(image, kModelChildCount)) {
                    marks[frame.model] = Mark::Done;
                    path.pop_back();
                    continue;
                }
                // nextChild is advanced before the descent, so the frame goes on with its next
                // child when it is on top again.
                const auto child = static_cast<std::size_t>(
                    GetI32(image, kModelChildIndices + 4 * static_cast<std::size_t>(frame.nextChild++)));
                // If model 0 has child 1 and model 1 has child 0, model 0 is still OnPath when 1
                // reaches it, and the file fails with the offset of model 0.
                if (marks[child] == Mark::OnPath) {
                    return Fail(
                        fmt::format("the model record at offset {} is its own descendant through its "
                                    "child models",
                                    m_ModelOffsets[child]));
                }
                // A Done child is passed over and is no fault: models 1 and 2 may both have child
                // 3, which is walked only the first time.
                if (marks[child] == Mark::Unvisited) {
                    marks[child] = Mark::OnPath;
                    path.push_back({child, 0});
                }
            }
        }
        return true;
    }

    // Kept beside the reader because ReadTreeRecord takes the whole file, and messages state its
    // size.
    std::span<const std::uint8_t> m_Bytes;
    platform::os::ByteReader m_Reader;
    std::string_view m_FileName;
    std::string& m_Error;
    std::size_t m_SceneStart = 0;
    std::size_t m_ObjectsStart = 0;
    std::size_t m_SoundsStart = 0;
    // Entry i belongs to model i of the scene being read; the placement offsets follow the same
    // rule.
    std::vector<std::size_t> m_ModelOffsets;
    std::vector<std::size_t> m_MeshOffsets;
    std::vector<std::size_t> m_PlacementOffsets;
};

}  // namespace

std::unique_ptr<tbSceneFile> ReadSceneFile(std::span<const std::uint8_t> bytes, std::string_view fileName,
                                           std::string& error) {
    // Needed before parsing: Read and BuildRecord take a non-empty string to mean that this file's
    // fault is already described, so old text would hide the new message.
    error.clear();
    return tbSceneFileParser(bytes, fileName, error).Read();
}

int TailSelection(const tbSceneFile& file) {
    return file.tailBlocks.empty() ? -1 : 0;
}

}  // namespace Tamber::Project
