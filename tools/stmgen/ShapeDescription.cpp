/*
 * Turns text descriptions into part geometry and then into the bytes of model files. Each line
 * either names the output or adds one solid or quad to a growing part: its words are counted,
 * parsed and range-checked before any vertex is appended, so a bad line leaves the part as it was.
 * Solids are copies of unit shapes, scaled, turned and moved. A line handler returns an empty
 * string for a good line and a message for a bad one. The folder pass at the end runs this for the
 * descriptions it finds and stops at the first failure.
 */
#include "tools/stmgen/ShapeDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "platform/math/Math.h"
#include "platform/os/Files.h"
#include "platform/os/Text.h"

namespace tools::stmgen {
namespace {

namespace pm = platform::math;
using Tamber::Mesh::tbPartGeometry;

// Also the steps around a sphere and a cone, so a change here alters all three solids. With 8
// rings a sphere costs 672 vertices, a cylinder 68.
constexpr int kCylinderSegments = 16;
constexpr int kSphereRings = 8;
constexpr float kDegreesToRadians = 0.017453292f;

bool ParseFloat(std::string_view word, float& value) {
    const char* end = word.data() + word.size();
    const auto [at, failure] = std::from_chars(word.data(), end, value);
    // The whole word must be used up, so "1.5x" fails. from_chars accepts "inf" and "nan", which
    // the last test turns away.
    return failure == std::errc() && at == end && std::isfinite(value);
}

// The unit solid scaled by `size`, turned by `yaw` about y and moved by
// `offset`. Normals and tangents turn with it; the scale keeps the box's
// faces axis-aligned and the cylinder's sides upright, so they need no
// rescaling.
void AddSolid(tbPartGeometry& part, const tbPartGeometry& unit, const pm::Vec3& size, const pm::Vec3& offset,
              float yaw) {
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    // Keeps y and takes +z towards +x: at 90 degrees (0, 0, 1) becomes (1, 0, 0), and (1, 0, 0)
    // becomes (0, 0, -1).
    auto turn = [c, s](const pm::Vec3& v) { return pm::Vec3{c * v.x + s * v.z, v.y, -s * v.x + c * v.z}; };
    // The unit's indices count from 0, so they are shifted by the vertices already in the part.
    // The caller has checked that the sum fits 16 bits.
    const auto first = static_cast<std::uint16_t>(part.vertices.size());
    for (Tamber::Mesh::tbStaticMeshVertex vertex : unit.vertices) {
        // Scaling comes before turning, so sizes run along the solid's own axes. A box of 2 x 1 x
        // 4 at 90 degrees takes its corner (0.5, 0.5, 0.5) to (1, 0.5, 2) and then to (2, 0.5,
        // -1).
        const pm::Vec3 scaled =
            turn({vertex.position.x * size.x, vertex.position.y * size.y, vertex.position.z * size.z});
        vertex.position = {scaled.x + offset.x, scaled.y + offset.y, scaled.z + offset.z, vertex.position.w};
        vertex.normal = turn(vertex.normal);
        vertex.tangent = turn(vertex.tangent);
        vertex.binormal = turn(vertex.binormal);
        part.vertices.push_back(vertex);
    }
    for (const std::uint16_t index : unit.indices) {
        part.indices.push_back(static_cast<std::uint16_t>(first + index));
    }
}

// One square face of `width` by `height` around `centre`, seen from the side
// `facing` points to (one of the six axis directions): wound clockwise from
// there, its texture's top along +y (along +z for a face looking up or
// down) and (0, 0) at the top left as seen.
void AddQuad(tbPartGeometry& part, float width, float height, const pm::Vec3& centre,
             const pm::Vec3& facing) {
    // A face looking up or down needs another up axis: +y would be parallel to the facing and the
    // cross product below would be zero.
    const pm::Vec3 up = facing.y != 0.0f ? pm::Vec3{0.0f, 0.0f, 1.0f} : pm::Vec3{0.0f, 1.0f, 0.0f};
    // Half the width, as the corners go both ways from the centre. For a facing of -z this is up
    // (0, 1, 0) crossed with (0, 0, 1), which gives +x, the right-hand side as seen from -z.
    const pm::Vec3 right = pm::Cross(up, -facing) * (0.5f * width);
    const pm::Vec3 rise = up * (0.5f * height);
    const auto first = static_cast<std::uint16_t>(part.vertices.size());
    // Top left, top right, bottom right, bottom left: the texture coordinates and the triangles
    // below depend on this order.
    const pm::Vec3 corners[] = {centre - right + rise, centre + right + rise, centre + right - rise,
                                centre - right - rise};
    const float us[] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float vs[] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        Tamber::Mesh::tbStaticMeshVertex vertex{};
        vertex.position = {corners[i].x, corners[i].y, corners[i].z, 0.0f};
        vertex.normal = facing;
        vertex.uv = {us[i], vs[i]};
        part.vertices.push_back(vertex);
    }
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        part.indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
}

// Both tests are needed: the sum alone would let 0.6, 0.4, 0 through, and the largest alone 1, 1,
// 0. Exact comparison works because the words 1, -1 and 0 parse to exact floats. AddQuad relies on
// this for unit-length edges at right angles.
bool IsAxis(const pm::Vec3& v) {
    const float sum = std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
    const float largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    return sum == 1.0f && largest == 1.0f;
}

// A `quad` line's eight numbers: width, height, centre, facing.
std::string AddQuadLine(tbPartGeometry& part, const std::vector<std::string_view>& words) {
    constexpr std::size_t kQuadNumbers = 8;
    if (words.size() != 1 + kQuadNumbers) {
        return "a quad takes a width, a height, a centre of three and a facing axis of three";
    }
    // In the order of the words: 0 and 1 are the width and height, 2 to 4 the centre, 5 to 7 the
    // facing.
    std::vector<float> n(kQuadNumbers);
    for (std::size_t i = 0; i < kQuadNumbers; ++i) {
        if (!ParseFloat(words[i + 1], n[i])) {
            return fmt::format("\"{}\" is not a number", words[i + 1]);
        }
    }
    if (n[0] <= 0.0f || n[1] <= 0.0f) {
        return "sizes must be above 0";
    }
    const pm::Vec3 facing{n[5], n[6], n[7]};
    if (!IsAxis(facing)) {
        return "a quad faces along one axis: one of the facing's numbers 1 or -1, the others 0";
    }
    // Checked before anything is added, since AddQuad narrows its indices to 16 bits without a
    // test of its own.
    if (part.vertices.size() + 4 > std::numeric_limits<std::uint16_t>::max()) {
        return "the part holds more vertices than 16-bit indices reach";
    }
    AddQuad(part, n[0], n[1], {n[2], n[3], n[4]}, facing);
    return {};
}

}  // namespace

std::optional<tbPartGeometry> ParseShapeDescription(std::string_view text, std::string_view source,
                                                    std::string& error, std::string* output) {
    // Built once per description; the lines below only read them, and AddSolid copies their
    // vertices into the part.
    const tbPartGeometry box = UnitBox();
    const tbPartGeometry cylinder = UnitCylinder(kCylinderSegments);
    const tbPartGeometry octahedron = UnitOctahedron();
    const tbPartGeometry sphere = UnitSphere(kSphereRings, kCylinderSegments);
    const tbPartGeometry cone = UnitCone(kCylinderSegments);
    tbPartGeometry part;
    const bool read = platform::os::ReadWordLines(
        text, source,
        [&](const std::vector<std::string_view>& words, int) -> std::string {
            if (words[0] == "output") {
                if (words.size() != 2) {
                    return "output takes one data name";
                }
                // A later output line replaces an earlier one. The name is stored at once, so the
                // caller's string may have changed even when a following line fails.
                if (output != nullptr) {
                    *output = words[1];
                }
                return {};
            }
            if (words[0] == "quad") {
                return AddQuadLine(part, words);
            }
            // Boxes, octahedra and spheres take three sizes; cylinders and
            // cones a radius and a height.
            const bool isBox = words[0] == "box" || words[0] == "octahedron" || words[0] == "sphere";
            if (!isBox && words[0] != "cylinder" && words[0] != "cone") {
                return fmt::format("unknown solid \"{}\" (box, cylinder, octahedron, sphere, cone or quad)",
                                   words[0]);
            }
            // The count depends on the solid, as seven words fit both kinds: a box without a yaw
            // (1 + 3 + 3) or a cylinder with one (1 + 2 + 4).
            const std::size_t sizeWords = isBox ? 3 : 2;
            if (words.size() != 1 + sizeWords + 3 && words.size() != 1 + sizeWords + 4) {
                return fmt::format("a {} takes {} sizes, an offset of three and an optional yaw", words[0],
                                   sizeWords);
            }
            std::vector<float> numbers(words.size() - 1);
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (!ParseFloat(words[i], numbers[i - 1])) {
                    return fmt::format("\"{}\" is not a number", words[i]);
                }
            }
            // A cylinder's or cone's first number scales both x and z. The unit solids are 1
            // across, so "cylinder 2 3 0 0 0" is 2 across and 3 high.
            const pm::Vec3 size = isBox ? pm::Vec3{numbers[0], numbers[1], numbers[2]}
                                        : pm::Vec3{numbers[0], numbers[1], numbers[0]};
            if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
                return "sizes must be above 0";
            }
            // The offset follows the sizes, so it starts at number 3 for a box and 2 for a
            // cylinder. A yaw, if given, comes last and is 0 otherwise.
            const pm::Vec3 offset{numbers[sizeWords], numbers[sizeWords + 1], numbers[sizeWords + 2]};
            const float yaw =
                numbers.size() > sizeWords + 3 ? numbers[sizeWords + 3] * kDegreesToRadians : 0.0f;
            const tbPartGeometry& unit = words[0] == "box"          ? box
                                         : words[0] == "octahedron" ? octahedron
                                         : words[0] == "sphere"     ? sphere
                                         : words[0] == "cone"       ? cone
                                                                    : cylinder;
            // The limit is 65535 vertices: 97 spheres of 672 make 65184 and fit, a 98th would make
            // 65856 and is refused before it is added.
            if (part.vertices.size() + unit.vertices.size() > std::numeric_limits<std::uint16_t>::max()) {
                return "the part holds more vertices than 16-bit indices reach";
            }
            AddSolid(part, unit, size, offset, yaw);
            return {};
        },
        error);
    if (!read) {
        return std::nullopt;
    }
    // A text that is empty or holds nothing but an output line reads without error but gives no
    // geometry, which counts as a failure.
    if (part.vertices.empty()) {
        error = fmt::format("{}: describes no solid", source);
        return std::nullopt;
    }
    return part;
}

bool DescribedShapeFiles(const std::filesystem::path& folder, std::vector<tbGeneratedFile>& files,
                         std::string& error) {
    std::error_code failure;
    std::vector<std::filesystem::path> descriptions;
    // With an error code passed, a folder that cannot be opened gives an empty range instead of an
    // exception, so the function goes on and returns true.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".txt") {
            descriptions.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting keeps the order of the files, and which bad
    // description is reported first, the same from run to run.
    std::sort(descriptions.begin(), descriptions.end());
    for (const std::filesystem::path& path : descriptions) {
        const auto bytes = platform::os::ReadWholeFile(path, error);
        if (!bytes) {
            return false;
        }
        const std::string source = path.string();
        // The default name, which an output line replaces: crate.txt becomes Models/crate.stm. It
        // must be set before parsing, as the parser leaves it alone without such a line.
        std::string output = "Models/" + path.stem().string() + ".stm";
        const auto part = ParseShapeDescription(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), source, error,
            &output);
        if (!part) {
            return false;
        }
        // The final name picks the format, and the match is case-sensitive. The text form names
        // its mesh after the description and carries no normals.
        if (output.ends_with(".x")) {
            const std::string text = PartX(*part, path.stem().string());
            files.push_back({output, std::vector<std::uint8_t>(text.begin(), text.end())});
        } else {
            files.push_back({output, Tamber::Mesh::WritePartFile(*part)});
        }
    }
    return true;
}

}  // namespace tools::stmgen
