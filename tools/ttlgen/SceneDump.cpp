/*
 * Turns a loaded scene file into one string of indented text, leaving the file itself unchanged.
 * DumpSceneFile starts the string and passes it by reference to DumpModels and DumpPlacements,
 * which append to it, so the order of the calls is the order of the listing. Names held in raw
 * record images go through Name, vectors through Vec. Numbering starts again at 0 in each scene,
 * and a placement's model number refers to the models of its own scene.
 */
#include "tools/ttlgen/SceneDump.h"

#include <fmt/format.h>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "platform/os/Text.h"

namespace tools::ttlgen {
namespace {

namespace P = Tamber::Project;
using platform::os::ToUtf8;

// When the name cannot be read, a marker takes its place and the listing goes on. Models and
// meshes pass different field constants, so a new caller has to pick the one for its record kind.
std::string Name(const P::tbImage& image, std::size_t offset, std::size_t field) {
    std::wstring name;
    return P::GetWideName(image, offset, field, name) ? ToUtf8(name) : "(unterminated)";
}

std::string Vec(const platform::math::Vec3& v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

// Taking the array by reference keeps its length in the type: a bare pointer or an array of
// another length does not compile here.
std::string Vec(const float (&v)[3]) {
    return fmt::format("({}, {}, {})", v[0], v[1], v[2]);
}

void DumpModels(const P::tbScene& scene, std::string& out) {
    out += fmt::format("  models {}\n", scene.models.size());
    for (std::size_t m = 0; m < scene.models.size(); ++m) {
        const P::tbModelImages& model = scene.models[m];
        out += fmt::format("    model {} \"{}\" kind {} layers {} meshes {} children {}\n", m,
                           Name(model.image, 0, P::kModelNameField), P::GetI32(model.image, P::kModelKind),
                           model.layers.size(), model.meshes.size(),
                           P::GetI32(model.image, P::kModelChildCount));
        for (std::size_t i = 0; i < model.meshes.size(); ++i) {
            const P::tbMeshImages& mesh = model.meshes[i];
            out += fmt::format("      mesh {} \"{}\" fragments {} lights {} sound attachments {}\n", i,
                               Name(mesh.image, 0, P::kNameField), mesh.fragments.size(), mesh.lights.size(),
                               mesh.soundAttachments.size());
        }
    }
}

void DumpPlacements(const P::tbScene& scene, std::string& out) {
    out += fmt::format("  placements {}\n", scene.placements.size());
    for (std::size_t i = 0; i < scene.placements.size(); ++i) {
        const P::tbPlacementRecord& p = scene.placements[i];
        // The index comes from the record and may match no model, so both ends are checked before
        // it is used. With 3 models, 2 gives the last model's name, while -1 and 3 give "?"; the
        // raw index is printed either way.
        const std::string model =
            p.modelIndex >= 0 && static_cast<std::size_t>(p.modelIndex) < scene.models.size()
                ? Name(scene.models[static_cast<std::size_t>(p.modelIndex)].image, 0, P::kModelNameField)
                : "?";
        out += fmt::format(
            "    placement {} \"{}\" model {} \"{}\" position {} scale {} rotation {} tag {}\n", i,
            ToUtf8(p.name), p.modelIndex, model, Vec(p.position), Vec(p.scale), Vec(p.rotation), p.tag);
    }
}

}  // namespace

std::string DumpSceneFile(const P::tbSceneFile& file) {
    std::string out = fmt::format("header {} scenes {}\n", file.header, file.scenes.size());
    for (std::size_t s = 0; s < file.scenes.size(); ++s) {
        // The scene list holds pointers, and each must be set before the file is dumped.
        const P::tbScene& scene = *file.scenes[s];
        out += fmt::format("scene {}\n", s);
        out += fmt::format("  radar texture {} blip {} items {} {} {}\n", scene.radar.radarTexture,
                           scene.radar.blipTexture, scene.radar.itemsA.size(), scene.radar.itemsB.size(),
                           scene.radar.itemsC.size());
        out +=
            fmt::format("  typed blocks {} item blocks {} objects {} sounds {}\n", scene.typedBlocks.size(),
                        scene.itemBlocks.size(), scene.objects.size(), scene.sounds.size());
        out += fmt::format("  textures {}\n", scene.textures.size());
        for (std::size_t t = 0; t < scene.textures.size(); ++t) {
            out += fmt::format("    texture {} \"{}\" animated {}\n", t, ToUtf8(scene.textures[t].fileName),
                               scene.textures[t].animated);
        }
        DumpModels(scene, out);
        DumpPlacements(scene, out);
        out += fmt::format("  trees {}\n", scene.trees.size());
        for (const auto& tree : scene.trees) {
            out += fmt::format("    tree \"{}\"\n",
                               ToUtf8(Tamber::ProceduralGardens::GetRecordName(tree->image)));
        }
        const auto& e = scene.environment.values;
        out += fmt::format("  environment sun {} light {} ambient {} fog {} to {} colour {} extra {}\n",
                           Vec(e.lightDirection), Vec(e.lightColor), Vec(e.ambientColor), e.fogStart,
                           e.fogEnd, Vec(e.fogColor), Vec(e.extraColor));
        const auto& w = scene.water.values;
        out += fmt::format("  water enabled {} height {}\n", w.enabled, w.height);
        // Built in pieces on one line: maps "a" and "b" add both quoted names after the label, and
        // a scene without maps leaves the bare label. The newline after the loop ends the line in
        // both cases.
        out += "  terrain maps";
        for (const std::wstring& map : scene.terrain.maps) {
            out += fmt::format(" \"{}\"", ToUtf8(map));
        }
        out += "\n";
    }
    out += fmt::format("tail blocks {}\n", file.tailBlocks.size());
    return out;
}

}  // namespace tools::ttlgen
