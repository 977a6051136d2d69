/*
 * Checks BuildKeyFile, which turns a text list of animation keys into the bytes of a key file. One
 * test encodes a short list and decodes the bytes again with the engine's DecodeKeyFile, so that
 * writer and reader are held to one layout. The other feeds it lists that must be refused and
 * compares the whole message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Animation/KeyFile.h"
#include "tools/ttlgen/KeyList.h"

namespace {

using tools::ttlgen::BuildKeyFile;

TEST(KeyList, EveryLineOfSixNumbersBecomesOneKeyOfTheKeyFile) {
    std::string error;
    const auto bytes = BuildKeyFile("# a flight\n1 2 3 0.5 -0.25 0\n\n\t-4.5 100 7 3.1416 0 1 # last\n",
                                    "Scenes/Level9/Animations/Fly.keys", error);
    ASSERT_TRUE(bytes) << error;
    // A 4-byte count, then six 4-byte floats a key: 4 + 2 * 24 = 52. Comments and blank lines add
    // no bytes.
    ASSERT_EQ(bytes->size(), 4u + 2u * 24u);
    // Little-endian: 1.0f is 0x3F800000, stored as 00 00 80 3F.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 8)),
              (std::vector<std::uint8_t>{2, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}))
        << "count 2, then 1.0f";
    std::vector<Tamber::tbAnimationKey> keys;
    bool complete = false;
    EXPECT_EQ(Tamber::DecodeKeyFile(*bytes, keys, &complete), 2);
    EXPECT_TRUE(complete);
    EXPECT_EQ(keys[0].position.z, 3.0f);
    EXPECT_EQ(keys[0].yawPitchRoll.y, -0.25f);
    EXPECT_EQ(keys[1].position.x, -4.5f);
    EXPECT_EQ(keys[1].yawPitchRoll.x, 3.1416f);
    EXPECT_EQ(keys[1].yawPitchRoll.z, 1.0f);
}

TEST(KeyList, ABadLineOrAnEmptyListIsRefusedNamingTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines count from 1. A list without keys has no line to blame, so its message names the file
    // alone.
    const Case cases[] = {
        {"1 2 3 4 5 6\n1 2 3 4 5\n", "Fly.keys:2: a key is six numbers: x y z yaw pitch roll"},
        {"1 2 3 4 5 6 7\n", "Fly.keys:1: a key is six numbers: x y z yaw pitch roll"},
        {"1 2 3 4 5 six\n", "Fly.keys:1: a key is six numbers: x y z yaw pitch roll"},
        {"1 2 3 4 5 6x\n", "Fly.keys:1: a key is six numbers: x y z yaw pitch roll"},
        {"# nothing\n\n", "Fly.keys: the key list holds no keys"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BuildKeyFile(c.text, "Fly.keys", error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

}  // namespace
