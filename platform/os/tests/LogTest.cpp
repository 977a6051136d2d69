#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/Log.h"

namespace {

// A sink sees each key's first message only, and the count keeps up with it.
TEST(WarningSink, ReceivesEachKeysFirstWarningOnce) {
    platform::os::ResetWarningsForTests();
    std::vector<std::string> seen;
    platform::os::WarningSink previous =
        platform::os::SetWarningSink([&seen](std::string_view message) { seen.emplace_back(message); });
    platform::os::LogWarningOnce("texture a", "Texture \"a\" not found");
    platform::os::LogWarningOnce("texture a", "Texture \"a\" not found again");
    platform::os::LogWarningOnce("mesh b", "Mesh \"b\" not found");
    platform::os::SetWarningSink(std::move(previous));
    EXPECT_EQ(seen, (std::vector<std::string>{"Texture \"a\" not found", "Mesh \"b\" not found"}));
    EXPECT_EQ(platform::os::WarningCount(), 2);

    // A reset forgets the keys but keeps whichever sink is installed.
    platform::os::ResetWarningsForTests();
    seen.clear();
    previous =
        platform::os::SetWarningSink([&seen](std::string_view message) { seen.emplace_back(message); });
    platform::os::ResetWarningsForTests();
    platform::os::LogWarningOnce("texture a", "Texture \"a\" not found");
    platform::os::SetWarningSink(std::move(previous));
    EXPECT_EQ(seen, (std::vector<std::string>{"Texture \"a\" not found"}));
}

}  // namespace
