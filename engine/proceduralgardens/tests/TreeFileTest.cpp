/*
 * Checks the reader and writer of the binary tree format and the flag correction used when a tree
 * is grown. A file is a 4-byte header and a 208-byte tree record, followed by 432-byte branch
 * records and 244-byte leaf records; a flag in a branch announces the records that hang from it.
 * Most tests build records in memory, write them, sometimes patch or cut the bytes, and read them
 * back, so expected sizes and offsets are sums of those four numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/proceduralgardens/TreeRecord/TreeRecordFields.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "platform/os/LittleEndian.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace os = platform::os;
using Testing::MakeBranch;
using Testing::MakeThreeLevelTree;
using Testing::MakeTree;

// Takes the tree over and returns the bytes of a complete file, header included.
std::vector<std::uint8_t> FileOf(std::unique_ptr<tbTreeRecord> tree, std::int32_t header = 1000) {
    tbTreeFile file;
    file.header = header;
    file.tree = std::move(tree);
    return WriteTreeFile(file);
}

// Every byte a reader keeps but does not interpret gets a value of its own.
template <std::size_t N>
void FillPattern(std::array<std::uint8_t, N>& image, std::uint8_t seed) {
    // Counts up from the seed and wraps from 255 to 0 in a longer image.
    std::iota(image.begin(), image.end(), seed);
}

// Walks leaf, child and next with a different step for each, so that a mix-up between records
// shows. For the three-level tree with seed 20 the root gets 20, its child 22, that child's leaf
// 23, its own child 24 and its next 25.
void FillBranchPatterns(tbBranchRecord& record, std::uint8_t seed) {
    FillPattern(record.image, seed);
    if (record.leaf) {
        FillPattern(record.leaf->image, static_cast<std::uint8_t>(seed + 1));
    }
    if (record.child) {
        FillBranchPatterns(*record.child, static_cast<std::uint8_t>(seed + 2));
    }
    if (record.next) {
        FillBranchPatterns(*record.next, static_cast<std::uint8_t>(seed + 3));
    }
}

TEST(TreeFileTest, WrittenTreeReadsBackByteForByte) {
    auto tree = MakeThreeLevelTree();
    FillPattern(tree->image, 9);
    FillBranchPatterns(*tree->root, 20);
    // Must follow the fill, which would otherwise overwrite the name held in the same image.
    ASSERT_TRUE(SetRecordName(tree->image, L"SmallTree"));
    const std::vector<std::uint8_t> written = FileOf(std::move(tree), 12345);
    // Four branches: the root, its child, and that child's next and child. With one leaf the file
    // has 2184 bytes.
    ASSERT_EQ(written.size(), 4 + 208 + 4 * 432 + 244);

    std::string error;
    const std::optional<tbTreeFile> read = ReadTreeFile(written, "SmallTree.tree", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header, 12345);
    EXPECT_EQ(GetRecordName(read->tree->image), L"SmallTree");
    const tbBranchRecord& root = *read->tree->root;
    // The typed fields are kept apart from the patterned image, so the length set by the builder
    // survives the fill.
    EXPECT_FLOAT_EQ(root.Length, 20.0f);
    ASSERT_TRUE(root.child && root.child->leaf && root.child->next && root.child->child);
    EXPECT_FALSE(root.next || root.leaf);
    EXPECT_FLOAT_EQ(root.child->StartMax, 0.4f);
    EXPECT_EQ(root.child->leaf->PerStepMax, 1);
    // Writing what was read gives the same bytes, which covers the patterned parts that no field
    // check above looks at.
    EXPECT_EQ(WriteTreeFile(*read), written);
}

TEST(TreeFileTest, FieldsSitAtTheirOffsets) {
    auto root = MakeBranch(17, 9);
    root->TipOffsetMin = {1.5f, 2.5f, 3.5f};
    root->BendFactor = 0.75f;
    root->leaf = Testing::MakeLeaf();
    root->leaf->SizeMax = 4.25f;
    const std::vector<std::uint8_t> bytes = FileOf(MakeTree(std::move(root)));
    // The root branch starts right after the header and the tree record.
    const std::uint8_t* branch = bytes.data() + 4 + 208;
    EXPECT_EQ(os::GetU32(branch + 292), 17u);
    EXPECT_EQ(os::GetU32(branch + 300), 9u);
    // This is the y of the vector, so TipOffsetMin itself begins 4 bytes earlier, at 128.
    EXPECT_EQ(os::GetFloat(branch + 132), 2.5f);
    EXPECT_EQ(os::GetFloat(branch + 372), 0.75f);
    EXPECT_EQ(os::GetU32(branch + kHasLeavesOffset), 1u);
    // The leaf record directly follows its branch, hence 432 before the offset within the leaf.
    EXPECT_EQ(os::GetFloat(branch + 432 + 168), 4.25f);
}

TEST(TreeFileTest, AnyNonZeroFlagAnnouncesItsRecordAndIsWrittenBackAsRead) {
    auto root = MakeBranch();
    root->child = MakeBranch();
    std::vector<std::uint8_t> bytes = FileOf(MakeTree(std::move(root)));
    // Puts 7 over the root's child flag. The reader must take it as "present" and also keep the
    // number, since a writer that put 1 there would fail the byte comparison below.
    os::PutU32(bytes.data() + 4 + 208 + kHasChildOffset, 7);

    std::string error;
    const std::optional<tbTreeFile> read = ReadTreeFile(bytes, "seven.tree", error);
    ASSERT_TRUE(read) << error;
    ASSERT_TRUE(read->tree->root->child);
    EXPECT_EQ(WriteTreeFile(*read), bytes);
}

// Cuts the file at each length from 0 to one byte short. The offset in the message is where the
// data stops, not where the unfinished record starts: a cut at 300 reports 300, though the root
// branch begins at 212.
TEST(TreeFileTest, EveryTruncationFailsNamingFileAndOffset) {
    const std::vector<std::uint8_t> bytes = FileOf(MakeThreeLevelTree());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        const std::span<const std::uint8_t> prefix(bytes.data(), size);
        EXPECT_FALSE(ReadTreeFile(prefix, "Trees/Cut.tree", error)) << size;
        EXPECT_NE(error.find("\"Trees/Cut.tree\""), std::string::npos) << error;
        EXPECT_NE(error.find("ends at offset " + std::to_string(size)), std::string::npos) << error;
    }
}

struct RingDetailCase {
    std::int32_t samples;
    std::int32_t sides;
    const char* message;
};

// Each case has one value out of range and the other one valid, so the message can be tied to a
// single field. The root is valid and the child is not, which puts the reported record at 4 + 208
// + 432 = 644.
TEST(TreeFileTest, RingDetailOutOfRangeIsRefusedAtItsRecord) {
    const RingDetailCase cases[] = {
        {0, 3, "has Samples 0 (1 to 256)"},   {257, 3, "has Samples 257 (1 to 256)"},
        {4, 0, "has Sides 0 (1 to 64)"},      {4, 65, "has Sides 65 (1 to 64)"},
        {-1, 3, "has Samples -1 (1 to 256)"},
    };
    for (const RingDetailCase& c : cases) {
        auto root = MakeBranch();
        root->child = MakeBranch(c.samples, c.sides);
        const std::vector<std::uint8_t> bytes = FileOf(MakeTree(std::move(root)));
        std::string error;
        EXPECT_FALSE(ReadTreeFile(bytes, "detail.tree", error));
        EXPECT_NE(error.find("the branch record at offset 644 " + std::string(c.message)), std::string::npos)
            << error;
    }
    // Both limits are inclusive: the smallest and the largest allowed pair must load.
    for (const RingDetailCase& edge : {RingDetailCase{1, 1, ""}, RingDetailCase{256, 64, ""}}) {
        std::string error;
        EXPECT_TRUE(ReadTreeFile(FileOf(MakeTree(MakeBranch(edge.samples, edge.sides))), "edge.tree", error))
            << error;
    }
}

// Builds a chain of `depth` branches, root included, so 64 means 63 links. Links alternate between
// next and child, starting with next, to show that both kinds count towards the nesting limit.
std::unique_ptr<tbTreeRecord> ChainOfDepth(int depth) {
    auto root = MakeBranch();
    tbBranchRecord* last = root.get();
    for (int level = 1; level < depth; ++level) {
        // Binds to the owning pointer itself, so the assignment below hangs the new record into
        // the tree; `last` merely points at it.
        auto& link = level % 2 == 0 ? last->child : last->next;
        link = MakeBranch();
        last = link.get();
    }
    return MakeTree(std::move(root));
}

TEST(TreeFileTest, NestingPastSixtyFourIsRefused) {
    std::string error;
    EXPECT_TRUE(ReadTreeFile(FileOf(ChainOfDepth(64)), "deep.tree", error)) << error;
    EXPECT_FALSE(ReadTreeFile(FileOf(ChainOfDepth(65)), "deep.tree", error));
    // The start of the 65th branch: 64 branches of 432 bytes come before it, which makes 27860.
    const std::size_t offset = 4 + 208 + 64 * 432;
    EXPECT_NE(error.find("nest deeper than 64 at offset " + std::to_string(offset)), std::string::npos)
        << error;
}

// Tree records can stand one after another without a file header. The reader moves `offset` past
// the tree it has read, so the next call continues there; the first tree takes 2180 bytes and the
// second 208 + 432 = 640.
TEST(TreeFileTest, ProjectReadersContinueAfterTheTree) {
    std::vector<std::uint8_t> bytes;
    WriteTreeRecord(*MakeThreeLevelTree(), bytes);
    WriteTreeRecord(*MakeTree(MakeBranch()), bytes);
    std::size_t offset = 0;
    std::string error;
    ASSERT_TRUE(ReadTreeRecord(bytes, offset, "park.ttl", error)) << error;
    EXPECT_EQ(offset, 208u + 4 * 432 + 244);
    ASSERT_TRUE(ReadTreeRecord(bytes, offset, "park.ttl", error)) << error;
    EXPECT_EQ(offset, bytes.size());
    const std::size_t end = offset;
    // Nothing is left to read, so the call fails, and a failed read must leave the offset where it
    // was.
    EXPECT_FALSE(ReadTreeRecord(bytes, offset, "park.ttl", error));
    EXPECT_EQ(offset, end);
}

struct CorrectionCase {
    std::int32_t flat, sides;
    float u0, u1;
    std::int32_t texURange, randomTexOffset;
    float repeatLength;
    tbCorrectedFlags expected;
};

// Flat survives with 4 sides but not with 3. TexURange is turned on when the U range differs from
// 0 to 1, as with 0.25 to 1 or 0 to 2. RandomTexOffset needs a repeat length other than zero. The
// last two checks make sure that the corrections are returned separately and the record stays as
// loaded, since it may be written back.
TEST(TreeRecordTest, FlagsAreCorrectedForTheGenerationOnly) {
    const CorrectionCase cases[] = {
        {1, 3, 0.0f, 1.0f, 0, 0, 0.0f, {0, 0, 0}},  {1, 4, 0.0f, 1.0f, 0, 0, 0.0f, {1, 0, 0}},
        {0, 8, 0.25f, 1.0f, 0, 0, 0.0f, {0, 1, 0}}, {0, 8, 0.0f, 2.0f, 0, 0, 0.0f, {0, 1, 0}},
        {0, 8, 0.0f, 1.0f, 0, 1, 0.0f, {0, 0, 0}},  {0, 8, 0.0f, 1.0f, 0, 1, 3.0f, {0, 0, 1}},
    };
    for (const CorrectionCase& c : cases) {
        auto record = MakeBranch(4, c.sides);
        record->Flat = c.flat;
        record->TexU0 = c.u0;
        record->TexU1 = c.u1;
        record->TexURange = c.texURange;
        record->RandomTexOffset = c.randomTexOffset;
        record->TexRepeatLength = c.repeatLength;
        const tbCorrectedFlags flags = CorrectFlags(*record);
        EXPECT_EQ(flags.Flat, c.expected.Flat);
        EXPECT_EQ(flags.TexURange, c.expected.TexURange);
        EXPECT_EQ(flags.RandomTexOffset, c.expected.RandomTexOffset);
        EXPECT_EQ(record->Flat, c.flat);
        EXPECT_EQ(record->TexURange, c.texURange);
    }
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
