/*
 * Checks the binary part-file reader by writing a small two-bone skin, changing chosen bytes and
 * reading the result back. The offset constants describe that one skin's layout, and both the
 * edits and the expected error texts depend on them. Reading and binding are separate steps: the
 * reader turns bytes into vertices, indices, bones, a bone map and a frame tree, and binding then
 * links each bone to a frame by name. Good files are compared field by field, while corrupt ones
 * must be refused with the exact offset and reason and leave the output untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "platform/os/LittleEndian.h"

namespace {

using bones_test::Elements;
using bones_test::ExpectNear;
using Tamber::Mesh::tbBonesFrame;
using Tamber::Mesh::tbBonesPartFile;

// Offsets in the two-bone skin's file: 8 header bytes, 3 vertices of 56, the
// index count and 3 indices, 2 bones of 320, the 2 map entries, 3 frames.
constexpr std::size_t kIndexCountAt = 8 + 3 * 56;
// The index count is at 176; its 4 bytes and three 2-byte indices put the bones at 186.
constexpr std::size_t kBonesAt = kIndexCountAt + 4 + 6;
// 186 + 640 = 826.
constexpr std::size_t kMapAt = kBonesAt + std::size_t{2} * 320;
// Two 4-byte map entries later: 834. A frame's 328 bytes are a 256-byte name, the has-child flag
// at 256, the has-sibling flag at 260 and a matrix of 64 bytes at 264.
constexpr std::size_t kFramesAt = kMapAt + 8;
// 834 + 984 = 1818, the offset reported below when reading runs past the end or stops short of it.
constexpr std::size_t kFileSize = kFramesAt + std::size_t{3} * 328;

// Returns fresh bytes on each call, so a test can damage its copy without affecting another.
std::vector<std::uint8_t> SkinBytes() {
    return Tamber::Mesh::WriteBonesPartFile(bones_test::TwoBoneSkin());
}

TEST(BonesPartFile, ReadsWhatWasWritten) {
    const std::vector<std::uint8_t> bytes = SkinBytes();
    // Guards the offset constants: if the skin or the format changed size, the edits in the other
    // tests would hit the wrong fields.
    ASSERT_EQ(bytes.size(), kFileSize);
    tbBonesPartFile file;
    std::string error;
    ASSERT_TRUE(Tamber::Mesh::ReadBonesPartFile(bytes, file, error)) << error;
    ASSERT_EQ(file.vertices.size(), 3u);
    ExpectNear({file.vertices[1].position.x, file.vertices[1].position.y, file.vertices[1].position.z},
               {0.0f, 6.33f, 0.0f});
    EXPECT_EQ(file.vertices[1].position.w, 0.0f);
    ExpectNear(file.vertices[2].blendWeights, {0.5f, 0.5f, 0.0f});
    ExpectNear(file.vertices[2].blendIndices, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(file.indices, (std::vector<std::uint16_t>{0, 1, 2}));
    ASSERT_EQ(file.bones.size(), 2u);
    EXPECT_EQ(file.bones[1].name, "Upper");
    EXPECT_EQ(file.boneMap, (std::vector<std::int32_t>{0, 1}));

    ASSERT_EQ(file.skeleton.frames.size(), 3u);
    const tbBonesFrame* root = file.skeleton.Root();
    EXPECT_EQ(root->name, "Root");
    ASSERT_NE(root->firstChild, nullptr);
    EXPECT_EQ(root->firstChild->name, "Lower");
    ASSERT_NE(root->firstChild->firstChild, nullptr);
    const tbBonesFrame& upper = *root->firstChild->firstChild;
    EXPECT_EQ(upper.name, "Upper");
    ExpectNear(upper.restTranslation, {0.0f, 2.0f, 0.0f});
    // After reading, the pose is exactly the matrix from the file.
    EXPECT_EQ(Elements(upper.localPose), Elements(upper.fileMatrix));

    std::string missing;
    ASSERT_TRUE(Tamber::Mesh::BindBonesToFrames(file, missing));
    EXPECT_EQ(file.bones[1].frame, &upper);
}

// Frames are stored depth first, a frame's children before its sibling, and the two flags say
// which follow. The root is special: its sibling flag adds an empty frame without reading any
// bytes for it.
TEST(BonesPartFile, ChildrenAndSiblingsFollowTheFlagsAndTheRootsSiblingIsNeverRead) {
    tbBonesPartFile skin = bones_test::TwoBoneSkin();
    // A second child of the root with a name already in use, to test both sibling order and
    // duplicate names.
    bones_test::AddFrame(skin.skeleton, "Upper", platform::math::Translation(9.0f, 0.0f, 0.0f),
                         skin.skeleton.Root());
    std::vector<std::uint8_t> bytes = Tamber::Mesh::WriteBonesPartFile(skin);
    // The root's has-sibling set: an empty frame hangs beside the root.
    platform::os::PutU32(bytes.data() + kFramesAt + 260, 1);

    tbBonesPartFile file;
    std::string error;
    ASSERT_TRUE(Tamber::Mesh::ReadBonesPartFile(bytes, file, error)) << error;
    // Four frames from the file and the empty one beside the root.
    ASSERT_EQ(file.skeleton.frames.size(), 5u);
    const tbBonesFrame* root = file.skeleton.Root();
    ASSERT_NE(root->nextSibling, nullptr);
    EXPECT_EQ(root->nextSibling->name, "");
    EXPECT_EQ(root->nextSibling->firstChild, nullptr);
    // Lower's subtree, then its sibling, the second "Upper".
    ASSERT_NE(root->firstChild->nextSibling, nullptr);
    EXPECT_EQ(root->firstChild->nextSibling->restTranslation.x, 9.0f);
    // A bone binds to the first frame of its name, depth first.
    std::string missing;
    ASSERT_TRUE(Tamber::Mesh::BindBonesToFrames(file, missing));
    EXPECT_EQ(file.bones[1].frame, root->firstChild->firstChild);
    // The search from the root never reaches the root's own sibling.
    EXPECT_EQ(Tamber::Mesh::FindBonesFrame(file.skeleton.Root(), ""), nullptr);
}

// The reader accepts a bone whose name matches no frame. Only binding fails, and it hands back the
// name it could not find.
TEST(BonesPartFile, ABoneWithoutAFrameIsNamed) {
    tbBonesPartFile skin = bones_test::TwoBoneSkin();
    skin.bones[1].name = "Wrist";
    tbBonesPartFile file;
    std::string error;
    ASSERT_TRUE(Tamber::Mesh::ReadBonesPartFile(Tamber::Mesh::WriteBonesPartFile(skin), file, error))
        << error;
    std::string missing;
    EXPECT_FALSE(Tamber::Mesh::BindBonesToFrames(file, missing));
    EXPECT_EQ(missing, "Wrist");
}

// Ten indices make three triangles and one left over, so nine are kept.
TEST(BonesPartFile, AnIndexCountIsRoundedDownToWholeTriangles) {
    tbBonesPartFile skin = bones_test::TwoBoneSkin();
    skin.indices = {0, 1, 2, 2, 1, 0, 0, 2, 1, 1};
    tbBonesPartFile file;
    std::string error;
    // Written with ten indices the file holds 20 bytes of them; with the count
    // 10 the reader takes 18 and reads the bones from the byte after.
    std::vector<std::uint8_t> bytes = Tamber::Mesh::WriteBonesPartFile(skin);
    // Removes the tenth index's 2 bytes but leaves the count at 10. The reader takes 18 bytes, so
    // the bones now start where it expects them.
    bytes.erase(bytes.begin() + static_cast<long>(kIndexCountAt + 4 + 18),
                bytes.begin() + static_cast<long>(kIndexCountAt + 4 + 20));
    ASSERT_TRUE(Tamber::Mesh::ReadBonesPartFile(bytes, file, error)) << error;
    EXPECT_EQ(file.indices.size(), 9u);
    // A name that reads correctly shows that the reader reached the bones at the right byte.
    EXPECT_EQ(file.bones[0].name, "Lower");
}

// The binormal is the unit vector along (0, 1, 0) x normal, and the tangent is normal x binormal.
// A normal along y makes the first product zero, and the binormal is then (1, 0, 0). The tangent
// is not normalized: (0, 0, 2) gives (0, 2, 0).
TEST(BonesPartFile, TheTangentFrameComesFromTheNormalAlone) {
    struct Case {
        platform::math::Vec3 normal;
        platform::math::Vec3 binormal;
        platform::math::Vec3 tangent;
    };
    const float h = std::sqrt(0.5f);
    for (const Case& c : std::vector<Case>{{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
                                           {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}},
                                           {{0.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}},
                                           {{h, 0.0f, h}, {h, 0.0f, -h}, {0.0f, 1.0f, 0.0f}}}) {
        Tamber::Mesh::tbSkinnedVertex vertex;
        vertex.normal = c.normal;
        Tamber::Mesh::ComputeSkinnedTangentFrame(vertex);
        ExpectNear(vertex.binormal, c.binormal);
        ExpectNear(vertex.tangent, c.tangent);
    }
}

// One damaged file: a label for the failure trace, its bytes and the exact error text.
struct CorruptPart {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Overwrites four bytes of a good file, little endian. The caller must pick an offset at least 4
// bytes before the end.
std::vector<std::uint8_t> With(std::size_t offset, std::uint32_t value) {
    std::vector<std::uint8_t> bytes = SkinBytes();
    platform::os::PutU32(bytes.data() + offset, value);
    return bytes;
}

// Builds the table in code because most rows are a good file with one change. The remaining bytes
// stay valid, so the error must come from that change.
std::vector<CorruptPart> CorruptParts() {
    std::vector<CorruptPart> cases;
    const std::vector<std::uint8_t> good = SkinBytes();
    cases.push_back({"empty", {}, "offset 0: the file ends inside the bone count"});
    cases.push_back({"a negative bone count", With(0, 0xffffffffu), "offset 0: negative bone count -1"});
    // Each bone needs 320 bytes and a 4-byte map entry, so 100000 need 32400000. The count is
    // checked against the 1818 - 4 bytes left before any bone is read.
    cases.push_back({"more bones than bytes", With(0, 100000),
                     "offset 0: bone count 100000 need 32400000 bytes, 1814 are left"});
    cases.push_back({"more vertices than bytes", With(4, 1000),
                     "offset 4: vertex count 1000 need 56000 bytes, 1810 are left"});
    std::vector<std::uint8_t> nan = good;
    // Puts an infinity in the second float of vertex 0's position, at 8 + 4 = 12.
    platform::os::PutFloat(nan.data() + 8 + 4, std::numeric_limits<float>::infinity());
    cases.push_back({"a position that is not finite", nan, "offset 12: the vertex is not a finite number"});
    std::vector<std::uint8_t> blend = good;
    // Written 36 bytes into vertex 1, at offset 100, while the message gives 96. With two bones, 2
    // is the first index out of range.
    platform::os::PutFloat(blend.data() + 8 + 56 + 36, 2.0f);
    cases.push_back(
        {"a blend index past the bones", blend, "offset 96: blend index 2 is not a bone below 2"});
    // In range but not whole: blend indices are stored as floats and must still name one bone.
    platform::os::PutFloat(blend.data() + 8 + 56 + 36, 0.5f);
    cases.push_back(
        {"a blend index between bones", blend, "offset 96: blend index 0.5 is not a bone below 2"});
    cases.push_back({"an index count past the end", With(kIndexCountAt, 5000),
                     "offset 176: index count 5000 need 10000 bytes, 1638 are left"});
    std::vector<std::uint8_t> index = good;
    // The low byte of the second index, at 176 + 4 + 2 = 182. Vertices run from 0 to 2, so 3 is
    // the first invalid value.
    index[kIndexCountAt + 4 + 2] = 3;
    cases.push_back({"an index past the vertices", index, "offset 182: index 3 past the 3 vertices"});
    std::vector<std::uint8_t> name = good;
    // Fills the whole name field, leaving no room for the terminating zero.
    std::memset(name.data() + kBonesAt, 'b', 256);
    cases.push_back({"a bone name without its zero", name,
                     "offset 186: the bone name does not end within its 256 bytes"});
    // A map entry may be -1, for no bone, or a bone index, here 0 or 1. This row and the next step
    // just past either end.
    cases.push_back({"a bone-map entry past the bones", With(kMapAt + 4, 2),
                     "offset 830: bone-map entry 2 outside -1 to 1"});
    cases.push_back({"a bone-map entry below -1", With(kMapAt, 0xfffffffeu),
                     "offset 826: bone-map entry -2 outside -1 to 1"});
    std::vector<std::uint8_t> frame = good;
    std::memset(frame.data() + kFramesAt + 328, 'f', 256);
    cases.push_back({"a frame name without its zero", frame,
                     "offset 1162: the frame name does not end within its 256 bytes"});
    // Sets the last frame's has-child flag. The file ends at 1818, exactly where the child's name
    // would begin.
    cases.push_back({"a child announced but missing", With(kFramesAt + std::size_t{2} * 328 + 256, 1),
                     "offset 1818: the file ends inside the frame name"});
    // 1808 bytes remain, which cuts the float that starts at 1806.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 10);
    cases.push_back({"cut inside the last frame", cut, "offset 1806: the file ends inside the frame matrix"});
    std::vector<std::uint8_t> longer = good;
    longer.push_back(7);
    cases.push_back({"a byte after the skeleton", longer, "offset 1818: 1 bytes follow the frame hierarchy"});

    tbBonesPartFile wide = bones_test::TwoBoneSkin();
    // Copies of the first bone are enough, since the reader does not match names to frames.
    wide.bones.resize(26, wide.bones[0]);
    wide.boneMap.clear();
    for (int i = 0; i < 26; ++i) {
        wide.boneMap.push_back(i);
    }
    std::vector<std::uint8_t> wideBytes = Tamber::Mesh::WriteBonesPartFile(wide);
    cases.push_back({"26 mapped bones", wideBytes,
                     "offset " + std::to_string(kBonesAt + std::size_t{26} * 320 + std::size_t{26} * 4) +
                         ": 26 mapped bones, more than the 25 of the bone palette"});
    // The palette limit counts mapped entries, not bones: with one of the 26 set to -1, 25 are
    // left and the file is accepted.
    wide.boneMap[3] = -1;
    tbBonesPartFile read;
    std::string error;
    EXPECT_TRUE(Tamber::Mesh::ReadBonesPartFile(Tamber::Mesh::WriteBonesPartFile(wide), read, error))
        << error;

    tbBonesPartFile deep = bones_test::TwoBoneSkin();
    // The last frame added is the deepest, so the new frames extend a single chain. Frames are
    // held by pointer, so `parent` stays valid while the list grows.
    tbBonesFrame* parent = deep.skeleton.frames.back().get();
    for (int i = 0; i < Tamber::Mesh::kMaxBonesFrameDepth; ++i) {
        parent = bones_test::AddFrame(deep.skeleton, "Deep", platform::math::Identity(), parent);
    }
    const std::vector<std::uint8_t> deepBytes = Tamber::Mesh::WriteBonesPartFile(deep);
    // In a single chain the frame at index 256 is the 257th level, the first one refused, and the
    // error gives the offset where it starts.
    cases.push_back(
        {"a skeleton nested too deep", deepBytes,
         "offset " + std::to_string(kFramesAt + std::size_t{256} * 328) + ": frames nested deeper than 256"});
    return cases;
}

TEST(BonesPartFile, RefusesCorruptFilesSayingWhatIsWrongWhere) {
    for (const CorruptPart& c : CorruptParts()) {
        SCOPED_TRACE(c.what);
        tbBonesPartFile file;
        // A marker in the output: a reader that filled `file` before finding the error would
        // overwrite it.
        file.boneMap = {42};
        std::string error;
        EXPECT_FALSE(Tamber::Mesh::ReadBonesPartFile(c.bytes, file, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(file.boneMap, std::vector<std::int32_t>{42});
        EXPECT_TRUE(file.skeleton.frames.empty());
    }
}

}  // namespace
