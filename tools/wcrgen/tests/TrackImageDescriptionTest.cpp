/*
 * Checks ParseTrackImageDescription from outside, through its returned image and its error text.
 * One test parses a closed circuit with a plain piece, a grown piece and a support, then looks at
 * the values taken over, the defaults filled in and the shape of the grown curve. The other goes
 * through descriptions that must be refused and compares how each message begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/wcrgen/TrackImageDescription.h"

namespace {

using tools::wcrgen::ParseTrackImageDescription;

// The grown piece starts where the first one ends, at (0, 10, 84), and turns from yaw 0, along +z,
// to yaw 90, along +x. `stationLinked`, `steps`, `bank`, `join` and `link` are left out, so their
// defaults apply.
constexpr const char* kGrown = R"(<TrackImage circuitClosed="1" cursorSpline="0" cursorDistance="5">
  <Piece preset="0" style="1">
    <Start position="0 10 0" rotation="0 0 0" tangents="30 30"/>
    <End position="0 10 84" rotation="0 0 0" tangents="30 30"/>
  </Piece>
  <Piece preset="2" style="0" shown="0">
    <Start position="0 10 84" rotation="0 0 0" tangents="40 40"/>
    <End position="40 10 124" rotation="90 0 0" tangents="40 40"/>
  </Piece>
  <Support type="3" position="0 11 40" rotation="0 0 0" up="0 1 0" spline="1" distance="40">
    <Cylinder radius="0.5" length="6" sides="8" centre="0 -3 0" direction="0 -1 0" ground="1"/>
  </Support>
</TrackImage>)";

TEST(TrackImageDescriptionTest, PiecesNodesAndSupportsAreTakenAsWrittenAndTheGrownPieceGetsItsSteps) {
    std::string error;
    const auto image = ParseTrackImageDescription(kGrown, "Grown.xml", error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->pieces.size(), 2u);
    EXPECT_TRUE(image->circuitClosed);
    EXPECT_FALSE(image->stationLinked);
    EXPECT_EQ(image->cursorDistance, 5.0f);
    EXPECT_EQ(image->pieces[0].styleIndex, 1);
    EXPECT_EQ(image->pieces[0].endNode.position.z, 84.0f);
    EXPECT_EQ(image->pieces[0].startNode.stepCount, 100);
    EXPECT_TRUE(image->pieces[0].steps.empty());
    const Tamber::tbTrackImagePiece& grown = image->pieces[1];
    EXPECT_FALSE(grown.shown);
    EXPECT_NEAR(grown.endNode.rotation.x, 1.5707964f, 1e-6f);
    // ASSERT, because front(), back() and the indices below need the steps to be there.
    ASSERT_EQ(grown.steps.size(), 100u);
    // It leaves heading north and arrives heading east, at its end node.
    EXPECT_NEAR(grown.steps.front().forward.z, 1.0f, 1e-4f);
    EXPECT_NEAR(grown.steps.back().forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(grown.steps.back().position.x, 40.0f, 1e-4f);
    EXPECT_NEAR(grown.steps.back().position.z, 124.0f, 1e-4f);
    EXPECT_EQ(grown.steps.front().distance, 0.0f);
    // A quarter turn between points 56.6 feet apart, summed along the curve.
    EXPECT_GT(grown.steps.back().distance, 56.6f);
    // 80 is the way round the corner, 40 along z and then 40 along x. The straight line is the
    // square root of 40 * 40 + 40 * 40, about 56.6, and a smooth turn lies between the two.
    EXPECT_LT(grown.steps.back().distance, 80.0f);
    EXPECT_GT(grown.steps[50].distance, grown.steps[49].distance);
    ASSERT_EQ(image->supports.size(), 1u);
    EXPECT_EQ(image->supports[0].type, 3);
    ASSERT_EQ(image->supports[0].cylinders.size(), 1u);
    EXPECT_EQ(image->supports[0].cylinders[0].extendToHit, 1);
    EXPECT_EQ(image->supports[0].cylinders[0].startJoinIndex, -1);
}

TEST(TrackImageDescriptionTest, ADescriptionTheGameWouldRefuseOrCannotReadNamesItsFault) {
    struct Case {
        std::string text;
        std::string error;
    };
    // <Piece> is left open after its start node, so that a case can close it without an end node.
    const std::string piece =
        R"(<Piece preset="0" style="0"><Start position="0 0 0" rotation="0 0 0" tangents="1 1"/>)";
    // The cases follow the order of the checks: XML syntax and root, then elements and attributes,
    // and last the game's own reader. Where an expected text stops early, as after "line ", the
    // rest is the wording of the XML parser or the game's reader and is left open.
    const std::vector<Case> cases = {
        {"<Track/>", "Bad.xml: the root element is not <TrackImage>"},
        {"<TrackImage>", "Bad.xml: line "},
        {"<TrackImage>" + piece + "</Piece></TrackImage>", "Bad.xml: line 1: <Piece> has no <End>"},
        {R"(<TrackImage><Piece preset="0" style="0"><Start position="0 0" rotation="0 0 0" tangents="1 1"/>)"
         "</Piece></TrackImage>",
         "Bad.xml: line 1: <Start> \"position\" needs 3 numbers: \"0 0\""},
        {R"(<TrackImage><Piece preset="88" style="0"><Start position="0 0 0" rotation="0 0 0" tangents="1 1"/>)"
         R"(<End position="0 0 9" rotation="0 0 0" tangents="1 1"/></Piece></TrackImage>)",
         "Bad.xml: byte 104: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseTrackImageDescription(c.text, "Bad.xml", error)) << c.text;
        // Only as many characters as the case gives are compared; a shorter error does not match
        // either.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
}

}  // namespace
