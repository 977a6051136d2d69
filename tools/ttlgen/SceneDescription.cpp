/*
 * Turns an XML scene description into the records of a scene file. Most attributes are written
 * straight into a record's byte image at offsets given by small field tables, and some images are
 * then read back into their typed records. Each scene is walked twice: the first pass numbers the
 * records that others refer to by name, the second fills the records and replaces names with those
 * numbers. The height map is loaded before both passes, because placements may take their height
 * from it. The first fault stores a message with source and row, and false travels up until an
 * empty description is returned.
 */
#include "tools/ttlgen/SceneDescription.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <tinyxml.h>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "tools/treegen/TreeDescription.h"

namespace tools::ttlgen {
namespace {

namespace P = Tamber::Project;
namespace os = platform::os;
using P::tbImage;

// Pi / 180: a rotation of 90 in the text is stored as about 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;

// What an attribute stores into its record's image.
enum class Kind : std::uint8_t {
    I32,
    F32,
    Vec3,
    // Two floats.
    Pair,
    // A wide name of 100 or 200 bytes.
    Name100,
    Name200,
};

// Ties an XML attribute to the place and form of its bytes in a record image. `attribute` is a
// borrowed pointer, so the text has to outlive the table.
struct tbField {
    const char* attribute;
    std::size_t offset;
    Kind kind;
};

// The kinds of records that other records name, each in document order.
enum class Table : std::uint8_t { Texture, Model, Object, Sound, Tree };

// Succeeds only with exactly `count` numbers. from_chars also accepts "inf" and "nan", which the
// isfinite test turns away.
std::optional<std::vector<float>> ParseFloats(std::string_view text, std::size_t count) {
    std::vector<float> values;
    for (std::string_view word : os::SplitWords(text)) {
        float value = 0.0f;
        const auto [at, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (failure != std::errc() || at != word.data() + word.size() || !std::isfinite(value)) {
            return std::nullopt;
        }
        values.push_back(value);
    }
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}

// The whole text must be one decimal integer: "", "4.5" and " 7" all give nothing, since
// from_chars skips no blanks.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [at, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || at != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Does no range check of its own; Store checks the record's size before it calls this.
void PutF32(tbImage& image, std::size_t offset, float value) {
    os::PutFloat(image.data() + offset, value);
}

// Store relies on these sizes twice: for its bounds check, and to get the number of floats as size
// / 4, which gives 1 for F32, 2 for Pair and 3 for Vec3. A new float kind has to keep that
// relation.
std::size_t KindSize(Kind kind) {
    switch (kind) {
        case Kind::I32:
        case Kind::F32:
            return 4;
        case Kind::Pair:
            return 8;
        case Kind::Vec3:
            return 12;
        case Kind::Name100:
            return P::kNameField;
        case Kind::Name200:
            return P::kModelNameField;
    }
    return 0;
}

// A height map's blue channel, scaled: the ground under a point.
class tbGround {
public:
    // `error` comes from whichever step failed, the read or the decoding. The scale is taken over
    // only on success.
    bool Load(const std::filesystem::path& path, float scale, std::string& error) {
        const auto bytes = os::ReadWholeFile(path, error);
        if (!bytes || !platform::image::DecodeImage(*bytes, path.string(), m_Image, error)) {
            return false;
        }
        m_Scale = scale;
        return true;
    }
    bool Loaded() const { return m_Image.width > 0; }

    // Texel i lies at 10 i - 5 (W - 1); the nearest texel, clamped to the map.
    float HeightAt(float x, float z) const {
        // Needs a loaded map, as front() has no meaning on an empty list of levels. ParsePosition
        // refuses "ground" without a map, so the placements meet this condition.
        const platform::image::ImageLevel& level = m_Image.levels.front();
        auto texel = [](float at, int size) {
            // Inverts the texel formula above. With 5 texels they lie at -20, -10, 0, 10 and 20; a
            // point at 3 gives (3 + 20) / 10 = 2.3 and so texel 2, while a point at 100 gives 12
            // and is clamped to 4.
            const long i = std::lround((at + 5.0f * static_cast<float>(size - 1)) / 10.0f);
            return static_cast<int>(std::clamp<long>(i, 0, size - 1));
        };
        const int i = texel(x, level.width);
        const int j = texel(z, level.height);
        // Rows are rowPitch bytes apart and texels four bytes; the first byte of a texel is the
        // one read as blue.
        const std::uint8_t blue =
            level.bytes[static_cast<std::size_t>(j) * level.rowPitch + static_cast<std::size_t>(i) * 4];
        // A blue value of 128 with a heightScale of 0.5 gives a height of 64.
        return static_cast<float>(blue) * m_Scale;
    }

private:
    platform::image::Image m_Image;
    float m_Scale = 1.0f;
};

class tbDescriptionParser {
public:
    tbDescriptionParser(std::string_view source, const tbDescriptionFolders& folders, std::string& error)
        : m_Source(source), m_Folders(folders), m_Error(error) {}

    tbSceneDescription Parse(std::string_view text) {
        TiXmlDocument document;
        // TinyXML expects a null-terminated string, which a string_view doesn't promise, hence the
        // copy.
        document.Parse(std::string(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
        if (document.Error()) {
            m_Error = fmt::format("{}:{}: {}", m_Source, document.ErrorRow(), document.ErrorDesc());
            return {};
        }
        const TiXmlElement* root = document.RootElement();
        if (root == nullptr || root->ValueStr() != "SceneProject") {
            m_Error = fmt::format("{}:1: the document is not a <SceneProject>", m_Source);
            return {};
        }
        // The description is filled in place but returned only when the whole project has parsed,
        // so a caller never receives a half-filled one.
        tbSceneDescription description;
        description.file = std::make_unique<P::tbSceneFile>();
        if (!ParseProject(*root, description)) {
            return {};
        }
        return description;
    }

private:
    // Attribute faults carry the row of their element, so in a tag spread over several rows the
    // fault may stand further down. The result is false in every case, for use in `return
    // Fail(...)`.
    bool Fail(const TiXmlElement& element, const std::string& what) {
        m_Error = fmt::format("{}:{}: {}", m_Source, element.Row(), what);
        return false;
    }

    bool ParseProject(const TiXmlElement& root, tbSceneDescription& description) {
        for (const TiXmlAttribute* a = root.FirstAttribute(); a != nullptr; a = a->Next()) {
            const std::string_view name = a->Name();
            if (name == "output") {
                description.output = a->ValueStr();
            } else if (name == "header") {
                const auto header = ParseInt(a->ValueStr());
                if (!header) {
                    return Fail(root, fmt::format("header \"{}\" is not an integer", a->ValueStr()));
                }
                description.file->header = *header;
            } else {
                return Fail(root, fmt::format("<SceneProject> has no attribute \"{}\"", name));
            }
        }
        // An empty output attribute fails here just like a missing one.
        if (description.output.empty()) {
            return Fail(root, "<SceneProject> names no output");
        }
        for (const TiXmlElement* e = root.FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
            if (e->ValueStr() != "Scene") {
                return Fail(*e, fmt::format("<{}> in place of <Scene>", e->ValueStr()));
            }
            auto scene = std::make_unique<P::tbScene>();
            if (!ParseScene(*e, *scene)) {
                return false;
            }
            description.file->scenes.push_back(std::move(scene));
            // A block goes in with each scene, so scenes and sceneBlocks keep the same length and
            // order.
            description.file->sceneBlocks.emplace_back(P::RecordSize::kProjectBlock);
        }
        return true;
    }

    // Every record of the tables others name, by its name, in document order.
    bool IndexNames(const TiXmlElement& scene) {
        // Names belong to one scene: clearing the tables makes the numbers start at 0 again and
        // keeps a scene from referring to the previous one's records.
        m_Names.clear();
        const std::pair<const char*, Table> kinds[] = {{"Texture", Table::Texture},
                                                       {"Model", Table::Model},
                                                       {"Object", Table::Object},
                                                       {"Sound", Table::Sound},
                                                       {"Tree", Table::Tree}};
        for (const TiXmlElement* e = scene.FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
            for (const auto& [tag, table] : kinds) {
                if (e->ValueStr() != tag) {
                    continue;
                }
                // Textures are known by their file, the other kinds by their name; references
                // elsewhere in the scene have to use the same text.
                const char* name = e->Attribute(table == Table::Texture ? "file" : "name");
                if (name == nullptr) {
                    return Fail(
                        *e, fmt::format("<{}> has no {}", tag, table == Table::Texture ? "file" : "name"));
                }
                auto& names = m_Names[table];
                // The size before the insertion is the new record's index: the first <Model> gets
                // 0, the second 1. These numbers are right only because ParseSceneChild appends
                // one record for each such element in the same document order.
                const auto index = static_cast<std::int32_t>(names.size());
                // emplace leaves the table unchanged for a name it already holds. If duplicates
                // were let through, the table would stop growing while the record list went on,
                // and every later index would be one too low.
                if (!names.emplace(name, index).second) {
                    return Fail(*e, fmt::format("a second <{}> named \"{}\"", tag, name));
                }
            }
        }
        return true;
    }

    bool Lookup(const TiXmlElement& element, Table table, std::string_view name, std::int32_t& index) {
        // Indexed by the value of Table, so the order has to follow that enumeration.
        static constexpr const char* kTableNames[] = {"texture", "model", "object", "sound", "tree"};
        const auto& names = m_Names[table];
        const auto found = names.find(std::string(name));
        // The tables are complete before any record is parsed, so a reference may name a record
        // that stands later in the document.
        if (found == names.end()) {
            return Fail(element,
                        fmt::format("no {} named \"{}\"", kTableNames[static_cast<int>(table)], name));
        }
        index = found->second;
        return true;
    }

    bool ParseScene(const TiXmlElement& element, P::tbScene& scene) {
        // Drops the previous scene's map, so that "ground" heights in a scene without a heightMap
        // are refused instead of taken from the wrong map.
        m_Ground = tbGround();
        std::string heightMap;
        float heightScale = 1.0f;
        for (const TiXmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) {
            const std::string_view name = a->Name();
            if (name == "heightMap") {
                heightMap = a->ValueStr();
            } else if (name == "heightScale") {
                const auto scale = ParseFloats(a->ValueStr(), 1);
                if (!scale) {
                    return Fail(element, "heightScale is not a number");
                }
                heightScale = (*scale)[0];
            } else {
                return Fail(element, fmt::format("<Scene> has no attribute \"{}\"", name));
            }
        }
        // Loading waits until every attribute has been seen, so heightScale may stand before or
        // after heightMap.
        if (!heightMap.empty()) {
            const os::PathResult path = os::ResolveUnder(m_Folders.dataRoot, os::FromUtf8(heightMap));
            // Starts as the reason the path was refused; when the path is fine, Load replaces it
            // with its own reason.
            std::string why = path.error;
            if (!path.ok || !m_Ground.Load(path.path, heightScale, why)) {
                return Fail(element, fmt::format("height map \"{}\": {}", heightMap, why));
            }
        }
        // Has to precede the loop below, whose records look up the names gathered here.
        if (!IndexNames(element)) {
            return false;
        }
        for (const TiXmlElement* e = element.FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
            if (!ParseSceneChild(*e, scene)) {
                return false;
            }
        }
        return true;
    }

    // Chooses by tag how an element is stored. Environment, Terrain, Water and Radar fill the
    // scene's single record of that kind; Texture, Model, Object, Sound and Tree each append one
    // record, which is what keeps the indices from IndexNames valid. Place may append several, and
    // nothing refers to placements by index.
    bool ParseSceneChild(const TiXmlElement& e, P::tbScene& scene) {
        const std::string& tag = e.ValueStr();
        if (tag == "Environment") {
            static constexpr tbField kFields[] = {{"sun", 216, Kind::Vec3},       {"light", 228, Kind::Vec3},
                                                  {"ambient", 240, Kind::Vec3},   {"fog", 256, Kind::Pair},
                                                  {"fogColour", 264, Kind::Vec3}, {"extra", 284, Kind::Vec3}};
            if (!ApplyAttributes(e, scene.environment.image, kFields, {})) {
                return false;
            }
            // Runs after the attributes and <Set> children have been stored, because it works on
            // the record whose image they fill. A new attribute has to be stored before this call.
            P::ReadEnvironmentRecord(scene.environment);
            return true;
        }
        if (tag == "Terrain") {
            return ParseTerrain(e, scene.terrain);
        }
        if (tag == "Water") {
            static constexpr tbField kFields[] = {{"enabled", 0, Kind::I32}};
            return ApplyAttributes(e, scene.water.image, kFields, {}) &&
                   Reparse(e, scene.water, P::ReadWaterRecord);
        }
        if (tag == "Radar") {
            return ParseRadar(e, scene.radar);
        }
        if (tag == "Texture") {
            // The file attribute is also the name under which IndexNames has entered the texture.
            static constexpr tbField kFields[] = {{"file", 0, Kind::Name100}, {"animated", 108, Kind::I32}};
            P::tbTextureRecord& texture = scene.textures.emplace_back();
            return ApplyAttributes(e, texture.image, kFields, {}) &&
                   Reparse(e, texture, P::ReadTextureRecord);
        }
        if (tag == "Model") {
            return ParseModel(e, scene.models.emplace_back());
        }
        if (tag == "Object") {
            static constexpr tbField kFields[] = {{"name", 0, Kind::Name100}, {"size", 124, Kind::Vec3}};
            // The model is stored as an int32 index at offset 216, not as its name.
            return ApplyAttributes(e, scene.objects.emplace_back(P::RecordSize::kObject), kFields,
                                   {{"model", Table::Model, 216}});
        }
        if (tag == "Sound") {
            static constexpr tbField kFields[] = {{"name", 104, Kind::Name100}};
            return ApplyAttributes(e, scene.sounds.emplace_back(P::RecordSize::kSound), kFields, {});
        }
        if (tag == "Tree") {
            return ParseTree(e, scene);
        }
        if (tag == "Place") {
            return ParsePlacements(e, scene.placements);
        }
        return Fail(e, fmt::format("<Scene> holds no <{}>", tag));
    }

    // A reference to another record by name, stored as its index.
    struct tbReference {
        const char* attribute;
        Table table;
        std::size_t offset;
    };

    // Stores every attribute of `e` through `fields` or `references`, then
    // every <Set> child; other attributes and children are faults.
    bool ApplyAttributes(const TiXmlElement& e, tbImage& image, std::span<const tbField> fields,
                         std::initializer_list<tbReference> references,
                         std::initializer_list<const char*> handledElsewhere = {}) {
        for (const TiXmlAttribute* a = e.FirstAttribute(); a != nullptr; a = a->Next()) {
            const std::string_view name = a->Name();
            // Names in `handledElsewhere` are skipped without a fault because the caller reads
            // them itself, as ParseModel does with "children" and "values". Leaving one out of
            // that list would have it refused as unknown.
            if (std::find_if(handledElsewhere.begin(), handledElsewhere.end(),
                             [name](const char* other) { return name == other; }) != handledElsewhere.end()) {
                continue;
            }
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [name](const tbField& f) { return name == f.attribute; });
            if (field != fields.end()) {
                if (!Store(e, image, field->offset, field->kind, a->ValueStr())) {
                    return false;
                }
                continue;
            }
            const auto reference = std::find_if(references.begin(), references.end(),
                                                [name](const tbReference& r) { return name == r.attribute; });
            if (reference == references.end()) {
                return Fail(e, fmt::format("<{}> has no attribute \"{}\"", e.ValueStr(), name));
            }
            std::int32_t index = 0;
            if (!Lookup(e, reference->table, a->ValueStr(), index)) {
                return false;
            }
            P::PutI32(image, reference->offset, index);
        }
        // The <Set> children come after all attributes, so where both write the same bytes the
        // <Set> wins.
        return ApplySets(e, image);
    }

    bool Store(const TiXmlElement& e, tbImage& image, std::size_t offset, Kind kind,
               const std::string& value) {
        // Checked before anything is written, since a <Set> can give any offset. In a 180-byte
        // image a Vec3 at 168 just fits, as it ends at 180; at 172 it would end at 184 and is
        // refused.
        if (offset + KindSize(kind) > image.size()) {
            return Fail(e, fmt::format("offset {} lies outside the {}-byte record", offset, image.size()));
        }
        switch (kind) {
            case Kind::I32: {
                const auto number = ParseInt(value);
                if (!number) {
                    return Fail(e, fmt::format("\"{}\" is not an integer", value));
                }
                P::PutI32(image, offset, *number);
                return true;
            }
            case Kind::Name100:
            case Kind::Name200:
                // The UTF-8 text is converted to a wide string first, so the limit applies to the
                // wide form and not to the bytes in the XML.
                if (!P::PutWideName(image, offset, KindSize(kind), os::FromUtf8(value))) {
                    return Fail(
                        e, fmt::format("\"{}\" is longer than its {}-byte field", value, KindSize(kind)));
                }
                return true;
            case Kind::F32:
            case Kind::Pair:
            case Kind::Vec3: {
                // The three float kinds differ only in how many they hold: a Pair has 8 / 4 = 2
                // numbers, stored at `offset` and `offset` + 4.
                const std::size_t count = KindSize(kind) / 4;
                const auto numbers = ParseFloats(value, count);
                if (!numbers) {
                    return Fail(e,
                                fmt::format("\"{}\" is not {} number{}", value, count, count > 1 ? "s" : ""));
                }
                for (std::size_t i = 0; i < count; ++i) {
                    PutF32(image, offset + 4 * i, (*numbers)[i]);
                }
                return true;
            }
        }
        return true;
    }

    // <Set at="offset" i32|f32|vec3|name="value"/>: a field of the record
    // that another subsystem reads.
    bool ApplySets(const TiXmlElement& e, tbImage& image) {
        for (const TiXmlElement* set = e.FirstChildElement("Set"); set != nullptr;
             set = set->NextSiblingElement("Set")) {
            const char* at = set->Attribute("at");
            const auto offset = at != nullptr ? ParseInt(at) : std::nullopt;
            // A negative offset has to be caught here: cast to size_t below, it would turn into a
            // huge number. Offsets are decimal, as ParseInt reads them.
            if (!offset || *offset < 0) {
                return Fail(*set, "<Set> needs an offset \"at\"");
            }
            const std::pair<const char*, Kind> kinds[] = {
                {"i32", Kind::I32}, {"f32", Kind::F32}, {"vec3", Kind::Vec3}, {"name", Kind::Name100}};
            // Counts the kinds present, so that a <Set> with none or with several is refused.
            // Values are stored before the count is known; a fault then discards the whole
            // description.
            int stored = 0;
            for (const auto& [attribute, kind] : kinds) {
                if (const char* value = set->Attribute(attribute)) {
                    if (!Store(*set, image, static_cast<std::size_t>(*offset), kind, value)) {
                        return false;
                    }
                    ++stored;
                }
            }
            if (stored != 1) {
                return Fail(*set, "<Set> takes one of i32, f32, vec3 or name");
            }
        }
        return true;
    }

    // Children other than <Set> that `e` may hold.
    bool OnlyChildren(const TiXmlElement& e, std::initializer_list<const char*> allowed) {
        // Looks at direct children only. <Set> is let through for every element, because ApplySets
        // deals with it.
        for (const TiXmlElement* child = e.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            const std::string& tag = child->ValueStr();
            if (tag != "Set" && std::find_if(allowed.begin(), allowed.end(),
                                             [&tag](const char* a) { return tag == a; }) == allowed.end()) {
                return Fail(*child, fmt::format("<{}> holds no <{}>", e.ValueStr(), tag));
            }
        }
        return true;
    }

    // Runs one of the record readers after the image has been filled. A reader that refuses the
    // record gives its reason in `what`, which is then reported at the element's row.
    template <class Record, class Read>
    bool Reparse(const TiXmlElement& e, Record& record, Read read) {
        std::string what;
        return read(record, what) || Fail(e, what);
    }

    bool ParseTerrain(const TiXmlElement& e, P::tbTerrainRecord& terrain) {
        std::vector<tbField> fields = {
            {"map1", 0, Kind::Name100}, {"map2", 200, Kind::Name100}, {"map3", 300, Kind::Name100}};
        // The field table keeps only pointers to these names. Being static and never changed after
        // it is built, the list keeps them valid for every terrain.
        static const std::vector<std::string> kTextureNames = [] {
            std::vector<std::string> names;
            for (int i = 1; i <= 12; ++i) {
                names.push_back(fmt::format("texture{}", i));
            }
            return names;
        }();
        for (std::size_t i = 0; i < kTextureNames.size(); ++i) {
            // The twelve names lie one after another from offset 400: texture1 at 400, texture2
            // one name field further, texture12 eleven fields further.
            fields.push_back({kTextureNames[i].c_str(), 400 + P::kNameField * i, Kind::Name100});
        }
        // The order matters: stray children are refused first, then the image is filled, and only
        // a complete image is read into the record.
        return OnlyChildren(e, {}) && ApplyAttributes(e, terrain.image, fields, {}) &&
               Reparse(e, terrain, P::ReadTerrainRecord);
    }

    bool ParseRadar(const TiXmlElement& e, P::tbRadarRecord& radar) {
        if (!OnlyChildren(e, {}) ||
            !ApplyAttributes(e, radar.image, {},
                             {{"texture", Table::Texture, 0}, {"blip", Table::Texture, 16}})) {
            return false;
        }
        // 0 is the index of the scene's first texture, so an absent texture needs a value of its
        // own, -1. It has to be stored before ReadRadarRecord runs.
        if (e.Attribute("texture") == nullptr) {
            P::PutI32(radar.image, 0, -1);
        }
        if (e.Attribute("blip") == nullptr) {
            P::PutI32(radar.image, 16, -1);
        }
        P::ReadRadarRecord(radar);
        return true;
    }

    // Appends to `values`. A missing attribute is no fault and adds nothing.
    bool ParseValues(const TiXmlElement& e, std::vector<std::uint32_t>& values) {
        const char* text = e.Attribute("values");
        if (text == nullptr) {
            return true;
        }
        for (std::string_view word : os::SplitWords(text)) {
            const auto value = ParseInt(word);
            if (!value) {
                return Fail(e, fmt::format("value \"{}\" is not an integer", word));
            }
            // Negative numbers keep their bit pattern: -1 is stored as 0xFFFFFFFF.
            values.push_back(static_cast<std::uint32_t>(*value));
        }
        return true;
    }

    // A list of names stored as indices from `offset`, its count at
    // `countOffset` (none: ended by -1 when shorter than `capacity`).
    bool StoreNameList(const TiXmlElement& e, const char* attribute, Table table, tbImage& image,
                       std::size_t offset, int capacity, std::optional<std::size_t> countOffset) {
        // A missing attribute leaves the image untouched, its count or end mark included, so a
        // caller that needs one has to set it beforehand.
        const char* text = e.Attribute(attribute);
        if (text == nullptr) {
            return true;
        }
        const std::vector<std::string_view> names = os::SplitWords(text);
        // This is the only bound on the writes below, which don't go through Store: `capacity`
        // indices from `offset` have to fit the record.
        if (names.size() > static_cast<std::size_t>(capacity)) {
            return Fail(e, fmt::format("{} names more than {}", attribute, capacity));
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::int32_t index = 0;
            if (!Lookup(e, table, names[i], index)) {
                return false;
            }
            P::PutI32(image, offset + 4 * i, index);
        }
        if (countOffset) {
            P::PutI32(image, *countOffset, static_cast<std::int32_t>(names.size()));
        } else if (names.size() < static_cast<std::size_t>(capacity)) {
            // Two names in a list without a count give index, index, -1. A full list has no end
            // mark, because writing one would overwrite the bytes behind it.
            P::PutI32(image, offset + 4 * names.size(), -1);
        }
        return true;
    }

    // Fills the model's own image first, then appends its layers and meshes in two separate
    // passes. Each list keeps its document order, however <Layer> and <Mesh> elements are mixed.
    bool ParseModel(const TiXmlElement& e, P::tbModelImages& model) {
        static constexpr tbField kFields[] = {
            {"name", 0, Kind::Name200},     {"group", 200, Kind::I32},      {"kind", 204, Kind::I32},
            {"instances", 420, Kind::I32},  {"wind", 712, Kind::I32},       {"windB", 724, Kind::I32},
            {"scatter", 784, Kind::I32},    {"groupB", 836, Kind::I32},     {"groupC", 840, Kind::I32},
            {"controller", 844, Kind::I32}, {"treeSetting", 856, Kind::F32}};
        // "children" and "values" hold lists, which the field table can't express, so they are
        // parsed by the calls that follow. The child models fill up to 20 indices from offset 624,
        // and 624 + 20 * 4 = 704 is where their count goes: three children are stored at 624, 628
        // and 632 with a 3 at 704.
        if (!OnlyChildren(e, {"Layer", "Mesh"}) ||
            !ApplyAttributes(e, model.image, kFields, {{"tree", Table::Tree, 416}}, {"children", "values"}) ||
            !StoreNameList(e, "children", Table::Model, model.image, 624, 20, 704) ||
            !ParseValues(e, model.values)) {
            return false;
        }
        for (const TiXmlElement* layer = e.FirstChildElement("Layer"); layer != nullptr;
             layer = layer->NextSiblingElement("Layer")) {
            static constexpr tbField kLayerFields[] = {
                {"shader", 0, Kind::I32}, {"blend", 32, Kind::I32}, {"source", 36, Kind::I32},
                {"dest", 40, Kind::I32},  {"test", 44, Kind::I32},  {"reference", 48, Kind::I32}};
            tbImage& image = model.layers.emplace_back(P::RecordSize::kMaterialLayer);
            // Marks the texture list as empty up front, since StoreNameList writes nothing when
            // "textures" is missing. Without this, a layer without textures would begin with
            // whatever index the new image holds there.
            P::PutI32(image, P::kLayerTextures, -1);
            if (!OnlyChildren(*layer, {}) ||
                !ApplyAttributes(*layer, image, kLayerFields, {}, {"textures"}) ||
                !StoreNameList(*layer, "textures", Table::Texture, image, P::kLayerTextures,
                               P::kLayerTextureCount, std::nullopt)) {
                return false;
            }
        }
        for (const TiXmlElement* mesh = e.FirstChildElement("Mesh"); mesh != nullptr;
             mesh = mesh->NextSiblingElement("Mesh")) {
            if (!ParseMesh(*mesh, model.meshes.emplace_back())) {
                return false;
            }
        }
        return true;
    }

    bool ParseMesh(const TiXmlElement& e, P::tbMeshImages& mesh) {
        static constexpr tbField kFields[] = {{"file", 0, Kind::Name100}, {"body", 100, Kind::F32}};
        // "values" is left to ParseValues, which gathers the numbers in a list beside the image.
        if (!OnlyChildren(e, {"Fragment", "Light", "SoundAttachment"}) ||
            !ApplyAttributes(e, mesh.image, kFields, {}, {"values"}) || !ParseValues(e, mesh.values)) {
            return false;
        }
        // One pass in document order sorts the children into three lists. OnlyChildren has ruled
        // out other tags except <Set>, which matches no branch here and was stored by
        // ApplyAttributes.
        for (const TiXmlElement* c = e.FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
            const std::string& tag = c->ValueStr();
            bool parsed = true;
            if (tag == "Fragment") {
                static constexpr tbField kFragment[] = {{"name", 0, Kind::Name100},
                                                        {"value", 100, Kind::I32},
                                                        {"a", 112, Kind::I32},
                                                        {"b", 120, Kind::I32},
                                                        {"type", 128, Kind::I32}};
                parsed = ApplyAttributes(*c, mesh.fragments.emplace_back(P::RecordSize::kFragment), kFragment,
                                         {{"object", Table::Object, 108}});
            } else if (tag == "Light") {
                static constexpr tbField kLight[] = {
                    {"name", 0, Kind::Name100}, {"a", 120, Kind::Vec3},      {"b", 132, Kind::Vec3},
                    {"c", 144, Kind::Vec3},     {"colour", 156, Kind::Vec3}, {"position", 168, Kind::Vec3}};
                tbImage& light = mesh.lights.emplace_back(P::RecordSize::kLight);
                // Gives six floats the default 1: 156 to 167 are the colour and 168 to 179 the
                // position. This has to precede ApplyAttributes, which then overwrites those the
                // element gives.
                for (std::size_t offset = 156; offset < 180; offset += 4) {
                    PutF32(light, offset, 1.0f);
                }
                parsed = ApplyAttributes(*c, light, kLight, {});
            } else if (tag == "SoundAttachment") {
                // The sound is a reference by name, stored as its index at offset 100 just before
                // these fields.
                static constexpr tbField kLink[] = {{"offset", 104, Kind::Vec3}, {"min", 116, Kind::F32},
                                                    {"max", 120, Kind::F32},     {"ambient", 124, Kind::I32},
                                                    {"looping", 128, Kind::I32}, {"silent", 136, Kind::I32}};
                parsed =
                    ApplyAttributes(*c, mesh.soundAttachments.emplace_back(P::RecordSize::kSoundAttachment),
                                    kLink, {{"sound", Table::Sound, 100}});
            }
            if (!parsed) {
                return false;
            }
        }
        return true;
    }

    bool ParseTree(const TiXmlElement& e, P::tbScene& scene) {
        const char* description = e.Attribute("description");
        if (description == nullptr) {
            return Fail(e, "<Tree> names no description");
        }
        std::string why;
        // On failure `why` already names the tree's own file and, for a parse fault, its line. The
        // message then carries two positions: first this element, then the place inside the
        // description.
        auto tree = tools::treegen::LoadTreeDescription(m_Folders.trees, description, why);
        if (!tree) {
            return Fail(e, why);
        }
        // The name attribute can't be null here, because IndexNames has refused a <Tree> without
        // one. It replaces the name given in the description, so one description can serve several
        // trees under different names.
        if (!Tamber::ProceduralGardens::SetRecordName(tree->image, os::FromUtf8(e.Attribute("name")))) {
            return Fail(e, "the tree's name is longer than 49 characters");
        }
        scene.trees.push_back(std::move(tree));
        return true;
    }

    // The position's y may be "ground", "ground+d" or "ground-d": the height
    // map's height under x and z, plus d.
    bool ParsePosition(const TiXmlElement& e, const char* text, platform::math::Vec3& position,
                       std::optional<float>& groundOffset) {
        // Reports a ground-relative height through `groundOffset`, which stays empty for a plain
        // number. The height itself is left to ParsePlacements, since each copy stands on ground
        // of its own.
        const std::vector<std::string_view> words = os::SplitWords(text);
        if (words.size() != 3) {
            return Fail(e, fmt::format("position \"{}\" is not three values", text));
        }
        std::string_view y = words[1];
        if (y.starts_with("ground")) {
            if (!m_Ground.Loaded()) {
                return Fail(e, "a ground height on a scene without heightMap");
            }
            // Drops the six letters of "ground".
            y.remove_prefix(6);
            // from_chars accepts a leading '-' but no '+', so only the plus is removed:
            // "ground+2.5" gives 2.5 and "ground-1" gives -1.
            if (!y.empty() && y.front() == '+') {
                y.remove_prefix(1);
            }
            // Even a bare "ground" has to set the offset, because its presence is what marks the
            // height as relative.
            groundOffset = 0.0f;
            if (!y.empty()) {
                const auto d = ParseFloats(y, 1);
                if (!d) {
                    return Fail(e, fmt::format("ground offset \"{}\" is not a number", words[1]));
                }
                groundOffset = (*d)[0];
            }
            // Stands in for the height so that the three values can be parsed together;
            // ParsePlacements overwrites it for every copy.
            y = "0";
        }
        const auto values = ParseFloats(fmt::format("{} {} {}", words[0], y, words[2]), 3);
        if (!values) {
            return Fail(e, fmt::format("position \"{}\" is not three numbers", text));
        }
        position = {(*values)[0], (*values)[1], (*values)[2]};
        return true;
    }

    // A missing attribute leaves `out` as it is, so the caller's initial value is the default.
    // `scale` is applied to each component and serves to turn degrees into radians.
    bool ParseVector(const TiXmlElement& e, const char* attribute, platform::math::Vec3& out, float scale) {
        const char* text = e.Attribute(attribute);
        if (text == nullptr) {
            return true;
        }
        const auto values = ParseFloats(text, 3);
        if (!values) {
            return Fail(e, fmt::format("{} \"{}\" is not three numbers", attribute, text));
        }
        out = {(*values)[0] * scale, (*values)[1] * scale, (*values)[2] * scale};
        return true;
    }

    // <Place model name position [scale] [rotation (degrees)] [tag] [values]
    // [count step]>: `count` placements, each `step` further on.
    bool ParsePlacements(const TiXmlElement& e, std::vector<P::tbPlacementRecord>& placements) {
        // The attributes are read one by one further down, so unknown ones have to be caught by
        // this list. A new attribute has to be added here as well.
        static const std::vector<std::string> kKnown = {"model", "name",   "position", "scale", "rotation",
                                                        "tag",   "values", "count",    "step"};
        for (const TiXmlAttribute* a = e.FirstAttribute(); a != nullptr; a = a->Next()) {
            if (std::find(kKnown.begin(), kKnown.end(), a->Name()) == kKnown.end()) {
                return Fail(e, fmt::format("<Place> has no attribute \"{}\"", a->Name()));
            }
        }
        // Serves as the pattern for all copies: it is filled completely first and then copied
        // `count` times.
        P::tbPlacementRecord placement;
        // Without a scale attribute a placement keeps the model's size.
        placement.scale = {1.0f, 1.0f, 1.0f};
        const char* model = e.Attribute("model");
        const char* position = e.Attribute("position");
        if (model == nullptr || position == nullptr) {
            return Fail(e, "<Place> needs a model and a position");
        }
        std::optional<float> groundOffset;
        int count = 1;
        platform::math::Vec3 step;
        // The steps run from left to right and stop at the first fault, so the message in m_Error
        // belongs to that one.
        if (!Lookup(e, Table::Model, model, placement.modelIndex) ||
            !ParsePosition(e, position, placement.position, groundOffset) ||
            !ParseVector(e, "scale", placement.scale, 1.0f) ||
            !ParseVector(e, "rotation", placement.rotation, kDegreesToRadians) ||
            !ParseVector(e, "step", step, 1.0f) || !ParseValues(e, placement.values) ||
            !OnlyChildren(e, {}) || !ApplySets(e, placement.image)) {
            return false;
        }
        // Only a wrong type is a fault. A missing attribute gives another result code and leaves
        // the variable alone, so count stays 1 and tag keeps the record's initial value.
        if (e.QueryIntAttribute("tag", &placement.tag) == TIXML_WRONG_TYPE ||
            e.QueryIntAttribute("count", &count) == TIXML_WRONG_TYPE || count < 1) {
            return Fail(e, "tag and count are integers, count at least 1");
        }
        if (const char* name = e.Attribute("name")) {
            placement.name = os::FromUtf8(name);
        }
        for (int i = 0; i < count; ++i) {
            P::tbPlacementRecord& copy = placements.emplace_back(placement);
            const auto at = static_cast<float>(i);
            // The first copy stands at the given position. With x at 5, a step of 10 and a count
            // of 3 the copies stand at 5, 15 and 25. Multiplying by the index keeps rounding
            // errors from adding up along a long row.
            copy.position = {placement.position.x + step.x * at, placement.position.y + step.y * at,
                             placement.position.z + step.z * at};
            if (groundOffset) {
                // The ground is sampled under each copy's own x and z, so a row follows the
                // terrain. This replaces the y computed above, and with it any y in the step.
                copy.position.y = m_Ground.HeightAt(copy.position.x, copy.position.z) + *groundOffset;
            }
        }
        return true;
    }

    std::string_view m_Source;
    // Held by reference, like the error string, so both have to outlive the parser.
    const tbDescriptionFolders& m_Folders;
    std::string& m_Error;
    // For each table, the index of a record by its name. Rebuilt for every scene and complete
    // before that scene's records are parsed.
    std::map<Table, std::map<std::string, std::int32_t>> m_Names;
    // The current scene's height map, replaced at the start of each scene.
    tbGround m_Ground;
};

}  // namespace

tbSceneDescription ParseSceneDescription(std::string_view text, std::string_view source,
                                         const tbDescriptionFolders& folders, std::string& error) {
    // Each call gets a parser of its own, which lives only for this expression, so the borrowed
    // arguments need to last no longer than the call.
    return tbDescriptionParser(source, folders, error).Parse(text);
}

}  // namespace tools::ttlgen
