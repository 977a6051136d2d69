/*
 * Makes temporary folders and keeps their paths in one shared list, which a GoogleTest listener
 * empties after each test by deleting the folders.
 */
#include "cmake/TestFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace wc_test {
namespace {

// Folders made since the last removal; removed again at process exit too, for
// those made outside a test.
class MadeFolders {
public:
    ~MadeFolders() { RemoveAll(); }

    void Add(const std::filesystem::path& folder) { m_Folders.push_back(folder); }

    void RemoveAll() {
        for (const std::filesystem::path& folder : m_Folders) {
            std::error_code ignored;
            // The error_code overload reports failure without throwing, which matters because the
            // destructor runs this too; a folder that cannot be removed is skipped.
            std::filesystem::remove_all(folder, ignored);
        }
        m_Folders.clear();
    }

private:
    std::vector<std::filesystem::path> m_Folders;
};

MadeFolders& Made() {
    static MadeFolders made;
    return made;
}

class RemoveAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { Made().RemoveAll(); }
};

}  // namespace

std::filesystem::path FreshTempFolder(std::string_view label) {
    std::string pattern = (std::filesystem::temp_directory_path() / label).string() + "-XXXXXX";
    // mkdtemp overwrites the six X's in place, so from here on pattern holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    }
    Made().Add(pattern);
    return pattern;
}

// GoogleTest's listener list takes ownership of the new object.
void RemoveTempFoldersAfterEachTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveAtTestEnd);
}

}  // namespace wc_test
