/*
 * Exercises the tree description parser with a good text, a table of faulty ones and the
 * descriptions in the data folder. The good text is also written to the tree file format and read
 * back, so the parser's records are checked against the file code too. The faulty texts pin the
 * exact messages, so a change of wording or of line counting in the parser shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "platform/os/Text.h"
#include "tools/treegen/TreeDescription.h"

namespace {

namespace pg = Tamber::ProceduralGardens;
using tools::treegen::ParseTreeDescription;

constexpr const char* kTree = R"(# A test tree.
Name Test
Root
  Length 24.5
  TipOffsetMax 1 2 -3
  Samples 5
  Sides 7
  Child
    Name Bough
    CountMin 2
    CountMax 3
    Leaf
      SizeMax 2.5
    End
  End
  Next
    TiltMin -0.25
  End
End
)";

TEST(TreeDescriptionTest, BlocksNestAsChildNextAndLeafAndFieldsTakeTheirNumbers) {
    std::string error;
    const auto tree = ParseTreeDescription(kTree, "Test.txt", error);
    ASSERT_TRUE(tree) << error;
    EXPECT_EQ(pg::GetRecordName(tree->image), L"Test");
    const pg::tbBranchRecord& root = *tree->root;
    EXPECT_EQ(root.Length, 24.5f);
    EXPECT_EQ(root.TipOffsetMax[2], -3.0f);
    EXPECT_EQ(root.Samples, 5);
    EXPECT_EQ(root.Sides, 7);
    ASSERT_TRUE(root.child && root.next && !root.leaf);
    EXPECT_EQ(pg::GetRecordName(root.child->image), L"Bough");
    EXPECT_EQ(root.child->CountMax, 3);
    ASSERT_TRUE(root.child->leaf);
    EXPECT_EQ(root.child->leaf->SizeMax, 2.5f);
    EXPECT_EQ(root.next->TiltMin, -0.25f);

    // `tree` is a const unique_ptr and can't be moved into the file, so the text is parsed a
    // second time to get a tree to hand over.
    const std::vector<std::uint8_t> bytes =
        pg::WriteTreeFile({1, ParseTreeDescription(kTree, "Test.txt", error)});
    const std::optional<pg::tbTreeFile> read = pg::ReadTreeFile(bytes, "Test.tree", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->tree->root->child->leaf->SizeMax, 2.5f);
}

struct BadCase {
    const char* text;
    const char* error;
};

TEST(TreeDescriptionTest, BadDescriptionsAreRefusedWithFileAndLine) {
    const BadCase cases[] = {
        {"Root\n  Lenght 3\nEnd\n", "Bad.txt:2: unknown field \"Lenght\" in a Root block"},
        {"Root\n  Length tall\nEnd\n", "Bad.txt:2: \"Length\" takes one number, not \"tall\""},
        {"Root\n  Samples 4.5\nEnd\n", "Bad.txt:2: \"Samples\" takes one whole number, not \"4.5\""},
        {"Root\n  TipOffsetMin 1 2\nEnd\n", "Bad.txt:2: \"TipOffsetMin\" takes three numbers, not \"1 2\""},
        {"Child\nEnd\n", "Bad.txt:1: Child belongs inside a branch block"},
        {"Root\n  Leaf\n    Child\n", "Bad.txt:3: Child belongs inside a branch block"},
        {"Root\n  Child\n  End\n  Child\n", "Bad.txt:4: a second Child block in one branch"},
        {"Root\n", "Bad.txt:2: the Root block is not closed with End"},
        {"End\n", "Bad.txt:1: End closes no block"},
        {"Name Test\n", "Bad.txt:2: there is no Root block"},
        {"Root\n  Samples 300\nEnd\n", "Bad.txt:3: the Root block has Samples 300 (1 to 256)"},
        {"Root\n  Samples 4\n  Child\n    Sides 0\n  End\nEnd\n",
         "Bad.txt:5: the Child block has Sides 0 (1 to 64)"},
        {"Length 3\n", "Bad.txt:1: the field \"Length\" is outside every block"},
    };
    // A fresh `error` for each case keeps one case's message from satisfying the next.
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseTreeDescription(c.text, "Bad.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(TreeDescriptionTest, EveryShippedDescriptionParses) {
    const std::filesystem::path folder =
        std::filesystem::path(WHIRLCREST_TEST_SOURCE_DIR) / "../../../data/Trees";
    // The list is kept by hand, so a new description is tested only once its name is added here.
    const char* const names[] = {"SmallTree",  "MediumTree",    "MediumTree2", "LargeTree",
                                 "PurpleTree", "PerimeterTree", "LargeTree2"};
    for (const char* name : names) {
        std::string error;
        const auto tree = tools::treegen::LoadTreeDescription(folder, name, error);
        ASSERT_TRUE(tree) << error;
        // The Name line inside a description has to match its file name.
        EXPECT_EQ(pg::GetRecordName(tree->image), platform::os::FromUtf8(name));
    }
}

}  // namespace
