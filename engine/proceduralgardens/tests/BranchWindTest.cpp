/*
 * Puts winds with fixed values on a grown tree and checks how Animate moves its nodes. GrowSwaying
 * grows the tree, hands the winds to part 0 and evens out the nodes' factors; a test then calls
 * Animate and looks at positions, angles or offsets. Member m has its start at node 2 * m and its
 * end at 2 * m + 1. A part keeps plain pointers to its winds, so a wind has to live for as long as
 * Animate may use it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/proceduralgardens/tests/BranchTestSupport.h"
#include "engine/proceduralgardens/tests/TreeRecordTestSupport.h"
#include "engine/proceduralgardens/tests/VegetationFixture.h"
#include "platform/math/Vector.h"

namespace Tamber::ProceduralGardens {
namespace {

namespace pm = platform::math;

// Direction, pitch and speed stay as constructed, so repeated calls to Animate see the same wind.
class FakeWindInstance : public tbIWindInstance {
public:
    FakeWindInstance(float yaw, float pitch, float speed) : m_Yaw(yaw), m_Pitch(pitch), m_Speed(speed) {}
    const std::wstring& GetName() const override { return m_Name; }
    float GetDirection() const override { return m_Yaw; }
    float GetPitch() const override { return m_Pitch; }
    float GetSpeed() const override { return m_Speed; }

private:
    std::wstring m_Name = L"Fake";
    float m_Yaw;
    float m_Pitch;
    float m_Speed;
};

class FakeWind : public tbIWind {
public:
    explicit FakeWind(std::vector<FakeWindInstance> instances) : m_Instances(std::move(instances)) {}
    const std::wstring& GetName() const override { return m_Name; }
    int GetInstanceCount() const override { return static_cast<int>(m_Instances.size()); }
    const tbIWindInstance* GetInstance(int index) const override {
        // An index outside the list gives null, which is also the answer for any index when the
        // wind is empty.
        return index >= 0 && index < GetInstanceCount() ? &m_Instances[static_cast<std::size_t>(index)]
                                                        : nullptr;
    }

private:
    std::wstring m_Name = L"Fake Wind";
    std::vector<FakeWindInstance> m_Instances;
};

class BranchWindTest : public Testing::VegetationTest {
protected:
    // A tree of several members whose part sways in `sway`, `turbulence`
    // and `bend`.
    tbMeshDataBranch* GrowSwaying(const std::wstring& name, const tbIWind* sway, const tbIWind* turbulence,
                                  const tbIWind* bend) {
        tbMeshDataBranch* data = Testing::Grow(name, *m_Tree);
        data->SetPartValueA(0, 1);
        tbMeshDataBranch::tbPart& part = data->GetPart(0);
        part.swayWind = sway;
        part.turbulenceWind = turbulence;
        part.bendWind = bend;
        for (tbBranchNode& node : part.nodes) {
            // These replace the grown factors, so the nodes differ in their response only through
            // their shape and place in the tree.
            node.swayFactor = 1.0f;
            node.bendFactor = 1.0f;
        }
        return data;
    }

    std::unique_ptr<tbTreeRecord> m_Tree = Testing::MakeThreeLevelTree();
};

// Copies the position of each node, starts as well as ends, so that a state taken before Animate
// can be compared with the one after it.
std::vector<pm::Vec3> EndPositions(const tbMeshDataBranch& data) {
    std::vector<pm::Vec3> positions;
    for (const tbBranchNode& node : data.GetPart(0).nodes) {
        positions.push_back(node.position);
    }
    return positions;
}

void ExpectSamePositions(const std::vector<pm::Vec3>& a, const std::vector<pm::Vec3>& b) {
    // Stops before the loop could read past the shorter list. ASSERT_EQ returns from this helper
    // only, and the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-5f) << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-5f) << i;
        EXPECT_NEAR(a[i].z, b[i].z, 1e-5f) << i;
    }
}

TEST_F(BranchWindTest, AStillWindOrTheSwitchOffLeavesTheTreeAsGrown) {
    // The third value is the speed; at 0 the direction and pitch must have no effect.
    const FakeWind still({{1.0f, 0.5f, 0.0f}, {2.0f, 0.5f, 0.0f}});
    const FakeWind strong({{1.0f, 0.5f, 50.0f}});
    tbMeshDataBranch* calm = GrowSwaying(L"Calm MD", &still, &still, &still);
    const std::vector<pm::Vec3> grown = EndPositions(*calm);
    ASSERT_GE(grown.size(), 10u);
    EXPECT_EQ(calm->Animate(), 1);
    ExpectSamePositions(EndPositions(*calm), grown);

    tbMeshDataBranch* frozen = GrowSwaying(L"Frozen MD", &strong, &strong, &strong);
    // With the switch off, Animate must leave the nodes alone even in a strong wind. The two trees
    // can be compared because they grow from the same record on the same replayed numbers.
    m_Manager->SetBuildEnabled(0);
    frozen->Animate();
    ExpectSamePositions(EndPositions(*frozen), EndPositions(*calm));
    m_Manager->SetBuildEnabled(1);
    frozen->Animate();
    // Node 1 is the end of the trunk. Its movement shows that the stillness before came from the
    // switch.
    EXPECT_GT(pm::Length(EndPositions(*frozen)[1] - grown[1]), 1e-3f) << "the strong wind moves it";
}

TEST_F(BranchWindTest, AHugeWindBendsAQuarterTurnAtMostAndSwaysHalfTheLengthAtMost) {
    const FakeWind huge({{0.7f, 0.2f, 1e9f}, {2.5f, 0.4f, -1e9f}});
    tbMeshDataBranch* data = GrowSwaying(L"Storm MD", &huge, &huge, &huge);
    tbMeshDataBranch::tbPart& part = data->GetPart(0);
    // Set before Animate, so the sway limit of half the length is exactly 4 for the member at
    // nodes 2 and 3.
    part.nodes[2].curveLength = 8.0f;
    std::vector<float> lengths;
    for (const tbBranchNode& node : part.nodes) {
        lengths.push_back(node.curveLength);
    }
    data->Animate();
    for (std::size_t s = 0; s + 1 < part.nodes.size(); s += 2) {
        const tbBranchNode& end = part.nodes[s + 1];
        // The limit is pi / 4 in radians to either side. The lower bound of 0.78 shows that the
        // angle is held at the limit and does not merely stay small.
        EXPECT_LE(std::fabs(end.bendAngle), 0.7853982f) << s;
        EXPECT_GT(std::fabs(end.bendAngle), 0.78f) << s << ": the wind is strong enough to reach it";
        EXPECT_LE(std::fabs(end.swayOffset), lengths[s] / 2.0f) << s;
    }
    EXPECT_EQ(std::fabs(part.nodes[3].swayOffset), 4.0f) << "a member of length 8 sways 4 at most";
}

TEST_F(BranchWindTest, SuccessiveMembersTakeSuccessiveSwayInstances) {
    const FakeWind three({{0.1f, 0.0f, 1.0f}, {0.2f, 0.0f, 1.0f}, {0.3f, 0.0f, 1.0f}});
    tbMeshDataBranch* data = GrowSwaying(L"Cycle MD", &three, nullptr, &three);
    const tbMeshDataBranch::tbPart& part = data->GetPart(0);
    ASSERT_GE(part.nodes.size(), 10u);
    ASSERT_EQ(part.nodes[0].parentIndex, -1);
    data->Animate();
    EXPECT_EQ(part.nodes[1].swayA, 0.0f) << "the trunk does not sway";
    // Member m takes instance m % 3, counting the trunk as member 0: member 1 gets 0.2, member 2
    // gets 0.3, member 3 wraps round to 0.1 and member 4 has 0.2 again.
    const float expected[] = {0.2f, 0.3f, 0.1f, 0.2f};
    for (std::size_t member = 1; member <= 4; ++member) {
        EXPECT_EQ(part.nodes[2 * member + 1].swayA, expected[member - 1]) << member;
    }
}

TEST_F(BranchWindTest, AWindThatIsGoneOrEmptyIsLeftOut) {
    const FakeWind none({});
    tbMeshDataBranch* data = GrowSwaying(L"Gone MD", nullptr, &none, nullptr);
    const std::vector<pm::Vec3> grown = EndPositions(*data);
    // Two winds are null and the third has no instance to pick, so nothing moves, yet Animate
    // still returns 1.
    EXPECT_EQ(data->Animate(), 1);
    ExpectSamePositions(EndPositions(*data), grown);
}

}  // namespace
}  // namespace Tamber::ProceduralGardens
