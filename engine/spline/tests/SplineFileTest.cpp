/*
 * Checks how spline files become sets and splines in the manager, and how broken ones are refused.
 * A small builder puts the bytes together, which then either go to disk for LoadSplineFile or
 * straight to ParseSplineFile; knot conversion is checked on its own through KnotToNode. The
 * layout that the builder calls spell out is a set count, then for each set a spline count, then
 * for each spline a float value, a knot count and the knots. The base fixture supplies a new
 * manager per test, so counts can be compared with plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineFile/SplineFile.h"
#include "engine/spline/SplineSet/ISplineSet.h"
#include "engine/spline/tests/SplineFixture.h"
#include "engine/spline/tests/SplineTestSupport.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

using Tamber::tbSplineKnot;
using Tamber::Vec3;
using Tamber::testing::ExpectNear;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Builds spline-file bytes field by field.
class SplineFileBuilder {
public:
    SplineFileBuilder& Int(std::int32_t value) {
        // The cast keeps the two's complement bits, so a negative count such as -1 can be written
        // as four 0xFF bytes.
        Put(static_cast<std::uint32_t>(value));
        return *this;
    }
    SplineFileBuilder& Float(float value) {
        Put(std::bit_cast<std::uint32_t>(value));
        return *this;
    }
    SplineFileBuilder& Knot(const Vec3& position, const Vec3& in, const Vec3& out) {
        // The order in the file is position, in handle, out handle: nine floats, so 36 bytes for
        // each knot.
        for (const Vec3& v : {position, in, out}) {
            Float(v.x).Float(v.y).Float(v.z);
        }
        return *this;
    }
    // The reference lives only as long as the builder. TwoKnotFile returns by value, so the bytes
    // are copied before its temporary builder is destroyed.
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    void Put(std::uint32_t bits) {
        // Low byte first, whatever the host's byte order: 2.5f has the bits 0x40200000 and is
        // written as 00 00 20 40.
        for (int shift = 0; shift < 32; shift += 8) {
            m_Bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    std::vector<std::uint8_t> m_Bytes;
};

// One set holding one spline of two knots 10 apart along +x.
std::vector<std::uint8_t> TwoKnotFile() {
    // Four fields of 4 bytes and two knots of 36 make 88 bytes.
    return SplineFileBuilder()
        .Int(1)
        .Int(1)
        .Float(2.5f)
        .Int(2)
        .Knot({0, 0, 0}, {-2, 0, 0}, {2, 0, 0})
        .Knot({10, 0, 0}, {8, 0, 0}, {12, 0, 0})
        .Bytes();
}

class SplineFileTest : public Tamber::testing::SplineTest {
protected:
    // Writes `bytes` to a file of the test's own folder; returns its absolute path.
    std::wstring WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = platform::os::SaveFolder() / "spline-tests" / name;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. A failed write is recorded and the test goes on.
        EXPECT_TRUE(platform::os::WriteFileAtomically(path, bytes, error)) << error;
        return path.wstring();
    }
};

}  // namespace

TEST_F(SplineFileTest, OneSetOfOneTwoKnotSplineBecomesOneBezierSegment) {
    // The old count is also the index at which the new set must appear, since sets are appended.
    const int setsBefore = m_Manager->GetSplineSetCount();
    const std::wstring path = WriteFile("two-knots.spl", TwoKnotFile());
    ASSERT_EQ(m_Manager->LoadSplineFile(L"Track Fence", path), 1) << m_Manager->GetLastLoadError();
    EXPECT_EQ(m_Manager->GetSplineSetCount(), setsBefore + 1);
    Tamber::tbISplineSet* set = m_Manager->FindSplineSet(L"Track Fence Spline Set 1");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(m_Manager->GetSplineSet(setsBefore), set);
    ASSERT_EQ(set->GetSplineCount(), 1);
    EXPECT_EQ(set->GetSplineGroup(0)->GetValue(), 2.5f);
    Tamber::tbISpline* spline = m_Manager->FindSpline(L"Track Fence Spline 1 1");
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(set->GetSplineGroup(0)->GetSpline(), spline);
    ASSERT_EQ(spline->GetNodeCount(), 2);
    EXPECT_NE(spline->FindNode(L"0"), nullptr);
    EXPECT_NE(spline->FindNode(L"1"), nullptr);
    EXPECT_EQ(spline->GetNode(0)->GetStepCount(), 10);
    EXPECT_EQ(spline->GetNode(1)->GetStepCount(), 10);
    // Both nodes hold 10 steps, but only a node with a successor starts a segment, so the total is
    // 10 and not 20.
    EXPECT_EQ(spline->GetTotalStepCount(), 10);
    // Handles 2 from their knots give tangent lengths 3.
    EXPECT_FLOAT_EQ(spline->GetNode(0)->GetOutTangentLength(), 3.0f);
    EXPECT_FLOAT_EQ(spline->GetNode(1)->GetInTangentLength(), 3.0f);
    // The Bezier steps were built: the segment ends on the second knot.
    ExpectNear(spline->GetNode(0)->GetStep(0)->position, {0, 0, 0}, 1e-6f);
    // Step 9 is the last of 10 and lies at the very end of the segment, not one step short of it.
    ExpectNear(spline->GetNode(0)->GetStep(9)->position, {10, 0, 0}, 1e-5f);
    EXPECT_GT(spline->GetLength(), 0.0f);
}

TEST_F(SplineFileTest, KnotYawIsMeasuredFromTheYAxis) {
    struct Case {
        tbSplineKnot knot;
        bool first;
        float yaw;
    };
    const Case cases[] = {
        // An in handle straight below: atan2(0, -1) - pi = 0.
        {{{0, 0, 0}, {0, -1, 0}, {0, 1, 0}}, false, 0.0f},
        // An in handle towards -x: atan2(-1, 0) - pi + 2 pi = pi / 2.
        {{{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}}, false, kPi / 2.0f},
        // The first knot looks toward its out handle.
        {{{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}}, true, kPi / 2.0f},
        {{{5, 5, 5}, {5, 4, 5}, {5, 6, 5}}, true, 0.0f},
    };
    // Angles come from the handle's offset to its knot, not from its absolute position; the case
    // around (5, 5, 5) would fail otherwise.
    for (const Case& c : cases) {
        EXPECT_NEAR(Tamber::KnotToNode(c.knot, c.first).yaw, c.yaw, 1e-6f);
    }
    // One handle is 2 away along z and the other 2 away along x, so the lengths must use the full
    // distance and not just the x-y plane in which yaw is measured.
    const auto node = Tamber::KnotToNode({{1, 1, 1}, {1, 1, -1}, {3, 1, 1}}, false);
    EXPECT_EQ(node.inTangentLength, 3.0f);
    EXPECT_EQ(node.outTangentLength, 3.0f);
}

TEST_F(SplineFileTest, TruncatedFilesAreRefusedWhole) {
    const std::vector<std::uint8_t> whole = TwoKnotFile();
    // A stride of 3 against 4-byte fields makes the cuts fall at each position within a field: 0,
    // 3, 6 and 9 leave remainders 0, 3, 2 and 1. The last cut is 87 of 88 bytes.
    for (std::size_t size = 0; size < whole.size(); size += 3) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        const std::wstring path = WriteFile("cut.spl", cut);
        EXPECT_EQ(m_Manager->LoadSplineFile(L"Cut", path), 0);
        EXPECT_NE(m_Manager->GetLastLoadError().find("cut.spl"), std::string::npos)
            << m_Manager->GetLastLoadError();
        // Nothing may be created before the whole file has been accepted. A cut at 84 bytes still
        // holds the counts and the complete first knot, yet no set or spline may remain.
        EXPECT_EQ(m_Manager->GetSplineSetCount(), 0);
        EXPECT_EQ(m_Manager->GetSplineCount(), 0);
    }
}

TEST_F(SplineFileTest, MalformedFilesSayWhatIsWrongAndWhere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    // Offsets point at the start of the offending field. In the knot case four fields take 16
    // bytes and x another 4, so the bad y is at 20. Sets and splines are numbered from 1 in the
    // messages, knots from 0. A count too large for the remaining bytes is reported at the count
    // itself, not at the place where the data runs out.
    const Case cases[] = {
        {{}, "Spline file \"f\" is refused at offset 0: the file ends inside the set count"},
        {SplineFileBuilder().Int(-1).Bytes(),
         "Spline file \"f\" is refused at offset 0: the set count is negative (-1)"},
        {SplineFileBuilder().Int(1000000).Int(0).Bytes(),
         "Spline file \"f\" is refused at offset 0: the set count is 1000000, which needs at least 4000000 "
         "bytes, "
         "but 4 remain"},
        {SplineFileBuilder().Int(1).Int(1).Float(1.0f).Int(2).Knot({}, {}, {}).Bytes(),
         "Spline file \"f\" is refused at offset 12: the knot count of spline 1 of set 1 is 2, which needs "
         "at "
         "least 72 bytes, but 36 remain"},
        {SplineFileBuilder().Int(1).Int(1).Float(nan).Int(0).Bytes(),
         "Spline file \"f\" is refused at offset 8: the value of spline 1 of set 1 is not a finite number"},
        {SplineFileBuilder().Int(1).Int(1).Float(1.0f).Int(1).Knot({0, nan, 0}, {}, {}).Bytes(),
         "Spline file \"f\" is refused at offset 20: knot 0 of spline 1 of set 1 is not a finite number"},
        {SplineFileBuilder().Int(0).Int(7).Bytes(),
         "Spline file \"f\" is refused at offset 4: 4 bytes follow the last set"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Tamber::ParseSplineFile(c.bytes, "f", error).has_value());
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(SplineFileTest, MissingFileIsReportedWithItsName) {
    EXPECT_EQ(m_Manager->LoadSplineFile(L"P", L"Splines/NoSuchFile.spl"), 0);
    // The path appears in the message as it was passed in, still relative.
    EXPECT_EQ(m_Manager->GetLastLoadError(), "Spline file \"Splines/NoSuchFile.spl\" cannot be opened");
    EXPECT_EQ(m_Manager->GetSplineSetCount(), 0);
}

TEST_F(SplineFileTest, NumbersInNamesHaveNoLimit) {
    SplineFileBuilder sets;
    // Ten thousand empty sets come first, so the last set gets a five-digit number in its own name
    // and in those of its splines.
    sets.Int(10001);
    for (int s = 0; s < 10000; ++s) {
        sets.Int(0);
    }
    sets.Int(2).Float(1.0f).Int(0).Float(2.0f).Int(0);
    // The result is 1 for 10001 sets as well: it reports success, not how many sets were loaded.
    ASSERT_EQ(m_Manager->LoadSplineFile(L"P", WriteFile("many.spl", sets.Bytes())), 1)
        << m_Manager->GetLastLoadError();
    EXPECT_EQ(m_Manager->GetSplineSetCount(), 10001);
    ASSERT_NE(m_Manager->FindSplineSet(L"P Spline Set 10001"), nullptr);
    // Splines without knots are still created and added to their set.
    EXPECT_EQ(m_Manager->FindSplineSet(L"P Spline Set 10001")->GetSplineCount(), 2);
    EXPECT_NE(m_Manager->FindSpline(L"P Spline 10001 2"), nullptr);
}

TEST_F(SplineFileTest, LoadingTwiceWithOnePrefixAppendsTheExistingSplinesAgain) {
    const std::wstring path = WriteFile("twice.spl", TwoKnotFile());
    ASSERT_EQ(m_Manager->LoadSplineFile(L"T", path), 1);
    // The second load finds the set and the spline under their names and reuses them. Only the
    // set's list grows: its second group points to the same spline, whose nodes are not doubled
    // either.
    ASSERT_EQ(m_Manager->LoadSplineFile(L"T", path), 1);
    EXPECT_EQ(m_Manager->GetSplineSetCount(), 1);
    EXPECT_EQ(m_Manager->GetSplineCount(), 1);
    Tamber::tbISplineSet* set = m_Manager->FindSplineSet(L"T Spline Set 1");
    ASSERT_EQ(set->GetSplineCount(), 2);
    EXPECT_EQ(set->GetSplineGroup(1)->GetSpline(), set->GetSplineGroup(0)->GetSpline());
    EXPECT_EQ(m_Manager->FindSpline(L"T Spline 1 1")->GetNodeCount(), 2);
}
