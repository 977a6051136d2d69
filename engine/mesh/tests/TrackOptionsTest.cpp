/*
 * Tests the parser for track options, which reads 20 rows of six words and uses the second, fourth
 * and sixth word of each as numbers. Groups generates a well-formed text, and the tests vary its
 * labels and separators, replace a single number, or spoil the word count or a word's length.
 * Parsing reports success by its return value and describes a failure in the error string.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include <vector>

#include "engine/mesh/TrackMesh/TrackOptions.h"

namespace {

using Tamber::Mesh::ParseTrackOptions;
using Tamber::Mesh::tbTrackOptions;

std::vector<unsigned char> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Twenty groups "<label> <row + 1> <label> <row x 10> <label> 0.5" with the
// given label and separator between groups.
std::string Groups(const std::string& label, const std::string& separator) {
    std::string text;
    for (int row = 0; row < tbTrackOptions::kRowCount; ++row) {
        text += fmt::format("{0} {1} {0} {2} {0} 0.5{3}", label, row + 1, row * 10, separator);
    }
    return text;
}

TEST(TrackOptionsTest, OnlyThePositionsOfTheWordsCount) {
    // The label "7" shows that a number in a label's place isn't taken for a value, and the last
    // text shows that surplus words are ignored.
    for (const std::string& text : {Groups("Minimum", "\n"), Groups("7", " "), Groups("x", "\r\n\t"),
                                    Groups("label", "\n") + "extra words"}) {
        tbTrackOptions options;
        std::string error;
        ASSERT_TRUE(ParseTrackOptions(Bytes(text), "Track.txt", options, error)) << error;
        for (int row = 1; row <= tbTrackOptions::kRowCount; ++row) {
            EXPECT_EQ(options.GetRow(row).minimum, static_cast<float>(row));
            // GetRow counts from 1 while the generator counts from 0, so row 1 has maximum 0 and
            // row 20 has 190.
            EXPECT_EQ(options.GetRow(row).maximum, static_cast<float>((row - 1) * 10));
            EXPECT_EQ(options.GetRow(row).spread, 0.5f);
        }
    }
}

TEST(TrackOptionsTest, NumberWordsReadTheirLeadingNumber) {
    // Reading stops at the first character that doesn't fit: "1e2x" gives 100 and "0x10" gives 0.
    // Infinity, NaN and numbers too large for the type also become 0.
    const std::vector<std::pair<std::string, float>> cases = {
        {"2.5cm", 2.5f}, {"abc", 0.0f}, {"-3", -3.0f},   {"+4", 4.0f},   {".5", 0.5f}, {"1e2x", 100.0f},
        {"inf", 0.0f},   {"nan", 0.0f}, {"1e999", 0.0f}, {"0x10", 0.0f}, {"--1", 0.0f}};
    for (const auto& [word, value] : cases) {
        std::string text = Groups("L", "\n");
        // The first " 1 " in the text is the minimum of row 1. Its spaces are put back so that the
        // word count stays at 120.
        text.replace(text.find(" 1 "), 3, " " + word + " ");
        tbTrackOptions options;
        std::string error;
        ASSERT_TRUE(ParseTrackOptions(Bytes(text), "Track.txt", options, error)) << error;
        EXPECT_EQ(options.GetRow(1).minimum, value) << word;
    }
}

TEST(TrackOptionsTest, ShortFilesAndOverlongWordsAreRefusedWhole) {
    tbTrackOptions options;
    // A marker value: if it survives, the refused text has written nothing into the options.
    options.rows[0].minimum = 42.0f;
    std::string error;
    std::string text = Groups("L", "\n");
    // Cuts from the last number to the end, leaving 119 words.
    text.erase(text.rfind(" 0.5"));
    EXPECT_FALSE(ParseTrackOptions(Bytes(text), "Track.txt", options, error));
    EXPECT_EQ(error, "options file \"Track.txt\": 119 words where 120 are needed");
    EXPECT_EQ(options.GetRow(1).minimum, 42.0f);
    EXPECT_FALSE(ParseTrackOptions({}, "Empty.txt", options, error));
    EXPECT_EQ(error, "options file \"Empty.txt\": 0 words where 120 are needed");

    std::string longWord = Groups("L", "\n");
    longWord.insert(longWord.find('\n') + 1, std::string(256, 'w') + " ");
    EXPECT_FALSE(ParseTrackOptions(Bytes(longWord), "Track.txt", options, error));
    EXPECT_EQ(error, "options file \"Track.txt\": word 7 on line 2 is longer than 255 characters");
    // 255 characters are a word like any other.
    std::string fits = Groups("L", "\n");
    fits.replace(0, 1, std::string(255, 'w'));
    EXPECT_TRUE(ParseTrackOptions(Bytes(fits), "Track.txt", options, error)) << error;
}

}  // namespace
