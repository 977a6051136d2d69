#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/Random.h"
#include "engine/spline/Distribution/EntityDistribution.h"
#include "engine/spline/tests/SplineFixture.h"
#include "engine/spline/tests/SplineTestSupport.h"

namespace {

namespace pm = platform::math;
using Tamber::tbDistributeEntityDesc;
using Tamber::tbEntityGroup;
using Tamber::tbINode;
using Tamber::tbInstance;
using Tamber::Vec3;
using Tamber::Spline::tbCrossSectionDesc;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// A template that makes plain instances and remembers each one.
class TemplateEntity : public Tamber::tbIEntity {
public:
    const std::wstring& GetName() const override { return m_Name; }
    int GetInstanceCount() const override { return static_cast<int>(m_Instances.size()); }
    tbInstance* FindInstance(std::wstring_view) const override { return nullptr; }
    tbInstance* GetInstance(int index) const override {
        return m_Instances[static_cast<std::size_t>(index)].get();
    }
    tbInstance* CreateInstance(std::wstring_view name, const Vec3& position, const Vec3& scale,
                               const Vec3& rotation, int) override {
        m_Instances.push_back(std::make_unique<tbInstance>(rotation, std::wstring(name), position, scale, 1));
        return m_Instances.back().get();
    }
    int DeleteInstance(tbInstance*) override { return 1; }

private:
    std::wstring m_Name = L"Template";
    std::vector<std::unique_ptr<tbInstance>> m_Instances;
};

// The generator's outputs for a seed, read in order as the steps of the
// distribution draw them: each is min + r x (max - min) with r = Rand() / 32767.
class Draws {
public:
    explicit Draws(std::uint32_t seed) {
        Tamber::SeedRand(seed);
        for (int i = 0; i < 4000; ++i) {
            m_Values.push_back(static_cast<float>(Tamber::Rand()) / 32767.0f);
        }
        Tamber::SeedRand(seed);
    }
    float Next(float min = 0.0f, float max = 1.0f) { return min + m_Values[m_Next++] * (max - min); }
    void Skip(int count) { m_Next += static_cast<std::size_t>(count); }

private:
    std::vector<float> m_Values;
    std::size_t m_Next = 0;
};

// An expected placement: where along the path, where across and how high
// (the local x and y before the frame), and the scale's x.
struct Placement {
    float along;
    float across;
    float scaleX;
    float height = 0.0f;
};

// A straight path along +z of length 30 (stops at 0, 9.5, 19 and 28.5) and
// one group of one template: offset x in [-1, 1], scale x in [1, 3].
class DistributionTest : public Tamber::testing::SplineTest {
protected:
    void SetUp() override {
        SplineTest::SetUp();
        m_Path = MakeStraight(L"Path", {0, 0, 0}, {0, 0, 30}, {0, 0, 0}, 1, 31);
        m_Group.templates.push_back(&m_Template);
        m_Group.offsetMin = {-1.0f, 0.0f, 0.0f};
        m_Group.offsetMax = {1.0f, 0.0f, 0.0f};
        m_Group.scaleMin = {1.0f, 1.0f, 1.0f};
        m_Group.scaleMax = {3.0f, 1.0f, 1.0f};
        m_Desc.groups.push_back(&m_Group);
        m_Desc.stepMin.z = 9.5f;
        m_Desc.stepMax.z = 9.5f;
    }
    // A straight profile along +x from -half to +half of `segments` nodes' segments.
    tbCrossSectionDesc* Profile(float half, int segments) {
        auto* spline = MakeStraight(L"Profile " + std::to_wstring(m_Sections.size()), {-half, 0, 0},
                                    {half, 0, 0}, {kHalfPi, 0, 0}, segments, 5);
        m_Sections.push_back(std::make_unique<tbCrossSectionDesc>(L"Section", spline, 0.0f));
        return m_Sections.back().get();
    }
    void ExpectPlacements(const std::vector<tbINode*>& placed, const std::vector<Placement>& expected) {
        ASSERT_EQ(placed.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            Tamber::testing::ExpectNear(placed[i]->GetPosition(),
                                        {expected[i].across, expected[i].height, expected[i].along}, 2e-4f);
            EXPECT_FLOAT_EQ(placed[i]->GetScale().x, expected[i].scaleX);
            EXPECT_EQ(placed[i]->GetEnabled(), 1);
        }
    }

    Tamber::tbSpline* m_Path = nullptr;
    TemplateEntity m_Template;
    tbEntityGroup m_Group{L"Entity Group"};
    tbDistributeEntityDesc m_Desc{L"Distribute Entity Description"};
    std::vector<std::unique_ptr<tbCrossSectionDesc>> m_Sections;
};

constexpr float kStops[] = {0.0f, 9.5f, 19.0f, 28.5f};

// Without a profile: one placement per stop on the path, offset across.
TEST_F(DistributionTest, WithoutAProfileEachStopPlacesOnThePath) {
    Draws r(7);
    r.Skip(2);  // start, end
    std::vector<Placement> expected;
    for (float along : kStops) {
        const float offset = r.Next(-1.0f, 1.0f);
        r.Skip(2 + 3);  // offset y, z; exclusion
        expected.push_back({along, offset, r.Next(1.0f, 3.0f)});
        r.Skip(2 + 3 + 1 + 1);  // scale y, z; rotation; lateral and longitudinal steps
    }
    std::vector<tbINode*> placed;
    EXPECT_EQ(m_Path->DistributeEntities(m_Desc, placed), 1);
    ExpectPlacements(placed, expected);
    // Turned to the path's heading: facing +z.
    Tamber::testing::ExpectNear(placed[0]->GetDirection(), {0, 0, 1}, 1e-5f);
    EXPECT_EQ(static_cast<tbInstance*>(placed[0])->GetName(), L"Entity Instance");

    // Again with the same seed: the same entities, moved to the same places.
    const std::vector<tbINode*> first = placed;
    Draws again(7);
    m_Path->DistributeEntities(m_Desc, placed);
    EXPECT_EQ(placed, first);
    EXPECT_EQ(m_Template.GetInstanceCount(), 4);
    ExpectPlacements(placed, expected);
}

// Mode 0: the middle of a profile 4 wide, moved by the offset across it.
TEST_F(DistributionTest, ModeZeroPlacesAtTheMiddleOfTheProfile) {
    m_Desc.crossSections.push_back(Profile(2.0f, 4));
    Draws r(11);
    r.Skip(2);
    std::vector<Placement> expected;
    for (float along : kStops) {
        r.Skip(2);  // lateral start and end: 0 and the width
        const float offset = r.Next(-1.0f, 1.0f);
        r.Skip(2 + 3);
        // k = offset + 2 along the profile from its start at x = -2.
        expected.push_back({along, offset, r.Next(1.0f, 3.0f)});
        r.Skip(2 + 3 + 1 + 1);
    }
    std::vector<tbINode*> placed;
    m_Path->DistributeEntities(m_Desc, placed);
    ExpectPlacements(placed, expected);
}

// Mode 1: columns from the lateral start to the end, one unit apart.
TEST_F(DistributionTest, ModeOneSweepsFromTheLateralStartToTheEnd) {
    m_Desc.crossSections.push_back(Profile(2.0f, 4));
    m_Desc.mode = 1;
    m_Desc.startMin.x = m_Desc.startMax.x = 0.25f;
    m_Desc.endMin.x = m_Desc.endMax.x = 0.75f;
    m_Desc.stepMin.x = m_Desc.stepMax.x = 1.0f;
    m_Group.offsetMin.x = m_Group.offsetMax.x = 0.0f;
    Draws r(3);
    r.Skip(2);
    std::vector<Placement> expected;
    for (float along : kStops) {
        r.Skip(2);
        for (float across : {1.0f, 2.0f, 3.0f}) {
            r.Skip(3 + 3);
            expected.push_back({along, across - 2.0f, r.Next(1.0f, 3.0f)});
            r.Skip(2 + 3 + 1);
        }
        r.Skip(1);
    }
    std::vector<tbINode*> placed;
    m_Path->DistributeEntities(m_Desc, placed);
    ExpectPlacements(placed, expected);
}

// Mode 2: also within the node range, here from node 1 to node 3.5 of a
// profile of unit segments.
TEST_F(DistributionTest, ModeTwoKeepsWithinTheNodeRange) {
    m_Desc.crossSections.push_back(Profile(2.0f, 4));
    m_Desc.mode = 2;
    m_Desc.stepMin.x = m_Desc.stepMax.x = 1.0f;
    m_Desc.firstNodeMin.x = m_Desc.firstNodeMax.x = 1.0f;
    m_Desc.lastNodeMin.x = m_Desc.lastNodeMax.x = 3.5f;
    m_Group.offsetMin.x = m_Group.offsetMax.x = 0.0f;
    Draws r(5);
    r.Skip(2);
    std::vector<Placement> expected;
    for (float along : kStops) {
        r.Skip(2 + 2);  // lateral start and end, first and last node
        for (float across : {1.0f, 2.0f, 3.0f}) {
            r.Skip(3 + 3);
            expected.push_back({along, across - 2.0f, r.Next(1.0f, 3.0f)});
            r.Skip(2 + 3 + 1);
        }
        r.Skip(1);
    }
    std::vector<tbINode*> placed;
    m_Path->DistributeEntities(m_Desc, placed);
    ExpectPlacements(placed, expected);
}

// Mode 8 on a profile of nine unit segments swept at their middles: segments
// 2 to 6 are skipped, 0, 1, 7 and 8 kept.
TEST_F(DistributionTest, ModeEightSkipsProfileSegmentsTwoToSix) {
    m_Desc.crossSections.push_back(Profile(4.5f, 9));
    m_Desc.mode = 8;
    m_Desc.startMin.x = m_Desc.startMax.x = 0.5f / 9.0f;
    m_Desc.stepMin.x = m_Desc.stepMax.x = 1.0f;
    m_Group.offsetMin.x = m_Group.offsetMax.x = 0.0f;
    Draws r(9);
    r.Skip(2);
    std::vector<Placement> expected;
    for (float along : kStops) {
        r.Skip(2);
        for (int segment = 0; segment < 9; ++segment) {
            r.Skip(3);
            if (segment >= 2 && segment <= 6) {
                r.Skip(1);
                continue;
            }
            r.Skip(3);
            expected.push_back({along, static_cast<float>(segment) - 4.0f, r.Next(1.0f, 3.0f)});
            r.Skip(2 + 3 + 1);
        }
        r.Skip(1);
    }
    std::vector<tbINode*> placed;
    m_Path->DistributeEntities(m_Desc, placed);
    ExpectPlacements(placed, expected);
}

// Mode 4 on a profile that runs nearly flat for 4, then rises at 45 degrees:
// the eighth sample (u = 7) finishes a flat-to-steep turn with the up leaning
// to -x, so the fourth-oldest sample (u = 3) is placed; the two samples after
// it do not fill the ring again.
TEST_F(DistributionTest, ModeFourPlacesWhereTheProfileTurnsFromFlatToSteep) {
    auto* spline = dynamic_cast<Tamber::tbSpline*>(m_Manager->CreateSpline(L"Bend", {}, {}, 0, nullptr));
    const float diagonal = std::sqrt(32.0f);
    spline->AddNode(L"0", {-4, 0, 0}, {kHalfPi, 0, 0}, 20, 4.0f / 3.0f, 4.0f / 3.0f, 0, 0, 0, nullptr);
    spline->AddNode(L"1", {0, 0, 0}, {kHalfPi, -std::numbers::pi_v<float> / 4.0f, 0}, 20, diagonal / 3.0f,
                    diagonal / 3.0f, 0, 0, 0, nullptr);
    spline->AddNode(L"2", {4, 4, 0}, {kHalfPi, -std::numbers::pi_v<float> / 4.0f, 0}, 20, diagonal / 3.0f,
                    diagonal / 3.0f, 0, 0, 0, nullptr);
    spline->ComputeBounds();
    m_Sections.push_back(std::make_unique<tbCrossSectionDesc>(L"Bend", spline, 0.0f));
    m_Desc.crossSections.push_back(m_Sections.back().get());
    m_Desc.mode = 4;
    m_Desc.stepMin.x = m_Desc.stepMax.x = 1.0f;
    m_Group.offsetMin.x = m_Group.offsetMax.x = 0.0f;
    const Vec3 fourthOldest = spline->Evaluate(3.0f / spline->GetLength()).position;
    Draws r(13);
    r.Skip(2);
    std::vector<Placement> expected;
    for (float along : kStops) {
        r.Skip(2);
        for (int u = 0; u < 10; ++u) {
            r.Skip(3);
            if (u != 7) {
                r.Skip(1);
                continue;
            }
            r.Skip(3);
            expected.push_back({along, fourthOldest.x, r.Next(1.0f, 3.0f), fourthOldest.y});
            r.Skip(2 + 3 + 1);
        }
        r.Skip(1);
    }
    std::vector<tbINode*> placed;
    m_Path->DistributeEntities(m_Desc, placed);
    ExpectPlacements(placed, expected);
}

TEST_F(DistributionTest, AZeroLongitudinalStepStopsAfterTheFirstStopAndExclusionBoxesKeepOut) {
    m_Desc.stepMin.z = 0.0f;
    m_Group.offsetMin.x = m_Group.offsetMax.x = 0.0f;
    std::vector<tbINode*> placed;
    m_Path->DistributeEntities(m_Desc, placed);
    EXPECT_EQ(placed.size(), 1u);
    // A box of half-size 1 about the local origin keeps every placement out.
    m_Desc.stepMin.z = 9.5f;
    m_Group.exclusionMin = m_Group.exclusionMax = {1.0f, 1.0f, 1.0f};
    std::vector<tbINode*> excluded;
    m_Path->DistributeEntities(m_Desc, excluded);
    EXPECT_TRUE(excluded.empty());
}

}  // namespace
