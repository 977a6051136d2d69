/*
 * Builds whole tracks from small spline and options files and checks the lofts, splines and
 * profiles that come out. The fixture writes the files and registers the three materials,
 * MakeTrack passes their names to the mesh manager, and the tests find the generated splines by
 * name in the spline manager. Options with spread 0 and a fixed random seed make the numbers
 * predictable. Further tests cover sections with several profiles and input that has to be
 * refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/TrackMesh/Track.h"
#include "engine/mesh/tests/LoftTestSupport.h"
#include "engine/spline/SplineSet/ISplineSet.h"
#include "platform/gfx_testing/RecordingDevice.h"
#include "platform/os/Fatal.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Paths.h"

namespace loft_test {
namespace {

using Tamber::Mesh::tbITrack;
using Tamber::Mesh::tbTrack;

// A spline file: sets of splines of knots (position, in handle, out handle),
// little-endian field by field.
class SplineFile {
public:
    // Sets and Splines write the same kind of field, so nothing but the order of the calls gives
    // the bytes their meaning: the number of sets, then for each set its number of splines
    // followed by those splines.
    SplineFile& Sets(int count) { return Int(count); }
    SplineFile& Splines(int count) { return Int(count); }
    // Writes the spline's value and knot count, then nine floats per knot.
    SplineFile& Spline(float value, const std::vector<pm::Vec3>& knots) {
        Float(value).Int(static_cast<std::int32_t>(knots.size()));
        for (const pm::Vec3& knot : knots) {
            // The handles lie 0.05 to either side along x, whatever direction the spline itself
            // takes.
            for (const pm::Vec3& v : {knot, knot - pm::Vec3{0.05f, 0, 0}, knot + pm::Vec3{0.05f, 0, 0}}) {
                Float(v.x).Float(v.y).Float(v.z);
            }
        }
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    SplineFile& Int(std::int32_t value) { return Put(static_cast<std::uint32_t>(value)); }
    // Copies the bit pattern of the float, so the file gets its exact value and no conversion to
    // an integer takes place.
    SplineFile& Float(float value) { return Put(std::bit_cast<std::uint32_t>(value)); }
    SplineFile& Put(std::uint32_t bits) {
        // Lowest byte first by shifting, which doesn't depend on the byte order of the machine: 1
        // becomes 01 00 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            m_Bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
        return *this;
    }
    std::vector<std::uint8_t> m_Bytes;
};

// Rows (minimum, maximum, spread) 1 to 8, the rest 0, as an options text.
std::string OptionsText(const std::vector<std::array<float, 3>>& rows) {
    std::string text;
    for (int row = 0; row < 20; ++row) {
        // Missing rows are filled with zeros, so the text has 20 rows of six words and thus the
        // 120 words that the parser needs, however few rows a test gives.
        const std::array<float, 3> values =
            row < static_cast<int>(rows.size()) ? rows[row] : std::array<float, 3>{};
        text += "Min " + std::to_string(values[0]) + " Max " + std::to_string(values[1]) + " Spread " +
                std::to_string(values[2]) + "\n";
    }
    return text;
}

void ExpectNearVec(const pm::Vec3& actual, const pm::Vec3& expected) {
    // Compared with a tolerance because the positions are results of float arithmetic.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The world is constructed with the device's address, so the device has to stay declared before
// it.
class TrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.MakeMaterial(L"Main");
        m_World.MakeMaterial(L"Fence");
        m_World.MakeMaterial(L"Road");
        std::vector<pm::Vec3> profile;
        // Ten knots in mirrored pairs at height 1. The opening profile keeps both the count and
        // the symmetry, which the first test checks node by node.
        for (float x : {-1.0f, -0.8f, -0.6f, -0.4f, -0.2f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
            profile.push_back({x, 1.0f, 0.0f});
        }
        const std::vector<pm::Vec3> fence = {{0, 0, 0}, {0, 0.5f, 0}, {0, 1, 0}, {0, 1.5f, 0}};
        const std::vector<pm::Vec3> line = {{0, 0, 0}, {1, 0, 0}};
        Write("full.spl", SplineFile().Sets(1).Splines(1).Spline(0.5f, profile).Bytes());
        // Two sets with one spline each, as a track reads two fence sets. The next file has a
        // single set and is refused for it.
        Write("fence.spl",
              SplineFile().Sets(2).Splines(1).Spline(0, fence).Splines(1).Spline(0, fence).Bytes());
        Write("oneFence.spl", SplineFile().Sets(1).Splines(1).Spline(0, fence).Bytes());
        Write("line.spl", SplineFile().Sets(1).Splines(1).Spline(0, line).Bytes());
        // Spread 0 in the shape rows: a = 4, b = 1, c = 2, d = 1; sections 100 long, straight.
        WriteText("straight.txt", OptionsText({{1, 1, 0},
                                               {4, 8, 0},
                                               {1, 2, 0},
                                               {100, 100, 0},
                                               {2, 3, 0},
                                               {1, 2, 0},
                                               {0, 0, 0},
                                               {0, 0, 0}}));
        // Differs from the straight track in its first row alone, which asks for three profiles
        // per section.
        WriteText("three.txt", OptionsText({{3, 3, 1},
                                            {4, 8, 0},
                                            {1, 2, 0},
                                            {100, 100, 0},
                                            {2, 3, 0},
                                            {1, 2, 0},
                                            {0, 0, 0},
                                            {0, 0, 0}}));
        // Four words where 120 are needed, which makes the options unreadable as a whole.
        WriteText("short.txt", "Min 1 Max 2");
        // Shapes are drawn from the shared random generator, so each test starts it from the same
        // seed.
        Tamber::SeedRand(1);
    }
    std::wstring Path(const std::string& name) const { return (m_Folder / name).wstring(); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string error;
        // The assertion ends this helper but not SetUp, so after a failed write the remaining
        // files are still written.
        ASSERT_TRUE(platform::os::WriteFileAtomically(m_Folder / name, bytes, error)) << error;
    }
    void WriteText(const std::string& name, const std::string& text) {
        Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // Tests vary the options and the fence file, and the other inputs stay the same. The result
    // may be a track without lofts, so a pointer that isn't null doesn't prove that building
    // succeeded.
    tbTrack* MakeTrack(const std::wstring& name, const std::string& options,
                       const std::string& fences = "fence.spl") {
        return dynamic_cast<tbTrack*>(m_World.Meshes().CreateTrack(
            name, L"Main", L"Fence", L"Road", Path(options), Path("line.spl"), Path("line.spl"),
            Path("full.spl"), Path("line.spl"), Path(fences), 0, nullptr));
    }
    Tamber::tbISpline* Spline(const std::wstring& name) const {
        // Generated splines are registered in one global manager under names that begin with the
        // track's name.
        return Tamber::tbSplineManager::GetInstance()->FindSpline(name);
    }

    platform::gfx::testing::RecordingDevice m_Device;
    LoftWorld m_World{&m_Device};
    std::filesystem::path m_Folder = platform::os::SaveFolder() / "track-tests";
};

TEST_F(TrackTest, AStraightTrackOfTenSectionsContinuesFromTheOpening) {
    tbTrack* track = MakeTrack(L"Track", "straight.txt");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(track->GetOpeningLoft(), nullptr);
    // The opening is kept apart from the ten sections and isn't counted here.
    ASSERT_EQ(track->GetLofts().size(), 10u);
    EXPECT_EQ(track->Get2DSplineDescs().size(), 10u);
    EXPECT_EQ(track->GetLevels().size(), 4u);
    EXPECT_EQ(track->GetLevels()[3]->name, L"Track LOD Desc 4");
    EXPECT_EQ(track->GetLevels()[3]->distance, 2000.0f);
    EXPECT_EQ(track->GetLevels()[2]->stepFactor, 3.0f);
    EXPECT_EQ(track->GetSplineSets(tbTrack::kFence).size(), 2u);
    EXPECT_EQ(track->GetLofts()[3]->GetName(), L"Track Loft - 3");
    // Each section 100 long along +z from where the opening ends.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        Tamber::tbISpline* path = Spline(L"Track Path Spline - " + std::to_wstring(k));
        ASSERT_NE(path, nullptr);
        // Section k runs from z = 100k to 100(k + 1) at height 100. Section 3, for example, goes
        // from 300 to 400, so neighbours share an end point.
        ExpectNearVec(path->GetNode(0)->GetPosition(), {0, 100, 100.0f * static_cast<float>(k)});
        ExpectNearVec(path->GetNode(1)->GetPosition(), {0, 100, 100.0f * static_cast<float>(k + 1)});
        // One profile per section: the shape where the previous one ended.
        const auto& sections = track->Get2DSplineDescs()[static_cast<std::size_t>(k)]->crossSections;
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(sections[0]->name, L"Track Cross Section Desc - 1");
    }
    // The opening profile is symmetric at height d, the road a / 2 wide at 0.5.
    Tamber::tbISpline* opening = Spline(L"Track Cross Section Spline - Opening 1");
    ASSERT_EQ(opening->GetNodeCount(), 10);
    for (int i = 0; i < 10; ++i) {
        // Node i mirrors node 9 - i, so the first knot pairs with the last and node 4 with node 5.
        EXPECT_FLOAT_EQ(opening->GetNode(i)->GetPosition().x, -opening->GetNode(9 - i)->GetPosition().x);
        EXPECT_FLOAT_EQ(opening->GetNode(i)->GetPosition().y, 1.0f);
    }
    EXPECT_FLOAT_EQ(opening->GetNode(0)->GetPosition().x, -6.0f);
    Tamber::tbISpline* road = Spline(L"Track Cross Section Spline - Opening Road");
    // The road is a / 2 = 2 wide, so it reaches from -1 to 1 around the centre.
    EXPECT_FLOAT_EQ(road->GetNode(0)->GetPosition().x, -1.0f);
    EXPECT_FLOAT_EQ(road->GetNode(1)->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(road->GetNode(1)->GetPosition().y, 0.5f);
    // The fences stand on nodes 2 and 7, three times their file's size.
    Tamber::tbISpline* left = Spline(L"Track Cross Section Spline - Opening Fence L");
    ASSERT_EQ(left->GetNodeCount(), 4);
    // The top knot of the fence file is at 1.5, and three times that is the 4.5 added to the
    // height of node 2.
    ExpectNearVec(left->GetNode(3)->GetPosition(), opening->GetNode(2)->GetPosition() + pm::Vec3{0, 4.5f, 0});

    std::vector<Tamber::tbInstance*> instances;
    EXPECT_EQ(track->CreateInstance(L"I", {0, 0, 0}, {1, 1, 1}, {}, instances), 1);
    // One instance for the opening and one for each of the ten sections, with the opening first.
    ASSERT_EQ(instances.size(), 11u);
    EXPECT_EQ(instances[0]->GetName(), L"I Track Loft - Opening");
    EXPECT_EQ(instances[1]->GetName(), L"I Track Loft - 0");
    // The track counts the whole set of 11 as a single instance.
    EXPECT_EQ(track->GetInstanceCount(), 1);
    EXPECT_EQ(track->GetMeshGroupCount(), 3);
    EXPECT_EQ(m_World.Meshes().FindTrack(L"Track"), track);
}

TEST_F(TrackTest, SectionsOfSeveralProfilesMorphThroughNewShapes) {
    tbTrack* track = MakeTrack(L"Track", "three.txt");
    ASSERT_EQ(track->GetLofts().size(), 10u);
    const auto& sections = track->Get2DSplineDescs()[0]->crossSections;
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1]->name, L"Track Cross Section Desc - 2");
    // Positions are fractions of the section's length. With three profiles the second stands at 1
    // / 2 and the third at 2 / 2.
    EXPECT_FLOAT_EQ(sections[1]->position, 0.5f);
    EXPECT_FLOAT_EQ(sections[2]->position, 1.0f);
    EXPECT_EQ(sections[2]->spline->GetNodeCount(), 10);
    // The track owns every profile record it made.
    EXPECT_GT(track->GetCrossSections().size(), 40u);
    // The track pointer must not be followed after this call. The next check uses its name alone.
    m_World.Meshes().DeleteTrack(track, 0);
    EXPECT_EQ(m_World.Meshes().FindTrack(L"Track"), nullptr);
    // The lofts stay with the mesh manager.
    EXPECT_NE(m_World.Meshes().FindLoft(L"Track Loft - 0"), nullptr);
}

TEST_F(TrackTest, InputWithoutWhatTheBuilderReadsRefusesTheTrack) {
    // The first pair fails on its options and the second on its fences, while the other file of
    // each pair is good.
    for (const auto& [options, fences] : std::vector<std::pair<std::string, std::string>>{
             {"short.txt", "fence.spl"}, {"straight.txt", "oneFence.spl"}}) {
        SCOPED_TRACE(fmt::format("{} {}", options, fences));
        // Reset for each case, so that the count of 1 below belongs to this track alone.
        platform::os::ResetWarningsForTests();
        tbTrack* track = MakeTrack(L"Refused " + std::wstring(fences.begin(), fences.end()), options, fences);
        // A refused track is still returned, but empty: no lofts, no opening and no mesh groups,
        // with one warning as the sign of the failure.
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(track->GetLofts().empty());
        EXPECT_EQ(track->GetOpeningLoft(), nullptr);
        EXPECT_EQ(platform::os::WarningCount(), 1);
        std::vector<Tamber::tbInstance*> instances;
        // The call reports 1 here too, so a caller has to look at the list to learn that nothing
        // was created.
        EXPECT_EQ(track->CreateInstance(L"I", {}, {1, 1, 1}, {}, instances), 1);
        EXPECT_TRUE(instances.empty());
        EXPECT_EQ(track->GetInstanceCount(), 0);
        EXPECT_EQ(track->GetMeshGroup(0), nullptr);
    }
    // A missing options file is treated more harshly than one with bad content: it ends in a fatal
    // error instead of a warning and an empty track.
    EXPECT_EQ(platform::os::CaptureFatalMessage([&] { MakeTrack(L"No Options", "missing.txt"); }),
              "Unable to open options file");
}

}  // namespace
}  // namespace loft_test
