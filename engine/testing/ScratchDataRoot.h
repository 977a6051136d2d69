#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "cmake/TestFolder.h"
#include "platform/os/Paths.h"

namespace Tamber::Testing {

// Makes a fresh temporary folder of the running test's own the data root, so
// that tests running at once never share or remove one another's files,
// seeded with a copy of the named parts (subfolders) of the data root in
// force before; restores that root when destroyed. The folder goes when the
// test ends.
class tbScratchDataRoot {
public:
    explicit tbScratchDataRoot(std::string_view label, std::initializer_list<std::string_view> parts = {})
        : m_Previous(platform::os::DataRoot()), m_Root(wc_test::FreshTempFolder(label)) {
        for (std::string_view part : parts) {
            if (std::filesystem::exists(m_Previous / part)) {
                std::filesystem::copy(m_Previous / part, m_Root / part,
                                      std::filesystem::copy_options::recursive);
            }
        }
        platform::os::SetDataRoot(m_Root);
    }
    ~tbScratchDataRoot() { platform::os::SetDataRoot(m_Previous); }
    tbScratchDataRoot(const tbScratchDataRoot&) = delete;
    tbScratchDataRoot& operator=(const tbScratchDataRoot&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Previous;
    std::filesystem::path m_Root;
};

}  // namespace Tamber::Testing
