/*
 * Loads the shipped tree files and grows each at detail levels 1, 2 and 3, then checks the first
 * part of the result for a plausible size. Level 1 is the reference: the other levels must keep
 * its node count and may not have more leaf clusters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/proceduralgardens/tests/BranchTestSupport.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"

namespace Tamber::ProceduralGardens {
namespace {

using ShippedTreesTest = Testing::VegetationTest;

// The trees the park code names, and the one drawn as an imposter.
const wchar_t* const kShippedTrees[] = {L"SmallTree",  L"MediumTree",    L"MediumTree2", L"LargeTree",
                                        L"PurpleTree", L"PerimeterTree", L"LargeTree2"};

// The highest node's y. It starts at 0, so a part without nodes, or with all of them below the
// ground, gives 0.
float Height(const tbMeshDataBranch::tbPart& part) {
    float top = 0.0f;
    for (const tbBranchNode& node : part.nodes) {
        top = std::max(top, node.position.y);
    }
    return top;
}

TEST_F(ShippedTreesTest, EveryShippedTreeLoadsAndGrowsAtThreeLevels) {
    std::set<std::pair<std::size_t, std::size_t>> shapes;
    for (const wchar_t* name : kShippedTrees) {
        const std::wstring file = std::wstring(L"Trees/") + name + L".tree";
        const tbTreeRecord* tree = m_Manager->LoadTreeFile(file);
        ASSERT_NE(tree, nullptr) << m_Manager->GetLastLoadError();
        const tbMeshDataBranch* levels[3] = {};
        for (int level = 1; level <= 3; ++level) {
            // Tree and level both go into the name, as in "SmallTree1 MD", so the 21 meshes have
            // different names.
            levels[level - 1] =
                Testing::Grow(name + std::to_wstring(level) + L" MD", *tree, static_cast<float>(level));
        }
        const tbMeshDataBranch::tbPart& first = levels[0]->GetPart(0);
        EXPECT_GT(first.nodes.size(), 20u) << file;
        EXPECT_GT(first.clusters.size(), 20u) << file;
        EXPECT_GT(first.vertexCount, 0) << file;
        EXPECT_GE(Height(first), 20.0f) << file;
        EXPECT_LE(Height(first), 70.0f) << file;
        for (const tbMeshDataBranch* level : levels) {
            EXPECT_EQ(level->GetPart(0).nodes.size(), first.nodes.size()) << file;
            EXPECT_LE(level->GetPart(0).clusters.size(), first.clusters.size()) << file;
        }
        shapes.insert({first.nodes.size(), first.clusters.size()});
    }
    // The set drops equal pairs, so it reaches seven entries only if no two trees share both
    // counts.
    EXPECT_EQ(shapes.size(), std::size(kShippedTrees)) << "every tree has a shape of its own";
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
