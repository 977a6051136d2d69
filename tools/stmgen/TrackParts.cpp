#include "tools/stmgen/TrackParts.h"

#include <initializer_list>

#include "platform/math/Math.h"

namespace tools::stmgen {

namespace pm = platform::math;
using Tamber::Mesh::tbPartGeometry;

namespace {

// Appends `part` to `whole`, its indices moved past the vertices already there.
void Append(tbPartGeometry& whole, const tbPartGeometry& part) {
    const auto first = static_cast<std::uint16_t>(whole.vertices.size());
    whole.vertices.insert(whole.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (const std::uint16_t index : part.indices) {
        whole.indices.push_back(static_cast<std::uint16_t>(first + index));
    }
}

struct tbBoxSpec {
    pm::Vec3 centre;
    pm::Vec3 size;
};

tbPartGeometry Boxes(std::initializer_list<tbBoxSpec> boxes) {
    tbPartGeometry whole;
    for (const tbBoxSpec& box : boxes) {
        Append(whole, Box(box.centre, box.size));
    }
    return whole;
}

// A tie stands on the spine's centre: a cross bar under the rails (3.04 up,
// 2.2 to each side) and, in the finer levels, a post and two braces.
tbPartGeometry Tie(int level) {
    if (level == 2) {
        return Boxes({{{0.0f, 2.8f, 0.0f}, {4.8f, 0.4f, 0.5f}}});
    }
    if (level == 1) {
        return Boxes({{{0.0f, 2.8f, 0.0f}, {4.8f, 0.4f, 0.5f}}, {{0.0f, 1.4f, 0.0f}, {0.4f, 2.8f, 0.4f}}});
    }
    return Boxes({{{0.0f, 2.8f, 0.0f}, {4.8f, 0.4f, 0.5f}},
                  {{0.0f, 1.4f, 0.0f}, {0.4f, 2.8f, 0.4f}},
                  {{1.2f, 1.9f, 0.0f}, {0.25f, 1.6f, 0.3f}},
                  {{-1.2f, 1.9f, 0.0f}, {0.25f, 1.6f, 0.3f}}});
}

// The frame at a piece's start: a heavier plate around the spine.
tbPartGeometry StartFrame(int level) {
    if (level == 2) {
        return Boxes({{{0.0f, 0.0f, 0.0f}, {2.4f, 2.4f, 0.8f}}});
    }
    return Boxes({{{0.0f, 0.0f, 0.0f}, {2.4f, 2.4f, 0.8f}}, {{0.0f, 2.8f, 0.0f}, {5.2f, 0.5f, 0.8f}}});
}

// One stair tread of the lift's side stairs: the tread, then its riser, then
// the nosing along its front edge.
tbPartGeometry SideStair(int level) {
    if (level == 2) {
        return Boxes({{{0.0f, 0.0f, 0.0f}, {3.0f, 0.2f, 1.0f}}});
    }
    if (level == 1) {
        return Boxes({{{0.0f, 0.0f, 0.0f}, {3.0f, 0.2f, 1.0f}}, {{0.0f, 0.3f, 0.5f}, {3.0f, 0.4f, 0.1f}}});
    }
    return Boxes({{{0.0f, 0.0f, 0.0f}, {3.0f, 0.2f, 1.0f}},
                  {{0.0f, 0.3f, 0.5f}, {3.0f, 0.4f, 0.1f}},
                  {{0.0f, 0.12f, -0.45f}, {3.0f, 0.05f, 0.1f}}});
}

// A handrail post from the walkway (0) up past the top rail (2.4): the post,
// then its foot, then its cap.
tbPartGeometry LampPost(int level) {
    if (level == 2) {
        return Boxes({{{0.0f, 1.25f, 0.0f}, {0.15f, 2.5f, 0.15f}}});
    }
    if (level == 1) {
        return Boxes(
            {{{0.0f, 1.25f, 0.0f}, {0.15f, 2.5f, 0.15f}}, {{0.0f, 0.05f, 0.0f}, {0.4f, 0.1f, 0.4f}}});
    }
    return Boxes({{{0.0f, 1.25f, 0.0f}, {0.15f, 2.5f, 0.15f}},
                  {{0.0f, 0.05f, 0.0f}, {0.4f, 0.1f, 0.4f}},
                  {{0.0f, 2.55f, 0.0f}, {0.25f, 0.1f, 0.25f}}});
}

// A lamp standard: a pole 3 high with an arm reaching `reach` across to the
// lamp head (negative: to the left).
tbPartGeometry LampArm(float reach) {
    return Boxes({{{0.0f, 1.5f, 0.0f}, {0.2f, 3.0f, 0.2f}},
                  {{reach * 0.5f, 3.0f, 0.0f}, {reach < 0.0f ? -reach : reach, 0.15f, 0.15f}}});
}

// The lamp head, hanging 3 up where the flare shines.
tbPartGeometry LampHead() {
    return Boxes({{{0.0f, 2.85f, 0.0f}, {0.6f, 0.3f, 0.6f}}});
}

// An arrow along +z from the origin: a shaft and a head of two boxes.
tbPartGeometry NodeArrow() {
    return Boxes({{{0.0f, 0.0f, 3.5f}, {0.6f, 0.6f, 7.0f}},
                  {{0.0f, 0.0f, 7.75f}, {2.4f, 0.6f, 1.5f}},
                  {{0.0f, 0.0f, 9.25f}, {1.2f, 0.6f, 1.5f}}});
}

}  // namespace

tbPartGeometry Box(const pm::Vec3& centre, const pm::Vec3& size) {
    tbPartGeometry box = UnitBox();
    for (Tamber::Mesh::tbStaticMeshVertex& vertex : box.vertices) {
        vertex.position.x = centre.x + vertex.position.x * size.x;
        vertex.position.y = centre.y + vertex.position.y * size.y;
        vertex.position.z = centre.z + vertex.position.z * size.z;
    }
    return box;
}

std::vector<tbGeneratedFile> TrackPartFiles() {
    using Tamber::Mesh::WritePartFile;
    const std::string steel = "Level1/Models/steel/";
    return {
        {steel + "rc_1_br.stm", WritePartFile(Tie(0))},
        {steel + "rc_1_br2.stm", WritePartFile(Tie(1))},
        {steel + "rc_1_br3.stm", WritePartFile(Tie(2))},
        {steel + "rc_1_tfh.stm", WritePartFile(StartFrame(0))},
        {steel + "rc_1_tfm.stm", WritePartFile(StartFrame(1))},
        {steel + "rc_1_tfl.stm", WritePartFile(StartFrame(2))},
        {steel + "rc_1_ls.stm", WritePartFile(SideStair(0))},
        {steel + "rc_1_ls2.stm", WritePartFile(SideStair(1))},
        {steel + "rc_1_ls3.stm", WritePartFile(SideStair(2))},
        {steel + "rc_1_lp.stm", WritePartFile(LampPost(0))},
        {steel + "rc_1_lp2.stm", WritePartFile(LampPost(1))},
        {steel + "rc_1_lp3.stm", WritePartFile(LampPost(2))},
        {steel + "rc_1_ltr.stm", WritePartFile(LampArm(2.085f))},
        {steel + "rc_1_ltl.stm", WritePartFile(LampArm(-2.085f))},
        {steel + "rc_1_lt.stm", WritePartFile(LampHead())},
        {"Models/Node.stm", WritePartFile(Box({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}))},
        {"Models/NodeArrow.stm", WritePartFile(NodeArrow())},
    };
}

}  // namespace tools::stmgen
