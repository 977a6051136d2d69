/*
 * Takes skinned meshes from part files in scratch data through the mesh manager, instances and
 * rigs to a recording graphics device, and compares the logged calls as text. The fixture owns the
 * files, the device and the mesh session; its helpers write a skin, build mesh data from it and
 * run a frame. Loading is checked first, including the fatal messages of bad files, then rigs,
 * queues, draws and constant uploads. A table of bone counts reruns the same path to pin where a
 * batch must end because the bone palette is full.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/mesh/Bones/Bones.h"
#include "engine/mesh/Bones/BonesInstance.h"
#include "engine/mesh/Bones/MeshManagerClipSource.h"
#include "engine/mesh/BonesAnimation/BonesClip.h"
#include "engine/mesh/BonesMeshData/BonesMeshData.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataDesc.h"
#include "engine/mesh/BonesMeshData/BonesMeshDataPlatform.h"
#include "engine/mesh/BonesMeshData/BonesPartFile.h"
#include "engine/mesh/Mesh/ProjectModel.h"
#include "engine/mesh/tests/BonesTestSupport.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"
#include "platform/os/LittleEndian.h"

namespace mesh_test {
namespace {

using bones_test::Elements;
using Tamber::tbIBones;
using Tamber::tbIBonesMeshData;
using Tamber::Mesh::tbBonesElement;
using Tamber::Mesh::tbBonesGroup;

class BonesMeshTest : public ::testing::Test {
protected:
    // "White" has to exist before a test creates a mesh, since meshes name their material by
    // string.
    BonesMeshTest() : m_Session(&m_Device) { CreateWhiteMaterial(L"White"); }

    // Files are written under a name with forward slashes, while the manager is asked for the same
    // file with backslashes: Skins/Arm.skn here is Skins\Arm.skn there.
    void WriteSkin(const std::string& name, const Tamber::Mesh::tbBonesPartFile& skin) {
        m_Data.WriteBytes(name, Tamber::Mesh::WriteBonesPartFile(skin));
    }

    // Makes one part for each file name, so the same name given twice yields two parts. `files`
    // comes by value because its strings are moved into the part descriptions, which are locals
    // and end when this call returns.
    tbIBonesMeshData* MakeData(const std::wstring& name, std::vector<std::wstring> files,
                               const Tamber::tbProjectModel* model = nullptr) {
        std::vector<Tamber::tbMeshPartDesc> parts;
        parts.reserve(files.size());
        for (std::wstring& file : files) {
            parts.push_back({std::move(file), {}, -1});
        }
        // Addresses are taken only after `parts` has all its elements: a push that moved the
        // storage would leave earlier pointers dangling.
        std::vector<const Tamber::tbMeshPartDesc*> pointers;
        pointers.reserve(parts.size());
        for (const auto& part : parts) {
            pointers.push_back(&part);
        }
        return m_Session.Meshes()->CreateBonesMeshData(name, pointers, model, 0.0f, 0, nullptr);
    }

    // One frame: the instance's update and render events, then the mesh
    // manager's update and render passes.
    void Frame(Tamber::tbInstance& instance) {
        // Each event comes before the pass that uses it: the events queue the work, and the
        // manager's pass empties the queue. A pass run before its event would find nothing from
        // this frame.
        instance.Fire(Tamber::Events::kUpdate);
        m_Session.Meshes()->Update(0);
        instance.Fire(Tamber::Events::kRender);
        m_Session.Meshes()->Render(0);
    }

    // The log accumulates, so this returns the draws since the last ClearCalls, not those of the
    // latest frame alone.
    std::vector<std::string> Draws() const { return m_Device.CallsStartingWith("DrawIndexedPrimitive"); }

    ScratchData m_Data;
    platform::gfx::testing::RecordingDevice m_Device;
    // Declared after the device it works on, so it is built after the device and destroyed before
    // it.
    MeshSession m_Session;
};

// Loads one file as two parts, so that part 1 is a valid index with known contents and 5 and 7 lie
// outside.
TEST_F(BonesMeshTest, LoadsPartFilesWithBonesSkeletonAndTangentFrames) {
    WriteSkin("Skins/Arm.skn", bones_test::TwoBoneSkin());
    tbIBonesMeshData* data = MakeData(L"Arm MD", {L"Skins\\Arm.skn", L"Skins\\Arm.skn"});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->IsDrawable(), 1);
    EXPECT_EQ(data->GetPartCount(), 2);
    EXPECT_EQ(data->GetPartVertexCount(1), 3);
    EXPECT_EQ(data->GetPartTriangleCount(1, 0), 1);
    EXPECT_EQ(data->GetPartBoneCount(0), 2);
    // Queries outside the data answer with a value instead of failing: a part that does not exist
    // has 0 bones and gives bone 0, while a bone index past an existing part's two bones gives -1.
    EXPECT_EQ(data->GetPartBoneCount(5), 0);
    EXPECT_EQ(data->GetPartBone(0, 1), 1);
    EXPECT_EQ(data->GetPartBone(0, 2), -1);
    EXPECT_EQ(data->GetPartBone(7, 0), 0);
    // Not recentred: the box as read, the centre 0.
    bones_test::ExpectNear(data->GetPartBoundingBox(0)->min, {0.0f, 4.33f, 0.0f});
    bones_test::ExpectNear(data->GetPartBoundingBox(0)->max, {0.0f, 6.33f, 0.0f});
    bones_test::ExpectNear(*data->GetPartCentre(0), {0.0f, 0.0f, 0.0f});
    // Normal (0, 0, -1): binormal (-1, 0, 0), tangent n x T = (0, 1, 0).
    const Tamber::Mesh::tbSkinnedVertex& vertex = data->GetPartVertices(0)[0];
    bones_test::ExpectNear(vertex.binormal, {-1.0f, 0.0f, 0.0f});
    bones_test::ExpectNear(vertex.tangent, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(vertex.position.w, 0.0f);
    Tamber::Mesh::tbBonesMeshDataBasePart* part = data->GetPartRecord(1);
    ASSERT_NE(part, nullptr);
    // Loading has already bound the bones to frames: bone 1 points at the grandchild of the root
    // in this part's own skeleton.
    EXPECT_EQ(part->bones[1].frame, part->skeleton.Root()->firstChild->firstChild);
    EXPECT_EQ(part->attachment, nullptr);
    // A new part maps every animation number to no clip at 30 frames a second.
    EXPECT_EQ(part->animationMap.clips[199], -1);
    EXPECT_EQ(part->animationMap.rates[0], 30.0f);
}

// With a single part, 1 is the first index past the end and -1 lies below the range. A refused
// call returns 0 and must leave the stored map as it was.
TEST_F(BonesMeshTest, SetAnimationMapRefusesAnInvalidPart) {
    WriteSkin("Skins/Arm.skn", bones_test::TwoBoneSkin());
    tbIBonesMeshData* data = MakeData(L"Arm MD", {L"Skins\\Arm.skn"});
    Tamber::Mesh::tbBonesAnimationMap map;
    map.clips[0] = 4;
    map.rates[0] = 15.0f;
    EXPECT_EQ(data->SetAnimationMap(1, map), 0);
    EXPECT_EQ(data->SetAnimationMap(-1, map), 0);
    // Still the default -1, not the 4 of the refused maps.
    EXPECT_EQ(data->GetPartRecord(0)->animationMap.clips[0], -1);
    EXPECT_EQ(data->SetAnimationMap(0, map), 1);
    EXPECT_EQ(data->GetPartRecord(0)->animationMap.clips[0], 4);
    EXPECT_EQ(data->GetPartRecord(0)->animationMap.rates[0], 15.0f);
}

// A part file that cannot be used ends in a fatal message, and its text tells which stage failed:
// opening, reading, or binding bones to frames.
TEST_F(BonesMeshTest, ABadPartFileIsRefusedWithItsName) {
    std::vector<std::uint8_t> good = Tamber::Mesh::WriteBonesPartFile(bones_test::TwoBoneSkin());
    std::vector<std::uint8_t> wideMap = good;
    // The offset skips the 8 header bytes, 3 vertices of 56, the index count with 3 indices (4 + 6
    // bytes) and 2 bones of 320: 8 + 168 + 10 + 640 = 826, the first bone-map entry. With two
    // bones, 5 is out of range.
    platform::os::PutU32(wideMap.data() + 8 + std::ptrdiff_t{3} * 56 + 10 + std::ptrdiff_t{2} * 320, 5);
    // One bone more than the palette's 25.
    Tamber::Mesh::tbBonesPartFile wide = bones_test::ChainSkin(26);
    Tamber::Mesh::tbBonesPartFile lost = bones_test::TwoBoneSkin();
    // The file stays readable, but no frame carries this name, so the failure comes from binding.
    lost.bones[0].name = "Shoulder";
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    // The first four fail while being read and share a message that names the file. The last is
    // read without error and fails later, with a fixed text that has no file name.
    const std::vector<Case> cases = {
        {"Skins/Short.skn", std::vector<std::uint8_t>(good.begin(), good.begin() + 100),
         "Bones Mesh did not load: Skins\\Short.skn\n"},
        {"Skins/Map.skn", wideMap, "Bones Mesh did not load: Skins\\Map.skn\n"},
        {"Skins/Wide.skn", Tamber::Mesh::WriteBonesPartFile(wide),
         "Bones Mesh did not load: Skins\\Wide.skn\n"},
        {"Skins/Empty.skn", {}, "Bones Mesh did not load: Skins\\Empty.skn\n"},
        {"Skins/Lost.skn", Tamber::Mesh::WriteBonesPartFile(lost), "Bone name not found in frame heirarchy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_Data.WriteBytes(c.file, c.bytes);
        std::wstring name(c.file, c.file + std::strlen(c.file));
        // The messages repeat the path as it was requested, so the name needs backslashes to match
        // them.
        std::replace(name.begin(), name.end(), L'/', L'\\');
        EXPECT_EQ(platform::os::CaptureFatalMessage([&] { MakeData(L"Bad MD", {name}); }), c.message);
    }
    // A file that is not there has a message of its own, unlike the empty file above, which opens
    // but cannot be read.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { MakeData(L"Gone MD", {L"Skins\\Missing.skn"}); }),
              "Unable to open mesh file");
    // The mesh announces three vertices and gives one. Parts in this text format fail with "Mesh
    // did not load", not "Bones Mesh did not load".
    m_Data.WriteText("Skins/Broken.x", "xof 0303txt 0032\nMesh { 3; 0; 0; 0;; }\n");
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { MakeData(L"X MD", {L"Skins\\Broken.x"}); }),
              "Mesh did not load: Skins\\Broken.x\n");
}

// Covers two ways to have nothing to draw: a load that returns 0, and a load that succeeds without
// geometry. In both cases IsDrawable is 0, and in the second a whole frame must pass without a
// draw call.
TEST_F(BonesMeshTest, DataThatDidNotLoadIsNeverDrawn) {
    // An ".x" part from a "Meshes" resource that does not exist.
    std::vector<Tamber::tbMeshPartDesc> parts = {{L"Box.x", {}, 12}};
    const Tamber::tbDescBonesMeshData desc(L"Resource MD", parts, nullptr, 0.0f);
    // Built directly rather than through the manager, so that the result of Load can be seen.
    Tamber::Mesh::tbBonesMeshDataPlatform data(&desc);
    EXPECT_EQ(data.Load(0), 0);
    EXPECT_EQ(data.IsDrawable(), 0);

    // A part file without geometry loads, but its data cannot be drawn.
    Tamber::Mesh::tbBonesPartFile empty;
    // A root frame alone: the file has a skeleton but no vertices, indices or bones.
    bones_test::AddFrame(empty.skeleton, "Root", platform::math::Identity(), nullptr);
    WriteSkin("Skins/Nothing.skn", empty);
    tbIBones* mesh =
        m_Session.Meshes()->CreateBones(L"Ghost", L"Skins\\Nothing.skn", L"White", nullptr, 0, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetMeshGroup(0)->GetMeshData()->IsDrawable(), 0);
    Tamber::tbInstance* instance = mesh->CreateInstance(L"Ghost 1", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    // Drops the calls made during setup, so that the check below sees this frame's draws only.
    m_Device.ClearCalls();
    Frame(*instance);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(m_Device.FallbackDrawCount(), 0);
}

// Elements take the mesh's parts in turn, and each rig has the bone count of its element's part,
// not a count shared by the group.
TEST_F(BonesMeshTest, InstancesGiveEveryElementARigOfItsPartsBones) {
    WriteSkin("Skins/Arm.skn", bones_test::TwoBoneSkin());
    WriteSkin("Skins/Chain.skn", bones_test::ChainSkin(5));
    tbIBones* mesh = m_Session.Meshes()->CreateBonesFromFiles(
        L"Arm", {L"Skins\\Arm.skn", L"Skins\\Chain.skn"}, L"White", nullptr, 0, nullptr);
    ASSERT_NE(mesh, nullptr);
    // The manager registers the mesh data under the mesh name, the group number and " MD": "Arm"
    // and group 0 give "Arm0 MD".
    EXPECT_EQ(m_Session.Meshes()->FindBonesMeshData(L"Arm0 MD"), mesh->GetMeshGroup(0)->GetMeshData());
    Tamber::tbInstance* instance = mesh->CreateInstance(L"Arm 1", {}, {1.0f, 1.0f, 1.0f}, {}, 3);
    const auto* group = dynamic_cast<tbBonesGroup*>(instance->GetGroup(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), L"Arm 1 Group 0");
    ASSERT_EQ(group->GetElementCount(), 3);
    EXPECT_EQ(group->GetElement(2)->GetName(), L"Arm 1 Group 0 Element 2");
    // Three elements over two parts use parts 0, 1 and 0 again, hence 2, 5 and 2 bones.
    const int expected[] = {2, 5, 2};
    for (int k = 0; k < 3; ++k) {
        Tamber::Mesh::tbBonesRig* rig = group->GetBonesElement(k)->GetRig();
        EXPECT_EQ(rig->GetBoneCount(), expected[k]);
        EXPECT_EQ(rig->GetName(), group->GetElement(k)->GetName() + L" BonesRig");
    }
    EXPECT_EQ(mesh->DeleteInstance(instance), 1);
    // The pointer no longer belongs to the mesh, so deleting it a second time is fatal rather than
    // a 0 result.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { mesh->DeleteInstance(instance); }),
              "Unable to find instance to delete");
}

// Follows one element through two frames: the rig's clip time, the single draw, the uploaded bone
// matrices, and the queues that must be empty in between.
TEST_F(BonesMeshTest, AFrameUpdatesTheRigsAndDrawsOneBatchWithThePalette) {
    WriteSkin("Skins/Arm.skn", bones_test::TwoBoneSkin());
    m_Data.WriteBytes("Skins/Bend.anm", Tamber::Mesh::WriteClipFile(bones_test::BendClip()));
    ASSERT_NE(m_Session.Meshes()->CreateBonesAnimation(L"Bend", L"Skins\\Bend.anm", 0, nullptr), nullptr);
    tbIBones* mesh =
        m_Session.Meshes()->CreateBones(L"Arm", L"Skins\\Arm.skn", L"White", nullptr, 0, nullptr);
    auto* data = dynamic_cast<tbIBonesMeshData*>(mesh->GetMeshGroup(0)->GetMeshData());
    Tamber::Mesh::tbBonesAnimationMap map;
    // A new part maps its animations to no clip, so number 0 has to be pointed at the clip just
    // created, clip 0.
    map.clips[0] = 0;
    data->SetAnimationMap(0, map);
    Tamber::tbInstance* instance = mesh->CreateInstance(L"Arm 1", {}, {1.0f, 1.0f, 1.0f}, {}, 1);
    m_Device.ClearCalls();

    Frame(*instance);

    const auto* group = dynamic_cast<tbBonesGroup*>(instance->GetGroup(0));
    // One frame moves the clip on by 120, so the second frame below reaches 240.
    EXPECT_EQ(group->GetBonesElement(0)->GetRig()->GetClipTime(), 120.0f);
    // The numbers are the primitive type (4, a triangle list), base vertex, lowest vertex, vertex
    // count, first index and triangle count: one triangle from the first copy of the part.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 3 0 1"}));
    const std::vector<std::string> constants = m_Device.CallsStartingWith("SetVertexShaderConstants");
    auto has = [&](const std::string& line) {
        return std::find(constants.begin(), constants.end(), line) != constants.end();
    };
    // The counts are registers: 4 for the one instance matrix, 1 for its palette base, and 2 bones
    // x 4 for the palette.
    EXPECT_TRUE(has("SetVertexShaderConstants g_matInstances 4"));
    EXPECT_TRUE(has("SetVertexShaderConstants g_vPaletteBases 1"));
    EXPECT_TRUE(has("SetVertexShaderConstants g_matBonePalette 8"));
    std::array<float, 16> bone{};
    // A bone fills 4 registers and the palette starts at 126, so bone 1 is at 126 + 4 = 130.
    m_Device.GetVertexShaderConstants(130, bone.data(), 4);
    // Matrices are uploaded transposed, so the rig's matrix is transposed before the exact
    // comparison.
    const platform::math::Matrix expected =
        platform::math::Transpose(group->GetBonesElement(0)->GetRig()->GetBone(1)->skinning);
    EXPECT_EQ(bone, Elements(expected));

    // The queues empty after the passes; the next frame queues again.
    auto* bones = dynamic_cast<Tamber::Mesh::tbBones*>(mesh);
    EXPECT_TRUE(bones->GetUpdateQueue().empty());
    EXPECT_TRUE(bones->GetDrawQueue().empty());
    Frame(*instance);
    EXPECT_EQ(group->GetBonesElement(0)->GetRig()->GetClipTime(), 240.0f);
    // Two draws in total since ClearCalls, one for each frame.
    EXPECT_EQ(Draws().size(), 2u);
    EXPECT_EQ(m_Device.FallbackDrawCount(), 0);
}

// One row of the palette table: the bones an element brings and the device calls its frame must
// log.
struct PaletteCase {
    const char* name;
    int bonesPerElement;
    // The expected draws in order, one for each batch.
    std::vector<std::string> draws;
    // The instance, palette-base and palette uploads, in order.
    std::vector<std::string> uploads;
    // A slot's palette-base register and the entry it holds.
    int baseRegister;
    // Compared with the first float of the register. Slot 1 has register 227 and slot 2 has 228; a
    // base of 12 means that the element's bones follow the 12 of the element before it.
    float base;
};

// Three one-part elements in three copies against a palette of 25 bones.
const PaletteCase kPaletteCases[] = {
    // 13 + 13 > 25: each element has a batch of its own, at its own slot,
    // with its palette from entry 0, drawing its own copy of the part.
    {"ThirteenBonesOverflowAtEveryElement",
     13,
     {"DrawIndexedPrimitive 4 0 0 3 0 1", "DrawIndexedPrimitive 4 0 3 3 3 1",
      "DrawIndexedPrimitive 4 0 6 3 6 1"},
     {"SetVertexShaderConstants g_matInstances 4", "SetVertexShaderConstants g_vPaletteBases 1",
      "SetVertexShaderConstants g_matBonePalette 52", "SetVertexShaderConstants g_matInstances+4 4",
      "SetVertexShaderConstants g_vPaletteBases+1 1", "SetVertexShaderConstants g_matBonePalette 52",
      "SetVertexShaderConstants g_matInstances+8 4", "SetVertexShaderConstants g_vPaletteBases+2 1",
      "SetVertexShaderConstants g_matBonePalette 52"},
     228,
     0.0f},
    // 12 + 12 fit, the third element's 12 would not.
    {"TwelveBonesShareABatchUntilTheThird",
     12,
     {"DrawIndexedPrimitive 4 0 0 6 0 2", "DrawIndexedPrimitive 4 0 6 3 6 1"},
     {"SetVertexShaderConstants g_matInstances 8", "SetVertexShaderConstants g_vPaletteBases 2",
      "SetVertexShaderConstants g_matBonePalette 96", "SetVertexShaderConstants g_matInstances+8 4",
      "SetVertexShaderConstants g_vPaletteBases+2 1", "SetVertexShaderConstants g_matBonePalette 48"},
     227,
     12.0f},
};

// Adds the table row as a parameter to the fixture, so the palette cases use the same device,
// session and helpers.
class BonesPaletteTest : public BonesMeshTest, public ::testing::WithParamInterface<PaletteCase> {};

// A batch takes elements while their bones fit in 25 entries. With 12 each, 24 fit and 36 would
// not, so the batches hold two elements and one; with 13, two already need 26, so each element is
// drawn alone.
TEST_P(BonesPaletteTest, ABatchFlushesBeforeItsPaletteWouldOverflow) {
    const PaletteCase& c = GetParam();
    WriteSkin("Skins/Chain.skn", bones_test::ChainSkin(c.bonesPerElement));
    Tamber::tbProjectModel model;
    // Three copies of the part's geometry, one for each slot of a batch. The skin has 3 vertices
    // and 3 indices, so slot 2 draws from vertex 6 and index 6.
    model.batchCopies = 3;
    tbIBones* mesh = m_Session.Meshes()->CreateBonesFromFiles(L"Chain", {L"Skins\\Chain.skn"}, L"White",
                                                              &model, 0, nullptr);
    Tamber::tbInstance* instance = mesh->CreateInstance(L"Chain 1", {}, {1.0f, 1.0f, 1.0f}, {}, 3);
    m_Device.ClearCalls();

    Frame(*instance);

    EXPECT_EQ(Draws(), c.draws);
    std::vector<std::string> uploads;
    // Keeps the three kinds of upload in call order and drops other constants. Order matters here,
    // because a batch's matrices must be uploaded before the next batch replaces the palette.
    for (const std::string& line : m_Device.CallsStartingWith("SetVertexShaderConstants g_")) {
        for (const char* name : {"g_matInstances", "g_vPaletteBases", "g_matBonePalette"}) {
            // Searches inside the line because later slots log an offset after the name, as in
            // g_matInstances+4.
            if (line.find(name) != std::string::npos) {
                uploads.push_back(line);
            }
        }
    }
    EXPECT_EQ(uploads, c.uploads);
    float base[4];
    m_Device.GetVertexShaderConstants(c.baseRegister, base, 1);
    EXPECT_EQ(base[0], c.base);
    EXPECT_EQ(m_Device.FallbackDrawCount(), 0);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Chains, BonesPaletteTest, ::testing::ValuesIn(kPaletteCases),
                         [](const ::testing::TestParamInfo<PaletteCase>& info) { return info.param.name; });

// Sequence records are read through the clip source built on the manager. Index 113 still answers,
// while 114 and the higher ones tried give an empty optional instead of a blank record.
TEST_F(BonesMeshTest, TheRigReadsOnlyTheFilledSequenceRecords) {
    const Tamber::Mesh::tbMeshManagerClipSource source(*m_Session.Meshes());
    const std::optional<Tamber::Mesh::tbBonesSequence> eight = source.GetSequence(8);
    ASSERT_TRUE(eight.has_value());
    EXPECT_EQ(std::vector<int>(eight->slots.begin(), eight->slots.end()), (std::vector<int>{8, 0}));
    EXPECT_EQ(eight->continueStep, 1);
    EXPECT_EQ(eight->startTime, 1.0f);
    ASSERT_TRUE(source.GetSequence(113).has_value());
    EXPECT_EQ(source.GetSequence(113)->mode, 4);
    // Covers below the range, just past the last filled record, further unfilled ones, and far
    // outside.
    for (int index : {-1, 114, 150, 199, 200, 100000}) {
        EXPECT_FALSE(source.GetSequence(index).has_value()) << index;
    }
    // No clip has been created in this test, so even number 0 gives null, as a negative number
    // does.
    EXPECT_EQ(source.GetClip(0), nullptr);
    EXPECT_EQ(source.GetClip(-3), nullptr);
}

}  // namespace
}  // namespace mesh_test
