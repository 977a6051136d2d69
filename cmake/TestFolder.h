#pragma once

#include <filesystem>
#include <string_view>

namespace wc_test {

// Makes an empty folder under the temporary directory whose name no other
// process can be given (mkdtemp), so that two suite runs at once never share
// one, and removes it when the running test ends (or, outside a test, when
// the process exits). The label only makes a stray folder recognisable.
std::filesystem::path FreshTempFolder(std::string_view label);

// Hooks the removal into GoogleTest; the test main calls it once.
void RemoveTempFoldersAfterEachTest();

}  // namespace wc_test
