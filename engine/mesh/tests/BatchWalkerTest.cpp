// The one batch loop of lofts, primitives and static meshes: each kind's
// draws as its own draw tests see them, and the rules where the kinds part.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/MeshData/BatchWalker.h"
#include "engine/mesh/tests/MeshFixture.h"
#include "platform/gfx_testing/RecordingDevice.h"

namespace mesh_test {
namespace {

using Tamber::Mesh::kHiddenHeight;
using Tamber::Mesh::tbBatchRange;
using Tamber::Mesh::tbCopiesEnd;
using Tamber::Mesh::tbPartSize;

// One flush as "slots minVertex vertices startIndex triangles".
std::string Describe(const tbBatchRange& range) {
    return std::to_string(range.slots) + " " + std::to_string(range.minVertex) + " " +
           std::to_string(range.vertices) + " " + std::to_string(range.startIndex) + " " +
           std::to_string(range.triangles);
}

struct WalkCase {
    const char* name;
    tbCopiesEnd copiesEnd;
    int parts;
    int copies;
    int elements;
    // Every part's size.
    tbPartSize part;
    // Elements (by index) hidden by their height, and disabled.
    std::vector<int> hidden;
    std::vector<int> disabled;
    std::vector<std::string> flushes;
};

const WalkCase kWalkCases[] = {
    // StaticMeshTest: fifteen quads of three parts in five copies, then
    // twenty-one that start again at the first copy.
    {"static fourteen then one",
     tbCopiesEnd::kStartOver,
     3,
     5,
     15,
     {4, 2, 2},
     {},
     {},
     {"14 0 56 0 28", "1 56 4 84 2"}},
    {"static starts again at the first copy",
     tbCopiesEnd::kStartOver,
     3,
     5,
     21,
     {4, 2, 2},
     {},
     {},
     {"14 0 56 0 28", "1 56 4 84 2", "6 0 24 0 12"}},
    {"static one part, hidden skipped",
     tbCopiesEnd::kStartOver,
     1,
     1,
     3,
     {4, 2, 2},
     {1},
     {},
     {"1 0 4 0 2", "1 0 4 0 2"}},
    {"static a disabled element ends several parts",
     tbCopiesEnd::kStartOver,
     2,
     1,
     4,
     {4, 2, 2},
     {},
     {1},
     {"1 0 4 0 2"}},
    // PrimitiveTest: cylinders of 16 vertices and triangles.
    {"primitive one part per copy",
     tbCopiesEnd::kStartOver,
     1,
     1,
     3,
     {16, 16, 16},
     {},
     {},
     {"1 0 16 0 16", "1 0 16 0 16", "1 0 16 0 16"}},
    {"primitive twenty parts",
     tbCopiesEnd::kStartOver,
     20,
     1,
     20,
     {16, 16, 16},
     {},
     {},
     {"14 0 224 0 224", "6 224 96 672 96"}},
    {"primitive never passes the copies",
     tbCopiesEnd::kStartOver,
     20,
     1,
     40,
     {16, 16, 16},
     {},
     {},
     {"14 0 224 0 224", "6 224 96 672 96", "14 0 224 0 224", "6 224 96 672 96"}},
    {"primitive hidden first of two parts", tbCopiesEnd::kStartOver, 2, 1, 2, {16, 16, 16}, {0}, {}, {}},
    // LoftTest: sections of 50 vertices and 72 triangles.
    {"loft one part per copy",
     tbCopiesEnd::kStopBeyondOneBatch,
     1,
     1,
     3,
     {50, 72, 72},
     {},
     {},
     {"1 0 50 0 72", "1 0 50 0 72", "1 0 50 0 72"}},
    {"loft three parts in one call",
     tbCopiesEnd::kStopBeyondOneBatch,
     3,
     1,
     3,
     {50, 72, 72},
     {},
     {},
     {"3 0 150 0 216"}},
    {"loft parts cut by the visible steps",
     tbCopiesEnd::kStopBeyondOneBatch,
     3,
     1,
     3,
     {50, 24, 72},
     {},
     {},
     {"1 0 50 0 24", "2 50 50 216 24", "3 100 50 432 24"}},
    {"loft hidden second part",
     tbCopiesEnd::kStopBeyondOneBatch,
     2,
     1,
     2,
     {50, 72, 72},
     {1},
     {},
     {"1 0 50 0 72"}},
    // Where the kinds part: twenty copies of one part and thirty elements.
    // A loft draws its copies once; the others start again.
    {"loft stops after copies beyond one batch",
     tbCopiesEnd::kStopBeyondOneBatch,
     1,
     20,
     30,
     {1, 1, 1},
     {},
     {},
     {"14 0 14 0 14", "6 14 6 42 6"}},
    {"primitive starts again after the copies",
     tbCopiesEnd::kStartOver,
     1,
     20,
     30,
     {1, 1, 1},
     {},
     {},
     {"14 0 14 0 14", "6 14 6 42 6", "10 0 10 0 10"}},
    // Copies that fit one batch are reused by a loft too.
    {"loft reuses copies within one batch",
     tbCopiesEnd::kStopBeyondOneBatch,
     1,
     4,
     6,
     {1, 1, 1},
     {},
     {},
     {"4 0 4 0 4", "2 0 2 0 2"}},
};

class BatchWalkerTest : public ::testing::TestWithParam<WalkCase> {
protected:
    BatchWalkerTest() : m_Session(&m_Device) {}

    platform::gfx::testing::RecordingDevice m_Device;
    MeshSession m_Session;
};

TEST_P(BatchWalkerTest, FlushesEachKindsBatchesWhereItsDrawsExpectThem) {
    const WalkCase& c = GetParam();
    Tamber::tbGroup group(L"Group", nullptr);
    for (int e = 0; e < c.elements; ++e) {
        group.CreateElement(L"Element", {static_cast<float>(e), 0.0f, 0.0f}, {}, {{-1, -1, -1}, {1, 1, 1}},
                            {});
    }
    for (int e : c.hidden) {
        group.GetElement(e)->SetWorldPosition({0.0f, kHiddenHeight, 0.0f});
    }
    for (int e : c.disabled) {
        group.GetElement(e)->SetEnabled(0);
    }
    std::vector<std::string> flushes;
    std::vector<int> placed;
    Tamber::Mesh::WalkBatches(
        group, c.parts, c.copies, c.copiesEnd, [&](int) { return c.part; },
        [&](const Tamber::tbElement& element, int slot) {
            placed.push_back(slot);
            EXPECT_NE(element.GetWorldPosition().y, kHiddenHeight);
        },
        [&](const tbBatchRange& range) { flushes.push_back(Describe(range)); });
    EXPECT_EQ(flushes, c.flushes);
    for (int slot : placed) {
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, Tamber::Mesh::kBatchSlots);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BatchWalkerTest, ::testing::ValuesIn(kWalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace mesh_test
